// address_word_capitals.cpp: the capital opening an address word read as
// its small letter.
//
//   bool  TakesSameShapeCapital()
//   void  ReadAddressWordCapitals()

#include "engine/fields/second_pass/address_word_capitals.h"

#include <vector>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

constexpr int kShortestWord = 4;
constexpr int kCapitalsAroundI = 2;  // "VlET" has three, "Fl." one (note 5)
constexpr int kFewestAfterZero = 2;  // "0ku-shi" (note 6)

// Note 2: a small letter whose capital has the same shape, told apart only
// by its size or a detail blur hides (j's dot, k's arm).
bool TakesSameShapeCapital(uint16_t c) {
  return c == 'c' || c == 'j' || c == 'k' || c == 'o' || c == 's' || c == 'u' || c == 'v' || c == 'w' ||
         c == 'x' || c == 'z';
}

void ReadCapitals(uint16_t* t, int n) {
  if (AnyCjkOrAbove(t, n) || HoldsWebMark(t, n)) return;
  for (int k = 0; k < n; ++k) {
    if (k > 0 && t[k - 1] != ' ' && t[k - 1] != ',') continue;
    const bool zero = t[k] == '0';  // note 6
    int end = zero ? k + 1 : k;
    while (end < n && IsLowerLatin(t[end])) ++end;
    const bool closed = end == n || t[end] == ' ' || t[end] == ',' || t[end] == '.' || t[end] == '-';
    if (zero && closed && end - k - 1 >= kFewestAfterZero) t[k] = 'O';
    if (end - k >= kShortestWord && closed && TakesSameShapeCapital(t[k])) t[k] = static_cast<uint16_t>(t[k] - 'a' + 'A');
    if (end > k) k = end - 1;
  }
}

// Note 5: a small l among capitals in a word of capitals is the capital I.
void ReadCapitalIs(uint16_t* t, int n) {
  if (AnyCjkOrAbove(t, n) || HoldsWebMark(t, n)) return;
  for (int k = 0; k < n; ++k) {
    if (!IsLatinLetter(t[k])) continue;
    int end = k, capitals = 0, ells = 0;
    bool others = false;
    for (; end < n && IsLatinLetter(t[end]); ++end) {
      capitals += IsUpperLatin(t[end]) ? 1 : 0;
      ells += t[end] == 'l' ? 1 : 0;
      others = others || (IsLowerLatin(t[end]) && t[end] != 'l');
    }
    if (!others && ells > 0 && capitals >= kCapitalsAroundI) {
      for (int j = k; j < end; ++j) {
        if (t[j] == 'l') t[j] = 'I';
      }
    }
    k = end - 1;
  }
}

// A word of a Latin address: its slot, first unit and length.
struct AddressWord {
  int slot;
  int start;
  int length;
};

// Whether unit k of word a and unit k of word b are one upright stroke read
// as i, l or I: the same word but for such strokes after the first letter.
bool SameWordButStrokes(const uint16_t* a, const uint16_t* b, int n) {
  auto stroke = [](uint16_t c) { return c == 'i' || c == 'l' || c == 'I'; };
  for (int k = 0; k < n; ++k) {
    if (a[k] != b[k] && !(k > 0 && stroke(a[k]) && stroke(b[k]))) return false;
  }
  return true;
}

// Note 7: the strokes of a word printed again in the same address read i
// where more of its copies show the dot than a stem.
void ReadRepeatedWordStrokes(RecognitionResult* result) {
  std::vector<AddressWord> words;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    const uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    if (result->FieldCode[i] != kHintAddress || AnyCjkOrAbove(t, n) || HoldsWebMark(t, n)) continue;
    for (int k = 0; k < n; ++k) {
      int end = k;
      while (end < n && IsLatinLetter(t[end])) ++end;
      if (end - k >= kShortestWord) words.push_back({i, k, end - k});
      k = end;
    }
  }
  for (const AddressWord& word : words) {
    uint16_t* own = result->text[word.slot] + word.start;
    const int n = word.length;
    for (int k = 1; k < n; ++k) {
      if (own[k] != 'l' && own[k] != 'I') continue;
      int dots = 0, stems = 0;  // the same word's i and l at k
      for (const AddressWord& other : words) {
        const uint16_t* t = result->text[other.slot] + other.start;
        if (other.length != n || !SameWordButStrokes(own, t, n)) continue;
        dots += t[k] == 'i' ? 1 : 0;
        stems += t[k] == 'l' ? 1 : 0;
      }
      if (dots > stems || (own[k] == 'I' && dots > 0 && dots == stems)) own[k] = 'i';
    }
  }
}

}  // namespace

/*
 * ReadAddressWordCapitals
 *   result   the result record
 * Notes:
 *   1. The words of a Latin address are names (streets, places, buildings,
 *      countries) and open with a capital; the small words some languages
 *      keep small ("de", "la", "am", "van") are short, so a word of four
 *      letters or more, all small, opening after a blank or a comma, has
 *      lost its capital. A word after a hyphen ("Sample-ku", "-cho") keeps
 *      its small letter.
 *   2. Only letters whose capital has the same shape are read so: their
 *      case is a matter of size (c o s u v w x z), which blur and a slanting
 *      line make unsure, or of a detail blur hides (the dot of j, the arm of
 *      k). A word with another small letter first was read as such.
 *   3. A slot holding '@' or '/' is an e-mail or web value read into the
 *      address and is left.
 *   4. Only the address field: notes hold other words too.
 *   5. A small l and the capital I are one upright stroke. A word of
 *      capitals ("VIETNAM", "MINATO-KU") read with one small l among them
 *      ("VlETNAM") has its I: no word is written in capitals with a small l.
 *      Two capitals or more tell a word of capitals; "Fl." (a floor) has
 *      one.
 *   6. A 0 opening a word of small letters ("0ku-shi") is its capital O: no
 *      number runs into small letters, and a word of two small letters
 *      after it is a place's name already ("Oku-shi").
 *   7. An address prints a place's name again (a ward and its district:
 *      "Kitamiya, Kitamiya"); an l or I after the first letter of a word of
 *      four letters or more, where other words of the address, otherwise
 *      the same, read i, is the i when more of the words read i there than
 *      l: an i's dot is seen or lost to the blur, never made up. A capital
 *      I between a word's letters is no letter of a name and takes the i on
 *      a tie too ("KitamIya, Kitamlya, Kitamiya"); an l on a tie ("Hill,
 *      Hiil") is left.
 */
void ReadAddressWordCapitals(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress) continue;
    ReadCapitals(result->text[i], SlotTextLength(result, i));
    ReadCapitalIs(result->text[i], SlotTextLength(result, i));
  }
  ReadRepeatedWordStrokes(result);
}

}  // namespace engine
