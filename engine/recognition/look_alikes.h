// Characters the classifiers confuse by shape: which letter stands for which
// digit and back, and which letters differ from their other case only in
// size. Both passes take their look-alike rules from here.
//
//   Shape classes
//     IsThinStrokeChar()       one upright stroke: / 1 I \ i l
//     IsOneLetter()            I or l, the letters read for the digit 1
//     IsOneStroke()            I, l or |
//     IsDigitOrRunLookAlike()  a digit or B D I O g i l o (a run of digits)
//     IsDigitOrStrokeOrRound() a digit or I O \ i l o (a piece of digits)
//     IsCaseAlikeLetter()      C O P S U V W X Z, their small letters and 0
//     IsDistinctUpperLetter(), IsDistinctLowerLetter()   the other letters
//     kSizeCaseCapitals        capitals told from small letters by the lower edge
//   Maps
//     FoldCaseAlikeLetter()    a case-alike capital's small letter; 0 gives o
//     LetterAsDigit()          in a number: B 8; C D c o 0; I \ l 1; T 7; Z z 2
//     DigitAsLetter()          in a name: 0 o, 1 l, 5 s, 7 T, 8 B, 9 g
//     HostLetterAsDigit()      in a host part of digits: o O 0; l I 1
//     SmallPrintLookalikes()   the small letters small print reads a small letter as
//     IsSmallPrintLookalike()  whether a small letter read may stand for another
//   A 0 among letters
//     ZeroBesideLetters()      no digit beside it and a letter beside it
//     ZeroAsLetter()           O at a word's start or beside a capital, else o
//     ZeroAfterCapitalIsO()    a lone 0 after a capital
//     ZeroOpeningPieceIsO()    a 0 opening a piece, a unit above '9' after it
//   A 0 among cells (first pass)
//     ReadLowZeroAsO()         an address's 0 lower than its tallest character
//     ReadZerosOutsideDigitRunsAsO()  a word's 0 that opens no confident digit run
//
// Notes:
//  1. Each map is the one its rule was tuned with; they differ on purpose
//     (a number takes C for 0, a host part of digits does not).
//  2. The neighbours are the units before and after the 0 (0 where there is
//     none); the callers decide where a word ends.
//  3. The cell rules judge a 0 by its cells' heights and confidences as well
//     as by its neighbours; each is one step of the first pass's Latin
//     repairs (the entry repairs, DigitsToLettersInWord).
#pragma once

#include <cstdint>

namespace engine {

struct RecognizerContext;

// ---- Shape classes. ----
int IsThinStrokeChar(uint16_t code);
constexpr bool IsOneLetter(uint16_t c) { return c == 'I' || c == 'l'; }
constexpr bool IsOneStroke(uint16_t c) { return IsOneLetter(c) || c == '|'; }
bool IsDigitOrRunLookAlike(uint16_t c);
bool IsDigitOrStrokeOrRound(uint16_t c);
int IsCaseAlikeLetter(uint16_t code);      // C O P S U V W X Z c o p s u v w x z 0
int IsDistinctUpperLetter(uint16_t code);  // A .. Z but the case-alike capitals
int IsDistinctLowerLetter(uint16_t code);  // a .. z but the case-alike small letters

// Capitals whose small letter has the same shape at x-height; the second pass
// decides their case by where the letter's lower edge stands.
inline constexpr char kSizeCaseCapitals[] = "CKMOPSUVWXYZ";

// ---- Maps (note 1); each returns c itself when it has no look-alike. ----
uint16_t FoldCaseAlikeLetter(uint16_t code);
uint16_t LetterAsDigit(uint16_t c);
uint16_t DigitAsLetter(uint16_t c);
// '0' for o and O, '1' for l and I, else 0.
uint16_t HostLetterAsDigit(uint16_t c);
// The small letters small print reads the small letter c as ("jfit" for l),
// "" for a letter of no such shape.
const char* SmallPrintLookalikes(uint16_t c);
// Whether letter is one of SmallPrintLookalikes(read).
bool IsSmallPrintLookalike(uint16_t read, uint16_t letter);

// ---- A 0 among letters (note 2). ----
bool ZeroBesideLetters(uint16_t before, uint16_t after);
uint16_t ZeroAsLetter(uint16_t before, uint16_t after, bool wordStart);
// A 0 alone in its piece, after a piece ending in a capital, is O.
bool ZeroAfterCapitalIsO(uint16_t before);
// A 0 opening a piece that is neither a word nor a short number is O when
// the unit after it stands above '9' (a letter, '@', a Chinese character).
bool ZeroOpeningPieceIsO(uint16_t after);

// ---- A 0 among cells (note 3). ----

// In the e-mail or web entry first .. end - 1 a 0 beside a small letter and
// clearly lower than the entry's tallest character is the letter o. Returns 0.
int ReadLowZeroAsO(RecognizerContext* context, int first, int end);

// In the word piece s .. end - 1 of the entry that starts at cell e, a 0 is
// the letter O unless it opens a confident digit run (a digit other than 0
// after it, or after one or two more 0s; the run is then passed over) or,
// away from the entry's first cell, follows a digit of confidence 26 or more.
void ReadZerosOutsideDigitRunsAsO(RecognizerContext* context, int e, int s, int end);

}  // namespace engine
