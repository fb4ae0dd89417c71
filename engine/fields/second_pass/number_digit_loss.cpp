// number_digit_loss.cpp: a clean first reading of a number kept whole.

#include "engine/fields/second_pass/number_digit_loss.h"

#include <string>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

constexpr int kFewestWholeDigits = 10;
constexpr int kMostWholeDigits = 14;

bool IsNumberMark(uint16_t c) { return c == ' ' || c == '+' || c == '-' || c == '(' || c == ')' || c == '.' || c == '/'; }

// Whether digits spell a whole mainland number (note 3): a mobile, eleven
// digits opening 13 to 19; a landline, the 0 of its area code, eleven digits
// after a two-digit code (010, 02x), eleven or twelve after a three-digit
// one. The country code 86 stands for the 0.
bool IsWholeMainlandNumber(std::u16string digits) {
  if (digits.size() > 2 && digits.compare(0, 2, u"86") == 0) digits = u"0" + digits.substr(2);
  const size_t n = digits.size();
  if (n < 2) return false;
  if (digits[0] == u'1') return n == 11 && digits[1] >= u'3';
  if (digits[0] != u'0' || digits[1] == u'0') return false;
  if (digits[1] == u'1' || digits[1] == u'2') return n == 11;
  return n == 11 || n == 12;
}

}  // namespace

/*
 * SecondReadingLosesDigits
 * See the header, notes 1 and 2.
 */
bool SecondReadingLosesDigits(const uint16_t* first, int firstLength, const uint16_t* second, int secondLength) {
  if (first == nullptr || second == nullptr) return false;
  std::u16string a, b;
  for (int k = 0; k < firstLength && first[k] != 0; ++k) {
    if (IsDigit(first[k])) {
      a += static_cast<char16_t>(first[k]);
    } else if (!IsNumberMark(first[k])) {
      return false;
    }
  }
  for (int k = 0; k < secondLength && second[k] != 0; ++k) {
    if (IsDigit(second[k])) b += static_cast<char16_t>(second[k]);
  }
  if (a.size() < kFewestWholeDigits || a.size() > kMostWholeDigits || b.size() >= a.size()) return false;
  if (!IsWholeMainlandNumber(a)) return false;  // note 3
  return a.compare(a.size() - b.size(), b.size(), b) != 0;  // note 2
}

/*
 * SecondReadingMissesBrackets
 * See the header, notes 1 and 2.
 */
bool SecondReadingMissesBrackets(const uint16_t* first, int firstLength, const uint16_t* second, int secondLength) {
  if (first == nullptr || second == nullptr) return false;
  std::u16string a, b;
  int open = -1, close = -1;  // digits of the first reading before its '(' and its ')'
  bool plus = false;
  for (int k = 0; k < firstLength && first[k] != 0; ++k) {
    const uint16_t c = first[k];
    if (IsDigit(c)) {
      a += static_cast<char16_t>(c);
    } else if (c == '+' && a.empty()) {
      plus = true;
    } else if (c == '(' && open < 0 && !a.empty()) {
      open = static_cast<int>(a.size());
    } else if (c == ')' && open >= 0 && close < 0) {
      close = static_cast<int>(a.size());
    } else if (!IsNumberMark(c) || c == '(' || c == ')') {
      return false;
    }
  }
  for (int k = 0; k < secondLength && second[k] != 0; ++k) {
    if (IsDigit(second[k])) b += static_cast<char16_t>(second[k]);
  }
  if (!plus || open < 0 || close - open < 1 || close - open > 3) return false;  // note 1
  const int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
  if (na < 8 || (nb != na + 1 && nb != na - 1)) return false;
  const std::u16string& longer = nb > na ? b : a;
  const std::u16string& shorter = nb > na ? a : b;
  // the one digit put in or left out lies next to the brackets (note 2)
  int head = 0;
  while (head < static_cast<int>(shorter.size()) && shorter[head] == longer[head]) ++head;
  int tail = 0;
  while (tail < static_cast<int>(shorter.size()) - head &&
         shorter[shorter.size() - 1 - tail] == longer[longer.size() - 1 - tail]) {
    ++tail;
  }
  if (head + tail < static_cast<int>(shorter.size())) return false;
  // where the one digit may lie: from where the tail match allows up to the head
  const int lo = static_cast<int>(shorter.size()) - tail, hi = head;
  if (nb > na) {
    // a bracket read as 1, in a bracket's place (a digit read for a bracket
    // by the first reading comes back inside the group, or as another digit)
    return b[hi] == u'1' && ((lo <= open && open <= hi) || (lo <= close && close <= hi));
  }
  return hi >= open - 1 && lo <= close;
}

int WholeNumberDigits(const char* digits, int count, bool international) {
  if (digits == nullptr || count < 3) return 0;
  if (!international) {
    return digits[0] == '0' && digits[1] >= '3' && digits[1] <= '6' ? 10 : 0;  // note 2
  }
  if (digits[0] == '1') return 11;
  if (digits[0] == '6' && digits[1] == '5') return 10;
  if (digits[0] != '8' || (digits[1] != '1' && digits[1] != '4')) return 0;
  int k = 2;
  const int trunk = digits[k] == '0' ? 1 : 0;  // "(0)" after the code
  k += trunk;
  if (k + 1 >= count) return 0;
  if (digits[1] == '1') {
    const bool mobile = digits[k] >= '7' && digits[k] <= '9' && digits[k + 1] == '0';
    return (mobile ? 12 : 11) + trunk;
  }
  return (digits[k] == '2' ? 12 : 11) + trunk;
}

bool SecondReadingBreaksNumberShape(const uint16_t* first, int firstLength, const uint16_t* second, int secondLength,
                                    bool domestic) {
  if (first == nullptr || second == nullptr) return false;
  std::string a, b;
  bool firstPlus = false, secondPlus = false;
  for (int k = 0; k < firstLength && first[k] != 0; ++k) {
    const uint16_t c = first[k];
    if (IsDigit(c)) {
      a += static_cast<char>(c);
    } else if (c == '+' && a.empty()) {
      firstPlus = true;
    } else if (c == '+' || !IsNumberMark(c)) {
      return false;  // note 1
    }
  }
  for (int k = 0; k < secondLength && second[k] != 0; ++k) {
    if (IsDigit(second[k])) {
      b += static_cast<char>(second[k]);
    } else if (second[k] == '+' && b.empty()) {
      secondPlus = true;
    }
  }
  if (a.size() == b.size()) return false;
  // a '+' read before a domestic number's 0 is a mark, not a country's
  const bool aInternational = firstPlus && !a.empty() && a[0] != '0';
  const bool bInternational = secondPlus && !b.empty() && b[0] != '0';
  if (!aInternational && !domestic) return false;
  const int wantA = WholeNumberDigits(a.data(), static_cast<int>(a.size()), aInternational);
  if (wantA == 0 || static_cast<int>(a.size()) != wantA) return false;
  const int wantB = WholeNumberDigits(b.data(), static_cast<int>(b.size()), bInternational);
  return wantB != static_cast<int>(b.size());  // note 2
}

}  // namespace engine
