// address_state_codes.cpp: a US state's two capitals before a Latin
// address's post code put back from their look-alikes.
//
//   int   StateCodesReadAs()
//   bool  FiveDigitsAlone()
//   void  WriteLatinAddressStateCodes()

#include "engine/fields/second_pass/address_state_codes.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

constexpr int kZipDigits = 5;

// Whether t[k ..] opens with five digits standing alone, closed by the
// text's end, a blank, a comma, a stop or a hyphen ("65867-USA").
bool FiveDigitsAlone(const uint16_t* t, int n, int k) {
  if (k + kZipDigits > n) return false;
  for (int j = k; j < k + kZipDigits; ++j) {
    if (!IsDigit(t[j])) return false;
  }
  const int e = k + kZipDigits;
  return e == n || t[e] == ' ' || t[e] == ',' || t[e] == '.' || t[e] == '-';
}

}  // namespace

/*
 * StateCodesReadAs
 * See the header.
 */
int StateCodesReadAs(uint16_t a, uint16_t b, const char** state) {
  static constexpr const char* kStates[] = {
      "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
      "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC",
      "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};
  const auto fits = [](uint16_t c, char capital) {
    return c == capital || (c == 'l' && (capital == 'I' || capital == 'L')) || (c == '0' && capital == 'O');
  };
  // the first capital read as its small letter of the same shape, the second a capital ("cA")
  const bool firstSmall = IsLowerLatin(a) && IsCaseAlikeLetter(a) && IsUpperLatin(b);
  const uint16_t first = firstSmall ? static_cast<uint16_t>(a - 'a' + 'A') : a;
  int found = 0;
  for (const char* s : kStates) {
    if (!fits(first, s[0]) || !fits(b, s[1])) continue;
    ++found;
    if (state != nullptr) *state = s;
  }
  return found;
}

/*
 * WriteLatinAddressStateCodes
 *   result   the result record
 * Notes:
 *   1. A US address closes with its place, a comma, the state's two
 *      capitals and five digits ("Springfield, IL 29783"). Small print reads
 *      an I or L as a small l, an O as a zero and a small letter for a
 *      capital of the same shape; in that place the two units can only be
 *      the state, and when one state alone fits them it is the one printed.
 *      Two that fit ("lA": IA or LA) leave the units as read.
 */
void WriteLatinAddressStateCodes(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress) continue;
    uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    if (AnyCjkOrAbove(t, n)) continue;
    for (int k = 2; k + 3 + kZipDigits <= n; ++k) {
      if (t[k - 1] != ' ' || (t[k - 2] != ',' && t[k - 2] != '.') || t[k + 2] != ' ') continue;
      if (IsUpperLatin(t[k]) && IsUpperLatin(t[k + 1])) continue;
      const char* state = nullptr;
      if (!FiveDigitsAlone(t, n, k + 3) || StateCodesReadAs(t[k], t[k + 1], &state) != 1) continue;
      t[k] = static_cast<uint16_t>(state[0]);
      t[k + 1] = static_cast<uint16_t>(state[1]);
    }
  }
}

}  // namespace engine
