// number_after_web_label.cpp: a number after a label taken for a web one.
//
//   bool  NumberAfterWebLabel()

#include "engine/fields/classify/number_after_web_label.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// A label's letters at most (note 1).
constexpr int kMaxLabelLetters = 3;
// A number's digits at least (note 2).
constexpr int kMinDigits = 7;

}  // namespace

/*
 * NumberAfterWebLabel
 * See the header, notes 1 and 2.
 */
bool NumberAfterWebLabel(const uint16_t* text, int from, int end) {
  if (text == nullptr || end <= from) return false;
  int colon = -1, letters = 0;
  for (int p = from; p < end && colon < 0; ++p) {
    if (text[p] == ':') {
      colon = p;
    } else if (IsLatinLetter(text[p])) {
      ++letters;
    } else if (IsDigit(text[p]) || text[p] >= 128) {
      return false;
    }
  }
  if (colon < 0 || letters == 0 || letters > kMaxLabelLetters) return false;
  int digits = 0;
  for (int p = colon + 1; p < end; ++p) {
    const uint16_t c = text[p];
    if (IsDigit(c)) {
      ++digits;
    } else if (c > 32 && c != '+' && c != '-' && c != '.' && c != '(' && c != ')') {
      return false;
    }
  }
  return digits >= kMinDigits;
}

}  // namespace engine
