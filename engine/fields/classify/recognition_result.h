// The engine's result record: the typed field lines the calling interface
// hands out, with the page's text blocks.
//
//   RecognitionResult        up to 28 slots of text, codes, boxes and scores
//   ClearRecognitionResult() empties every slot (code 13) before a first step
//   ClampSlotRects()         keeps every slot and character box on the page
//   SlotTextLength()         the length of a slot's text
//   TypeFirstNote()          the first fitting note takes a code the card lacks
//   ForEachAddressOrNoteSlot()  the address and note slots' texts in turn
//
// Rows and columns are those of the full-resolution page; y is the row index.
// Slots 0, 1 and 2 are reserved for the name: the whole name (code 0), the
// family name (code 2) and the given name (code 1).
#pragma once

#include <cstdint>

#include "engine/core/cleared_marks.h"
#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"  // kResultSlots, kSlotTextUnits

namespace engine {

// A slot text holds at most 199 units and a terminating zero.
inline constexpr int kSlotTextMax = kSlotTextUnits - 1;
inline constexpr int kResultBlocks = 28;
inline constexpr int kNoteFieldCode = kHintUndecided;
// A slot's numberLabel when no Latin label was read before its number.
inline constexpr int8_t kNoNumberLabel = -1;

// A box as left column, top row, width and height.
struct SlotRect {
  int32_t x;
  int32_t y;
  int32_t w;
  int32_t h;
};

// A text block of the page with its 8-bit grey pixels (rows of w bytes).
struct ResultBlock {
  int32_t x;
  int32_t y;
  int32_t w;
  int32_t h;
  uint8_t* pixels;
};

struct RecognitionResult {
  uint16_t text[kResultSlots][kSlotTextUnits];    // zero-terminated
  uint8_t charInfo[kResultSlots][kSlotTextUnits]; // confidence, 'P' (word list) or 0 (copied digit)
  int32_t FieldCode[kResultSlots];
  SlotRect rect[kResultSlots];
  int32_t count;                                  // slots in use, at most 28
  ResultBlock block[kResultBlocks];
  int32_t blockCount;
  SlotRect charRect[kResultSlots][kSlotTextUnits];
  // The kind (kHintLandline, kHintFax, kHintMobile) the Latin label read
  // before a slot's number names ("T:", "Fax", "Mobile"), else kNoNumberLabel;
  // a slot split off another has none of its own.
  int8_t numberLabel[kResultSlots];
  // The solid marks the first reading cleared from the blocks' images (their
  // ink is gone from the blocks' pixels), copied with the blocks.
  ClearedMarks clearedMarks;
};

// Sets count 0 and gives every slot code 13, an empty text, zero scores,
// zero boxes and no number label, and empties the cleared marks. A null
// result is ignored.
void ClearRecognitionResult(RecognitionResult* result);

// Clamps every slot rect and character rect into the page of cols x rows:
// x, y within 0 .. cols, 0 .. rows; w, h at least 0 and not past the page.
// Returns 1, or -5 for a null result or a non-positive page size.
int ClampSlotRects(RecognitionResult* result, int cols, int rows);

// ClampSlotRects on the page as the text reads: a card turned a quarter
// (orientation 90 or 270) has its boxes in the turned frame, rows wide and
// cols high.
int ClampSlotRectsToTextFrame(RecognitionResult* result, int cols, int rows, int orientation);

// Units of slot's text before its zero (at most kSlotTextMax).
// REQUIRES: result not null, 0 <= slot < kResultSlots.
int SlotTextLength(const RecognitionResult* result, int slot);

// On a card with no slot of code, the first note (code 13) whose text fits
// (fits(text, length) true) takes code; the other notes stay. Returns true
// when one did. A null result or fits is ignored (false).
bool TypeFirstNote(RecognitionResult* result, int code, bool (*fits)(const uint16_t* text, int length));

// Clamps one rect into the page (see ClampSlotRects). REQUIRES: r not null.
void ClampRectToPage(SlotRect* r, int cols, int rows);

// Calls visit(text, length) with the text of every slot in use whose code is
// an address or a note (an address line the field rules did not take for one
// is still printed so). A null result is ignored.
template <typename Visit>
void ForEachAddressOrNoteSlot(RecognitionResult* result, Visit visit) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress && result->FieldCode[i] != kNoteFieldCode) continue;
    visit(result->text[i], SlotTextLength(result, i));
  }
}

}  // namespace engine
