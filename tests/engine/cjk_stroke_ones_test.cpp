/*
 * Checks the step that takes a narrow 1, read between a Chinese character and a number, back into
 * the character as its own last stroke. Each test draws a line of solid cells, decodes it through
 * the line fixture, runs the join on the resulting context and reads back the path, which the join
 * changes in place.
 */
#include "engine/fields/second_pass/cjk_stroke_ones.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::DecodedLine;
using testsupport::FirstPassChar;
using testsupport::LineImage;
using testsupport::PathText;

// One cell of a made-up line: its code, first column and width; ink fills
// the cell on rows 10..29 unless it is a blank.
struct Cell {
  char16_t code;
  int x, w;
};

// The image is sized from the last cell plus 4 spare columns, so cells must not be empty and must
// run from left to right.
std::unique_ptr<testsupport::LineFixture> CellLine(const std::vector<Cell>& cells, int field) {
  LineImage img(40, cells.back().x + cells.back().w + 4);
  std::vector<FirstPassChar> chars;
  for (const Cell& c : cells) {
    if (c.code != u' ') img.Fill(c.x, 10, c.x + c.w - 1, 29);
    chars.push_back({c.code, c.x, 10, c.w, 20, 80});
  }
  return DecodedLine(std::move(img), chars, field);
}

TEST(JoinStrokeOnesToCharacters, AStrokeCutOffBeforeANumberIsTheCharactersOwn) {
  // Chinese characters 30 columns wide, 4 apart; digits 14 wide, a 1 6.
  const std::vector<Cell> head = {{u'东', 0, 30}, {u'风', 34, 30}};
  struct Case {
    const char* name;
    std::vector<Cell> tail;
    int field;
    std::u16string want;
  };
  // In the first case 路 covers columns 68 to 97 and the 4-wide stroke starts at 98, with no gap,
  // before a 7: it is joined. Starting at 102, being 8 wide, or standing before 号 each keeps the
  // 1.
  const Case kCases[] = {
      {"a stroke run on from the character", {{u'路', 68, 30}, {u'1', 98, 4}, {u'7', 106, 14}, {u'6', 124, 14}}, 11,
       u"东风路76"},
      {"a narrow character's wall", {{u'园', 68, 24}, {u'1', 92, 6}, {u'2', 102, 14}, {u'1', 120, 6}}, 11,
       u"东风园21"},
      {"in a number line too", {{u'机', 68, 30}, {u'1', 98, 4}, {u'3', 106, 14}, {u'9', 124, 14}}, 6, u"东风机39"},
      {"a 1 apart from the character stays", {{u'路', 68, 30}, {u'1', 102, 6}, {u'7', 112, 14}}, 11, u"东风路17"},
      {"a 1 touching a full character stays", {{u'路', 68, 30}, {u'1', 98, 8}, {u'7', 110, 14}}, 11, u"东风路17"},
      {"a 1 not before a digit stays", {{u'路', 68, 30}, {u'1', 98, 4}, {u'号', 106, 30}}, 11, u"东风路1号"},
  };
  for (const Case& c : kCases) {
    std::vector<Cell> cells = head;
    cells.insert(cells.end(), c.tail.begin(), c.tail.end());
    auto f = CellLine(cells, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    const int joined = JoinStrokeOnesToCharacters(f->ctx.get());
    // A join takes one item off the path: 东风路176 has 6 cells and 东风路76 has 5 items, so the call
    // must return 1. An unchanged length must go with 0.
    EXPECT_EQ(joined, PathText(f->ctx.get()).size() < cells.size() ? 1 : 0) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(JoinStrokeOnesToCharacters(nullptr), -1);
}

TEST(JoinStrokeOnesToCharacters, TheCharacterReachesOverTheStroke) {
  auto f = CellLine({{u'东', 0, 30}, {u'风', 34, 30}, {u'路', 68, 30}, {u'1', 98, 4}, {u'7', 106, 14}}, 11);
  ASSERT_EQ(f->initResult, 1);
  ASSERT_EQ(JoinStrokeOnesToCharacters(f->ctx.get()), 1);
  // The stroke starts at 98 and is 4 wide, so the last column of the joined 路 is 98 + 4 - 1 = 101.
  EXPECT_EQ(f->ctx->path.items[2].endColumn, 101);
}

}  // namespace
}  // namespace engine
