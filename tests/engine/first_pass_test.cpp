/*
 * Runs the first recognition pass and its helper steps on hand-built layouts, with scripted
 * readings in place of real classifiers, so that an outcome depends on box geometry, confidences
 * and candidates. Tests of the whole pass lay out boxes through BlockFixture, which scripts a
 * reading for the same columns as it places a box, and let RecognizeBlockLines make the cells.
 * Tests of single steps add cells directly and, where the step can change the cell count, give it
 * a word with one piece whose charCount must match those cells. Several of them install a
 * CellReaders table around the call and put the former one back, after setting the globals their
 * reader functions look at. The checks then compare first candidates, counts, confidences and
 * return values.
 */
#include "engine/recognition/first_pass.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/image/layout_records.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;

// TextLines of TextWords of WordPieces of character boxes, with one scripted
// reading per box (keyed by the box's columns).
struct BlockFixture : CellFixture {
  // The layout records link to each other by raw pointer: lines to words, words to pieces, pieces
  // to boxes. A deque keeps its elements in place when it grows at the end, so those links stay
  // valid while a test adds more; a vector could move them.
  std::deque<TextBox> boxes;
  std::deque<WordPiece> pieces;
  std::deque<TextWord> words;
  std::deque<TextLine> lines;
  ScriptedCells script;

  // Registers the line with the context at once and empty, so words can be added to it later. The
  // order of calls gives the line its index in textLines, which tests use to find it again.
  TextLine* Line() {
    lines.emplace_back();
    TextLine* line = &lines.back();
    context->textLines[context->textLineCount++] = line;
    return line;
  }
  // A word of pieces; each piece a list of {x0, x1} boxes on rows y0 .. y1,
  // read as the given text (one unit per box), all with confidence.
  TextWord* Word(TextLine* line, const std::vector<std::vector<std::pair<int, int>>>& pieceBoxes, int y0, int y1,
                 const std::u16string& text, int confidence) {
    // Builds the records from the inside out: boxes fill a piece, the pieces' extents give the
    // word's columns, and the finished word is appended to the line. The rows y0 and y1 are the
    // same for boxes, pieces and word, so a test that needs one box of another height changes it
    // afterwards.
    words.emplace_back();
    TextWord* word = &words.back();
    word->fieldHint = kNoFieldHint;
    // Runs on across piece boundaries, so the text is spread over all boxes of the word and does
    // not start again at each piece.
    size_t unit = 0;
    // Starting values outside the columns used here, so the first box replaces both. They also fit
    // int16_t, so the casts below keep them intact even for a piece without boxes, which would end
    // up with x0 30000 and x1 -1.
    int wx0 = 30000, wx1 = -1;
    for (const auto& pieceSpec : pieceBoxes) {
      pieces.emplace_back();
      WordPiece* piece = &pieces.back();
      int px0 = 30000, px1 = -1;
      for (const auto& [x0, x1] : pieceSpec) {
        boxes.push_back(TextBox{static_cast<int16_t>(x0), static_cast<int16_t>(x1), static_cast<int16_t>(y0),
                                static_cast<int16_t>(y1)});
        piece->charBoxes[piece->charCount++] = &boxes.back();
        // A box beyond the end of the text gets no reading here. A test can use this to script
        // that box itself, with fields this call does not set.
        if (unit < text.size()) script.Add(Reader::kAny, x0, x1, static_cast<uint16_t>(text[unit]), confidence);
        ++unit;
        px0 = std::min(px0, x0);
        px1 = std::max(px1, x1);
      }
      piece->x0 = static_cast<int16_t>(px0);
      piece->x1 = static_cast<int16_t>(px1);
      piece->y0 = static_cast<int16_t>(y0);
      piece->y1 = static_cast<int16_t>(y1);
      word->pieces[word->pieceCount++] = piece;
      wx0 = std::min(wx0, px0);
      wx1 = std::max(wx1, px1);
    }
    word->x0 = static_cast<int16_t>(wx0);
    word->x1 = static_cast<int16_t>(wx1);
    word->y0 = static_cast<int16_t>(y0);
    word->y1 = static_cast<int16_t>(y1);
    line->words[line->wordCount++] = word;
    return word;
  }
  // A word of one-box pieces, 40 wide and 45 apart from x.
  TextWord* Chars(TextLine* line, int x, const std::u16string& text, int confidence, int y0 = 0, int y1 = 41) {
    // With x = 120 and four characters the boxes are 120..160, 165..205, 210..250 and 255..295.
    // The gap of 5 between boxes is small against the width of 40, and since a piece has one box
    // the word has as many pieces as characters.
    std::vector<std::vector<std::pair<int, int>>> pieceBoxes;
    for (size_t i = 0; i < text.size(); ++i) pieceBoxes.push_back({{x + 45 * static_cast<int>(i), x + 45 * static_cast<int>(i) + 40}});
    return Word(line, pieceBoxes, y0, y1, text, confidence);
  }
  // A word of one piece: boxes 15 wide and 20 apart from column 0, rows 0 .. 25.
  TextWord* Packed(TextLine* line, const std::u16string& text, int confidence) {
    // Character i lies at columns 20i .. 20i + 15, so character 3 is at 60..75 and character 7 at
    // 140..155. Tests script a second reading for one character by these columns. All boxes share
    // one piece, unlike in Chars.
    std::vector<std::pair<int, int>> piece;
    for (size_t i = 0; i < text.size(); ++i) piece.push_back({20 * static_cast<int>(i), 20 * static_cast<int>(i) + 15});
    return Word(line, {piece}, 0, 25, text, confidence);
  }
  // Takes the first candidate of cells from .. to - 1. An unread cell adds a zero character, so
  // the string keeps one character per cell and a comparison also checks the count.
  std::u16string Codes(int from, int to) const {
    std::u16string s;
    for (int i = from; i < to; ++i) s += static_cast<char16_t>(cells[i].code[0]);
    return s;
  }
};

// The line count and the Chinese flag are given stale values first, so the test shows that a block
// without lines resets them and still returns 1, not that they happened to be zero.
TEST(RecognizeBlockLines, NoTextLines) {
  BlockFixture f;
  f.context->lineTable.lineCount = 7;
  f.context->blockHasCjk = 1;
  EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1);
  EXPECT_EQ(f.context->lineTable.lineCount, 0);
  EXPECT_EQ(f.context->lineTable.lineStart[0], 0);
  EXPECT_EQ(f.context->blockHasCjk, 0);
}

// Characters 200 wide and 201 high yield no cells, yet their word keeps its entry in the line
// table. Both orders are tried because an empty entry has to be closed properly in the middle of
// the table and at its end: starts are 0, 0, 3 with the huge word first and 0, 3, 3 with it last.
TEST(RecognizeBlockLines, HugeCharactersMakeAnEmptyEntry) {
  struct Case {
    const char* name;
    bool hugeLast;
  };
  const Case kCases[] = {{"huge word first", false}, {"huge word last", true}};
  for (const Case& c : kCases) {
    BlockFixture f;
    TextLine* line = f.Line();
    // The second box ends at 410 and the normal word starts at 500. The two words stay apart and
    // give the two entries checked below.
    const std::vector<std::vector<std::pair<int, int>>> hugeBoxes = {{{0, 200}}, {{210, 410}}};
    if (!c.hugeLast) f.Word(line, hugeBoxes, 0, 201, u"AB", 90);
    f.Chars(line, 500, u"abc", 90);
    if (c.hugeLast) f.Word(line, {{{700, 900}}, {{910, 1110}}}, 0, 201, u"AB", 90);
    // A stale value where the entry after the huge word ends.
    f.context->lineTable.lineStart[2] = 555;
    EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1) << c.name;
    const LineTable& t = f.context->lineTable;
    ASSERT_EQ(t.lineCount, 2) << c.name;
    const int huge = c.hugeLast ? 1 : 0;
    // An entry runs from its own start to the next entry's start, so equal starts mean it holds no
    // cells. This needs the start after the last entry to be written too, which the stale 555
    // would reveal if it were skipped.
    EXPECT_EQ(t.lineStart[huge], t.lineStart[huge + 1]) << c.name;
    EXPECT_EQ(t.lineIsCjk[huge], 0) << c.name;
    EXPECT_EQ(t.lineStart[2], f.context->cellCount) << c.name;
    EXPECT_EQ(f.context->cellCount, 3) << c.name;
  }
}

// The label ends at column 85 and the colon starts at 120. The words are separate in the input and
// one word in the line afterwards, so the join changes the layout records themselves and not just
// the line table.
TEST(RecognizeBlockLines, LabelColonJoinsTheNextWord) {
  BlockFixture f;
  TextLine* line = f.Line();
  // 电话 at rows 0 .. 41; ':' and the number a little to the right, lower top.
  f.Chars(line, 0, u"电话", 90);
  TextWord* value = f.Chars(line, 120, u":138", 90, 4, 41);
  (void)value;
  EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1);
  ASSERT_EQ(line->wordCount, 1);
  const TextWord* joined = line->words[0];
  EXPECT_EQ(joined->pieceCount, 6);
  EXPECT_EQ(joined->x0, 0);
  // The fourth box of the second word starts at 120 + 135 = 255 and is 40 wide, so the joined word
  // ends at 295. Its six pieces are the two of the label and the four of the value.
  EXPECT_EQ(joined->x1, 120 + 3 * 45 + 40);
  EXPECT_EQ(joined->y0, 4);  // the lower of the two tops
  EXPECT_EQ(f.context->lineTable.lineCount, 1);
  EXPECT_EQ(f.context->lineTable.lineStart[1], 6);
}

// All characters sit in one piece and start at confidence 60. A forced run has its look-alikes
// turned into digits and its confidence set to 80, so confidence tells a forced digit from one
// that was merely read as such.
TEST(RecognizeBlockLines, DigitRunsOfOnePiece) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string after;
    int confidence;
  };
  const Case kCases[] = {
      {"six look-alikes forced", u"8l0I23", u"810123", 80},
      {"seven digits without brackets left", u"1234567", u"1234567", 60},
      {"eight cells in brackets: inside forced", u"(l23I56)", u"(123156)", 80},
  };
  for (const Case& c : kCases) {
    BlockFixture f;
    TextLine* line = f.Line();
    f.Packed(line, c.text, 60);
    EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1) << c.name;
    EXPECT_EQ(f.Codes(0, f.context->cellCount), c.after) << c.name;
    // Cell 1 lies inside the brackets in the third case and within the run in the others, so one
    // index serves all cases. In the seven-digit case the text is the same before and after, and
    // just the 60 here shows that nothing was forced.
    EXPECT_EQ(f.cells[1].confidence, c.confidence) << c.name;
  }
}

// Calls the step directly on cells with no layout. Six cells with one letter hold five digits and
// are forced; with two letters they hold four and are left. A run of seven with a single bracket
// is left as well, although six digits follow the bracket.
TEST(ForceDigitRun, NeedsFiveLookAlikesAndOneOtherAtMost) {
  struct Case {
    const char* name;
    std::u16string text;
    bool forced;
  };
  const Case kCases[] = {
      {"two others", u"12ab34", false},
      {"one other", u"12a345", true},
      {"four cells", u"1234", false},
      {"seven with one bracket", u"(123456", false},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    for (char16_t ch : c.text) f.Add(static_cast<uint16_t>(ch), 60, 0, 10, 0, 20);
    ForceDigitRun(f.context.get(), f.cells.data(), 0, static_cast<int>(c.text.size()));
    // Cell 1 is a digit in all four texts, so its code could not show whether the run was forced.
    // Its confidence does: 80 if forced, otherwise the 60 it was added with.
    EXPECT_EQ(f.cells[1].confidence, c.forced ? 80 : 60) << c.name;
  }
}

// Pins the height at which a cell of a large two-character word is dropped: in a word 81 high a
// cell 23 high is cleared and one 24 high stays. The character 一 is a single flat stroke and
// naturally low, so it is exempt at 23.
TEST(RecognizeBlockLines, LargeShortWordDropsLowCells) {
  struct Case {
    const char* name;
    uint16_t code;
    int y1;
    uint16_t after;
  };
  const Case kCases[] = {
      {"low cell cleared", 0x4E2D, 23, 0},
      {"low flat stroke kept", 0x4E00, 23, 0x4E00},
      {"tall enough", 0x4E2D, 24, 0x4E2D},
  };
  for (const Case& c : kCases) {
    BlockFixture f;
    TextLine* line = f.Line();
    // The text has one character for two boxes, so the second box is left without a scripted
    // reading. The entry below supplies it, because it also has to set the cell's height.
    f.Word(line, {{{0, 80}}, {{100, 180}}}, 0, 81, u"王", 90);
    // The second box's reading leaves the cell c.y1 high.
    f.script.Add({Reader::kAny, 100, 180, -1, c.code, 90, 0, 0, c.y1});
    RecognizeBlockLines(f.context.get());
    // A dropped cell stays in the list with code 0, so the count is 2 in all cases and the indexes
    // of later cells do not move.
    ASSERT_EQ(f.context->cellCount, 2) << c.name;
    EXPECT_EQ(f.cells[1].code[0], c.after) << c.name;
  }
}

// Pins the limit from both sides: ten Chinese cells do not make the block Chinese, eleven do.
// Other tests here rely on it when they add a line of eleven such characters to get a Chinese
// block.
TEST(RecognizeBlockLines, TenChineseCellsAreNoChineseBlock) {
  struct Case {
    const char* name;
    int chinese;
    int blockHasCjk;
  };
  const Case kCases[] = {{"ten", 10, 0}, {"eleven", 11, 1}};
  for (const Case& c : kCases) {
    BlockFixture f;
    TextLine* line = f.Line();
    f.Chars(line, 0, std::u16string(static_cast<size_t>(c.chinese), u'中'), 90);
    EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1) << c.name;
    EXPECT_EQ(f.context->blockHasCjk, c.blockHasCjk) << c.name;
  }
}

TEST(RecognizeBlockLines, AWeakValueAfterTheAddressLabelStaysChinese) {
  // Three well-read Chinese lines and a fourth whose label reads well and
  // whose twelve characters read weakly: after the address label the entry
  // is Chinese all the same; after another label it is not.
  struct Case {
    const char* name;
    std::u16string label;
    int cjk;
  };
  const Case kCases[] = {{"address label", u"地址", 1}, {"telephone label", u"电话", 0}};
  for (const Case& c : kCases) {
    BlockFixture f;
    // The three lines hold 6 + 3 + 2 = 11 well-read Chinese characters, one more than the ten that
    // are too few. The block is therefore Chinese in both cases and the two differ just in the
    // flag of the fourth entry.
    f.Chars(f.Line(), 0, u"中文有限公司", 90, 0, 41);
    f.Chars(f.Line(), 0, u"王小明", 90, 60, 101);
    f.Chars(f.Line(), 0, u"经理", 90, 120, 161);
    // The label takes two boxes 40 wide and its colon one 8 wide. The twelve value boxes start at
    // 105 and are 45 apart, so the word has fifteen one-box pieces, matching the fifteen
    // characters of text.
    std::vector<std::vector<std::pair<int, int>>> boxes = {{{0, 40}}, {{45, 85}}, {{90, 98}}};
    for (int i = 0; i < 12; ++i) boxes.push_back({{105 + 45 * i, 145 + 45 * i}});
    // Word gives its whole text one confidence, here the weak 20. The three entries after it name
    // the columns of the label and colon again with 90, which leaves just the value weak.
    f.Word(f.Line(), boxes, 180, 221, c.label + u":" + std::u16string(12, u'市'), 20);
    f.script.Add(Reader::kAny, 0, 40, static_cast<uint16_t>(c.label[0]), 90);
    f.script.Add(Reader::kAny, 45, 85, static_cast<uint16_t>(c.label[1]), 90);
    f.script.Add(Reader::kAny, 90, 98, ':', 90);
    EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1) << c.name;
    EXPECT_EQ(f.context->blockHasCjk, 1) << c.name;
    EXPECT_EQ(f.context->lineTable.lineIsCjk[3], c.cjk) << c.name;
  }
}

TEST(RecognizeBlockLines, StrayChineseBeforeAColonReadAgainInALatinBlock) {
  BlockFixture f;
  TextLine* line = f.Line();
  // The Chinese character has index 3 in the text, so its box is at 60..75, the columns named in
  // the two entries below. One Chinese cell among Latin ones is far below the limit, so the block
  // counts as Latin.
  f.Packed(line, u"Tel中:12345678", 90);
  // Read again at turn 0 the cell gives 'l'; its first reading stays 中.
  f.script.Add({Reader::kCell, 60, 75, 0, 'l', 70});
  f.script.Add({Reader::kCell, 60, 75, 0, u'中', 90, 0, -1, -1, true});
  EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1);
  EXPECT_EQ(f.context->blockHasCjk, 0);
  EXPECT_EQ(f.cells[3].code[0], 'l');
}

// Once the first line has made the block Chinese, weak Chinese cells in a line that is itself not
// Chinese are read again by the cell reader. 文 turns into x that way, while 话, just as weak, stays
// because it belongs to a label word.
TEST(RecognizeBlockLines, ChineseBlockRereadsWeakChineseOfOtherLinesButLabels) {
  BlockFixture f;
  f.Chars(f.Line(), 0, std::u16string(11, u'中'), 90);
  TextLine* latin = f.Line();
  std::vector<std::pair<int, int>> piece;
  const std::u16string text = u"abcdef文话";
  // The same spacing as Packed, built by hand because the line needs rows 100..125, below the
  // first line. Index 6 falls at 120..135, which is the box scripted for the second reading.
  for (size_t i = 0; i < text.size(); ++i) piece.push_back({20 * static_cast<int>(i), 20 * static_cast<int>(i) + 15});
  f.Word(latin, {piece}, 100, 125, text, 30);
  f.script.Add({Reader::kCell, 120, 135, 0, 'x', 60});
  f.script.Add({Reader::kCell, 120, 135, 0, u'文', 30, 0, -1, -1, true});
  EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1);
  EXPECT_EQ(f.context->blockHasCjk, 1);
  EXPECT_EQ(f.context->lineTable.lineIsCjk[0], 1);
  EXPECT_EQ(f.context->lineTable.lineIsCjk[1], 0);
  // The first line fills cells 0..10, so the eight cells of this line are 11..18.
  EXPECT_EQ(f.Codes(11, 19), u"abcdefx话");
}

// The second reading alone would not give a digit: its first candidate is B and 8 comes second.
// The line is taken as a number, so the digit candidate wins, and the confidence rises from the
// scripted 20 to 26.
TEST(RecognizeBlockLines, StrayChineseInANumberLineGetsTheNumberFix) {
  BlockFixture f;
  TextLine* line = f.Line();
  // The stray character has index 7, after four label characters and three digits, so its box is
  // at 140..155 and its cell is cell 7.
  f.Packed(line, u"Tel:138中5678", 90);
  f.script.Add({Reader::kCell, 140, 155, 0, 'B', 20, '8'});
  f.script.Add({Reader::kCell, 140, 155, 0, u'中', 40, 0, -1, -1, true});
  EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1);
  // Asserted before the cell checks because the choice of the digit depends on the word being
  // typed as a number; with another hint the checks after it would fail for a less obvious reason.
  ASSERT_EQ(line->words[0]->fieldHint, 3);
  EXPECT_EQ(f.cells[7].code[0], '8');
  EXPECT_EQ(f.cells[7].confidence, 26);
}

// 话 cut into a thin 讠 (read i) touching 舌 in a number line: the two are
// joined when the joined box reads as a Chinese character, in a Latin block
// and in a Chinese one; a poor joined reading leaves the cells apart.
TEST(RecognizeBlockLines, RadicalCutOffAChineseLabelCharacterIsJoinedBack) {
  struct Case {
    const char* behaviour;
    bool chineseBlock;
    bool colon;  // the label ends in a colon (then it is read again whole first)
    uint16_t joined;
    int confidence;
    std::u16string expected;
  };
  // The cases cross the kind of block with the presence of a colon, since the join can happen at
  // different points of the pass. In the fifth case the joined box itself reads poorly at 20 and
  // the label still comes out whole, because 电 before a number is enough. Without the colon the
  // same confidence of 20 leaves the parts apart.
  const Case kCases[] = {
      {"Latin block", false, true, u'话', 60, u"电话:13812345678"},
      {"Chinese block", true, true, u'话', 60, u"电话:13812345678"},
      {"no colon: joined after the pass", false, false, u'话', 60, u"电话13812345678"},
      {"no colon: joined after the Chinese pass", true, false, u'话', 60, u"电话13812345678"},
      {"joined box reads poorly: 电 before a number opens 电话", true, true, u'活', 20, u"电话:13812345678"},
      {"no colon: joined box reads poorly", false, false, u'话', 20, u"电i舌13812345678"},
      {"joined box reads Latin", false, true, 'W', 80, u"电i舌:13812345678"},
  };
  for (const Case& c : kCases) {
    BlockFixture f;
    // This line comes first, so its cells take indexes 0..10 and the line under test starts at
    // cell 11. It lies at rows 200..241, clear of the label's rows 0..41.
    if (c.chineseBlock) f.Chars(f.Line(), 0, std::u16string(11, u'中'), 90, 200, 241);
    // 电 is at 0..40, the thin radical at 44..56 and the rest of the character at 56..84. The two
    // parts share the edge 56, so they touch, and their joined box is 44..84, the columns scripted
    // below.
    std::vector<std::pair<int, int>> piece = {{0, 40}, {44, 56}, {56, 84}};
    if (c.colon) piece.push_back({88, 94});
    for (int k = 0; k < 11; ++k) piece.push_back({100 + 22 * k, 100 + 22 * k + 20});
    f.Word(f.Line(), {piece}, 0, 41, c.colon ? u"电i舌:13812345678" : u"电i舌13812345678", 90);
    f.script.Add({Reader::kAny, 44, 84, -1, c.joined, c.confidence});
    EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1) << c.behaviour;
    const int first = c.chineseBlock ? 11 : 0;
    EXPECT_EQ(f.Codes(first, f.context->cellCount), c.expected) << c.behaviour;
    const TextLine* line = f.context->textLines[c.chineseBlock ? 1 : 0];
    // A join has to shrink the piece's character count along with the cells. With a colon the
    // piece starts with 3 + 1 + 11 = 15 boxes and ends with 14 cells once the two parts are one.
    EXPECT_EQ(line->words[0]->pieces[0]->charCount, static_cast<int>(c.expected.size())) << c.behaviour;
    // The join happens after the piece's first cell, so that index must not move. It is 11 behind
    // the Chinese line and 0 alone.
    EXPECT_EQ(line->words[0]->pieces[0]->firstCell, first) << c.behaviour;
  }
}

// A Chinese label cut at the pitch of the Latin text after it is read again
// as two characters, which replace its cells when they spell a label word.
TEST(RecognizeBlockLines, LabelCutAtLatinPitchIsReadAsTwoCharacters) {
  struct Half {
    uint16_t code;
    int confidence;
    uint16_t second;
  };
  struct Case {
    const char* behaviour;
    std::vector<std::pair<int, int>> label;  // the label's cells
    std::u16string text;                     // their readings, the colon and the value
    int h0, h1;                              // the halves' columns where they meet
    Half left, right;
    std::u16string expected;
    int hint;
  };
  // The first case trades four cells for two: the halves 0..30 and 34..66 meet at an existing gap
  // near the middle. With no edge near it the middle itself is used, (0 + 60) / 2 = 30. The halves
  // replace the cells when they spell a label word, even with confidences as low as 13 or 8, so
  // the word list decides more than the confidence. In the last case one cell becomes two, so the
  // count can grow as well as shrink.
  const Case kCases[] = {
      {"电话 cut into four weak cells", {{0, 8}, {10, 30}, {34, 44}, {44, 66}}, u"I6f-:13812345678", 30, 34,
       {u'电', 27, 0}, {u'话', 13, 0}, u"电话:13812345678", 3},
      {"邮箱 whose 邮 is cut in two", {{0, 18}, {19, 32}, {34, 68}}, u"88箱:13812345678", 32, 34,
       {u'邮', 53, 0}, {u'箱', 58, 0}, u"邮箱:13812345678", 7},
      {"传真 from the second candidate", {{0, 12}, {12, 30}, {34, 50}, {50, 66}}, u"-专y(:13812345678", 30, 34,
       {u'传', 41, 0}, {u'寘', 8, u'真'}, u"传真:13812345678", 5},
      {"no edge near the middle: cut at it", {{0, 42}, {43, 51}, {52, 60}}, u"&)):13812345678", 30, 30,
       {u'传', 60, 0}, {u'真', 60, 0}, u"传真:13812345678", 5},
      {"a Latin label reads as no label word", {{0, 23}, {24, 43}, {45, 64}}, u"Add:13812345678", 32, 32,
       {u'人', 10, 0}, {u'组', 5, 0}, u"Add:13812345678", 11},
      {"电 with an unknown partner before a number is 电话", {{0, 31}, {33, 66}}, u"电诂:13812345678", 31, 33,
       {u'电', 27, 0}, {u'诂', 56, 0}, u"电话:13812345678", 3},
      {"电 with an unknown partner before no number stays", {{0, 31}, {33, 66}}, u"电诂:abcdefghijk", 31, 33,
       {u'电', 27, 0}, {u'诂', 56, 0}, u"电诂:abcdefghijk", 13},
      {"one unread wide cell opened in two", {{0, 66}}, std::u16string(1, u'\0') + u":13812345678", 33, 33,
       {u'地', 66, 0}, {u'址', 87, 0}, u"地址:13812345678", 11},
  };
  for (const Case& c : kCases) {
    BlockFixture f;
    f.Chars(f.Line(), 0, std::u16string(11, u'中'), 90, 200, 241);  // a Chinese block spares label words
    std::vector<std::pair<int, int>> piece = c.label;
    const int x1 = c.label.back().second;
    // The colon starts 2 after the label and is 6 wide. The eleven value cells start 14 after the
    // label, 18 wide and 20 apart, so they set the narrow pitch that the label was cut at.
    piece.push_back({x1 + 2, x1 + 8});
    for (int k = 0; k < 11; ++k) piece.push_back({x1 + 14 + 20 * k, x1 + 14 + 20 * k + 18});
    f.Word(f.Line(), {piece}, 0, 33, c.text, 90);
    const int x0 = c.label.front().first;
    // The halves are scripted by the columns where they should meet, h0 and h1. A cut at any other
    // place would ask for columns that have no entry here, so these cases check the place of the
    // cut as well as the reading.
    f.script.Add({Reader::kAny, x0, c.h0, -1, c.left.code, c.left.confidence, c.left.second});
    f.script.Add({Reader::kAny, c.h1, x1, -1, c.right.code, c.right.confidence, c.right.second});
    EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1) << c.behaviour;
    EXPECT_EQ(f.Codes(11, f.context->cellCount), c.expected) << c.behaviour;
    const TextWord* word = f.context->textLines[1]->words[0];
    EXPECT_EQ(word->pieces[0]->charCount, static_cast<int>(c.expected.size())) << c.behaviour;
    // The hint has to follow the corrected label and not the first reading. It is 3 for 电话, 7 for
    // 邮箱 and 5 for 传真, and stays 13 for the text that never becomes a label.
    EXPECT_EQ(word->fieldHint, c.hint) << c.behaviour;
    // The label is in the last entry, so a change in the number of cells has to move the end of
    // the table with it. In the first case the total goes from 11 + 16 = 27 to 11 + 14 = 25.
    EXPECT_EQ(f.context->lineTable.lineStart[2], f.context->cellCount) << c.behaviour;
  }
}

// Four candidates per reading for the label test below: the left half of a
// label reads 询 拘 徇 网, the right half 址 surely.
void ReadLabelHalves(RecognizerContext*, CharCell* cell, int) {
  // A half is told from the other by its left edge alone: the label starts at column 0 and its
  // right half further on. The test's label must therefore begin exactly at 0.
  const bool left = cell->x0 == 0;
  const char16_t* codes = left ? u"询拘徇网" : u"址堆埔垙";
  for (int k = 0; k < kCellCandidates; ++k) cell->code[k] = static_cast<uint16_t>(codes[k]);
  cell->count = kCellCandidates;
  cell->confidence = static_cast<uint16_t>(left ? 17 : 81);
}

// 网 is the last of the left half's four candidates, at a confidence of 17. It is accepted because
// the right half reads 址 at 81, which narrows down the partner. At 60 that support is missing and
// the cells keep their first reading.
TEST(ReadLeadingLabelPair, ASureHalfLetsItsPartnersLaterCandidatesCompleteTheLabel) {
  struct Case {
    const char* behaviour;
    int rightConfidence;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"询址 with a sure 址 reads 网址", 81, u"网址:1"},
      {"an unsure 址 leaves the run", 60, u"M址:1"},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    WordPiece piece{};
    TextWord word{};
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    word.x0 = 0;
    word.x1 = 120;
    word.y0 = 0;
    word.y1 = 33;
    f.Add('M', 35, 0, 32, 0, 33);
    f.Add(u'址', 81, 35, 67, 0, 33);
    f.Add(':', 100, 69, 76, 5, 28);
    f.Add('1', 90, 90, 100, 5, 33);
    piece.charCount = 4;
    // A lambda converts to a plain function pointer only if it captures nothing. A static local
    // can be used without a capture, and it is assigned anew for each case because its initialiser
    // runs once.
    static int rightConfidence = 0;
    rightConfidence = c.rightConfidence;
    CellReaders readers{};
    readers.cellFull = [](RecognizerContext* context, CharCell* cell, int angle) {
      ReadLabelHalves(context, cell, angle);
      if (cell->x0 != 0) cell->confidence = static_cast<uint16_t>(rightConfidence);
    };
    // The readers table is a local of this loop turn. The former table is kept and put back right
    // after the call, so that no later reading goes through a pointer to a table that has ended.
    const CellReaders* before = SetCellReaders(&readers);
    // The result is the end of the run after the step. It is 4 in both cases, since two cells are
    // replaced by two or nothing changes, so the text below is what tells the cases apart.
    EXPECT_EQ(ReadLeadingLabelPair(f.context.get(), &word, 0, 4), 4) << c.behaviour;
    SetCellReaders(before);
    std::u16string text;
    for (int i = 0; i < f.context->cellCount; ++i) text += static_cast<char16_t>(f.cells[i].code[0]);
    EXPECT_EQ(text, c.expected) << c.behaviour;
  }
}

// The full classifier on the two halves of a mailbox label whose right half
// reads as no label character.
void ReadMailLabelHalves(RecognizerContext*, CharCell* cell, int) {
  // One string per half, with four candidates each, which is what the loop below needs to fill
  // kCellCandidates slots with real characters.
  const char16_t* codes = cell->x0 == 0 ? u"邮郎邯鄗" : u"镬锗锚错";
  for (int k = 0; k < kCellCandidates; ++k) cell->code[k] = static_cast<uint16_t>(codes[k]);
  cell->count = kCellCandidates;
  cell->confidence = static_cast<uint16_t>(cell->x0 == 0 ? 54 : 12);
}

// The right half offers no 箱 among its candidates and reads at just 12, so it cannot complete the
// label. The value decides: with an @ in it the label is opened to 邮箱, and without one the second
// cell stays unread.
TEST(ReadLeadingLabelPair, AMailLabelFirstBeforeAnAddressOpensTheMailboxLabel) {
  struct Case {
    const char* behaviour;
    std::u16string value;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"邮 and an unread partner before an address", u"a@b.cn", u"邮箱:a@b.cn"},
      {"邮 and an unread partner before no address", u"ab.cn", u"邮~:ab.cn"},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    WordPiece piece{};
    TextWord word{};
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    f.Add(u'邮', 54, 0, 32, 0, 33);
    // Code 0 with confidence 0 is an unread cell. It appears as ~ in the text built below, so that
    // a cell left unread is visible in the comparison.
    f.Add(0, 0, 35, 67, 0, 33);
    f.Add(':', 100, 69, 76, 5, 28);
    for (size_t i = 0; i < c.value.size(); ++i) f.Add(c.value[i], 90, 90 + 20 * static_cast<int>(i), 105 + 20 * static_cast<int>(i), 5, 33);
    const int n = f.context->cellCount;
    piece.charCount = n;
    CellReaders readers{};
    readers.cellFull = &ReadMailLabelHalves;
    const CellReaders* before = SetCellReaders(&readers);
    EXPECT_EQ(ReadLeadingLabelPair(f.context.get(), &word, 0, n), n) << c.behaviour;
    SetCellReaders(before);
    std::u16string text;
    for (int i = 0; i < f.context->cellCount; ++i) text += f.cells[i].code[0] == 0 ? u'~' : static_cast<char16_t>(f.cells[i].code[0]);
    EXPECT_EQ(text, c.expected) << c.behaviour;
  }
}

// The glyph classifier's letters for the label test below, one per cell in
// order of the cells' left edges (30 pixels apart).
const char16_t* gLabelLetters = u"";
// Left edges 0, 30 and 60 give indexes 0, 1 and 2. The colon at 92 and the value at 110 both give
// 3, which is the terminator of a three-letter string, so such a read would yield code 0 and not
// run past the end.
void ReadScriptedLetter(RecognizerContext*, CharCell* cell, int) {
  const char16_t letter = gLabelLetters[cell->x0 / 30];
  for (auto& k : cell->code) k = 0;
  cell->code[0] = static_cast<uint16_t>(letter);
  cell->count = 1;
  cell->confidence = 20;
}

// The letters replace the first reading only when three conditions meet: they spell a label word,
// the cells are narrower than high (27 against 32), and the first reading was Chinese. Each of the
// last three cases breaks one of them and expects the text unchanged and a result of 0.
TEST(ReadLeadingLatinLabel, ALabelReadAsChineseTakesTheLettersOnlyWhenTheySpellALabelWord) {
  struct Case {
    const char* behaviour;
    std::u16string read;  // the first pass's reading of the three label cells
    int width;            // of each label cell, 32 high
    const char16_t* letters;
    int changed;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"Add read as strokes and radicals", u"厶砬砬", 27, u"Add", 1, u"Add:大"},
      {"letters that spell no label word", u"厶砬砬", 27, u"Adx", 0, u"厶砬砬:大"},
      {"a Chinese label as wide as high", u"电话号", 32, u"Tel", 0, u"电话号:大"},
      {"a label already read as letters", u"Adl", 27, u"Add", 0, u"Adl:大"},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    // The cells start 30 apart whatever their width, because the reader finds its letter from the
    // left edge.
    for (int k = 0; k < 3; ++k) f.Add(c.read[k], 30, 30 * k, 30 * k + c.width, 0, 32);
    f.Add(':', 100, 92, 99, 6, 28);
    f.Add(u'大', 80, 110, 145, 0, 34);
    gLabelLetters = c.letters;
    CellReaders readers{};
    readers.cell = &ReadScriptedLetter;
    const CellReaders* before = SetCellReaders(&readers);
    EXPECT_EQ(ReadLeadingLatinLabel(f.context.get(), 0, 5), c.changed) << c.behaviour;
    SetCellReaders(before);
    std::u16string text;
    for (int i = 0; i < f.context->cellCount; ++i) text += static_cast<char16_t>(f.cells[i].code[0]);
    EXPECT_EQ(text, c.expected) << c.behaviour;
    if (c.changed == 1) {
      // The reader gives 20 and the cell ends with 80: the match with a label word raises the
      // confidence above that of the letters themselves.
      EXPECT_EQ(f.cells[0].confidence, 80) << c.behaviour;
    }
  }
}

// The glyph classifier's letter for the touching-letters test below, by the
// left edge of the part or cell it reads.
char16_t gLeftPartLetter = u'c';
// The left edge 21 exists only if the wide cell 0..42 was cut in its middle, so e can appear in no
// other way. Other cells read ), the same as their first reading, and it is left to the step to
// see that such a stroke can stand for l.
void ReadLabelPart(RecognizerContext*, CharCell* cell, int) {
  char16_t letter = u')';
  if (cell->x0 == 0) letter = gLeftPartLetter;
  if (cell->x0 == 21) letter = u'e';
  for (auto& k : cell->code) k = 0;
  cell->code[0] = static_cast<uint16_t>(letter);
  cell->count = 1;
  cell->confidence = 30;
}

// The first cell holds two letters, so no reading of it as one cell could give the label. With
// width 42 the parts read c and e and the two ) cells pass as l, which spells cell. In the other
// cases the parts spell nothing or the cell is too narrow at 30, and the six cells stay as they
// were.
TEST(ReadTouchingLabelLetters, AWideLabelCellIsCutInTwoWhenThePartsSpellALabelWord) {
  struct Case {
    const char* behaviour;
    int wideWidth;  // of the first cell, 28 high
    char16_t leftLetter;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"Cell with its c and e touching", 42, u'c', u"cell:19"},
      {"parts that spell no label word", 42, u'x', u"&)):19"},
      {"no cell wide enough to hold two letters", 30, u'c', u"&)):19"},
  };
  for (const Case& c : kCases) {
    // All pixels have the same value, so the image cannot steer the step. What is cut and read
    // follows from the cell boxes and the scripted reader.
    std::vector<uint8_t> paper(static_cast<size_t>(200) * 105, 255);
    CellFixture f;
    // The context reaches its blocks through pointers, so the slots are aimed at its own records
    // before the first record is filled in.
    for (int b = 0; b < kTextBlockSlots; ++b) f.context->blocks[b] = &f.context->blockRecords[b];
    f.context->blockRecords[0] = TextBlock{paper.data(), -10, 191, -10, 91, 0};
    f.context->blockCount = 1;
    WordPiece piece{};
    TextWord word{};
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    f.Add('&', 34, 0, c.wideWidth, 0, 28);
    f.Add(')', 51, 43, 51, 0, 28);
    f.Add(')', 38, 52, 60, 0, 28);
    f.Add(':', 100, 62, 69, 5, 22);
    f.Add('1', 80, 80, 90, 0, 28);
    f.Add('9', 80, 92, 110, 0, 28);
    piece.charCount = 6;
    gLeftPartLetter = c.leftLetter;
    CellReaders readers{};
    readers.cell = &ReadLabelPart;
    const CellReaders* before = SetCellReaders(&readers);
    // The step returns the new end of the run: 7 after a cut, because one cell became two, and 6
    // otherwise. A caller that kept the old end would miss the last cell.
    const int end = ReadTouchingLabelLetters(f.context.get(), &word, 0, 6);
    SetCellReaders(before);
    std::u16string text;
    for (int i = 0; i < f.context->cellCount; ++i) text += static_cast<char16_t>(f.cells[i].code[0]);
    EXPECT_EQ(text, c.expected) << c.behaviour;
    EXPECT_EQ(end, f.context->cellCount) << c.behaviour;
    EXPECT_EQ(piece.charCount, f.context->cellCount) << c.behaviour;
    if (text == u"cell:19") {
      // The parts share the edge 21, half of 42, and together cover the old cell exactly, so no
      // column is lost or counted twice.
      EXPECT_EQ(f.cells[0].x1, 21) << c.behaviour;
      EXPECT_EQ(f.cells[1].x0, 21) << c.behaviour;
      EXPECT_EQ(f.cells[1].x1, 42) << c.behaviour;
    }
  }
}

// The full classifier's reading of a joined run for the test below.
int gJoinedConfidence = 70;
void ReadJoinedRun(RecognizerContext*, CharCell* cell, int) {
  for (auto& k : cell->code) k = 0;
  // The single cells are at most 24 wide and read 口. The three joined span 375..415, which is 40
  // wide, and read 高, so this character can come only from a joined box.
  cell->code[0] = static_cast<uint16_t>(cell->x1 - cell->x0 >= 30 ? u'高' : u'口');
  cell->count = 1;
  cell->confidence = static_cast<uint16_t>(gJoinedConfidence);
}

// The height of the first colon starts the join: from row 3 it is 41 high in a line of height 43,
// too tall for a colon, and from row 15 it is 29 high and stays. The joined box must also read
// well enough, 70 and not 30. The colons were read at 100, so their own confidence does not
// protect them.
TEST(JoinTallColonParts, SliversOfACharacterReadAsColonsAreJoinedAgain) {
  struct Case {
    const char* behaviour;
    int colonTop;  // of the first ':' cell; the line is rows 0 .. 44, height 43
    int joinedConfidence;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"a colon as tall as the characters is part of one", 3, 70, u"高级"},
      {"a colon two thirds of the height stays", 15, 70, u"臧::级"},
      {"a joined reading the classifier doubts", 3, 30, u"臧::级"},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    WordPiece piece{};
    TextWord word{};
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    f.Add(u'臧', 23, 375, 399, 0, 44);
    f.Add(':', 100, 397, 406, c.colonTop, 44);
    // This cell is 29 high in all cases, no taller than the colon that is left alone in the second
    // case. It is taken in as part of the run and not because of its own height.
    f.Add(':', 100, 406, 415, 6, 35);
    f.Add(u'级', 70, 418, 459, 1, 43);
    piece.charCount = 4;
    gJoinedConfidence = c.joinedConfidence;
    CellReaders readers{};
    readers.cellFull = &ReadJoinedRun;
    const CellReaders* before = SetCellReaders(&readers);
    const int removed = JoinTallColonParts(f.context.get(), &word, 0, 4, 43);
    SetCellReaders(before);
    std::u16string text;
    for (int i = 0; i < f.context->cellCount; ++i) text += static_cast<char16_t>(f.cells[i].code[0]);
    EXPECT_EQ(text, c.expected) << c.behaviour;
    // The result counts the cells removed: three joined into one gives 2, and the four cells
    // become two.
    EXPECT_EQ(removed, 4 - f.context->cellCount) << c.behaviour;
    EXPECT_EQ(piece.charCount, f.context->cellCount) << c.behaviour;
  }
}

// The full classifier's candidates for the halves in the test below: the
// left half (starting at x 50) reads 右 有, the right half 眼 and, when
// gRightHasXian, 限.
bool gRightHasXian = true;
// 有 and 限 are second candidates, so the suffix cannot be found from first readings. A box that
// starts anywhere but at 50 gets the right half's candidates, which makes a cut that starts at
// another column fail to read 有.
void ReadSuffixHalf(RecognizerContext*, CharCell* cell, int) {
  const bool left = cell->x0 == 50;
  const char16_t* codes = left ? u"右有方育" : (gRightHasXian ? u"眼限隈陙" : u"眼隈陙银");
  for (int k = 0; k < kCellCandidates; ++k) cell->code[k] = static_cast<uint16_t>(codes[k]);
  cell->count = kCellCandidates;
  cell->confidence = 30;
}

// The run before 公司 is 91 wide in the first case, about two characters of 46, so it is cut into
// halves that hold 有 and 限. At 50 wide it has room for one character; the halves are then taken
// from the start of 份 at column 2, where the reader offers no 有, and the text stays.
TEST(ReadCompanySuffix, TheRunBeforeGongSiIsCutAnewWhenItsHalvesHoldYouXian) {
  struct Case {
    const char* behaviour;
    int runEnd;  // right edge of the run before 公 (left edge 50; 公 is 46 wide)
    bool rightHasXian;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"有限 cut into three cells", 141, true, u"份有限公司"},
      {"halves that do not read 有限", 141, false, u"份亻釦4公司"},
      {"slivers one character wide: the halves taken with 份 read no 有限", 100, true, u"份亻釦4公司"},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> paper(static_cast<size_t>(300) * 105, 255);
    CellFixture f;
    for (int b = 0; b < kTextBlockSlots; ++b) f.context->blocks[b] = &f.context->blockRecords[b];
    f.context->blockRecords[0] = TextBlock{paper.data(), -10, 291, -10, 91, 0};
    f.context->blockCount = 1;
    WordPiece piece{};
    TextWord word{};
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    // For a run ending at 141 this is 30, giving cells at 50..80, 80..110 and 110..141. The last
    // cell ends at runEnd itself and takes the remainder of the division.
    const int third = (c.runEnd - 50) / 3;
    f.Add(u'份', 52, 2, 48, 0, 48);
    f.Add(u'亻', 93, 50, 50 + third, 0, 48);
    f.Add(u'釦', 28, 50 + third, 50 + 2 * third, 0, 47);
    f.Add('4', 22, 50 + 2 * third, c.runEnd, 1, 47);
    f.Add(u'公', 100, c.runEnd + 5, c.runEnd + 51, 0, 48);
    f.Add(u'司', 79, c.runEnd + 57, c.runEnd + 99, 0, 48);
    piece.charCount = 6;
    gRightHasXian = c.rightHasXian;
    CellReaders readers{};
    readers.cellFull = &ReadSuffixHalf;
    const CellReaders* before = SetCellReaders(&readers);
    const int changed = ReadCompanySuffix(f.context.get(), &word, 0, 6);
    SetCellReaders(before);
    std::u16string text;
    for (int i = 0; i < f.context->cellCount; ++i) text += static_cast<char16_t>(f.cells[i].code[0]);
    EXPECT_EQ(text, c.expected) << c.behaviour;
    // The result is a flag for a change, not a number of cells: it is 1 although the six cells
    // became five. The new count has to be taken from the context or the piece.
    EXPECT_EQ(changed, text == u"份有限公司" ? 1 : 0) << c.behaviour;
    EXPECT_EQ(piece.charCount, f.context->cellCount) << c.behaviour;
  }
}

// In a Chinese line: a narrow Chinese reading beside a digit is read again
// and a digit taken; a weak letter in a Chinese-wide cell is read again as
// Chinese; an unsure reading after a digit takes a number unit among its
// candidates; an unclosed bracket takes a ')' candidate.
TEST(SettleCjkLineReadings, DigitsUnitsAndBracketsOfAChineseLine) {
  // The row of cells is laid out from these widths against a common height of 36, so width is what
  // marks a reading as narrow (14 or 15) or as wide as a Chinese character (33 to 36).
  struct Cell {
    char16_t code;
    int width;
    int confidence;
    char16_t second;  // 0: none
  };
  struct Case {
    const char* behaviour;
    std::vector<Cell> cells;
    int at;             // the cell read again (-1: none), by the letter classifier
    uint16_t latin;     // or, for a Chinese reading, the 404-feature classifier
    int latinConfidence;
    std::u16string expected;
    int changed;
  };
  // Most corrections are paired with a near miss that breaks one condition. 三 beside 0 becomes 1
  // through the letter l, but not if the second reading is x. 耳 after 7 gives way to 号 at
  // confidence 25, but not at 60. A ) candidate is taken after an open bracket, but not when a
  // later cell closes it.
  const Case kCases[] = {
      {"narrow 三 after a digit is a 1",
       {{u'0', 20, 90, 0}, {u'三', 14, 47, u'二'}, {u'室', 36, 90, 0}}, 1, 'l', 25, u"01室", 1},
      {"narrow 王 before a digit is a 1",
       {{u'厦', 36, 90, 0}, {u'王', 15, 45, 0}, {u'6', 20, 90, 0}}, 1, '1', 49, u"厦16", 1},
      {"a narrow reading that is no digit stays",
       {{u'0', 20, 90, 0}, {u'三', 14, 47, 0}, {u'室', 36, 90, 0}}, 1, 'x', 60, u"0三室", 0},
      {"a Chinese-wide reading beside a digit is not read again",
       {{u'6', 20, 90, 0}, {u'号', 33, 47, 0}}, -1, 0, 0, u"6号", 0},
      {"a narrow reading without a digit beside it is not read again",
       {{u'路', 36, 90, 0}, {u'了', 18, 51, 0}, {u'号', 36, 90, 0}}, -1, 0, 0, u"路了号", 0},
      {"a weak 1 as wide as a Chinese character reads as one",
       {{u'(', 12, 100, 0}, {u'1', 34, 27, 0}, {u'海', 36, 90, 0}}, 1, u'上', 56, u"(上海", 1},
      {"a Chinese reading no better than the weak letter is not taken",
       {{u'(', 12, 100, 0}, {u'1', 34, 27, 0}, {u'海', 36, 90, 0}}, 1, u'土', 20, u"(1海", 0},
      {"a wide weak letter beside a digit is not read as Chinese",
       {{u'2', 20, 90, 0}, {u'W', 34, 27, 0}, {u'海', 36, 90, 0}}, -1, 0, 0, u"2W海", 0},
      {"an unsure 耳 after a digit takes 号", {{u'7', 20, 90, 0}, {u'耳', 30, 25, u'号'}}, -1, 0, 0, u"7号", 1},
      {"a sure reading after a digit stays", {{u'7', 20, 90, 0}, {u'耳', 30, 60, u'号'}}, -1, 0, 0, u"7耳", 0},
      {"an unsure reading after a Chinese character stays",
       {{u'科', 36, 90, 0}, {u'耳', 30, 25, u'号'}}, -1, 0, 0, u"科耳", 0},
      {"an unclosed bracket takes a ) candidate",
       {{u'(', 12, 100, 0}, {u'宁', 36, 80, 0}, {u'X', 9, 51, u')'}, {u'有', 36, 90, 0}}, -1, 0, 0, u"(宁)有", 1},
      {"a bracket closed later keeps the reading",
       {{u'(', 12, 100, 0}, {u'X', 9, 51, u')'}, {u'有', 36, 90, 0}, {u')', 12, 90, 0}}, -1, 0, 0, u"(X有)", 0},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    ScriptedCells script;
    int x = 0;
    for (const Cell& cell : c.cells) {
      const int i = f.Add(static_cast<uint16_t>(cell.code), cell.confidence, x, x + cell.width, 0, 36);
      if (cell.second != 0) {
        // The count is raised with the second code, since a candidate beyond count would not be a
        // valid one. Cells without a second candidate keep the count they were added with.
        f.cells[i].code[1] = static_cast<uint16_t>(cell.second);
        f.cells[i].count = 2;
      }
      if (i == c.at) {
        // The scripted code picks the reader: a Chinese code, 0x4E00 or above, goes to the full
        // classifier and any other to the cell reader. In the first case the cell starts at 20 + 3
        // = 23 and its entry covers 23..37.
        script.Add(c.latin >= 0x4E00 ? Reader::kFull : Reader::kCell, x, x + cell.width, c.latin, c.latinConfidence);
      }
      x += cell.width + 3;
    }
    EXPECT_EQ(SettleCjkLineReadings(f.context.get(), 0, f.context->cellCount, 36), c.changed) << c.behaviour;
    std::u16string text;
    for (int i = 0; i < f.context->cellCount; ++i) text += static_cast<char16_t>(f.cells[i].code[0]);
    EXPECT_EQ(text, c.expected) << c.behaviour;
    // Counting the calls catches needless second readings that happen to leave the text alone:
    // cases with at = -1 must make none, the others exactly one.
    EXPECT_EQ(script.calls(Reader::kCell) + script.calls(Reader::kFull), c.at >= 0 ? 1 : 0) << c.behaviour;
    if (c.at >= 0 && c.changed == 1) {
      // A cell that was read again and changed ends with at least 26, even where the new reading
      // itself had just 25, as in the first case.
      EXPECT_GE(f.cells[c.at].confidence, 26) << c.behaviour;
    }
  }
}

// Two digits before a number unit, read as one Chinese character, are cut
// back into the digits when both halves read as digits.
TEST(SplitDigitPairsBeforeUnits, ADigitPairReadAsChineseBeforeAUnitIsCut) {
  struct Case {
    const char* behaviour;
    std::u16string text;  // the pair is cell 1, 36 wide; the others 18 (Chinese 36)
    int confidence;       // of the pair's Chinese reading
    uint16_t left, right; // the halves' readings
    int halfConfidence;
    std::u16string expected;
    int reads;            // readings of halves made
  };
  // In the second case the right half reads l and is still taken as the digit 1, so look-alikes
  // count as digits. The cases with no reads show that the neighbours and the confidence are
  // checked first: 大 read at 90 after a Chinese character, or a pair before 路, which is no unit,
  // is rejected before any half is read.
  const Case kCases[] = {
      {"77 read as 方 after 8", u"8方号", 20, '7', '7', 100, u"877号", 2},
      {"an unsure 韶 before 号 whose halves read 3 and l", u"路韶号", 30, '3', 'l', 60, u"路31号", 2},
      {"halves that are no digits leave it", u"8方号", 20, 'a', '3', 60, u"8方号", 2},
      {"weak digit halves leave it", u"8方号", 20, '7', '7', 30, u"8方号", 2},
      {"a sure reading after a Chinese character is not cut", u"大大楼", 90, '7', '7', 100, u"大大楼", 0},
      {"a reading not before a unit is not cut", u"8方路", 20, '7', '7', 100, u"8方路", 0},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    ScriptedCells script;
    WordPiece piece{};
    TextWord word{};
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    int x = 0;
    for (size_t i = 0; i < c.text.size(); ++i) {
      const int w = (i == 1 || c.text[i] >= 0x4E00) ? 36 : 18;
      f.Add(static_cast<uint16_t>(c.text[i]), i == 1 ? c.confidence : 90, x, x + w, 0, 36);
      x += w + 2;
    }
    piece.charCount = f.context->cellCount;
    // After a digit 18 wide the pair is at 20..56, so the halves meet at 38 and are scripted as
    // 20..38 and 38..56. The step has to cut at this same column to get a reading.
    const int x0 = f.cells[1].x0, x1 = f.cells[1].x1, mid = (x0 + x1) / 2;
    script.Add(Reader::kCell, x0, mid, c.left, c.halfConfidence);
    script.Add(Reader::kCell, mid, x1, c.right, c.halfConfidence);
    const int added = SplitDigitPairsBeforeUnits(f.context.get(), &word, 0, f.context->cellCount);
    std::u16string text;
    for (int i = 0; i < f.context->cellCount; ++i) text += static_cast<char16_t>(f.cells[i].code[0]);
    EXPECT_EQ(text, c.expected) << c.behaviour;
    // The result is the number of cells added, 1 for a cut and 0 otherwise, and the piece's count
    // has to grow by the same amount.
    EXPECT_EQ(added, static_cast<int>(c.expected.size() - c.text.size())) << c.behaviour;
    EXPECT_EQ(piece.charCount, f.context->cellCount) << c.behaviour;
    EXPECT_EQ(script.calls(Reader::kCell), c.reads) << c.behaviour;
  }
}

// A phone number's letter between digits takes its digit candidate; an
// e-mail address's 0 beside small letters and lower than the tallest
// characters is an o.
TEST(RecognizeBlockLines, TypedEntriesSettleLetterDigitLookAlikes) {
  struct Case {
    const char* name;
    std::u16string text;
    int at;          // the cell changed or kept
    uint16_t second; // its second candidate
    int top;         // its box's top row (the others' is 0)
    std::u16string after;
  };
  // The digit is taken from the cell's own candidates, so t with 1 behind it changes and t with f
  // behind it stays. A bracket is judged by its partner: the ) that closes (0571 is kept although
  // it also has a 1 behind it. In the mail cases the same 0 becomes o when its box starts at row 8
  // and stays a digit at row 0.
  const Case kCases[] = {
      {"phone: t between digits", u"Tel:+862t67677537", 8, '1', 0, u"Tel:+862167677537"},
      {"phone: letter without a digit candidate stays", u"Tel:+862t67677537", 8, 'f', 0, u"Tel:+862t67677537"},
      {"phone: t between a digit and a hyphen", u"Tel:057t-9123522", 7, '1', 0, u"Tel:0571-9123522"},
      {"phone: a ) between digits that closes nothing", u"Fax:+862797596)94", 14, '1', 0, u"Fax:+862797596194"},
      {"phone: a ) closing a bracket stays", u"Tel:(0571)9123522", 9, '1', 0, u"Tel:(0571)9123522"},
      {"e-mail: low 0 beside small letters", u"E-mail:h0tmail.com", 8, 0, 8, u"E-mail:hotmail.com"},
      {"e-mail: full-height 0 stays a digit", u"E-mail:h0tmail.com", 8, 0, 0, u"E-mail:h0tmail.com"},
  };
  for (const Case& c : kCases) {
    BlockFixture f;
    TextLine* line = f.Line();
    f.Packed(line, c.text, 90);
    // The piece points at this box, so lowering its top after Packed still reaches the pass. At
    // row 8 the box is 17 high beside neighbours of 25. Boxes are stored in text order, so the
    // index in the text is the index here.
    f.boxes[static_cast<size_t>(c.at)].y0 = static_cast<int16_t>(c.top);
    f.script.Add({Reader::kAny, 20 * c.at, 20 * c.at + 15, -1, c.text[static_cast<size_t>(c.at)], 60, c.second});
    EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1) << c.name;
    EXPECT_EQ(f.Codes(0, f.context->cellCount), c.after) << c.name;
  }
}

// The pass ends with the choice among Chinese candidates: in a block of
// simplified characters a traditional reading takes the simplified form the
// classifier offers.
TEST(RecognizeBlockLines, SimplifiedBlockTakesTheSimplifiedCandidate) {
  BlockFixture f;
  // The line has twelve Chinese characters, enough to make the block Chinese, and apart from the
  // first they are taken as read. They show the block to be in simplified characters.
  f.Chars(f.Line(), 0, u"廈门汇智投资管理有限公司", 90);
  f.script.Add({Reader::kAny, 0, 40, -1, u'廈', 90, u'厦'});
  EXPECT_EQ(RecognizeBlockLines(f.context.get()), 1);
  EXPECT_EQ(f.Codes(0, f.context->cellCount), u"厦门汇智投资管理有限公司");
}

// Words 40 wide and 100 apart become separate entries, so three lines of 30 and one of 7 give 97,
// one more than the table takes. The whole block is given up with -1 and no cells are kept, not
// even those of the first 96 entries.
TEST(RecognizeBlockLines, NinetySeventhEntryGivesTheBlockUp) {
  BlockFixture f;
  for (int li = 0; li < 4; ++li) {
    TextLine* line = f.Line();
    for (int g = 0; g < (li < 3 ? 30 : 7); ++g) f.Chars(line, 100 * g, u"a", 90, 50 * li, 50 * li + 25);
  }
  EXPECT_EQ(RecognizeBlockLines(f.context.get()), -1);
  EXPECT_EQ(f.context->cellCount, 0);
  EXPECT_EQ(f.context->lineTable.curLine, 96);
}

// Columns 100..185 and 300..340 become one word of three pieces again, and the last word moves
// down from index 3 to 2. The result is the number of entries left for the split words. With no
// room at all there is nothing to join into, and the result is -1.
TEST(LimitSplitEntries, WordsBeyondTheRoomAreJoinedBack) {
  BlockFixture f;
  TextLine* line = f.Line();
  f.Chars(line, 0, u"a", 90);
  f.Chars(line, 100, u"bc", 90);
  f.Chars(line, 300, u"d", 90, 5, 30);
  f.Chars(line, 400, u"e", 90);
  // Words 1 and 2 were split off word 1; only one entry is left.
  EXPECT_EQ(LimitSplitEntries(line, 1, 2, 1), 1);
  ASSERT_EQ(line->wordCount, 3);
  EXPECT_EQ(line->words[1]->pieceCount, 3);
  EXPECT_EQ(line->words[1]->x1, 340);
  EXPECT_EQ(line->words[2]->x0, 400);
  EXPECT_EQ(LimitSplitEntries(line, 0, 3, 0), -1);
}

// An address "ab.cd?ef.cn": letters 20 wide and 26 high, one cell of width w
// and height h in the '?' place left unread (or read as given), dots small.
TEST(ClearChineseAfterAt, AChineseReadingAfterTheAtIsLeftUnread) {
  // The cases differ in what comes before the Chinese character. After an @ it cannot belong to
  // the address, so it is cleared. A label stands before the @ and is spared, and without an @
  // there is no ground to clear anything.
  struct Case {
    const char* behaviour;
    std::u16string text;
    std::u16string expected;  // '~' an unread cell
  } const kCases[] = {
      {"il. read as one Chinese character", u"vivian@hotma伥com", u"vivian@hotma~com"},
      {"a Chinese label before the address stays", u"邮箱:vi@hotmail.com", u"邮箱:vi@hotmail.com"},
      {"no '@': nothing to go by", u"hotma伥com", u"hotma伥com"},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    for (size_t i = 0; i < c.text.size(); ++i) {
      f.Add(c.text[i], 90, 20 * static_cast<int>(i), 20 * static_cast<int>(i) + 15, 0, 25);
    }
    const int n = f.context->cellCount;
    ClearChineseAfterAt(f.context.get(), 0, n);
    std::u16string text;
    for (int i = 0; i < n; ++i) text += f.cells[i].code[0] == 0 ? u'~' : static_cast<char16_t>(f.cells[i].code[0]);
    EXPECT_EQ(text, c.expected) << c.behaviour;
  }
  // A null context is accepted and gives 0, so the function has to test for it before it looks at
  // any cell.
  EXPECT_EQ(ClearChineseAfterAt(nullptr, 0, 3), 0);
}

// Letters are 20 wide and 26 high. The unread cell becomes @ at 32 by 30, but not when it is as
// narrow as a letter or just 16 high. The text must also fit: a dot after the cell, no other
// unread cell, no @ already read, and something before it.
TEST(TakeUnreadCellAsAt, OneUnreadWideCellBeforeTheDomainIsTheAt) {
  struct Case {
    const char* name;
    const char16_t* text;  // '?' is the unread cell
    int width, height;
    bool taken;
  };
  const Case kCases[] = {
      {"wide and tall before the domain", u"ab.cd?ef.cn", 32, 30, true},
      {"as narrow as a letter", u"ab.cd?ef.cn", 20, 30, false},
      {"lower than the letters", u"ab.cd?ef.cn", 32, 16, false},
      {"no dot after it", u"ab.cd?efgcn", 32, 30, false},
      {"two unread cells", u"a?.cd?ef.cn", 32, 30, false},
      {"an at already read", u"ab@cd?ef.cn", 32, 30, false},
      {"at the entry's start", u"?abcdef.cn", 32, 30, false},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    int x = 0, unread = -1;
    for (const char16_t* p = c.text; *p != 0; ++p) {
      if (*p == u'?') {
        // Keeps the index of the unread cell for the check at the end. With two unread cells it
        // ends as the later one, which is the one standing before the domain.
        unread = f.Add(0, 0, x, x + c.width, 0, c.height);
        x += c.width + 2;
      } else if (*p == u'.') {
        // Dots are 6 wide and take rows 20..26, the foot of the letters, so they have the shape of
        // a full stop as well as its code.
        f.Add('.', 100, x, x + 6, 20, 26);
        x += 8;
      } else {
        f.Add(static_cast<uint16_t>(*p), 80, x, x + 20, 0, 26);
        x += 22;
      }
    }
    const int n = f.context->cellCount;
    EXPECT_EQ(TakeUnreadCellAsAt(f.context.get(), 0, n), c.taken ? 1 : 0) << c.name;
    EXPECT_EQ(f.cells[unread].code[0], c.taken ? '@' : 0) << c.name;
  }
}

}  // namespace
}  // namespace engine
