// Tests of a slot's image cut out of the page's text blocks.
#include "engine/fields/second_pass/field_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

class FieldImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    // Two blocks side by side: A at (0, 0) 50 x 20 with ink in column 45,
    // B at (60, 0) 40 x 20 with ink in column 62.
    a_.assign(50 * 20, 255);
    b_.assign(40 * 20, 255);
    for (int y = 0; y < 20; ++y) {
      a_[y * 50 + 45] = 0;
      b_[y * 40 + 2] = 0;
    }
    r_->block[0] = ResultBlock{0, 0, 50, 20, a_.data()};
    r_->block[1] = ResultBlock{60, 0, 40, 20, b_.data()};
    r_->blockCount = 2;
    r_->count = 1;
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
  std::vector<uint8_t> a_, b_;
};

TEST_F(FieldImageTest, CropCopiesTheHoldingBlock) {
  r_->rect[0] = SlotRect{40, 5, 10, 10};
  std::vector<uint8_t> out(10 * 10, 7);
  ASSERT_EQ(CropFieldImage(out.data(), 10, 10, r_.get(), 0), 1);
  EXPECT_EQ(out[0 * 10 + 5], 0);
  EXPECT_EQ(out[0 * 10 + 4], 255);
  EXPECT_EQ(out[9 * 10 + 5], 0);
}

TEST_F(FieldImageTest, ColumnsPastTheHoldingBlockArePaper) {
  r_->rect[0] = SlotRect{40, 5, 10, 10};
  std::vector<uint8_t> out(10 * 40, 7);  // 30 columns more than the block has
  ASSERT_EQ(CropFieldImage(out.data(), 10, 40, r_.get(), 0), 1);
  for (int c = 10; c < 40; ++c) EXPECT_EQ(out[3 * 40 + c], 255) << c;
  EXPECT_EQ(out[3 * 40 + 5], 0);
}

TEST_F(FieldImageTest, BoxAcrossBlocksIsDrawnPointByPoint) {
  r_->rect[0] = SlotRect{40, 0, 30, 20};
  std::vector<uint8_t> out(20 * 30, 7);
  ASSERT_EQ(CropFieldImage(out.data(), 20, 30, r_.get(), 0), 1);
  EXPECT_EQ(out[5 * 30 + 5], 0);    // column 45 of block A
  EXPECT_EQ(out[5 * 30 + 22], 0);   // column 62 of block B
  EXPECT_EQ(out[5 * 30 + 15], 255); // between the blocks
}

TEST_F(FieldImageTest, InkTestUsesTheFirstBlockHoldingThePoint) {
  struct Case {
    int x, y, ink;
  };
  const Case kCases[] = {{45, 3, 1}, {44, 3, 0}, {62, 19, 1}, {62, 20, 0}, {55, 3, 0}, {-1, 0, 0}, {100, 0, 0}};
  for (const Case& c : kCases) EXPECT_EQ(IsInkAtPagePoint(c.x, c.y, r_.get()), c.ink) << c.x << "," << c.y;
  EXPECT_EQ(IsInkAtPagePoint(45, 3, nullptr), 0);
}

TEST_F(FieldImageTest, BadArgumentsAreRefused) {
  std::vector<uint8_t> out(100);
  r_->rect[0] = SlotRect{0, 0, 10, 10};
  EXPECT_EQ(CropFieldImage(nullptr, 10, 10, r_.get(), 0), -5);
  EXPECT_EQ(CropFieldImage(out.data(), 10, 10, nullptr, 0), -5);
  EXPECT_EQ(CropFieldImage(out.data(), 10, 10, r_.get(), -1), -1);
  EXPECT_EQ(CropFieldImage(out.data(), 10, 10, r_.get(), 1), -1);
  EXPECT_EQ(CropFieldImage(out.data(), 0, 10, r_.get(), 0), -1);
  r_->blockCount = 99;  // a count past the block records is capped
  EXPECT_EQ(CropFieldImage(out.data(), 10, 10, r_.get(), 0), 1);
}

}  // namespace
}  // namespace engine
