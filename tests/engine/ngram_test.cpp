/*
 * Builds a tiny n-gram model byte by byte and checks lookups and binding against it. The fixture
 * binds the intact bytes for the lookup table; the rejection test damages a copy and expects
 * binding to fail. NgramLookup takes no model argument, so its answers depend on what
 * BindNgramModel did before it, and the fixture unbinds after its test.
 */
#include "engine/recognition/ngram.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

using testsupport::Bytes;

// Unigrams: 0 (no bigrams, no back-off), 1 (bigrams to U+4E00 and U+4E01),
// U+4E00 (no bigrams, back-off level 2), U+4E8C (log-probability level 255).
std::vector<uint8_t> SmallNgramModel() {
  Bytes b;
  // The two counts take 8 bytes and the three tables of 255 floats 3060, so the 12-byte unigram
  // records start at byte 3068. The offsets in the rejection test rely on this layout.
  b.I32(4).I32(2);
  for (int i = 0; i < 255; ++i) b.F32(-1.0f - 0.01f * static_cast<float>(i));  // unigram levels
  for (int i = 0; i < 255; ++i) b.F32(-0.5f - 0.01f * static_cast<float>(i));  // back-off levels
  for (int i = 0; i < 255; ++i) b.F32(-0.1f - 0.01f * static_cast<float>(i));  // bigram levels
  b.U16(0).U8(0).U8(255).I32(2147483647).I32(-1);
  // The last two numbers are the first and last bigram index, both inclusive; a first above the
  // last marks a code without bigrams.
  b.U16(1).U8(3).U8(4).I32(0).I32(1);
  b.U16(0x4E00).U8(7).U8(2).I32(2147483647).I32(-1);
  b.U16(0x4E8C).U8(255).U8(1).I32(2147483647).I32(-1);
  b.U16(0x4E00).U8(5);
  b.U16(0x4E01).U8(6);
  return b.v;
}

class NgramLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = SmallNgramModel();
    ASSERT_EQ(BindNgramModel(data_.data(), static_cast<int>(data_.size())), 1);
  }
  void TearDown() override { UnbindNgramModel(); }
  std::vector<uint8_t> data_;
};

TEST_F(NgramLookupTest, OrdersOneTwoAndThree) {
  struct Case {
    uint16_t a, b;
    int order;
    int found;
    float logProb, backoff;
  };
  const Case kCases[] = {
      {1, 0, 1, 1, -1.03f, -0.54f},           // unigram with back-off
      {0, 0, 1, 1, -1.00f, 0.0f},             // back-off level 255 reads 0.0
      {0x4E00, 0, 1, 1, -1.07f, -0.52f},
      {0x4E01, 0, 1, 0, 0.0f, 0.0f},          // no such unigram
      {1, 0x4E01, 2, 1, -0.16f, 0.0f},        // bigram found
      {1, 0x4E02, 2, 0, -1.03f, -0.54f},      // bigram absent: unigram values stay
      {0x4E00, 0x4E01, 2, 0, -1.07f, -0.52f}, // first code without bigrams
      {0x4E01, 0x4E00, 2, 0, 0.0f, 0.0f},     // first code unknown
      {1, 0x4E01, 3, 0, 0.0f, 0.0f},          // order 3
      {1, 0x4E01, 0, 0, 0.0f, 0.0f},
      {0x4E8C, 0, 1, 0, 0.0f, 0.0f},          // level 255 lies past its table
  };
  for (const Case& c : kCases) {
    const uint16_t codes[2] = {c.a, c.b};
    // Starting from 99 shows that both outputs are written even when nothing is found.
    float lp = 99.0f, bo = 99.0f;
    EXPECT_EQ(NgramLookup(codes, c.order, &lp, &bo), c.found) << c.a << " " << c.b << " " << c.order;
    EXPECT_FLOAT_EQ(lp, c.logProb) << c.a << " " << c.b << " " << c.order;
    EXPECT_FLOAT_EQ(bo, c.backoff) << c.a << " " << c.b << " " << c.order;
  }
}

TEST(BindNgramModel, RejectsRecordsPastTheData) {
  const std::vector<uint8_t> good = SmallNgramModel();
  struct Case {
    const char* name;
    size_t at;
    uint8_t value;
    int length;
  };
  const int n = static_cast<int>(good.size());
  // Byte 3 holds the sign of the unigram count. Byte 3068 + 12 + 8 is code 1's last bigram index,
  // and 5 lies past the two records. The last row writes back the 4 already there, so only the
  // length is wrong.
  const Case kCases[] = {
      {"bigram count past the end", 4, 9, n},
      {"unigram count past the end", 0, 90, n},
      {"negative count", 3, 0x80, n},
      {"bigram range past the records", 3068 + 12 + 8, 5, n},
      {"cut short", 0, 4, n - 1},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> bytes = good;
    bytes[c.at] = c.value;
    EXPECT_EQ(BindNgramModel(bytes.data(), c.length), -1) << c.name;
    // Code 1 is found in the intact model, so a 0 here shows that a failed bind leaves nothing to
    // look up.
    const uint16_t codes[1] = {1};
    float lp = 1.0f, bo = 1.0f;
    EXPECT_EQ(NgramLookup(codes, 1, &lp, &bo), 0) << c.name;
    EXPECT_EQ(lp, 0.0f);
  }
}

}  // namespace
}  // namespace engine
