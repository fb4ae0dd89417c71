// mail_address_text.cpp: the e-mail address's text mended by its letters.
//
//   bool  DropDoubledStops()
//   int   MendMailAddressText()

#include "engine/fields/second_pass/mail_address_text.h"

#include <cstddef>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/web_address_text.h"

namespace engine {

/*
 * DropDoubledStops
 * Notes:
 *   1. No part of an address is empty: a second stop is a stray dot or the
 *      stop's own ink cut in two by the reading.
 */
bool DropDoubledStops(AddressUnits* t) {
  if (t == nullptr) return false;
  AddressUnits out;
  for (uint16_t c : *t) {
    if (c == '.' && !out.empty() && out.back() == '.') continue;
    out.push_back(c);
  }
  if (out.size() == t->size()) return false;
  *t = out;
  return true;
}

int MendMailAddressText(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int slot = -1, at = -1;
  if (!FindMailAddress(result, &slot, &at)) return 0;
  const int n = SlotTextLength(result, slot);
  AddressUnits t(result->text[slot], result->text[slot] + n);
  const AddressUnits before = t;
  DropDoubledStops(&t);
  size_t sign = 0;
  while (sign < t.size() && t[sign] != '@') ++sign;
  AddressUnits host(t.begin() + static_cast<long>(sign) + 1, t.end());
  for (uint16_t& c : host) c = ToLowerLatin(c);
  if (MendTopLevelLookalike(&host)) {
    t.resize(sign + 1);
    t.insert(t.end(), host.begin(), host.end());
  }
  if (t == before) return 0;
  return WriteSlotText(result, slot, n, t) ? 1 : 0;
}

}  // namespace engine
