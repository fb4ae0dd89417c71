/*
 * Scores short words against a tiny character model bound for each scoring test, and counts what
 * the cache keeps. A score is a sum of log values: a pair's own where the model has it, else the
 * back-off of the earlier unit plus the later unit's single value. The cache outlives a call, so
 * those tests start and end with an empty one.
 */
#include "engine/fields/second_pass/word_score_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/recognition/ngram.h"
#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

using testsupport::Bytes;

// A (log -1, back-off -0.5, bigram A B -0.2), B (log -2, back-off -0.3),
// C (log -3, no back-off).
std::vector<uint8_t> TinyModel() {
  Bytes b;
  b.I32(3).I32(1);
  const float uni[] = {-1.0f, -2.0f, -3.0f};
  const float bo[] = {-0.5f, -0.3f};
  for (int i = 0; i < 255; ++i) b.F32(i < 3 ? uni[i] : -9.0f);
  for (int i = 0; i < 255; ++i) b.F32(i < 2 ? bo[i] : 0.0f);
  for (int i = 0; i < 255; ++i) b.F32(i == 0 ? -0.2f : -9.0f);
  b.U16('A').U8(0).U8(0).I32(0).I32(0);
  b.U16('B').U8(1).U8(1).I32(2147483647).I32(-1);
  b.U16('C').U8(2).U8(255).I32(2147483647).I32(-1);
  b.U16('B').U8(0);
  b.Pad();
  return b.v;
}

class WordScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = TinyModel();
    ASSERT_EQ(BindNgramModel(model_.data(), static_cast<int>(model_.size())), 1);
    ClearWordScoreCache();
  }
  void TearDown() override {
    UnbindNgramModel();
    ClearWordScoreCache();
  }
  std::vector<uint8_t> model_;
};

TEST_F(WordScoreTest, BackOffScoresOfOneTwoAndThreeUnits) {
  const uint16_t ab[] = {'A', 'B'};
  const uint16_t abc[] = {'A', 'B', 'C'};
  const uint16_t abd[] = {'A', 'B', 'D'};
  const uint16_t ba[] = {'B', 'A'};
  EXPECT_NEAR(ScoreWordCached(ab, 1), -1.0f, 1e-5);
  EXPECT_NEAR(ScoreWordCached(ab, 2), -1.2f, 1e-5);
  // C after B has no pair: -0.3 - 3 = -3.3, giving -4.5 in all. D is not in the model and counts
  // as -99.
  EXPECT_NEAR(ScoreWordCached(abc, 3), -1.2f + (-0.3f - 3.0f), 1e-5);
  EXPECT_NEAR(ScoreWordCached(abd, 3), -1.2f + (-0.3f - 99.0f), 1e-4);
  EXPECT_NEAR(ScoreWordCached(ba, 2), -2.0f + (-0.3f - 1.0f), 1e-5);  // unknown pair backs off
  EXPECT_EQ(ScoreWordCached(ab, 0), 0.0f);
}

TEST_F(WordScoreTest, CachedPrefixesGiveTheSameScores) {
  const uint16_t abc[] = {'A', 'B', 'C'};
  const float first = ScoreWordCached(abc, 3);
  // One entry each for the prefixes A, AB and ABC; the second call finds them and adds none.
  EXPECT_EQ(WordScoreCacheSize(), 3);
  EXPECT_EQ(ScoreWordCached(abc, 3), first);
  EXPECT_EQ(WordScoreCacheSize(), 3);
}

TEST_F(WordScoreTest, CacheHoldsAtMost999Entries) {
  for (int i = 0; i < 999; ++i) {
    const uint16_t unit = static_cast<uint16_t>(0x5000 + i);
    ScoreWordCached(&unit, 1);
  }
  EXPECT_EQ(WordScoreCacheSize(), 999);
  // 0x7000 lies outside the units 0x5000 to 0x53E6 just stored, so it needs a 1000th entry; the
  // full cache is emptied and then holds this one alone.
  const uint16_t next = 0x7000;
  ScoreWordCached(&next, 1);
  EXPECT_EQ(WordScoreCacheSize(), 1);
}

TEST_F(WordScoreTest, LongWordsCacheOnlyShortPrefixes) {
  std::vector<uint16_t> word(25, 'A');
  ScoreWordCached(word.data(), 25);
  EXPECT_EQ(WordScoreCacheSize(), kWordScoreMaxPrefix);
}

TEST(TextEditDistance, Levenshtein) {
  const std::u16string a = u"kitten", b = u"sitting";
  std::vector<uint16_t> x(a.begin(), a.end()), y(b.begin(), b.end());
  // The zeros end the texts, as no length is passed. The distance 3 is k to s, e to i and an added
  // g; a null second text counts as empty, so the result is the 6 letters of kitten.
  x.push_back(0);
  y.push_back(0);
  EXPECT_EQ(TextEditDistance(x.data(), y.data()), 3);
  EXPECT_EQ(TextEditDistance(x.data(), nullptr), 6);
}

}  // namespace
}  // namespace engine
