/*
 * Draws synthetic number lines whose gaps hold bars, strokes or dots, and checks which of those
 * marks become '-' in the decoded path. GapLine paints the picture and pairs it with a path that
 * reads each gap as a blank; ReadAsDigit takes the same line and overwrites the gap's code with a
 * digit, so one set of pictures serves both repairs. Each repair is called directly over a table
 * of cases, then through its entry in the Latin line repair table. The field number matters as
 * much as the ink: the same bar is mended on one kind of line and left on another.
 */
#include "engine/fields/second_pass/digit_hyphens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/fields/second_pass/first_reading_digits.h"
#include "engine/fields/second_pass/latin_line_repairs.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::DecodedLine;
using testsupport::FirstPassChar;
using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;

// What the blank cells of a line hold.
enum class Gap {
  kEmpty,
  kMidBar,
  kFootBar,
  kTopBar,
  kStroke,
  kDot,
  kLongBar,
  kBarAndSpeck,
  kBarAndStrayAbove,
  kBarAndBlobAbove,
  kBarAndHair,
  kBarOnThinStem,
  kBarAndCurveBefore
};

// A line of solid glyphs 10 columns wide and 20 rows high (rows 10..29), one
// per code of text, 2 columns apart; a blank ' ' is an empty cell 14 columns
// wide, a blank '~' such a cell holding what gap says (a long bar widens it to
// 30). The path is text over the cells, '~' read as a blank.
std::unique_ptr<LineFixture> GapLine(const std::u16string& text, Gap gap, int field) {
  const int blankWidth = gap == Gap::kLongBar ? 30 : 14;
  // Every code is allowed the widest cell plus its gap, so the glyphs fit whatever the text:
  // "531~0742" gets 8 * 16 + 4 = 132 columns and uses 7 * 12 + 16 = 100.
  LineImage img(40, static_cast<int>(text.size()) * (blankWidth + 2) + 4);
  std::vector<FirstPassChar> chars;
  int x = 0;
  for (char16_t c : text) {
    const bool blank = c == u' ' || c == u'~';
    const int w = c == u'~' ? blankWidth : blank ? 14 : 10;
    // A plain space has to be caught before the gap branches, or it would be painted with the bar
    // meant for '~'.
    if (c == u' ') {
    } else if (!blank) {
      img.Fill(x, 10, x + w - 1, 29);
    } else if (gap == Gap::kMidBar || gap == Gap::kLongBar) {
      // In a 14-column cell the bar covers x + 2 to x + 11, as wide as a digit, with 2 clear
      // columns at either side; in a 30-column cell it is 26 wide.
      img.Fill(x + 2, 18, x + w - 3, 21);  // 4 rows about the middle
    } else if (gap == Gap::kFootBar) {
      img.Fill(x + 2, 26, x + w - 3, 29);
    } else if (gap == Gap::kTopBar) {
      img.Fill(x + 2, 10, x + w - 3, 13);
    } else if (gap == Gap::kStroke) {
      img.Fill(x + 5, 10, x + 7, 29);
    } else if (gap == Gap::kDot) {
      img.Fill(x + 5, 18, x + 7, 20);
    } else if (gap == Gap::kBarAndSpeck) {
      img.Fill(x + 2, 18, x + w - 3, 21);
      // Rows 22..24 stay blank, so the speck is ink apart from the bar and not a thickening of it.
      img.Fill(x + 2, 25, x + 3, 26);  // a speck below the bar
    } else if (gap == Gap::kBarAndStrayAbove) {
      img.Fill(x + 2, 18, x + w - 3, 21);
      // 2 x 8 = 16 pixels against the bar's 10 x 4 = 40, starting 5 rows above the glyphs' top;
      // the lighter piece is expected to be ignored.
      img.Fill(x + 7, 5, x + 8, 12);  // a thin stroke of the line above
    } else if (gap == Gap::kBarAndBlobAbove) {
      img.Fill(x + 2, 18, x + w - 3, 21);
      // 10 x 8 = 80 pixels, twice the bar's 40, over the same rows as the thin stroke, so only the
      // weight of the ink above separates the two cases.
      img.Fill(x + 2, 5, x + w - 3, 12);  // ink heavier than the bar
    } else if (gap == Gap::kBarAndHair) {
      img.Fill(x + 2, 18, x + w - 3, 21);
      // The hair starts on the row right under the bar and so is joined to it: the bar's outline
      // grows to 10 rows although only 6 pixels are added.
      img.Fill(x + w - 3, 22, x + w - 3, 27);  // a one-pixel hair hanging from the bar's end
    } else if (gap == Gap::kBarAndCurveBefore) {
      img.Fill(x + 2, 18, x + w - 3, 21);
      // The glyph before ends at x - 3, so this column lies in the 2-column space between the
      // cells, outside both of them.
      img.Fill(x - 2, 14, x - 2, 21);  // the digit before reaches a column past its cell
    } else if (gap == Gap::kBarOnThinStem) {
      img.Fill(x + 2, 18, x + w - 3, 21);
      img.Fill(x + 7, 10, x + 7, 29);  // a thin digit's stem through the bar
    }
    // A gap is entered as a blank whatever was drawn in it, so the path alone cannot tell a bar
    // from a word space; the repair has to look at the image.
    chars.push_back({blank ? u' ' : c, x, 10, w, 20, 80});
    x += w + 2;
  }
  auto f = DecodedLine(std::move(img), chars, field);
  return f;
}

TEST(RestoreDigitHyphens, AFlatBarAtTheDigitsMiddleIsAHyphen) {
  struct Case {
    const char* name;
    std::u16string text;
    Gap gap;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a post code's hyphen", u"531~0742", Gap::kMidBar, 11, u"531-0742"},
      {"every gap of an address number", u"3~11~25", Gap::kMidBar, 13, u"3-11-25"},
      {"blanks beside the bar's cell", u"61 ~ 08", Gap::kMidBar, 11, u"61 - 08"},
      {"a company line too", u"Unit 3~4", Gap::kMidBar, 10, u"Unit 3-4"},
      {"a post code line too", u"462~0913", Gap::kMidBar, 12, u"462-0913"},
      {"a word space holds no ink", u"531 0742", Gap::kMidBar, 11, u"531 0742"},
      {"a bar on the foot is no hyphen", u"531~0742", Gap::kFootBar, 11, u"531 0742"},
      {"nor one at the top", u"531~0742", Gap::kTopBar, 11, u"531 0742"},
      {"a tall stroke is no hyphen", u"531~0742", Gap::kStroke, 11, u"531 0742"},
      {"a dot is no hyphen", u"531~0742", Gap::kDot, 11, u"531 0742"},
      {"a bar longer than a digit is a rule", u"531~0742", Gap::kLongBar, 11, u"531 0742"},
      {"other ink in the gap", u"531~0742", Gap::kBarAndSpeck, 11, u"531 0742"},
      {"a digit's curve reaching the blanks", u"340~16", Gap::kBarAndCurveBefore, 11, u"340-16"},
      {"between letters it is left", u"ab~cd", Gap::kMidBar, 11, u"ab cd"},
      {"a phone line is left", u"531~0742", Gap::kMidBar, 3, u"531 0742"},
  };
  for (const Case& c : kCases) {
    auto f = GapLine(c.text, c.gap, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    const int changed = RestoreDigitHyphens(f->ctx.get());
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
    // No input text holds a '-', so the hyphens wanted equal the changes made: 2 for "3-11-25", 0
    // for a line left alone.
    EXPECT_EQ(changed, static_cast<int>(std::count(c.want.begin(), c.want.end(), u'-'))) << c.name;
  }
  EXPECT_EQ(RestoreDigitHyphens(nullptr), -1);
}

TEST(RestoreDigitHyphens, RunsFromTheLatinLineRepairTable) {
  // The step is looked up by name; a size of 1 shows that the table holds it, and running that
  // step alone keeps other repairs from touching the text.
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("RestoreDigitHyphens");
  ASSERT_EQ(step.size(), 1u);
  for (int field : {11, 7}) {  // an address line is mended, an e-mail line left alone
    auto f = GapLine(u"531~0742", Gap::kMidBar, field);
    ASSERT_EQ(f->initResult, 1);
    RunLatinLineRepairs(f->ctx.get(), step);
    EXPECT_TRUE(PathText(f->ctx.get()) == (field == 11 ? u"531-0742" : u"531 0742")) << field;
  }
}

// A GapLine whose '~' cells were read as the digit given.
std::unique_ptr<LineFixture> ReadAsDigit(const std::u16string& text, Gap gap, int field, char16_t digit) {
  auto f = GapLine(text, gap, field);
  for (size_t i = 0; i < text.size(); ++i) {
    // Path items are taken to match the text one for one. Only the code changes; the cell's
    // columns and the ink under it stay as GapLine made them.
    if (text[i] == u'~') f->ctx->path.items[i].code = digit;
  }
  return f;
}

TEST(ReadFlatDigitsAsHyphens, ADigitThatIsAFloatingBarIsAHyphen) {
  struct Case {
    const char* name;
    std::u16string text;
    Gap gap;
    int field;
    char16_t digit;
    std::u16string want;
  };
  // The digit given is just what the cell was misread as; the ink decides. With '4' in the gap, a
  // middle bar turns "55749936" into "557-9936", while a foot bar, a top bar or a bar on a stem
  // leaves the 4 in place.
  const Case kCases[] = {
      {"after a country code", u"+81~70~9536", Gap::kMidBar, 6, u'9', u"+81-70-9536"},
      {"between groups of a fax", u"557~9936", Gap::kMidBar, 5, u'4', u"557-9936"},
      {"a telephone line too", u"03~5252", Gap::kMidBar, 3, u'9', u"03-5252"},
      {"a bar on the foot stays", u"557~9936", Gap::kFootBar, 5, u'4', u"55749936"},
      {"nor one at the top", u"557~9936", Gap::kTopBar, 5, u'4', u"55749936"},
      {"a tall stroke is a digit", u"557~9936", Gap::kStroke, 5, u'1', u"55719936"},
      {"a stroke of the line above left out", u"187~0385", Gap::kBarAndStrayAbove, 6, u'7', u"187-0385"},
      {"ink above heavier than the bar stays", u"187~0385", Gap::kBarAndBlobAbove, 6, u'7', u"18770385"},
      {"a hair hanging from the bar left out", u"+44~70", Gap::kBarAndHair, 6, u'5', u"+44-70"},
      {"a thin stem through the bar is a digit", u"557~9936", Gap::kBarOnThinStem, 5, u'4', u"55749936"},
      {"no digit after it", u"557~", Gap::kMidBar, 5, u'4', u"5574"},
      {"an address line is left", u"557~9936", Gap::kMidBar, 11, u'4', u"55749936"},
  };
  for (const Case& c : kCases) {
    auto f = ReadAsDigit(c.text, c.gap, c.field, c.digit);
    ASSERT_EQ(f->initResult, 1) << c.name;
    const int changed = ReadFlatDigitsAsHyphens(f->ctx.get());
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
    EXPECT_EQ(changed, static_cast<int>(std::count(c.want.begin(), c.want.end(), u'-'))) << c.name;
  }
  EXPECT_EQ(ReadFlatDigitsAsHyphens(nullptr), -1);
}

// Runs the two repairs in sequence, since the second could undo the first: a cell whose first
// reading was 7 must keep its new hyphen when first-reading digits are restored.
TEST(ReadFlatDigitsAsHyphens, TheFirstReadingsDigitIsNotGivenBack) {
  auto f = ReadAsDigit(u"187~0385", Gap::kBarAndStrayAbove, 6, u'7');
  ASSERT_EQ(f->initResult, 1);
  LineContext* ctx = f->ctx.get();
  // Item 3 is the '~' of "187~0385". Its score must be raised before the hyphen repair runs, so
  // that the cell carries a poor match into both steps.
  ctx->path.items[3].score = kPoorDigitDistance + 100;  // the decoder matched its 7 poorly
  for (uint64_t i = 0; i < ctx->firstReading.count; ++i) {
    // The two readings are matched by start column, so their items need not share an index.
    if (ctx->firstReading.items[i].startColumn == ctx->path.items[3].startColumn) ctx->firstReading.items[i].code = u'7';
  }
  // Stops here unless the hyphen was made, as the zero expected next would otherwise prove
  // nothing.
  ASSERT_EQ(ReadFlatDigitsAsHyphens(ctx), 1);
  EXPECT_EQ(RestoreFirstReadingDigits(ctx, 0), 0);
  EXPECT_TRUE(PathText(ctx) == u"187-0385");
}

TEST(ReadFlatDigitsAsHyphens, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadFlatDigitsAsHyphens");
  ASSERT_EQ(step.size(), 1u);
  auto f = ReadAsDigit(u"557~9936", Gap::kMidBar, 6, u'9');
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"557-9936");
}

}  // namespace
}  // namespace engine
