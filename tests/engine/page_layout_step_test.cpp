/*
 * Runs the page layout step on a full-size page laid into the work buffer at kFullPageOffset. One
 * test follows a rendered card through to its text blocks, the other checks the codes returned for
 * a blank page and for bad arguments. TextOrientation is state outside the fixture that a failed
 * run can change, so it is cleared around each test.
 */
#include "engine/fields/page_layout_step.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/recognizer_storage.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

class PageLayoutStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_.assign(kWorkBufferBytes, 0);
    context_ = std::make_unique<RecognizerStorage>();
    TextOrientation = 0;
  }
  // The blank page leaves 90 here, which would otherwise carry over into tests that run later in
  // the same process.
  void TearDown() override { TextOrientation = 0; }

  // Declared before context_, which keeps a pointer into this buffer, and so destroyed after it.
  std::vector<uint8_t> work_;
  std::unique_ptr<RecognizerStorage> context_;
  PageGeometry geometry_{};
  PageLayoutInput out_{};
};

TEST_F(PageLayoutStepTest, RenderedCardGivesTextBlocks) {
  testsupport::CardRenderOptions o;
  o.seed = 3;
  o.noDegradation = true;
  o.tiltDegrees = 1e-9;
  o.perspective = 1e-9;
  const testsupport::RenderedCard card = testsupport::RenderCard(o);
  std::memcpy(work_.data() + kFullPageOffset, card.expectedPage.data(), card.expectedPage.size());
  ASSERT_EQ(RunPageLayoutStep(context_.get(), work_.data(), 1600, 960, 1, &geometry_, &out_), 1);
  EXPECT_EQ(context_->work, work_.data());
  // An offset from the start of the buffer, not a pointer: one past the page's 1,536,000 bytes.
  EXPECT_EQ(context_->workEnd, kFullPageOffset + 1600 * 960);
  EXPECT_GE(context_->blockCount, 1);
  EXPECT_LE(context_->blockCount, kMaxTextBlocks);
  EXPECT_LT(context_->region.x0, context_->region.x1);
  EXPECT_LE(context_->region.x1, out_.cols);
  EXPECT_LE(context_->region.y1, out_.rows);
  // The full-resolution page is untouched by the layout's scratch.
  EXPECT_EQ(std::memcmp(work_.data() + kFullPageOffset, card.expectedPage.data(), card.expectedPage.size()), 0);
}

TEST_F(PageLayoutStepTest, FailuresArePassedOn) {
  // A blank page: the skew estimate finds nothing and asks for a quarter turn.
  std::memset(work_.data() + kFullPageOffset, 230, 1600 * 960);
  // The return code alone does not tell a quarter turn from a bad size, as both give -1;
  // TextOrientation does.
  EXPECT_EQ(RunPageLayoutStep(context_.get(), work_.data(), 1600, 960, 0, &geometry_, &out_), -1);
  EXPECT_EQ(TextOrientation, 90);
  EXPECT_EQ(RunPageLayoutStep(nullptr, work_.data(), 1600, 960, 0, &geometry_, &out_), -5);
  EXPECT_EQ(RunPageLayoutStep(context_.get(), nullptr, 1600, 960, 0, &geometry_, &out_), -5);
  EXPECT_EQ(RunPageLayoutStep(context_.get(), work_.data(), 0, 960, 0, &geometry_, &out_), -1);
}

}  // namespace
}  // namespace engine
