/*
 * Runs the repair of doubtful Chinese readings on invented lines whose glyph distances are
 * scripted per cell, so each outcome depends on the numbers in the case. A smaller distance is a
 * closer fit. Each line borrows a small word list, while the character model decides which
 * characters count as common. The last two tests take away one input at a time and expect no
 * repair.
 */
#include "engine/fields/second_pass/rare_cjk_readings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/ngram.h"
#include "tests/engine/address_cell_fit_fixture.h"
#include "tests/engine/unigram_model_fixture.h"

namespace engine {
namespace {

using testsupport::CellFitCase;

// A character model that knows 新 郑 高 鼎 as common (log10 frequency -3);
// every other character is unknown to it, and so rare.
struct BoundCommonChars : testsupport::BoundUnigramModel {
  BoundCommonChars() : BoundUnigramModel({{u'新', 40}, {u'郑', 40}, {u'高', 40}, {u'鼎', 40}}) {}
};

// Invented words of a list: 薡新 pairs a rare character, which is no
// reading to take.
std::vector<std::u16string> Words() {
  // Sorted by code unit here, so words can be added in any order.
  std::vector<std::u16string> list = {u"高新", u"金鼎", u"郑州", u"薡新"};
  std::sort(list.begin(), list.end());
  return list;
}

// At cell 0, 薡 fits closer (200) than 高 (350) and 薡新 is listed, yet 高 is expected because 薡 is
// rare.
const CellFitCase kRareRoad = {"a rare reading", u"巈新大道", {{0, {{u'高', 350}, {u'薡', 200}}}}, kHintAddress,
                               u"高新大道"};

TEST(FitRareChineseReadings, ARareReadingTakesTheWordCharacterItsGlyphFits) {
  const BoundCommonChars model;
  const testsupport::WordList words(Words());
  // With a listed word around the cell, a distance of 350 or 380 is taken and 450 refused. Without
  // one the demand is stricter: 150 is taken, 250 is not.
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
      // no word of the list around 偗: every common character is measured
      {"a common character fitting clearly closer", u"佳偗投资", {{1, {{u'鼎', 150}}}}, kHintCompany,
       u"佳鼎投资"},
      {"a common character fitting closer by less than the lead", u"佳偗投资", {{1, {{u'鼎', 250}}}}, kHintCompany,
       u"佳偗投资"},
      {"the closest common character of an address", u"山偗路", {{1, {{u'郑', 190}, {u'鼎', 120}}}}, kHintAddress,
       u"山鼎路"},
  };
  for (const CellFitCase& c : kCases) {
    auto line = testsupport::CellFitLine(c.text, c.fits, c.field);
    // The context keeps a pointer into words, which must therefore outlive the call below.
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
  // The bound model is global, so it is saved here and put back at the end for later tests.
  const NgramModel saved = BoundNgramModel;
  UnbindNgramModel();
  const testsupport::WordList words(Words());
  auto line = testsupport::CellFitLine(kRareRoad.text, kRareRoad.fits, kRareRoad.field);
  line->ctx->chineseLexicon = &words.lexicon;
  // EXPECT rather than ASSERT lets a failure continue to the restore below.
  EXPECT_EQ(FitRareChineseReadings(line->ctx.get(), testsupport::MeasureScriptedCells), 0);
  BoundNgramModel = saved;
}

}  // namespace
}  // namespace engine
