/*
 * Checks how weakly read cells of a Chinese address number are replaced by digits, using scripted
 * fits instead of real images. Each line is built with fits for its whole cells, then fits for cut
 * strips are added to a shared table keyed by width, and only then does the reading run. The
 * resulting path text is compared with the text wanted. A fit is a distance, so the smaller number
 * is the better one.
 */
#include "engine/fields/second_pass/address_number_glyphs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFit;
using testsupport::ScriptedCellFits;

// A line's text, its whole cells' fits by index, the fits of strips cut out
// of a cell by their widths (a cell i is 20 + i columns wide), the field and
// the text wanted.
struct NumberGlyphCase {
  const char* what;
  std::u16string text;
  std::map<int, CellFit> cells;
  // Keyed by width, unlike cells, which is keyed by index. The widths used, 10..13 and 44..45, lie
  // outside the 20..26 columns of whole cells in these short lines, so a strip never takes over a
  // cell's fit.
  std::map<int, CellFit> strips;
  int field;
  std::u16string want;
};

// 觞 (cell 3, 23 columns): its left 11 columns fit 6, its right 12 fit 5.
const std::map<int, CellFit> kSixFiveStrips = {{11, {{u'6', 500}}}, {12, {{u'5', 520}}}};

void ExpectNumberGlyphReadings(const NumberGlyphCase& c) {
  auto line = testsupport::CellFitLine(c.text, c.cells, c.field);
  line->ctx->charHeight = 20;
  // Must follow the building of the line and precede the reading, which looks the strips up by
  // width.
  for (const auto& [width, fit] : c.strips) ScriptedCellFits()[width] = fit;
  ReadAddressNumberGlyphs(line->ctx.get(), testsupport::MeasureScriptedCells);
  EXPECT_EQ(testsupport::PathText(line->ctx.get()), c.want) << c.what;
}

// In the first case 6 at 500 and 5 at 520 replace a character at 1050. In the last, the 24 columns
// could be cut into 11 and 13 for a 1 and a 7 at 500 each, but a single 9 over the whole cell at
// 450 is closer and wins.
TEST(ReadAddressNumberGlyphs, AWeakChineseReadingBesideANumberIsReadAsItsDigits) {
  const NumberGlyphCase kCases[] = {
      {"two touching digits before a digit", u"东风路觞3号", {{3, {{u'觞', 1050}}}}, kSixFiveStrips, kHintAddress,
       u"东风路653号"},
      {"one digit between a digit and its unit", u"文化路8念号", {{4, {{u'念', 950}, {u'9', 600}}}}, {},
       kHintAddress, u"文化路89号"},
      {"one digit fitting better than two", u"文化路8念号", {{4, {{u'念', 950}, {u'9', 450}}}},
       {{11, {{u'1', 500}}}, {13, {{u'7', 500}}}}, kHintAddress, u"文化路89号"},
  };
  for (const NumberGlyphCase& c : kCases) ExpectNumberGlyphReadings(c);
}

// Both the pair and the single digit are judged. Fits of 750 and 450 are taken, while 790 and 600
// are worse together than the readings they would replace. With 820 and 300 the sum is lower than
// in the accepted case, yet the 9 alone is too far off, so a good neighbour cannot make up for it.
TEST(ReadAddressNumberGlyphs, AWeakChineseReadingBetweenDigitsIsCutAgainWithTheNextDigit) {
  // 念 (cell 4, columns 120..143) and 2 (cell 5, 150..174), 55 columns: the
  // 9's glyph runs into the 2's cell, so neither cut of 念 alone fits a digit;
  // cut again over both cells, the first 10 columns fit 9 and the other 45 fit 2.
  const NumberGlyphCase kCases[] = {
      {"a digit cut across the next one's cell", u"文化路8念2号", {{4, {{u'念', 950}}}},
       {{10, {{u'9', 750}}}, {45, {{u'2', 450}}}}, kHintAddress, u"文化路892号"},
      {"the two digits fit worse than the readings", u"文化路8念2号", {{4, {{u'念', 950}}}},
       {{10, {{u'9', 790}}}, {45, {{u'2', 600}}}}, kHintAddress, u"文化路8念2号"},
      {"a digit too far from its glyph", u"文化路8念2号", {{4, {{u'念', 950}}}},
       {{10, {{u'9', 820}}}, {45, {{u'2', 300}}}}, kHintAddress, u"文化路8念2号"},
      {"no digit before it", u"文化路念2号", {{3, {{u'念', 950}}}}, {{10, {{u'9', 750}}}, {44, {{u'2', 450}}}},
       kHintAddress, u"文化路念2号"},
  };
  for (const NumberGlyphCase& c : kCases) ExpectNumberGlyphReadings(c);
}

// The first case keeps its character because 600 is already a good fit, although the strips fit
// better. In the second, 6 at 750 is refused where 500 was enough. The company line repeats an
// accepted address line with only the field changed.
TEST(ReadAddressNumberGlyphs, AChineseReadingStaysWhereTheDigitsDoNotDecide) {
  const NumberGlyphCase kCases[] = {
      {"a name's end the glyph fits well", u"科技园觞6层", {{3, {{u'觞', 600}}}}, kSixFiveStrips, kHintAddress,
       u"科技园觞6层"},
      {"digits too far from the glyph", u"东风路觞3号", {{3, {{u'觞', 1050}}}},
       {{11, {{u'6', 750}}}, {12, {{u'5', 520}}}}, kHintAddress, u"东风路觞3号"},
      {"no digit after it", u"东风路觞号", {{3, {{u'觞', 1050}}}}, kSixFiveStrips, kHintAddress, u"东风路觞号"},
      {"a unit beside the digit", u"东风路6号3", {{4, {{u'号', 1050}}}}, {}, kHintAddress, u"东风路6号3"},
      {"a company line", u"东风路觞3号", {{3, {{u'觞', 1050}}}}, kSixFiveStrips, kHintCompany, u"东风路觞3号"},
  };
  for (const NumberGlyphCase& c : kCases) ExpectNumberGlyphReadings(c);
}

TEST(ReadAddressNumberGlyphs, NothingWithoutAContextClassifierOrMeasure) {
  EXPECT_EQ(ReadAddressNumberGlyphs(nullptr, testsupport::MeasureScriptedCells), 0);
  const std::map<int, CellFit> cells = {{3, {{u'觞', 1050}}}};
  auto unmeasured = testsupport::CellFitLine(u"东风路觞3号", cells, kHintAddress);
  for (const auto& [width, fit] : kSixFiveStrips) ScriptedCellFits()[width] = fit;
  EXPECT_EQ(ReadAddressNumberGlyphs(unmeasured->ctx.get(), testsupport::MeasureNothing), 0);
  EXPECT_EQ(testsupport::PathText(unmeasured->ctx.get()), u"东风路觞3号");
  auto unclassified = testsupport::CellFitLine(u"东风路觞3号", cells, kHintAddress);
  for (const auto& [width, fit] : kSixFiveStrips) ScriptedCellFits()[width] = fit;
  // The measure is still passed here, so this run tests the lack of a classifier alone.
  unclassified->ctx->classifier = nullptr;
  EXPECT_EQ(ReadAddressNumberGlyphs(unclassified->ctx.get(), testsupport::MeasureScriptedCells), 0);
  EXPECT_EQ(testsupport::PathText(unclassified->ctx.get()), u"东风路觞3号");
  // The control run: with classifier and measure both present, the same text and fits do change.
  // The result is 1 although two digits are written, since one cell was replaced.
  auto measured = testsupport::CellFitLine(u"东风路觞3号", cells, kHintAddress);
  for (const auto& [width, fit] : kSixFiveStrips) ScriptedCellFits()[width] = fit;
  EXPECT_EQ(ReadAddressNumberGlyphs(measured->ctx.get(), testsupport::MeasureScriptedCells), 1);
  EXPECT_EQ(testsupport::PathText(measured->ctx.get()), u"东风路653号");
}

// Here a digit gives way to another digit over its whole cell, without cutting. The 6 at 700 beats
// the 0 at 730, but the same lead of 30 changes nothing for the 8 in B座8层, which has no digit
// beside it.
TEST(ReadAddressNumberDigits, ADigitBesideAnotherTakesTheDigitItsGlyphFitsBest) {
  const testsupport::CellFitCase kCases[] = {
      {"a 6 read as 0", u"大道400号", {{3, {{u'0', 730}, {u'6', 700}}}}, kHintAddress, u"大道460号"},
      {"the reading fits best", u"大道400号", {{3, {{u'0', 700}, {u'6', 730}}}}, kHintAddress, u"大道400号"},
      {"a lone digit", u"B座8层", {{2, {{u'8', 730}, {u'3', 700}}}}, kHintAddress, u"B座8层"},
      {"a company line", u"大道400号", {{3, {{u'0', 730}, {u'6', 700}}}}, kHintCompany, u"大道400号"},
  };
  testsupport::ExpectCellFits(ReadAddressNumberDigits, kCases);
}

}  // namespace
}  // namespace engine
