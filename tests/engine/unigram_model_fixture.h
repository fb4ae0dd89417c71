// A character model of single characters only, bound for a test's lifetime:
// the rules that weigh characters or pairs by the language model, with the
// scores a test chooses.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/recognition/ngram.h"
#include "tests/engine/model_bytes.h"

namespace testsupport {

// A model that knows each of chars at its level (log10 frequency -1 - level
// / 20, so level 40 is -3) with no back-off weight and no pairs; every other
// character is unknown to it.
inline std::vector<uint8_t> UnigramModel(std::vector<std::pair<char16_t, uint8_t>> chars) {
  std::sort(chars.begin(), chars.end());
  Bytes b;
  b.I32(static_cast<int64_t>(chars.size())).I32(0);
  for (int i = 0; i < 255; ++i) b.F32(-1.0f - 0.05f * static_cast<float>(i));
  for (int i = 0; i < 255; ++i) b.F32(0.0f);
  for (int i = 0; i < 255; ++i) b.F32(-0.5f);
  for (const auto& [c, level] : chars) b.U16(c).U8(level).U8(255).I32(2147483647).I32(-1);
  return b.v;
}

// Binds a model for its lifetime and restores the binding it found.
struct BoundUnigramModel {
  engine::NgramModel saved = engine::BoundNgramModel;
  std::vector<uint8_t> bytes;
  explicit BoundUnigramModel(std::vector<std::pair<char16_t, uint8_t>> chars) : bytes(UnigramModel(std::move(chars))) {
    EXPECT_EQ(engine::BindNgramModel(bytes.data(), static_cast<int>(bytes.size())), 1);
  }
  ~BoundUnigramModel() { engine::BoundNgramModel = saved; }
};

}  // namespace testsupport
