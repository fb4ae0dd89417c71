// latin_post_code.cpp: the post code of a Latin address as a field.

#include "engine/fields/second_pass/latin_post_code.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

constexpr int kPostCodeUnits = 8;  // "NNN-NNNN"

// Where a standalone "NNN-NNNN" starts in t, or -1.
int FindPostCode(const uint16_t* t, int n) {
  auto joins = [](uint16_t c) { return IsDigit(c) || c == '-'; };
  for (int k = 0; k + kPostCodeUnits <= n; ++k) {
    bool shape = t[k + 3] == '-';
    for (int j = 0; j < kPostCodeUnits && shape; ++j) shape = j == 3 || IsDigit(t[k + j]);
    if (!shape) continue;
    if (k > 0 && joins(t[k - 1])) continue;
    if (k + kPostCodeUnits < n && joins(t[k + kPostCodeUnits])) continue;
    return k;
  }
  return -1;
}

}  // namespace

/*
 * TakePostCodeFromLatinAddress
 *   result   the result record
 * Notes:
 *   1. A Latin card prints its post code inside the address line, with no
 *      label the first step could type it by; the three-and-four-digit
 *      group is the form those cards use, and no phone number stands alone
 *      in an address line in that form. The address keeps its text.
 */
void TakePostCodeFromLatinAddress(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintPostCode && result->text[i][0] != 0) return;
  }
  if (count >= kResultSlots) return;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress) continue;
    const uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    if (AnyCjkOrAbove(t, n)) continue;
    const int at = FindPostCode(t, n);
    if (at < 0) continue;
    const int s = count;
    std::memset(result->text[s], 0, sizeof result->text[s]);
    std::memset(result->charInfo[s], 0, sizeof result->charInfo[s]);
    std::memset(result->charRect[s], 0, sizeof result->charRect[s]);
    for (int j = 0; j < kPostCodeUnits; ++j) {
      result->text[s][j] = t[at + j];
      result->charInfo[s][j] = result->charInfo[i][at + j];
      result->charRect[s][j] = result->charRect[i][at + j];
    }
    const SlotRect& first = result->charRect[i][at];
    const SlotRect& last = result->charRect[i][at + kPostCodeUnits - 1];
    result->rect[s] = result->rect[i];
    if (first.w > 0 && last.w > 0 && last.x + last.w > first.x) {
      result->rect[s].x = first.x;
      result->rect[s].w = last.x + last.w - first.x;
    }
    result->FieldCode[s] = kHintPostCode;
    result->count = s + 1;
    return;
  }
}

}  // namespace engine
