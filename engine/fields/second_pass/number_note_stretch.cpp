// number_note_stretch.cpp: where a note's decoded path turns into a number.
//
//   int  NumberStretchStart()

#include "engine/fields/second_pass/number_note_stretch.h"

#include <cstdint>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// A number's digits against the letters read in it: eight digits at least
// (a local number; a post code closing an address line has seven at most),
// no more than one letter for two digits (the digits read as look-alike
// letters are few beside the digits read right).
constexpr int kMinDigits = 8;
// Cells before the number, blanks aside: a label's ("Mobile:", a Chinese
// label read as marks); an address line ending in a number holds more.
constexpr int kMaxLabelCells = 6;

// An opening bracket or a '+' that a digit (or an 'o' read for the 0 of an
// area code) follows, blanks aside.
bool OpensNumber(const LineContext* ctx, uint64_t at) {
  const uint16_t c = ctx->path.items[at].code;
  if (c != '(' && c != '+') return false;
  uint64_t next = at + 1;
  while (next < ctx->path.count && ctx->path.items[next].code == ' ') ++next;
  if (next >= ctx->path.count) return false;
  const uint16_t d = ctx->path.items[next].code;
  return IsDigit(d) || d == 'o' || d == 'O';
}

bool RestIsNumber(const LineContext* ctx, uint64_t from) {
  int label = 0;
  for (uint64_t i = 0; i < from; ++i) label += ctx->path.items[i].code != ' ' ? 1 : 0;
  if (label > kMaxLabelCells) return false;
  int digits = 0, letters = 0;
  for (uint64_t i = from; i < ctx->path.count; ++i) {
    const uint16_t c = ctx->path.items[i].code;
    if (IsDigit(c)) ++digits;
    if (IsLatinLetter(c)) ++letters;
  }
  return digits >= kMinDigits && 2 * letters <= digits;
}

}  // namespace

/*
 * NumberStretchStart
 * Notes:
 *   1. An opening bracket or a '+' is where a number written with its area
 *      or country code starts; a digit of the label read as one ("3" for a
 *      misread character) may stand before it. A bracket or '+' that no
 *      digit follows is a label's mark read as one ("(f t 0371"): the
 *      number starts at its first digit.
 *   2. The cells before the number are a label's, six at most: a line of
 *      words that closes in a number (an address and its post code) is no
 *      number line.
 */
int NumberStretchStart(const LineContext* ctx) {
  if (ctx == nullptr) return -1;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    if (OpensNumber(ctx, i) && RestIsNumber(ctx, i)) return static_cast<int>(i);
  }
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    if (IsDigit(ctx->path.items[i].code) && RestIsNumber(ctx, i)) return static_cast<int>(i);
  }
  return -1;
}

/*
 * DropBoxesBeforeColumn
 * See the header.
 */
void DropBoxesBeforeColumn(FieldLine* line, int from) {
  if (line == nullptr) return;
  int first = 0;
  while (first < kLineTextUnits && line->text[first] != 0 && line->boxes[first][0] + line->boxes[first][2] <= from) {
    ++first;
  }
  if (first == 0 || first >= kLineTextUnits || line->text[first] == 0) return;
  // the text and scores go with their boxes: the reading is placed on them unit by unit
  for (int j = first; j < kLineTextUnits; ++j) {
    line->text[j - first] = line->text[j];
    line->scores[j - first] = line->scores[j];
    for (int k = 0; k < 4; ++k) line->boxes[j - first][k] = line->boxes[j][k];
  }
  for (int j = kLineTextUnits - first; j < kLineTextUnits; ++j) line->text[j] = 0;
}

}  // namespace engine
