// international_mobile.cpp: mobile numbers told by their international digits.
//
//   bool  HoldsInternationalMobileNumber()
//   bool  HoldsJapaneseMobileNumber()
//   bool  HoldsMainlandMobileNumber()
//   bool  HoldsVietnameseMobileNumber()
//   void  TypeInternationalMobiles()
//   void  TypeVietnameseMobiles()

#include "engine/fields/classify/international_mobile.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// One country's mobile numbers: its code, the digits a mobile opens with,
// how many national digits it has, and whether a trunk 0 may stand first.
struct MobilePlan {
  const char* country;
  const char* openings;  // each a one- or two-digit opening, ',' between
  int nationalDigits;
  bool trunkZero;
};

constexpr MobilePlan kMobilePlans[] = {
    {"81", "70,80,90", 10, true},
    {"82", "10", 10, true},
    {"84", "9", 9, true},  // note 3
    {"65", "8,9", 8, false},
};

// Copies the digits of t[from .. n) into d (at most cap of them) and returns
// how many; -1 when a unit other than a digit, a blank, '-', '.' or a bracket
// stands among them, or there are more than cap. *partedAfterFour (when not
// null) tells whether a mark follows the fourth digit.
int NumberDigits(const uint16_t* t, int from, int n, char* d, int cap, bool* partedAfterFour) {
  int k = 0;
  if (partedAfterFour != nullptr) *partedAfterFour = false;
  for (int i = from; i < n; ++i) {
    if (IsDigit(t[i])) {
      if (k >= cap) return -1;
      d[k++] = static_cast<char>(t[i]);
    } else if (t[i] != '-' && t[i] != ' ' && t[i] != '.' && t[i] != '(' && t[i] != ')') {
      return -1;
    } else if (k == 4 && partedAfterFour != nullptr) {
      *partedAfterFour = true;
    }
  }
  return k;
}

// Whether the national digits d[0 .. k) open with one of plan's openings.
bool OpensAsPlan(const char* d, int k, const MobilePlan& plan) {
  if (k != plan.nationalDigits) return false;
  for (const char* p = plan.openings; *p != 0;) {
    int m = 0;
    while (p[m] != 0 && p[m] != ',') ++m;
    bool all = m <= k;
    for (int i = 0; i < m && all; ++i) all = d[i] == p[i];
    if (all) return true;
    p += p[m] == ',' ? m + 1 : m;
  }
  return false;
}

}  // namespace

/*
 * HoldsInternationalMobileNumber
 * See the header, notes 1 and 2.
 */
bool HoldsInternationalMobileNumber(const uint16_t* t, int n) {
  if (t == nullptr || n < 1 || t[0] != '+') return false;
  char d[20];
  const int k = NumberDigits(t, 1, n, d, 19, nullptr);
  for (const MobilePlan& plan : kMobilePlans) {
    if (k < 2 || d[0] != plan.country[0] || d[1] != plan.country[1]) continue;
    if (OpensAsPlan(d + 2, k - 2, plan)) return true;
    if (plan.trunkZero && k > 3 && d[2] == '0' && OpensAsPlan(d + 3, k - 3, plan)) return true;
  }
  return false;
}

/*
 * HoldsJapaneseMobileNumber
 * See the header, notes 1 and 2.
 */
bool HoldsJapaneseMobileNumber(const uint16_t* t, int n) {
  if (t == nullptr || n < 11) return false;
  char d[12];
  bool partedAfterFour = false;
  const int k = NumberDigits(t, 0, n, d, 11, &partedAfterFour);
  if (partedAfterFour) return false;  // note 2
  return k == 11 && d[0] == '0' && (d[1] == '7' || d[1] == '8' || d[1] == '9') && d[2] == '0';
}

/*
 * HoldsVietnameseMobileNumber
 * See the header, note 1.
 */
bool HoldsVietnameseMobileNumber(const uint16_t* t, int n) {
  if (t == nullptr || n < 10) return false;
  char d[11];
  const int k = NumberDigits(t, 0, n, d, 10, nullptr);
  return k == 10 && d[0] == '0' && d[1] == '9';
}

/*
 * HoldsVietnameseFixedLine
 * See the header.
 */
bool HoldsVietnameseFixedLine(const uint16_t* t, int n) {
  if (t == nullptr || n < 3) return false;
  if (t[0] == '+') return t[1] == '8' && t[2] == '4';
  char d[12];
  const int k = NumberDigits(t, 0, n, d, 11, nullptr);
  return k == 11 && d[0] == '0' && d[1] == '2';
}

/*
 * HoldsMainlandMobileNumber
 * See the header.
 */
bool HoldsMainlandMobileNumber(const uint16_t* t, int n) {
  if (t == nullptr) return false;
  char d[16];
  int k = 0;
  for (int i = 0; i < n; ++i) {
    if (IsDigit(t[i])) {
      if (k >= 15) return false;
      d[k++] = static_cast<char>(t[i]);
    } else if (!(t[i] == '-' || t[i] == ' ' || (t[i] == '+' && i == 0))) {
      return false;
    }
  }
  int from = 0;
  if (k == 13 && d[0] == '8' && d[1] == '6') from = 2;
  return k - from == 11 && d[from] == '1' && d[from + 1] >= '3' && d[from + 1] <= '9';
}

namespace {

// Whether slot i is a number whose digits may type it a mobile: a telephone,
// or a fax not read after a fax label.
bool MayTypeByDigits(const RecognitionResult& r, int i) {
  const int code = r.FieldCode[i];
  return code == kHintLandline || (code == kHintFax && r.numberLabel[i] != kHintFax);
}

}  // namespace

/*
 * TypeVietnameseMobiles
 * See the header, notes 1 and 2.
 */
void TypeVietnameseMobiles(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  auto text = [&](int i, int* n) {
    int start = 0;
    *n = SlotTextLength(result, i);
    while (start < *n && result->text[i][start] == ' ') ++start;
    *n -= start;
    return result->text[i] + start;
  };
  bool vietnamese = false;  // note 2
  for (int i = 0; i < count && !vietnamese; ++i) {
    const int code = result->FieldCode[i];
    if (code < kHintLandline || code > kHintMobile) continue;
    int n = 0;
    const uint16_t* t = text(i, &n);
    vietnamese = HoldsVietnameseFixedLine(t, n);
  }
  if (!vietnamese) return;
  for (int i = 0; i < count; ++i) {
    if (!MayTypeByDigits(*result, i)) continue;
    int n = 0;
    const uint16_t* t = text(i, &n);
    if (HoldsVietnameseMobileNumber(t, n)) result->FieldCode[i] = kHintMobile;
  }
}

/*
 * TypeInternationalMobiles
 * See the header, notes 1 to 3.
 */
void TypeInternationalMobiles(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (!MayTypeByDigits(*result, i)) continue;
    int start = 0;
    const int n = SlotTextLength(result, i);
    while (start < n && result->text[i][start] == ' ') ++start;
    const uint16_t* t = result->text[i] + start;
    const bool plusEightySix = n - start >= 3 && t[0] == '+' && t[1] == '8' && t[2] == '6';
    const bool mainland = (t[0] != '+' || plusEightySix) && HoldsMainlandMobileNumber(t, n - start);  // note 3
    if (HoldsInternationalMobileNumber(t, n - start) || HoldsJapaneseMobileNumber(t, n - start) || mainland) {
      result->FieldCode[i] = kHintMobile;
    }
  }
}

}  // namespace engine
