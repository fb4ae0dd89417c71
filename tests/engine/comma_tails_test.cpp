#include "engine/fields/second_pass/comma_tails.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/fields/second_pass/latin_line_repairs.h"
#include "tests/engine/field_line_fixture.h"
#include "tests/engine/mark_line_fixture.h"

namespace engine {
namespace {

using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;

// The shape of the marks read as '.'.
enum class Mark {
  kTail, kDot, kWideTail, kStopComma, kCommaStop, kStopApartComma, kWideComma,
  kShortTail, kBlurredTail, kLowDot, kBlot
};

// A line of solid glyphs 10 columns wide, 3 apart, one per code of text. The
// line's rows count upward as the page's do (row 0 is its foot): letters and
// digits stand on row 10 and rise to row 25; a '.' is a dot 4 x 4 on row 10,
// a tail 3 wide from row 5 to row 12 (a comma), a tail 8 wide, a stop and a
// comma run together (a dot 4 x 4, a bridge, and a comma's head 4 x 4 on
// row 10 with its tail 3 wide down to row 5 under its right side), the
// same mirrored (the comma first), a stop and a comma apart (a blank column
// between them), one wide comma (a head 6 wide on rows 9..13 whose tail
// sweeps right, down to row 5), or as blur leaves them: a short tail 3 x 5
// one row below the foot, a tail 4 x 5 two rows below, a dot 4 x 4 one row
// below, or a blot 7 x 11 one row below.
std::unique_ptr<LineFixture> MarkLine(const std::u16string& text, Mark mark, int field) {
  return testsupport::MarkLineWith(text, field, [mark](LineImage& img, int x) {
    if (mark == Mark::kDot) img.Fill(x, 10, x + 3, 13);
    if (mark == Mark::kTail) img.Fill(x, 5, x + 2, 12);
    if (mark == Mark::kWideTail) img.Fill(x, 5, x + 7, 12);
    if (mark == Mark::kStopComma) {
      img.Fill(x, 10, x + 8, 13);
      img.Fill(x + 6, 5, x + 8, 9);
    }
    if (mark == Mark::kCommaStop) {
      img.Fill(x, 10, x + 8, 13);
      img.Fill(x, 5, x + 2, 9);
    }
    if (mark == Mark::kStopApartComma) {
      img.Fill(x, 10, x + 3, 13);
      img.Fill(x + 5, 10, x + 8, 13);
      img.Fill(x + 6, 5, x + 8, 9);
    }
    if (mark == Mark::kShortTail) img.Fill(x, 9, x + 2, 13);     // 3 x 5, one row below the foot
    if (mark == Mark::kBlurredTail) img.Fill(x, 8, x + 3, 12);   // 4 x 5, two rows below
    if (mark == Mark::kLowDot) img.Fill(x, 9, x + 3, 12);        // 4 x 4, one row below
    if (mark == Mark::kBlot) img.Fill(x, 9, x + 6, 19);          // 7 x 11, one row below
    if (mark == Mark::kWideComma) {
      img.Fill(x, 9, x + 5, 13);
      img.Fill(x + 4, 5, x + 8, 8);
    }
  });
}

TEST(ReadTailedStopsAsCommas, AStopHangingBelowTheLineIsAComma) {
  struct Case {
    const char* name;
    std::u16string text;
    Mark mark;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"after a house number", u"3-11-25. Ridge Road", Mark::kTail, 11, u"3-11-25, Ridge Road"},
      {"at the line's end", u"Harbour Road.", Mark::kTail, 13, u"Harbour Road,"},
      {"before a capital", u"Lumvale.Sampleland", Mark::kTail, 11, u"Lumvale,Sampleland"},
      {"a company line", u"Acme. Inc", Mark::kTail, 10, u"Acme, Inc"},
      {"a dot on the line stays", u"3-11-25. Ridge Road", Mark::kDot, 11, u"3-11-25. Ridge Road"},
      {"a mark as wide as high stays", u"Bldg 3. Ridge", Mark::kWideTail, 11, u"Bldg 3. Ridge"},
      {"after a descender no foot", u"Bldg. 3", Mark::kTail, 11, u"Bldg. 3"},
      {"a host name's stop", u"Acme.com", Mark::kTail, 13, u"Acme.com"},
      {"after a mark", u"3-. Ridge", Mark::kTail, 11, u"3-. Ridge"},
      {"a web address is left", u"Lumvale.Sampleland", Mark::kTail, 8, u"Lumvale.Sampleland"},
      // Blurred print: a short tail, or a low mark higher than wide, outside company lines.
      {"blurred, a row below, half again as high", u"Sampleton. NY 12345", Mark::kShortTail, 11,
       u"Sampleton, NY 12345"},
      {"blurred, two rows below, higher than wide", u"NY 12345. USA", Mark::kBlurredTail, 11, u"NY 12345, USA"},
      {"blurred, in a note", u"Sample Road. Sampleton", Mark::kBlurredTail, 13, u"Sample Road, Sampleton"},
      {"blurred, a company keeps its stop", u"Acme Inc. Sample", Mark::kShortTail, 10, u"Acme Inc. Sample"},
      {"blurred, a dot a row below stays", u"Sample St. Sampleton", Mark::kLowDot, 11, u"Sample St. Sampleton"},
      {"blurred, a blot over 0.6 of the letter height stays", u"Sampleton. NY", Mark::kBlot, 11, u"Sampleton. NY"},
  };
  for (const Case& c : kCases) {
    auto f = MarkLine(c.text, c.mark, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadTailedStopsAsCommas(f->ctx.get()), c.want == c.text ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadTailedStopsAsCommas(nullptr), -1);
}

TEST(SplitStopCommaMarks, AStopWithACommaTailOnItsRightIsAStopAndAComma) {
  struct Case {
    const char* name;
    std::u16string text;
    Mark mark;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"after a descender", u"Rdg. 5", Mark::kStopApartComma, 11, u"Rdg., 5"},
      {"after a digit", u"Pier 3. Lane", Mark::kStopApartComma, 11, u"Pier 3., Lane"},
      {"a company's ending", u"Acme Co. Ltd", Mark::kStopComma, 10, u"Acme Co., Ltd"},
      {"a company's ending apart", u"Acme Co. Ltd", Mark::kStopApartComma, 10, u"Acme Co., Ltd"},
      {"a note", u"Sq. 4", Mark::kStopApartComma, 13, u"Sq., 4"},
      {"a wide comma in an address stays", u"Ward 9. Lane", Mark::kWideComma, 11, u"Ward 9. Lane"},
      {"one mark in an address stays", u"Pier 3. Lane", Mark::kStopComma, 11, u"Pier 3. Lane"},
      {"a wide comma in a note stays", u"Sq. 4", Mark::kWideComma, 13, u"Sq. 4"},
      {"a lone stop stays", u"Rdg. 5", Mark::kDot, 11, u"Rdg. 5"},
      {"a narrow comma stays for the other rule", u"Rdg. 5", Mark::kTail, 11, u"Rdg. 5"},
      {"a tail on the left stays", u"Rdg. 5", Mark::kCommaStop, 11, u"Rdg. 5"},
      {"after a mark", u"5-. 4", Mark::kStopComma, 11, u"5-. 4"},
      {"a web address is left", u"Rdg. 5", Mark::kStopComma, 8, u"Rdg. 5"},
  };
  for (const Case& c : kCases) {
    auto f = MarkLine(c.text, c.mark, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(SplitStopCommaMarks(f->ctx.get()), c.want == c.text ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
    // The comma takes the right part of the mark's cell.
    const size_t comma = c.want.find(u',');
    if (c.want != c.text && comma != std::u16string::npos) {
      const S_Character& stop = f->ctx->path.items[comma - 1];
      const S_Character& tail = f->ctx->path.items[comma];
      EXPECT_EQ(tail.startColumn, stop.endColumn + 1) << c.name;
      EXPECT_LT(stop.startColumn, stop.endColumn) << c.name;
    }
  }
  EXPECT_EQ(SplitStopCommaMarks(nullptr), -1);
}

TEST(SplitStopCommaMarks, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("SplitStopCommaMarks");
  ASSERT_EQ(step.size(), 1u);
  auto f = MarkLine(u"Rdg. 5", Mark::kStopApartComma, 11);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"Rdg., 5");
}

TEST(ReadTailedStopsAsCommas, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadTailedStopsAsCommas");
  ASSERT_EQ(step.size(), 1u);
  auto f = MarkLine(u"Lumvale.Sampleland", Mark::kTail, 11);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"Lumvale,Sampleland");
}

}  // namespace
}  // namespace engine

