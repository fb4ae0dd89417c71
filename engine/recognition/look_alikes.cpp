// look_alikes.cpp: the letters and digits the classifiers confuse by shape.
//
//   bool      IsDigitOrRunLookAlike(), IsDigitOrStrokeOrRound()
//   int       IsThinStrokeChar(), IsCaseAlikeLetter(), IsDistinctUpperLetter(),
//             IsDistinctLowerLetter()
//   uint16_t  FoldCaseAlikeLetter(), LetterAsDigit(), DigitAsLetter(),
//             HostLetterAsDigit()
//   bool      ZeroBesideLetters()
//   uint16_t  ZeroAsLetter()

#include "engine/recognition/look_alikes.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

bool IsDigitOrRunLookAlike(uint16_t c) {
  return IsDigit(c) || c == 'B' || c == 'D' || c == 'I' || c == 'O' || c == 'g' || c == 'i' || c == 'l' ||
         c == 'o';
}

bool IsDigitOrStrokeOrRound(uint16_t c) { return IsDigit(c) || IsIn(c, "IO\\ilo"); }

int IsThinStrokeChar(uint16_t code) { return IsIn(code, "/1I\\il") ? 1 : 0; }

int IsCaseAlikeLetter(uint16_t code) { return IsIn(code, "COPSUVWXZcopsuvwxz0") ? 1 : 0; }

int IsDistinctUpperLetter(uint16_t code) { return IsUpperLatin(code) && !IsCaseAlikeLetter(code) ? 1 : 0; }

int IsDistinctLowerLetter(uint16_t code) { return IsLowerLatin(code) && !IsCaseAlikeLetter(code) ? 1 : 0; }

/*
 * FoldCaseAlikeLetter
 *   code   a UTF-16 code unit
 * Returns the small letter of a case-alike capital (0 gives o), else code.
 * Notes:
 *   1. O is left as it is: the classifier's O, o and 0 are told apart by the
 *      height rules, which fold 0 to o themselves.
 */
uint16_t FoldCaseAlikeLetter(uint16_t code) {
  switch (code) {
    case '0': return 'o';
    case 'C': case 'P': case 'S': case 'U': case 'V': case 'W': case 'X': case 'Z':
      return static_cast<uint16_t>(code + 0x20);
    default:
      return code;
  }
}

uint16_t LetterAsDigit(uint16_t c) {
  switch (c) {
    case 'B': return '8';
    case 'C': case 'D': case 'c': case 'o': return '0';
    case 'I': case '\\': case 'l': return '1';
    case 'T': return '7';
    case 'Z': case 'z': return '2';
    default: return c;
  }
}

uint16_t DigitAsLetter(uint16_t c) {
  switch (c) {
    case '0': return 'o';
    case '1': return 'l';
    case '5': return 's';
    case '7': return 'T';
    case '8': return 'B';
    case '9': return 'g';
    default: return c;
  }
}

uint16_t HostLetterAsDigit(uint16_t c) {
  if (c == 'o' || c == 'O') return '0';
  if (IsOneLetter(c)) return '1';
  return 0;
}

bool ZeroBesideLetters(uint16_t before, uint16_t after) {
  if (IsDigit(before) || IsDigit(after)) return false;
  return IsLatinLetter(before) || IsLatinLetter(after);
}

uint16_t ZeroAsLetter(uint16_t before, uint16_t after, bool wordStart) {
  return wordStart || IsUpperLatin(before) || IsUpperLatin(after) ? 'O' : 'o';
}

}  // namespace engine
