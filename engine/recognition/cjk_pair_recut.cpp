// Neighbouring cells of a Chinese line entry cut again by the character
// height.
//
//   Line entry
//     int   RecutCjkCellPairs()
//   Pairs
//     bool  JoinPartsOfOneCharacter()
//     bool  RecutTwoCharacters()

#include "engine/recognition/cjk_pair_recut.h"

#include "engine/core/char_cell.h"
#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/cjk_half_join.h"
#include "engine/recognition/line_table.h"

namespace engine {

namespace {

// A joined or re-cut character must read at least this well: a fair reading.
// A re-cut pair must read this much better in sum than the cells it replaces.
constexpr int kRecutGain = 10;

bool IsBracket(uint16_t c) { return c == '(' || c == ')'; }

int Min(int a, int b) { return a < b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }

// A cell over columns x0 .. x1 with the rows of cells i and i + 1, read by
// the 404-feature classifier.
CharCell Trial(RecognizerContext* context, int i, int x0, int x1) {
  const CharCell* cells = context->cells;
  CharCell c = cells[i];
  c.x0 = static_cast<int16_t>(x0);
  c.x1 = static_cast<int16_t>(x1);
  c.y0 = static_cast<int16_t>(Min(cells[i].y0, cells[i + 1].y0));
  c.y1 = static_cast<int16_t>(Max(cells[i].y1, cells[i + 1].y1));
  ReadCellFull(context, &c, 0);
  return c;
}

// A cell that stays whatever the pair reads: a bracket, or a digit read
// fairly (digits stand among Chinese characters in addresses).
bool Fixed(const CharCell& c) {
  return IsBracket(c.code[0]) || (IsDigit(c.code[0]) && c.confidence >= kFairCharacter);
}

/*
 * JoinPartsOfOneCharacter
 *   context   the recognizer context (cells)
 *   i         the left cell of the pair
 *   H         the entry's character height
 * Returns true when cells i and i + 1 were joined into cell i (cell i + 1
 * is left for the caller to remove).
 * Notes:
 *   1. Chinese characters are about as wide as high: two cells that together
 *      are no wider than one character, close to each other, may be the two
 *      halves of one (门 cut into a stroke read f and the rest).
 *   2. The join is kept only when it reads as a Chinese character, fairly,
 *      and better than either part: two narrow characters each read well
 *      stay apart.
 */
bool JoinPartsOfOneCharacter(RecognizerContext* context, int i, int H) {
  CharCell* cells = context->cells;
  const CharCell& a = cells[i];
  const CharCell& b = cells[i + 1];
  if (b.x1 - a.x0 - 1 > H + H / 8) return false;
  if (b.x0 - a.x1 > H / 4) return false;
  const CharCell joined = Trial(context, i, a.x0, b.x1);
  if (!IsCjkOrAbove(joined.code[0]) || joined.confidence < kFairCharacter) return false;
  if (joined.confidence <= Max(a.confidence, b.confidence)) return false;
  cells[i] = joined;
  return true;
}

/*
 * RecutTwoCharacters
 *   context   the recognizer context (cells)
 *   i         the left cell of the pair
 *   H         the entry's character height
 * Returns true when cells i and i + 1 were cut again.
 * Notes:
 *   1. Two cells about two characters wide together, one of them wider than
 *      a character, and one read weakly, are two characters cut at the
 *      wrong column (经理 cut into 经 with the left of 理, and the rest).
 *   2. The cut is tried at the middle of the pair and an eighth of the
 *      height to either side; the best one is kept when both parts read as
 *      fair Chinese characters and better in sum than the cells did.
 */
bool RecutTwoCharacters(RecognizerContext* context, int i, int H) {
  CharCell* cells = context->cells;
  const CharCell& a = cells[i];
  const CharCell& b = cells[i + 1];
  const int span = b.x1 - a.x0 - 1;
  if (span < (3 * H) / 2 || span > 2 * H + H / 4) return false;
  const int wa = a.x1 - a.x0 - 1;
  const int wb = b.x1 - b.x0 - 1;
  if (Max(wa, wb) <= H + H / 8) return false;
  if (Min(a.confidence, b.confidence) >= kFairCharacter) return false;
  const int mid = a.x0 + (b.x1 - a.x0) / 2;
  const int shifts[3] = {0, -H / 8, H / 8};
  int bestSum = a.confidence + b.confidence + kRecutGain - 1;
  CharCell left{}, right{};
  bool found = false;
  for (int shift : shifts) {
    const int cut = mid + shift;
    if (cut == a.x1 || cut - a.x0 - 1 < H / 2 || b.x1 - cut - 1 < H / 2) continue;
    const CharCell l = Trial(context, i, a.x0, cut);
    const CharCell r = Trial(context, i, cut, b.x1);
    if (KeepBetterCjkPair(l, r, &bestSum, &left, &right)) found = true;
  }
  if (!found) return false;
  cells[i] = left;
  cells[i + 1] = right;
  return true;
}

}  // namespace

/*
 * RecutCjkCellPairs
 *   context   the recognizer context (cells, line table)
 *   word      the entry's TextWord (its pieces own the entry's cells)
 *   first     the entry's first cell
 *   end       in: the cell after the entry; out: lowered per joined pair
 *   height    the entry's character height
 * Returns the pairs joined or cut again; -1 for a bad argument.
 * Notes:
 *   1. The character boxes of a line are cut by ink alone, and a short line
 *      gives its character width from those boxes: a line of split
 *      characters measures them narrow, and the width-led repairs leave
 *      them split. The character height does not depend on the cutting.
 *   2. Only cells of one piece are paired; a deleted cell, a bracket or a
 *      fairly read digit pairs with nothing. Joins run first over the whole
 *      entry, then re-cuts.
 *   3. Vertical entries are left alone.
 */
int RecutCjkCellPairs(RecognizerContext* context, TextWord* word, int first, int* end, int height) {
  if (context == nullptr || word == nullptr || end == nullptr || context->cells == nullptr) return -1;
  if (first < 0 || *end > context->cellCount || *end > kMaxCharCells) return -1;
  if (height < 12 || word->y1 - word->y0 > word->x1 - word->x0) return 0;
  CharCell* cells = context->cells;
  int changed = 0;
  auto pairable = [&](int i) {
    if (cells[i].code[0] == 0 || cells[i + 1].code[0] == 0) return static_cast<WordPiece*>(nullptr);
    if (Fixed(cells[i]) || Fixed(cells[i + 1])) return static_cast<WordPiece*>(nullptr);
    WordPiece* piece = PieceOfCell(word, first, i);
    return piece == PieceOfCell(word, first, i + 1) ? piece : nullptr;
  };
  for (int i = first; i + 1 < *end; ++i) {
    WordPiece* piece = pairable(i);
    if (piece == nullptr) continue;
    if (!JoinPartsOfOneCharacter(context, i, height)) continue;
    if (RemoveCharCell(context, i + 1) == 1) {
      if (piece->charCount > 0) --piece->charCount;
      --*end;
    }
    ++changed;
  }
  for (int i = first; i + 1 < *end; ++i) {
    if (pairable(i) == nullptr) continue;
    if (RecutTwoCharacters(context, i, height)) {
      ++changed;
      ++i;
    }
  }
  return changed;
}

}  // namespace engine
