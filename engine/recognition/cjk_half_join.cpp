// Chinese characters of a Chinese line entry cut into side-by-side parts.
//
//   Line entry
//     int   JoinCjkCharacterParts()

#include "engine/recognition/cjk_half_join.h"

#include "engine/core/work_buffer.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/char_cell.h"
#include "engine/recognition/line_table.h"

namespace engine {

namespace {

constexpr uint16_t kFirstCjk = 0x4E00;
// A joined character must read better than this: a reading at all.
constexpr int kWeakJoin = 25;

bool IsChinese(uint16_t c) { return c >= kFirstCjk; }
bool IsDigit(uint16_t c) { return c >= '0' && c <= '9'; }

int Min(int a, int b) { return a < b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }

// The piece of word holding cell p of the entry that starts at first.
WordPiece* PieceOfCell(TextWord* word, int first, int p) {
  int s = first;
  for (int a = 0; a < word->pieceCount && a < kPiecesPerWord; ++a) {
    WordPiece* piece = word->pieces[a];
    if (piece == nullptr) continue;
    const int n = Max(piece->charCount, 0);
    if (p >= s && p < s + n) return piece;
    s += n;
  }
  return nullptr;
}

// Cells i .. j joined into one box and read by the full classifier.
CharCell JoinedRead(RecognizerContext* context, int i, int j) {
  const CharCell* cells = context->cells;
  CharCell c = cells[i];
  c.x1 = cells[j].x1;
  for (int k = i + 1; k <= j; ++k) {
    c.y0 = static_cast<int16_t>(Min(c.y0, cells[k].y0));
    c.y1 = static_cast<int16_t>(Max(c.y1, cells[k].y1));
  }
  ReadCellFull(context, &c, 0);
  return c;
}

}  // namespace

/*
 * JoinCjkCharacterParts
 *   context   the recognizer context (cells, line table)
 *   word      the entry's TextWord (its pieces own the entry's cells)
 *   first     the entry's first cell
 *   end       the cell after the entry
 *   height    the entry's character height
 * Returns the joins made; -1 for a bad argument.
 * Notes:
 *   1. A Chinese character of left-right build (北 化 江) falls apart when
 *      the page lands a pixel or two differently: its parts stand as narrow
 *      cells, each read as a digit, a letter or a part of a character. The
 *      character height does not depend on the cutting, so the parts are
 *      found by it: two or three neighbouring cells, each no wider than two
 *      thirds of the height, close to each other (gaps of at most a fifth
 *      of the height), together four fifths to one and an eighth of the
 *      height wide.
 *   2. The joined box is read by the full classifier. A part read as a
 *      digit, letter or mark among Chinese characters is itself a sign of
 *      the cut: then any reading of the join as a Chinese character above
 *      the weak level is taken (a part reads confidently as a stroke-like
 *      digit or letter, and the join of a turned page reads less surely
 *      than the parts). Parts all read as Chinese characters are joined
 *      only when the join reads better than the best of them: two narrow
 *      characters each read well stay apart.
 *   3. Digits only are never joined (23 before 楼 is two digits, not one
 *      character), nor across a colon or a deleted cell. Cells are
 *      tried three at a time first, then two; joined cells leave their
 *      pieces and the entry shorter, the later entries moving with them.
 *   4. Vertical entries are left alone.
 */
int JoinCjkCharacterParts(RecognizerContext* context, TextWord* word, int first, int end, int height) {
  if (context == nullptr || word == nullptr || context->cells == nullptr) return -1;
  if (first < 0 || end > context->cellCount || end > kMaxCharCells) return -1;
  const int H = height;
  if (H < 12 || word->y1 - word->y0 > word->x1 - word->x0) return 0;
  CharCell* cells = context->cells;
  int joins = 0;
  for (int i = first; i + 1 < end; ++i) {
    for (int n = 3; n >= 2; --n) {
      const int j = i + n - 1;
      if (j >= end) continue;
      const int span = cells[j].x1 - cells[i].x0 - 1;
      if (span < (4 * H) / 5 || span > H + H / 8) continue;
      bool fit = true;
      int best = 0, digits = 0, chinese = 0;
      for (int k = i; k <= j && fit; ++k) {
        const CharCell& c = cells[k];
        if (c.code[0] == 0 || c.code[0] == ':') fit = false;
        if (c.x1 - c.x0 - 1 > (2 * H) / 3) fit = false;
        if (k > i && c.x0 - cells[k - 1].x1 > H / 5) fit = false;
        if (IsDigit(c.code[0])) ++digits;
        if (IsChinese(c.code[0])) ++chinese;
        best = Max(best, c.confidence);
      }
      if (!fit || digits == n) continue;
      const CharCell joined = JoinedRead(context, i, j);
      if (!IsChinese(joined.code[0]) || joined.confidence <= kWeakJoin) continue;
      if (chinese == n && joined.confidence <= best) continue;
      bool owned = true;
      for (int k = i + 1; k <= j; ++k) owned = owned && PieceOfCell(word, first, k) != nullptr;
      if (!owned) continue;
      for (int k = j; k > i; --k) {
        WordPiece* owner = PieceOfCell(word, first, k);
        if (RemoveCharCell(context, k) != 1) return -1;
        if (owner->charCount > 0) --owner->charCount;
        --end;
      }
      cells[i] = joined;
      ++joins;
      break;
    }
  }
  return joins;
}

}  // namespace engine
