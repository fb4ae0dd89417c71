/*
 * Runs FitWordGlyphTies over short scripted lines and compares the text on the path afterwards
 * with the wanted text. It works from a bound character model, a word list hung on the line's
 * context, and scripted cell scores in place of real measuring. The cases show when a likelier
 * word replaces the one read.
 */
#include "engine/fields/second_pass/word_glyph_ties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"
#include "tests/engine/unigram_model_fixture.h"

namespace engine {
namespace {

using testsupport::CellFitCase;

// A character model without pairs: 科 at log10 -3, 技 at -1 and 教 at -4, so
// that 科技 scores (-3 - 1) x 50 = -200 and 科教 (-3 - 4) x 50 = -350.
struct BoundUnigrams : testsupport::BoundUnigramModel {
  // Each 20 in the second number takes 1 off a log10 of -1: 40 gives -3 and 60 gives -4.
  BoundUnigrams() : BoundUnigramModel({{u'技', 0}, {u'科', 40}, {u'教', 60}}) {}
};

TEST(FitWordGlyphTies, AWordWhoseGlyphTiesAFarLikelierWordTakesIt) {
  const BoundUnigrams model;
  std::vector<std::u16string> list = {u"科技", u"科教"};
  std::sort(list.begin(), list.end());
  const testsupport::WordList words(list);
  // The 1 is the index of the second cell; its score for 技 still ties at 310 but not at 320.
  const CellFitCase kCases[] = {
      {"a tie in an address", u"科教路", {{1, {{u'技', 305}}}}, kHintAddress, u"科技路"},
      {"a tie in a company", u"科教公司", {{1, {{u'技', 310}}}}, kHintCompany, u"科技公司"},
      {"the reading fits clearly better", u"科教路", {{1, {{u'技', 320}}}}, kHintAddress, u"科教路"},
      {"the likelier word read already", u"科技路", {{1, {{u'教', 300}}}}, kHintAddress, u"科技路"},
      {"a title line", u"科教", {{1, {{u'技', 300}}}}, kHintTitle, u"科教"},
  };
  for (const CellFitCase& c : kCases) {
    auto line = testsupport::CellFitLine(c.text, c.fits, c.field);
    line->ctx->chineseLexicon = &words.lexicon;
    FitWordGlyphTies(line->ctx.get(), testsupport::MeasureScriptedCells);
    EXPECT_EQ(testsupport::PathText(line->ctx.get()), c.want) << c.what;
  }
}

}  // namespace
}  // namespace engine
