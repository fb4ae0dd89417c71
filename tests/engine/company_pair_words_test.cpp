/*
 * Scripts how well glyphs fit a line's cells and checks which two-character words
 * FitCompanyPairWords then writes. A case sorts its word list, hangs the lexicon on the line's
 * context, passes the scripted measure as a callback and compares the path's text.
 */
#include "engine/fields/second_pass/company_pair_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFit;
using testsupport::CellFitLine;
using testsupport::MeasureScriptedCells;
using testsupport::PathText;

// Invented words of a list, in the list's order.
const std::vector<std::u16string> kWords = {u"公司", u"卓越", u"单薄", u"成都", u"有限", u"物流", u"电子", u"鼎盛"};

TEST(FitCompanyPairWords, ALonePairTakesTheWordItsGlyphsFitAtLeastAsWell) {
  struct Case {
    const char* what;
    std::u16string text;
    std::map<int, CellFit> fits;
    int field;
    std::u16string want;
    // Added to kWords for one case: with 越电 listed, 越 already makes a word with its neighbour, so
    // 单 stays although 卓 fits better, 250 against 300.
    std::vector<std::u16string> extraWords = {};
  };
  // Fits are keyed by the cell's index, and smaller is better: at cell 2, 鼎 with 200 replaces 拥
  // with 300. A tie at 300 still admits the word, 350 does not, and of two words the one at 200
  // beats the one at 250.
  const Case kCases[] = {
      {"a look-alike the glyph fits worse", u"成都拥盛物流", {{2, {{u'拥', 300}, {u'鼎', 200}}}}, kHintCompany,
       u"成都鼎盛物流"},
      {"a word fitting as well", u"单越电子", {{0, {{u'单', 300}, {u'卓', 300}}}}, kHintCompany, u"卓越电子"},
      {"a word fitting a little worse", u"单越电子", {{0, {{u'单', 300}, {u'卓', 350}, {u'薄', 900}}}},
       kHintCompany, u"单越电子"},
      {"the better of two words", u"单越电子", {{0, {{u'单', 300}, {u'卓', 250}}}, {1, {{u'越', 300}, {u'薄', 200}}}},
       kHintCompany, u"单薄电子"},
      {"a pair making a word with its neighbour", u"单越电子", {{0, {{u'单', 300}, {u'卓', 250}}}}, kHintCompany,
       u"单越电子", {u"越电"}},
      {"an address line", u"成都拥盛物流", {{2, {{u'拥', 300}, {u'鼎', 200}}}}, kHintAddress, u"成都拥盛物流"},
  };
  for (const Case& c : kCases) {
    std::vector<std::u16string> list = kWords;
    list.insert(list.end(), c.extraWords.begin(), c.extraWords.end());
    // An appended 越电 lands behind 鼎盛 although 越 has the smaller code, so the order must be
    // restored.
    std::sort(list.begin(), list.end());
    const testsupport::WordList words(list);
    auto line = CellFitLine(c.text, c.fits, c.field);
    line->ctx->chineseLexicon = &words.lexicon;
    FitCompanyPairWords(line->ctx.get(), MeasureScriptedCells);
    EXPECT_EQ(PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(FitCompanyPairWords, NothingWithoutAContextClassifierWordListOrMeasure) {
  const testsupport::WordList words(kWords);
  testsupport::ExpectNoListFitWithoutMeasures(
      FitCompanyPairWords,
      {"a look-alike", u"成都拥盛物流", {{2, {{u'拥', 300}, {u'鼎', 200}}}}, kHintCompany, u"成都鼎盛物流"},
      words.lexicon);
}

}  // namespace
}  // namespace engine
