/*
 * Checks which readings count as doubtful, judged from confidence and character code, for a bare
 * code and for a whole cell.
 */
#include "engine/recognition/uncertain_code.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UncertainCode, TableOfReadings) {
  struct Case {
    const char* name;
    unsigned confidence;
    uint16_t code;
    int result;
  };
  // Code 0 is doubtful at any confidence, and codes from 256 up never are. The rest are doubtful
  // below 26, but shapes that touching letters imitate, such as 'W' or 'm', already below 55.
  const Case kCases[] = {
      {"Chinese with confidence 0", 0, 0x4E2D, 0},
      {"code 256 is never doubtful", 0, 256, 0},
      {"empty reading", 90, 0, 1},
      {"confidence 0", 0, 'A', 1},
      {"a with 25", 25, 'a', 1},
      {"a with 26", 26, 'a', 0},
      {"A with 26", 26, 'A', 0},
      {"# with 54", 54, '#', 1},
      {"W with 54", 54, 'W', 1},
      {"W with 55", 55, 'W', 0},
      {"m with 55", 55, 'm', 0},
      {"M with 54", 54, 'M', 1},
      {"N with 30", 30, 'N', 1},
      {"w with 40", 40, 'w', 1},
      {"n is not a touching shape", 30, 'n', 0},
      {"code 255 below 26", 10, 255, 1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsUncertainCode(c.confidence, c.code), c.result) << c.name;
  }
}

TEST(UncertainCode, CellUsesFirstCodeAndConfidence) {
  CharCell cell{};
  cell.code[0] = 'w';
  // The second candidate must not matter; judged by this code the cell would never be doubtful.
  cell.code[1] = 0x4E2D;
  cell.confidence = 40;
  EXPECT_EQ(IsUncertainCell(&cell), 1);
  cell.confidence = 60;
  EXPECT_EQ(IsUncertainCell(&cell), 0);
  // A missing cell counts as doubtful.
  EXPECT_EQ(IsUncertainCell(nullptr), 1);
}

}  // namespace
}  // namespace engine
