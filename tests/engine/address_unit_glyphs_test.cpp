/*
 * Checks that a character read after a number, or after a building's letter, is swapped for the
 * address unit its glyph fits, and that other lines stay as read. Each case scripts the measures
 * for one cell, by its index in the text, and the shared fixture compares the resulting text.
 */
#include "engine/fields/second_pass/address_unit_glyphs.h"

#include <gtest/gtest.h>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFitCase;

TEST(FitAddressNumberUnits, AReadingAfterANumberTakesTheUnitItsGlyphFits) {
  // Lower measures fit better, and a unit may trail the character read by a margin: 室 at 858
  // against 595 is 263 behind and taken, at 850 against 500 it is 350 behind and refused.
  const CellFitCase kCases[] = {
      {"a letter at the line's end", u"东风路811f", {{6, {{u'f', 600}, {u'号', 700}}}}, kHintAddress,
       u"东风路811号"},
      {"a rarer look-alike within the margin", u"18层1803錾", {{7, {{u'錾', 595}, {u'室', 858}}}}, kHintAddress,
       u"18层1803室"},
      {"one beyond the margin", u"18层1803錾", {{7, {{u'錾', 500}, {u'室', 850}}}}, kHintAddress, u"18层1803錾"},
      {"the unit fitting best", u"D座8房", {{3, {{u'房', 1000}, {u'层', 500}, {u'号', 600}}}}, kHintAddress,
       u"D座8层"},
      {"座 after a building's letter", u"中心B匪7楼", {{3, {{u'匪', 665}, {u'座', 745}}}}, kHintAddress,
       u"中心B座7楼"},
      {"no number before it", u"科技园区", {{3, {{u'号', 100}}}}, kHintAddress, u"科技园区"},
      {"a narrow glyph after a digit", u"6l1室", {{1, {{u'室', 100}}}}, kHintAddress, u"6l1室", {1}},
      {"a company line", u"东风路811f", {{6, {{u'f', 600}, {u'号', 700}}}}, kHintCompany, u"东风路811f"},
  };
  testsupport::ExpectCellFits(FitAddressNumberUnits, kCases);
}

TEST(FitAddressNumberUnits, NothingWithoutAContextClassifierOrMeasure) {
  testsupport::ExpectNoFitWithoutMeasures(
      FitAddressNumberUnits, {"a letter", u"东风路811f", {{6, {{u'f', 600}, {u'号', 700}}}}, kHintAddress, u""});
}

}  // namespace
}  // namespace engine
