/*
 * Builds the name that the address book sorts by, choosing the order and spacing of its parts by
 * whether the family or given name contains a CJK character.
 */
#include "platform/contacts/person_record.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

bool IsCjk(UChar32 c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

bool HasCjk(const std::string& text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  // U8_NEXT works with 32-bit signed offsets, hence the cap.
  const int32_t length = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    // Advances i past one character; ill-formed bytes give a negative value, which IsCjk rejects.
    U8_NEXT(bytes, i, length, c);
    if (IsCjk(c)) return true;
  }
  return false;
}

}  // namespace

std::string PersonRecord::compositeName() const {
  // One such character in either name is enough; prefix and suffix are then left out.
  if (HasCjk(lastName) || HasCjk(firstName)) return lastName + middleName + firstName;
  std::string out;
  for (const std::string* part : {&prefix, &firstName, &middleName, &lastName, &suffix}) {
    if (part->empty()) continue;
    if (!out.empty()) out += ' ';
    out += *part;
  }
  return out.empty() ? organization : out;
}

}  // namespace platform
