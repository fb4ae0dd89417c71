#include "engine/recognition/cjk_half_join.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;

// One horizontal line entry (entry 0) 38 high over one TextWord of two
// pieces: the first ends after cell `split`.
struct JoinFixture : CellFixture {
  WordPiece head{};
  WordPiece tail{};
  TextWord word{};
  JoinFixture() {
    word.x0 = 0;
    word.x1 = 400;
    word.y0 = 0;
    word.y1 = 38;
    word.pieces[0] = &head;
    word.pieces[1] = &tail;
    word.pieceCount = 2;
    word.fieldHint = kNoFieldHint;
  }
  void Close(int split) {
    head.charCount = split;
    tail.charCount = context->cellCount - split;
    context->lineTable.lineStart[0] = 0;
    context->lineTable.lineStart[1] = context->cellCount;
    context->lineTable.lineCount = 1;
  }
  std::u16string Codes() const {
    std::u16string s;
    for (int i = 0; i < context->cellCount; ++i) s += static_cast<char16_t>(cells[i].code[0]);
    return s;
  }
};

// 湖北省 with 北 cut into a part read 4 and a part read 匕 (a turned page
// cuts it so), or 化 into f and 匕, or a character cut in three; the parts
// stand in one piece or across two.
TEST(JoinCjkCharacterParts, PartsThatReadAsOneCharacterAreJoined) {
  struct Case {
    const char* name;
    char16_t left, middle;       // readings of the first two parts (middle 0: two parts)
    int leftConfidence;
    int split;                   // cells in the first piece
    char16_t joined;             // what the joined box reads
    int joinedConfidence;
    std::u16string codes;
  };
  const Case kCases[] = {
      {"a digit and a Chinese part read weakly but fairly joined", '4', 0, 78, 3, u'北', 30, u"湖北省"},
      {"a letter and a Chinese part, across two pieces", 'f', 0, 53, 2, u'化', 28, u"湖化省"},
      {"a join read as nothing is left", '4', 0, 78, 3, u'北', 20, u"湖4匕省"},
      {"a join read as a letter is left", '4', 0, 78, 3, 'H', 90, u"湖4匕省"},
      {"two Chinese parts joined only when the join reads better", u'彳', 0, 50, 3, u'行', 60, u"湖行省"},
      {"two Chinese parts reading better apart are left", u'彳', 0, 50, 3, u'行', 57, u"湖彳匕省"},
      {"three parts", 'i', u'丁', 40, 4, u'江', 45, u"湖江省"},
  };
  for (const Case& c : kCases) {
    JoinFixture f;
    ScriptedCells script;
    f.Add(u'湖', 90, 60, 99, 0, 38);
    if (c.middle == 0) {
      f.Add(c.left, c.leftConfidence, 100, 115, 2, 37);
      f.Add(u'匕', 57, 116, 136, 0, 38);
    } else {
      f.Add(c.left, c.leftConfidence, 100, 110, 2, 37);
      f.Add(c.middle, 30, 111, 122, 1, 38);
      f.Add(u'匕', 57, 123, 136, 0, 38);
    }
    f.Add(u'省', 92, 139, 178, 0, 38);
    const int cells = f.context->cellCount;
    f.Close(c.split);
    script.Add(Reader::kFull, 100, 136, c.joined, c.joinedConfidence);
    const int joins = JoinCjkCharacterParts(f.context.get(), &f.word, 0, cells, 38);
    EXPECT_EQ(f.Codes(), c.codes) << c.name;
    const int now = f.context->cellCount;
    EXPECT_EQ(joins, cells - now > 0 ? 1 : 0) << c.name;
    EXPECT_EQ(f.head.charCount + f.tail.charCount, now) << c.name;
    EXPECT_EQ(f.context->lineTable.lineStart[1], now) << c.name;
    if (now == 3) {
      EXPECT_EQ(f.cells[1].x0, 100) << c.name;
      EXPECT_EQ(f.cells[1].x1, 136) << c.name;
      EXPECT_EQ(f.cells[1].y0, 0) << c.name;
      EXPECT_EQ(f.cells[1].y1, 38) << c.name;
    }
  }
}

// What is never tried: digits only (23 before 楼), cells wider than part of
// a character, a join wider than a character, colons, vertical entries; a
// bad argument is refused.
TEST(JoinCjkCharacterParts, DigitsWidePartsColonsAndVerticalEntriesAreLeft) {
  struct Case {
    const char* name;
    char16_t left, right;
    int x0, x1, x2, x3;  // the two cells' columns
    std::u16string codes;
  };
  const Case kCases[] = {
      {"two digits", '2', '3', 100, 117, 118, 136, u"23"},
      {"a part wider than two thirds of a character", '1', u'匕', 100, 106, 107, 136, u"1匕"},
      {"a join wider than a character", 'f', u'匕', 100, 115, 120, 145, u"f匕"},
      {"apart by more than a fifth of the height", 'f', u'匕', 100, 110, 118, 136, u"f匕"},
      {"a colon", ':', u'匕', 100, 112, 113, 136, u":匕"},
  };
  for (const Case& c : kCases) {
    JoinFixture f;
    ScriptedCells script;
    f.Add(c.left, 80, c.x0, c.x1, 0, 38);
    f.Add(c.right, 80, c.x2, c.x3, 0, 38);
    f.Close(2);
    script.Add(Reader::kFull, -1, -1, u'北', 90);
    EXPECT_EQ(JoinCjkCharacterParts(f.context.get(), &f.word, 0, 2, 38), 0) << c.name;
    EXPECT_EQ(f.Codes(), c.codes) << c.name;
    EXPECT_EQ(script.calls(Reader::kFull), 0) << c.name;
  }
  {
    JoinFixture f;
    ScriptedCells script;
    f.word.y1 = 500;
    f.Add('f', 80, 100, 115, 0, 38);
    f.Add(u'匕', 80, 116, 136, 0, 38);
    f.Close(2);
    script.Add(Reader::kFull, -1, -1, u'北', 90);
    EXPECT_EQ(JoinCjkCharacterParts(f.context.get(), &f.word, 0, 2, 38), 0);
    EXPECT_EQ(f.Codes(), u"f匕");
  }
  JoinFixture f;
  EXPECT_EQ(JoinCjkCharacterParts(nullptr, &f.word, 0, 0, 38), -1);
  EXPECT_EQ(JoinCjkCharacterParts(f.context.get(), nullptr, 0, 0, 38), -1);
  EXPECT_EQ(JoinCjkCharacterParts(f.context.get(), &f.word, -1, 0, 38), -1);
  EXPECT_EQ(JoinCjkCharacterParts(f.context.get(), &f.word, 0, 5, 38), -1);
}

// A heavy face's character cut into a tall sliver read weakly and a cell
// wider than two thirds of the height (层 as ")" and a weak reading): the
// two are read as one character when that reading is a character at all
// and better than the wide cell's; a fair digit, letter or bracket (1
// before 楼), a short mark (a comma) or a join read as nothing leaves them
// apart.
TEST(JoinCjkCharacterParts, TallSliverBesideWideCellIsJoined) {
  struct Case {
    const char* name;
    char16_t sliver;
    int sliverConfidence;
    int sliverTop;        // the sliver's top row (bottom 37)
    bool sliverRight;     // the sliver stands right of the wide cell
    int wideConfidence;
    int joinedConfidence;
    bool joined;
  };
  const Case kCases[] = {
      {"a bracket left of a weak cell", ')', 37, 4, false, 0, 52, true},
      {"a slash right of a weak cell", '/', 30, 2, true, 8, 45, true},
      {"a stroke read weakly as a Chinese part", u'丨', 20, 3, false, 10, 50, true},
      {"the join read weakly, still better than the wide cell", ')', 37, 4, false, 0, 30, true},
      {"the join read as nothing", ')', 37, 4, false, 0, 20, false},
      {"the wide cell reads better alone", ')', 37, 4, false, 60, 52, false},
      {"a fair bracket (the left of a label's character)", ')', 78, 4, false, 22, 34, false},
      {"a fair digit", '1', 90, 4, false, 0, 52, false},
      {"a fair letter", 'l', 70, 4, false, 0, 52, false},
      {"a short mark", ',', 90, 22, false, 0, 52, false},
  };
  for (const Case& c : kCases) {
    JoinFixture f;
    ScriptedCells script;
    f.Add(u'湖', 90, 60, 99, 0, 38);
    const int x0 = 102;
    if (c.sliverRight) {
      f.Add(u'髫', c.wideConfidence, x0, x0 + 28, 0, 38);
      f.Add(c.sliver, c.sliverConfidence, x0 + 30, x0 + 38, c.sliverTop, 37);
    } else {
      f.Add(c.sliver, c.sliverConfidence, x0, x0 + 8, c.sliverTop, 37);
      f.Add(u'髫', c.wideConfidence, x0 + 10, x0 + 38, 0, 38);
    }
    f.Add(u'省', 92, 143, 180, 0, 38);
    f.Close(2);
    script.Add(Reader::kFull, x0, x0 + 38, u'层', c.joinedConfidence);
    const int joins = JoinCjkCharacterParts(f.context.get(), &f.word, 0, 4, 38);
    EXPECT_EQ(joins, c.joined ? 1 : 0) << c.name;
    EXPECT_EQ(f.context->cellCount, c.joined ? 3 : 4) << c.name;
    EXPECT_EQ(f.head.charCount + f.tail.charCount, f.context->cellCount) << c.name;
    if (c.joined) {
      EXPECT_EQ(f.Codes(), u"湖层省") << c.name;
      EXPECT_EQ(f.cells[1].x0, x0) << c.name;
      EXPECT_EQ(f.cells[1].x1, x0 + 38) << c.name;
      EXPECT_EQ(f.cells[1].y0, 0) << c.name;
    } else {
      EXPECT_EQ(f.cells[1].x0, x0) << c.name;
      EXPECT_EQ(f.cells[2].x1, x0 + 38) << c.name;
    }
  }
}

// 甘井 cut into three cells (1, 桫, F) read weakly: cut again near the
// middle, both halves read as fair characters; digits read fairly (23 before
// 楼) and halves read weakly are left.
TEST(JoinCjkCharacterParts, TwoCharactersCutIntoThreeCellsAreCutAgain) {
  struct Case {
    const char* name;
    char16_t first;
    int firstConfidence;
    int leftConfidence, rightConfidence;  // readings of the cut at the middle
    std::u16string codes;
  };
  const Case kCases[] = {
      {"weak parts, halves read fairly", '1', 16, 40, 86, u"甘井子"},
      {"a half read weakly", '1', 16, 36, 86, u"1桫F子"},
      {"a digit read fairly", '2', 98, 40, 86, u"2桫F子"},
  };
  for (const Case& c : kCases) {
    JoinFixture f;
    ScriptedCells script;
    f.Add(c.first, c.firstConfidence, 218, 233, 2, 36);
    f.Add(u'桫', 9, 237, 272, 0, 36);
    f.Add('F', 51, 275, 289, 1, 35);
    f.Add(u'子', 90, 296, 327, 0, 36);
    f.Close(4);
    script.Add(Reader::kFull, 218, 253, u'甘', c.leftConfidence);
    script.Add(Reader::kFull, 253, 289, u'井', c.rightConfidence);
    const int joins = JoinCjkCharacterParts(f.context.get(), &f.word, 0, 4, 36);
    EXPECT_EQ(f.Codes(), c.codes) << c.name;
    const int now = f.context->cellCount;
    EXPECT_EQ(joins, 4 - now) << c.name;
    EXPECT_EQ(f.head.charCount, now) << c.name;
    EXPECT_EQ(f.context->lineTable.lineStart[1], now) << c.name;
    if (now == 3) {
      EXPECT_EQ(f.cells[0].x1, 253) << c.name;
      EXPECT_EQ(f.cells[1].x0, 253) << c.name;
      EXPECT_EQ(f.cells[1].x1, 289) << c.name;
      EXPECT_EQ(f.cells[1].y0, 0) << c.name;
    }
  }
}

}  // namespace
}  // namespace engine
