/*
 * Checks two steps that recover the scheme of a web address from the ink of its line. For
 * ReadWebScheme, each case pairs the letters as read with a shape drawn in each cell, so that the
 * same letters can be a scheme or not depending on the ink alone; the result is where the scheme
 * ends and whether it is "https". For AddLeftSchemeCells, the text starts at column 60 and ink
 * lies unread to its left; the cases check how many cells are put before the text, where the first
 * one starts and that the old cells move on unharmed.
 */
#include "engine/fields/second_pass/web_scheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::EvenChars;
using testsupport::LineFixture;
using testsupport::LineImage;

// The ink drawn in one cell of a 40-row line stored upside down (upward row
// u is image row 39 - u): the small letters stand from upward 10 (their top)
// to 25 (their foot).
enum class Ink { kNone, kColon, kLeaningStroke, kUprightBar, kDescendingBar, kSmallLetter, kRaisedP, kRaisedS, kRaisedColon, kCapital, kSliver };

// Ink stays within columns left + 1 to left + 10 of a cell 12 columns wide, so the shapes of
// neighbouring cells never touch.
void DrawCell(LineImage& img, int left, Ink ink) {
  // Turning the rows over swaps their ends: upward rows 4 to 25 become image rows 14 to 35, so u1
  // gives the first image row and u0 the last.
  auto fill = [&](int c0, int u0, int c1, int u1) { img.Fill(c0, 39 - u1, c1, 39 - u0); };
  switch (ink) {
    case Ink::kNone:
      break;
    case Ink::kColon:
      fill(left + 4, 12, left + 6, 14);
      fill(left + 4, 22, left + 6, 24);
      break;
    case Ink::kLeaningStroke:  // from the lower left to the upper right, upward 4..25
      for (int u = 4; u <= 25; ++u) {
        // Whole-number division spreads 8 columns over 21 row steps: u = 25 starts at left + 2, u
        // = 15 at left + 5 and u = 4 at left + 10. An upright bar keeps its columns on every row,
        // and that is the difference the cases rest on.
        const int c = left + 2 + (25 - u) * 8 / 21;
        fill(c, u, c + 1, u);
      }
      break;
    case Ink::kUprightBar:  // a tall letter's stem: 4..25
      fill(left + 4, 4, left + 6, 25);
      break;
    case Ink::kDescendingBar:  // a stem running on below the foot: 4..30
      fill(left + 4, 4, left + 6, 30);
      break;
    case Ink::kSmallLetter:  // an 's' between the top and the foot
      fill(left + 1, 10, left + 9, 25);
      break;
    case Ink::kRaisedP:  // a p whose top stands above the line's estimate: 6..30
      fill(left + 1, 6, left + 9, 30);
      break;
    case Ink::kRaisedS:  // an s level with that p: 6..25
      fill(left + 1, 6, left + 9, 25);
      break;
    case Ink::kRaisedColon:  // a blurred colon as wide and as tall as that s
      // The outer bounds equal those of kRaisedS, so only the blank upward rows 10 to 21 between
      // the two blocks tell the shapes apart.
      fill(left + 1, 6, left + 9, 9);
      fill(left + 1, 22, left + 9, 25);
      break;
    case Ink::kCapital:  // a capital standing above both: 1..25
      fill(left + 1, 1, left + 9, 25);
      break;
    case Ink::kSliver:  // one column of a bowl's edge
      fill(left + 5, 14, left + 5, 20);
      break;
  }
}

// end is the index of the host's first cell, one past the last mark of the scheme; host is that
// index where it is already known, and -1 where it is not. ink may be shorter than path, and the
// cells beyond it stay blank. For a case that is not found, end and secure are not checked.
struct SchemeCase {
  const char* name;
  std::u16string path;
  std::vector<Ink> ink;  // per cell
  int host;              // ReadWebScheme's host argument
  bool found;
  int end;
  bool secure;
};

TEST(ReadWebScheme, MarksAreToldByTheirInk) {
  using I = Ink;
  // Several cases share one text and differ in ink only. In "http:/example" with two t read as
  // one, cell 2 runs below the foot, so it is the p though read as t, and the small letter in cell
  // 3 is the s: secure, with end 6. Move the descending bar to cell 3 and that cell is the p
  // itself, so the scheme is plain "http". With a known host, the three cells of "tJV" before
  // "www" pass as marks, while the seven of "abcdefg" are too many.
  const SchemeCase kCases[] = {
      {"leaning strokes read as letters", u"httpstlfexample", {I::kNone, I::kNone, I::kNone, I::kNone, I::kNone,
       I::kColon, I::kLeaningStroke, I::kLeaningStroke, I::kUprightBar}, -1, true, 8, true},
      {"a stroke running below the foot", u"http:fexample", {I::kNone, I::kNone, I::kNone, I::kNone, I::kColon,
       I::kDescendingBar, I::kUprightBar}, -1, true, 6, false},
      {"upright bars are letters", u"httpstlfexample", {I::kNone, I::kNone, I::kNone, I::kNone, I::kNone,
       I::kColon, I::kUprightBar, I::kUprightBar}, -1, false, 0, false},
      {"an s read as p", u"httpp:/example", {I::kNone, I::kNone, I::kNone, I::kNone, I::kSmallLetter}, -1, true, 7,
       true},
      {"before a known host every cell is a mark", u"httptJVwww", {}, 7, true, 7, false},
      {"too many cells before the host", u"httpabcdefgwww", {}, 11, false, 0, false},
      {"no http", u"htpp://example", {}, -1, false, 0, false},
      {"a p read as o, its stem below the foot", u"htto:/example", {I::kNone, I::kNone, I::kNone,
       I::kDescendingBar, I::kColon, I::kLeaningStroke, I::kUprightBar}, -1, true, 6, false},
      {"a round letter among the small letters is no p", u"htto:/example", {I::kNone, I::kNone, I::kNone,
       I::kSmallLetter, I::kColon, I::kLeaningStroke, I::kUprightBar}, -1, false, 0, false},
      {"every letter after the h misread", u"hdosvlwww", {I::kNone, I::kNone, I::kNone, I::kNone, I::kNone,
       I::kLeaningStroke}, 6, true, 6, true},
      {"misread letters before no slash", u"hdoavlwww", {I::kNone, I::kNone, I::kNone, I::kNone, I::kNone,
       I::kUprightBar}, 6, false, 0, false},
      {"a label with a blank after it", u"Home: lwww", {I::kNone, I::kNone, I::kNone, I::kNone, I::kNone, I::kNone,
       I::kLeaningStroke}, 7, false, 0, false},
      {"two t read as one: the p read as t, the s as p", u"http:/example", {I::kUprightBar, I::kSmallLetter,
       I::kDescendingBar, I::kSmallLetter, I::kColon, I::kLeaningStroke, I::kUprightBar}, -1, true, 6, true},
      {"a p running below the foot after its t", u"http:/example", {I::kUprightBar, I::kSmallLetter,
       I::kUprightBar, I::kDescendingBar, I::kColon, I::kLeaningStroke, I::kUprightBar}, -1, true, 6, false},
      {"a first t narrower than the h is one t", u"http:/example", {I::kSmallLetter, I::kUprightBar,
       I::kDescendingBar, I::kSmallLetter, I::kColon, I::kLeaningStroke, I::kUprightBar}, -1, true, 6, false},
      {"a colon read as the p is no s", u"http:/example", {I::kUprightBar, I::kSmallLetter, I::kDescendingBar,
       I::kColon, I::kNone, I::kLeaningStroke, I::kUprightBar}, -1, true, 6, false},
      {"an s level with a p above the line's top", u"httpP:/example", {I::kNone, I::kNone, I::kNone, I::kRaisedP,
       I::kRaisedS, I::kColon, I::kLeaningStroke, I::kUprightBar}, -1, true, 7, true},
      {"a capital above the p is no s", u"httpP:/example", {I::kNone, I::kNone, I::kNone, I::kRaisedP,
       I::kCapital, I::kColon, I::kLeaningStroke, I::kUprightBar}, -1, true, 7, false},
      {"a wide colon level with the p is no s", u"httpz/example", {I::kNone, I::kNone, I::kNone, I::kRaisedP,
       I::kRaisedColon, I::kLeaningStroke, I::kUprightBar}, -1, true, 6, false},
      {"a sliver of the p read as a stop", u"http.s:/example", {I::kNone, I::kNone, I::kNone, I::kNone, I::kSliver,
       I::kNone, I::kColon, I::kLeaningStroke, I::kUprightBar}, -1, true, 8, true},
      {"a t read as two", u"htttp://example", {I::kNone, I::kNone, I::kNone, I::kNone, I::kNone, I::kColon,
       I::kLeaningStroke, I::kLeaningStroke, I::kUprightBar}, -1, true, 8, false},
  };
  for (const SchemeCase& c : kCases) {
    const int n = static_cast<int>(c.path.size());
    LineImage img(40, n * 12);
    for (int i = 0; i < static_cast<int>(c.ink.size()); ++i) DrawCell(img, i * 12, c.ink[i]);
    LineFixture f(std::move(img), EvenChars(c.path, 0, 11, 0, 40), 8, 0, 30);
    // A failed setup ends the whole test here, since the lines below work on the fixture's
    // context.
    ASSERT_EQ(f.initResult, 1) << c.name;
    LineContext* ctx = f.ctx.get();
    // 10 and 25 are the upward rows between which kSmallLetter is drawn, so the raised shapes,
    // starting at 6 or 1, stand beyond this estimate.
    ctx->baseLine = 10.0f;
    ctx->meanLine = 25.0f;
    ctx->lineSlope = 0.0f;
    // The path is filled by hand so that each cell covers exactly the 12 columns its shape was
    // drawn in: cell 5 spans columns 60 to 71.
    ctx->path.count = 0;
    for (int i = 0; i < n; ++i) {
      S_Character ch{};
      ch.code = c.path[static_cast<size_t>(i)];
      ch.startColumn = i * 12;
      ch.endColumn = i * 12 + 11;
      ctx->path.push_back(ch);
    }
    WebScheme scheme{};
    EXPECT_EQ(ReadWebScheme(ctx, c.host, &scheme), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_EQ(scheme.start, 0) << c.name;
    EXPECT_EQ(scheme.end, c.end) << c.name;
    EXPECT_EQ(scheme.secure, c.secure) << c.name;
  }
}

TEST(ReadWebScheme, NullArguments) {
  WebScheme scheme{};
  EXPECT_FALSE(ReadWebScheme(nullptr, -1, &scheme));
}

// A web line crop of 30 rows whose first-pass text starts at column 60 with
// "//www.a.cn" (boxes 16 rows high), with pieces of ink drawn before it.
struct LeftInkCase {
  const char* name;
  int field;
  std::u16string text;
  std::vector<std::pair<int, int>> ink;  // column ranges of ink before column 60
  int added;
  int firstLeft;  // the first added cell's left column
};

TEST(AddLeftSchemeCells, AnUnreadSchemeBeforeTheSlashesIsGivenBack) {
  // Both ends of a range are inked. The five pieces lie 2 blank columns apart and the last ends 3
  // columns before the text, so they form one run and give five cells. The label case puts 9 blank
  // columns before the run, which keeps its ink out; ink ending at column 39 leaves 20 blank
  // columns before the slashes and gives nothing.
  const std::vector<std::pair<int, int>> http = {{10, 19}, {22, 29}, {32, 39}, {42, 51}, {54, 56}};
  const LeftInkCase kCases[] = {
      {"h t t p : before the slashes", kHintWeb, u"//www.a.cn", http, 5, 10},
      {"a label a wide gap before it stays out",
       kHintWeb,
       u"//www.a.cn",
       {{0, 0}, {10, 19}, {22, 29}, {32, 39}, {42, 51}, {54, 56}},
       5,
       10},
      {"an e-mail line", kHintMail, u"//www.a.cn", http, 0, 0},
      {"a text starting with its letters", kHintWeb, u"www.a.cn", http, 0, 0},
      {"too little ink for a scheme", kHintWeb, u"//www.a.cn", {{48, 56}}, 0, 0},
      {"the ink ends far before the slashes", kHintWeb, u"//www.a.cn", {{10, 19}, {22, 29}, {32, 39}}, 0, 0},
  };
  for (const LeftInkCase& c : kCases) {
    LineImage img(30, 200);
    // Rows 5 to 20 make the ink 16 rows high, the same as the boxes of the text.
    for (const auto& [a, b] : c.ink) img.Fill(a, 5, b, 20);
    const auto chars = EvenChars(c.text, 60, 10, 5, 16);
    auto line = testsupport::MakeFieldLine(img, chars, c.field);
    const int n = static_cast<int>(c.text.size());
    EXPECT_EQ(AddLeftSchemeCells(line.get()), c.added) << c.name;
    std::u16string text;
    // The bound ends the loop even if the text fills its whole array and no zero follows.
    for (int i = 0; i < kLineTextUnits && line->text[i] != 0; ++i) text.push_back(line->text[i]);
    if (c.added == 0) {
      EXPECT_EQ(text, c.text) << c.name;
      continue;
    }
    EXPECT_EQ(text, std::u16string(static_cast<size_t>(c.added), u'x') + c.text) << c.name;
    EXPECT_EQ(line->boxes[0][0], c.firstLeft) << c.name;
    EXPECT_EQ(line->scores[0], 0) << c.name;
    EXPECT_EQ(line->boxes[c.added][0], 60) << c.name;  // the first cell read before, moved on
    EXPECT_EQ(static_cast<int>(text.size()), n + c.added) << c.name;
  }
}

// With dropIcon the run's first piece (an icon printed close before the
// scheme) is left out; the pieces left must still be as wide as a scheme.
TEST(AddLeftSchemeCells, AnIconBeforeTheSchemeIsLeftOutWhenAsked) {
  struct IconCase {
    const char* name;
    bool dropIcon;
    std::vector<std::pair<int, int>> ink;
    int added;
    int firstLeft;
  };
  // The width left after the drop decides. Without the icon at 0 to 6, the run from 10 to 56 is 47
  // columns wide and passes, even as two pieces of touching letters. Of {10, 39} and {42, 56} only
  // 15 columns remain, too few. An icon 13 blank columns away is outside the run, so the piece
  // dropped is the h, and the 25 columns from 32 to 56 are too few as well.
  const IconCase kCases[] = {
      {"icon and h t t p : read whole", false, {{0, 6}, {10, 19}, {22, 29}, {32, 39}, {42, 51}, {54, 56}}, 6, 0},
      {"icon and h t t p : without the icon", true, {{0, 6}, {10, 19}, {22, 29}, {32, 39}, {42, 51}, {54, 56}}, 5, 10},
      {"icon and h t t p : touching letters", true, {{0, 6}, {10, 39}, {42, 56}}, 2, 10},
      {"two pieces: nothing left of a scheme", true, {{10, 39}, {42, 56}}, 0, 0},
      {"an icon far before the scheme is no part of the run: only the h is left out",
       true,
       {{0, 6}, {20, 29}, {32, 39}, {42, 51}, {54, 56}},
       0,
       0},
      {"a run without the icon too narrow for a scheme", true, {{30, 39}, {42, 51}, {54, 56}}, 0, 0},
  };
  for (const IconCase& c : kCases) {
    LineImage img(30, 200);
    for (const auto& [a, b] : c.ink) img.Fill(a, 5, b, 20);
    const std::u16string text = u"//www.a.cn";
    const auto chars = EvenChars(text, 60, 10, 5, 16);
    auto line = testsupport::MakeFieldLine(img, chars, kHintWeb);
    EXPECT_EQ(AddLeftSchemeCells(line.get(), c.dropIcon), c.added) << c.name;
    // With nothing added there is no first added cell, so firstLeft is only a filler in those
    // cases.
    if (c.added > 0) {
      EXPECT_EQ(line->boxes[0][0], c.firstLeft) << c.name;
      EXPECT_EQ(line->boxes[c.added][0], 60) << c.name;
    }
  }
}

// A missing line gives -1, so a caller can tell it from the 0 of a line that needed no cells.
TEST(AddLeftSchemeCells, NullLine) { EXPECT_EQ(AddLeftSchemeCells(nullptr), -1); }

}  // namespace
}  // namespace engine
