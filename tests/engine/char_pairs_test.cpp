/*
 * Checks how a neighbouring character corrects an uncertain cell through the pairs of a small
 * loaded model. PromoteByPrevCharPair consults the cell before and PromoteByNextCharPair the one
 * after; both can move a pairing candidate to the front of the cell in place, or fill a list of
 * class indices when no candidate pairs. The fixture holds model, cells and list, and cases reuse
 * them, so a case first writes the cells it depends on.
 */
#include "engine/recognition/char_pairs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

// The layout of a first-pass cell: candidates, confidence, count, box.
struct PairCell {
  uint16_t code[4];
  uint16_t confidence;
  uint16_t count;
  int16_t x0, x1, y0, y1;
};

PairCell MakeCell(uint16_t a, uint16_t b, int confidence, int count) {
  return PairCell{{a, b, 0, 0}, static_cast<uint16_t>(confidence), static_cast<uint16_t>(count), 0, 0, 0, 0};
}

// Class codes U+4E00 + i; U+4E01 is a variant of U+4E02; pairs U+4E02 U+4E03,
// U+4E02 U+4E05 and U+4E20 U+4E21.
class CharPairs : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::MiniModel m;
    m.variantKeys = {0x4E01};
    m.variantValues = {0x4E02};
    m.firstCodes = {0x4E02, 0x4E20};
    m.followerRanges = {{2, 0}, {1, 2}};
    m.followers = {0x4E03, 0x4E05, 0x4E21};
    m.secondCodes = {0x4E03, 0x4E05, 0x4E21};
    m.predecessorRanges = {{1, 0}, {1, 1}, {1, 2}};
    m.predecessors = {0x4E02, 0x4E02, 0x4E20};
    image_ = m.Build();
    // A fatal failure in SetUp makes the test body be skipped, so no test runs on a model that did
    // not load.
    ASSERT_EQ(LoadCharModel(model_.get(), image_.data(), static_cast<int>(image_.size())), 1);
    cells_.assign(kMaxCharCells, PairCell{});
  }
  std::vector<uint8_t> image_;
  std::unique_ptr<CharModel> model_ = std::make_unique<CharModel>();
  std::vector<PairCell> cells_;
  uint16_t list_[kPairClassListCapacity] = {};
};

TEST_F(CharPairs, PreviousCharacterDecidesTheCell) {
  struct Case {
    const char* name;
    uint16_t prevCode;
    int prevConfidence;
    PairCell cell;
    int result;
    uint16_t first, second;
    int confidence;
    int listLength;
  };
  // The neighbour's confidence matters once the cell is fairly confident: at 40 the cell is kept
  // beside a neighbour of 50 but changed beside one of 70, and at 50 it is kept even beside 99. A
  // promoted cell below 25 is raised to 25. A result of 1 does not imply a swap: the variant case
  // already has its pairing candidate in front, and the followers case only fills the list.
  const Case kCases[] = {
      {"Latin first candidate", 0x4E02, 90, MakeCell('A', 0x4E03, 10, 2), 0, 'A', 0x4E03, 10, 0},
      {"second candidate pairs", 0x4E02, 90, MakeCell(0x4E07, 0x4E05, 30, 2), 1, 0x4E05, 0x4E07, 30, 0},
      {"weak cell raised to 25", 0x4E02, 90, MakeCell(0x4E07, 0x4E05, 20, 2), 1, 0x4E05, 0x4E07, 25, 0},
      {"variant of the previous character", 0x4E01, 90, MakeCell(0x4E03, 0, 60, 1), 1, 0x4E03, 0, 60, 0},
      {"confident cell kept", 0x4E02, 50, MakeCell(0x4E07, 0x4E05, 40, 2), 0, 0x4E07, 0x4E05, 40, 0},
      {"confident but neighbour far better", 0x4E02, 70, MakeCell(0x4E07, 0x4E05, 40, 2), 1, 0x4E05, 0x4E07, 40, 0},
      {"strong cell kept", 0x4E02, 99, MakeCell(0x4E07, 0x4E05, 50, 2), 0, 0x4E07, 0x4E05, 50, 0},
      {"weak cell gets the followers", 0x4E02, 90, MakeCell(0x4E07, 0x4E08, 20, 2), 1, 0x4E07, 0x4E08, 20, 2},
      {"no pair and not weak", 0x4E02, 90, MakeCell(0x4E07, 0x4E08, 30, 2), 0, 0x4E07, 0x4E08, 30, 0},
      {"previous character has no pairs", 0x4E30, 90, MakeCell(0x4E03, 0, 10, 1), 0, 0x4E03, 0, 10, 0},
  };
  for (const Case& c : kCases) {
    cells_[4] = MakeCell(c.prevCode, 0, static_cast<uint16_t>(c.prevConfidence), 1);
    cells_[5] = c.cell;
    int length = -1;
    EXPECT_EQ(PromoteByPrevCharPair(model_.get(), 5, cells_.data(), list_, &length), c.result) << c.name;
    EXPECT_EQ(cells_[5].code[0], c.first) << c.name;
    EXPECT_EQ(cells_[5].code[1], c.second) << c.name;
    EXPECT_EQ(cells_[5].confidence, c.confidence) << c.name;
    EXPECT_EQ(length, c.listLength) << c.name;
  }
  // Still holds what the followers case wrote, because the two cases after it list nothing.
  EXPECT_EQ(list_[0], 3);  // class indices of U+4E03 and U+4E05
  EXPECT_EQ(list_[1], 5);
}

TEST_F(CharPairs, NextCharacterDecidesTheCell) {
  // 0x4E02 is the character that precedes 0x4E05 in a pair, so it moves ahead of 0x4E07 and the
  // confidence rises from 10 to 25.
  cells_[0] = MakeCell(0x4E07, 0x4E02, 10, 2);
  cells_[1] = MakeCell(0x4E05, 0, 80, 1);
  int length = -1;
  EXPECT_EQ(PromoteByNextCharPair(model_.get(), 0, cells_.data(), list_, &length), 1);
  EXPECT_EQ(cells_[0].code[0], 0x4E02);
  EXPECT_EQ(cells_[0].confidence, 25);
  EXPECT_EQ(length, 0);

  // Neither candidate precedes 0x4E21, so the weak cell gets that character's only predecessor,
  // 0x4E20, as a list of one.
  cells_[0] = MakeCell(0x4E07, 0x4E08, 10, 2);
  cells_[1] = MakeCell(0x4E21, 0, 80, 1);
  EXPECT_EQ(PromoteByNextCharPair(model_.get(), 0, cells_.data(), list_, &length), 1);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(list_[0], 0x20);  // class index of U+4E20
}

TEST_F(CharPairs, CellsWithoutANeighbourAreLeftAlone) {
  // Starting from -1 shows that the length is set to 0 even when there is no neighbour to consult.
  int length = -1;
  EXPECT_EQ(PromoteByPrevCharPair(model_.get(), 0, cells_.data(), list_, &length), 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(PromoteByNextCharPair(model_.get(), kMaxCharCells - 1, cells_.data(), list_, &length), 0);
  EXPECT_EQ(PromoteByPrevCharPair(model_.get(), 3, static_cast<PairCell*>(nullptr), list_, &length), 0);
  auto empty = std::make_unique<CharModel>();
  EXPECT_EQ(PromoteByPrevCharPair(empty.get(), 3, cells_.data(), list_, &length), 0);
}

}  // namespace
}  // namespace engine
