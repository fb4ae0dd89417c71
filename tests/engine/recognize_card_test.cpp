// Tests of the recognition driver's set-up and argument checks, and of the
// preprocessed flag it reads before the page stages write over it.
#include "engine/fields/recognize_card.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/recognizer_storage.h"

namespace engine {
namespace {

// Gives each test a fresh context, work buffer and result. The handle only borrows raw pointers to
// them, so work_ must not be resized once SetUp has stored its address.
class RecognizeCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = std::make_unique<RecognizerStorage>();
    // The 8 spare bytes keep the shifted pointer of the misaligned case inside the allocation.
    work_.assign(kWorkBufferBytes + 8, 255);
    handle_.pGlobal = context_.get();
    handle_.work = work_.data();
    handle_.cols = kPageCols;
    handle_.rows = kPageRows;
  }
  std::unique_ptr<RecognizerStorage> context_;
  std::vector<uint8_t> work_;
  InputData handle_{};
  std::unique_ptr<RecognitionResult> result_ = std::make_unique<RecognitionResult>();
};

TEST_F(RecognizeCardTest, ArgumentsAreCheckedFirst) {
  struct Case {
    const char* name;
    bool nullHandle, nullContext, nullWork, nullResult, misaligned;
    int cols, rows;
    int expected;
  };
  // Each row spoils one argument, so the code returned points to one check. The last asks for 4000
  // x 2000 = 8,000,000 pixels, against 1,536,000 for 1600 x 960.
  const Case kCases[] = {
      {"missing handle", true, false, false, false, false, 1600, 960, -5},
      {"missing context", false, true, false, false, false, 1600, 960, -5},
      {"missing work buffer", false, false, true, false, false, 1600, 960, -5},
      {"missing result", false, false, false, true, false, 1600, 960, -5},
      {"work buffer off a 4-byte boundary", false, false, false, false, true, 1600, 960, -4},
      {"no columns", false, false, false, false, false, 0, 960, -1},
      {"page larger than the work buffer holds", false, false, false, false, false, 4000, 2000, -1},
  };
  for (const Case& c : kCases) {
    // A fresh copy per case keeps one row's null pointer from reaching the next.
    InputData h = handle_;
    if (c.nullContext) h.pGlobal = nullptr;
    if (c.nullWork) h.work = nullptr;
    if (c.misaligned) h.work = work_.data() + 1;
    h.cols = c.cols;
    h.rows = c.rows;
    testing::internal::CaptureStdout();
    const int rc = RecognizeCardImage(c.nullHandle ? nullptr : &h, c.nullResult ? nullptr : result_.get());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, c.expected) << c.name;
    // Compares two truth values: the message must appear for -4 and must be absent for the other
    // codes.
    EXPECT_EQ(out.find("ERROR! pInputData->pGlobal Memory Start pos Error ") != std::string::npos, c.expected == -4)
        << c.name;
  }
}

TEST_F(RecognizeCardTest, BlankPageFailsAndKeepsTheFlagItReadFirst) {
  // 1 differs from the 255 fill, so finding it in the context shows that this byte was read.
  work_[kPreprocessedFlagOffset] = 1;
  // A count other than zero makes the clearing visible even though the run fails.
  result_->count = 5;
  // SetUp does not reset this, so the test sets it itself.
  TextOrientation = 0;
  const int rc = RecognizeCardImage(&handle_, result_.get());
  EXPECT_LT(rc, 0);
  EXPECT_EQ(context_->preprocessed, 1);  // read before the reduced page lay over byte 0
  EXPECT_EQ(result_->count, 0);          // the result was cleared first
  EXPECT_EQ(context_->workEnd, kFullPageOffset + kPageCols * kPageRows);
}

TEST_F(RecognizeCardTest, InitRecognizerRefusesMisalignedOrMissingInput) {
  std::vector<uint8_t> image(kCharModelImageBytes + 8, 0);
  testing::internal::CaptureStdout();
  // An offset of 2 is even but still off a 4-byte boundary; the image's 8 spare bytes keep the
  // full length inside the vector.
  EXPECT_EQ(InitRecognizer(&handle_, image.data() + 2, kCharModelImageBytes), -4);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ERROR! pInputData->pGlobal Memory Start pos Error "), std::string::npos);
  EXPECT_EQ(InitRecognizer(nullptr, image.data(), kCharModelImageBytes), -5);
  // An all-zero image is not a character model: the loader refuses it.
  EXPECT_LT(InitRecognizer(&handle_, image.data(), kCharModelImageBytes), 0);
  // The reference points into the context itself even after a refused load, so a context copied
  // byte by byte would still refer to the old one's model.
  EXPECT_EQ(context_->charModelRef, &context_->charModel);
}

}  // namespace
}  // namespace engine
