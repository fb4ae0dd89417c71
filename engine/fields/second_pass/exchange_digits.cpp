// exchange_digits.cpp: an exchange digit of a telephone or fax read again
// against the card's other fixed line.

#include "engine/fields/second_pass/exchange_digits.h"

#include <cstring>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/lost_plus_by_card.h"
#include "engine/fields/second_pass/mail_web_host_company.h"

namespace engine {

namespace {

constexpr int kMinDigits = 9;   // a whole number with its area code (note 3)
constexpr int kLineDigits = 4;  // the line's own digits, free to differ
// The other number's digit fits the cell closely: its distance within a
// quarter over the reading's own (note 2).
constexpr int64_t kCloseFitNumerator = 5;
constexpr int64_t kCloseFitDenominator = 4;

bool IsFixedLine(int code) { return code == kHintLandline || code == kHintTelephone || code == kHintFax; }

bool IsNumberMark(uint16_t c) { return c == ' ' || c == '-' || c == '.' || c == '(' || c == ')'; }

}  // namespace

void CardNumbersOf(const RecognitionResult* result, int slot, CardWords* words) {
  words->numberCount = 0;
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int s = 0; s < count && words->numberCount < kMaxCardNumbers; ++s) {
    if (s == slot || !IsFixedLine(result->FieldCode[s])) continue;
    char* d = words->numbers[words->numberCount];
    int n = 0, digits = 0;
    bool fits = true;
    for (int k = 0; k < kSlotTextMax && result->text[s][k] != 0 && fits; ++k) {
      const uint16_t c = result->text[s][k];
      if (IsDigit(c) && digits < kMaxCardNumberDigits) {
        d[n++] = static_cast<char>(c);
        ++digits;
      } else if (c == '+' && n == 0) {
        d[n++] = '+';
      } else {
        fits = IsNumberMark(c);
      }
    }
    d[n] = 0;
    if (fits && digits >= kMinDigits && digits < kMaxCardNumberDigits) ++words->numberCount;
  }
}

int ReadExchangeDigitsByCard(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr) return -1;
  if (!IsFixedLine(ctx->fieldCode) || ctx->classifier == nullptr || ctx->cardWords == nullptr ||
      ctx->cardWords->numberCount == 0) {
    return 0;
  }
  const int n = static_cast<int>(ctx->path.count);
  int at[kMaxCardNumberDigits];
  int digits = 0;
  bool plus = false;
  for (int i = 0; i < n; ++i) {
    const uint16_t c = ctx->path.items[i].code;
    if (IsDigit(c)) {
      if (digits == kMaxCardNumberDigits) return 0;
      at[digits++] = i;
    } else if (c == '+' && digits == 0) {
      plus = true;
    } else if (!IsNumberMark(c)) {
      return 0;
    }
  }
  if (digits < kMinDigits) return 0;
  const CardWords& w = *ctx->cardWords;
  for (int j = 0; j < w.numberCount; ++j) {
    const char* other = w.numbers[j];
    const bool otherPlus = other[0] == '+';
    if (otherPlus != plus) continue;
    const char* od = otherPlus ? other + 1 : other;
    if (static_cast<int>(std::strlen(od)) != digits) continue;
    // note 4: a '+' number's country code is no part of its exchange
    const int from = plus ? CountryCodeLength(od, digits) : 0;
    int place = -1, places = 0;
    for (int k = 0; k < digits - kLineDigits; ++k) {
      if (ctx->path.items[at[k]].code != static_cast<uint16_t>(od[k])) {
        place = k;
        ++places;
      }
    }
    if (places != 1 || place < from) continue;  // notes 3 and 4
    const uint16_t code = static_cast<uint16_t>(od[place]);
    const std::vector<int32_t> d = PathCellDistances(ctx, measure, at[place], {ctx->path.items[at[place]].code, code});
    if (d.size() != 2 || kCloseFitDenominator * static_cast<int64_t>(d[1]) > kCloseFitNumerator * static_cast<int64_t>(d[0])) {
      return 0;  // note 2
    }
    ctx->path.items[at[place]].code = code;
    return 1;
  }
  return 0;
}

}  // namespace engine
