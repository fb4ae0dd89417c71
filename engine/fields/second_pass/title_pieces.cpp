// title_pieces.cpp: a Latin job title cut into pieces, made one line again.
//
//   void  JoinTitlePiecesOnOneRow()

#include "engine/fields/second_pass/title_pieces.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The widest gap between two pieces of one title, in line heights.
constexpr int kMostGapHeights = 2;

bool LatinPiece(const RecognitionResult* result, int slot) {
  const int n = SlotTextLength(result, slot);
  int letters = 0;
  for (int k = 0; k < n; ++k) {
    if (IsCjk(result->text[slot][k])) return false;
    letters += IsLatinLetter(result->text[slot][k]) ? 1 : 0;
  }
  return letters >= 1;
}

// Whether the boxes a and b share most of the smaller one's rows.
bool OnOneRow(const SlotRect& a, const SlotRect& b) {
  const int top = std::max(a.y, b.y);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  const int smaller = std::min(a.h, b.h);
  return smaller > 0 && 5 * (bottom - top) >= 3 * smaller;
}

// Slot b joined onto the end of slot a; false when a lacks room.
bool Join(RecognitionResult* result, int a, int b) {
  const int n = SlotTextLength(result, a);
  const int m = SlotTextLength(result, b);
  if (n + m > kSlotTextMax) return false;
  for (int k = 0; k < m; ++k) {
    result->text[a][n + k] = result->text[b][k];
    result->charInfo[a][n + k] = result->charInfo[b][k];
    result->charRect[a][n + k] = result->charRect[b][k];
  }
  const SlotRect& r = result->rect[a];
  const SlotRect& s = result->rect[b];
  const int x = std::min(r.x, s.x), y = std::min(r.y, s.y);
  const int right = std::max(r.x + r.w, s.x + s.w), bottom = std::max(r.y + r.h, s.y + s.h);
  result->rect[a] = SlotRect{x, y, right - x, bottom - y};
  for (int k = 0; k < kSlotTextUnits; ++k) {
    result->text[b][k] = 0;
    result->charInfo[b][k] = 0;
    result->charRect[b][k] = SlotRect{};
  }
  result->FieldCode[b] = kNoteFieldCode;
  return true;
}

}  // namespace

/*
 * JoinTitlePiecesOnOneRow
 * Notes:
 *   1. Line finding may cut a title line where its letters touch or fade
 *      ("Chairman" as "Chai" and "an", the letters between lost); each piece
 *      is then typed as the title on its own. Read as one line, the reader
 *      sees the letters between them again.
 *   2. Only pieces close on one row join: two titles of a card stand on
 *      lines of their own, or far apart in columns.
 */
void JoinTitlePiecesOnOneRow(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int a = 0; a < count; ++a) {
    if (a == 1 || a == 2 || result->FieldCode[a] != kHintTitle || !LatinPiece(result, a)) continue;
    for (int b = 0; b < count; ++b) {
      if (b == a || b == 1 || b == 2 || result->FieldCode[b] != kHintTitle || !LatinPiece(result, b)) continue;
      const SlotRect& r = result->rect[a];
      const SlotRect& s = result->rect[b];
      const int gap = s.x - (r.x + r.w);
      const int height = std::max(r.h, s.h);
      if (!OnOneRow(r, s) || gap < 0 || gap > kMostGapHeights * height) continue;
      Join(result, a, b);
    }
  }
}

}  // namespace engine
