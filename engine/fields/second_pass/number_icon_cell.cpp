// number_icon_cell.cpp: a pictogram before a number read as a 0.
//
//   void  DropIconCellBeforeNumber()

#include "engine/fields/second_pass/number_icon_cell.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"

namespace engine {

/*
 * DropIconCellBeforeNumber
 * See the header, notes 1 to 4.
 */
void DropIconCellBeforeNumber(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    const int code = result->FieldCode[i];
    if (code != kHintLandline && code != kHintFax && code != kHintMobile) continue;
    const uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    int first = 0;
    while (first < n && t[first] == ' ') ++first;
    int next = first + 1;
    while (next < n && t[next] == ' ') ++next;
    // An empty or all-blank text leaves first at n and next past it, so the bound test stops the
    // line before either character is read.
    if (next >= n || t[first] != '0' || !IsDigit(t[next])) continue;
    int digits = 0;
    for (int k = next; k < n; ++k) digits += IsDigit(t[k]) ? 1 : 0;
    // The opening 0 is not counted, nor are marks: "0 12-3456" has six digits after it and stays.
    if (digits < 7) continue;
    const SlotRect& a = result->charRect[i][first];
    const SlotRect& b = result->charRect[i][next];
    if (a.w <= 0 || b.w <= 0) continue;  // note 3
    if (4 * a.h < 3 * b.h || 2 * a.w < b.w) continue;  // note 4
    const int h = a.h > b.h ? a.h : b.h;
    const int gap = b.x - (a.x + a.w);
    // Integer form of gap < 0.4 h: at h = 20 a gap of 7 keeps the 0 and 8 drops it; overlapping
    // boxes give a negative gap and keep it.
    if (h <= 0 || 5 * gap < 2 * h) continue;
    // Counting from unit 0 takes blanks before the 0 too, so the text then opens with the digit at
    // next.
    RemoveSlotUnits(result, i, 0, next);
  }
}

}  // namespace engine
