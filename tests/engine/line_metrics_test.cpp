#include "engine/fields/second_pass/line_metrics.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::EvenChars;
using testsupport::LineFixture;
using testsupport::LineImage;

TEST(MeasureLineStrips, TallStripsAreAveragedElseTheLooserTest) {
  struct Case {
    const char* name;
    std::vector<std::array<int, 3>> strokes;  // strip, top row, bottom row
    int expected;
  };
  // 40 rows, 100 columns: strips of 10 columns.
  const Case kCases[] = {
      {"all ten tall", {{0, 5, 30}, {1, 5, 30}, {2, 5, 30}, {3, 5, 30}, {4, 5, 30}, {5, 5, 30}, {6, 5, 30},
                        {7, 5, 30}, {8, 5, 32}, {9, 5, 32}}, 25},
      {"one tall, two above 0.4", {{0, 2, 30}, {3, 10, 28}, {5, 10, 29}}, (28 + 18 + 19) / 3},
      {"only the last strip", {{9, 10, 14}}, 5},
      {"blank", {}, 0},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 100);
    for (const auto& s : c.strokes) img.Fill(s[0] * 10 + 2, s[1], s[0] * 10 + 4, s[2]);
    int out = -1;
    MeasureLineStrips(img.pixels.data(), 40, 100, &out);
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(FitLine, LeastSquaresAndDegenerateInput) {
  const int xs[] = {0, 1, 2, 3};
  const int ys[] = {1, 3, 5, 7};
  float s = 0, c = 0;
  FitLine(xs, ys, 4, &s, &c);
  EXPECT_FLOAT_EQ(s, 2.0f);
  EXPECT_FLOAT_EQ(c, 1.0f);
  FitLine(xs, ys, 0, &s, &c);  // no points: finite values
  EXPECT_EQ(s, 0.0f);
  const int same[] = {4, 4};
  FitLine(same, ys, 2, &s, &c);
  EXPECT_EQ(s, 0.0f);
  EXPECT_FLOAT_EQ(c, 2.0f);
}

TEST(EstimateLineMetrics, LatinLineWithOneInkedWindowGetsQuarterLines) {
  LineImage img(40, 60);
  img.Fill(50, 10, 55, 29);  // ink in the last window only: upward 10..29
  LineFixture f(std::move(img), EvenChars(u"ab", 0, 20, 10, 20), 10, 0, 40);
  ASSERT_EQ(f.initResult, 1);
  f.ctx->charHeight = 40;  // windows of 20 columns: [0,19], [20,39], [40,59]
  EXPECT_EQ(EstimateLineMetrics(f.ctx.get()), 0);
  EXPECT_FLOAT_EQ(f.ctx->bottomLine, 10.0f);
  EXPECT_FLOAT_EQ(f.ctx->topLine, 29.0f);
  EXPECT_FLOAT_EQ(f.ctx->baseLine, 10.0f + 20.0f * 0.25f);
  EXPECT_FLOAT_EQ(f.ctx->meanLine, 10.0f + 20.0f * 0.75f);
  EXPECT_EQ(f.ctx->charHeight, 20);
}

TEST(EstimateLineMetrics, ShortCjkLineKeepsDefaultLines) {
  LineImage img(40, 120);
  for (int x = 0; x < 120; x += 24) img.Fill(x + 2, 8, x + 20, 31);
  LineFixture f(std::move(img), EvenChars(u"中文字", 0, 23, 8, 24), 10, 1, 24);
  ASSERT_EQ(f.initResult, 1);
  EXPECT_EQ(EstimateLineMetrics(f.ctx.get()), 1);
  EXPECT_FLOAT_EQ(f.ctx->baseLine, 10.0f);
  EXPECT_FLOAT_EQ(f.ctx->meanLine, 30.0f);
  EXPECT_FLOAT_EQ(f.ctx->topLine, 39.0f);
  EXPECT_EQ(f.ctx->lineSlope, 0.0f);
  EXPECT_EQ(f.ctx->charHeight, 24);
}

TEST(EstimateLineMetrics, LineWithoutInkKeepsTheStripHeight) {
  for (int isCjk : {0, 1}) {
    LineImage img(30, 80);
    LineFixture f(std::move(img), EvenChars(u"ab", 0, 10, 5, 20), 10, isCjk, 18);
    ASSERT_EQ(f.initResult, 1);
    EstimateLineMetrics(f.ctx.get());
    EXPECT_EQ(f.ctx->charHeight, 18) << isCjk;
    EXPECT_EQ(f.ctx->lineHeight, 18) << isCjk;
  }
}

TEST(EstimateCharPitch, NumberLinesUseAShareOfTheHeight) {
  LineImage img(30, 200);
  for (int x = 0; x < 200; x += 13) img.Fill(x, 5, x + 3, 25);
  for (int field : {3, 4, 5, 6, 12}) {
    LineFixture f(LineImage(img), EvenChars(u"12345", 0, 12, 5, 21), field, 0, 20);
    ASSERT_EQ(f.initResult, 1);
    ComputeColumnInk(f.ctx.get());
    EXPECT_EQ(EstimateCharPitch(f.ctx.get()), 20 * 12 / 20) << field;
  }
}

TEST(IsLatinTextLine, DigitLinesBecomeLandlines) {
  struct Case {
    std::u16string text;
    int field;
    int result;
    int fieldAfter;
  };
  const Case kCases[] = {
      {u"Hello", 10, 1, 10},
      {u"a 1234567", 10, 0, 3},
      {u"ab 12", 13, 1, 13},    // 3L >= D
      {u"1234567", 4, 1, 4},    // number fields pass
  };
  for (const Case& c : kCases) {
    LineImage img(20, 200);
    LineFixture f(std::move(img), EvenChars(c.text, 0, 8, 2, 16), c.field, 0, 16);
    ASSERT_EQ(f.initResult, 1);
    EXPECT_EQ(IsLatinTextLine(f.ctx.get()), c.result);
    EXPECT_EQ(f.ctx->fieldCode, c.fieldAfter);
  }
}

TEST(FixLookalikeCase, LowerEdgeDecidesTheCase) {
  LineImage img(40, 60);
  img.Fill(2, 10, 12, 35);   // 'o' reaching the bottom line: upper case
  img.Fill(22, 22, 32, 33);  // 'O' standing on the base line: lower case
  LineFixture f(std::move(img), {{u'o', 0, 10, 15, 26, 80}, {u'O', 20, 10, 15, 26, 80}}, 10, 0, 26);
  ASSERT_EQ(f.initResult, 1);
  f.ctx->bottomLine = 4.0f;
  f.ctx->baseLine = 7.0f;
  f.ctx->lineSlope = 0.0f;
  f.ctx->path.items[0].status = 100;
  f.ctx->path.items[1].status = 100;
  FixLookalikeCase(f.ctx.get());
  EXPECT_EQ(f.ctx->path.items[0].code, u'O');
  EXPECT_EQ(f.ctx->path.items[1].code, u'o');
}

TEST(FixLookalikeCase, LettersOfKnownHeightOutvoteAGuessedBaseLine) {
  // Four 12-column cells. Tall ink reaches upward row 4, small ink row 11;
  // the base line is guessed at 20 (halfway to the foot), as on a short line
  // with few samples, so by the lines alone a small m reads as a capital.
  // Beside a tall and a short letter of known height (A, a) the look-alikes
  // take the case of the nearer measured top; without them the lines decide.
  struct Case {
    const char* name;
    std::u16string text;  // the third cell is a small look-alike, the fourth a tall one
    std::u16string expected;
  };
  const Case kCases[] = {
      {"A and a measure the heights", u"AamC", u"AamC"},
      {"A and a measure the heights, capitals read small", u"AaMc", u"AamC"},
      {"no letter of known height: the lines decide", u"ttmC", u"ttMC"},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 60);
    for (int k = 0; k < 4; ++k) {
      const bool tall = k == 0 || k == 3;
      img.Fill(13 * k + 2, 10, 13 * k + 10, tall ? 35 : 28);  // lower edge 4 (tall) or 11
    }
    LineFixture f(std::move(img), EvenChars(c.text, 0, 12, 10, 26), 13, 0, 26);
    ASSERT_EQ(f.initResult, 1) << c.name;
    f.ctx->bottomLine = 4.0f;
    f.ctx->baseLine = 20.0f;
    f.ctx->lineSlope = 0.0f;
    for (int k = 0; k < 4; ++k) f.ctx->path.items[k].status = 100;
    FixLookalikeCase(f.ctx.get());
    std::u16string got;
    for (int k = 0; k < 4; ++k) got.push_back(static_cast<char16_t>(f.ctx->path.items[k].code));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// Three 12-column cells (0..12, 13..25, 26..38); a stroke crosses the end of
// the middle one (columns 20..32) unless the case leaves column 25 blank.
TEST(RefineCharPitch, ACrossedBoundaryBesideADoubtfulReadingStaysOpen) {
  struct Case {
    const char* name;
    std::u16string text;
    int field;
    int lastScore;  // first-pass confidence of the third cell
    bool gap;       // column 25 blank: no stroke crosses the boundary
    int boundary;   // column the middle cell ends at
    int flag;
  };
  const Case kCases[] = {
      {"a bracket in an e-mail address", u"a)c", 7, 80, false, 25, kTentativeCut},
      {"a weak reading beside the boundary", u"abc", 7, 40, false, 25, kTentativeCut},
      {"sure letters keep their cut", u"abc", 7, 80, false, 25, kFixedCut},
      {"a bracket in a company name", u"a)c", 10, 80, false, 25, kFixedCut},
      {"a blank column parts the cells", u"a)c", 7, 40, true, 24, kFixedCut},
  };
  for (const Case& c : kCases) {
    LineImage img(30, 60);
    img.Fill(2, 5, 10, 20);
    img.Fill(15, 5, 32, 20);
    if (c.gap) {
      for (int y = 0; y < 30; ++y) img.pixels[static_cast<size_t>(y) * 60 + 25] = 255;
    }
    std::vector<testsupport::FirstPassChar> chars = EvenChars(c.text, 0, 12, 5, 16);
    chars[2].score = c.lastScore;
    LineFixture f(std::move(img), chars, c.field, 0, 16);
    ASSERT_EQ(f.initResult, 1) << c.name;
    ASSERT_EQ(f.ctx->path.items[1].endColumn, c.boundary) << c.name;
    RefineCharPitch(f.ctx.get());
    EXPECT_EQ(CutFlagAt(f.ctx.get(), c.boundary), c.flag) << c.name;
    EXPECT_EQ(CutFlagAt(f.ctx.get(), 12), kFixedCut) << c.name;
  }
}

}  // namespace
}  // namespace engine
