#include "engine/recognition/look_alikes.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
