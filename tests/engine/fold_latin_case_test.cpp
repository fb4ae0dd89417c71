/*
 * Checks FoldLatinCase one code at a time against a table of expected results, running from ASCII
 * through accented Latin letters to a Chinese character.
 */
#include "engine/recognition/fold_latin_case.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FoldLatinCase, FoldsLatinCapitalsOnly) {
  struct Case {
    uint16_t in;
    uint16_t out;
  };
  // 0x00D7, the multiplication sign, moves by 0x20 like its neighbours and gives 0x00F7, while
  // 0x00DE and 0x0178 stay.
  const Case kCases[] = {{'A', 'a'},       {'Z', 'z'},       {'a', 'a'},       {'@', '@'},
                         {0x00C9, 0x00E9}, {0x00D7, 0x00F7}, {0x00DE, 0x00DE}, {0x0130, 0x0131},
                         {0x0152, 0x0153}, {0x017D, 0x017E}, {0x0178, 0x0178}, {0x4E2D, 0x4E2D},
                         {0x00C0, 0x00E0}, {0x00DD, 0x00FD}, {0x011E, 0x011F}, {0x015E, 0x015F},
                         {0x0160, 0x0161}, {0x0131, 0x0131}, {'[', '['},       {0x00E9, 0x00E9}};
  for (const Case& c : kCases) EXPECT_EQ(FoldLatinCase(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
