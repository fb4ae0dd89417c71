// The words every engine stage shares for what a UTF-16 unit is and what a
// field code means.
//
//   IsDigit, IsUpperLatin, IsLowerLatin, IsLatinLetter,
//   IsLatinOrDigit                                       ASCII classes
//   ToLowerLatin, ToUpperLatin                           ASCII case
//   IsIn                                                 a unit among a set of units
//   kFirstCjk .. kLastCjk, IsCjk                         the recognised CJK range
//   IsCjkOrAbove, AnyCjkOrAbove                          CJK and everything after it
//   HoldsWebMark                                         an e-mail's '@' or a web path's '/'
//   IsCjkUpTo(c, last) with kLastCjkShort, kLastCjkShorter, kLastCjkBlock
//                                                        other upper bounds, on purpose
//   kFlatStroke                                          the flat-stroke placeholder
//   kHint..., IsNumberField                              field codes
//   FieldSet, InFieldSet, kAnyField                      sets of field codes
//
// Notes:
//  1. The models carry 0x4E00 .. 0x9FA5. Some counting rules were tuned with a
//     slightly shorter range (ending at 0x9FA0 or 0x9F9F) and one reads the whole
//     Unicode block (to 0x9FFF); they keep their bound through IsCjkUpTo, so the
//     choice stays visible where it is made.
//  2. Many rules only ask "at or above the first CJK unit": that also takes the
//     full-width forms (0xFF01 ..), which read as CJK for spacing and cuts.
//  3. Field codes number result slots and word hints alike.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// ---- ASCII classes. ----
constexpr bool IsDigit(uint16_t c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpperLatin(uint16_t c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLowerLatin(uint16_t c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLatinLetter(uint16_t c) { return IsUpperLatin(c) || IsLowerLatin(c); }
constexpr bool IsLatinOrDigit(uint16_t c) { return IsLatinLetter(c) || IsDigit(c); }
// Other units pass unchanged.
constexpr uint16_t ToLowerLatin(uint16_t c) { return IsUpperLatin(c) ? static_cast<uint16_t>(c + ('a' - 'A')) : c; }
constexpr uint16_t ToUpperLatin(uint16_t c) { return IsLowerLatin(c) ? static_cast<uint16_t>(c - ('a' - 'A')) : c; }

// ---- Sets of units. ----
// True when c is one of the units of the zero-terminated set: ASCII bytes or
// UTF-16 units.
constexpr bool IsIn(uint16_t c, const char* set) {
  for (; *set != 0; ++set) {
    if (c == static_cast<uint8_t>(*set)) return true;
  }
  return false;
}
constexpr bool IsIn(uint16_t c, const char16_t* set) {
  for (; *set != 0; ++set) {
    if (c == static_cast<uint16_t>(*set)) return true;
  }
  return false;
}

// ---- CJK (note 1). ----
inline constexpr uint16_t kFirstCjk = 0x4E00;
inline constexpr uint16_t kLastCjk = 0x9FA5;          // the last unit the models carry
inline constexpr uint16_t kLastCjkShort = 0x9FA0;     // orientation votes, block words, line typing
inline constexpr uint16_t kLastCjkShorter = 0x9F9F;   // the name and number rules' counts
inline constexpr uint16_t kLastCjkBlock = 0x9FFF;     // the whole CJK Unified Ideographs block
// 一 doubles as the placeholder the classifiers give a flat stroke.
inline constexpr uint16_t kFlatStroke = 0x4E00;

constexpr bool IsCjkUpTo(uint16_t c, uint16_t last) { return c >= kFirstCjk && c <= last; }
constexpr bool IsCjk(uint16_t c) { return IsCjkUpTo(c, kLastCjk); }
// Note 2.
constexpr bool IsCjkOrAbove(uint16_t c) { return c >= kFirstCjk; }
// Whether any of the n units of t is CJK or above (note 2).
constexpr bool AnyCjkOrAbove(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (IsCjkOrAbove(t[k])) return true;
  }
  return false;
}
// Whether t (n units) holds an '@' or a '/': an e-mail or web value, which
// the word rules of names, companies and addresses leave alone.
constexpr bool HoldsWebMark(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (t[k] == '@' || t[k] == '/') return true;
  }
  return false;
}

// ---- Field codes (note 3). ----
inline constexpr int kHintName = 0;
inline constexpr int kHintGivenName = 1;
inline constexpr int kHintFamilyName = 2;
inline constexpr int kHintLandline = 3;
inline constexpr int kHintTelephone = 4;
inline constexpr int kHintFax = 5;
inline constexpr int kHintMobile = 6;
inline constexpr int kHintMail = 7;
inline constexpr int kHintWeb = 8;
inline constexpr int kHintTitle = 9;
inline constexpr int kHintCompany = 10;
inline constexpr int kHintAddress = 11;
inline constexpr int kHintPostCode = 12;
inline constexpr int kHintUndecided = 13;  // no field yet; a slot's note
inline constexpr int kHintQq = 14;

// A set of field codes, for steps that declare the fields they apply to.
constexpr uint32_t FieldSet(std::initializer_list<int> codes) {
  uint32_t set = 0;
  for (int code : codes) set |= 1u << code;
  return set;
}
inline constexpr uint32_t kAnyField = ~0u;
constexpr bool InFieldSet(uint32_t set, int code) {
  return set == kAnyField || (code >= 0 && code < 32 && ((set >> code) & 1u) != 0);
}

// The fields whose text is a number: the four telephone kinds and the post code.
constexpr bool IsNumberField(int code) {
  return code == kHintLandline || code == kHintTelephone || code == kHintFax || code == kHintMobile ||
         code == kHintPostCode;
}

}  // namespace engine
