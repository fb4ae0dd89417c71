// A result record of three empty slots that a test adds slots of ASCII text
// to, each with its field code and, where the rule reads it, its box.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/recognition_result.h"

namespace testsupport {

class SlotRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    engine::ClearRecognitionResult(r_.get());
    r_->count = 3;
  }
  // The new slot's index.
  int Add(const std::string& text, int code, engine::SlotRect rect = {}) {
    const int i = r_->count++;
    for (size_t k = 0; k < text.size(); ++k) r_->text[i][k] = static_cast<uint8_t>(text[k]);
    r_->FieldCode[i] = code;
    r_->rect[i] = rect;
    return i;
  }
  std::string Text(int slot) const {
    std::string s;
    for (int k = 0; r_->text[slot][k] != 0; ++k) s.push_back(static_cast<char>(r_->text[slot][k]));
    return s;
  }
  std::unique_ptr<engine::RecognitionResult> r_ = std::make_unique<engine::RecognitionResult>();
};

}  // namespace testsupport
