/*
 * Checks the repair that tells the letter o from the digit 0 by its height and neighbours in
 * e-mail and web lines. The glyphs are plain blocks in two heights, so no letter shape can
 * influence the outcome. SizedLine draws the blocks and lays a path over them; the repair then
 * edits that path in place, called directly or through the repair table, and PathText reads it
 * back.
 */
#include "engine/fields/second_pass/round_letter_height.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/fields/second_pass/latin_line_repairs.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::FirstPassChar;
using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;

// A line of solid glyphs, 6 columns wide and 3 apart, one per code of text;
// sizes[i] 's' draws glyph i as tall as a small letter (14 rows), 't' as tall
// as a digit (20 rows), both standing on row 29. The path is text over them.
std::unique_ptr<LineFixture> SizedLine(const std::u16string& text, const std::string& sizes, int field) {
  LineImage img(40, static_cast<int>(text.size()) * 9 + 2);
  std::vector<FirstPassChar> chars;
  for (size_t i = 0; i < text.size(); ++i) {
    const int x = static_cast<int>(i) * 9;
    // Row 29 is the last ink row, so a top of 16 gives 14 rows and 10 gives 20. sizes needs a
    // letter for each character of text.
    const int top = sizes[i] == 't' ? 10 : 16;
    img.Fill(x, top, x + 5, 29);
    chars.push_back({text[i], x, top, 6, 30 - top, 80});
  }
  auto f = std::make_unique<LineFixture>(std::move(img), chars, field, 0, 20);
  LineContext* ctx = f->ctx.get();
  ctx->fieldCode = static_cast<uint8_t>(field);
  // Drops whatever path the fixture built, so that the cells are exactly the codes of text over
  // their blocks.
  ctx->path.count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    S_Character ch{};
    ch.code = text[i];
    ch.startColumn = static_cast<int>(i) * 9;
    ch.endColumn = ch.startColumn + 5;
    ch.score = 300;
    ctx->path.push_back(ch);
  }
  return f;
}

TEST(SizeRoundLetters, HeightTellsTheLetterOFromTheDigitZero) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string sizes;
    int field;
    std::u16string want;
    int changed;
  };
  // In nta020 the first 0 is 14 rows high like n and a, so it becomes o; the last is 20 rows high
  // like the 2 and stays. In a0 only the a is left to measure against, so nothing changes.
  const Case kCases[] = {
      {"a short 0 after letters is o", u"jinqia0", "sssssss", 7, u"jinqiao", 1},
      {"a short 0 before digits is o, the tall one stays", u"nta020", "stsstt", 7, u"ntao20", 1},
      {"a tall 0 between letters stays a digit", u"can0n", "ssstss", 7, u"can0n", 0},
      {"a tall o beside a digit is 0", u"an5o", "sstt", 7, u"an50", 1},
      {"a short o beside a digit stays o", u"an5o", "ssts", 7, u"an5o", 0},
      {"a web address line too", u"sina0", "sssss", 8, u"sinao", 1},
      {"other fields are left alone", u"jinqia0", "sssssss", 10, u"jinqia0", 0},
      {"one small letter gives no measure", u"a0", "ss", 7, u"a0", 0},
  };
  for (const Case& c : kCases) {
    auto f = SizedLine(c.text, c.sizes, c.field);
    // The path means nothing if the fixture failed to set up its context, so the test stops here.
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(SizeRoundLetters(f->ctx.get()), c.changed) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  // A missing context gives -1, distinct from the 0 of a line with nothing to change.
  EXPECT_EQ(SizeRoundLetters(nullptr), -1);
}

// Runs the repair as the table does, by its named step alone, so the entry itself and its field
// condition are tested along with the function.
TEST(SizeRoundLetters, RunsAloneFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("SizeRoundLetters");
  ASSERT_EQ(step.size(), 1u);
  for (int field : {7, 10}) {  // an e-mail line is mended, a company line left alone
    auto f = SizedLine(u"jinqia0", "sssssss", field);
    ASSERT_EQ(f->initResult, 1);
    RunLatinLineRepairs(f->ctx.get(), step);
    EXPECT_TRUE(PathText(f->ctx.get()) == (field == 7 ? u"jinqiao" : u"jinqia0")) << field;
  }
}

}  // namespace
}  // namespace engine
