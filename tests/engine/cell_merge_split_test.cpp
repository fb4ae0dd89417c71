#include "engine/recognition/cell_merge_split.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/line_fixture.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;

// One line entry (entry 0) over one TextWord whose pieces hold the given cell counts.
struct EntryFixture : CellFixture {
  std::vector<WordPiece> pieces = std::vector<WordPiece>(kPiecesPerWord);
  TextWord word{};
  EntryFixture(int width, int height, int charHeight = 40, int charWidth = 36) {
    word.x0 = 0;
    word.x1 = static_cast<int16_t>(width);
    word.y0 = 0;
    word.y1 = static_cast<int16_t>(height);
    word.fieldHint = kNoFieldHint;
    context->lineTable.lineCharHeight[0] = charHeight;
    context->lineTable.lineCharWidth[0] = charWidth;
    context->lineTable.lineCount = 1;
    context->lineTable.lineIsCjk[0] = 1;
  }
  // Cells of a text, 45 apart and 40 wide, all in one piece.
  void Text(const std::u16string& text, int confidence) {
    for (char16_t ch : text) {
      const int x = 45 * context->cellCount;
      Add(static_cast<uint16_t>(ch), confidence, x, x + 40, 0, 40);
    }
    Pieces({context->cellCount});
  }
  void Pieces(const std::vector<int>& counts) {
    for (size_t a = 0; a < counts.size(); ++a) {
      pieces[a].charCount = counts[a];
      word.pieces[a] = &pieces[a];
    }
    word.pieceCount = static_cast<int>(counts.size());
    context->lineTable.lineStart[0] = 0;
    context->lineTable.lineStart[1] = context->cellCount;
  }
  std::u16string Codes() const {
    std::u16string s;
    for (int i = 0; i < context->cellCount; ++i) s += static_cast<char16_t>(cells[i].code[0]);
    return s;
  }
};

TEST(RefineCjkLineCells, LoneColonWithoutAddressEndsTheChineseLine) {
  EntryFixture f(500, 40);
  ScriptedCells script;
  f.Add(0x4E2D, 90, 0, 40, 0, 40);
  f.Add(0x6587, 90, 45, 85, 0, 40);
  f.Add(':', 90, 90, 95, 0, 40);
  f.Add('1', 90, 100, 120, 0, 40);
  f.Add('-', 90, 125, 140, 0, 40);
  f.Pieces({5});
  RefineCjkLineCells(f.context.get(), &f.word, 0);
  EXPECT_EQ(f.context->lineTable.lineIsCjk[0], 0);
  EXPECT_EQ(f.Codes(), u"中文:1-");
  EXPECT_EQ(f.context->cellCount, 5);
  EXPECT_EQ(script.calls(Reader::kFull), 0);
}

TEST(RefineCjkLineCells, DashesAmongChineseAreTheFlatStroke) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string after;
  };
  const Case kCases[] = {
      {"trailing dash", u"中文-", u"中文一"},
      {"trailing underscore stays", u"中文_", u"中文_"},
      {"leading underscore", u"_中文", u"一中文"},
      {"inner dash between Chinese", u"中-文", u"中一文"},
  };
  for (const Case& c : kCases) {
    EntryFixture f(140, 40);  // not 1.5 times as wide as high: no merging
    ScriptedCells script;
    f.Text(c.text, 90);
    RefineCjkLineCells(f.context.get(), &f.word, 0);
    EXPECT_EQ(f.Codes(), c.after) << c.name;
  }
}

TEST(RefineCjkLineCells, CapitalIBeforeYeIsGong) {
  EntryFixture f(40, 40);
  ScriptedCells script;
  f.Text(u"I业", 90);
  RefineCjkLineCells(f.context.get(), &f.word, 0);
  EXPECT_EQ(f.Codes(), u"工业");
}

TEST(RefineCjkLineCells, TwoAddressCharactersAfterDigitsMakeAnAddress) {
  struct Case {
    const char* name;
    std::u16string text;
    int hint;
  };
  const Case kCases[] = {
      {"12号 then 3室", u"12号3室", 11},
      {"only 12号", u"12号中室", 13},
      {"路 counts alone", u"中路12号", 11},
  };
  for (const Case& c : kCases) {
    EntryFixture f(40, 40);
    ScriptedCells script;
    f.Text(c.text, 90);
    RefineCjkLineCells(f.context.get(), &f.word, 0);
    EXPECT_EQ(f.word.fieldHint, c.hint) << c.name;
  }
}

TEST(RefineCjkLineCells, SquareWordIsNeitherMergedNorSplit) {
  EntryFixture f(40, 40);
  ScriptedCells script;
  f.Add(0x4E2D, 10, 0, 10, 0, 40);
  f.Add(0x4E2D, 10, 12, 22, 0, 40);
  f.Pieces({2});
  RefineCjkLineCells(f.context.get(), &f.word, 0);
  EXPECT_EQ(f.context->cellCount, 2);
  EXPECT_EQ(script.calls(Reader::kFull), 0);
}

TEST(MergeCellsWithClassifier, HalvesOfBeiJoinedWhateverTheConfidence) {
  struct Case {
    const char* name;
    uint16_t joined;
    int cells;
  };
  const Case kCases[] = {
      {"北 at confidence 10", 0x5317, 1},
      {"other character at 10", 0x4E2D, 2},
  };
  for (const Case& c : kCases) {
    EntryFixture f(300, 40);
    ScriptedCells script;
    f.Add(0x4E28, 20, 0, 18, 0, 40);
    f.Add(0x5315, 20, 20, 38, 0, 40);
    f.Add(0x4EAC, 90, 60, 100, 0, 40);
    f.Pieces({3});
    script.Add(Reader::kFull, 0, 38, c.joined, 10);
    int end = 3;
    MergeCellsWithClassifier(f.context.get(), &f.word, 0, &end);
    EXPECT_EQ(end, c.cells + 1) << c.name;
    EXPECT_EQ(f.context->cellCount, c.cells + 1) << c.name;
    EXPECT_EQ(f.pieces[0].charCount, c.cells + 1) << c.name;
    if (c.cells == 1) {
      EXPECT_EQ(f.cells[0].code[0], 0x5317) << c.name;
      EXPECT_EQ(f.cells[0].x1, 38) << c.name;
      EXPECT_EQ(f.cells[1].code[0], 0x4EAC) << c.name;
    }
  }
}

TEST(MergeCellsWithClassifier, ConfidentLatinHalvesAmongChineseAreJoined) {
  struct Case {
    const char* name;
    uint16_t left, right, after;
    int joinedConfidence;
    int cells;
  };
  const Case kCases[] = {
      {"P and + before Chinese: 叶", 'P', '+', 0x5609, 80, 2},
      {"joined reading too weak", 'P', '+', 0x5609, 40, 3},
      {"a Latin word goes on", 'P', '+', 'Q', 80, 3},
      {"a digit is no half", 'P', '1', 0x5609, 80, 3},
  };
  for (const Case& c : kCases) {
    EntryFixture f(300, 40);
    ScriptedCells script;
    f.Add(c.left, 60, 0, 14, 5, 35);
    f.Add(c.right, 90, 16, 38, 0, 40);
    f.Add(c.after, 90, 60, 100, 0, 40);
    f.Pieces({3});
    script.Add(Reader::kFull, 0, 38, 0x53F6, c.joinedConfidence);
    int end = 3;
    MergeCellsWithClassifier(f.context.get(), &f.word, 0, &end);
    EXPECT_EQ(end, c.cells) << c.name;
    if (c.cells == 2) {
      EXPECT_EQ(f.cells[0].code[0], 0x53F6) << c.name;
    }
  }
}

TEST(SplitCellsWithClassifier, FailedRecutEndsTheWord) {
  struct Case {
    const char* name;
    int rightConfidence;
    int laterFullReads;
  };
  const Case kCases[] = {
      {"right part 25: cells unchanged, later cells not examined", 25, 0},
      {"right part 26: re-cut kept, later cells examined", 26, 1},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 40, 40, 30);  // c = 30 + 10 = 40
    ScriptedCells script;
    f.Add(0x4E2D, 90, 0, 40, 0, 41);
    f.Add(0x4E2E, 20, 45, 81, 0, 41);  // g = 35: above w, within c
    f.Add('l', 90, 83, 92, 0, 41);     // narrow
    f.Add(0x4E2F, 20, 100, 200, 0, 41);  // g = 99 > c: would be halved
    f.Pieces({4});
    // Re-cut of cells 1 and 2 at (45 + 92) / 2 = 68.
    script.Add(Reader::kFull, 45, 68, 0x4E30, 60);
    script.Add(Reader::kFull, 68, 92, 0x4E31, c.rightConfidence);
    int end = 4;
    SplitCellsWithClassifier(f.context.get(), &f.word, 0, &end);
    EXPECT_EQ(end, 4) << c.name;
    EXPECT_EQ(f.cells[1].code[0], c.rightConfidence >= 26 ? 0x4E30 : 0x4E2E) << c.name;
    EXPECT_EQ(f.cells[2].code[0], c.rightConfidence >= 26 ? 0x4E31 : 'l') << c.name;
    EXPECT_EQ(script.calls(Reader::kFull), 2 + (c.laterFullReads != 0 ? 2 : 0)) << c.name;
  }
}

TEST(CoerceCellToDigit, CandidatesThenLookAlikes) {
  struct Case {
    uint16_t first, second;
    int count;
    uint16_t result;
  };
  const Case kCases[] = {
      {'B', 0, 1, '8'}, {'C', 0, 1, '0'}, {'D', 0, 1, '0'}, {'c', 0, 1, '0'}, {'o', 0, 1, '0'},
      {'I', 0, 1, '1'}, {'\\', 0, 1, '1'}, {'l', 0, 1, '1'}, {'T', 0, 1, '7'}, {'Z', 0, 1, '2'},
      {'z', 0, 1, '2'}, {'q', 0, 1, 'q'}, {'B', '3', 2, '3'}, {'B', '(', 2, '('}, {'B', '3', 1, '8'},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    f.Add(c.first, 30, 0, 10, 0, 10);
    f.cells[0].code[1] = c.second;
    f.cells[0].count = static_cast<uint16_t>(c.count);
    CoerceCellToDigit(f.context.get(), 0);
    EXPECT_EQ(f.cells[0].code[0], c.result) << static_cast<char>(c.first);
  }
}

TEST(PromoteAddressCandidates, WeakCellTakesAnAddressCandidate) {
  CellFixture f;
  f.Add(0x4E2D, 30, 0, 10, 0, 10);
  f.Add(0x4E2D, 30, 0, 10, 0, 10);
  f.cells[0].code[1] = 0x53F7;
  f.cells[0].count = 2;
  f.cells[1].code[1] = 0x53F7;
  f.cells[1].count = 2;
  PromoteAddressCandidates(f.context.get(), 0, 2);
  EXPECT_EQ(f.cells[0].code[0], 0x4E2D);  // the first cell is not touched
  EXPECT_EQ(f.cells[1].code[0], 0x53F7);
}

// A number line's cells: digits 20 wide and 30 high, 2 apart, except the
// cells given wider; entry 0 of one Latin piece.
struct DigitRun {
  std::u16string codes;
  std::vector<int> widths;  // 0: a digit's 20
};

void AddDigitRun(EntryFixture& f, const DigitRun& run) {
  int x = 0;
  for (size_t k = 0; k < run.codes.size(); ++k) {
    const int w = k < run.widths.size() && run.widths[k] > 0 ? run.widths[k] : 20;
    const uint16_t code = static_cast<uint16_t>(run.codes[k]);
    f.Add(code, code == 0 ? 0 : 90, x, x + w, 0, 30);
    x += w + 2;
  }
  f.Pieces({f.context->cellCount});
  f.context->lineTable.lineIsCjk[0] = 0;
}

// Two or three digits printed touching come as one wide cell read as a letter
// (44 as W): beside other digits the cell is cut at the digit pitch and kept
// cut only when every part reads as a digit.
TEST(SplitMergedDigitCells, TouchingDigitsAreCutAtThePitch) {
  struct Case {
    const char* name;
    DigitRun run;
    std::vector<std::pair<int, int>> parts;  // the columns of the wide cell's parts
    std::u16string partCodes;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"two digits read as W", {u"8627W5", {0, 0, 0, 0, 40}}, {{88, 108}, {108, 128}}, u"44", u"8627445"},
      {"three digits read as W", {u"8627W5", {0, 0, 0, 0, 60}}, {{88, 108}, {108, 128}, {128, 148}}, u"448",
       u"86274485"},
      {"a part that is no digit keeps the cell", {u"8627W5", {0, 0, 0, 0, 40}}, {{88, 108}, {108, 128}}, u"4v",
       u"8627W5"},
      {"no digit beside it", {u"8627-Wa", {0, 0, 0, 0, 0, 40}}, {{110, 130}, {130, 150}}, u"44", u"8627-Wa"},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 30, 30, 20);
    AddDigitRun(f, c.run);
    ScriptedCells script;
    for (size_t k = 0; k < c.parts.size(); ++k) {
      script.Add(Reader::kCell, c.parts[k].first, c.parts[k].second, static_cast<uint16_t>(c.partCodes[k]), 80);
    }
    const int before = f.context->cellCount;
    const int inserted = SplitMergedDigitCells(f.context.get(), &f.word, 0, before);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
    EXPECT_EQ(inserted, static_cast<int>(c.expected.size()) - before) << c.name;
    EXPECT_EQ(f.pieces[0].charCount, f.context->cellCount) << c.name;
    EXPECT_EQ(f.context->lineTable.lineStart[1], f.context->cellCount) << c.name;
  }
}

// A digit the letter classifier found no character in is read again by the
// digit classifier when it stands between digits (or a digit and the end).
TEST(SplitMergedDigitCells, UnreadCellBetweenDigitsTakesTheDigitReading) {
  struct Case {
    const char* name;
    std::u16string codes;
    int digitConfidence;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"between digits", std::u16string(u"8627") + u'\0' + u"5", 80, u"862785"},
      {"at the end", std::u16string(u"86275") + u'\0', 80, u"862758"},
      {"weak digit reading", std::u16string(u"8627") + u'\0' + u"5", 30, std::u16string(u"8627") + u'\0' + u"5"},
      {"beside a letter", std::u16string(u"8627a") + u'\0' + u"b", 80, std::u16string(u"8627a") + u'\0' + u"b"},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 30, 30, 20);
    AddDigitRun(f, {c.codes, {}});
    ScriptedCells script;
    script.Add(Reader::kDigit, -1, -1, '8', c.digitConfidence);
    SplitMergedDigitCells(f.context.get(), &f.word, 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
  }
}

// In a number entry a letter between two digits (1 read as f) takes the
// digit classifier's confident reading; x (an extension) stays, and outside
// number entries letters are left alone.
TEST(SplitMergedDigitCells, LetterBetweenDigitsOfANumberIsReadAsADigit) {
  struct Case {
    const char* name;
    int hint;
    std::u16string codes;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"f in a phone number", 3, u"8627f95", u"8627195"},
      {"x in a phone number", 3, u"8627x95", u"8627x95"},
      {"f in an entry of no type", kNoFieldHint, u"8627f95", u"8627f95"},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 30, 30, 20);
    AddDigitRun(f, {c.codes, {}});
    f.word.fieldHint = c.hint;
    ScriptedCells script;
    script.Add(Reader::kDigit, -1, -1, '1', 80);
    SplitMergedDigitCells(f.context.get(), &f.word, 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
  }
}

// Two touching digits that do not read when cut at the pitch mark (a curve of
// one reaching over it) are cut again a little to either side.
TEST(SplitMergedDigitCells, CutBesideThePitchMarkWhenTheMarkFails) {
  EntryFixture f(400, 30, 30, 20);
  AddDigitRun(f, {u"8627W5", {0, 0, 0, 0, 40}});
  ScriptedCells script;
  script.Add(Reader::kCell, 88, 108, '3', 80);
  script.Add(Reader::kCell, 108, 128, 'v', 80);
  script.Add(Reader::kCell, 88, 106, '3', 80);
  script.Add(Reader::kCell, 106, 128, '5', 80);
  EXPECT_EQ(SplitMergedDigitCells(f.context.get(), &f.word, 0, f.context->cellCount), 1);
  EXPECT_EQ(f.Codes(), u"8627355");
  EXPECT_EQ(f.cells[4].x1, 106);
}

// In a number entry a weakly read letter beside one digit (5 read as S before
// a cell that is no digit either) takes the digit classifier's reading; a
// confident one, or one beside an x, stays.
TEST(SplitMergedDigitCells, WeakLetterBesideADigitOfANumberIsReadAsADigit) {
  struct Case {
    const char* name;
    std::u16string codes;
    int confidence;  // of the S
    std::u16string expected;
  };
  const Case kCases[] = {
      {"weak S", u"8627S-", 20, u"86275-"},
      {"confident S", u"8627S-", 60, u"8627S-"},
      {"weak S beside x", u"8627Sx", 20, u"8627Sx"},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 30, 30, 20);
    AddDigitRun(f, {c.codes, {}});
    f.cells[4].confidence = static_cast<uint16_t>(c.confidence);
    f.word.fieldHint = 5;
    ScriptedCells script;
    script.Add(Reader::kDigit, -1, -1, '5', 80);
    SplitMergedDigitCells(f.context.get(), &f.word, 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
  }
}

// Small letters 18 wide and 22 high, 2 apart; a 0 code is an unread cell of
// the given width. Entry 0 of one Latin piece.
void AddLetters(EntryFixture& f, const std::u16string& codes, int unreadWidth) {
  int x = 0;
  for (char16_t ch : codes) {
    const uint16_t code = static_cast<uint16_t>(ch);
    const int w = code == 0 ? unreadWidth : 18;
    f.Add(code, code == 0 ? 0 : 90, x, x + w, 0, 22);
    x += w + 2;
  }
  f.Pieces({f.context->cellCount});
  f.context->lineTable.lineIsCjk[0] = 0;
}

// An unread cell among the letters of an address is two touching letters
// (il) when both halves read well; else, or beside Chinese, it stays.
TEST(SplitUnreadLetterCells, UnreadCellAmongLettersIsCutWhenBothHalvesRead) {
  struct Case {
    const char* name;
    std::u16string codes;
    int left, right;  // confidences of the halves (read as i and l)
    std::u16string expected;
    int whole = 20;  // confidence of the weak wide letter
  };
  const std::u16string hotma = u"hotma";
  const Case kCases[] = {
      {"il touching", hotma + u'\0' + u".com", 80, 80, u"hotmail.com"},
      {"one half weak", hotma + u'\0' + u".com", 80, 20, hotma + u'\0' + u".com"},
      {"beside Chinese", hotma + u'\0' + u"\u7BB1com", 80, 80, hotma + u'\0' + u"\u7BB1com"},
  };
  // A weak letter as wide as two is cut the same way; a weak m stays.
  const Case kWeakCases[] = {
      {"weak k over two letters", hotma + u"k.com", 80, 80, u"hotmail.com"},
      {"weak m", hotma + u"m.com", 80, 80, u"hotmam.com"},
      // Halves read fairly (40 or more) and three times as well as the
      // whole: cut; one half under fair, or a whole not weak enough: stays.
      {"weak k, halves fair", hotma + u"k.com", 46, 48, u"hotmail.com", 25},
      {"weak k, one half under fair", hotma + u"k.com", 46, 35, u"hotmak.com", 25},
      {"weak k, halves not three times the whole", hotma + u"k.com", 42, 42, u"hotmak.com", 29},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 22, 22, 18);
    AddLetters(f, c.codes, 18);
    ScriptedCells script;
    script.Add(Reader::kCell, 100, 109, 'i', c.left);
    script.Add(Reader::kCell, 109, 118, 'l', c.right);
    SplitUnreadLetterCells(f.context.get(), &f.word, 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
    EXPECT_EQ(f.pieces[0].charCount, f.context->cellCount) << c.name;
  }  for (const Case& c : kWeakCases) {
    EntryFixture f(400, 22, 22, 18);
    AddLetters(f, c.codes, 18);
    f.cells[5].x1 = 124;  // 24 wide: 1.3 letters
    f.cells[5].confidence = static_cast<uint16_t>(c.whole);
    for (int i = 6; i < f.context->cellCount; ++i) {
      f.cells[i].x0 = static_cast<int16_t>(f.cells[i].x0 + 6);
      f.cells[i].x1 = static_cast<int16_t>(f.cells[i].x1 + 6);
    }
    ScriptedCells script;
    script.Add(Reader::kCell, 100, 112, 'i', c.left);
    script.Add(Reader::kCell, 112, 124, 'l', c.right);
    SplitUnreadLetterCells(f.context.get(), &f.word, 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
  }
}

// When the emptiest column of a weak wide letter gives a part that reads
// badly, a column as empty beside it is tried too (in the block's image);
// without an image only the middle is tried.
TEST(SplitUnreadLetterCells, NearlyAsEmptyColumnIsTriedWhenTheFirstCutFails) {
  for (const bool withImage : {true, false}) {
    EntryFixture f(400, 22, 22, 18);
    testsupport::BinaryImage image(260, 30);
    for (int b = 0; b < kTextBlockSlots; ++b) f.context->blocks[b] = &f.context->blockRecords[b];
    if (withImage) testsupport::AddBlock(f.context.get(), &image, 0, 0);
    AddLetters(f, u"hotmak.com", 18);
    f.cells[5].x1 = 124;  // 24 wide: 1.3 letters
    f.cells[5].confidence = 20;
    for (int i = 6; i < f.context->cellCount; ++i) {
      f.cells[i].x0 = static_cast<int16_t>(f.cells[i].x0 + 6);
      f.cells[i].x1 = static_cast<int16_t>(f.cells[i].x1 + 6);
    }
    ScriptedCells script;
    script.Add(Reader::kCell, 100, -1, 'i', 80);
    script.Add(Reader::kCell, -1, 124, 'l', 80);
    script.Add({Reader::kCell, -1, 124, -1, 'k', 14, 0, -1, -1, true});  // the first cut's right part
    SplitUnreadLetterCells(f.context.get(), &f.word, 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), withImage ? u"hotmail.com" : u"hotmak.com") << withImage;
  }
}

// An unread cell of an address whose ink reaches below the line's base, with
// its top at the x-height, is a g, j, p, q or y: it takes the classifier's
// next class when that is one of them (chan?.cn reads chang.cn); without the
// descender, with an ascender, with another next class or beside Chinese it
// stays unread.
TEST(ReadUnreadDescenderCells, UnreadDescenderTakesNextDescenderLetter) {
  struct Case {
    const char* name;
    std::u16string after;  // the cells after the unread one
    int y0, y1;            // the unread cell's rows (letters stand on 0 .. 22)
    uint16_t next;         // the class ranked after no character
    std::u16string expected;
  };
  const std::u16string chan = u"chan";
  const Case kCases[] = {
      {"g below the base", u".cn", -8, 22, 'g', u"chang.cn"},
      {"shallow tail, a quarter of the x-height", u".cn", -6, 22, 'g', u"chang.cn"},
      {"foot a few rows low", u".cn", -4, 22, 'g', chan + u'\0' + u".cn"},
      {"no descender", u".cn", 0, 22, 'g', chan + u'\0' + u".cn"},
      {"ascender", u".cn", -8, 32, 'g', chan + u'\0' + u".cn"},
      {"j with its dot above the x-height", u".cn", -8, 30, 'j', u"chanj.cn"},
      {"next class no descender letter", u".cn", -8, 22, 'a', chan + u'\0' + u".cn"},
      {"beside Chinese", u"\u7BB1cn", -8, 22, 'g', chan + u'\0' + u"\u7BB1cn"},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 22, 22, 18);
    AddLetters(f, chan + u'\0' + c.after, 18);
    f.cells[4].y0 = static_cast<int16_t>(c.y0);
    f.cells[4].y1 = static_cast<int16_t>(c.y1);
    ScriptedCells script;
    script.Add(Reader::kBesideNone, 80, 98, c.next, 0);
    const int read = ReadUnreadDescenderCells(f.context.get(), 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
    EXPECT_EQ(read, c.expected == chan + u'\0' + c.after ? 0 : 1) << c.name;
    if (read == 1) {
      EXPECT_EQ(f.cells[4].count, 1) << c.name;
      EXPECT_LT(f.cells[4].confidence, 50) << c.name;
    }
  }
}

// A weak cell reaching below the base whose top stands above the x-height
// (the dot of a j: jiahe no longer reads iiahe) takes a j among its later
// candidates, and only a j; with its top at the x-height any descender
// letter.
TEST(ReadUnreadDescenderCells, DottedDescenderIsAJ) {
  struct Case {
    const char* name;
    int y1;           // the weak cell's top (letters stand on 0 .. 22)
    uint16_t second;  // its next candidate
    std::u16string expected;
  };
  const Case kCases[] = {
      {"dot above the x-height, j next", 30, 'j', u"@jiahe.com"},
      {"dot above the x-height, y next", 30, 'y', u"@iiahe.com"},
      {"top at the x-height, y next", 22, 'y', u"@yiahe.com"},
      {"top at an ascender's height", 40, 'j', u"@iiahe.com"},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 22, 22, 18);
    AddLetters(f, u"@iiahe.com", 18);
    f.cells[1].y0 = -8;
    f.cells[1].y1 = static_cast<int16_t>(c.y1);
    f.cells[1].confidence = 0;
    f.cells[1].code[1] = c.second;
    f.cells[1].count = 2;
    ReadUnreadDescenderCells(f.context.get(), 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
  }
}

// An unread cell standing on the line's base and reaching the x-height, a
// letter wide, is a small letter the classifier did not place: it takes the
// next class after no character when that is a small letter without
// ascender or descender (xi?.net reads xin.net). Raised, with an ascender,
// narrower than two thirds or wider than one and a half letters, or with a
// capital next it stays.
TEST(ReadUnreadDescenderCells, UnreadSmallLetterTakesNextSmallLetter) {
  struct Case {
    const char* name;
    int y0, y1;     // the unread cell's rows (letters stand on 0 .. 22)
    int width;      // its width (letters are 18 wide)
    uint16_t next;  // the class ranked after no character
    std::u16string expected;
  };
  const std::u16string xi = u"xi";
  const std::u16string unread = xi + u'\0' + u".net";
  const Case kCases[] = {
      {"small letter at the x-height", 0, 22, 18, 'n', u"xin.net"},
      {"foot a little off the base", 2, 21, 18, 'n', u"xin.net"},
      {"m a letter and a half wide", 0, 22, 27, 'm', u"xim.net"},
      {"two letters wide", 0, 22, 32, 'm', unread},
      {"raised off the base", 8, 22, 18, 'n', unread},
      {"ascender", 0, 32, 18, 'n', unread},
      {"narrow", 0, 22, 9, 'n', unread},
      {"next class a capital", 0, 22, 18, 'N', unread},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 22, 22, 18);
    AddLetters(f, unread, 18);
    f.cells[2].y0 = static_cast<int16_t>(c.y0);
    f.cells[2].y1 = static_cast<int16_t>(c.y1);
    f.cells[2].x1 = static_cast<int16_t>(f.cells[2].x0 + c.width);
    ScriptedCells script;
    script.Add(Reader::kBesideNone, 40, 40 + c.width, c.next, 0);
    const int read = ReadUnreadDescenderCells(f.context.get(), 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
    EXPECT_EQ(read, c.expected == unread ? 0 : 1) << c.name;
    if (read == 1) {
      EXPECT_LT(f.cells[2].confidence, 50) << c.name;
    }
  }
}

// A letter read weakly as a wide one (E) in a cell under half a small letter
// wide takes a thin candidate (l) after the label's colon (linda no longer
// reads Einda); read well, in a cell of a letter's width, or without a thin
// candidate it stays.
TEST(ReadNarrowWeakLetters, NarrowWeakWideLetterTakesThinCandidate) {
  struct Case {
    const char* name;
    int width;       // of the first letter's cell
    int confidence;  // of its E reading
    uint16_t second;  // its next candidate
    std::u16string expected;
  };
  const Case kCases[] = {
      {"narrow weak E with l next", 7, 16, 'l', u":linda.x"},
      {"E read well", 7, 60, 'l', u":Einda.x"},
      {"E a letter wide", 18, 16, 'l', u":Einda.x"},
      {"no thin candidate", 7, 16, 'B', u":Einda.x"},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 22, 22, 18);
    AddLetters(f, u":Einda.x", 18);
    f.cells[1].x1 = static_cast<int16_t>(f.cells[1].x0 + c.width);
    f.cells[1].y1 = 30;  // an ascender
    f.cells[1].confidence = static_cast<uint16_t>(c.confidence);
    f.cells[1].code[1] = c.second;
    f.cells[1].count = 2;
    ReadNarrowWeakLetters(f.context.get(), 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
  }
}

// A g read weakly as 8 with a descender takes the g among its candidates; a
// g and y touching in one unread cell are cut when the g half, read as
// nothing, has the descender shape (guangyuan no longer reads guan?uan).
TEST(ReadUnreadDescenderCells, WeakDigitWithDescenderAndTouchingDescenders) {
  struct Case {
    const char* name;
    int y0;  // the weak cell's foot (letters stand on 0 .. 22)
    int confidence;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"weak 8 below the base", -8, 34, u"chang.cn"},
      {"8 on the base", 0, 34, u"chan8.cn"},
      {"8 read well", -8, 80, u"chan8.cn"},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 22, 22, 18);
    AddLetters(f, u"chan8.cn", 18);
    f.cells[4].y0 = static_cast<int16_t>(c.y0);
    f.cells[4].confidence = static_cast<uint16_t>(c.confidence);
    f.cells[4].code[1] = 'g';
    f.cells[4].count = 2;
    ReadUnreadDescenderCells(f.context.get(), 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
  }
  const std::u16string guan = u"guan";
  const uint16_t kNextClasses[] = {'g', 'a'};  // the left half reads as nothing
  for (const uint16_t next : kNextClasses) {
    EntryFixture f(400, 22, 22, 18);
    AddLetters(f, guan + u'\0' + u"uan", 36);  // the unread cell: columns 80 .. 116
    f.cells[4].y0 = -8;
    ScriptedCells script;
    script.Add(Reader::kCell, 98, 116, 'y', 90);
    script.Add(Reader::kBesideNone, 80, 98, next, 0);
    SplitUnreadLetterCells(f.context.get(), &f.word, 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), next == 'g' ? u"guangyuan" : guan + u'\0' + u"uan") << static_cast<char>(next);
  }
}

// A dot between letters standing well above the base is a short hyphen read
// by its round shape (guangyuan.ad reads guangyuan-ad); a dot on the base, or
// one taller than wide, stays.
TEST(ReadRaisedDotsAsHyphens, DotAboveTheBaseIsAHyphen) {
  struct Case {
    const char* name;
    int y0, y1;  // the mark's rows (letters stand on 0 .. 22)
    int x1;      // the mark's right column (it starts at 80)
    std::u16string expected;
  };
  const Case kCases[] = {
      {"raised dot", 9, 15, 90, u"chan-ad"},
      {"dot on the base", 0, 6, 90, u"chan.ad"},
      {"taller than wide", 9, 21, 85, u"chan.ad"},
  };
  for (const Case& c : kCases) {
    EntryFixture f(400, 22, 22, 18);
    AddLetters(f, u"chan.ad", 18);
    f.cells[4].y0 = static_cast<int16_t>(c.y0);
    f.cells[4].y1 = static_cast<int16_t>(c.y1);
    f.cells[4].x1 = static_cast<int16_t>(c.x1);
    ReadRaisedDotsAsHyphens(f.context.get(), 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
  }
}

// "www" cut by the boxes at the wrong places reads as weak, different letters
// (W f W): the run is joined and cut again into its letters when every part
// reads as the same letter; else it stays.
TEST(RecutRepeatedLetterRuns, WeakRunOfOneRepeatedLetterIsCutAgain) {
  struct Case {
    const char* name;
    uint16_t third;  // the reading of the run's third part
    std::u16string expected;
  };
  const Case kCases[] = {{"www", 'w', u"awwwa"}, {"parts read differently", 'v', u"aWfWa"}};
  for (const Case& c : kCases) {
    EntryFixture f(400, 22, 22, 18);
    f.Add('a', 90, 0, 18, 0, 22);
    f.Add('W', 30, 20, 44, 0, 22);  // the boxes cut the three letters at 44 and 56
    f.Add('f', 30, 46, 56, 0, 22);
    f.Add('W', 30, 58, 78, 0, 22);
    f.Add('a', 90, 80, 98, 0, 22);
    f.Pieces({5});
    f.context->lineTable.lineIsCjk[0] = 0;
    ScriptedCells script;
    script.Add(Reader::kCell, 20, 39, 'w', 60);
    script.Add(Reader::kCell, 39, 58, 'w', 60);
    script.Add(Reader::kCell, 58, 78, c.third, 60);
    EXPECT_EQ(RecutRepeatedLetterRuns(f.context.get(), &f.word, 0, f.context->cellCount), 0) << c.name;
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
    EXPECT_EQ(f.pieces[0].charCount, 5) << c.name;
  }
}

}  // namespace
}  // namespace engine
