// Contour re-cutting of weak Latin cells.
//
//   void  SplitTouchingCells()
//   int   MeasureColumnInk()
//   void  SplitCellAtContourGap(), SplitCellByDescendingPath(),
//         SplitCellByAscendingPath(), SplitCellAtThinBridge(),
//         SplitOffHorizontalStroke()
//
// Works on the block image rather than on the classifier's glyph profiles:
// for each tall, uncertain cell of a word the first and last ink row of every
// column inside its box are recorded (ColumnInkTop, ColumnInkBottom, indexed
// by block column), and five splitters look for a join between two letters.
// Notation: a, e the cell's box edges as block columns, r0, rE its box edges
// as block rows, h = y1 - y0.

#include "engine/recognition/contour_recut.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/image/box_lookup.h"
#include "engine/image/ink_tighten.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/latin_word_fix.h"
#include "engine/recognition/line_table.h"
#include "engine/recognition/uncertain_code.h"

namespace engine {

namespace {

constexpr uint16_t kShi = 0x5341;  // 十, read for a plus sign
constexpr int kMaxPieceCells = 38;
constexpr int kMaxPieceCellsLastPass = 37;

struct Cell {
  RecognizerContext* ctx;
  int a, e, r0, rE, h;
  int Top(int k) const { return k >= 0 && k < kColumnInkSlots ? ctx->ColumnInkTop[k] : 0; }
  int Bot(int k) const { return k >= 0 && k < kColumnInkSlots ? ctx->ColumnInkBottom[k] : 0; }
  bool Empty(int k) const { return Top(k) > Bot(k); }
  // Block pixel (k, r) is ink; outside the block counts as paper.
  bool Ink(int k, int r) const {
    if (ctx->curBlockImage == nullptr || k < 0 || r < 0 || k >= ctx->curBlockWidth || r >= ctx->curBlockHeight) return false;
    return ctx->curBlockImage[static_cast<long>(r) * ctx->curBlockWidth + k] == 0;
  }
};

Cell Describe(RecognizerContext* context, const CharCell& c) {
  return Cell{context, c.x0 - context->curBlockX0, c.x1 - context->curBlockX0, c.y0 - context->curBlockY0,
              c.y1 - context->curBlockY0, c.y1 - c.y0};
}

bool IsSelected(const CharCell& c, bool fourRule) {
  const int h = c.y1 - c.y0;
  if (h <= 18) return false;
  if (c.code[0] == 'Z' && h > c.x1 - c.x0) return false;
  if (IsUncertainCell(&c)) return true;
  return fourRule && c.code[0] == '4' && 3 * (h - 1) / 4 < c.x1 - c.x0 - 1;
}

// Opens a cell after index and gives the two parts their columns (block
// columns leftEnd and rightStart); both keep the rows. False with a full table.
bool Cut(RecognizerContext* context, WordPiece* piece, int index, int leftEnd, int rightStart) {
  if (context->cellCount >= kCellInsertLimit || InsertCharCell(context, index) < 0) return false;
  CharCell* cells = context->cells;
  cells[index].x1 = static_cast<int16_t>(context->curBlockX0 + leftEnd);
  cells[index + 1].x0 = static_cast<int16_t>(context->curBlockX0 + rightStart);
  ++piece->charCount;
  return true;
}

void Tighten(RecognizerContext* context, CharCell* c) {
  if (FindBlockOfCell(context, c) == 1) TightenCellBox(context, c);
}

bool ClearMaxTop(const Cell& k, int i) {
  return k.Top(i) >= k.Top(i - 1) && k.Top(i) >= k.Top(i + 1) &&
         ((k.Top(i) > k.Top(i - 2) && k.Top(i) > k.Top(i + 2) + 1) || (k.Top(i) > k.Top(i - 2) + 1 && k.Top(i) > k.Top(i + 2)));
}
bool ClearMinBot(const Cell& k, int i) {
  return k.Bot(i) <= k.Bot(i - 1) && k.Bot(i) <= k.Bot(i + 1) &&
         ((k.Bot(i) < k.Bot(i - 2) && k.Bot(i) < k.Bot(i + 2) - 1) || (k.Bot(i) < k.Bot(i - 2) - 1 && k.Bot(i) < k.Bot(i + 2)));
}

// A paper path through the cell from c (downward from the top rows, or
// upward from the bottom rows). Returns the column where it came through, or
// -1 when it is blocked.
int FollowPath(const Cell& k, int c, bool down) {
  const int mid = (k.r0 + k.rE) / 2;
  int x = c;
  int step = 0;
  for (int r = down ? k.r0 + 2 : k.rE - 2; down ? r < k.rE : r > k.r0; r += down ? 1 : -1, ++step) {
    if (k.Ink(x, r)) {
      if (x - 1 >= c && !k.Ink(x - 1, r)) {
        --x;
      } else if (x + 1 <= k.e - 1 && !k.Ink(x + 1, r)) {
        ++x;
      } else {
        return -1;
      }
    }
    if (step % 3 == 2) {
      if (x + 1 <= k.e - 1) ++x;
      if (down && r > mid && r >= k.Bot(x)) return x;
      if (!down && r < mid && r <= k.Top(x)) return x;
    }
  }
  return x;
}

void ReadPair(RecognizerContext* context, int index) {
  ReadCell(context, &context->cells[index], 0);
  ReadCell(context, &context->cells[index + 1], 0);
}

// A thin column of the stroke search: ink no more than 5h/16 rows high.
bool ThinColumn(const Cell& k, int x) { return !k.Empty(x) && 16 * (k.Bot(x) - k.Top(x)) <= 5 * k.h; }

bool ShowsNotch(const Cell& k, int x) {
  const bool dip = (k.Bot(x) < k.Bot(x - 1) - 1 && k.Bot(x) <= k.Bot(x + 1)) ||
                   (k.Bot(x) <= k.Bot(x - 1) && k.Bot(x) < k.Bot(x + 1) - 1);
  const bool bump = (k.Top(x) > k.Top(x - 1) + 1 && k.Top(x) >= k.Top(x + 1)) ||
                    (k.Top(x) >= k.Top(x - 1) && k.Top(x) > k.Top(x + 1) + 1);
  return dip || bump;
}

// Reads a copy of cell index over block columns x0 .. x1 (exclusive edges).
CharCell Probe(RecognizerContext* context, int index, int x0, int x1) {
  CharCell probe = context->cells[index];
  probe.x0 = static_cast<int16_t>(context->curBlockX0 + x0);
  probe.x1 = static_cast<int16_t>(context->curBlockX0 + x1);
  ReadCell(context, &probe, 0);
  return probe;
}

bool ReadsPlus(const CharCell& c) { return c.code[0] == '+' || c.code[0] == kShi; }

// A "-" stroke cell close under the next cell's top is an underscore.
void DashOrUnderscore(RecognizerContext* context, int stroke) {
  CharCell* cells = context->cells;
  if (stroke + 1 >= context->cellCount || cells[stroke].code[0] != '-') return;
  const int h = cells[stroke].y1 - cells[stroke].y0;
  const int hn = cells[stroke + 1].y1 - cells[stroke + 1].y0;
  (void)h;
  if (cells[stroke].y1 - cells[stroke + 1].y0 <= hn / 3) cells[stroke].code[0] = '_';
}

}  // namespace

/*
 * MeasureColumnInk
 *   context   the recognizer context
 *   i         the cell
 * Returns 1, or 0 when nothing was recorded.
 * Notes:
 *   1. Columns are block columns; the arrays hold kColumnInkSlots of them, a
 *      page's width. A cell whose columns reach past them (a malformed box)
 *      is left unmeasured rather than written past the arrays.
 */
int MeasureColumnInk(RecognizerContext* context, int i) {
  if (context == nullptr || context->cells == nullptr || i < 0 || i >= context->cellCount) return 0;
  const CharCell& c = context->cells[i];
  if (FindBlockOfCell(context, &c) != 1 || context->curBlockImage == nullptr) return 0;
  const Cell k = Describe(context, c);
  if (k.a < -1 || k.e > kColumnInkSlots || k.a >= k.e) return 0;
  for (int x = k.a + 1; x < k.e; ++x) {
    int top = k.rE, bottom = k.r0;
    for (int r = k.r0 + 1; r < k.rE; ++r) {
      if (k.Ink(x, r)) {
        if (top == k.rE) top = r;
        bottom = r;
      }
    }
    context->ColumnInkTop[x] = static_cast<int16_t>(top);
    context->ColumnInkBottom[x] = static_cast<int16_t>(bottom);
  }
  return 1;
}

/*
 * SplitCellAtContourGap
 *   Notes:
 *     1. An empty column inside the cell separates two letters outright.
 *     2. Otherwise a column whose ink does not overlap its neighbour's, or a
 *        clear notch from below or above, is where two letters meet.
 *     3. "m" cut into "n" and a stroke is one "m" after all.
 */
void SplitCellAtContourGap(RecognizerContext* context, WordPiece* piece, int& index) {
  if (context == nullptr || piece == nullptr || index < 0 || index >= context->cellCount) return;
  CharCell* cells = context->cells;
  const Cell k = Describe(context, cells[index]);
  int leftEnd = -1, rightStart = -1;
  for (int x = k.a + 2; x < k.e - 1; ++x) {
    if (!k.Empty(x)) continue;
    int g = x;
    while (g + 1 < k.e && k.Empty(g + 1)) ++g;
    if (g + 1 < k.e) {  // ink follows the gap inside the cell
      leftEnd = x;
      rightStart = g;
    }
    break;
  }
  if (leftEnd < 0 && k.e - k.a > 8) {
    for (int x = k.a + 4; x < k.e - 4 && leftEnd < 0; ++x) {
      if (k.Empty(x - 1) || k.Empty(x) || k.Empty(x + 1)) continue;
      if (k.Bot(x) < k.Top(x - 1) || k.Bot(x) < k.Top(x + 1)) {
        int j = x;
        while (j + 1 < k.e - 4 && !(k.Top(j) <= k.Bot(j + 1) && k.Top(j + 2) <= k.Bot(j + 1))) ++j;
        leftEnd = rightStart = j;
      } else if (k.Bot(x) < k.Bot(x - 1) - 2 && k.Bot(x) < k.Bot(x + 1) - 2 &&
                 (ClearMaxTop(k, x - 1) || ClearMaxTop(k, x) || ClearMaxTop(k, x + 1))) {
        leftEnd = rightStart = x;
      } else if (k.Top(x) > k.Top(x - 1) + 2 && k.Top(x) > k.Top(x + 1) + 2 &&
                 (ClearMinBot(k, x - 1) || ClearMinBot(k, x) || ClearMinBot(k, x + 1))) {
        leftEnd = rightStart = x;
      }
    }
  }
  if (leftEnd < 0) return;
  const CharCell before = cells[index];
  if (!Cut(context, piece, index, leftEnd, rightStart)) return;
  ReadPair(context, index);
  if (before.code[0] == 'm' && cells[index].code[0] == 'n' && IsThinStrokeChar(cells[index + 1].code[0])) {
    RemoveCharCell(context, index + 1);
    --piece->charCount;
    CharCell& c = cells[index];
    c.x1 = before.x1;
    c.code[0] = 'm';
    for (int j = 1; j < kCellCandidates; ++j) c.code[j] = 0;
    c.confidence = 80;
    c.count = 1;
    return;
  }
  index -= 1;
}

/*
 * SplitCellByDescendingPath / SplitCellByAscendingPath
 *   Notes:
 *     1. A path of paper pixels that gets from one side of the cell to the
 *        middle and past the ink of its column runs between two letters.
 *     2. The parts' edges follow the contours next to the path; a right part
 *        much shorter than the left after a descending cut starts at the left
 *        part's end instead.
 */
void SplitCellByDescendingPath(RecognizerContext* context, WordPiece* piece, int& index) {
  if (context == nullptr || piece == nullptr || index < 0 || index >= context->cellCount) return;
  CharCell* cells = context->cells;
  const Cell k = Describe(context, cells[index]);
  if (k.e - k.a <= 6) return;
  for (int c = k.a + 2; c < k.e - 4; ++c) {
    if (k.Ink(c, k.r0 + 1)) continue;
    const int p = FollowPath(k, c, true);
    if (p < 0) continue;
    int leftEnd = c;
    for (int x = c; x <= p; ++x) {
      if (k.Top(x + 1) + 1 < k.Top(x)) {
        leftEnd = x;
        break;
      }
    }
    int rightStart = p;
    while (rightStart - 1 > leftEnd && k.Bot(rightStart - 1) <= k.Bot(rightStart) + 1) --rightStart;
    if (!Cut(context, piece, index, leftEnd, rightStart)) return;
    ReadCell(context, &cells[index], 0);
    CharCell& right = cells[index + 1];
    Tighten(context, &right);
    if (cells[index].y1 - right.y1 > k.h / 8) right.x0 = cells[index].x1;
    ReadCell(context, &right, 0);
    index -= 1;
    return;
  }
}

void SplitCellByAscendingPath(RecognizerContext* context, WordPiece* piece, int& index) {
  if (context == nullptr || piece == nullptr || index < 0 || index >= context->cellCount) return;
  CharCell* cells = context->cells;
  const Cell k = Describe(context, cells[index]);
  if (k.e - k.a <= 6) return;
  for (int c = k.a + 2; c < k.e - 2; ++c) {
    if (k.Ink(c, k.rE - 1)) continue;
    const int p = FollowPath(k, c, false);
    if (p < 0) continue;
    int leftEnd = c;
    for (int x = c; x <= p; ++x) {
      if (k.Bot(x + 1) > k.Bot(x) + 1) {
        leftEnd = x;
        break;
      }
    }
    int rightStart = p;
    while (rightStart - 1 > leftEnd && k.Top(rightStart) <= k.Top(rightStart - 1) + 1) --rightStart;
    if (!Cut(context, piece, index, leftEnd, rightStart)) return;
    ReadCell(context, &cells[index], 0);
    Tighten(context, &cells[index + 1]);
    ReadCell(context, &cells[index + 1], 0);
    index -= 1;
    return;
  }
}

/*
 * SplitCellAtThinBridge
 *   Notes:
 *     1. A column with no ink between its first and last inner rows, or with
 *        a short run of ink beside a column of paper, is a bridge between two
 *        letters; the last such column found is cut.
 */
void SplitCellAtThinBridge(RecognizerContext* context, WordPiece* piece, int& index) {
  if (context == nullptr || piece == nullptr || index < 0 || index >= context->cellCount) return;
  CharCell* cells = context->cells;
  const Cell k = Describe(context, cells[index]);
  int leftEnd = -1, rightStart = -1;
  auto paperRows = [&](int x, int from, int to) {
    for (int r = from; r <= to; ++r) {
      if (k.Ink(x, r)) return false;
    }
    return true;
  };
  for (int x = k.a + 4; x < k.e - 3; ++x) {
    if (k.Ink(x, k.r0 + 1) || k.Ink(x, k.rE - 1)) continue;
    int s = -1, z = -1;
    for (int r = k.r0 + 2; r <= k.rE - 2; ++r) {
      if (k.Ink(x, r)) {
        if (s < 0) s = r;
        z = r;
      }
    }
    if (s < 0) {
      leftEnd = rightStart = x;
      continue;
    }
    if ((z + 1) - (s - 1) >= 2 * (k.rE - k.r0) / 3) continue;
    auto clear = [&](int col) {
      return paperRows(col, s - 1, z) && (!k.Ink(col, s - 2) || !k.Ink(col, s - 3)) &&
             (!k.Ink(col, z + 1) || !k.Ink(col, z + 2));
    };
    const bool found = leftEnd >= 0;
    if (clear(x - 1)) {
      leftEnd = x - 1;
      rightStart = x;
    } else if (!found && clear(x - 2) && clear(x - 1)) {
      leftEnd = x - 2;
      rightStart = x;
    } else if (!found && clear(x + 1)) {
      leftEnd = x;
      rightStart = x + 1;
    } else if (!found && clear(x + 2)) {
      leftEnd = x;
      rightStart = x + 2;
    }
  }
  if (leftEnd < 0) return;
  if (!Cut(context, piece, index, leftEnd, rightStart)) return;
  ReadCell(context, &cells[index], 0);
  Tighten(context, &cells[index + 1]);
  ReadCell(context, &cells[index + 1], 0);
  index -= 1;
}

/*
 * SplitOffHorizontalStroke
 *   Notes:
 *     1. A run of thin columns whose ink stays in one flat band is a dash,
 *        an underscore or a bar touching a letter; its ends are moved to the
 *        contour notches where it meets the letter.
 *     2. A stroke at the left edge may be the bar of a "+", read as such
 *        when a probe over it and its cross stroke says so.
 *     3. A dash close under the next letter's top is an underscore.
 */
void SplitOffHorizontalStroke(RecognizerContext* context, WordPiece* piece, int& index) {
  if (context == nullptr || piece == nullptr || index < 0 || index >= context->cellCount) return;
  CharCell* cells = context->cells;
  const Cell k = Describe(context, cells[index]);
  const int h = k.h;
  const int limit = 5 * h / 16;
  int start = -1, end = -1, bandTop = 0, bandBot = 0;
  for (int x = k.a + 1; x < k.e && start < 0;) {
    if (!ThinColumn(k, x) || k.Bot(x) >= k.r0 + 3 * h / 4) {
      ++x;
      continue;
    }
    int top = k.Top(x), bot = k.Bot(x);
    int y = x + 1;
    while (y < k.e && ThinColumn(k, y) && k.Bot(y) < k.r0 + 3 * h / 4 && k.Top(y) >= top - 1 && k.Bot(y) <= bot + 1) {
      const int t2 = k.Top(y) < top ? k.Top(y) : top;
      const int b2 = k.Bot(y) > bot ? k.Bot(y) : bot;
      if (b2 - t2 + 1 > limit) break;
      top = t2;
      bot = b2;
      ++y;
    }
    const int length = y - x;
    const int band = bot - top + 1;
    if (band >= 2 && (4 * length > 5 * band || y - 1 == k.e - 1)) {
      start = x;
      end = y - 1;
      bandTop = top;
      bandBot = bot;
    }
    x = y;
  }
  if (start < 0) return;
  const int band = bandBot - bandTop + 1;
  if (2 * (k.e - 1 - end) <= band) end = k.e - 1;
  if (start == k.a + 1 && end == k.e - 1) return;
  auto adjustEnd = [&](int from, int to) {
    for (int x = from; x >= to; --x) {
      if (ShowsNotch(k, x)) return x;
    }
    return from;
  };
  auto adjustStart = [&](int from, int to) {
    for (int x = from; x <= to; ++x) {
      if (ShowsNotch(k, x)) return x;
    }
    return from;
  };
  if (start == k.a + 1) {
    const int strokeEnd = end == k.e - 1 ? end : adjustEnd(end, start + band);
    const int run = end - start + 1;
    int reach = strokeEnd + 3 * run / 2;
    const int most = strokeEnd + 5 * run / 2 < k.e - 2 ? strokeEnd + 5 * run / 2 : k.e - 2;
    while (reach < most && k.Bot(reach + 1) - k.Top(reach + 1) > k.Bot(reach) - k.Top(reach)) ++reach;
    if (reach > k.e - 2) reach = k.e - 2;
    const CharCell probe = Probe(context, index, k.a, reach + 1);
    const int cut = ReadsPlus(probe) ? reach + 1 : strokeEnd + 1;
    if (!Cut(context, piece, index, cut, cut)) return;
    if (ReadsPlus(probe)) {
      const int16_t x1 = cells[index].x1;
      cells[index] = probe;
      cells[index].x1 = x1;
      if (cells[index].confidence < 26) cells[index].confidence = 26;
    } else {
      ReadCell(context, &cells[index], 0);
    }
    ReadCell(context, &cells[index + 1], 0);
    DashOrUnderscore(context, index);
    index += 1;
    return;
  }
  if (end == k.e - 1) {
    const int strokeStart = adjustStart(start, k.e - 1 - band);
    if (!Cut(context, piece, index, strokeStart, strokeStart)) return;
    ReadPair(context, index);
    DashOrUnderscore(context, index + 1);
    index += 1;
    return;
  }
  if (start >= k.a + h / 3 && end <= k.e - h / 3 && k.e - k.a > h) {
    const int s2 = adjustStart(start, k.e - 1 - band);
    const int e2 = adjustEnd(end, start + band);
    const CharCell plus = Probe(context, index, k.a, e2 + 1);
    if (ReadsPlus(plus)) {
      if (!Cut(context, piece, index, e2 + 1, e2 + 1)) return;
      const int16_t x1 = cells[index].x1;
      cells[index] = plus;
      cells[index].x1 = x1;
      if (cells[index].confidence < 26) cells[index].confidence = 26;
      ReadCell(context, &cells[index + 1], 0);
      index += 1;
      return;
    }
    if (context->cellCount + 2 > kCellInsertLimit) return;
    Cut(context, piece, index, s2, s2);
    Cut(context, piece, index + 1, e2 + 1, e2 + 1);
    for (int j = 0; j < 3; ++j) ReadCell(context, &cells[index + j], 0);
    if (cells[index + 1].code[0] != '-' && cells[index].confidence > 25) {
      const CharCell over = Probe(context, index, k.a, e2 + 1);
      if (over.confidence > 25) {
        const int16_t x1 = cells[index + 1].x1;
        cells[index] = over;
        cells[index].x1 = x1;
        RemoveCharCell(context, index + 1);
        --piece->charCount;
        index += 1;
        return;
      }
    }
    DashOrUnderscore(context, index + 1);
    index += 2;
  }
}

namespace {

// Readings of thin letters and digits, which two stems of one letter imitate.
bool IsThinReading(uint16_t c) {
  return c == 'i' || c == 'l' || c == 'I' || c == '1' || c == 'j' || c == 'f' || c == 't' || c == 'r';
}

bool IsLetterOrDigit(uint16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Median width of the word's cells read clearly (confidence 26 or more) as
// letters or digits other than thin ones, 0 with fewer than four; *tallest
// receives the height of the word's tallest cell.
int TypicalLetterWidth(const RecognizerContext* context, const TextWord* word, int first, int* tallest) {
  constexpr int kSamples = 64;
  int widths[kSamples];
  int n = 0, end = first;
  for (int p = 0; p < word->pieceCount && p < kPiecesPerWord; ++p) end += word->pieces[p]->charCount;
  if (end > context->cellCount) end = context->cellCount;
  *tallest = 0;
  for (int i = first; i < end; ++i) *tallest = std::max(*tallest, context->cells[i].y1 - context->cells[i].y0);
  for (int i = first; i < end && n < kSamples; ++i) {
    const CharCell& c = context->cells[i];
    if (c.confidence >= 26 && IsLetterOrDigit(c.code[0]) && !IsThinReading(c.code[0])) widths[n++] = c.x1 - c.x0;
  }
  if (n < 4) return 0;
  std::nth_element(widths, widths + n / 2, widths + n);
  return widths[n / 2];
}

// Note 4: whole, cell p before a splitter cut it into cells p and p + 1
// (grown 1), no wider than letter and cut into two thin readings, is one
// letter whose stems stand apart (the thin arch of a bold serif u, n or h
// breaks when printed small: lutex read flltex, hq llq). It is put back
// whole; returns true then. A part read i or j keeps the cut: its dot shows
// a letter of its own. So do two parts both nearly as tall as the word's
// tallest cell (tallest): stems of u, n or h stand at least one of them at
// the small letters' height, while il or ll of small print, whose dot is
// lost, are both tall.
bool KeepLetterOverThinHalves(RecognizerContext* context, WordPiece* piece, int p, int grown, const CharCell& whole,
                              int letter, int tallest) {
  if (grown != 1 || letter <= 0 || p + 1 >= context->cellCount) return false;
  if (whole.x1 - whole.x0 > letter + 1) return false;
  for (int k = p; k <= p + 1; ++k) {
    const uint16_t c = context->cells[k].code[0];
    if (!IsThinReading(c) || c == 'i' || c == 'j') return false;  // a dot is no stem's
  }
  const CharCell& a = context->cells[p];
  const CharCell& b = context->cells[p + 1];
  const int low = std::min(a.y1 - a.y0, b.y1 - b.y0);
  if (5 * low >= 4 * tallest) return false;
  if (RemoveCharCell(context, p + 1) != 1) return false;
  --piece->charCount;
  context->cells[p] = whole;
  return true;
}

}  // namespace

/*
 * SplitTouchingCells
 *   context   the recognizer context
 *   word      the word
 *   first     the word's first cell
 * Notes:
 *   1. Only tall cells (more than 18 rows) with an uncertain reading are
 *      examined, and wide "4"s (a dash touching a digit) by the contour pass
 *      and the stroke splitter; a "Z" taller than wide is left alone.
 *   2. The contours are measured once per word; the splitters cut the same
 *      pixels, so the columns stay valid for the parts.
 *   3. A weak "+" of plus proportions is raised to 26 before the stroke
 *      splitter, so that it is not cut apart.
 *   4. A cell no wider than the word's letters that a splitter cuts into two
 *      thin letters is put back whole (KeepLetterOverThinHalves).
 */
void SplitTouchingCells(RecognizerContext* context, TextWord* word, int first) {
  if (context == nullptr || word == nullptr || context->cells == nullptr || first < 0) return;
  std::memset(context->ColumnInkTop, 0, sizeof context->ColumnInkTop);
  std::memset(context->ColumnInkBottom, 0, sizeof context->ColumnInkBottom);
  CharCell* cells = context->cells;
  int tallest = 0;
  const int letter = TypicalLetterWidth(context, word, first, &tallest);
  using Splitter = void (*)(RecognizerContext*, WordPiece*, int&);
  const Splitter splitters[4] = {SplitCellAtContourGap, SplitCellByDescendingPath, SplitCellByAscendingPath,
                                 SplitCellAtThinBridge};
  for (int pass = 0; pass <= 5; ++pass) {
    int start = first;
    for (int p = 0; p < word->pieceCount && p < kPiecesPerWord; ++p) {
      WordPiece* piece = word->pieces[p];
      const int most = pass == 5 ? kMaxPieceCellsLastPass : kMaxPieceCells;
      if (piece->charCount > most) {
        start += piece->charCount;
        continue;
      }
      for (int i = start; i < start + piece->charCount && i < context->cellCount; ++i) {
        CharCell& c = cells[i];
        if (pass == 0) {
          if (IsSelected(c, true)) MeasureColumnInk(context, i);
          continue;
        }
        if (pass == 5) {
          const int w = c.x1 - c.x0 - 1, hh = c.y1 - c.y0 - 1;
          if (ReadsPlus(c) && 8 * w <= 9 * hh && c.confidence < 26) c.confidence = 26;
          if (!IsSelected(c, true) || c.y1 - c.y0 >= 38) continue;
        } else if (!IsSelected(c, false)) {
          continue;
        }
        if (FindBlockOfCell(context, &c) != 1) continue;
        const Cell k = Describe(context, c);
        if (k.a < -1 || k.e > kColumnInkSlots) continue;
        const int before = context->cellCount, at = i;
        const CharCell whole = c;
        if (pass == 5) {
          SplitOffHorizontalStroke(context, piece, i);
        } else {
          splitters[pass - 1](context, piece, i);
        }
        const int grown = context->cellCount - before;
        if (KeepLetterOverThinHalves(context, piece, at, grown, whole, letter, tallest)) i = at;  // note 4
        if (i < start - 1) i = start - 1;
      }
      start += piece->charCount;
    }
  }
}

}  // namespace engine
