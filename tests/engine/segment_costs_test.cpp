#include "engine/fields/second_pass/segment_costs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/fields/classify/recognition_result.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::EvenChars;
using testsupport::LineFixture;
using testsupport::LineImage;

TEST(CharClassOf, Classes) {
  struct Case {
    char16_t code;
    int cls;
  };
  const Case kCases[] = {{u'中', 5}, {u'a', 3}, {u'Z', 3}, {u'7', 4}, {u',', 1}, {u'_', 1}, {u'。', 1},
                         {u'@', 2}, {u'/', 2}, {u'＠', 2}, {u'"', 0}, {u'”', 0}, {u' ', 6}, {u':', 6}, {u'!', 6}};
  for (const Case& c : kCases) EXPECT_EQ(CharClassOf(c.code), c.cls) << static_cast<int>(c.code);
}

// A 40-row line whose mean line sits at upward 25 and base line at 10.
std::unique_ptr<LineFixture> DotLine(int dotX, int dotTop, int size) {
  LineImage img(40, 80);
  img.Fill(dotX, dotTop, dotX + size - 1, dotTop + size - 1);
  auto f = std::make_unique<LineFixture>(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), 10, 0, 30);
  f->ctx->baseLine = 10.0f;
  f->ctx->meanLine = 25.0f;
  f->ctx->bottomLine = 2.0f;
  f->ctx->topLine = 35.0f;
  f->ctx->lineSlope = 0.0f;
  f->ctx->lineHeight = 30;
  f->ctx->charHeight = 30;
  return f;
}

TEST(CheckSegmentAgainstLine, FiveByFiveDotNearTheMeanLineIsAFullStop) {
  // Rows 12..16: upward 23..27, middle 25 = the mean line.
  auto dot = DotLine(20, 12, 5);
  LineFixture& f = *dot;
  ASSERT_EQ(f.initResult, 1);
  f.ctx->candidates.count = 2;
  f.ctx->candidates.codes[0] = 'o';
  f.ctx->candidates.codes[1] = 'x';
  EXPECT_EQ(CheckSegmentAgainstLine(f.ctx.get(), 15, 30), 1);
  EXPECT_EQ(f.ctx->candidates.count, 1);
  EXPECT_EQ(f.ctx->candidates.codes[0], u'.');
  EXPECT_EQ(f.ctx->candidates.box.centre, (15 + 30) / 2);
}

TEST(CheckSegmentAgainstLine, WideStrokeIsNoMark) {
  LineImage img(40, 80);
  img.Fill(10, 20, 34, 22);  // 25 columns wide
  LineFixture f(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), 10, 0, 30);
  ASSERT_EQ(f.initResult, 1);
  f.ctx->baseLine = 10.0f;
  f.ctx->meanLine = 25.0f;
  f.ctx->lineHeight = 60;
  f.ctx->charHeight = 60;
  const int r = CheckSegmentAgainstLine(f.ctx.get(), 5, 40);
  EXPECT_TRUE(r == -1 || r == -2) << r;
  EXPECT_EQ(f.ctx->candidates.box.width, 25);
}

TEST(CheckSegmentAgainstLine, OnlyAFlatStrokeInTheMiddleBandIsAHyphen) {
  // Marks between the base (10) and mean (25) lines, away from the mean line
  // (upward 14) or near it (upward 22, where a full stop of that size would
  // be read), or running past it: a comma's tail.
  struct Case {
    const char* name;
    int width, height, middle;
    int result;
    char16_t mark;
  };
  const Case kCases[] = {
      {"flat stroke", 8, 3, 14, 1, u'-'},
      {"speck taller than wide", 1, 3, 14, -2, 0},
      {"flat stroke near the mean line", 10, 5, 22, 1, u'-'},
      {"round dot near the mean line", 5, 5, 22, 1, u'.'},
      {"round dot across the mean line", 5, 5, 26, 1, u'.'},
      {"tall mark across the mean line (a comma's tail)", 4, 8, 24, 1, u','},
  };
  for (const Case& c : kCases) {
    auto dot = DotLine(20, 0, 1);
    LineFixture& f = *dot;
    ASSERT_EQ(f.initResult, 1);
    std::fill(f.image.pixels.begin(), f.image.pixels.end(), 255);
    const int top = 39 - c.middle - c.height / 2;  // row of the mark's upward top
    f.image.Fill(20, top, 20 + c.width - 1, top + c.height - 1);
    std::copy(f.image.pixels.begin(), f.image.pixels.end(), f.ctx->lineImage.begin());
    f.ctx->candidates.count = 1;
    f.ctx->candidates.codes[0] = 'x';
    EXPECT_EQ(CheckSegmentAgainstLine(f.ctx.get(), 15, 35), c.result) << c.name;
    if (c.result == 1) {
      EXPECT_EQ(f.ctx->candidates.codes[0], c.mark) << c.name;
    }
  }
}

TEST(CheckSegmentAgainstLine, AFlatStrokeAtTheFootOfAnEmailLineIsAnUnderscore) {
  // Strokes 12 columns wide with their middle at upward `middle` (the base
  // line is at 10, the mean line at 25), in an e-mail line or another. The
  // line image is stored upside down: the letters' foot, where full stops
  // sit, is the mean line, and an underscore lies on it or just past it.
  struct Case {
    const char* name;
    int field, height, middle;
    char16_t mark;  // 0: no underscore
  };
  const Case kCases[] = {
      {"flat stroke past the foot", kHintMail, 2, 28, u'_'},
      {"flat stroke on the foot", kHintMail, 3, 25, u'_'},
      {"bold flat stroke past the foot", kHintMail, 5, 28, u'_'},
      {"flat stroke in the middle band: a hyphen", kHintMail, 3, 16, u'-'},
      {"flat stroke at the top of the small letters: no underscore", kHintMail, 2, 9, 0},
      {"thick block at the foot: no stroke", kHintMail, 8, 27, 0},
      {"flat stroke past the foot of a company line", kHintCompany, 2, 28, 0},
  };
  for (const Case& c : kCases) {
    auto dot = DotLine(20, 0, 1);
    LineFixture& f = *dot;
    ASSERT_EQ(f.initResult, 1);
    f.ctx->fieldCode = static_cast<uint8_t>(c.field);
    std::fill(f.image.pixels.begin(), f.image.pixels.end(), 255);
    const int top = 39 - c.middle - c.height / 2;
    f.image.Fill(20, top, 31, top + c.height - 1);
    std::copy(f.image.pixels.begin(), f.image.pixels.end(), f.ctx->lineImage.begin());
    f.ctx->candidates.count = 1;
    f.ctx->candidates.codes[0] = 'x';
    const int r = CheckSegmentAgainstLine(f.ctx.get(), 15, 35);
    if (c.mark != 0) {
      EXPECT_EQ(r, 1) << c.name;
      EXPECT_EQ(f.ctx->candidates.codes[0], c.mark) << c.name;
    } else {
      EXPECT_FALSE(r == 1 && f.ctx->candidates.codes[0] == u'_') << c.name;
    }
  }
}

TEST(CheckSegmentAgainstLine, AFlatStrokeTouchingDigitsOnBothSidesOfANumberIsAHyphen) {
  // A bold face's hyphen (columns 15..30, middle upward 14; the base line at
  // 10, the mean line at 25) runs into the glyphs on each side (columns
  // 5..14 and 31..40): in a number it is the hyphen, elsewhere a piece of a
  // glyph; a block as thick as half the x-height is no hyphen. So too between
  // the letters of an address or a note ("yo-cho" set tight), unless both
  // glyphs rise above the x-height (the bar of an H).
  struct Case {
    const char* name;
    int field, height;
    bool tall;
    bool hyphen;
  };
  const Case kCases[] = {
      {"a number's thin stroke", kHintLandline, 3, false, true},
      {"a fax number's stroke", kHintFax, 5, false, true},
      {"a company line's stroke", kHintCompany, 3, false, false},
      {"a number's thick block", kHintLandline, 8, false, false},
      {"an address line's hyphen", kHintAddress, 3, false, true},
      {"a note line's hyphen", kNoteFieldCode, 3, false, true},
      {"an H's bar in an address", kHintAddress, 3, true, false},
  };
  for (const Case& c : kCases) {
    auto dot = DotLine(20, 0, 1);
    LineFixture& f = *dot;
    ASSERT_EQ(f.initResult, 1) << c.name;
    f.ctx->fieldCode = static_cast<uint8_t>(c.field);
    std::fill(f.image.pixels.begin(), f.image.pixels.end(), 255);
    const int top = 39 - 14 - c.height / 2;
    f.image.Fill(15, top, 30, top + c.height - 1);
    const int glyphTop = c.tall ? 36 : 30;  // upward 3: above the x-height
    f.image.Fill(5, 10, 14, glyphTop);
    f.image.Fill(31, 10, 40, glyphTop);
    std::copy(f.image.pixels.begin(), f.image.pixels.end(), f.ctx->lineImage.begin());
    ComputeColumnInk(f.ctx.get());
    f.ctx->candidates.count = 1;
    f.ctx->candidates.codes[0] = 'x';
    const int r = CheckSegmentAgainstLine(f.ctx.get(), 15, 30);
    EXPECT_EQ(r == 1 && f.ctx->candidates.codes[0] == u'-', c.hyphen) << c.name << " " << r;
  }
}

TEST(CheckSegmentAgainstLine, ASliverOfTheNeighbourAtTheEdgeLeavesTheHyphen) {
  // A flat stroke (columns 20..27, upward 13..15) in segment 15..35, with a
  // neighbour's ear (rows 14..16) running from column 5 into the segment up to
  // column earEnd.
  struct Case {
    const char* name;
    int earEnd;
    bool hyphen;
  };
  const Case kCases[] = {
      {"a one-column sliver is dropped", 15, true},
      {"a piece three columns into the segment is no sliver", 17, false},
  };
  for (const Case& c : kCases) {
    auto dot = DotLine(20, 0, 1);
    LineFixture& f = *dot;
    ASSERT_EQ(f.initResult, 1) << c.name;
    std::fill(f.image.pixels.begin(), f.image.pixels.end(), 255);
    f.image.Fill(20, 24, 27, 26);
    f.image.Fill(5, 14, c.earEnd, 16);
    std::copy(f.image.pixels.begin(), f.image.pixels.end(), f.ctx->lineImage.begin());
    f.ctx->candidates.count = 1;
    f.ctx->candidates.codes[0] = 'x';
    const int r = CheckSegmentAgainstLine(f.ctx.get(), 15, 35);
    EXPECT_EQ(r == 1 && f.ctx->candidates.codes[0] == u'-', c.hyphen) << c.name << " " << r;
    if (c.hyphen) {
      EXPECT_EQ(f.ctx->candidates.box.left, 20) << c.name;
    }
  }
}

TEST(IsCutGlyphPiece, PiecesCutOffGlyphsAndWholeGlyphs) {
  // A 40-row line of characters on rows 5..34 (upside down: row 5 is their
  // foot): a character, a stem (columns 24..27) with bars joined to its
  // right, the next character from column 40 on.
  struct Case {
    const char* name;
    int barTop, barBottom, barRight;
    int flagTop, flagBottom;  // a second bar (0, 0: none)
    int from, to;             // the segment
    bool piece;
  };
  const Case kCases[] = {
      {"a foot serif's end", 5, 8, 31, 0, 0, 28, 31, true},
      {"a flag at the head", 31, 34, 31, 0, 0, 28, 31, true},
      {"the ends of a foot and a flag", 5, 8, 31, 31, 34, 28, 31, true},
      {"a bar across the middle", 18, 21, 31, 0, 0, 28, 31, false},
      {"a tall bar at the foot", 5, 20, 31, 0, 0, 28, 31, false},
      {"the whole stem and its bar", 5, 8, 31, 0, 0, 24, 31, false},
      {"a foot bar wider than half the pitch", 5, 8, 39, 0, 0, 28, 39, false},
      {"the stem's end and the next glyph's start", 5, 8, 31, 0, 0, 26, 41, true},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 80);
    img.Fill(0, 5, 19, 34);
    img.Fill(24, 5, 27, 34);
    img.Fill(28, c.barTop, c.barRight, c.barBottom);
    if (c.flagBottom > 0) img.Fill(28, c.flagTop, 31, c.flagBottom);
    img.Fill(40, 5, 59, 34);
    LineFixture f(std::move(img), EvenChars(u"中中", 0, 39, 5, 30), 11, 1, 30);
    f.ctx->charHeight = 30;
    f.ctx->charPitch = 20;
    f.ctx->textStart = 0;
    EXPECT_EQ(IsCutGlyphPiece(f.ctx.get(), c.from, c.to), c.piece) << c.name;
  }
  EXPECT_FALSE(IsCutGlyphPiece(nullptr, 0, 4));
}

TEST(IsCutGlyphPiece, TheEndsOfTwoOverlappingGlyphs) {
  // A 40-row line (upside down): a glyph on columns 4..21, rows 16..34, whose
  // right part (columns 22..25) stands on rows 20..34, and a glyph on columns
  // 27..41 whose bar reaches left over columns 22..26 on rows 5..10: the two
  // overlap in columns with no blank column between. The segment 22..25
  // holds the ends of both.
  struct Case {
    const char* name;
    bool joined;     // a stroke joins the two ends inside the segment
    bool smallMark;  // the right part is one column, and a mark of its own stands beside it
    bool piece;
  };
  const Case kCases[] = {
      {"two ends, one running on each way", false, false, true},
      {"the ends joined: one stroke across", true, false, false},
      {"a mark of its own beside them", false, true, false},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 60);
    img.Fill(4, 16, 21, 34);
    img.Fill(22, 20, c.smallMark ? 22 : 25, 34);
    img.Fill(22, 5, 26, 10);
    img.Fill(27, 5, 41, 34);
    if (c.joined) img.Fill(23, 11, 23, 19);
    if (c.smallMark) img.Fill(24, 14, 25, 16);
    LineFixture f(std::move(img), EvenChars(u"中中", 0, 29, 5, 30), 11, 1, 30);
    f.ctx->charHeight = 30;
    f.ctx->charPitch = 20;
    f.ctx->textStart = 0;
    EXPECT_EQ(IsCutGlyphPiece(f.ctx.get(), 22, 25), c.piece) << c.name;
  }
}

TEST(CheckSegmentAgainstLine, TheLinesAreTakenAtTheSegmentsCentreOnASlopingLine) {
  // A line rising 0.02 rows a column (base line at upward 5 + 0.02 x, mean
  // line 10 above it) and a letter 21 columns wide sitting on the base line
  // at its own columns, reaching 2 past the mean line: at the line's start,
  // middle and end it is a character, never a mark.
  struct Case {
    int a;
  };
  const Case kCases[] = {{20}, {600}, {1100}};
  constexpr int kRows = 60, kCols = 1200;
  for (const Case& c : kCases) {
    LineFixture f(LineImage(kRows, kCols), EvenChars(u"ab", 0, kCols / 2 - 1, 0, kRows), 10, 0, 30);
    ASSERT_EQ(f.ctx->cols, kCols);
    ASSERT_EQ(f.initResult, 1);
    f.ctx->baseLine = 5.0f;
    f.ctx->meanLine = 15.0f;
    f.ctx->bottomLine = 0.0f;
    f.ctx->topLine = 25.0f;
    f.ctx->lineSlope = 0.02f;
    f.ctx->lineHeight = 30;
    f.ctx->charHeight = 30;
    const int e = c.a + 20;
    const double centre = (c.a + e) / 2;
    const int lower = static_cast<int>(std::lround(5 + 0.02 * centre));
    const int upper = static_cast<int>(std::lround(15 + 0.02 * centre)) + 2;
    f.image.Fill(c.a, kRows - 1 - upper, e, kRows - 1 - lower);
    std::copy(f.image.pixels.begin(), f.image.pixels.end(), f.ctx->lineImage.begin());
    EXPECT_EQ(CheckSegmentAgainstLine(f.ctx.get(), c.a, e), -1) << "segment at " << c.a;
  }
}

TEST(FieldRescore, NumberAndTextFieldRules) {
  struct Case {
    int field;
    char16_t code;
    char16_t codeAfter;
    int distanceAfter;
  };
  const Case kCases[] = {
      {4, u'7', u'7', 80},     {4, u'-', u'-', 80},     {4, u'a', u'a', 100},   {4, u'%', u'%', 1100},
      {4, u'中', u'中', 100},  {10, u'%', u' ', 400},   {10, u'~', u' ', 400},  {10, u'@', u'@', 200},
      {10, u'/', u'/', 1100},  {11, u'/', u'/', 0},     {8, u'/', u'/', 0},  {7, u',', u'.', 100},
      {7, u'(', u' ', 5400},   {7, u'@', u'@', 100},    {8, u'@', u'@', 200},   {10, u':', u':', 100},
      {7, u'-', u'-', 100},    {8, u'-', u'-', 100},    {7, u'_', u'_', 100},
      {8, u'_', u' ', 5100},   {8, u':', u':', 100},    {7, u':', u' ', 5100},
  };
  for (const Case& c : kCases) {
    uint16_t code = c.code;
    int32_t d = 100;
    FieldRescore(c.field, &code, 1, &d);
    EXPECT_EQ(code, c.codeAfter) << c.field << " " << static_cast<int>(c.code);
    EXPECT_EQ(d, c.distanceAfter) << c.field << " " << static_cast<int>(c.code);
  }
}

TEST(ShapeRatioRescore, RatioRules) {
  struct Case {
    char16_t code;
    float ratio;
    int distanceAfter;
  };
  const Case kCases[] = {
      {u'l', 0.8f, 2000}, {u'I', 0.71f, 2000}, {u'i', 0.5f, 100}, {u'1', 0.9f, 2000}, {u'一', 2.0f, 2000},
      {u'一', 4.0f, 100}, {u'_', 1.0f, 2000},  {u'.', 0.2f, 2000}, {u'm', 0.2f, 300}, {u'!', 0.5f, 300},
  };
  for (const Case& c : kCases) {
    uint16_t code = c.code;
    int32_t d = 100;
    ShapeRatioRescore(&code, &d, 1, c.ratio);
    EXPECT_EQ(d, c.distanceAfter) << static_cast<int>(c.code) << " " << c.ratio;
  }
}

TEST(PairPenalty, NarrowPairs) {
  EXPECT_EQ(PairPenalty('i', 't'), -50);
  EXPECT_EQ(PairPenalty('l', 'i'), 0);
  EXPECT_EQ(PairPenalty('f', 'i'), 0);
  EXPECT_EQ(PairPenalty('a', 'i'), 0);
}

TEST(ShapeRatioRescore, LetterLOnMeasuredSegmentWiderThanTallGets2000) {
  LineImage img(40, 80);
  img.Fill(10, 8, 30, 30);  // 21 wide, 23 tall
  LineFixture f(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), 10, 0, 30);
  ASSERT_EQ(f.initResult, 1);
  f.ctx->baseLine = 9.0f;
  f.ctx->meanLine = 25.0f;
  f.ctx->bottomLine = 9.0f;
  f.ctx->topLine = 31.0f;
  ComputeColumnInk(f.ctx.get());
  ASSERT_EQ(MeasureInkBox(f.ctx.get(), 5, 40, &f.ctx->candidates.box), 1);
  f.ctx->candidates.count = 1;
  f.ctx->candidates.codes[0] = 'l';
  f.ctx->candidates.distances[0] = 100;
  const float ratio = static_cast<float>(f.ctx->candidates.box.width) / f.ctx->candidates.box.height;
  ShapeRatioRescore(f.ctx->candidates.codes, f.ctx->candidates.distances, 1, ratio);
  EXPECT_EQ(f.ctx->candidates.distances[0], 2000);
}

TEST(CharSizeCost, MarksAsWideAsHalfTheLineAreRefused) {
  LineImage img(40, 80);
  LineFixture f(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), 10, 0, 30);
  ASSERT_EQ(f.initResult, 1);
  f.ctx->lineHeight = 30;
  f.ctx->charHeight = 30;
  f.ctx->candidates.count = 2;
  f.ctx->candidates.codes[0] = '.';
  f.ctx->candidates.codes[1] = 'O';
  f.ctx->candidates.box = InkBox{0, 0, 19, 5, 20, 6, 10};
  EXPECT_EQ(CharSizeCost(f.ctx.get(), 0), -1000);
  f.ctx->candidates.box.width = 30;
  EXPECT_EQ(CharSizeCost(f.ctx.get(), 1), 0);  // (H - w)^2 = 0
}

TEST(SegmentGapPenalty, BlankColumnsInsideTheInk) {
  LineImage img(40, 80);
  img.Fill(10, 10, 14, 30);
  img.Fill(20, 10, 24, 30);  // five blank columns between
  LineFixture f(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), 10, 1, 30);
  ASSERT_EQ(f.initResult, 1);
  f.ctx->charHeight = 30;
  f.ctx->charPitch = 30;
  ComputeColumnInk(f.ctx.get());
  ASSERT_EQ(MeasureInkBox(f.ctx.get(), 0, 40, &f.ctx->candidates.box), 1);
  EXPECT_EQ(SegmentGapPenalty(f.ctx.get()), 200);
  ASSERT_EQ(MeasureInkBox(f.ctx.get(), 0, 16, &f.ctx->candidates.box), 1);
  EXPECT_EQ(SegmentGapPenalty(f.ctx.get()), 0);
}

// Runs StemShapeRescore over columns x0..x1 of a company line drawn in img
// (base line upward 10, the given mean line) on the readings {first at 500,
// second at 520}, and checks its result and what each reading gained.
void ExpectStemRescore(LineImage img, float meanLine, int x0, int x1, const char* name, char16_t first,
                       char16_t second, int result, int firstAdded, int secondAdded) {
  LineFixture f(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), 10, 0, 30);
  ASSERT_EQ(f.initResult, 1) << name;
  f.ctx->baseLine = 10.0f;
  f.ctx->meanLine = meanLine;
  f.ctx->lineSlope = 0.0f;
  uint16_t codes[2] = {first, second};
  int32_t distances[2] = {500, 520};
  EXPECT_EQ(StemShapeRescore(f.ctx.get(), x0, x1, codes, distances, 2), result) << name;
  EXPECT_EQ(distances[0], 500 + firstAdded) << name;
  EXPECT_EQ(distances[1], 520 + secondAdded) << name;
}

// A 40-row line (base line upward 10, mean line 25) holding one stem, columns
// 20..22, rows 6..29 (an ascender letter), with what a case adds beside it.
TEST(StemShapeRescore, CrossbarDecidesBetweenBareAndBarredStems) {
  struct Case {
    const char* name;
    bool bar;     // ink leaving the stem to the left at rows 14..15
    bool sliver;  // a speck left of the stem, not touching it
    char16_t first, second;
    int result;
    int firstAdded, secondAdded;
  };
  const Case kCases[] = {
      {"barred stem read l loses l", true, false, u'l', u'f', 1, 400, 0},
      {"bare stem read f loses f", false, false, u'f', u'l', 1, 400, 0},
      {"a neighbour's sliver is no crossbar", false, true, u't', u'l', 1, 400, 0},
      {"no barred rival leaves the list alone", true, false, u'l', u'o', 0, 0, 0},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 80);
    img.Fill(20, 6, 22, 29);
    if (c.bar) img.Fill(14, 14, 27, 15);
    if (c.sliver) img.Fill(14, 16, 16, 18);
    ExpectStemRescore(std::move(img), 25.0f, 10, 30, c.name, c.first, c.second, c.result, c.firstAdded, c.secondAdded);
  }
  EXPECT_EQ(StemShapeRescore(nullptr, 0, 1, nullptr, nullptr, 2), -1);
}

// A 40-row line whose mean line sits at the ascender height (33 up, base 10):
// one stem in columns 20..22 ending at row 29, and two small letters (rows
// 16..29) to its right.
TEST(StemShapeRescore, StemHeightAndDotDecideBetweenLAndI) {
  struct Case {
    const char* name;
    int stemTop;  // first row of the stem
    bool dot;     // a dot over the stem at rows 11..13
    char16_t first, second;
    int result;
    int firstAdded, secondAdded;
  };
  const Case kCases[] = {
      {"a stem reaching the ascender line read i loses i", 6, false, u'i', u'l', 1, 400, 0},
      {"a small stem under a dot read l loses l", 16, true, u'l', u'i', 1, 400, 0},
      {"a small stem with nothing above is left alone", 16, false, u'l', u'i', 0, 0, 0},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 80);
    img.Fill(20, c.stemTop, 22, 29);
    if (c.dot) img.Fill(20, 11, 22, 13);
    img.Fill(28, 16, 34, 29);
    img.Fill(38, 16, 44, 29);
    ExpectStemRescore(std::move(img), 33.0f, 18, 24, c.name, c.first, c.second, c.result, c.firstAdded, c.secondAdded);
  }
}

// A 40-row line (base line upward 10, mean line 25) holding one stem, columns
// 20..22, rows 6..29, with what a case adds at its upper end (rows 6..12).
TEST(StemShapeRescore, AFlagAtTheHeadTellsOneFromL) {
  struct Case {
    const char* name;
    bool flag;   // ink leaving the head to the left, rows 7..10
    bool serif;  // a bar across the head, both sides, rows 6..7
    char16_t first, second;
    int result;
    int firstAdded, secondAdded;
  };
  const Case kCases[] = {
      {"a stem with a flag read l loses l", true, false, u'l', u'1', 1, 400, 0},
      {"a stem with a flag read I loses I", true, false, u'I', u'1', 1, 400, 0},
      {"a bare stem read 1 loses 1", false, false, u'1', u'l', 1, 400, 0},
      {"a bar across the head is no flag", false, true, u'I', u'1', 0, 0, 0},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 80);
    img.Fill(20, 6, 22, 29);
    if (c.flag) img.Fill(15, 7, 19, 10);
    if (c.serif) img.Fill(15, 6, 27, 7);
    ExpectStemRescore(std::move(img), 25.0f, 10, 30, c.name, c.first, c.second, c.result, c.firstAdded, c.secondAdded);
  }
}

// The flagged stem of AFlagAtTheHeadTellsOneFromL read '7' and 'T' (the
// classifier takes the flag for a 7's bar): in an e-mail line the 1 comes in.
TEST(StemShapeRescore, AFlaggedStemInAnAddressMayBeAnUnlistedOne) {
  struct Case {
    const char* name;
    int field;
    bool flag;
    int result;
    char16_t second;  // the list's second code afterwards
    int secondDistance;
  };
  const Case kCases[] = {
      {"an e-mail line takes the 1 in", 7, true, 1, u'1', 500},
      {"a bare stem brings no 1", 7, false, 0, u'T', 520},
      {"a company line is left alone", 10, true, 0, u'T', 520},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 80);
    img.Fill(20, 6, 22, 29);
    if (c.flag) img.Fill(15, 7, 19, 10);
    LineFixture f(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), c.field, 0, 30);
    ASSERT_EQ(f.initResult, 1) << c.name;
    f.ctx->baseLine = 10.0f;
    f.ctx->meanLine = 25.0f;
    f.ctx->lineSlope = 0.0f;
    uint16_t codes[2] = {u'7', u'T'};
    int32_t distances[2] = {500, 520};
    EXPECT_EQ(StemShapeRescore(f.ctx.get(), 10, 30, codes, distances, 2), c.result) << c.name;
    EXPECT_EQ(codes[0], u'7') << c.name;
    EXPECT_EQ(distances[0], 500) << c.name;
    EXPECT_EQ(codes[1], c.second) << c.name;
    EXPECT_EQ(distances[1], c.secondDistance) << c.name;
  }
}

// The same line: a small stem in columns 20..22 (rows 16..29), or a bowl
// there, with two small letters to its right.
TEST(DottedStemRescore, DottedThinStemLosesItsRoundReadings) {
  struct Case {
    const char* name;
    bool dot;   // a dot over the stem at rows 11..13
    bool bowl;  // the ink is a round letter's bowl, not a stem
    char16_t first, second;
    int result;
    int firstAdded;
  };
  const Case kCases[] = {
      {"a dotted stem read s loses s", true, false, u's', u'i', 1, 400},
      {"a dotted stem read t loses t", true, false, u't', u'i', 1, 400},
      {"a stem without a dot is left alone", false, false, u's', u'i', 0, 0},
      {"a dotted bowl is no stem", true, true, u'o', u'i', 0, 0},
      {"no i or j among the readings", true, false, u's', u'a', 0, 0},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 80);
    if (c.bowl) {
      img.Fill(14, 16, 26, 17);
      img.Fill(14, 28, 26, 29);
      img.Fill(14, 16, 15, 29);
      img.Fill(25, 16, 26, 29);
    } else {
      img.Fill(20, 16, 22, 29);
    }
    if (c.dot) img.Fill(20, 11, 22, 13);
    img.Fill(30, 16, 36, 29);
    img.Fill(40, 16, 46, 29);
    LineFixture f(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), 10, 0, 30);
    ASSERT_EQ(f.initResult, 1) << c.name;
    f.ctx->baseLine = 10.0f;
    f.ctx->meanLine = 33.0f;
    f.ctx->lineSlope = 0.0f;
    uint16_t codes[2] = {c.first, c.second};
    int32_t distances[2] = {500, 620};
    const int a = c.bowl ? 13 : 18;
    const int e = c.bowl ? 27 : 24;
    EXPECT_EQ(DottedStemRescore(f.ctx.get(), a, e, codes, distances, 2), c.result) << c.name;
    EXPECT_EQ(distances[0], 500 + c.firstAdded) << c.name;
    EXPECT_EQ(distances[1], 620) << c.name;
  }
  EXPECT_EQ(DottedStemRescore(nullptr, 0, 1, nullptr, nullptr, 2), -1);
}

}  // namespace
}  // namespace engine
