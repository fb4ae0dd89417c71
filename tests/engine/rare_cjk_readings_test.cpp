#include "engine/fields/second_pass/rare_cjk_readings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/ngram.h"
#include "tests/engine/address_cell_fit_fixture.h"
#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

using testsupport::CellFitCase;

// A character model that knows 新 郑 高 鼎 as common (log10 frequency -3);
// every other character is unknown to it, and so rare.
std::vector<uint8_t> CommonCharModel() {
  testsupport::Bytes b;
  b.I32(4).I32(0);
  for (int i = 0; i < 255; ++i) b.F32(-1.0f - 0.05f * static_cast<float>(i));  // level 40: -3
  for (int i = 0; i < 255; ++i) b.F32(0.0f);
  for (int i = 0; i < 255; ++i) b.F32(-0.5f);
  for (const char16_t c : std::u16string(u"新郑高鼎")) b.U16(c).U8(40).U8(255).I32(2147483647).I32(-1);
  return b.v;
}

// Binds the model for its lifetime and restores the binding it found.
struct BoundCommonChars {
  NgramModel saved = BoundNgramModel;
  std::vector<uint8_t> bytes = CommonCharModel();
  BoundCommonChars() { EXPECT_EQ(BindNgramModel(bytes.data(), static_cast<int>(bytes.size())), 1); }
  ~BoundCommonChars() { BoundNgramModel = saved; }
};

// Invented words of a list: 薡新 pairs a rare character, which is no
// reading to take.
std::vector<std::u16string> Words() {
  std::vector<std::u16string> list = {u"高新", u"金鼎", u"郑州", u"薡新"};
  std::sort(list.begin(), list.end());
  return list;
}

const CellFitCase kRareRoad = {"a rare reading", u"巈新大道", {{0, {{u'高', 350}, {u'薡', 200}}}}, kHintAddress,
                               u"高新大道"};

TEST(FitRareChineseReadings, ARareReadingTakesTheWordCharacterItsGlyphFits) {
  const BoundCommonChars model;
  const testsupport::WordList words(Words());
  const CellFitCase kCases[] = {
      kRareRoad,
      {"a company's rare reading", u"金薡信息", {{1, {{u'鼎', 380}}}}, kHintCompany, u"金鼎信息"},
      {"a word character fitting far worse", u"巈新大道", {{0, {{u'高', 450}}}}, kHintAddress, u"巈新大道"},
      {"a rare character of a place name", u"鄞州区", {{0, {{u'郑', 310}}}}, kHintAddress, u"鄞州区"},
      {"a common reading", u"郑新大道", {{0, {{u'高', 200}}}}, kHintAddress, u"郑新大道"},
      {"a reading doubling the next outside a word", u"新新大道", {{0, {{u'高', 350}}}}, kHintAddress, u"高新大道"},
      {"a doubled reading the word character fits far worse", u"新新大道", {{0, {{u'高', 450}}}}, kHintAddress,
       u"新新大道"},
      {"a name line", u"巈新", {{0, {{u'高', 350}}}}, kHintName, u"巈新"},
  };
  for (const CellFitCase& c : kCases) {
    auto line = testsupport::CellFitLine(c.text, c.fits, c.field);
    line->ctx->chineseLexicon = &words.lexicon;
    FitRareChineseReadings(line->ctx.get(), testsupport::MeasureScriptedCells);
    EXPECT_EQ(testsupport::PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(FitRareChineseReadings, NothingWithoutAContextClassifierWordListOrMeasure) {
  const BoundCommonChars model;
  const testsupport::WordList words(Words());
  testsupport::ExpectNoListFitWithoutMeasures(FitRareChineseReadings, kRareRoad, words.lexicon);
}

TEST(FitRareChineseReadings, NothingWithoutACharacterModel) {
  const NgramModel saved = BoundNgramModel;
  UnbindNgramModel();
  const testsupport::WordList words(Words());
  auto line = testsupport::CellFitLine(kRareRoad.text, kRareRoad.fits, kRareRoad.field);
  line->ctx->chineseLexicon = &words.lexicon;
  EXPECT_EQ(FitRareChineseReadings(line->ctx.get(), testsupport::MeasureScriptedCells), 0);
  BoundNgramModel = saved;
}

}  // namespace
}  // namespace engine
