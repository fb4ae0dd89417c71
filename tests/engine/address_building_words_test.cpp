/*
 * Runs FitBuildingNameWords over lines of drawn blocks whose glyph distances are scripted, and
 * compares the path's text afterwards. The fixture keeps those distances in one static map that
 * each new line refills, so a line must be measured before the next is built.
 */
#include "engine/fields/second_pass/address_building_words.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFit;
using testsupport::CellFitLine;
using testsupport::MeasureScriptedCells;
using testsupport::PathText;

TEST(FitBuildingNameWords, TwoLookAlikesAfterAHouseNumberTakeTheWordTheirGlyphsFit) {
  // invented words of a list; 公敌 spells a word already
  const testsupport::WordList words({u"公敌", u"兴旺", u"和平", u"和睦", u"金融"});
  struct Case {
    const char* what;
    std::u16string text;
    // Keyed by character index, then by code. A code left out measures 900, and the character's
    // own code 300 unless listed.
    std::map<int, CellFit> fits;
    int field;
    std::u16string want;
  };
  // Distances add up over the pair: 和呸 reads at 600, so 和平 at 750 is taken but at 950 is not. 公敌
  // at 600 stays against 金融 at 640 and yields at 570.
  const Case kCases[] = {
      {"both misread, the word within the margin", u"路12号和呸大厦",
       {{4, {{u'和', 300}, {u'公', 500}}}, {5, {{u'呸', 300}, {u'平', 450}, {u'睦', 700}}}}, kHintAddress,
       u"路12号和平大厦"},
      {"the best of two words", u"路12号禾呸大厦",
       {{4, {{u'禾', 300}, {u'和', 400}}}, {5, {{u'呸', 300}, {u'平', 500}, {u'睦', 420}}}}, kHintAddress,
       u"路12号和睦大厦"},
      {"a word beyond the margin", u"路12号和呸大厦", {{5, {{u'呸', 300}, {u'平', 650}}}}, kHintAddress,
       u"路12号和呸大厦"},
      {"a pair that is a word is kept", u"路12号公敌广场",
       {{4, {{u'公', 300}, {u'金', 320}}}, {5, {{u'敌', 300}, {u'融', 320}}}}, kHintAddress, u"路12号公敌广场"},
      {"a word read that the glyphs fit worse than another", u"路12号公敌广场",
       {{4, {{u'公', 300}, {u'金', 250}}}, {5, {{u'敌', 300}, {u'融', 320}}}}, kHintAddress, u"路12号金融广场"},
      {"no house number before", u"路号和呸大厦", {{3, {{u'和', 300}}}, {4, {{u'呸', 300}, {u'平', 350}}}},
       kHintAddress, u"路号和呸大厦"},
      {"a company line", u"路12号和呸大厦", {{5, {{u'呸', 300}, {u'平', 350}}}}, kHintCompany,
       u"路12号和呸大厦"},
  };
  for (const Case& c : kCases) {
    auto line = CellFitLine(c.text, c.fits, c.field);
    // The fixture sets no word list, and without one the rule changes nothing.
    line->ctx->chineseLexicon = &words.lexicon;
    FitBuildingNameWords(line->ctx.get(), MeasureScriptedCells);
    EXPECT_EQ(PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(FitBuildingNameWords, NothingWithoutAContextClassifierWordListOrMeasure) {
  const testsupport::WordList words({u"和平"});
  // The helper also runs the line with everything in place and expects a change, so the zero
  // counts can't come from an unfit line.
  testsupport::ExpectNoListFitWithoutMeasures(
      FitBuildingNameWords,
      {"a look-alike", u"路12号和呸大厦", {{5, {{u'呸', 300}, {u'平', 350}}}}, kHintAddress, u"路12号和平大厦"},
      words.lexicon);
}

}  // namespace
}  // namespace engine
