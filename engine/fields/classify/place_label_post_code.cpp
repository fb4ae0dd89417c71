// place_label_post_code.cpp: a place's name read as the label of a post code.
//
//   bool  ReadsAsPlaceBeforePostCode()

#include "engine/fields/classify/place_label_post_code.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/number_label_kind.h"

namespace engine {

namespace {

// Whether t[from .. n) is a post code alone: "NNN-NNNN" (blanks beside the
// hyphen allowed) or one run of five or six digits.
bool IsPostCodeAlone(const uint16_t* t, int from, int n) {
  int before = 0, after = 0, hyphens = 0, runs = 0;
  bool inRun = false;
  for (int k = from; k < n; ++k) {
    const uint16_t c = t[k];
    if (IsDigit(c)) {
      if (!inRun) ++runs;
      inRun = true;
      ++(hyphens == 0 ? before : after);
    } else if (c == '-') {
      ++hyphens;
      inRun = false;
    } else if (c <= ' ') {
      inRun = false;  // a blank or the word's closing unit
    } else {
      return false;
    }
  }
  if (hyphens == 1) return before == 3 && after == 4 && runs == 2;
  return hyphens == 0 && runs == 1 && (before == 5 || before == 6);
}

}  // namespace

/*
 * ReadsAsPlaceBeforePostCode
 * Notes:
 *   1. A place's last letter ('y', 'e') blurred into a colon makes its line
 *      read as "Name: digits", which the first pass types as a number by
 *      its label. The number then kept the post code's digits alone and the
 *      address lost the line's place. A label of a number's kind is read
 *      first, so "Tel:" and "Mob:" stay numbers; a telephone number is
 *      longer than a post code.
 */
bool ReadsAsPlaceBeforePostCode(const uint16_t* t, int n) {
  if (t == nullptr || n <= 0) return false;
  int colon = -1;
  for (int k = 0; k < n; ++k) {
    if (t[k] == ':') {
      colon = k;
      break;
    }
  }
  if (colon < 0) return false;
  int letters = 0, digits = 0;
  for (int k = 0; k < colon; ++k) {
    const uint16_t c = t[k];
    if (IsLatinLetter(c)) {
      ++letters;
    } else if (IsDigit(c)) {
      ++digits;
    } else if (c > ' ' && c != '.' && c != ',' && c != '-') {
      return false;
    }
  }
  if (letters < 4 || digits >= letters) return false;
  if (NumberKindOfLabel(t, 0, n) >= 0) return false;
  return IsPostCodeAlone(t, colon + 1, n);
}

}  // namespace engine
