// lost_plus_by_card.cpp: the '+' before a country code restored from the
// card's other numbers.
//
//   int   CountryCodeLength()
//   int   RestorePlusByCardCodes()
//   int   RestorePlusOfCodeOneRunIn()

#include "engine/fields/second_pass/lost_plus_by_card.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"

namespace engine {

namespace {

constexpr int kMaxDigits = 20;

// The two-digit calling codes; every other code opening with a zone digit
// of 2 to 9 has three digits (note 1).
constexpr const char* kTwoDigitCodes[] = {"20", "27", "30", "31", "32", "33", "34", "36", "39", "40", "41",
                                          "43", "44", "45", "46", "47", "48", "49", "51", "52", "53", "54",
                                          "55", "56", "57", "58", "60", "61", "62", "63", "64", "65", "66",
                                          "81", "82", "84", "86", "90", "91", "92", "93", "94", "95", "98"};

bool IsPhoneSlot(int code) { return code >= kHintLandline && code <= kHintMobile; }

bool IsNumberMark(uint16_t c) { return c == ' ' || c == '-' || c == '.' || c == '(' || c == ')'; }

// The digits of a number text t[from .. n) of digits and marks into d (at
// most kMaxDigits); -1 when another unit stands in it.
int NumberDigits(const uint16_t* t, int from, int n, char* d) {
  int digits = 0;
  for (int k = from; k < n; ++k) {
    if (IsDigit(t[k])) {
      if (digits == kMaxDigits) return -1;
      d[digits++] = static_cast<char>(t[k]);
    } else if (!IsNumberMark(t[k])) {
      return -1;
    }
  }
  return digits;
}

// Where the first group of digits of t[0 .. n) ends: the first mark after a
// digit, or n.
int FirstGroupEnd(const uint16_t* t, int n) {
  int k = 0;
  while (k < n && IsDigit(t[k])) ++k;
  return k;
}

struct PlusNumber {
  char digits[kMaxDigits];
  int count;
  int codeLength;
};

// Whether slot text t[0 .. n) lost the '+' of one of the card's numbers
// plus[0 .. plusCount): its digits open with that number's code and are as
// many, and its first group is the code alone or its only group.
bool LostPlusOf(const uint16_t* t, int n, const PlusNumber* plus, int plusCount) {
  if (n < 1 || !IsDigit(t[0])) return false;
  char d[kMaxDigits];
  const int count = NumberDigits(t, 0, n, d);
  const int group = FirstGroupEnd(t, n);
  for (int j = 0; j < plusCount; ++j) {
    const PlusNumber& p = plus[j];
    if (p.codeLength < 2 || count != p.count) continue;  // note 3
    if (group != n && group != p.codeLength) continue;   // note 2
    if (std::memcmp(d, p.digits, p.codeLength) == 0) return true;
  }
  return false;
}

// The fewest digits a number's own part (after its country code) needs to
// count as a whole number read without its code (note 5): fewer is a local
// number, as a card of a country without an area code's 0 prints it.
constexpr int kMinNationalDigits = 9;

// Whether slot text t[0 .. n) is one of the card's numbers plus[0 ..
// plusCount) read without its '+' and code (note 5): digits and marks
// alone, as many digits as that number's own part, nine or more, and the
// same digits but for the last four. Sets *which to that number.
bool LostCodeOf(const uint16_t* t, int n, const PlusNumber* plus, int plusCount, int* which) {
  if (n < 1 || !IsDigit(t[0])) return false;
  char d[kMaxDigits];
  const int count = NumberDigits(t, 0, n, d);
  if (count < kMinNationalDigits) return false;
  for (int j = 0; j < plusCount; ++j) {
    const PlusNumber& p = plus[j];
    if (p.codeLength < 2 || count != p.count - p.codeLength) continue;
    if (std::memcmp(d, p.digits + p.codeLength, count - 4) == 0) {
      *which = j;
      return true;
    }
  }
  return false;
}

// How many leading digits of slot text t[0 .. n) are a label or '+' read as
// digits before one of the card's numbers plus[0 .. plusCount) (note 6): the
// text one run of digits, one or two more than that number's, the code
// after them. 0 when none.
int DigitsBeforeCode(const uint16_t* t, int n, const PlusNumber* plus, int plusCount) {
  if (n < 1 || FirstGroupEnd(t, n) != n) return 0;
  char d[kMaxDigits];
  const int count = NumberDigits(t, 0, n, d);
  for (int j = 0; j < plusCount; ++j) {
    const PlusNumber& p = plus[j];
    const int extra = count - p.count;
    if (p.codeLength < 2 || extra < 1 || extra > 2) continue;
    if (std::memcmp(d + extra, p.digits, p.codeLength) == 0) return extra;
  }
  return 0;
}

// Whether slot text t[0 .. n) is a mobile of code 81 read without its '+'
// and code on a card that carries that code after a '+' (note 7): digits
// and marks alone, ten digits, opening 70, 80 or 90.
bool LostMobileCodeEightyOne(const uint16_t* t, int n, const PlusNumber* plus, int plusCount) {
  if (n < 1 || !IsDigit(t[0])) return false;
  char d[kMaxDigits];
  if (NumberDigits(t, 0, n, d) != 10 || d[0] < '7' || d[0] > '9' || d[1] != '0') return false;
  for (int j = 0; j < plusCount; ++j) {
    if (plus[j].codeLength == 2 && plus[j].digits[0] == '8' && plus[j].digits[1] == '1') return true;
  }
  return false;
}

// Whether t[0 .. n), without '+', holds as many digits as a '+' number of
// the card, nine or more, the same digits but its last four, and a first
// group that runs the code into four digits or more of the number: the
// '+' and the blank after the code lost together (note 8).
bool LostPlusOnSameExchange(const uint16_t* t, int n, const PlusNumber* plus, int plusCount) {
  if (n < 1 || !IsDigit(t[0]) || t[0] == '0') return false;
  char d[kMaxDigits];
  const int count = NumberDigits(t, 0, n, d);
  if (count < kMinNationalDigits) return false;
  const int group = FirstGroupEnd(t, n);
  for (int j = 0; j < plusCount; ++j) {
    const PlusNumber& p = plus[j];
    if (p.codeLength < 2 || group < p.codeLength + 4) continue;
    if (count == p.count && std::memcmp(d, p.digits, count - 4) == 0) return true;
  }
  return false;
}

// Whether t[0 .. n), without '+', is a mobile of code 81 written with its
// code: twelve digits, "81" and then 70, 80 or 90 (note 9). Written
// without the code such a mobile keeps its 0 and has eleven digits.
bool MobileCodeEightyOneWithoutPlus(const uint16_t* t, int n) {
  if (n < 1 || t[0] != '8') return false;
  char d[kMaxDigits];
  if (NumberDigits(t, 0, n, d) != 12) return false;
  return d[1] == '1' && d[2] >= '7' && d[2] <= '9' && d[3] == '0';
}

// Whether slot text t[0 .. n) reads "1ddd-ddd-dddd", the area code's first
// digit 2 to 9 (note 1 of RestorePlusOfCodeOneRunIn).
bool CodeOneRunIntoAreaCode(const uint16_t* t, int n) {
  if (n != 13 || t[0] != '1' || t[1] < '2' || t[1] > '9') return false;
  for (int k = 0; k < n; ++k) {
    const bool hyphen = k == 4 || k == 8;
    if (hyphen ? t[k] != '-' : !IsDigit(t[k])) return false;
  }
  return true;
}

}  // namespace

int CountryCodeLength(const char* d, int n) {
  if (d == nullptr || n < 3 || d[0] < '1' || d[0] > '9') return 0;
  if (d[0] == '1' || d[0] == '7') return 1;
  for (const char* code : kTwoDigitCodes) {
    if (d[0] == code[0] && d[1] == code[1]) return 2;
  }
  return 3;
}

int RestorePlusByCardCodes(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  PlusNumber plus[kResultSlots];
  int plusCount = 0;
  for (int i = 0; i < count; ++i) {
    if (!IsPhoneSlot(result->FieldCode[i]) || result->text[i][0] != '+') continue;
    PlusNumber& p = plus[plusCount];
    p.count = NumberDigits(result->text[i], 1, SlotTextLength(result, i), p.digits);
    p.codeLength = p.count > 0 ? CountryCodeLength(p.digits, p.count) : 0;
    if (p.codeLength > 0) ++plusCount;
  }
  int changed = 0;
  for (int i = 0; i < count && plusCount > 0; ++i) {
    if (!IsPhoneSlot(result->FieldCode[i])) continue;
    const int n = SlotTextLength(result, i);
    int which = -1;
    if (LostPlusOf(result->text[i], n, plus, plusCount)) {
      if (InsertSlotUnit(result, i, 0, '+')) ++changed;
    } else if (LostCodeOf(result->text[i], n, plus, plusCount, &which)) {
      // note 5: the code goes back in front, then its '+'
      const PlusNumber& p = plus[which];
      bool put = true;
      for (int k = p.codeLength - 1; k >= 0 && put; --k) put = InsertSlotUnit(result, i, 0, p.digits[k]);
      if (put && InsertSlotUnit(result, i, 0, '+')) ++changed;
    } else if (LostMobileCodeEightyOne(result->text[i], n, plus, plusCount)) {
      // note 7: "+81" goes back in front
      if (InsertSlotUnit(result, i, 0, '1') && InsertSlotUnit(result, i, 0, '8') && InsertSlotUnit(result, i, 0, '+')) {
        ++changed;
      }
    } else if (LostPlusOnSameExchange(result->text[i], n, plus, plusCount) ||
               MobileCodeEightyOneWithoutPlus(result->text[i], n)) {
      if (InsertSlotUnit(result, i, 0, '+')) ++changed;
    } else if (const int extra = DigitsBeforeCode(result->text[i], n, plus, plusCount); extra > 0) {
      // note 6: the digits read for the label or '+' give way to the '+'
      RemoveSlotUnits(result, i, 0, extra);
      if (InsertSlotUnit(result, i, 0, '+')) ++changed;
    }
  }
  return changed;
}

int RestorePlusOfCodeOneRunIn(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  int changed = 0;
  for (int i = 0; i < count; ++i) {
    if (!IsPhoneSlot(result->FieldCode[i])) continue;
    if (CodeOneRunIntoAreaCode(result->text[i], SlotTextLength(result, i)) && InsertSlotUnit(result, i, 0, '+')) {
      ++changed;
    }
  }
  return changed;
}

}  // namespace engine
