// number_label_kind.cpp: the kind of a number by its Latin label.
//
//   int   NumberKindOfLabel()
//   bool  OpensWithCountryCodeOne()
//   int   GluedCountryCode()

#include "engine/fields/classify/number_label_kind.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

bool Opens(const char* word, const char* start) { return std::strncmp(word, start, std::strlen(start)) == 0; }

}  // namespace

/*
 * NumberKindOfLabel
 * See the header, notes 1 to 8.
 */
int NumberKindOfLabel(const uint16_t* text, int from, int end) {
  if (text == nullptr || end <= from) return -1;
  char word[16] = {};
  int n = 0;
  bool colon = false;  // a ':' between the label and the number
  bool stop = false;   // a '.' between the label and the number
  for (int p = from; p < end; ++p) {
    const uint16_t c = text[p];
    colon = colon || c == ':';
    stop = stop || c == '.';
    if (IsDigit(c) && n == 0) return -1;
    const bool lookAlike = c == '0' || c == '1' || (c == '8' && n > 0 && p + 1 < end && IsLatinLetter(text[p + 1]));
    if (c == '+' || c == '(' || (IsDigit(c) && !lookAlike)) break;
    if (c >= 128) return -1;
    if (IsLatinLetter(c)) {
      if (n >= 15) return -1;
      word[n++] = static_cast<char>(ToLowerLatin(c));
    } else if (lookAlike) {
      // notes 2 and 5: a look-alike digit inside the label, else the number's start
      const bool inside = n > 0 && p + 1 < end && IsLatinLetter(text[p + 1]);
      if (c == '0' && inside) {
        word[n++] = 'o';
      } else if (c == '8' && inside) {
        word[n++] = 'b';  // note 5
      } else if (c == '1' && n == 2 && word[0] == 't' && word[1] == 'e') {
        word[n++] = 'l';
      } else {
        break;
      }
    }
  }
  if (n == 0) return -1;
  if (n == 1) {
    switch (word[0]) {
      case 't': case 'p': case 'd': return kHintLandline;
      case 'f': return kHintFax;
      case 'm': case 'c': case 'h': return kHintMobile;
      default: return -1;
    }
  }
  if (Opens(word, "fax") || std::strcmp(word, "fa") == 0 || std::strcmp(word, "fx") == 0 ||
      (n <= 4 && Opens(word, "fa"))) {
    return kHintFax;
  }
  // note 6: "Fa" run into an h, or the F read as X, before the X; an F with one misread letter
  if (n == 2 && (word[0] == 'f' || (word[1] == 'x' && (word[0] == 'h' || word[0] == 'x')))) return kHintFax;
  if (Opens(word, "mob") || Opens(word, "cel") || std::strcmp(word, "mo") == 0 || std::strcmp(word, "hp") == 0 ||
      Opens(word, "handp")) {
    return kHintMobile;
  }
  // note 7: "Cell" with its l read as i; an M cut into a k and a stem
  if ((word[0] == 'c' && n >= 3 && n <= 4) || Opens(word, "cei") ||
      (n == 2 && word[0] == 'k' && (word[1] == 'i' || word[1] == 'l'))) {
    return kHintMobile;
  }
  // note 4: an M split into two glyphs ("Xf", "yt") before the "ob" of "Mobile"
  if (colon && n >= 4 && (std::strncmp(word + 1, "ob", 2) == 0 || std::strncmp(word + 2, "ob", 2) == 0)) return kHintMobile;
  // note 8: "Mob" with its opening letters lost to marks, "Mobile" with its middle misread
  if (colon && n >= 2 && n <= 4 && word[n - 1] == 'b') return kHintMobile;
  if ((colon || stop) && n <= 6 && Opens(word, "mo")) return kHintMobile;
  if (Opens(word, "tel") || Opens(word, "pho") || Opens(word, "offic") || Opens(word, "direc") ||
      std::strcmp(word, "ph") == 0) {
    return kHintLandline;
  }
  return -1;
}

/*
 * OpensWithCountryCodeOne
 * See the header, note 1.
 */
bool OpensWithCountryCodeOne(const uint16_t* text, int from, int end) {
  if (text == nullptr) return false;
  int p = from;
  while (p < end && text[p] != '+' && !IsDigit(text[p])) ++p;
  if (p + 2 >= end || text[p] != '+' || text[p + 1] != '1') return false;
  const uint16_t after = text[p + 2];
  return after == ' ' || after == '-' || after == '.' || after == '(';
}

/*
 * GluedCountryCode
 * See the header, notes 1 to 4.
 */
int GluedCountryCode(const uint16_t* text, int from, int colon, int end, int* first) {
  if (text == nullptr || first == nullptr || colon <= from || colon >= end || text[colon] != ':') return 0;
  int p = colon;
  while (p > from && text[p - 1] == ' ') --p;
  const int digitsEnd = p;
  while (p > from && IsDigit(text[p - 1])) --p;
  const int digits = digitsEnd - p;
  if (digits < 2 || digits > 3 || text[p] == '0') return 0;  // note 2
  int letters = 0;
  for (int q = p - 1; q >= from && IsLatinLetter(text[q]); --q) ++letters;
  if (letters < 2) return 0;  // note 1: glued to the label, no blank between
  int q = colon + 1;
  while (q < end && text[q] == ' ') ++q;
  if (q >= end || !IsDigit(text[q]) || text[q] == '0') return 0;  // note 3
  int rest = 0;
  for (; q < end; ++q) rest += IsDigit(text[q]) ? 1 : 0;
  if (rest > 10) return 0;  // note 4
  *first = p;
  return digits;
}

}  // namespace engine
