// look_alikes.cpp: the letters and digits the classifiers confuse by shape.
//
//   bool      IsDigitOrRunLookAlike(), IsDigitOrStrokeOrRound()
//   int       IsThinStrokeChar(), IsCaseAlikeLetter(), IsDistinctUpperLetter(),
//             IsDistinctLowerLetter()
//   uint16_t  FoldCaseAlikeLetter(), LetterAsDigit(), DigitAsLetter(),
//             HostLetterAsDigit()
//   bool      ZeroBesideLetters()
//   uint16_t  ZeroAsLetter()
//   bool      ZeroAfterCapitalIsO(), ZeroOpeningPieceIsO()
//   int       ReadLowZeroAsO()
//   void      ReadZerosOutsideDigitRunsAsO()

#include "engine/recognition/look_alikes.h"

#include <algorithm>

#include "engine/core/recognizer_context.h"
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

// Notes: letters of one stroke (l j f i t), of a bowl with a tail (q g), of
// two slanted strokes (v y x u), of arches (m n), of a round bowl (c e o) and
// of a stem with a bowl (h b) are what small print turns into one another.
const char* SmallPrintLookalikes(uint16_t c) {
  switch (c) {
    case 'l': return "jfit";
    case 'j': return "lfit";
    case 'f': return "ljit";
    case 'i': return "ljft";
    case 't': return "lfij";
    case 'q': return "g";
    case 'g': return "q";
    case 'v': return "yxu";
    case 'y': return "vx";
    case 'x': return "vy";
    case 'u': return "v";
    case 'm': return "n";
    case 'n': return "m";
    case 'c': return "eo";
    case 'e': return "co";
    case 'o': return "ce";
    case 'h': return "b";
    case 'b': return "h";
    default: return "";
  }
}

bool IsSmallPrintLookalike(uint16_t read, uint16_t letter) {
  for (const char* p = SmallPrintLookalikes(read); *p != 0; ++p) {
    if (static_cast<uint16_t>(*p) == letter) return true;
  }
  return false;
}

bool ZeroBesideLetters(uint16_t before, uint16_t after) {
  if (IsDigit(before) || IsDigit(after)) return false;
  return IsLatinLetter(before) || IsLatinLetter(after);
}

uint16_t ZeroAsLetter(uint16_t before, uint16_t after, bool wordStart) {
  return wordStart || IsUpperLatin(before) || IsUpperLatin(after) ? 'O' : 'o';
}

bool ZeroAfterCapitalIsO(uint16_t before) { return IsUpperLatin(before); }

bool ZeroOpeningPieceIsO(uint16_t after) { return after > '9'; }

int ReadLowZeroAsO(RecognizerContext* context, int first, int end) {
  CharCell* cells = context->cells;
  int tallest = 0;
  for (int i = first; i < end; ++i) {
    if (IsLatinLetter(cells[i].code[0]) || IsDigit(cells[i].code[0])) {
      tallest = std::max(tallest, cells[i].y1 - cells[i].y0);
    }
  }
  for (int i = first; i < end; ++i) {
    CharCell& cell = cells[i];
    if (cell.code[0] != '0' || 20 * (cell.y1 - cell.y0) > 17 * tallest) continue;
    const bool smallBefore = i > first && IsLowerLatin(cells[i - 1].code[0]);
    const bool smallAfter = i + 1 < end && IsLowerLatin(cells[i + 1].code[0]);
    if (smallBefore || smallAfter) cell.code[0] = 'o';
  }
  return 0;
}

void ReadZerosOutsideDigitRunsAsO(RecognizerContext* context, int e, int s, int end) {
  CharCell* cells = context->cells;
  const int count = context->cellCount;
  auto confidentDigit = [&](int k) { return k < count && IsDigit(cells[k].code[0]) && cells[k].confidence > 25; };
  for (int j = s; j < end; ++j) {
    if (cells[j].code[0] != '0') continue;
    const bool after = j == e || (j > 0 && (cells[j - 1].confidence < 26 || !IsDigit(cells[j - 1].code[0])));
    if (!after) continue;
    int run = -1;
    if (confidentDigit(j + 1) && cells[j + 1].code[0] != '0') {
      run = j + 1;
    } else if (j + 2 < count && cells[j + 1].code[0] == '0' && confidentDigit(j + 2) && cells[j + 2].code[0] != '0') {
      run = j + 2;
    } else if (j + 3 < count && cells[j + 1].code[0] == '0' && cells[j + 2].code[0] == '0' && confidentDigit(j + 3)) {
      run = j + 3;
    }
    if (run >= 0) {
      while (run + 1 < end && IsDigit(cells[run + 1].code[0])) ++run;
      j = run;
      continue;
    }
    cells[j].code[0] = 'O';
  }
}

}  // namespace engine
