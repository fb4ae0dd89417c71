#include "engine/recognition/cjk_pair_recut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;

// One horizontal line entry (entry 0) over one TextWord of one piece.
struct PairFixture : CellFixture {
  WordPiece piece{};
  TextWord word{};
  PairFixture() {
    word.x0 = 0;
    word.x1 = 400;
    word.y0 = 0;
    word.y1 = 42;
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    word.fieldHint = kNoFieldHint;
  }
  void Close() {
    piece.charCount = context->cellCount;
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

// A title of four characters 42 high whose second and third characters were
// each cut in two (门 as a stroke read f and the rest, 经 as its radical and
// the rest): joined, they read as the characters.
TEST(RecutCjkCellPairs, HalvesOfOneCharacterAreJoinedWhenTheJoinReadsBetter) {
  struct Case {
    const char* name;
    int menConfidence, jingConfidence;  // readings of the two joins
    std::u16string codes;
  };
  const Case kCases[] = {
      {"joins read better than the parts", 63, 66, u"部门经理"},
      {"a join reading no better than its best part is left", 56, 66, u"部f莓经理"},
      {"joins read weakly", 30, 30, u"部f莓乡至理"},
  };
  for (const Case& c : kCases) {
    PairFixture f;
    ScriptedCells script;
    f.Add(u'部', 31, 10, 51, 0, 42);
    f.Add('f', 56, 55, 69, 0, 42);
    f.Add(u'莓', 43, 70, 93, 1, 42);
    f.Add(u'乡', 33, 97, 114, 3, 42);
    f.Add(u'至', 0, 114, 140, 2, 41);
    f.Add(u'理', 43, 142, 185, 2, 42);
    f.Close();
    script.Add(Reader::kFull, 55, 93, u'门', c.menConfidence);
    script.Add(Reader::kFull, 97, 140, u'经', c.jingConfidence);
    int end = 6;
    const int changed = RecutCjkCellPairs(f.context.get(), &f.word, 0, &end, 42);
    EXPECT_EQ(f.Codes(), c.codes) << c.name;
    EXPECT_EQ(end, static_cast<int>(c.codes.size())) << c.name;
    EXPECT_EQ(f.piece.charCount, end) << c.name;
    EXPECT_EQ(f.context->lineTable.lineStart[1], end) << c.name;
    EXPECT_EQ(changed, 6 - end) << c.name;
    if (c.codes == u"部门经理") {
      EXPECT_EQ(f.cells[1].x0, 55) << c.name;
      EXPECT_EQ(f.cells[1].x1, 93) << c.name;
      EXPECT_EQ(f.cells[2].y0, 2) << c.name;
    }
  }
}

// Two cells as wide as two characters, cut at the wrong column (经 with the
// left of 理, and the rest of 理), are cut again near their middle.
TEST(RecutCjkCellPairs, TwoCharactersCutAtTheWrongColumnAreCutAgain) {
  struct Case {
    const char* name;
    int leftConfidence, rightConfidence;  // readings of the cut at the middle
    std::u16string codes;
  };
  const Case kCases[] = {
      {"both halves read well", 84, 73, u"产品经理"},
      {"one half reads weakly", 84, 30, u"产品组里"},
      {"no better in sum than the cells", 38, 38, u"产品组里"},
  };
  for (const Case& c : kCases) {
    PairFixture f;
    ScriptedCells script;
    f.Add(u'产', 100, 10, 53, 0, 44);
    f.Add(u'品', 88, 54, 95, 0, 43);
    f.Add(u'组', 0, 97, 154, 3, 43);
    f.Add(u'里', 68, 154, 185, 0, 44);
    f.Close();
    script.Add(Reader::kFull, 97, 141, u'经', c.leftConfidence);
    script.Add(Reader::kFull, 141, 185, u'理', c.rightConfidence);
    int end = 4;
    RecutCjkCellPairs(f.context.get(), &f.word, 0, &end, 44);
    EXPECT_EQ(end, 4) << c.name;
    EXPECT_EQ(f.Codes(), c.codes) << c.name;
    if (c.codes == u"产品经理") {
      EXPECT_EQ(f.cells[2].x1, 141) << c.name;
      EXPECT_EQ(f.cells[3].x0, 141) << c.name;
    }
  }
}

// What pairs with nothing: digits read fairly, cells of two pieces, vertical
// entries; a bad argument is refused.
TEST(RecutCjkCellPairs, DigitsPiecesAndVerticalEntriesAreLeft) {
  {
    PairFixture f;
    ScriptedCells script;
    f.Add('1', 60, 0, 18, 0, 40);
    f.Add('8', 70, 20, 40, 0, 40);
    f.Close();
    script.Add(Reader::kFull, 0, 40, u'旧', 90);
    int end = 2;
    EXPECT_EQ(RecutCjkCellPairs(f.context.get(), &f.word, 0, &end, 40), 0);
    EXPECT_EQ(f.Codes(), u"18");
    EXPECT_EQ(script.calls(Reader::kFull), 0);
  }
  {
    PairFixture f;
    ScriptedCells script;
    WordPiece second{};
    f.Add('f', 56, 55, 69, 0, 42);
    f.Add(u'莓', 43, 70, 93, 1, 42);
    f.Close();
    f.piece.charCount = 1;
    second.charCount = 1;
    f.word.pieces[1] = &second;
    f.word.pieceCount = 2;
    script.Add(Reader::kFull, 55, 93, u'门', 90);
    int end = 2;
    EXPECT_EQ(RecutCjkCellPairs(f.context.get(), &f.word, 0, &end, 42), 0);
    EXPECT_EQ(f.Codes(), u"f莓");
  }
  {
    PairFixture f;
    ScriptedCells script;
    f.word.x1 = 40;
    f.word.y1 = 200;
    f.Add('f', 56, 0, 14, 0, 42);
    f.Add(u'莓', 43, 15, 38, 0, 42);
    f.Close();
    script.Add(Reader::kFull, 0, 38, u'门', 90);
    int end = 2;
    EXPECT_EQ(RecutCjkCellPairs(f.context.get(), &f.word, 0, &end, 42), 0);
    EXPECT_EQ(f.Codes(), u"f莓");
  }
  PairFixture f;
  int end = 5;  // past the cells in use
  EXPECT_EQ(RecutCjkCellPairs(f.context.get(), &f.word, 0, &end, 42), -1);
  EXPECT_EQ(RecutCjkCellPairs(f.context.get(), &f.word, 0, nullptr, 42), -1);
}

}  // namespace
}  // namespace engine
