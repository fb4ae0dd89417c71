#include "engine/fields/second_pass/bare_stem_letter.h"

#include <gtest/gtest.h>

#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::EvenChars;
using testsupport::LineFixture;
using testsupport::LineImage;

// A 40-row line holding one upright bar, columns 20..22, rows 6..29 (as tall
// as an ascender), with what a case draws beside it; the segment is columns
// 14..28, read {first at 500, second at 900}.
TEST(BareStemLetterRescore, PlainBarIsLNotABarredLetter) {
  enum Extra { kNone, kCrossbar, kHook, kDot, kTwoMarks, kArch, kSpeck, kSlant, kUnder };
  struct Case {
    const char* name;
    Extra extra;
    char16_t first, second;
    int result;
    char16_t best;  // the reading with the smallest distance afterwards
    int count;      // candidates afterwards
  };
  const Case kCases[] = {
      {"bare bar read f gains an l it lacked", kNone, u'f', u'(', 1, u'l', 3},
      {"bare bar read t: the listed l moves up", kNone, u't', u'l', 1, u'l', 2},
      {"bare bar read as a brace", kNone, u'}', u'f', 1, u'l', 3},
      {"a crossbar keeps the f", kCrossbar, u'f', u'l', 0, u'f', 2},
      {"a hook over the top keeps the f", kHook, u'f', u'l', 0, u'f', 2},
      {"a dot over the bar makes it an i", kDot, u't', u'f', 1, u'i', 3},
      {"a dotted bar read j is left alone", kDot, u'j', u'i', 0, u'j', 2},
      {"two marks over the bar are no dot", kTwoMarks, u't', u'i', 0, u't', 2},
      {"bare bar read j", kNone, u'j', u'i', 1, u'l', 3},
      {"bare bar read as a slash", kNone, u'/', u'1', 1, u'l', 3},
      {"a slanted stroke stays a slash", kSlant, u'/', u'l', 0, u'/', 2},
      {"ink under the bar is no l", kUnder, u'f', u'l', 0, u'f', 2},
      {"an arch beyond the cut is another letter's", kArch, u'f', u'r', 0, u'f', 2},
      {"a speck apart from the bar is no bar", kSpeck, u'f', u'l', 1, u'l', 2},
      {"an i reading is left to the stem checks", kNone, u'i', u'l', 0, u'i', 2},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 80);
    if (c.extra == kSlant) {
      for (int r = 6; r <= 29; ++r) img.Fill(26 - (r - 6) / 3, r, 28 - (r - 6) / 3, r);
    } else {
      img.Fill(20, 6, 22, 29);
    }
    if (c.extra == kTwoMarks) {
      img.Fill(20, 1, 22, 1);
      img.Fill(20, 3, 22, 3);
    }
    if (c.extra == kUnder) img.Fill(20, 32, 22, 34);
    if (c.extra == kCrossbar) img.Fill(15, 14, 27, 15);
    if (c.extra == kHook) img.Fill(23, 6, 27, 8);
    if (c.extra == kDot) img.Fill(20, 1, 22, 3);
    if (c.extra == kArch) {
      img.Fill(23, 14, 32, 16);
      img.Fill(33, 14, 35, 29);
    }
    if (c.extra == kSpeck) img.Fill(15, 16, 16, 18);
    LineFixture f(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), 10, 0, 30);
    ASSERT_EQ(f.initResult, 1) << c.name;
    uint16_t codes[3] = {c.first, c.second, 0};
    int32_t distances[3] = {500, 900, 0};
    int count = 2;
    EXPECT_EQ(BareStemLetterRescore(f.ctx.get(), 14, 28, codes, distances, &count, 3), c.result) << c.name;
    EXPECT_EQ(count, c.count) << c.name;
    int best = 0;
    for (int k = 1; k < count; ++k) {
      if (distances[k] < distances[best]) best = k;
    }
    EXPECT_EQ(codes[best], c.best) << c.name;
    if (c.result == 1) {
      EXPECT_EQ(distances[best], 500) << c.name;
    }
  }
}

// A line whose crop holds it upside down in its rows: the letters with a
// tail the first reading placed (g g y, columns 0..46) reach toward row 0,
// so a bar of x-height with a dot past its last row is an i. The same dot
// under a line that stands upright is ink under the bar, and stays no i.
TEST(BareStemLetterRescore, DotFollowsTheWayTheLineStands) {
  struct Case {
    const char* name;
    bool turned;
    int result;
    char16_t best;
  };
  const Case kCases[] = {
      {"turned rows: the dot past the bar's end makes an i", true, 1, u'i'},
      {"upright rows: the mark under the bar keeps the t", false, 0, u't'},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 120);
    for (int x : {3, 19, 35}) {
      if (c.turned) {
        img.Fill(x, 4, x + 7, 29);  // tail toward row 0
      } else {
        img.Fill(x, 14, x + 7, 35);  // tail toward the last row
      }
    }
    img.Fill(54, 14, 56, 29);  // the bar, x-height
    img.Fill(54, 32, 56, 34);  // a dot past its last row
    LineFixture f(std::move(img), EvenChars(u"ggyi", 0, 15, 0, 40), 10, 0, 30);
    ASSERT_EQ(f.initResult, 1) << c.name;
    uint16_t codes[3] = {u't', u'f', 0};
    int32_t distances[3] = {500, 900, 0};
    int count = 2;
    EXPECT_EQ(BareStemLetterRescore(f.ctx.get(), 48, 62, codes, distances, &count, 3), c.result) << c.name;
    int best = 0;
    for (int k = 1; k < count; ++k) {
      if (distances[k] < distances[best]) best = k;
    }
    EXPECT_EQ(codes[best], c.best) << c.name;
  }
}

TEST(BareStemLetterRescore, FullListGivesItsLastPlaceToL) {
  LineImage img(40, 80);
  img.Fill(20, 6, 22, 29);
  LineFixture f(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), 10, 0, 30);
  ASSERT_EQ(f.initResult, 1);
  uint16_t codes[2] = {'f', '('};
  int32_t distances[2] = {500, 700};
  int count = 2;
  EXPECT_EQ(BareStemLetterRescore(f.ctx.get(), 14, 28, codes, distances, &count, 2), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(codes[1], u'l');
  EXPECT_EQ(distances[1], 500);
  EXPECT_EQ(distances[0], 900);
}

TEST(BareStemLetterRescore, BadArgumentsAndEmptyCells) {
  LineImage img(40, 80);
  LineFixture f(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), 10, 0, 30);
  ASSERT_EQ(f.initResult, 1);
  uint16_t codes[2] = {'f', 'l'};
  int32_t distances[2] = {500, 600};
  int count = 2;
  EXPECT_EQ(BareStemLetterRescore(nullptr, 0, 10, codes, distances, &count, 2), -1);
  EXPECT_EQ(BareStemLetterRescore(f.ctx.get(), 0, 10, nullptr, distances, &count, 2), -1);
  EXPECT_EQ(BareStemLetterRescore(f.ctx.get(), 0, 10, codes, distances, nullptr, 2), -1);
  count = 3;
  EXPECT_EQ(BareStemLetterRescore(f.ctx.get(), 0, 10, codes, distances, &count, 2), -1);
  count = 2;
  EXPECT_EQ(BareStemLetterRescore(f.ctx.get(), 0, 10, codes, distances, &count, 2), 0);  // no ink
  EXPECT_EQ(BareStemLetterRescore(f.ctx.get(), 70, 200, codes, distances, &count, 2), 0);
  EXPECT_EQ(BareStemLetterRescore(f.ctx.get(), -50, -10, codes, distances, &count, 2), 0);
  EXPECT_EQ(distances[0], 500);
  EXPECT_EQ(distances[1], 600);
}

}  // namespace
}  // namespace engine
