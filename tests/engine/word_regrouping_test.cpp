/*
 * Builds blocks of words and checks how their pieces are split at separator marks, merged at small
 * gaps and boxed. A piece is a run of cells, given by firstCell and charCount, so splitting and
 * merging must keep the runs of a word end to end. New pieces take records from a pool that the
 * block tracks in lineSet. RegroupWords is tested on whole blocks, MergeWordPieces and
 * SetPieceBoxFromCells on single words and pieces.
 */
#include "engine/recognition/word_regrouping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/block_words_fixture.h"
#include "tests/engine/latin_cells_fixture.h"

namespace engine {
namespace {

using testsupport::BlockWords;
using testsupport::Narrow;
using testsupport::WordLayout;
using Pieces = std::vector<std::u16string>;

std::string ShowPieces(const Pieces& pieces) {
  std::string s;
  for (const auto& p : pieces) s += "[" + Narrow(p) + "]";
  return s;
}

// Pieces of a word are split at separator marks in one call.
TEST(WordRegrouping, SplitsPiecesAtSeparatorMarks) {
  struct Case {
    const char* behaviour;
    std::u16string text;
    Pieces expected;
  };
  const Case kCases[] = {
      {"brackets round a word give three pieces", u"(ab)", {u"(", u"ab", u")"}},
      {"the first inner mark splits; the rest is not split again", u"a,b,c", {u"a", u",", u"b,c"}},
      {"a trailing mark stands alone", u"ab.", {u"ab", u"."}},
      {"an at sign inside splits", u"me@x", {u"me", u"@", u"x"}},
      {"a word without marks stays", u"abc", {u"abc"}},
      {"a leading mark other than ( stays", u".ab", {u".ab"}},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(c.text, WordLayout{});
    SplitWordsAtSeparators(b.context());
    EXPECT_EQ(ShowPieces(b.Pieces(b.word(0))), ShowPieces(c.expected)) << c.behaviour;
    // The pieces still cover the cells in order, with boxes from their cells.
    int at = 0;
    // For (ab) the pieces start at cells 0, 1 and 3, and the sum ends at 4, the cell count of this
    // one-word block.
    for (int p = 0; p < b.word(0)->pieceCount; ++p) {
      const WordPiece* piece = b.word(0)->pieces[p];
      EXPECT_EQ(piece->firstCell, at) << c.behaviour;
      EXPECT_EQ(piece->x1, b.cell(at + piece->charCount - 1).x1) << c.behaviour;
      at += piece->charCount;
    }
    EXPECT_EQ(at, b.context()->cellCount) << c.behaviour;
  }
}

TEST(WordRegrouping, SplittingStopsWhenNoPieceRecordIsFree) {
  BlockWords b;
  b.Word(u"(ab)", WordLayout{});
  // Both marks of a full pool are set: the next record lies past the end and the used count is at
  // its limit. The word then stays whole, not half split.
  b.context()->lineSet.nextPiece = b.pool() + kWordPiecePool;
  b.context()->lineSet.piecesUsed = kWordPiecePool;
  SplitWordsAtSeparators(b.context());
  EXPECT_EQ(ShowPieces(b.Pieces(b.word(0))), ShowPieces({u"(ab)"}));
}

TEST(WordRegrouping, NewPiecesNeverReuseARecordInUse) {
  BlockWords b;
  b.Word(u"(ab)", WordLayout{});
  b.Word(u"xy", WordLayout{.x = 300});
  // The pool's next free record points back at the first word's piece.
  b.context()->lineSet.nextPiece = b.pool();
  SplitWordsAtSeparators(b.context());
  ASSERT_EQ(b.word(0)->pieceCount, 3);
  // Piece 0 is left out as it may keep the word's old record. The two added pieces need records of
  // their own, or writing them would overwrite xy or the first piece.
  for (int p = 1; p < 3; ++p) {
    EXPECT_NE(b.word(0)->pieces[p], b.word(1)->pieces[0]);
    EXPECT_NE(b.word(0)->pieces[p], b.word(0)->pieces[0]);
  }
  EXPECT_EQ(ShowPieces(b.Pieces(b.word(1))), ShowPieces({u"xy"}));
}

// Merging: a word with uneven gaps is merged at its small gaps; the next word
// (one piece) gives no gaps of its own.
TEST(WordRegrouping, MergesPiecesAtSmallGaps) {
  struct Case {
    const char* behaviour;
    std::u16string text;
    std::vector<int> gaps;
    Pieces expected;
  };
  // Spaces part the pieces, and gaps lists the pixels between them. Cells are 30 high here, so a
  // gap of 30 is left out and the 3 has no wider gap to be small against. With 29 both count, and
  // the 3 is merged. Beside the comma the gaps of 2 are passed over, which leaves 3 and 12 to
  // compare.
  const Case kCases[] = {
      {"uneven gaps: the small one is merged", u"ab cd ef", {3, 12}, {u"abcd", u"ef"}},
      {"a gap of one cell height is not measured", u"ab cd ef", {3, 30}, {u"ab", u"cd", u"ef"}},
      {"a gap just below the height is measured", u"ab cd ef", {3, 29}, {u"abcd", u"ef"}},
      {"gaps next to a comma are neither measured nor merged", u"ab cd , ef gh", {3, 2, 2, 12},
       {u"abcd", u",", u"ef", u"gh"}},
      {"nine pieces are merged", u"a b c d e f g h i", {3, 12, 3, 12, 3, 12, 3, 12},
       {u"ab", u"cd", u"ef", u"gh", u"i"}},
      {"ten pieces are not merged", u"a b c d e f g h i j", {3, 12, 3, 12, 3, 12, 3, 12, 3},
       {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"}},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(c.text, WordLayout{.pieceGaps = c.gaps});
    // A following word is needed because the last word of a block is not merged.
    b.Word(u"xyz", WordLayout{.x = 900});
    RegroupWords(b.context());
    EXPECT_EQ(ShowPieces(b.Pieces(b.word(0))), ShowPieces(c.expected)) << c.behaviour;
    EXPECT_EQ(ShowPieces(b.Pieces(b.word(1))), ShowPieces({u"xyz"})) << c.behaviour;
  }
}

TEST(WordRegrouping, LastWordOfTheBlockIsNotMerged) {
  BlockWords b;
  b.Word(u"ab cd ef", WordLayout{.pieceGaps = {3, 12}});
  RegroupWords(b.context());
  EXPECT_EQ(ShowPieces(b.Pieces(b.word(0))), ShowPieces({u"ab", u"cd", u"ef"}));
}

TEST(WordRegrouping, PiecesOutOfStepEndTheRegroupingAtOnce) {
  BlockWords b;
  b.Word(u"ab cd ef", WordLayout{.pieceGaps = {3, 12}});
  // SplitWordsAtSeparators would cut (xy) into three, so its single piece shows that the mismatch
  // in the first word, 5 where 2 is due, stops work on the whole block.
  b.Word(u"(xy)", WordLayout{.x = 900});
  b.word(0)->pieces[1]->firstCell = 5;  // not where piece 0 ends
  RegroupWords(b.context());
  EXPECT_EQ(b.word(0)->pieceCount, 3);
  EXPECT_EQ(b.word(1)->pieceCount, 1);  // no splitting either
}

TEST(WordRegrouping, MergeKeepsTheFortyCellLimitAndTheOrder) {
  struct Case {
    const char* behaviour;
    int left, right;  // cells of the two pieces
    bool rightEndsLeftOfLeft;
    int merged;
  };
  // The third pair has only 6 cells, far below the limit, so its order alone keeps it apart.
  const Case kCases[] = {
      {"forty cells together merge", 30, 10, false, 1},
      {"forty-one cells together stay apart", 30, 11, false, 0},
      {"a piece ending left of the other is not taken in", 3, 3, true, 0},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    std::u16string text(static_cast<size_t>(c.left), u'a');
    text += u' ';
    text += std::u16string(static_cast<size_t>(c.right), u'b');
    b.Word(text, WordLayout{.w = 10, .gap = 1});
    TextWord* w = b.word(0);
    if (c.rightEndsLeftOfLeft) w->pieces[1]->x1 = static_cast<int16_t>(w->pieces[0]->x1 - 1);
    // Copied by value before the call, since a merge writes the joined extent into piece 0 itself.
    const WordPiece before0 = *w->pieces[0];
    const int16_t right1 = w->pieces[1]->x1;
    EXPECT_EQ(MergeWordPieces(w, 0), c.merged) << c.behaviour;
    if (c.merged == 1) {
      EXPECT_EQ(w->pieceCount, 1) << c.behaviour;
      EXPECT_EQ(w->pieces[0]->charCount, c.left + c.right) << c.behaviour;
      EXPECT_EQ(w->pieces[0]->x1, right1) << c.behaviour;
      EXPECT_EQ(w->pieces[0]->x0, before0.x0) << c.behaviour;
    } else {
      EXPECT_EQ(w->pieceCount, 2) << c.behaviour;
      EXPECT_EQ(w->pieces[0]->charCount, c.left) << c.behaviour;
      EXPECT_EQ(w->pieces[0]->x1, before0.x1) << c.behaviour;
    }
  }
  EXPECT_EQ(MergeWordPieces(nullptr, 0), 0);
}

TEST(WordRegrouping, PieceBoxIsTheUnionOfItsCells) {
  BlockWords b;
  b.Word(u"abc", WordLayout{});
  // The top comes from the middle cell and the bottom from the last, so a box taken from the end
  // cells alone would miss y0 = 90.
  b.cell(1).y0 = 90;
  b.cell(2).y1 = 140;
  WordPiece* p = b.word(0)->pieces[0];
  SetPieceBoxFromCells(b.context(), p);
  EXPECT_EQ(p->x0, b.cell(0).x0);
  EXPECT_EQ(p->x1, b.cell(2).x1);
  EXPECT_EQ(p->y0, 90);
  EXPECT_EQ(p->y1, 140);
}

}  // namespace
}  // namespace engine
