#include "engine/recognition/latin_word_fix.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/latin_cells_fixture.h"

namespace engine {
namespace {

using testsupport::LatinCells;
using testsupport::Narrow;

// Sets cell i's rows (y0 fixed at the baseline 140 minus the height).
void SetHeight(CharCell& c, int h) {
  c.y1 = 140;
  c.y0 = static_cast<int16_t>(140 - h);
}

// A word of a tall-and-short piece "Hello" (heights 40 and 28) and a second
// piece whose cells are all 28 high: the word has two height modes.
struct TwoPieceWord {
  LatinCells f;
  int second = 0;
  explicit TwoPieceWord(const std::u16string& piece, int conf = 90) {
    f.Word(u"Hello " + piece, 10, 100, 140, 20, 2, 20, conf);
    for (int i = 0; i < f.context()->cellCount; ++i) SetHeight(f.cell(i), 40);
    for (int i : {1, 4}) SetHeight(f.cell(i), 28);
    second = 5;
    for (int i = second; i < f.context()->cellCount; ++i) SetHeight(f.cell(i), 28);
  }
};

TEST(CorrectLatinWordChars, SmallLetterPieceFoldsCaseAlikeCapitals) {
  struct Case {
    const char16_t* piece;
    int confidence;
    const char16_t* expected;
  };
  const Case kCases[] = {
      {u"CO0x", 60, u"cOox"},  // C folds, O stays O, 0 becomes o
      {u"O0l1", 60, u"O0l1"},  // digits and their look-alikes only: never corrected
      {u"C", 60, u"C"},        // a one-cell piece is passed over
  };
  for (const Case& c : kCases) {
    TwoPieceWord w(c.piece);
    for (int i = w.second; i < w.f.context()->cellCount; ++i) w.f.cell(i).confidence = static_cast<uint16_t>(c.confidence);
    CorrectLatinWordChars(w.f.context());
    EXPECT_EQ(w.f.Text(w.second, w.f.context()->cellCount), c.expected) << Narrow(c.piece);
    EXPECT_EQ(w.f.Text(0, 5), u"Hello");
  }
}

TEST(CorrectLatinWordChars, ChineseEntriesAndWordsWithoutModesAreLeftAlone) {
  LatinCells f;
  f.Word(u"Hello CO0x", 10, 100, 140, 20, 2, 20, 60, /*cjk=*/1);
  for (int i = 0; i < f.context()->cellCount; ++i) SetHeight(f.cell(i), i == 0 || i == 2 || i == 3 ? 40 : 28);
  CorrectLatinWordChars(f.context());
  EXPECT_EQ(f.Text(), u"HelloCO0x");
}

TEST(CorrectOneHeightPiece, CapitalSizedCases) {
  struct Case {
    uint16_t codes[3];
    int count;
    int confidence;
    uint16_t expected;
    int expectedConfidence;
  };
  const Case kCases[] = {
      {{'a', 0, 0}, 1, 70, 'a', 35},        // no other candidate: confidence halved
      {{'a', 'q', 'A'}, 3, 70, 'A', 70},    // first candidate that is not a low shape
      {{'a', 'q', 'A'}, 3, 75, 'a', 75},    // strong readings stay
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(u"BAa", 10, 100, 140);
    CharCell& cell = f.cell(2);
    for (int k = 0; k < 3; ++k) cell.code[k] = c.codes[k];
    cell.count = static_cast<uint16_t>(c.count);
    cell.confidence = static_cast<uint16_t>(c.confidence);
    CorrectLatinWordChars(f.context());
    EXPECT_EQ(cell.code[0], c.expected);
    EXPECT_EQ(cell.confidence, c.expectedConfidence);
  }
}

// A piece "d0" under set modes: word modes 19 and 29 (sum 48), piece modes 27
// and 39 (sum 66); the 0 is 28 high, so g = 54 is short but not below the
// word's sum.
TEST(CorrectTwoHeightPiece, ZeroAsTallAsTheWordStaysUnlessThreeHeights) {
  for (bool three : {false, true}) {
    LatinCells f;
    f.Word(u"d0", 10, 100, 140);
    SetHeight(f.cell(0), 40);
    SetHeight(f.cell(1), 28);
    LatinHeightModes& m = f.context()->latinHeightModes;
    m.wordModeCount = 2;
    m.wordModes[0] = 19;
    m.wordModes[1] = 29;
    m.pieceModeCount = three ? 3 : 2;
    m.pieceModes[0] = 27;
    m.pieceModes[1] = 39;
    m.pieceModeWindow = 6;
    const WordPiece* piece = f.word(0)->pieces[0];
    if (three) {
      CorrectThreeHeightPiece(f.context(), piece);
    } else {
      CorrectTwoHeightPiece(f.context(), piece);
    }
    EXPECT_EQ(f.cell(1).code[0], three ? 'o' : '0') << three;
  }
}

// Stored rows run from the card's bottom edge: a cell whose top row stands w
// or more rows above its neighbour's reaches below the line on the card.
TEST(CorrectTwoHeightPiece, TallCellReachingBelowTheLineTakesTheDescender) {
  LatinCells f;
  f.Word(u"Oen", 10, 100, 140);
  SetHeight(f.cell(0), 40);
  f.cell(0).y0 = 96;  // stands 16 rows above its neighbour's top (124)
  f.cell(0).y1 = 136;
  SetHeight(f.cell(1), 16 + 12);
  SetHeight(f.cell(2), 28);
  f.cell(0).code[1] = 'P';
  f.cell(0).count = 2;
  f.cell(0).confidence = 60;
  LatinHeightModes& m = f.context()->latinHeightModes;
  m.wordModeCount = 2;
  m.wordModes[0] = 27;
  m.wordModes[1] = 39;
  m.pieceModeCount = 2;
  m.pieceModes[0] = 27;
  m.pieceModes[1] = 39;
  m.pieceModeWindow = 6;
  CorrectTwoHeightPiece(f.context(), f.word(0)->pieces[0]);
  EXPECT_EQ(f.cell(0).code[0], 'p');  // P promoted, then folded as a case-alike letter
  EXPECT_EQ(f.cell(0).code[1], 'O');
}

// Stored rows run from the card's bottom edge (y0 the baseline side): a P
// level with the x-height letters at the top that reaches past their
// baseline is a small p; a P reaching the ascender line is a capital.
TEST(CorrectTwoHeightPiece, DescendingPLevelWithSmallLettersIsSmall) {
  struct Case {
    const char* behaviour;
    int pY0, pY1;
    uint16_t expected;
  };
  const Case kCases[] = {
      {"descends below the baseline, top at x-height", 108, 139, 'p'},
      {"sits on the baseline, top at the ascender line", 116, 147, 'P'},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(u"mPle", 10, 100, 140);
    const int rows[4][2] = {{116, 139}, {c.pY0, c.pY1}, {116, 147}, {116, 139}};
    for (int i = 0; i < 4; ++i) {
      f.cell(i).y0 = static_cast<int16_t>(rows[i][0]);
      f.cell(i).y1 = static_cast<int16_t>(rows[i][1]);
    }
    WordPiece* piece = f.word(0)->pieces[0];
    piece->y0 = 108;
    piece->y1 = 147;
    LatinHeightModes& m = f.context()->latinHeightModes;
    m.wordModeCount = 2;
    m.wordModes[0] = 22;
    m.wordModes[1] = 30;
    m.pieceModeCount = 2;
    m.pieceModes[0] = 22;
    m.pieceModes[1] = 30;
    m.pieceModeWindow = 5;
    CorrectTwoHeightPiece(f.context(), piece);
    EXPECT_EQ(f.cell(1).code[0], c.expected) << c.behaviour;
  }
}

TEST(MeasurePieceHeightModes, OnlyHeightsAbove16UpTo144Count) {
  struct Case {
    int heights[3];
    int modes;
  };
  const Case kCases[] = {
      {{16, 16, 145}, 0},
      {{17, 16, 145}, 1},
      {{20, 20, 30}, 2},
      {{20, 30, 40}, 3},
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(u"abc", 10, 100, 140);
    for (int i = 0; i < 3; ++i) {
      f.cell(i).y0 = 0;
      f.cell(i).y1 = static_cast<int16_t>(c.heights[i]);
    }
    MeasurePieceHeightModes(f.context(), f.word(0)->pieces[0]);
    EXPECT_EQ(f.context()->latinHeightModes.pieceModeCount, c.modes) << c.heights[0];
  }
}

TEST(IsHeightSampleCell, MarksBracketsPlusTAndAtSignGiveNoSample) {
  LatinCells f;
  f.Word(u"a.()+t@b-", 10);
  const int expected[] = {1, 0, 0, 0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(IsHeightSampleCell(f.context(), i), expected[i]) << i;
  f.cell(0).confidence = 0;
  EXPECT_EQ(IsHeightSampleCell(f.context(), 0), 0);
}

TEST(PromoteCandidate, MovesCandidateToFrontKeepingConfidenceAndCount) {
  LatinCells f;
  f.Word(u"a", 10);
  CharCell& c = f.cell(0);
  const uint16_t codes[4] = {'a', 'b', 'c', 'd'};
  std::memcpy(c.code, codes, sizeof codes);
  c.count = 4;
  c.confidence = 40;
  PromoteCandidate(f.context(), 0, 2);
  EXPECT_EQ(c.code[0], 'c');
  EXPECT_EQ(c.code[1], 'a');
  EXPECT_EQ(c.code[2], 'b');
  EXPECT_EQ(c.code[3], 'd');
  EXPECT_EQ(c.count, 4);
  EXPECT_EQ(c.confidence, 40);
  PromoteCandidate(f.context(), 0, 4);  // out of range: nothing
  EXPECT_EQ(c.code[0], 'c');
}

TEST(LatinCharClasses, Members) {
  struct Case {
    int (*test)(uint16_t);
    const char* members;
    const char* nonMembers;
  };
  const Case kCases[] = {
      {IsThinStrokeChar, "/1I\\il", "LtjJ!|"},
      {IsCaseAlikeLetter, "COPSUVWXZcopsuvwxz0", "ABaby1"},
      {IsDistinctUpperLetter, "ABDEFGHIJKLMNQRTY", "COPSUVWXZa0"},
      {IsDistinctLowerLetter, "abdefghijklmnqrty", "copsuvwxzA0"},
      {IsXHeightChar, "+:acemnorsuvwxz", "bdfghijklpqty0"},
      {IsXHeightDistinctChar, "+:aemnr", "cosuvwxzb"},
  };
  for (const Case& c : kCases) {
    for (const char* s = c.members; *s; ++s) EXPECT_EQ(c.test(static_cast<uint8_t>(*s)), 1) << *s;
    for (const char* s = c.nonMembers; *s; ++s) EXPECT_EQ(c.test(static_cast<uint8_t>(*s)), 0) << *s;
  }
  EXPECT_EQ(IsCaseAlikeLetter(0x00D8), 0);
}

TEST(FoldCaseAlikeLetter, FoldsOnlyTheCaseAlikeCapitalsAndZero) {
  struct Case {
    uint16_t in, out;
  };
  const Case kCases[] = {{'0', 'o'}, {'C', 'c'}, {'P', 'p'}, {'S', 's'}, {'U', 'u'}, {'V', 'v'},
                         {'W', 'w'}, {'X', 'x'}, {'Z', 'z'}, {'O', 'O'}, {'Y', 'Y'}, {'A', 'A'},
                         {'c', 'c'}, {0x00C0, 0x00C0}, {0x00FF, 0x00FF}};
  for (const Case& c : kCases) EXPECT_EQ(FoldCaseAlikeLetter(c.in), c.out) << c.in;
}

TEST(CompactWordCells, UnusableCellsMoveToTheEnd) {
  struct Case {
    const char16_t* text;
    int zeroConfidence;  // bit mask of cells read with confidence 0
    int emptied;         // bit mask of cells with code 0 and a confidence
    const char16_t* expected;
  };
  const Case kCases[] = {
      {u"abc", 0b111, 0, u""},           // all weak Latin reads
      {u"abc", 0b010, 0, u"ac"},
      {u"alc", 0b010, 0, u"alc"},        // a thin stroke read weakly stays
      {u"abc", 0, 0b001, u"bc"},
      {u"a\u4E2Dc", 0b010, 0, u"a\u4E2Dc"},  // a Chinese cell stays
  };
  for (const Case& c : kCases) {
    LatinCells f;
    f.Word(c.text, 10);
    const int n = f.context()->cellCount;
    for (int i = 0; i < n; ++i) {
      if (c.zeroConfidence & (1 << i)) f.cell(i).confidence = 0;
      if (c.emptied & (1 << i)) f.cell(i).code[0] = 0;
    }
    uint16_t out[8] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    const int written = CompactWordCells(0, n, out, f.cells());
    std::u16string s;
    for (int i = 0; out[i] != 0; ++i) s += static_cast<char16_t>(out[i]);
    EXPECT_EQ(s, c.expected) << Narrow(c.text);
    EXPECT_EQ(written, static_cast<int>(s.size()));
  }
  uint16_t out[2] = {7, 7};
  EXPECT_EQ(CompactWordCells(0, -1, out, nullptr), 0);
  EXPECT_EQ(out[0], 7);
}

TEST(IsLatinDictionaryWord, DigitsOtherThanZeroAndMarksAreRejectedWithoutLookup) {
  CharModel model{};  // an empty dictionary: a lookup would find nothing
  const uint16_t withDigit[] = {'a', '1', 'b'};
  const uint16_t withMark[] = {'a', '.', 'b'};
  EXPECT_EQ(IsLatinDictionaryWord(&model, 3, withDigit), 0);
  EXPECT_EQ(IsLatinDictionaryWord(&model, 3, withMark), 0);
  EXPECT_EQ(IsLatinDictionaryWord(nullptr, 3, withMark), 0);
  EXPECT_EQ(IsLatinDictionaryWord(&model, 0, withMark), 0);
}

}  // namespace
}  // namespace engine
