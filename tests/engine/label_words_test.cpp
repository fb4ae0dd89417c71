/*
 * Checks the repair of label words, short texts such as 电话 in front of a colon, and the rewriting
 * of the value behind them, on hand-made cells instead of a recognised image. The repair and scan
 * tests fill the fixture's cell table, call one function and read back the cells' codes and
 * confidences and the word's field hint. The scan also reports through its end argument and the
 * line's count of Chinese cells. ScriptedCells supplies the readings for cells that are read
 * again, so the scan tests create one before the call, with box edges that agree with the cells.
 */
#include "engine/recognition/label_words.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/image/layout_records.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;

// A horizontal TextWord of one piece over all cells.
struct WordFixture : CellFixture {
  WordPiece piece{};
  TextWord word{};
  // The word points at the fixture's own piece, so a fixture has to stay where it was built; a
  // copy's word would still refer to the first one's piece.
  WordFixture() {
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    word.fieldHint = kNoFieldHint;
    word.x0 = 0;
    word.x1 = 1000;
    word.y0 = 0;
    word.y1 = 40;
  }
  // Cells of a text, 30 pixels apart, each read with confidence.
  void Text(const std::u16string& text, int confidence) {
    // The position comes from the number of cells already present, so a second call continues the
    // row: cell 0 spans 0 to 25, cell 1 spans 30 to 55.
    for (char16_t ch : text) {
      const int x = 30 * context->cellCount;
      Add(static_cast<uint16_t>(ch), confidence, x, x + 25, 5, 35);
    }
    // Counts the whole table, including cells added earlier. Add alone does not touch the piece,
    // so a test that builds its cells by hand sets charCount itself where it matters.
    piece.charCount = context->cellCount;
  }
  std::u16string Codes() const {
    std::u16string s;
    // A cell whose code was cleared keeps its place in the table; showing it as # keeps the string
    // as long as the table, so indexes in both agree.
    for (int i = 0; i < context->cellCount; ++i) s += cells[i].code[0] == 0 ? u'#' : static_cast<char16_t>(cells[i].code[0]);
    return s;
  }
};

// The label is the two cells right before the colon. Acceptance sets both confidences to 80
// instead of raising them, so 申话 read at 90 comes out at 80, while a hint may be set without
// acceptance, as for 件号, which stays at 30.
TEST(CorrectLabelWord, RepairsAndTypesLabels) {
  struct Case {
    const char* name;
    std::u16string cells;  // the cells up to and including the colon
    int confidence;        // of every cell
    int strongSecond;      // confidence of the label's second character (0: as the rest)
    std::u16string after;
    int firstConfidence, secondConfidence;
    int hint;
  };
  const Case kCases[] = {
      {"weak 申 before 话 becomes 电", u"申话:", 50, 0, u"电话:", 80, 80, 3},
      {"strong 申 stays", u"申话:", 90, 0, u"申话:", 80, 80, 3},
      {"weak second after 手 becomes 机", u"手几:", 50, 0, u"手机:", 80, 80, 6},
      {"weak second after 總 becomes 機, hint 3", u"總几:", 50, 0, u"總機:", 80, 80, 3},
      {"子邮 then strong 码 becomes 件", u"子邮码:", 50, 90, u"子邮件:", 50, 80, 7},
      {"子邮编 stays 邮编", u"子邮编:", 50, 0, u"子邮编:", 80, 80, 12},
      {"label at the line start skips 子 rule", u"邮码:", 50, 0, u"邮码:", 80, 80, 12},
      {"电 with a strong unknown second", u"电Q:", 50, 90, u"电Q:", 80, 80, 13},
      {"电 with a weak unknown second", u"电Q:", 50, 0, u"电Q:", 50, 50, 13},
      {"weak 传 partner becomes 真", u"传直:", 50, 0, u"传真:", 80, 80, 5},
      {"known pair 件号 typed by the table", u"件号:", 30, 0, u"件号:", 30, 30, 12},
      {"known pair confirmed", u"住址:", 50, 0, u"住址:", 80, 80, 11},
      {"weak 邮 before 箱 stays 邮", u"邮箱:", 50, 0, u"邮箱:", 80, 80, 7},
      {"weak other first before 箱 becomes 信", u"佰箱:", 50, 0, u"信箱:", 80, 80, 7},
      {"weak second after 座 becomes 机, a desk telephone", u"座几:", 50, 0, u"座机:", 80, 80, 3},
      {"weak 座机 is a desk telephone", u"座机:", 50, 0, u"座机:", 80, 80, 3},
  };
  for (const Case& c : kCases) {
    WordFixture f;
    f.Text(c.cells, c.confidence);
    // The colon is the last cell of each text: index 2 for 申话: and index 3 for 子邮码:, where 子 at
    // index 0 lies outside the checked pair.
    const int colon = f.context->cellCount - 1;
    if (c.strongSecond != 0) f.cells[colon - 1].confidence = static_cast<uint16_t>(c.strongSecond);
    CorrectLabelWord(f.context.get(), &f.word, colon);
    EXPECT_EQ(f.Codes(), c.after) << c.name;
    EXPECT_EQ(f.cells[colon - 2].confidence, c.firstConfidence) << c.name;
    EXPECT_EQ(f.cells[colon - 1].confidence, c.secondConfidence) << c.name;
    EXPECT_EQ(f.word.fieldHint, c.hint) << c.name;
  }
}

// Order counts: 电话 is a label word and 话电 is not. Both the simplified and the traditional forms of
// the fax and mailbox words have to be known.
TEST(IsLabelWordPair, KnownPairsAndTheFaxAndMailboxWords) {
  struct Case {
    const char16_t* pair;
    int expected;
  };
  const Case kCases[] = {
      {u"电话", 1}, {u"網址", 1}, {u"手机", 1}, {u"信箱", 1}, {u"邮编", 1}, {u"传真", 1},
      {u"傳眞", 1}, {u"邮箱", 1}, {u"郵箱", 1}, {u"话电", 0}, {u"电真", 0}, {u"丁创", 0},
      {u"座机", 1}, {u"Te", 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsLabelWordPair(static_cast<uint16_t>(c.pair[0]), static_cast<uint16_t>(c.pair[1])), c.expected)
        << static_cast<int>(c.pair[0]) << " " << static_cast<int>(c.pair[1]);
  }
}

TEST(CorrectLabelWord, SplitDianBeforeTheLabelIsJoined) {
  WordFixture f;
  // 電 read as one cell 40 wide, then its two halves read as a pair of 20.
  f.Add(u'電', 90, 0, 40, 5, 35);
  // The colon at index 3 makes cells 1 and 2 the label, but these are the halves 雨 and 田. The
  // repair has to move the whole 電 from cell 0 into cell 1 and let cell 2 begin at the left half.
  f.Add(u'雨', 40, 50, 70, 5, 35);
  f.Add(u'田', 40, 70, 90, 5, 35);
  f.Add(':', 90, 95, 100, 5, 35);
  CorrectLabelWord(f.context.get(), &f.word, 3);
  EXPECT_EQ(f.cells[1].code[0], u'電');
  EXPECT_EQ(f.cells[1].x0, 0);
  // The left edge moved from 70, where 田 began, to 50, where 雨 begins.
  EXPECT_EQ(f.cells[2].x0, 50);
  // The second character is weak: nothing is accepted.
  EXPECT_EQ(f.cells[2].confidence, 40);
}

// The same weak text is repaired to 电话: when the colon index is 2, so only the index can hold the
// repair back here. Index 1 leaves no room for two label cells, and 99 lies behind the three cells
// of the table.
TEST(CorrectLabelWord, NothingForColonBelowTwo) {
  WordFixture f;
  f.Text(u"申话:", 50);
  CorrectLabelWord(f.context.get(), &f.word, 1);
  CorrectLabelWord(f.context.get(), &f.word, 99);
  EXPECT_EQ(f.Codes(), u"申话:");
  EXPECT_EQ(f.word.fieldHint, kNoFieldHint);
}

TEST(ScanLabelKeywords, ConvertsTheValueBehindAPhoneLabel) {
  WordFixture f;
  ScriptedCells script;
  f.Text(u"电话:138一三八转X分机5直拨", 60);
  // The ten Chinese cells of the text: two in the label and eight in the value.
  f.context->lineTable.lineCjkCells = 10;
  int end = f.context->cellCount;
  ScanLabelKeywords(f.context.get(), &f.word, 0, &end);
  // Cells are rewritten or emptied in place, never removed, so the end stays at 16. In the result
  // 转, X and 分 each give a p, while 机, 直 and 拨 are emptied.
  EXPECT_EQ(end, 16);
  EXPECT_EQ(f.Codes(), u"电话:138138ppp#5##");
  // The count falls by seven although eight Chinese cells of the value were changed, so it is not
  // a fresh count of the Chinese cells that remain.
  EXPECT_EQ(f.context->lineTable.lineCjkCells, 3);
  EXPECT_EQ(f.word.fieldHint, 3);
  EXPECT_EQ(f.cells[0].code[0], u'电');
  // Cell 6 was 一, read at 60; turning it into the digit 1 also sets its confidence to 100.
  EXPECT_EQ(f.cells[6].confidence, 100);
  // An emptied cell is collapsed to no width, here the 机 of 分机.
  EXPECT_EQ(f.cells[12].x1, f.cells[12].x0);
  EXPECT_EQ(script.calls(Reader::kCell), 0);
}

// Only the X changes; the small letters around it stay, and the label still gives the mail hint 7.
TEST(ScanLabelKeywords, ExtensionLetterInMailEntryBecomesPause) {
  WordFixture f;
  ScriptedCells script;
  f.Text(u"邮箱:aXb", 90);
  f.context->lineTable.lineCjkCells = 2;
  int end = f.context->cellCount;
  ScanLabelKeywords(f.context.get(), &f.word, 0, &end);
  EXPECT_EQ(f.word.fieldHint, 7);
  EXPECT_EQ(f.Codes(), u"邮箱:apb");
}

TEST(ScanLabelKeywords, NumeralRunWithoutLabelIsALandline) {
  struct Case {
    const char* name;
    std::u16string text;
    int hint;
    std::u16string after;
  };
  // The last two texts have 13 cells each: 9 numerals are enough and 8 are not. The text with 电话号码
  // has 11 numerals in 15 cells, a larger share than 9 of 13, and is still refused because of its
  // four other Chinese characters.
  const Case kCases[] = {
      {"two strong Chinese", u"电话一三八一二三四五六七八", 3, u"电话13812345678"},
      {"four strong Chinese", u"电话号码一三八一二三四五六七八", 13, u"电话号码一三八一二三四五六七八"},
      {"nine digit-like of thirteen: at the limit", u"电话一三八一二三四五六ab", 3, u"电话138123456ab"},
      {"eight digit-like of thirteen: below it", u"电话一三八一二三四五abc", 13, u"电话一三八一二三四五abc"},
  };
  for (const Case& c : kCases) {
    WordFixture f;
    ScriptedCells script;
    // Uses the same edges as Text gives the first two cells, so a new reading of either returns
    // the character it already holds.
    for (int i = 0; i < 2; ++i) script.Add(Reader::kCell, 30 * i, 30 * i + 25, c.text[i], 60);
    f.Text(c.text, 60);
    int chinese = 0;
    // The numerals count as Chinese too, since 一 is 0x4E00 itself; the first text therefore gives
    // 13 and not 2.
    for (char16_t ch : c.text) chinese += ch >= 0x4E00 ? 1 : 0;
    f.context->lineTable.lineCjkCells = chinese;
    int end = f.context->cellCount;
    ScanLabelKeywords(f.context.get(), &f.word, 0, &end);
    EXPECT_EQ(f.word.fieldHint, c.hint) << c.name;
    EXPECT_EQ(f.Codes(), c.after) << c.name;
  }
}

TEST(ScanLabelKeywords, LatinEntryWithoutLabelIsUnchanged) {
  WordFixture f;
  ScriptedCells script;
  f.Text(u"Tel 13812345678 号", 60);
  f.context->lineTable.lineCjkCells = 1;
  const std::u16string before = f.Codes();
  int end = f.context->cellCount;
  ScanLabelKeywords(f.context.get(), &f.word, 0, &end);
  EXPECT_EQ(f.Codes(), before);
  EXPECT_EQ(f.word.fieldHint, kNoFieldHint);
  EXPECT_EQ(end, f.context->cellCount);
  // Conversion would leave 100 and an accepted label 80, so an unchanged 60 shows that neither
  // took place.
  for (int i = 0; i < f.context->cellCount; ++i) EXPECT_EQ(f.cells[i].confidence, 60);
}

// A vertical entry: a tall cell behind the label is cut in two at a blank row.
struct VerticalFixture : WordFixture {
  std::vector<uint8_t> image = std::vector<uint8_t>(100 * 205, 255);
  TextBlock block{};
  // A word 40 wide and 400 tall makes the entry vertical. The context keeps the address of the
  // block, and the block that of the image, so neither may move or be resized during a test.
  VerticalFixture() {
    word.x0 = 0;
    word.x1 = 40;
    word.y0 = 0;
    word.y1 = 400;
    block.x0 = 0;
    block.x1 = 101;
    block.y0 = 0;
    block.y1 = 201;
    block.pixels = image.data();
    context->blocks[0] = &block;
    context->blockCount = 1;
  }
};

TEST(FindCellSplitRow, BlankRowNearestTheMiddle) {
  VerticalFixture f;
  CharCell cell{};
  cell.x0 = 10;
  cell.x1 = 30;
  cell.y0 = 10;
  cell.y1 = 50;
  // Ink in every row of the cell but rows 27 and 32.
  for (int y = 11; y < 50; ++y) {
    // One dark pixel in column 20, between the cell's edges 10 and 30, is enough to make a row
    // count as inked.
    if (y != 27 && y != 32) f.image[y * 100 + 20] = 0;
  }
  EXPECT_EQ(FindCellSplitRow(f.context.get(), &cell), 32);  // middle 30: 30, 31, 29, 32 ...
  f.image[32 * 100 + 20] = 0;
  // With 32 inked the search goes on outwards through 28 and 33 to 27, three rows from the middle.
  EXPECT_EQ(FindCellSplitRow(f.context.get(), &cell), 27);
  f.image[27 * 100 + 20] = 0;
  // Without a blank row near the middle the cut falls on the middle itself, (10 + 50) / 2 = 30. A
  // cell that no block covers gets the same answer.
  EXPECT_EQ(FindCellSplitRow(f.context.get(), &cell), 30);
  cell.x0 = 150;  // outside every block
  cell.x1 = 160;
  EXPECT_EQ(FindCellSplitRow(f.context.get(), &cell), 30);
}

TEST(ScanLabelKeywords, VerticalTallCellSplitsIntoTwoDigits) {
  struct Case {
    const char* name;
    int cellsBefore;  // filler cells in front of the entry
    uint16_t lower, upper;
    int cellsAdded;
    // The value '1' only marks a case that splits: the check then expects the upper digit, '8', in
    // the cell's old place.
    uint16_t code;
  };
  const Case kCases[] = {
      {"two digits", 0, '1', '8', 1, '1'},
      {"not digits: cell deleted", 0, '1', 'a', 0, 0},
      {"full table: cell left", 598, '1', '8', 0, u'曰'},
  };
  for (const Case& c : kCases) {
    VerticalFixture f;
    ScriptedCells script;
    for (int i = 0; i < c.cellsBefore; ++i) f.Add('x', 90, 0, 1, 0, 1);
    // The filler cells belong to no entry, so the expected indexes are counted from here.
    const int start = f.context->cellCount;
    f.Add(u'电', 60, 0, 38, 100, 130);
    f.Add(u'话', 60, 0, 38, 140, 170);
    f.Add(':', 60, 0, 10, 175, 180);
    f.Add(u'曰', 40, 2, 36, 10, 70);  // 34 wide > 30, 60 tall > 21
    f.piece.charCount = 4;
    f.context->lineTable.lineCjkCells = 3;
    script.Add({Reader::kCell, 2, 36, 90, c.lower, 80, 0, -1, -1});
    script.Add({Reader::kCell, 2, 36, 90, c.upper, 80, 0, -1, -1});
    // The two copies differ by their rows: the lower starts at the cut.
    script.Add({Reader::kCell, -1, -1, 90, c.upper, 80, 0, -1, -1});
    int end = f.context->cellCount;
    ScanLabelKeywords(f.context.get(), &f.word, start, &end);
    // A split adds one cell, and the table's count, the caller's end and the piece's count must
    // grow together, the latter from 4 to 5. A deleted cell is only emptied: its code becomes 0
    // and the counts stay.
    EXPECT_EQ(f.context->cellCount, start + 4 + c.cellsAdded) << c.name;
    EXPECT_EQ(end, start + 4 + c.cellsAdded) << c.name;
    EXPECT_EQ(f.piece.charCount, 4 + c.cellsAdded) << c.name;
    EXPECT_EQ(f.cells[start + 3].code[0], c.code == '1' ? c.upper : c.code) << c.name;
  }
}

}  // namespace
}  // namespace engine
