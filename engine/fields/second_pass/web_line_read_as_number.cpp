// web_line_read_as_number.cpp: a web line read among the digits.

#include "engine/fields/second_pass/web_line_read_as_number.h"

namespace engine {

namespace {

// The most digits a telephone number holds, its country code with it.
constexpr int kMaxPhoneDigits = 15;

}  // namespace

bool HoldsTooManyDigitsForPhone(const uint16_t* text, int n) {
  if (text == nullptr) return false;
  int digits = 0;
  for (int k = 0; k < n && text[k] != 0; ++k) digits += (text[k] >= '0' && text[k] <= '9') ? 1 : 0;
  return digits > kMaxPhoneDigits;
}

}  // namespace engine
