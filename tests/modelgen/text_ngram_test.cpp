/*
 * Checks the n-gram builder in stages: values quantised to at most 255 levels, tables built from
 * weighted words, and the written bytes as the engine reads them. The fixture builds, writes and
 * binds a tiny model before each of its tests and unbinds it afterwards, because the engine keeps
 * one global model. The test of the bigram cap looks at the tables directly and binds nothing.
 */
#include "tools/modelgen/lib/text_ngram.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/recognition/ngram.h"
#include "tools/modelgen/lib/lexicon_writer.h"

namespace modelgen {
namespace {

TEST(QuantiseLevels, KeepsEachValueWithinItsBin) {
  std::vector<double> values;
  // 7919 shares no factor with 5000, so every remainder from 0 to 4999 occurs once, in scattered
  // order. The values are thus evenly spaced from -7 to just under 0 but unsorted: i = 1 gives
  // 2919, hence about -2.913.
  for (int i = 0; i < 5000; ++i) values.push_back(-7.0 + 7.0 * ((i * 7919) % 5000) / 5000.0);
  std::vector<float> levels;
  std::vector<uint8_t> index;
  QuantiseLevels(values, &levels, &index);
  ASSERT_LE(levels.size(), 255u);
  ASSERT_EQ(index.size(), values.size());
  // One of 255 equal bins over a range of 7 is about 0.0275 wide; the small extra below allows for
  // float rounding.
  const double width = 7.0 / 255;
  for (size_t i = 0; i < values.size(); ++i) {
    ASSERT_LT(index[i], levels.size());
    EXPECT_LE(std::fabs(levels[index[i]] - values[i]), width + 1e-6);
  }
  for (size_t k = 1; k < levels.size(); ++k) EXPECT_LT(levels[k - 1], levels[k]);
}

TEST(QuantiseLevels, EqualValuesShareOneLevel) {
  std::vector<float> levels;
  std::vector<uint8_t> index;
  // The range is zero wide here, so there is no bin width to divide by.
  QuantiseLevels({-2.5, -2.5, -2.5}, &levels, &index);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_FLOAT_EQ(levels[0], -2.5f);
  // levels still holds one entry from the call above, so this also checks that old output is
  // cleared.
  QuantiseLevels({}, &levels, &index);
  EXPECT_TRUE(levels.empty());
}

// A tiny model written and bound through the engine.
class SmallNgramTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::vector<CjkWord> words = {
        {Utf16("中国"), 1000}, {Utf16("中间"), 2}, {Utf16("国家"), 500}, {Utf16("家"), 50},
        {Utf16("A家"), 900},  // not all Chinese: left out
    };
    tables_ = BuildNgramTables(words, NgramOptions());
    std::string error;
    ASSERT_TRUE(WriteNgramModel(tables_, &bytes_, &error)) << error;
    ASSERT_EQ(engine::BindNgramModel(bytes_.data(), static_cast<int>(bytes_.size())), 1);
  }
  void TearDown() override { engine::UnbindNgramModel(); }

  // Uses only the first one or two units of the text. A missing second unit becomes 0, so a single
  // character must be looked up with order 1.
  static int Lookup(const char* text, int order, float* p, float* b) {
    const std::u16string u = Utf16(text);
    const uint16_t codes[2] = {static_cast<uint16_t>(u[0]), static_cast<uint16_t>(u.size() > 1 ? u[1] : 0)};
    return engine::NgramLookup(codes, order, p, b);
  }

  NgramTables tables_;
  // A member, so that the bytes stay in place from the binding in SetUp to the unbinding in
  // TearDown.
  std::vector<uint8_t> bytes_;
};

TEST_F(SmallNgramTest, FrequentBigramScoresAboveRareOne) {
  float pCommon = 0, pRare = 0, b = 0;
  ASSERT_EQ(Lookup("中国", 2, &pCommon, &b), 1);
  ASSERT_EQ(Lookup("中间", 2, &pRare, &b), 1);
  EXPECT_GT(pCommon, pRare);
  EXPECT_LT(pCommon, 0.0f);
}

TEST_F(SmallNgramTest, UnseenBigramBacksOffToTheFirstCharacter) {
  float p = 0, b = 0, pUni = 0, bUni = 0;
  // No word holds 国 followed by 中. The result 0 says so, yet p and b are still filled, with the
  // values of 国 alone.
  EXPECT_EQ(Lookup("国中", 2, &p, &b), 0);
  ASSERT_EQ(Lookup("国", 1, &pUni, &bUni), 1);
  EXPECT_EQ(p, pUni);
  EXPECT_EQ(b, bUni);
  EXPECT_NE(bUni, 0.0f);  // 国 has followers, so mass is left for the unseen ones
}

TEST_F(SmallNgramTest, SentenceEndsAreRecordsZeroAndOne) {
  ASSERT_GE(tables_.unigrams.size(), 2u);
  EXPECT_EQ(engine::BoundNgramModel.unigrams[0].code, kSentenceEnd);
  EXPECT_EQ(engine::BoundNgramModel.unigrams[1].code, kSentenceStart);
  // Nothing follows a sentence end, so its record needs no back-off weight.
  EXPECT_EQ(engine::BoundNgramModel.unigrams[0].backoffIndex, engine::kNgramNoBackoff);
  float p = 0, b = 0;
  EXPECT_EQ(Lookup("家", 1, &p, &b), 1);
  const uint16_t startThenZhong[2] = {kSentenceStart, u'中'};
  const uint16_t startThenJia[2] = {kSentenceStart, u'家'};
  float pZhong = 0, pJia = 0;
  EXPECT_EQ(engine::NgramLookup(startThenZhong, 2, &pZhong, &b), 1);
  EXPECT_EQ(engine::NgramLookup(startThenJia, 2, &pJia, &b), 1);
  // By word frequency that is 1000 + 2 = 1002 against 50; A家 adds nothing, as it is left out.
  EXPECT_GT(pZhong, pJia);  // words start with 中 far more often
  const uint16_t jiaThenEnd[2] = {u'家', kSentenceEnd};
  EXPECT_EQ(engine::NgramLookup(jiaThenEnd, 2, &p, &b), 1);
  const uint16_t latin = 'A';
  // The letter occurs only in A家, and that word is dropped whole, so not even its single character
  // is known.
  EXPECT_EQ(engine::NgramLookup(&latin, 1, &p, &b), 0);
}

TEST(BuildNgramTables, KeepsOnlyTheHeaviestBigramsWhenCapped) {
  const std::vector<CjkWord> words = {{Utf16("中国"), 1000}, {Utf16("中间"), 2}, {Utf16("国家"), 500}};
  NgramOptions options;
  // The cap is on the whole model, not on each character: the sum over all records must come to 2.
  options.maxBigrams = 2;
  const NgramTables t = BuildNgramTables(words, options);
  size_t bigrams = 0;
  for (const auto& u : t.unigrams) {
    bigrams += u.bigrams.size();
    // 间 occurs only in a word of weight 2, so a bigram leading to it is among the first to go.
    for (const auto& b : u.bigrams) EXPECT_NE(b.code, u'间');
  }
  EXPECT_EQ(bigrams, 2u);
}

}  // namespace
}  // namespace modelgen
