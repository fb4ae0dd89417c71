// company_long_form_misread.cpp: "Corporation" closing a Latin company
// line, read with one letter amiss or a stop inside it.
//
//   void  WriteMisreadCorporation()   (with WriteSlotCorporation)

#include "engine/fields/second_pass/company_long_form_misread.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"

namespace engine {

namespace {

constexpr char kForm[] = "CORPORATION";
constexpr int kFormLength = 11;

bool HoldsDigit(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (t[k] >= '0' && t[k] <= '9') return true;
  }
  return false;
}

// The header's rule on slot i of r.
void WriteSlotCorporation(RecognitionResult* r, int i) {
  uint16_t* t = r->text[i];
  const int n = SlotTextLength(r, i);
  int end = n;
  while (end > 0 && (t[end - 1] == '.' || t[end - 1] == ',' || t[end - 1] == ' ')) --end;
  int from = end, stop = -1;
  while (from > 0 && (IsLatinLetter(t[from - 1]) || (t[from - 1] == '.' && stop < 0 && from < end))) {
    if (t[from - 1] == '.') stop = from - 1;
    --from;
  }
  if (stop == from) {  // a stop before the word is no stop inside it
    ++from;
    stop = -1;
  }
  if (end - from - (stop >= 0 ? 1 : 0) != kFormLength || from < 2 || t[from - 1] != ' ') return;
  // Note 1: a word of the name before, opening with a capital.
  int name = from - 1;
  while (name > 0 && t[name - 1] == ' ') --name;
  int nameFrom = name;
  while (nameFrom > 0 && IsLatinLetter(t[nameFrom - 1])) --nameFrom;
  if (nameFrom == name || !IsUpperLatin(t[nameFrom])) return;
  int amiss = 0, capitals = 0, letters = 0;
  for (int k = from, j = 0; k < end; ++k) {
    if (k == stop) continue;
    const uint16_t c = t[k];
    if (ToUpperLatin(c) != static_cast<uint16_t>(kForm[j])) ++amiss;
    if (j < 3 && ToUpperLatin(c) != static_cast<uint16_t>(kForm[j])) return;  // opening with "Cor"
    if (IsUpperLatin(c)) ++capitals;
    ++letters;
    ++j;
  }
  if (amiss > 1 || (amiss == 0 && stop < 0)) return;  // the form already, or another word
  if (stop >= 0) RemoveSlotUnits(r, i, stop, 1);
  const bool inCapitals = capitals * 2 > letters;
  for (int j = 0; j < kFormLength; ++j) {
    const uint16_t c = static_cast<uint8_t>(kForm[j]);
    t[from + j] = inCapitals || j == 0 ? c : ToLowerLatin(c);
  }
}

}  // namespace

/*
 * WriteMisreadCorporation
 * See the header.
 */
void WriteMisreadCorporation(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany && result->FieldCode[i] != kNoteFieldCode) continue;
    const int n = SlotTextLength(result, i);
    if (n == 0 || AnyCjkOrAbove(result->text[i], n) || HoldsWebMark(result->text[i], n) ||
        HoldsDigit(result->text[i], n))
      continue;
    WriteSlotCorporation(result, i);
  }
}

}  // namespace engine
