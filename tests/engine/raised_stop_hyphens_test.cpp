#include "engine/fields/second_pass/raised_stop_hyphens.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "engine/fields/second_pass/latin_line_repairs.h"
#include "tests/engine/field_line_fixture.h"
#include "tests/engine/mark_line_fixture.h"

namespace engine {
namespace {

using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;

// The shape of the marks read as '.'.
enum class Mark { kMidBar, kFootDot, kMidDot, kTopBar, kLowBar };

// A line of solid glyphs 10 columns wide, 3 apart, one per code of text. The
// line's rows count upward as the page's do (row 0 is its foot): letters and
// digits stand on row 10 and rise to row 25 (16 rows); a blank is an empty
// cell; a '.' is a bar 8 wide and 4 high at rows 15..18 (a hyphen), a dot
// 4 x 4 on row 10 (a stop), a dot 3 wide and 4 high at rows 15..18 (a middle
// dot, narrower than high), a bar 8 x 4 at the letters' top (rows 22..25),
// or a bar 8 x 3 under their foot (rows 5..7, an underscore).
std::unique_ptr<LineFixture> MarkLine(const std::u16string& text, Mark mark, int field) {
  return testsupport::MarkLineWith(text, field, [mark](LineImage& img, int x) {
    if (mark == Mark::kMidBar) img.Fill(x + 1, 15, x + 8, 18);
    if (mark == Mark::kFootDot) img.Fill(x + 3, 10, x + 6, 13);
    if (mark == Mark::kMidDot) img.Fill(x + 3, 15, x + 5, 18);
    if (mark == Mark::kTopBar) img.Fill(x + 1, 22, x + 8, 25);
    if (mark == Mark::kLowBar) img.Fill(x + 1, 5, x + 8, 7);
  });
}

TEST(ReadRaisedStopsAsHyphens, AWideStopAtTheLettersMiddleIsAHyphen) {
  struct Case {
    const char* name;
    std::u16string text;
    Mark mark;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a ward's suffix", u"Sample.ku", Mark::kMidBar, 11, u"Sample-ku"},
      {"an address number", u"2-8.14", Mark::kMidBar, 13, u"2-8-14"},
      {"blanks beside the mark", u"Sample . ku", Mark::kMidBar, 11, u"Sample - ku"},
      {"a post code line", u"123.4567", Mark::kMidBar, 12, u"123-4567"},
      {"a stop on the foot stays", u"Main St.5", Mark::kFootDot, 11, u"Main St.5"},
      {"a middle dot narrower than high stays", u"Sample.ku", Mark::kMidDot, 11, u"Sample.ku"},
      {"a bar at the letters' top stays", u"Sample.ku", Mark::kTopBar, 11, u"Sample.ku"},
      {"at the line's end it stays", u"Sample Road.", Mark::kMidBar, 11, u"Sample Road."},
      {"a company line is left", u"Acme.Sample", Mark::kMidBar, 10, u"Acme.Sample"},
      {"a web line is left", u"acme.com", Mark::kMidBar, 8, u"acme.com"},
  };
  for (const Case& c : kCases) {
    auto f = MarkLine(c.text, c.mark, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadRaisedStopsAsHyphens(f->ctx.get()), c.want == c.text ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadRaisedStopsAsHyphens(nullptr), -1);
}

TEST(ReadAddressMarksByPlace, AnAddressMarkIsReadByWhereItsInkStands) {
  struct Case {
    const char* name;
    std::u16string text;  // each '.' drawn as mark, then read as readAs
    Mark mark;
    char16_t readAs;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a stop read as a hyphen", u"acme.com.sg", Mark::kFootDot, u'-', 7, u"acme.com.sg"},
      {"a hyphen read as a stop", u"acme.build.com", Mark::kMidBar, u'.', 7, u"acme-build-com"},
      {"a web host's hyphen read as a stop", u"acme.build", Mark::kMidBar, u'.', 8, u"acme-build"},
      {"a web host's hyphen on the foot stays", u"acme.build", Mark::kFootDot, u'-', 8, u"acme-build"},
      {"a stop stays", u"jane.lee", Mark::kFootDot, u'.', 7, u"jane.lee"},
      {"a hyphen stays", u"jane.lee", Mark::kMidBar, u'-', 7, u"jane-lee"},
      {"a mark at the letters' top stays", u"jane.lee", Mark::kTopBar, u'-', 7, u"jane-lee"},
      {"an address line is left", u"Sample.ku", Mark::kFootDot, u'-', 11, u"Sample-ku"},
      {"an underscore read as a stop", u"jane.lee@x", Mark::kLowBar, u'.', 7, u"jane_lee@x"},
      {"an underscore read as a hyphen", u"jane.lee@x", Mark::kLowBar, u'-', 7, u"jane_lee@x"},
      {"no '@': no user name", u"jane.lee", Mark::kLowBar, u'.', 7, u"jane.lee"},
      {"a web line has no user name", u"jane.lee@x", Mark::kLowBar, u'.', 8, u"jane.lee@x"},
  };
  for (const Case& c : kCases) {
    auto f = MarkLine(c.text, c.mark, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    int marks = 0;
    for (uint64_t i = 0; i < f->ctx->path.count; ++i) {
      if (f->ctx->path.items[i].code == '.') {
        f->ctx->path.items[i].code = c.readAs;
        ++marks;
      }
    }
    std::u16string read = c.text;
    for (char16_t& u : read) u = u == u'.' ? c.readAs : u;
    EXPECT_EQ(ReadAddressMarksByPlace(f->ctx.get()), read == c.want ? 0 : marks) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadAddressMarksByPlace(nullptr), -1);
}

// A stop on the foot in a cell whose top holds the arm of the glyph before
// (its ink running in across the gap: an r's arm over "r.co"), or, for the
// colon, an upper dot standing alone; the cell is read as t.
TEST(ReadAddressMarksByPlace, AStopUnderTheArmOfTheLetterBeforeIsAStop) {
  const struct {
    const char* name;
    bool arm;
    int field;
    int sunk;  // rows the dot stands under the letters' foot
    std::u16string want;
  } kCases[] = {
      {"an e-mail host", true, 7, 0, u"harbor.co"},
      {"a web host", true, 8, 0, u"harbor.co"},
      {"a colon's dots stay a letter", false, 8, 0, u"harbortco"},
      {"an address line is left", true, 11, 0, u"harbortco"},
      {"a round dot sunk under the foot", true, 7, 2, u"harbor.co"},
      {"a blot sunk too far is no stop", true, 7, 3, u"harbortco"},
  };
  for (const auto& c : kCases) {
    const bool arm = c.arm;
    const int sunk = c.sunk;
    auto f = testsupport::MarkLineWith(u"harbor.co", c.field, [arm, sunk](LineImage& img, int x) {
      img.Fill(x + 3, 10 - sunk, x + 6, 13 - sunk);
      if (arm) img.Fill(x - 4, 22, x + 2, 25);
      if (!arm) img.Fill(x + 3, 20, x + 6, 23);
    });
    ASSERT_EQ(f->initResult, 1) << c.name;
    for (uint64_t i = 0; i < f->ctx->path.count; ++i) {
      if (f->ctx->path.items[i].code == '.') f->ctx->path.items[i].code = 't';
    }
    EXPECT_EQ(ReadAddressMarksByPlace(f->ctx.get()), c.want == u"harbortco" ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
}

TEST(ReadRaisedStopsAsHyphens, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadRaisedStopsAsHyphens");
  ASSERT_EQ(step.size(), 1u);
  auto f = MarkLine(u"Sample.ku", Mark::kMidBar, 11);
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"Sample-ku");
}

}  // namespace
}  // namespace engine
