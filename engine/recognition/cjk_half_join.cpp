// Chinese characters of a Chinese line entry cut into side-by-side parts.
//
//   Line entry
//     int   JoinCjkCharacterParts()
//   Parts
//     int   SliverBesideWideCell()
//     bool  RecutThreeAsTwo()

#include "engine/recognition/cjk_half_join.h"

#include "engine/core/char_cell.h"
#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/line_table.h"

namespace engine {

namespace {

// A joined character must read better than this: a reading at all.
constexpr int kWeakJoin = 25;
// The two characters of three cells cut again must each read this well.
// ... and on average this much better than the three cells did.
constexpr int kRecutGain = 10;

bool IsBracket(uint16_t c) { return c == '(' || c == ')'; }

int Min(int a, int b) { return a < b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }

// Which of two neighbouring cells (0 the left, 1 the right) is a wide part of
// a character beside a sliver of it: the other a tall narrow cell read only
// weakly (a bracket, a slash, a stroke below the fair level); a fair reading
// (1 before 楼, a bracket's own curve) is no sliver. -1 when the two are no
// such pair.
int SliverBesideWideCell(const CharCell& a, const CharCell& b, int H) {
  const CharCell* pair[2] = {&a, &b};
  for (int w = 0; w < 2; ++w) {
    const CharCell& wide = *pair[w];
    const CharCell& sliver = *pair[1 - w];
    const int wideWidth = wide.x1 - wide.x0 - 1;
    if (wideWidth <= (2 * H) / 3 || wideWidth > H) continue;
    if (sliver.x1 - sliver.x0 - 1 > H / 3 || 4 * (sliver.y1 - sliver.y0) < 3 * H) continue;
    if (sliver.confidence >= kFairCharacter) continue;
    return w;
  }
  return -1;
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

// Cells i .. i + 2 cut again into two characters at column cut, over the
// rows of all three, each read by the full classifier.
void ReadTwoHalves(RecognizerContext* context, int i, int cut, CharCell* left, CharCell* right) {
  const CharCell* cells = context->cells;
  CharCell c = cells[i];
  for (int k = i + 1; k <= i + 2; ++k) {
    c.y0 = static_cast<int16_t>(Min(c.y0, cells[k].y0));
    c.y1 = static_cast<int16_t>(Max(c.y1, cells[k].y1));
  }
  *left = c;
  left->x1 = static_cast<int16_t>(cut);
  ReadCellFull(context, left, 0);
  *right = c;
  right->x0 = static_cast<int16_t>(cut);
  right->x1 = cells[i + 2].x1;
  ReadCellFull(context, right, 0);
}

// Three cells about two characters wide, at least one read weakly, none a
// fairly read digit or a confident bracket or colon, cut again into two
// characters near their middle when both read fairly and on average better.
bool RecutThreeAsTwo(RecognizerContext* context, TextWord* word, int first, int i, int H) {
  CharCell* cells = context->cells;
  const int span = cells[i + 2].x1 - cells[i].x0 - 1;
  if (span < (7 * H) / 4 || span > 2 * H + H / 4) return false;
  int sum = 0, weakest = 100;
  for (int k = i; k <= i + 2; ++k) {
    const CharCell& c = cells[k];
    if (c.code[0] == 0 || c.code[0] == ':') return false;
    if ((IsDigit(c.code[0]) || IsBracket(c.code[0])) && c.confidence >= kFairCharacter) return false;
    if (c.x1 - c.x0 - 1 > H + H / 8) return false;
    if (k > i && c.x0 - cells[k - 1].x1 > H / 5) return false;
    sum += c.confidence;
    weakest = Min(weakest, c.confidence);
  }
  if (weakest >= kFairCharacter) return false;
  for (int k = i + 1; k <= i + 2; ++k) {
    if (PieceOfCell(word, first, k) == nullptr) return false;
  }
  const int mid = cells[i].x0 + (cells[i + 2].x1 - cells[i].x0) / 2;
  const int shifts[3] = {0, -H / 8, H / 8};
  int bestSum = (2 * sum) / 3 + 2 * kRecutGain - 1;
  CharCell left{}, right{};
  bool found = false;
  for (int shift : shifts) {
    CharCell l{}, r{};
    ReadTwoHalves(context, i, mid + shift, &l, &r);
    if (KeepBetterCjkPair(l, r, &bestSum, &left, &right)) found = true;
  }
  if (!found) return false;
  WordPiece* owner = PieceOfCell(word, first, i + 2);
  if (RemoveCharCell(context, i + 2) != 1) return false;
  if (owner->charCount > 0) --owner->charCount;
  cells[i] = left;
  cells[i + 1] = right;
  return true;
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
 *   4. Two characters cut into three cells (甘井 as 1, 桫 and F; 中心 as
 *      丨, 铮 and 戡) are cut again: three neighbouring cells together
 *      seven quarters to two and a quarter heights wide, one of them read
 *      weakly and none a fairly read digit or bracket (23 before 楼 stays),
 *      are cut near their middle (and an eighth of the height to either
 *      side); the best cut is kept when both halves read as fair Chinese
 *      characters and on average clearly better than the three cells.
 *   5. Vertical entries are left alone.
 *   6. A heavy or brush face's character may fall apart into a tall sliver
 *      and a part wider than two thirds of the height (厦 as ")" and a weak
 *      辽, 层 as ")" and a reading of nothing): two such cells are tried
 *      too when the sliver is at most a third of the height wide, at least
 *      three quarters of it tall, and read only weakly (a fair digit,
 *      1 before 楼, or a fair bracket, the left of 电 in a label, is no
 *      sliver). Their join is taken when
 *      it reads as a Chinese character above the weak level and better
 *      than the wide part alone; the joins of such cuts read between 27 and
 *      37 on the tuning range, below the fair level, and mostly right.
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
      const int sliverWide = n == 2 ? SliverBesideWideCell(cells[i], cells[j], H) : -1;
      int best = 0, digits = 0, chinese = 0;
      for (int k = i; k <= j && fit; ++k) {
        const CharCell& c = cells[k];
        if (c.code[0] == 0 || c.code[0] == ':') fit = false;
        if (c.x1 - c.x0 - 1 > (2 * H) / 3 && (sliverWide < 0 || k != i + sliverWide)) fit = false;
        if (k > i && c.x0 - cells[k - 1].x1 > H / 5) fit = false;
        if (IsDigit(c.code[0])) ++digits;
        if (IsCjkOrAbove(c.code[0])) ++chinese;
        best = Max(best, c.confidence);
      }
      if (!fit || digits == n) continue;
      const CharCell joined = JoinedRead(context, i, j);
      if (!IsCjkOrAbove(joined.code[0]) || joined.confidence <= kWeakJoin) continue;
      if (chinese == n && joined.confidence <= best) continue;
      if (sliverWide >= 0 && joined.confidence <= cells[i + sliverWide].confidence) continue;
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
  for (int i = first; i + 2 < end; ++i) {
    if (RecutThreeAsTwo(context, word, first, i, H)) {
      --end;
      ++joins;
      ++i;
    }
  }
  return joins;
}

bool KeepBetterCjkPair(const CharCell& l, const CharCell& r, int* bestSum, CharCell* left, CharCell* right) {
  if (!IsCjkOrAbove(l.code[0]) || !IsCjkOrAbove(r.code[0])) return false;
  if (l.confidence < kFairCharacter || r.confidence < kFairCharacter) return false;
  if (l.confidence + r.confidence <= *bestSum) return false;
  *bestSum = l.confidence + r.confidence;
  *left = l;
  *right = r;
  return true;
}

}  // namespace engine
