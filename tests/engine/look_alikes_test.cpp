#include "engine/recognition/look_alikes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/latin_cells_fixture.h"

namespace engine {
namespace {

struct MapCase {
  uint16_t in, out;
};

TEST(LookAlikes, LetterAsDigitMapsOnlyTheNumberLookAlikes) {
  const MapCase kCases[] = {{'B', '8'}, {'C', '0'}, {'D', '0'}, {'c', '0'}, {'o', '0'}, {'I', '1'},
                            {'\\', '1'}, {'l', '1'}, {'T', '7'}, {'Z', '2'}, {'z', '2'},
                            // no look-alike: unchanged, O included (a number takes C, c, D, o for 0)
                            {'O', 'O'}, {'S', 'S'}, {'b', 'b'}, {'5', '5'}, {0x4E00, 0x4E00}};
  for (const MapCase& c : kCases) EXPECT_EQ(LetterAsDigit(c.in), c.out) << c.in;
}

TEST(LookAlikes, DigitAsLetterMapsOnlyTheNameLookAlikes) {
  const MapCase kCases[] = {{'0', 'o'}, {'1', 'l'}, {'5', 's'}, {'7', 'T'}, {'8', 'B'}, {'9', 'g'},
                            {'2', '2'}, {'3', '3'}, {'4', '4'}, {'6', '6'}, {'a', 'a'}};
  for (const MapCase& c : kCases) EXPECT_EQ(DigitAsLetter(c.in), c.out) << c.in;
}

TEST(LookAlikes, HostLetterAsDigitTakesRoundAndStrokeLettersOnly) {
  const MapCase kCases[] = {{'o', '0'}, {'O', '0'}, {'l', '1'}, {'I', '1'},
                            {'i', 0},   {'C', 0},   {'0', 0},   {'1', 0}, {'|', 0}};
  for (const MapCase& c : kCases) EXPECT_EQ(HostLetterAsDigit(c.in), c.out) << c.in;
}

TEST(LookAlikes, OneLettersAndStrokes) {
  for (uint16_t c : {u'I', u'l'}) {
    EXPECT_TRUE(IsOneLetter(c)) << c;
    EXPECT_TRUE(IsOneStroke(c)) << c;
  }
  EXPECT_FALSE(IsOneLetter('|'));
  EXPECT_TRUE(IsOneStroke('|'));
  for (uint16_t c : {u'1', u'i', u'L', u'/', u'\\'}) EXPECT_FALSE(IsOneStroke(c)) << c;
}

// A 0 between its neighbours (0 where there is none).
struct ZeroCase {
  uint16_t before, after;
  bool wordStart;
  bool besideLetters;  // ZeroBesideLetters
  uint16_t letter;     // ZeroAsLetter
};

TEST(LookAlikes, ZeroAmongLetters) {
  const ZeroCase kCases[] = {
      {'f', 'f', false, true, 'o'},   // "0ffice" inside a word: small o
      {0, 'f', true, true, 'O'},      // at a word's start: O
      {'N', 'T', false, true, 'O'},   // beside a capital: O
      {'a', 'K', false, true, 'O'},   // a capital on one side is enough
      {'a', '1', false, false, 'o'},  // a digit beside it: not a letter
      {'2', 'a', false, false, 'o'},
      {'.', '@', false, false, 'o'},  // no letter beside it
      {0, 0, false, false, 'o'},
  };
  for (const ZeroCase& c : kCases) {
    EXPECT_EQ(ZeroBesideLetters(c.before, c.after), c.besideLetters) << c.before << ' ' << c.after;
    EXPECT_EQ(ZeroAsLetter(c.before, c.after, c.wordStart), c.letter) << c.before << ' ' << c.after;
  }
}

TEST(LookAlikes, ZeroAfterACapitalOrOpeningLettersIsO) {
  for (uint16_t c : {u'A', u'N', u'Z'}) EXPECT_TRUE(ZeroAfterCapitalIsO(c)) << c;
  for (uint16_t c : {u'a', u'1', u'.', u'\0'}) EXPECT_FALSE(ZeroAfterCapitalIsO(c)) << c;
  for (uint16_t c : {u'f', u'K', u'@', u':', u'王'}) EXPECT_TRUE(ZeroOpeningPieceIsO(c)) << c;
  for (uint16_t c : {u'7', u'0', u'.', u'-', u'\0'}) EXPECT_FALSE(ZeroOpeningPieceIsO(c)) << c;
}

// A word piece's zeros judged by the digit runs they open.
TEST(LookAlikes, ZerosOutsideConfidentDigitRunsReadAsO) {
  struct Case {
    std::u16string text;
    int weak;  // a cell of confidence 20, or -1
    std::u16string want;
  };
  const Case kCases[] = {
      {u"A0B", -1, u"AOB"},
      {u"0ffice", -1, u"Office"},
      {u"B007x", -1, u"B007x"},   // opens a run of digits after two 0s
      {u"B0007x", -1, u"B0007x"},  // after three
      {u"B0x7", -1, u"BOx7"},
      {u"10a", -1, u"10a"},       // after a confident digit
      {u"10a", 0, u"1Oa"},        // after a weak one
      {u"B07x", 2, u"BO7x"},      // the digit after it is weak: no run
  };
  for (const Case& c : kCases) {
    testsupport::LatinCells f;
    f.Word(c.text, 10);
    if (c.weak >= 0) f.cell(c.weak).confidence = 20;
    ReadZerosOutsideDigitRunsAsO(f.context(), 0, 0, f.context()->cellCount);
    EXPECT_EQ(testsupport::Narrow(f.Text()), testsupport::Narrow(c.want)) << testsupport::Narrow(c.text);
  }
}

}  // namespace
}  // namespace engine
