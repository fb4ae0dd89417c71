/*
 * Checks the keyword tables that InitFieldKeywords writes into a RecognizerStorage, two yes/no
 * character tests, and CharBigramScore. The keyword tests share a fixture that fills a fresh
 * storage before each test and then reads its tables by index. The score tests bind a tiny
 * hand-built n-gram model first and unbind it afterwards, because CharBigramScore takes no model
 * argument and reads whichever one is bound.
 */
#include "engine/fields/classify/field_keywords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/recognition/ngram.h"
#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

// Reads up to the first zero byte, so a slot must hold its terminator.
std::string Slot(const uint8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

class FieldKeywordsTest : public ::testing::Test {
 protected:
  // A fatal assertion here skips the test body, so no test reads unfilled tables.
  void SetUp() override { ASSERT_EQ(InitFieldKeywords(ctx_.get()), 1); }
  std::unique_ptr<RecognizerStorage> ctx_ = std::make_unique<RecognizerStorage>();
};

// The counts are tied to the index checks below: 118 Latin title words make 117 the last index,
// and 93 CJK ones make it 92.
TEST_F(FieldKeywordsTest, FillsTheFourTablesWithTheirCounts) {
  const FieldKeywords& k = ctx_->fieldKeywords;
  EXPECT_EQ(k.cjkTitleWordCount, 93);
  EXPECT_EQ(k.latinTitleWordCount, 118);
  EXPECT_EQ(k.organisationWordCount, 5);
  EXPECT_EQ(k.latinLabelKeywordCount, 39);
}

TEST_F(FieldKeywordsTest, EntriesStandAtTheirIndices) {
  const FieldKeywords& k = ctx_->fieldKeywords;
  struct Case {
    const uint8_t* slot;
    const char* word;
  };
  // Accented letters are single bytes, such as E9 for é. A literal is split where the next letter
  // is also a hex digit, since "\xF1ador" would take the "ad" into the escape.
  const Case kCases[] = {
      {k.latinTitleWords[0], "manager"},        {k.latinTitleWords[6], "supervisor"},
      {k.latinTitleWords[12], "consultant"},    {k.latinTitleWords[15], "secretary"},
      {k.latinTitleWords[40], "academician"},   {k.latinTitleWords[46], "g\xE9rante"},
      {k.latinTitleWords[90], "ma\xEEtre"},     {k.latinTitleWords[109], "censeur"},
      {k.latinTitleWords[110], "contr\xF4leur"}, {k.latinTitleWords[111], "dise\xF1" "ador"},
      {k.latinTitleWords[117], "r\xE9viseur"},  {k.organisationWords[1], "limit\xE9" "e"},
      {k.organisationWords[4], "institut"},     {k.LatinLabelKeywords[0], "phone"},
      {k.LatinLabelKeywords[2], "tel\xE9" "fono"}, {k.LatinLabelKeywords[23], "port\xE1til"},
      {k.LatinLabelKeywords[31], "si\xE9gesocial"}, {k.LatinLabelKeywords[32], "endere\xE7o"},
      {k.LatinLabelKeywords[37], "t\xE9l\xE9" "copie"}, {k.LatinLabelKeywords[38], "rifax"},
  };
  for (const Case& c : kCases) EXPECT_EQ(Slot(c.slot), std::string(c.word));
  EXPECT_EQ(k.cjkTitleWords[0][0], u'经');
  // A two-character word is closed by a zero unit.
  EXPECT_EQ(k.cjkTitleWords[0][2], 0);
  EXPECT_EQ(k.cjkTitleWords[82][2], u'员');  // 教导员
  EXPECT_EQ(k.cjkTitleWords[92][0], u'营');  // 营业员
}

// strlen runs on past a slot that has no zero byte, so an unterminated word shows up as a length
// above 14.
TEST_F(FieldKeywordsTest, EveryLatinWordEndsInsideItsSlot) {
  const FieldKeywords& k = ctx_->fieldKeywords;
  for (int i = 0; i < k.latinTitleWordCount; ++i) {
    EXPECT_LE(std::strlen(reinterpret_cast<const char*>(k.latinTitleWords[i])), 14u) << i;
  }
  for (int i = 0; i < k.latinLabelKeywordCount; ++i) {
    EXPECT_LE(std::strlen(reinterpret_cast<const char*>(k.LatinLabelKeywords[i])), 14u) << i;
  }
}

TEST(InitFieldKeywords, RefusesANullContext) { EXPECT_EQ(InitFieldKeywords(nullptr), -5); }

TEST(IsChineseSurname, KnowsBothFormsAndNothingLatin) {
  struct Case {
    uint16_t code;
    int expected;
  };
  const Case kCases[] = {{u'赵', 1}, {u'趙', 1}, {u'公', 1}, {u'柯', 1}, {u'欧', 1},
                         {u'经', 0}, {'A', 0},   {0, 0}};
  for (const Case& c : kCases) EXPECT_EQ(IsChineseSurname(c.code), c.expected) << c.code;
}

TEST(IsCommonGivenNameChar, CommonNameCharactersOnly) {
  struct Case {
    uint16_t code;
    int expected;
  };
  const Case kCases[] = {{u'慧', 1}, {u'伟', 1}, {u'娟', 1}, {u'惫', 0}, {u'的', 0}, {'A', 0}, {0, 0}};
  for (const Case& c : kCases) EXPECT_EQ(IsCommonGivenNameChar(c.code), c.expected) << c.code;
}

// 中 and 国 with the bigram 中国; 國 is unknown to the model.
std::vector<uint8_t> PairModel() {
  // Characters store indices into the value tables, counted from 0: 中 has 10, giving -2.0 - 0.10 =
  // -2.10, and 国 has 20, giving -2.20. The pair's 7 gives -0.25 - 0.07 = -0.32. Index 255 lies
  // just past the 255 entries and means no back-off weight.
  testsupport::Bytes b;
  b.I32(2).I32(1);
  for (int i = 0; i < 255; ++i) b.F32(-2.0f - 0.01f * static_cast<float>(i));
  for (int i = 0; i < 255; ++i) b.F32(-0.5f);
  for (int i = 0; i < 255; ++i) b.F32(-0.25f - 0.01f * static_cast<float>(i));
  b.U16(0x4E2D).U8(10).U8(3).I32(0).I32(0);
  b.U16(0x56FD).U8(20).U8(255).I32(2147483647).I32(-1);
  b.U16(0x56FD).U8(7);
  return b.v;
}

// The bytes are a member, so they outlive the binding that TearDown ends.
class CharBigramScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = PairModel();
    ASSERT_EQ(BindNgramModel(data_.data(), static_cast<int>(data_.size())), 1);
  }
  void TearDown() override { UnbindNgramModel(); }
  std::vector<uint8_t> data_;
};

// One Latin unit on either side is enough for the fixed score.
TEST_F(CharBigramScoreTest, LatinUnitScoresFixedLow) {
  EXPECT_EQ(CharBigramScore('A', u'国'), -250);
  EXPECT_EQ(CharBigramScore(u'中', '1'), -250);
}

TEST_F(CharBigramScoreTest, KnownPairScoresFromTheModel) {
  // log10 P(中) + log10 P(国 | 中) = -2.10 + -0.32, x 100 truncated, halved.
  const float s = -2.10f + -0.32f;
  // Repeats the float sum and double scaling so that rounding agrees: about -242, halved to -121.
  EXPECT_EQ(CharBigramScore(u'中', u'国'), static_cast<int32_t>(static_cast<double>(s) * 100.0) >> 1);
}

TEST_F(CharBigramScoreTest, TraditionalPairScoresLikeItsSimplifiedForm) {
  EXPECT_EQ(CharBigramScore(u'中', u'國'), CharBigramScore(u'中', u'国'));
}

TEST_F(CharBigramScoreTest, HalvingRoundsTowardMinusInfinity) {
  // 国 then 中: unknown pair, back-off 0 (no weight) + unigram of 中.
  const float s = -2.20f + (-2.10f);
  const int32_t scaled = static_cast<int32_t>(static_cast<double>(s) * 100.0);
  // The shift and a division differ on odd negatives: -429 >> 1 is -215, while -429 / 2 is -214,
  // whose double, -428, would fail the check below.
  EXPECT_EQ(CharBigramScore(u'国', u'中'), scaled >> 1);
  EXPECT_LE(CharBigramScore(u'国', u'中') * 2, scaled);
}

}  // namespace
}  // namespace engine
