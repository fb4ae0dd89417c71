// number_label_misread.cpp: a number's label misread as digits.

#include "engine/fields/second_pass/number_label_misread.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

/*
 * DropMisreadNumberLabel
 * See the header, notes 1 to 3.
 */
MisreadLabel DropMisreadNumberLabel(uint16_t* text, int* length) {
  if (text == nullptr || length == nullptr) return MisreadLabel::kNone;
  const int n = std::clamp(*length, 0, kLineTextUnits);
  int k = 0;
  int digits = 0;
  bool underscore = false;
  while (k < n && (IsDigit(text[k]) || text[k] == '_')) {
    if (text[k] == '_') underscore = true;
    else ++digits;
    ++k;
  }
  // Note 3: a '_' is no mark of a number, so a group holding one is a label's
  // however many digits its letters came out as.
  const int mostDigits = underscore ? 6 : 3;
  if (digits < 1 || digits > mostDigits) return MisreadLabel::kNone;
  const bool faxMark = k < n && (text[k] == 'p' || text[k] == 'P');
  if (faxMark) ++k;
  if (k >= n || text[k] != ' ') return MisreadLabel::kNone;
  int rest = k;
  while (rest < n && (text[rest] == ' ' || text[rest] == '(')) ++rest;
  if (rest >= n || text[rest] != '0') return MisreadLabel::kNone;
  int restDigits = 0;
  for (int i = rest; i < n; ++i) restDigits += IsDigit(text[i]) ? 1 : 0;
  if (restDigits < 9 || restDigits > 12) return MisreadLabel::kNone;
  // The number keeps its bracket: from the first unit after the blanks.
  int from = k;
  while (from < n && text[from] == ' ') ++from;
  std::copy(text + from, text + n, text);
  std::fill(text + n - from, text + n, uint16_t{0});
  *length = n - from;
  return faxMark ? MisreadLabel::kFaxMark : MisreadLabel::kDigits;
}

}  // namespace engine
