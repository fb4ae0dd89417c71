#include "engine/fields/second_pass/barred_ones.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_line_repairs.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::Answer;
using testsupport::DecodedLine;
using testsupport::FirstPassChar;
using testsupport::LineImage;
using testsupport::PathText;
using testsupport::Script;

// One cell of a made-up number line: its code, first column and width, and
// the rows its ink fills (the foot at row 10, the top at row 29).
struct Cell {
  char16_t code;
  int x, w;
  int low = 10, high = 29;
};

// The scripted classifier reads a strip by its width alone: widths not in
// the table read as an untrusted '8'.
void ReadByWidth(const std::map<int, std::pair<char16_t, int>>& byWidth) {
  Script() = [byWidth](const uint8_t*, int, int width, uint16_t* codes, int32_t* scores, int maxCount) {
    const auto it = byWidth.find(width);
    if (it == byWidth.end()) return Answer({{u'8', 900}}, codes, scores, maxCount);
    return Answer({it->second}, codes, scores, maxCount);
  };
}

std::unique_ptr<testsupport::LineFixture> CellLine(const std::vector<Cell>& cells, int field) {
  LineImage img(40, cells.back().x + cells.back().w + 4);
  std::vector<FirstPassChar> chars;
  for (const Cell& c : cells) {
    img.Fill(c.x, c.low, c.x + c.w - 1, c.high);
    chars.push_back({c.code, c.x, 10, c.w, 20, 80});
  }
  auto f = DecodedLine(std::move(img), chars, field);
  f->ctx->classify = testsupport::ScriptedClassify;
  return f;
}

TEST(ReadBarredOnesAsFours, AFoursBarReadAsAMarkBeforeItsStem) {
  // digits 12 wide; the bar 5 wide before a stem 6 wide: the stem alone
  // (width 6) reads '1', bar and stem together (width 12) read '4'
  struct Case {
    const char* name;
    int barLow, barHigh;  // the mark's rows
    std::pair<char16_t, int> together;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
    {"a low bar and the stem read as 4", 14, 15, {u'4', 400}, kHintMobile, u"5648"},
    {"a fax line alike", 14, 15, {u'4', 400}, kHintFax, u"5648"},
    {"a hyphen at half height stays", 19, 20, {u'4', 400}, kHintMobile, u"56-18"},
    {"a 4 reading worse than the 1 alone", 14, 15, {u'4', 620}, kHintMobile, u"56-18"},
    {"an address line is left alone", 14, 15, {u'4', 400}, kHintAddress, u"56-18"},
  };
  for (const Case& c : kCases) {
    auto f = CellLine({{u'5', 0, 12}, {u'6', 15, 12}, {u'-', 29, 5, c.barLow, c.barHigh}, {u'1', 35, 6}, {u'8', 44, 12}},
                      c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    ReadByWidth({{6, {u'1', 600}}, {12, c.together}});
    const int changed = ReadBarredOnesAsFours(f->ctx.get());
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
    EXPECT_EQ(changed, c.want == u"5648" ? 1 : 0) << c.name;
  }
  EXPECT_EQ(ReadBarredOnesAsFours(nullptr), -1);
}

TEST(ReadBarredOnesAsFours, AHyphenAsLowAsABarStays) {
  // a low mark before a stem 6 wide; mark and stem together read '4' at any width
  struct Case {
    const char* name;
    std::vector<Cell> cells;
    std::u16string want;
  };
  const Case kCases[] = {
    {"a bar beside its stem", {{u'5', 0, 12}, {u'6', 15, 12}, {u'-', 29, 5, 14, 15}, {u'1', 35, 6}, {u'8', 44, 12}},
     u"5648"},
    {"a mark standing apart from the 1",
     {{u'5', 0, 12}, {u'6', 15, 12}, {u'-', 29, 3, 14, 15}, {u'1', 35, 6}, {u'8', 44, 12}}, u"56-18"},
    {"a hyphen at the height of the line's other hyphen",
     {{u'5', 0, 12}, {u'-', 14, 5, 14, 15}, {u'6', 21, 12}, {u'-', 35, 5, 14, 15}, {u'1', 41, 6}, {u'8', 50, 12}},
     u"5-6-18"},
  };
  for (const Case& c : kCases) {
    auto f = CellLine(c.cells, kHintMobile);
    ASSERT_EQ(f->initResult, 1) << c.name;
    ReadByWidth({{6, {u'1', 600}}, {10, {u'4', 400}}, {12, {u'4', 400}}});
    ReadBarredOnesAsFours(f->ctx.get());
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
}

TEST(ReadBarredOnesAsFours, AFoursBarReadIntoTheWideDigitBefore) {
  // a 3 cell 19 wide that holds the 4's bar, the stem's cell 7 wide after it;
  // the line's other digits 12 wide. Cut after the 3's 14th column, the 3
  // (width 14) and the 4 (width 12) read best.
  struct Case {
    const char* name;
    int firstWidth;  // the 3's cell
    std::map<int, std::pair<char16_t, int>> byWidth;
    std::u16string want;
  };
  const std::map<int, std::pair<char16_t, int>> printed = {
      {19, {u'3', 700}}, {7, {u'1', 500}}, {14, {u'3', 400}}, {12, {u'4', 450}}};
  const Case kCases[] = {
    {"the cut moves left to the 4's bar", 19, printed, u"34966"},
    {"a digit as wide as the others keeps its cell", 14, printed, u"31966"},
    {"a 4 read too weakly",
     19,
     {{19, {u'3', 700}}, {7, {u'1', 500}}, {14, {u'3', 400}}, {12, {u'4', 700}}},
     u"31966"},
    {"a gain within the margin",
     19,
     {{19, {u'3', 450}}, {7, {u'1', 420}}, {14, {u'3', 400}}, {12, {u'4', 450}}},
     u"31966"},
  };
  for (const Case& c : kCases) {
    const int x = c.firstWidth;
    auto f = CellLine({{u'3', 0, x}, {u'1', x, 7}, {u'9', x + 10, 12}, {u'6', x + 25, 12}, {u'6', x + 40, 12}},
                      kHintTelephone);
    ASSERT_EQ(f->initResult, 1) << c.name;
    ReadByWidth(c.byWidth);
    ReadBarredOnesAsFours(f->ctx.get());
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
}

TEST(ReadBarredOnesAsFours, RunsFromTheLatinLineRepairTable) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadBarredOnesAsFours");
  ASSERT_EQ(step.size(), 1u);
  auto f = CellLine({{u'5', 0, 12}, {u'6', 15, 12}, {u'-', 29, 5, 14, 15}, {u'1', 35, 6}, {u'8', 44, 12}}, kHintMobile);
  ASSERT_EQ(f->initResult, 1);
  ReadByWidth({{6, {u'1', 600}}, {12, {u'4', 400}}});
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"5648");
}

}  // namespace
}  // namespace engine
