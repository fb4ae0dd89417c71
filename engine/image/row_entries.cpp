// row_entries.cpp: a row's word split where two entries stand side by side.
//
//   SplitRowEntries   split words at the gaps that part two entries

#include "engine/image/row_entries.h"

#include "engine/image/char_boxes.h"

namespace engine {

/*
 * SplitRowEntries
 *   set        the LineSet after a run was made into words
 *   firstWord  the run's first word
 * Returns 1; -1 when the word slots run out; -5 for a missing set.
 * Notes:
 *   1. The height is the word's own, the box of all its pieces; a gap is the
 *      paper between two pieces in a row. A part split off is looked at
 *      again in its turn, so a row of three entries gives three words.
 *   2. Upright words (taller than wide) are read down their column and are
 *      left alone.
 */
int SplitRowEntries(LineSet* set, int firstWord) {
  if (set == nullptr || set->words == nullptr) return -5;
  for (int k = firstWord < 0 ? 0 : firstWord; k < set->wordCount; ++k) {
    TextWord* w = &set->words[k];
    const int height = w->y1 - w->y0 - 1;
    if (w->pieceCount < 2 || height >= w->x1 - w->x0) continue;
    for (int p = 1; p < w->pieceCount; ++p) {
      const int gap = w->pieces[p]->x0 - w->pieces[p - 1]->x1;
      if (!PartsRowEntries(gap, height)) continue;
      if (!SplitWordOff(set, k, p)) return -1;
      break;
    }
  }
  return 1;
}

}  // namespace engine
