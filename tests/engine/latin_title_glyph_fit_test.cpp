#include "engine/fields/second_pass/latin_title_glyph_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFitCase;

// The title FitLatinTitleGlyphs writes for a case's line, or "" for none.
std::u16string FittedTitle(const CellFitCase& c, CodeDistanceFn measure) {
  auto line = testsupport::CellFitLine(c.text, c.fits, c.field, c.narrow);
  line->ctx->charHeight = 20;
  line->ctx->lineHeight = 20;
  uint16_t text[kLineTextUnits] = {};
  int length = 0;
  if (FitLatinTitleGlyphs(line->ctx.get(), measure, text, &length) != 1) return u"";
  return std::u16string(text, text + length);
}

TEST(FitLatinTitleGlyphs, TheTitleWordTheCellsFitIsTheReading) {
  const CellFitCase kCases[] = {
      {"two cells fit the word's letters nearly as well", u"Enginoar", {{5, {{u'e', 350}}}, {6, {{u'e', 320}}}},
       kHintTitle, u"Engineer"},
      {"in capitals", u"ENGINOER", {{5, {{u'E', 330}}}}, kHintTitle, u"ENGINEER"},
      {"in the small letters it was read in, whatever case the glyphs fit",
       u"enginoar",
       {{0, {{u'E', 200}}}, {5, {{u'e', 350}}}, {6, {{u'e', 320}}}},
       kHintTitle,
       u"engineer"},
      {"the cells fit the word's letters far worse than their own", u"Exgxnoar", {}, kHintTitle, u""},
      {"a word that heads no title", u"Softwaro", {{7, {{u'e', 320}}}}, kHintTitle, u""},
      {"a reading too far from the word",
       u"Exqxnoxr",
       {{1, {{u'n', 300}}}, {2, {{u'g', 300}}}, {3, {{u'i', 300}}}, {5, {{u'e', 300}}}, {6, {{u'e', 300}}}},
       kHintTitle,
       u""},
  };
  for (const CellFitCase& c : kCases) EXPECT_EQ(FittedTitle(c, testsupport::MeasureScriptedCells), c.want) << c.what;
}

TEST(FitLatinTitleGlyphs, NothingWithoutAContextClassifierOrMeasure) {
  const CellFitCase c{"a title", u"Enginoar", {{5, {{u'e', 350}}}, {6, {{u'e', 320}}}}, kHintTitle, u"Engineer"};
  uint16_t text[kLineTextUnits] = {};
  int length = 0;
  EXPECT_EQ(FitLatinTitleGlyphs(nullptr, testsupport::MeasureScriptedCells, text, &length), 0);
  EXPECT_EQ(FittedTitle(c, testsupport::MeasureNothing), u"");
  auto unclassified = testsupport::CellFitLine(c.text, c.fits, c.field);
  unclassified->ctx->classifier = nullptr;
  EXPECT_EQ(FitLatinTitleGlyphs(unclassified->ctx.get(), testsupport::MeasureScriptedCells, text, &length), 0);
  EXPECT_EQ(FittedTitle(c, testsupport::MeasureScriptedCells), c.want);
}

// MeasureScriptedCells, counting the cells it is shown.
int measuredCells = 0;
int MeasureCountedCells(CharClassifier* classifier, uint8_t* pixels, int rows, int width, const uint16_t* codes,
                        int count, int32_t* distances) {
  ++measuredCells;
  return testsupport::MeasureScriptedCells(classifier, pixels, rows, width, codes, count, distances);
}

TEST(FitLatinTitleGlyphs, MeasuresOnlyTheCellsAFitAsksFor) {
  struct Case {
    const char* what;
    CellFitCase line;
    bool anyCell;
  };
  const Case kCases[] = {
      {"a reading that spells no title word even half right",
       {"", u"Qzxqzxq", {}, kHintTitle, u""},
       false},
      {"a reading that spells one",
       {"", u"Enginoar", {{5, {{u'e', 350}}}, {6, {{u'e', 320}}}}, kHintTitle, u"Engineer"},
       true},
  };
  for (const Case& c : kCases) {
    measuredCells = 0;
    EXPECT_EQ(FittedTitle(c.line, MeasureCountedCells), c.line.want) << c.what;
    EXPECT_EQ(measuredCells > 0, c.anyCell) << c.what;
  }
}

}  // namespace
}  // namespace engine
