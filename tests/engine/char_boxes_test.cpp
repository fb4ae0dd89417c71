#include "engine/image/char_boxes.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/image/text_lines.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using testsupport::MakeBox;

using Set = testsupport::LineSetArrays;

TEST(CharBoxes, WordsSplitAtWideGapsIntoPieces) {
  Set s;
  s.Run(4, 100, 100, 24, 32, 4);
  s.Run(3, 100 + 4 * 28 + 30, 100, 24, 32, 4);
  ASSERT_EQ(GroupLineBoxes(&s.set, 0, s.set.boxCount), 1);
  const TextWord& w = s.words[0];
  ASSERT_EQ(w.pieceCount, 2);
  EXPECT_EQ(w.pieces[0]->charCount, 4);
  EXPECT_EQ(w.pieces[1]->charCount, 3);
  EXPECT_EQ(w.fieldHint, kNoFieldHint);
  EXPECT_EQ(s.set.wordBoxStart[1], 7);
  EXPECT_EQ(s.set.piecesUsed, 2);
  EXPECT_EQ(SplitWordByHeight(&s.set), 1);
  EXPECT_EQ(s.set.wordCount, 1);
}

TEST(CharBoxes, SmallMarkStandsAsAPieceOfItsOwn) {
  Set s;
  s.Run(3, 100, 100, 24, 32, 4);
  s.Append(186, 192, 124, 133);  // a comma 9 high
  s.Run(3, 196, 100, 24, 32, 4);
  ASSERT_EQ(GroupLineBoxes(&s.set, 0, s.set.boxCount), 1);
  const TextWord& w = s.words[0];
  ASSERT_EQ(w.pieceCount, 3);
  EXPECT_EQ(w.pieces[1]->charCount, 1);
  EXPECT_EQ(w.pieces[1]->x0, 186);
}

TEST(CharBoxes, RunOfOneAcceptableBoxMakesNoWord) {
  Set s;
  s.Append(100, 130, 100, 132);
  s.Append(140, 900, 100, 104);  // a rule: not a character
  EXPECT_EQ(GroupLineBoxes(&s.set, 0, s.set.boxCount), -1);
}

TEST(CharBoxes, HalvesOfABrokenCharacterAreMerged) {
  // Characters 40 wide; one of them cut into halves 1 pixel apart.
  TextBox b[6] = {MakeBox(100, 140, 100, 142), MakeBox(144, 184, 100, 142), MakeBox(188, 207, 100, 142),
                  MakeBox(208, 228, 101, 142), MakeBox(232, 272, 100, 142), MakeBox(276, 316, 100, 142)};
  int n = 6;
  ASSERT_EQ(MergeBrokenBoxes(b, &n), 1);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(b[2].x0, 188);
  EXPECT_EQ(b[2].x1, 228);
  // The same halves three quarters of the line height apart stay apart.
  TextBox c[6] = {MakeBox(100, 140, 100, 142), MakeBox(144, 184, 100, 142), MakeBox(188, 207, 100, 142),
                  MakeBox(238, 258, 101, 142), MakeBox(262, 302, 100, 142), MakeBox(306, 346, 100, 142)};
  n = 6;
  ASSERT_EQ(MergeBrokenBoxes(c, &n), 1);
  EXPECT_EQ(n, 6);
}

TEST(CharBoxes, HundredFirstWordFailsBeforeItIsWritten) {
  Set s;
  s.Run(4, 100, 100, 24, 32, 4);
  s.set.wordCount = kTextWordSlots;
  EXPECT_EQ(GroupLineBoxes(&s.set, 0, s.set.boxCount), -1);
  EXPECT_EQ(s.set.piecesUsed, 0);
  EXPECT_EQ(SplitWordByHeight(&s.set), -5);
  EXPECT_EQ(s.set.wordCount, kTextWordSlots);
}

TEST(CharBoxes, SplitNeedingAHundredFirstWordFails) {
  // A word of large characters followed, after a wide gap, by smaller ones:
  // the size change splits it, which would need the 101st slot.
  Set s;
  s.Run(3, 100, 100, 60, 64, 6);
  s.Run(5, 100 + 3 * 66 + 80, 120, 30, 34, 4);
  s.set.wordCount = kTextWordSlots - 1;
  s.set.wordBoxStart[kTextWordSlots - 1] = 0;
  ASSERT_EQ(GroupLineBoxes(&s.set, 0, s.set.boxCount), 1);
  EXPECT_EQ(SplitWordByHeight(&s.set), -1);
  EXPECT_EQ(s.set.wordCount, kTextWordSlots);

  // With room, the same run becomes two words.
  Set t;
  t.Run(3, 100, 100, 60, 64, 6);
  t.Run(5, 100 + 3 * 66 + 80, 120, 30, 34, 4);
  ASSERT_EQ(GroupLineBoxes(&t.set, 0, t.set.boxCount), 1);
  EXPECT_EQ(SplitWordByHeight(&t.set), 1);
  EXPECT_EQ(t.set.wordCount, 2);
  EXPECT_EQ(t.words[1].x0, 100 + 3 * 66 + 80);
}

TEST(CharBoxes, SmallerTextIsSplitOffWhereTheSizeChanges) {
  // Three large characters, then smaller text beside them: a piece centred on
  // the line and a piece of small letters sitting lower. The smaller run is
  // one word from where the size changed, not from where it left the centre.
  Set s;
  s.Run(3, 100, 100, 60, 64, 6);  // x 100 .. 292, centre row 132
  s.Run(5, 322, 115, 26, 34, 4);  // centred, smaller
  s.Run(3, 502, 110, 20, 24, 4);  // smaller and off the centre
  ASSERT_EQ(GroupLineBoxes(&s.set, 0, s.set.boxCount), 1);
  ASSERT_EQ(s.words[0].pieceCount, 3);
  EXPECT_EQ(SplitWordByHeight(&s.set), 1);
  ASSERT_EQ(s.set.wordCount, 2);
  EXPECT_EQ(s.words[0].x1, 292);
  EXPECT_EQ(s.words[1].x0, 322);
  EXPECT_EQ(s.words[1].pieceCount, 2);
}

TEST(CharBoxes, RunWithoutLargeCharactersIsNeverSplitBySize) {
  Set s;
  s.Run(3, 100, 100, 44, 48, 6);
  s.Run(5, 100 + 3 * 50 + 60, 110, 26, 30, 4);
  ASSERT_EQ(GroupLineBoxes(&s.set, 0, s.set.boxCount), 1);
  EXPECT_EQ(SplitWordByHeight(&s.set), 1);
  EXPECT_EQ(s.set.wordCount, 1);
}

TEST(CharBoxes, PiecePoolEndIsGuarded) {
  Set s;
  // Three words' worth of pieces: boxes 60 apart, each its own piece.
  s.Run(3, 100, 100, 24, 32, 60);
  s.set.piecesUsed = kWordPiecePool - 2;
  s.set.nextPiece = s.set.piecePool + kWordPiecePool - 2;
  EXPECT_EQ(GroupLineBoxes(&s.set, 0, s.set.boxCount), -1);
  EXPECT_EQ(s.set.piecesUsed, kWordPiecePool - 2);  // the pieces taken are given back
  EXPECT_EQ(s.set.nextPiece, s.set.piecePool + kWordPiecePool - 2);
  // Past 180 pieces on the page the word fails too.
  Set t;
  t.Run(3, 100, 100, 24, 32, 60);
  t.set.piecesUsed = kPagePieceLimit - 1;
  t.set.nextPiece = t.set.piecePool + kPagePieceLimit - 1;
  EXPECT_EQ(GroupLineBoxes(&t.set, 0, t.set.boxCount), -1);
}

TEST(CharBoxes, RunLongerThan79BoxesIsRefused) {
  Set s;
  s.Run(80, 0, 100, 14, 18, 1);
  EXPECT_EQ(GroupLineBoxes(&s.set, 0, 80), -1);
  EXPECT_EQ(GroupLineBoxes(nullptr, 0, 2), -5);
  EXPECT_EQ(GroupLineBoxes(&s.set, 5, 5), -1);
}

}  // namespace
}  // namespace engine
