// company_name_parts.cpp: a Chinese company name parted at a bracket's blank.

#include "engine/fields/second_pass/company_name_parts.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"  // AppendSlotText

namespace engine {

namespace {

int Length(const RecognitionResult* r, int slot) {
  int n = 0;
  while (n < kSlotTextMax && r->text[slot][n] != 0) ++n;
  return n;
}

bool HoldsChinese(const RecognitionResult* r, int slot) {
  for (int k = 0; k < kSlotTextMax && r->text[slot][k] != 0; ++k) {
    if (IsCjkOrAbove(r->text[slot][k])) return true;
  }
  return false;
}

bool IsOpening(uint16_t c) { return c == '(' || c == u'（'; }
bool IsClosing(uint16_t c) { return c == ')' || c == u'）'; }

// Slot `left` ends on the row of slot `right` a little before it starts: the
// boxes overlap by half the lower height or more (a mark before the name may
// make the part's box taller), and the blank between them is under the
// taller height (a bracket's blank half and the gaps beside it).
bool StandsJustLeft(const SlotRect& left, const SlotRect& right) {
  const int top = left.y > right.y ? left.y : right.y;
  const int bottom = left.y + left.h < right.y + right.h ? left.y + left.h : right.y + right.h;
  const int lower = left.h < right.h ? left.h : right.h;
  if (lower <= 0 || 2 * (bottom - top) < lower) return false;
  const int gap = right.x - (left.x + left.w);
  const int height = left.h > right.h ? left.h : right.h;
  return gap >= 0 && gap < height;
}

}  // namespace

/*
 * JoinChineseCompanyParts
 *   result   the result record
 * Notes:
 *   1. A full-width bracket carries a blank half beside its curve, so the
 *      line finding may part a company's name at "（厦门）": the part before
 *      the bracket, or with it, stays a note (or a second company value)
 *      while the legal form makes the company. The two meet at the bracket:
 *      the left part ends with its closing bracket, or the company opens
 *      with its opening one.
 *   2. Only Chinese slots standing side by side are joined, the blank
 *      between them narrower than the taller one's height; a slot of another
 *      field (a title, a name) is never taken.
 */
int JoinChineseCompanyParts(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  int joins = 0;
  for (int c = 0; c < count; ++c) {
    if (result->FieldCode[c] != kHintCompany || result->text[c][0] == 0 || !HoldsChinese(result, c)) continue;
    for (int l = 0; l < count; ++l) {
      const int code = result->FieldCode[l];
      if (l == c || result->text[l][0] == 0 || (code != kNoteFieldCode && code != kHintCompany)) continue;
      if (!HoldsChinese(result, l) || !StandsJustLeft(result->rect[l], result->rect[c])) continue;
      const int n = Length(result, l);
      if (!IsClosing(result->text[l][n - 1]) && !IsOpening(result->text[c][0])) continue;
      if (n + Length(result, c) > kSlotTextMax) continue;
      AppendSlotText(result, l, c);
      result->FieldCode[l] = kHintCompany;
      ++joins;
      break;
    }
  }
  return joins;
}

}  // namespace engine
