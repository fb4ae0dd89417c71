// The engine's result record.
//
//   void  ClearRecognitionResult()
//   int   ClampSlotRects()
//   int   ClampSlotRectsToTextFrame()
//   void  ClampRectToPage()
//   int   SlotTextLength()
//   bool  TypeFirstNote()

#include "engine/fields/classify/recognition_result.h"

#include <cstring>

namespace engine {

/*
 * ClearRecognitionResult
 *   result   the result record
 * Notes:
 *   1. The blocks are left alone: the driver copies them after the first
 *      step, and their pixels belong to the work buffer.
 */
void ClearRecognitionResult(RecognitionResult* result) {
  if (result == nullptr) return;
  std::memset(result->text, 0, sizeof result->text);
  std::memset(result->charInfo, 0, sizeof result->charInfo);
  std::memset(result->rect, 0, sizeof result->rect);
  std::memset(result->charRect, 0, sizeof result->charRect);
  for (int i = 0; i < kResultSlots; ++i) {
    result->FieldCode[i] = kNoteFieldCode;
    result->numberLabel[i] = kNoNumberLabel;
  }
  result->count = 0;
  result->clearedMarks.count = 0;
}

void ClampRectToPage(SlotRect* r, int cols, int rows) {
  int x0 = r->x, y0 = r->y;
  int x1 = r->w > 0 ? r->x + r->w : r->x;
  int y1 = r->h > 0 ? r->y + r->h : r->y;
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x0 > cols) x0 = cols;
  if (y0 > rows) y0 = rows;
  if (x1 > cols) x1 = cols;
  if (y1 > rows) y1 = rows;
  if (x1 < x0) x1 = x0;
  if (y1 < y0) y1 = y0;
  r->x = x0;
  r->y = y0;
  r->w = x1 - x0;
  r->h = y1 - y0;
}

/*
 * ClampSlotRects
 *   result       the result record
 *   cols, rows   the page size
 * Returns 1, or -5 for a null result or a page without area.
 * Notes:
 *   1. Character boxes of spaces and line ends are -1 boxes, and slot boxes
 *      made from them after a space is removed can come out with zero or
 *      negative sizes; the field crop and thumbnail then must never see a
 *      negative size, so every box is cut to the page and sizes to >= 0.
 *   2. Only the slots in use are touched.
 */
int ClampSlotRects(RecognitionResult* result, int cols, int rows) {
  if (result == nullptr || cols <= 0 || rows <= 0) return -5;
  int n = result->count;
  if (n > kResultSlots) n = kResultSlots;
  for (int i = 0; i < n; ++i) {
    ClampRectToPage(&result->rect[i], cols, rows);
    for (int k = 0; k < kSlotTextUnits; ++k) ClampRectToPage(&result->charRect[i][k], cols, rows);
  }
  return 1;
}

int ClampSlotRectsToTextFrame(RecognitionResult* result, int cols, int rows, int orientation) {
  const bool quarterTurned = orientation == 90 || orientation == 270;
  return quarterTurned ? ClampSlotRects(result, rows, cols) : ClampSlotRects(result, cols, rows);
}

int SlotTextLength(const RecognitionResult* result, int slot) {
  int n = 0;
  while (n < kSlotTextMax && result->text[slot][n] != 0) ++n;
  return n;
}

/*
 * TypeFirstNote
 *   result   the result record
 *   code     the field a note may take
 *   fits     whether a note's text reads as that field
 * Returns true when a note took code.
 * Notes:
 *   1. Only a card without a slot of code: a second note of that shape
 *      beside a typed field (a branch office's address) stays a note.
 */
bool TypeFirstNote(RecognitionResult* result, int code, bool (*fits)(const uint16_t* text, int length)) {
  if (result == nullptr || fits == nullptr) return false;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == code) return false;
  }
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode) continue;
    if (!fits(result->text[i], SlotTextLength(result, i))) continue;
    result->FieldCode[i] = code;
    return true;
  }
  return false;
}

}  // namespace engine
