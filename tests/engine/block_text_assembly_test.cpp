/*
 * Builds blocks by hand, one cell per code unit, and checks how their entries are merged and
 * turned into the block's text. MergeLineEntries works on the entries while lineStart still counts
 * cells; AssembleBlockText then writes text, confidences and boxes side by side and turns
 * lineStart into text offsets. The cases cover letter case, weak or unusable readings, line ends
 * and the room for text, and the merge cases probe the gaps and heights at which entries join.
 * RecognizeBlockText is tested only for refusing to run without lines.
 */
#include "engine/recognition/block_text_assembly.h"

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

// Line ends shown as '|' in messages.
std::string Show(const std::u16string& s) {
  std::string out = Narrow(s);
  for (char& c : out) {
    if (c == '\n') c = '|';
  }
  return out;
}

TEST(AssembleBlockText, WordCaseFollowsTheMajorityOfCapitals) {
  struct Case {
    std::u16string read;
    std::u16string text;
  };
  // The counts noted beside the cases fit capitals after the first letter, set against all
  // letters. In TELe these are E and L, 2 of 4 and no majority; in TEL they are 2 of 3, so the
  // capitals stay.
  const Case kCases[] = {
      {u"TEL", u"TEL \n"},
      {u"TeL", u"Tel \n"},
      {u"MaP", u"Map \n"},   // the P after a small letter is small; one capital is a minority
      {u"tEL", u"tEL \n"},   // the first letter keeps its case
      {u"TELe", u"Tele \n"},  // two capitals of four: small
      {u"TELEx", u"TELEX \n"},  // three of five: capitals
      {u"a", u""},           // one usable cell is no word
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(c.read, WordLayout{});
    // The result is 1 even where no text comes out, as for the single cell.
    ASSERT_EQ(AssembleBlockText(b.context()), 1) << Narrow(c.read);
    EXPECT_EQ(Show(b.BlockText()), Show(c.text)) << Narrow(c.read);
  }
}

TEST(AssembleBlockText, ColonIsCleanedAroundAndOffsetsAreKept) {
  BlockWords b;
  b.Word(u"Tel.:", WordLayout{.x = 0});
  b.Word(u"123", WordLayout{.x = 200});
  RecognizerContext* c = b.context();
  ASSERT_EQ(AssembleBlockText(c), 1);
  // The full stop before the colon is dropped and the colon gets a space on both sides. With the
  // space and line end after 123 this makes 11 units.
  EXPECT_EQ(Show(b.BlockText()), Show(u"Tel : 123 \n"));
  EXPECT_EQ(c->blockTextLength, 11);
  EXPECT_EQ(c->blockText[11], 0);
  EXPECT_EQ(c->lineTable.curLine, 2);
  EXPECT_EQ(c->lineTable.lineStart[0], 0);
  // The fixture set this to cell 5, the first cell of 123. Now it is the text offset of the same
  // character, one higher because the text has lost the full stop and gained two spaces.
  EXPECT_EQ(c->lineTable.lineStart[1], 6);
  EXPECT_EQ(c->lineTable.lineStart[2], 11);
  // Every unit of a cell has its confidence and box; spaces and line ends none.
  EXPECT_EQ(c->blockCharInfo[0], 90);
  EXPECT_EQ(c->blockCharBox[0].x0, b.cell(0).x0);
  EXPECT_EQ(c->blockCharBox[0].x1, b.cell(0).x1);
  // Text position 6 shows cell 5, so boxes must be looked up by text position and not by cell
  // number.
  EXPECT_EQ(c->blockCharBox[6].x0, b.cell(5).x0);
  EXPECT_EQ(c->blockCharBox[9].x0, -1);
  EXPECT_EQ(c->blockCharBox[10].y1, -1);
}

TEST(AssembleBlockText, WeakLatinWordsAreLeftOutWithoutAHint) {
  BlockWords b;
  b.Word(u"Tel", WordLayout{.x = 0, .conf = 25, .hint = 3});
  b.Word(u"王伟", WordLayout{.x = 200, .conf = 10, .cjk = 1});
  b.Line();
  b.Word(u"abc", WordLayout{.y0 = 200, .y1 = 230, .conf = 20, .hint = 7});
  RecognizerContext* c = b.context();
  ASSERT_EQ(AssembleBlockText(c), 1);
  // Chinese readings count even when weak.
  EXPECT_EQ(Show(b.BlockText()), Show(u"王伟 \n"));
  // The hint given to a dropped word is replaced by 13, the value the fixture uses when a test
  // names none.
  EXPECT_EQ(b.word(0)->fieldHint, 13);
  EXPECT_EQ(b.word(2)->fieldHint, 13);
  // Dropped words keep their entries. The first is empty, so the second also starts at 0; the
  // third starts at 4, behind two characters, a space and a line end.
  EXPECT_EQ(c->lineTable.lineStart[1], 0);
  EXPECT_EQ(c->lineTable.lineStart[2], 4);
  EXPECT_EQ(c->lineTable.curLine, 3);
}

TEST(AssembleBlockText, LargeNameKeepsAChineseReadingOfNoConfidence) {
  struct Case {
    int y1;  // the characters stand from row 100 to y1
    std::u16string text;
  };
  const Case kCases[] = {
      {182, u"严壸 \n"},  // a name printed large: read again later, so kept
      {130, u""},          // ordinary Chinese: one usable cell is no word
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(u"严壸", WordLayout{.y1 = c.y1, .w = 80, .conf = 59, .cjk = 1});
    // Word gives its cells one common confidence, so the second cell is weakened afterwards. At a
    // height of 82 it is still kept, at 30 it is not.
    b.cell(1).confidence = 0;
    ASSERT_EQ(AssembleBlockText(b.context()), 1) << c.y1;
    EXPECT_EQ(Show(b.BlockText()), Show(c.text)) << c.y1;
  }
}

TEST(AssembleBlockText, AllWeakAsciiGivesAnEmptyText) {
  BlockWords b;
  b.Word(u"abc", WordLayout{.conf = 25, .hint = 6});
  b.Line();
  b.Word(u"123", WordLayout{.y0 = 200, .y1 = 230, .conf = 10});
  ASSERT_EQ(AssembleBlockText(b.context()), 1);
  // Dropped words leave no spaces or line ends behind, and having nothing to write is still a
  // success.
  EXPECT_EQ(b.context()->blockTextLength, 0);
  EXPECT_EQ(b.context()->blockText[0], 0);
  EXPECT_EQ(b.word(0)->fieldHint, 13);
}

TEST(AssembleBlockText, UnusableCellsAreSqueezedOutOfTheirPiece) {
  BlockWords b;
  b.Word(u"a?bc", WordLayout{});
  // The confidence stays at 90, so the zero code alone has to mark the cell as unusable.
  b.cell(1).code[0] = 0;  // deleted, with a confidence left
  ASSERT_EQ(AssembleBlockText(b.context()), 1);
  EXPECT_EQ(Show(b.BlockText()), "abc |");
  // A piece is a run of charCount cells from firstCell, so after the deletion a, b and c have to
  // stand next to each other.
  EXPECT_EQ(b.word(0)->pieces[0]->charCount, 3);
  EXPECT_EQ(b.context()->blockCharBox[2].x0, b.cell(2).x0);  // the box follows the cell it reads
}

TEST(AssembleBlockText, LineEndAfterAWordWhoseNextStandsHigher) {
  BlockWords b;
  b.Word(u"ab", WordLayout{.x = 0, .y0 = 200, .y1 = 230});
  // The first word's middle is (200 + 230) / 2 = 215, and this word ends exactly there, which is
  // enough for a line end although both belong to one TextLine. The third word ends at 216, well
  // below this one's middle of 197, and stays on the line.
  b.Word(u"cd", WordLayout{.x = 100, .y0 = 180, .y1 = 215});  // y1 at the first word's middle
  b.Word(u"ef", WordLayout{.x = 200, .y0 = 182, .y1 = 216});
  ASSERT_EQ(AssembleBlockText(b.context()), 1);
  EXPECT_EQ(Show(b.BlockText()), "ab |cd ef |");
}

TEST(AssembleBlockText, WordWithAFortyCellPieceIsSkipped) {
  BlockWords b;
  b.Word(std::u16string(40, u'x'), WordLayout{.x = 0, .w = 10, .gap = 0, .hint = 8});
  b.Word(u"ok", WordLayout{.x = 500});
  ASSERT_EQ(AssembleBlockText(b.context()), 1);
  EXPECT_EQ(Show(b.BlockText()), "ok |");
  EXPECT_EQ(b.word(0)->fieldHint, 13);
}

TEST(AssembleBlockText, TextPastItsRoomFails) {
  struct Case {
    // Forty pieces of 4 cells, 39 spaces between them, a closing space and a line end: 160 + 39 +
    // 2 = 201. Four lines take 804 units and fit, five would take 1005.
    int words;  // lines of forty four-cell pieces: 201 units each
    int result;
  };
  const Case kCases[] = {{4, 1}, {5, -1}};
  for (const Case& c : kCases) {
    BlockWords b;
    for (int w = 0; w < c.words; ++w) {
      b.Line();
      std::u16string text;
      for (int k = 0; k < 40; ++k) text += k == 0 ? u"abcd" : u" abcd";
      b.Word(text, WordLayout{.x = 0, .y0 = 40 * w, .y1 = 40 * w + 30, .w = 5, .gap = 0, .pieceGap = 7});
    }
    RecognizerContext* ctx = b.context();
    EXPECT_EQ(AssembleBlockText(ctx), c.result) << c.words << " lines";
    if (c.result == 1) {
      EXPECT_EQ(ctx->blockTextLength, 804);
    }
  }
}

// Two one-word lines side by side, 50 pixels high, become one entry when at
// most 119 pixels apart.
TEST(MergeLineEntries, OneWordLinesSideBySide) {
  struct Case {
    const char* behaviour;
    int gap;
    bool joined;
  };
  const Case kCases[] = {
      {"a gap of 100 joins", 100, true},
      {"a gap of 119 joins", 119, true},
      {"a gap of 120 stays apart", 120, false},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(u"ACME", WordLayout{.x = 0, .y0 = 100, .y1 = 150, .w = 30});
    b.Line();
    // ACME ends at 4 * 32 - 2 = 126, so a gap of 100 puts GROUP at 226.
    const int x = b.word(0)->x1 + c.gap;
    b.Word(u"GROUP", WordLayout{.x = x, .y0 = 102, .y1 = 150, .w = 30});
    RecognizerContext* ctx = b.context();
    MergeLineEntries(ctx);
    if (c.joined) {
      EXPECT_EQ(ctx->textLineCount, 1) << c.behaviour;
      EXPECT_EQ(ctx->lineTable.lineCount, 1) << c.behaviour;
      // The first word takes over the second one's piece, so the merged entry still has ACME and
      // GROUP apart.
      EXPECT_EQ(b.word(0)->pieceCount, 2) << c.behaviour;
      EXPECT_EQ(b.word(0)->x1, b.word(1)->x1) << c.behaviour;
      EXPECT_EQ(ctx->textLines[0]->x1, b.word(1)->x1) << c.behaviour;
      // No text has been assembled yet, so this counts cells: 4 of ACME and 5 of GROUP.
      EXPECT_EQ(ctx->lineTable.lineStart[1], 9) << c.behaviour;
      // The height is ACME's 50, not the 48 of GROUP.
      EXPECT_EQ(ctx->lineTable.lineCharHeight[0], 50) << c.behaviour;
    } else {
      EXPECT_EQ(ctx->textLineCount, 2) << c.behaviour;
      EXPECT_EQ(ctx->lineTable.lineCount, 2) << c.behaviour;
    }
  }
}

TEST(MergeLineEntries, SmallOrTypedOrChineseEntriesStayApart) {
  struct Case {
    const char* behaviour;
    int height;  // both entries
    int hint;    // of the second
    int cjk;     // of the second
  };
  // Each case changes one property of a pair that would otherwise join at this gap of 50. The
  // height applies to both entries: a 48 beside a 50 does join in the test above.
  const Case kCases[] = {
      {"characters of 48 pixels", 48, 13, 0},
      {"a typed entry", 50, 3, 0},
      {"a Chinese entry", 50, 13, 1},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(u"ACME", WordLayout{.x = 0, .y0 = 100, .y1 = 100 + c.height, .w = 30});
    b.Line();
    const int x = b.word(0)->x1 + 50;
    b.Word(u"GROUP", WordLayout{.x = x, .y0 = 100, .y1 = 100 + c.height, .w = 30, .cjk = c.cjk, .hint = c.hint});
    MergeLineEntries(b.context());
    EXPECT_EQ(b.context()->textLineCount, 2) << c.behaviour;
  }
}

TEST(MergeLineEntries, NeighbouringWordsOfOneLine) {
  struct Case {
    const char* behaviour;
    int gap;
    bool joined;
  };
  // Words of one TextLine join over a shorter distance than the separate lines above, where 119 is
  // still close enough.
  const Case kCases[] = {
      {"a gap of 95 joins", 95, true},
      {"a gap of 96 stays apart", 96, false},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(u"BIG", WordLayout{.x = 0, .y0 = 100, .y1 = 160, .w = 30});
    const int x = b.word(0)->x1 + c.gap;
    b.Word(u"CO", WordLayout{.x = x, .y0 = 104, .y1 = 158, .w = 30});
    RecognizerContext* ctx = b.context();
    MergeLineEntries(ctx);
    EXPECT_EQ(ctx->textLines[0]->wordCount, c.joined ? 1 : 2) << c.behaviour;
    if (c.joined) {
      // The joined box is not the union of both: it runs from 104, the lower of the two tops, to
      // 160, the lower of the two bottoms.
      EXPECT_EQ(b.word(0)->y0, 104) << c.behaviour;  // the larger y0
      EXPECT_EQ(b.word(0)->y1, 160) << c.behaviour;
      EXPECT_EQ(ctx->lineTable.lineCount, 1) << c.behaviour;
    }
  }
}

TEST(RecognizeBlockText, RefusesABlockWithoutLines) {
  BlockWords b;
  // A context without lines and a null context give the same result, so a caller cannot tell them
  // apart by it.
  EXPECT_EQ(RecognizeBlockText(b.context()), -1);
  EXPECT_EQ(RecognizeBlockText(nullptr), -1);
}

}  // namespace
}  // namespace engine
