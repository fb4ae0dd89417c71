#include "engine/recognition/contour_recut.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/fields/recognizer_storage.h"
#include "tests/engine/line_fixture.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::BinaryImage;
using testsupport::Reader;
using testsupport::ScriptedCells;
using testsupport::ScriptedReading;

// One block (its image at region 0, 0) and a word of one piece of cells.
struct RecutFixture {
  std::unique_ptr<RecognizerStorage> ctx = testsupport::NewLineContext();
  BinaryImage image;
  std::vector<CharCell> cells = std::vector<CharCell>(kMaxCharCells);
  WordPiece piece{};
  TextWord word{};
  ScriptedCells script;
  explicit RecutFixture(int cols = 200, int rows = 60) : image(cols, rows) {
    testsupport::AddBlock(ctx.get(), &image, 0, 0);
    ctx->cells = cells.data();
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    word.fieldHint = kNoFieldHint;
  }
  int Add(uint16_t code, int conf, int x0, int x1, int y0, int y1) {
    CharCell c{};
    c.code[0] = code;
    c.confidence = static_cast<uint16_t>(conf);
    c.count = 1;
    c.x0 = static_cast<int16_t>(x0);
    c.x1 = static_cast<int16_t>(x1);
    c.y0 = static_cast<int16_t>(y0);
    c.y1 = static_cast<int16_t>(y1);
    cells[ctx->cellCount] = c;
    ++piece.charCount;
    return ctx->cellCount++;
  }
  void Run() { SplitTouchingCells(ctx.get(), &word, 0); }
};

// Two blocks of ink, columns 11..20 and 23..32, rows 11 .. 10 + height.
void TwoLetters(RecutFixture& f, int height) {
  f.image.Fill(11, 11, 20, 10 + height);
  f.image.Fill(23, 11, 32, 10 + height);
}

TEST(SplitTouchingCells, OnlyCellsTallerThan18AreExamined) {
  for (int h : {18, 19}) {
    RecutFixture f;
    TwoLetters(f, h - 1);
    f.Add('w', 10, 10, 33, 10, 10 + h);
    f.script.Add(Reader::kCell, 10, 21, 'a', 80);
    f.script.Add(Reader::kCell, 22, 33, 'b', 80);
    f.Run();
    EXPECT_EQ(f.ctx->cellCount, h == 18 ? 1 : 2) << h;
    EXPECT_EQ(f.piece.charCount, f.ctx->cellCount);
  }
}

TEST(SplitTouchingCells, EmptyColumnsCutOneAfterAnother) {
  RecutFixture f;
  TwoLetters(f, 30);
  f.image.Fill(14, 11, 15, 40, 255);  // the left letter has an empty column pair too
  f.Add('w', 10, 10, 33, 10, 41);
  f.script.Add(Reader::kCell, 10, 21, 'w', 10);  // still weak: examined again
  f.script.Add(Reader::kCell, 22, 33, 'b', 80);
  f.script.Add(Reader::kCell, 10, 14, 'l', 80);
  f.script.Add(Reader::kCell, 15, 21, 'o', 80);
  f.Run();
  ASSERT_EQ(f.ctx->cellCount, 3);
  EXPECT_EQ(f.cells[0].x1, 14);
  EXPECT_EQ(f.cells[1].x0, 15);
  EXPECT_EQ(f.cells[1].x1, 21);
  EXPECT_EQ(f.cells[2].x0, 22);
}

TEST(SplitTouchingCells, MSplitIntoNAndStrokeStaysM) {
  RecutFixture f;
  TwoLetters(f, 30);
  f.Add('m', 10, 10, 33, 10, 41);
  f.script.Add(Reader::kCell, 10, 21, 'n', 80);
  f.script.Add(Reader::kCell, 22, 33, 'l', 80);
  f.Run();
  ASSERT_EQ(f.ctx->cellCount, 1);
  EXPECT_EQ(f.cells[0].code[0], 'm');
  EXPECT_EQ(f.cells[0].confidence, 80);
  EXPECT_EQ(f.cells[0].count, 1);
  EXPECT_EQ(f.cells[0].x1, 33);
}

// A weak cell as wide as the word's letters (23 columns, beside four clear
// letters, the last of them taller) cut into two thin readings is one letter
// whose stems stand apart, and is put back whole; other parts, an i or j, a
// cell wider than the letters, or parts as tall as the word's tallest cell
// keep the cut.
TEST(SplitTouchingCells, LetterCutIntoTwoThinReadingsIsPutBackWhole) {
  struct Case {
    uint16_t left, right;  // readings of the two halves
    int letterWidth;       // width of the clear letters after the cell
    int tallTop;           // top row of the last clear letter (the cell's is 10)
    int cells;             // cells after the passes
  };
  const Case kCases[] = {
      {'l', 't', 23, 0, 5},   // u read as lt: whole again
      {'l', '1', 24, 0, 5},   // h read as l1
      {'a', 'b', 23, 0, 6},   // two letters: cut
      {'i', 'l', 23, 0, 6},   // a dotted i is a letter of its own: cut
      {'l', 't', 16, 0, 6},   // far wider than the letters: cut
      {'l', 't', 23, 10, 6},  // parts as tall as any cell of the word: cut
  };
  for (const Case& c : kCases) {
    RecutFixture f(300, 60);
    TwoLetters(f, 30);
    f.Add('U', 10, 10, 33, 10, 41);
    for (int k = 0; k < 4; ++k) {
      const int x0 = 40 + k * (c.letterWidth + 2);
      f.Add("aeod"[k], 80, x0, x0 + c.letterWidth, k == 3 ? c.tallTop : 10, 41);
    }
    for (int x1 : {21, 22}) f.script.Add(Reader::kCell, 10, x1, c.left, 80);  // the splitters cut at 21 or 22
    f.script.Add(Reader::kCell, 22, 33, c.right, 80);
    f.Run();
    ASSERT_EQ(f.ctx->cellCount, c.cells) << c.left << c.right << c.letterWidth << " " << c.tallTop;
    EXPECT_EQ(f.piece.charCount, c.cells);
    if (c.cells == 5) {
      EXPECT_EQ(f.cells[0].code[0], 'U');
      EXPECT_EQ(f.cells[0].x1, 33);
      EXPECT_EQ(f.cells[1].code[0], 'a');
    }
  }
}

TEST(SplitTouchingCells, ZTallerThanWideIsNotExamined) {
  for (bool wide : {true, false}) {
    RecutFixture f;
    const int h = wide ? 20 : 31;
    TwoLetters(f, h - 1);
    f.Add('Z', 10, 10, 33, 10, 10 + h);
    f.script.Add(Reader::kCell, 10, 21, 'a', 80);
    f.script.Add(Reader::kCell, 22, 33, 'b', 80);
    f.Run();
    EXPECT_EQ(f.ctx->cellCount, wide ? 2 : 1) << wide;
  }
}

TEST(SplitTouchingCells, WeakPlusOfPlusProportionsIsRaisedTo26) {
  RecutFixture f;
  // Outside the block: only the confidence rule applies.
  f.Add('+', 10, 310, 331, 10, 31);
  f.Add(0x5341, 20, 340, 361, 10, 31);
  f.Add('+', 10, 370, 410, 10, 31);  // far wider than high
  f.Run();
  EXPECT_EQ(f.cells[0].confidence, 26);
  EXPECT_EQ(f.cells[1].confidence, 26);
  EXPECT_EQ(f.cells[2].confidence, 10);
}

TEST(SplitTouchingCells, DashTouchingALetterIsCutOff) {
  struct Case {
    int dashTop;  // rows dashTop .. dashTop + 3
    int readTop, readBottom;
    uint16_t expected;
  };
  const Case kCases[] = {
      {24, 23, 28, '-'},  // at mid-height
      {12, 11, 16, '_'},  // near the top of the letter
  };
  for (const Case& c : kCases) {
    RecutFixture f;
    f.image.Fill(11, c.dashTop, 20, c.dashTop + 3);
    f.image.Fill(21, 11, 32, 40);
    f.Add('k', 10, 10, 33, 10, 41);
    f.script.Add(ScriptedReading{Reader::kCell, 10, 21, -1, '-', 80, 0, c.readTop, c.readBottom});
    f.script.Add(Reader::kCell, 21, 33, 'b', 80);
    f.script.Add(Reader::kCell, 10, 32, 'k', 10);  // the probe for a plus
    f.Run();
    ASSERT_EQ(f.ctx->cellCount, 2) << c.dashTop;
    EXPECT_EQ(f.cells[0].code[0], c.expected) << c.dashTop;
    EXPECT_EQ(f.cells[1].code[0], 'b');
  }
}

// Blocks wider than 1,200 columns: cells far right are measured in place.
TEST(MeasureColumnInk, ColumnsFarRightInAWideBlock) {
  RecutFixture f(1560, 60);
  f.image.Fill(1501, 11, 1510, 40);
  const int i = f.Add('w', 10, 1500, 1511, 10, 41);
  ASSERT_EQ(MeasureColumnInk(f.ctx.get(), i), 1);
  EXPECT_EQ(f.ctx->ColumnInkTop[1505], 11);
  EXPECT_EQ(f.ctx->ColumnInkBottom[1505], 40);
  EXPECT_EQ(f.ctx->ColumnInkTop[1511 - 1], 11);
}

TEST(MeasureColumnInk, ColumnsPastTheArraysAreNotMeasured) {
  RecutFixture f(1700, 40);
  f.image.Fill(1651, 11, 1660, 30);
  const int i = f.Add('w', 10, 1650, 1661, 10, 31);
  EXPECT_EQ(MeasureColumnInk(f.ctx.get(), i), 0);
  f.Run();  // the passes skip it without touching memory past the arrays
  EXPECT_EQ(f.ctx->cellCount, 1);
}

}  // namespace
}  // namespace engine
