// number_bracket_note.cpp: a bracketed word after a number left out of its
// line's reading.
//
//   int  DropTrailingBracketNote()

#include "engine/fields/second_pass/number_bracket_note.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Digits a number before the note holds at least: a short run of digits
// before a bracket is no whole number of its own.
constexpr int kMinNumberDigits = 7;

}  // namespace

int DropTrailingBracketNote(FieldLine* line) {
  if (line == nullptr || !IsNumberField(line->FieldCode)) return 0;
  int length = 0;
  while (length < kLineTextUnits && line->text[length] != 0) ++length;
  int open = -1;
  for (int i = 0; i < length; ++i) {
    if (line->text[i] == '(') open = i;
  }
  if (open < 0) return 0;
  int digitsBefore = 0;
  for (int i = 0; i < open; ++i) digitsBefore += IsDigit(line->text[i]) ? 1 : 0;
  int letters = 0, digits = 0;
  for (int i = open + 1; i < length; ++i) {
    letters += IsLatinLetter(line->text[i]) ? 1 : 0;
    digits += IsDigit(line->text[i]) ? 1 : 0;
  }
  if (digitsBefore < kMinNumberDigits || letters == 0 || letters <= digits) return 0;
  int end = open;
  while (end > 0 && (line->text[end - 1] == ' ' || line->text[end - 1] == '-')) --end;
  for (int i = end; i < length; ++i) {
    line->text[i] = 0;
    line->scores[i] = 0;
    for (int k = 0; k < 4; ++k) line->boxes[i][k] = 0;
  }
  return 1;
}

}  // namespace engine
