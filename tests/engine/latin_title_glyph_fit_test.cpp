#include "engine/fields/second_pass/latin_title_glyph_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/feature_classifier.h"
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
      {"a first letter read as a digit, as tall as a capital",
       u"8nginoar",
       {{0, {{u'e', 200}, {u'E', 200}}}, {5, {{u'e', 350}}}, {6, {{u'e', 320}}}},
       kHintTitle,
       u"Engineer"},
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

// The classifier keeps one class for a letter whose two cases share a shape
// (c, o, p, s, u, v, w, x, z; o with the zero): the small letter is
// measured kMissingClassDistance, the glyph fitting its capital.
TEST(FitLatinTitleGlyphs, ALetterWithoutAClassOfItsOwnIsMeasuredAsItsShape) {
  const std::map<int, testsupport::CellFit> shared = {
      {1, {{u'u', kMissingClassDistance}, {u'U', 100}}},
      {2, {{u'p', kMissingClassDistance}, {u'P', 100}}},
      {5, {{u'v', kMissingClassDistance}, {u'V', 100}}},
      {7, {{u's', kMissingClassDistance}, {u'S', 100}}},
      {8, {{u'o', kMissingClassDistance}, {u'O', kMissingClassDistance}, {u'0', 100}}},
  };
  const CellFitCase c{"small letters kept under their capitals", u"Supervisor", shared, kHintTitle, u"Supervisor"};
  EXPECT_EQ(FittedTitle(c, testsupport::MeasureScriptedCells), c.want);
}

// The rows a block of ink for letter spans: a capital or a tall letter's
// 10 .. 29, a descender's 18 .. 35, an i's 13 .. 29, other small letters'
// 18 .. 29 (the x-height).
std::pair<int, int> LetterRows(char16_t letter) {
  const std::u16string tall = u"bdfhklt", descender = u"gjpqy";
  if ((letter >= u'A' && letter <= u'Z') || tall.find(letter) != std::u16string::npos) return {10, 29};
  if (descender.find(letter) != std::u16string::npos) return {18, 35};
  return {letter == u'i' ? 13 : 18, 29};
}

// The title fitted to a line of letters' blocks of ink (block i 10 + i
// columns wide, 3 blank columns after it), each fitting its own letter: the
// first pass read reading over them, one letter a block (two over the block
// split, none past the reading's end; a space over a blank widened to 6
// columns before the next block); the block blankAt has a blank column in its middle. With
// letterHeights each block spans its letter's rows (LetterRows), else rows
// 10 .. 29. A blank of letters is a word gap: no block, 15 blank columns
// between its neighbours (the reading's space, if any, over them); the first
// pass's box of the letter before it reaches overhang columns into it. fit
// fits the line.
using GlyphFit = int (*)(LineContext*, CodeDistanceFn, uint16_t*, int*);
std::u16string FittedBlocks(const std::u16string& letters, const std::u16string& reading, int split, int blankAt,
                            bool letterHeights = false, GlyphFit fit = FitLatinTitleGlyphs, int overhang = 0) {
  const int n = static_cast<int>(letters.size());
  const int spaces = static_cast<int>(std::count(reading.begin(), reading.end(), u' '));
  testsupport::LineImage image(40, 10 * n + n * (n - 1) / 2 + 3 * (n - 1) + 3 * spaces);
  std::vector<testsupport::FirstPassChar> chars;
  testsupport::ScriptedCellFits().clear();
  for (int i = 0, r = 0, x = 0; i < n; x += 10 + i + 3, ++i) {
    if (letters[static_cast<size_t>(i)] == u' ') {
      if (!chars.empty()) chars.back().w += overhang;
      if (r < static_cast<int>(reading.size()) && reading[static_cast<size_t>(r)] == u' ') {
        chars.push_back({u' ', x - 3, 10, 15, 20, 80});
        ++r;
      }
      x += 12 - (10 + i + 3);  // the next block starts 15 columns after the last one
      continue;
    }
    if (i != split && r < static_cast<int>(reading.size()) && reading[static_cast<size_t>(r)] == u' ') {
      chars.push_back({u' ', x - 3, 10, 6, 20, 80});  // a blank as wide as a word gap
      ++r;
      x += 3;
    }
    const int w = 10 + i;
    const auto [top, bottom] = letterHeights ? LetterRows(letters[static_cast<size_t>(i)]) : std::pair{10, 29};
    image.Fill(x, top, x + w - 1, bottom);
    if (i == blankAt) {
      for (int y = 0; y < image.rows; ++y) image.pixels[static_cast<size_t>(y) * image.cols + x + w / 2] = 255;
    }
    testsupport::ScriptedCellFits()[w][letters[static_cast<size_t>(i)]] = 300;
    if (i == split) {
      chars.push_back({reading[static_cast<size_t>(r++)], x, 10, w / 2, 20, 80});
      chars.push_back({reading[static_cast<size_t>(r++)], x + w / 2, 10, w - w / 2, 20, 80});
    } else if (r < static_cast<int>(reading.size())) {
      chars.push_back({reading[static_cast<size_t>(r++)], x, 10, w, 20, 80});
    }
  }
  auto line = testsupport::DecodedLine(std::move(image), chars, kHintTitle);
  line->ctx->charHeight = 20;
  line->ctx->lineHeight = 20;
  uint16_t text[kLineTextUnits] = {};
  int length = 0;
  if (fit(line->ctx.get(), testsupport::MeasureScriptedCells, text, &length) != 1) return u"";
  return std::u16string(text, text + length);
}

TEST(FitLatinTitleGlyphs, AWideLetterIsOneCellWhateverItsReadingOrInk) {
  struct Case {
    const char* what;
    std::u16string reading;
    int split;    // the block read as two letters, -1 none
    int blankAt;  // the block with a blank column in its middle, -1 none
    std::u16string want;
  };
  const Case kCases[] = {
      {"the M read as two narrow letters, three others misread", u"IIonogcr", 0, -1, u"Manager"},
      {"the M's middle stroke lost to the blur", u"Manager", -1, 0, u"Manager"},
      {"the last letter left out of the first pass's boxes", u"Manage", -1, -1, u"Manager"},
      {"a reading too far off besides", u"IIoxozcx", 0, -1, u""},
  };
  for (const Case& c : kCases) EXPECT_EQ(FittedBlocks(u"Manager", c.reading, c.split, c.blankAt), c.want) << c.what;
}

// A word of the vocabulary fitted over a space the reading put between
// letters joins what the reading parted ("founder" over the remains of two
// words): no title then.
TEST(FitLatinTitleGlyphs, NoWordOverASpaceOfTheReading) {
  EXPECT_EQ(FittedBlocks(u"Manager", u"Man ager", -1, -1), u"");
  EXPECT_EQ(FittedBlocks(u"Manager", u"Manager", -1, -1), u"Manager");
}

// A first-pass box reaching into a word gap cuts its blank in two: the
// blank is one gap all the same, the words on either side fitted whole.
TEST(FitLatinTitleGlyphs, AWordGapCutInTwoIsOneGap) {
  const int kOverhangs[] = {0, 2, 5};
  for (const int overhang : kOverhangs) {
    EXPECT_EQ(FittedBlocks(u"Deputy Manager", u"DeputyManager", -1, -1, false, FitLatinTitleGlyphs,
                           overhang),
              u"Deputy Manager")
        << overhang;
  }
}

// Glyphs drawn as blocks of ink, the first pass's reading over them and the
// words fitted.
struct GlyphCase {
  const char* what;
  std::u16string glyphs;
  std::u16string reading;
  std::u16string want;
};

// A department line: title and department words that name a unit of the
// company. A space read between two letters on a blank far narrower than the
// line's word gap parts no words.
TEST(FitLatinCompanyUnitGlyphs, DepartmentWordsThatNameAUnitOfTheCompany) {
  const GlyphCase kCases[] = {
      {"a department line", u"Planning Section", u"Planning Section", u"Planning Section"},
      {"a space read between two letters of a word", u"Planning Section", u"Planning Sect ion", u"Planning Section"},
      {"a space read as wide as the word gap", u"Planning Sect ion", u"Planning Sect ion", u""},
      {"words that name no unit", u"Planning Manager", u"Planning Manager", u""},
  };
  for (const GlyphCase& c : kCases) {
    EXPECT_EQ(FittedBlocks(c.glyphs, c.reading, -1, -1, false, FitLatinCompanyUnitGlyphs), c.want) << c.what;
  }
  EXPECT_EQ(FittedBlocks(u"Planning Section", u"Planning Section", -1, -1), u"") << "no title";
}

// A note line is fitted to the same words: a unit of the company stays a
// note, a post becomes the title, other words are no fit.
bool notePost = false;
int FitNoteRecordingPost(LineContext* ctx, CodeDistanceFn measure, uint16_t* text, int* length) {
  notePost = false;
  return FitLatinNoteGlyphs(ctx, measure, text, length, &notePost);
}

TEST(FitLatinNoteGlyphs, AUnitOfTheCompanyOrAPost) {
  struct Case {
    const char* what;
    std::u16string glyphs;
    std::u16string want;
    bool post;
  };
  const Case kCases[] = {
      {"a department line", u"Planning Section", u"Planning Section", false},
      {"a title", u"Planning Manager", u"Planning Manager", true},
      {"department words that end in no unit", u"Human Resources", u"", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(FittedBlocks(c.glyphs, c.glyphs, -1, -1, false, FitNoteRecordingPost), c.want) << c.what;
    EXPECT_EQ(notePost, c.post) << c.what;
  }
}

// c, o, p, s, u, v, w, x and z look alike in both cases but for their size:
// their case is told by their height over the line's small letters.
TEST(FitLatinTitleGlyphs, ALetterWhoseCasesLookAlikeIsCasedByItsHeight) {
  const GlyphCase kCases[] = {
      {"a capital P read small", u"President", u"president", u"President"},
      {"a small p read as a capital", u"president", u"President", u"president"},
      {"capitals read over small letters of their shape", u"Supervisor", u"SUPERVisor", u"Supervisor"},
      {"all capitals, no small letter to size by", u"SUPERVISOR", u"SUPERVISOR", u"SUPERVISOR"},
  };
  for (const GlyphCase& c : kCases) EXPECT_EQ(FittedBlocks(c.glyphs, c.reading, -1, -1, true), c.want) << c.what;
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
