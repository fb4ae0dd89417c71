// latin_company_capital_i.cpp: the capital I of a company name in capitals.
//
//   bool  SetInCapitals(), void  ReadStemsAsCapitalI()

#include "engine/fields/second_pass/latin_company_capital_i.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_company_form_case.h"

namespace engine {

namespace {

constexpr int kFewestCapitals = 6;

bool IsStem(uint16_t c) { return c == 'l' || c == '1' || c == '|'; }

// Whether the letters of t[0, n) are capitals but for small l's, at least
// kFewestCapitals, with no Chinese, '@' or '/'.
bool SetInCapitals(const uint16_t* t, int n) {
  int capitals = 0;
  for (int k = 0; k < n; ++k) {
    if (t[k] >= 0x2E80 || t[k] == '@' || t[k] == '/') return false;
    if (IsLowerLatin(t[k]) && t[k] != 'l') return false;
    capitals += IsUpperLatin(t[k]) ? 1 : 0;
  }
  return capitals >= kFewestCapitals;
}

// Each stem of the word t[from, to) becomes 'I' when the word holds two
// capitals or more and no other digit and reads as no company form.
void ReadWordStems(uint16_t* t, int from, int to) {
  int capitals = 0, stems = 0;
  for (int k = from; k < to; ++k) {
    if (IsDigit(t[k]) && t[k] != '1') return;
    capitals += IsUpperLatin(t[k]) ? 1 : 0;
    stems += IsStem(t[k]) ? 1 : 0;
  }
  if (to - from < 3 || capitals < 2 || stems == 0 || ReadsAsCompanyForm(t, from, to)) return;
  for (int k = from; k < to; ++k) {
    if (IsStem(t[k])) t[k] = 'I';
  }
}

}  // namespace

/*
 * ReadStemsAsCapitalI
 * See the header.
 */
void ReadStemsAsCapitalI(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    if (!SetInCapitals(t, n)) continue;
    for (int k = 0; k < n;) {
      if (!IsLatinLetter(t[k]) && !IsDigit(t[k]) && t[k] != '|') {
        ++k;
        continue;
      }
      const int from = k;
      while (k < n && (IsLatinLetter(t[k]) || IsDigit(t[k]) || t[k] == '|')) ++k;
      ReadWordStems(t, from, k);
    }
  }
}

}  // namespace engine
