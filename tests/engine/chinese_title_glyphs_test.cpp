/*
 * Feeds FitChineseTitleGlyphs misread titles with scripted glyph distances and checks the text
 * that results, through the shared cell-fit fixture.
 */
#include "engine/fields/second_pass/chinese_title_glyphs.h"

#include <gtest/gtest.h>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFitCase;

TEST(FitChineseTitleGlyphs, TheTitleTheDifferingGlyphFitsIsTheReading) {
  // A lower distance is a closer fit: for 总成助理, 裁 at 600 beats 监 at 900. The reading's own 成 at
  // 500 is nearer still but gives way, being a common title's character short by a small margin; 菟
  // at 300 against 董 at 650 is too far ahead to be replaced.
  const CellFitCase kCases[] = {
      {"between two titles of four", u"总成助理", {{1, {{u'成', 500}, {u'裁', 600}, {u'监', 900}}}}, kHintTitle,
       u"总裁助理"},
      {"the other of the two", u"总成助理", {{1, {{u'成', 500}, {u'裁', 800}, {u'监', 600}}}}, kHintTitle,
       u"总监助理"},
      {"a two-character title", u"菟事", {{0, {{u'菟', 500}, {u'董', 650}, {u'监', 800}, {u'理', 900}}}},
       kHintTitle, u"董事"},
      {"a letter for a character", u"L经理", {{0, {{u'L', 400}, {u'总', 600}, {u'副', 900}}}}, kHintTitle,
       u"总经理"},
      {"beyond the margin", u"菟事", {{0, {{u'菟', 300}, {u'董', 650}}}}, kHintTitle, u"菟事"},
      {"a common title is kept", u"监事", {{0, {{u'监', 700}, {u'董', 300}}}}, kHintTitle, u"监事"},
      {"two characters off", u"菟吏", {{0, {{u'董', 100}}}}, kHintTitle, u"菟吏"},
      {"two characters off a title of four", u"时芥经理", {{0, {{u'财', 380}}}, {1, {{u'务', 400}}}}, kHintTitle,
       u"财务经理"},
      {"two off a title of four beyond the margin", u"时芥经理", {{0, {{u'财', 450}}}, {1, {{u'务', 500}}}},
       kHintTitle, u"时芥经理"},
      {"a company line", u"菟事", {{0, {{u'菟', 500}, {u'董', 400}}}}, kHintCompany, u"菟事"},
  };
  testsupport::ExpectCellFits(FitChineseTitleGlyphs, kCases);
}

// 董 fits better than 菟 here, 400 to 500, so the distances themselves give no reason to keep the
// reading.
TEST(FitChineseTitleGlyphs, NothingWithoutAContextClassifierOrMeasure) {
  testsupport::ExpectNoFitWithoutMeasures(
      FitChineseTitleGlyphs, {"a two-character title", u"菟事", {{0, {{u'菟', 500}, {u'董', 400}}}}, kHintTitle, u""});
}

}  // namespace
}  // namespace engine
