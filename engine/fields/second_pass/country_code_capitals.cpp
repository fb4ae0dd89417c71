// country_code_capitals.cpp: a host's country code read with a capital.
//
//   int  ReadCapitalCountryCodes()

#include "engine/fields/second_pass/country_code_capitals.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

namespace {

// The last labels as the reader returns them and the code printed: "vn" at
// a line's end, its v's two strokes taken for a capital A's and the n with
// the stroke after it for an m. Every pair read holds a capital, which no
// host is printed with.
constexpr struct {
  char read[3];
  char printed[3];
} kCapitalCodes[] = {{"Am", "vn"}};

// Mends slot s when its text, trailing blanks cut, ends in ".Xy" of the
// table after a label; true when it changed.
bool MendSlot(RecognitionResult* result, int s) {
  int n = SlotTextLength(result, s);
  const uint16_t* t = result->text[s];
  while (n > 0 && t[n - 1] == ' ') --n;
  if (n < 5 || t[n - 3] != '.' || (!IsLatinLetter(t[n - 4]) && !IsDigit(t[n - 4]))) return false;
  for (const auto& c : kCapitalCodes) {
    if (t[n - 2] != static_cast<uint16_t>(c.read[0]) || t[n - 1] != static_cast<uint16_t>(c.read[1])) continue;
    result->text[s][n - 2] = static_cast<uint16_t>(c.printed[0]);
    result->text[s][n - 1] = static_cast<uint16_t>(c.printed[1]);
    return true;
  }
  return false;
}

bool HoldsAt(const RecognitionResult* result, int s) {
  const uint16_t* t = result->text[s];
  const uint16_t* end = t + SlotTextLength(result, s);
  return std::find(t, end, uint16_t{'@'}) != end;
}

}  // namespace

int ReadCapitalCountryCodes(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int changed = 0;
  for (int s = 0; s < result->count && s < kResultSlots; ++s) {
    const int code = result->FieldCode[s];
    if (code == kHintMail ? !HoldsAt(result, s) : code != kHintWeb) continue;
    if (MendSlot(result, s)) ++changed;
  }
  return changed;
}

}  // namespace engine
