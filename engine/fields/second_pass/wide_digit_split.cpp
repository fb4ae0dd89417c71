// wide_digit_split.cpp: two touching digits read as one wide digit, split.
//
//   int  SplitWideDigitCells()

#include "engine/fields/second_pass/wide_digit_split.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/mail_cell_readings.h"
#include "engine/recognition/language_models.h"

namespace engine {

namespace {

// A cell n times the median digit ink width, less kBelowShare to plus
// kAboveShare, holds n digits (n digits and the gaps between them are about
// n times one): two from 1.7 to 2.6 widths, three from 2.7 to 3.6, four from
// 3.7 to 4.6.
constexpr float kBelowShare = 0.3f;
constexpr float kAboveShare = 0.6f;
constexpr int kMostDigitsInCell = 4;
// Each half must read as a digit this well (a digit's distance to its
// reading is some hundreds; see RecutTouchingDigits).
constexpr int kSureDigitDistance = 500;

// Ink box of columns first .. last; width 0 without ink.
InkBox InkOf(const LineContext* ctx, int first, int last) {
  InkBox box{};
  if (MeasureInkBox(ctx, first, last, &box) != 1) box.width = 0;
  return box;
}

// The ink width of each path cell holding a digit other than 1, 0 for the
// other cells and for a cell without ink.
std::vector<int> DigitInkWidths(const LineContext* ctx) {
  std::vector<int> widths(ctx->path.count, 0);
  for (size_t i = 0; i < widths.size(); ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (IsDigit(ch.code) && ch.code != '1') widths[i] = InkOf(ctx, ch.startColumn, ch.endColumn).width;
  }
  return widths;
}

// The median of the digit ink widths other than cell k's; 0 for fewer than
// three of them.
int MedianDigitWidthBesides(const std::vector<int>& digitWidths, int k) {
  std::vector<int> widths;
  for (int i = 0; i < static_cast<int>(digitWidths.size()); ++i) {
    if (i != k && digitWidths[static_cast<size_t>(i)] > 0) widths.push_back(digitWidths[static_cast<size_t>(i)]);
  }
  if (widths.size() < 3) return 0;
  std::sort(widths.begin(), widths.end());
  return widths[widths.size() / 2];
}

// The digits a cell of the given ink width holds by the line's median digit
// width; 0 when it is not clearly a whole number of digits, or one.
int DigitsInWidth(int width, int median) {
  for (int n = 2; n <= kMostDigitsInCell; ++n) {
    if (width >= (n - kBelowShare) * median && width <= (n + kAboveShare) * median) return n;
  }
  return 0;
}

// The column of least ink within a sixth of the span either side of middle,
// the one nearest middle among equals (for the halves of first .. last: its
// middle third).
int WeakestColumnNear(const LineContext* ctx, int first, int last, int middle, int span) {
  int best = -1, bestInk = 0;
  for (int c = std::max(first, middle - span / 6); c <= std::min(last, middle + span / 6); ++c) {
    const int ink = ColumnInkAt(ctx, c);
    if (best < 0 || ink < bestInk || (ink == bestInk && std::abs(c - middle) < std::abs(best - middle))) {
      best = c;
      bestInk = ink;
    }
  }
  return best;
}

// The first digit reading of columns first .. last; false without one read
// within kSureDigitDistance.
bool ReadSureDigit(LineContext* ctx, int first, int last, uint16_t* code, int32_t* distance) {
  CellReadings r;
  ReadColumnsIn(ctx, first, last, 1, kCharsetDigits, &r);
  if (r.count <= 0 || !IsDigit(r.codes[0]) || r.distances[0] > kSureDigitDistance) return false;
  *code = r.codes[0];
  *distance = r.distances[0];
  return true;
}

// The most ink of a column within a span either side of column c.
int MostInkNear(const LineContext* ctx, int first, int last, int c, int span) {
  int most = 0;
  for (int x = std::max(first, c - span); x <= std::min(last, c + span); ++x) most = std::max(most, ColumnInkAt(ctx, x));
  return most;
}

// Cell k, whose ink holds n digits, cut at the weakest column near each
// n-th of its ink into n cells that each read surely as a digit; the cells
// it became, or 0 when it stays one. A cut among more than two digits must
// fall in a dip of the ink (at most three quarters of the most ink of a
// column within a digit's width of it): a wide glyph cut at its weakest
// column by chance has no such dip.
int SplitIntoDigits(LineContext* ctx, int k, const InkBox& ink, int n, int stem) {
  if (ctx->path.count + static_cast<uint64_t>(n - 1) > static_cast<uint64_t>(kTinyCapacity)) return 0;
  const S_Character cell = ctx->path.items[k];
  const int inkFirst = ink.left, inkLast = ink.left + ink.width - 1;
  std::vector<int> ends;  // the last column of each piece
  for (int i = 1; i < n; ++i) {
    const int cut = WeakestColumnNear(ctx, inkFirst, inkLast, inkFirst + i * ink.width / n, 2 * ink.width / n);
    const int from = ends.empty() ? inkFirst : ends.back() + 1;
    if (cut < 0 || cut - from + 1 < stem) return 0;
    if (n > 2 && 4 * ColumnInkAt(ctx, cut) > 3 * MostInkNear(ctx, inkFirst, inkLast, cut, ink.width / n)) return 0;
    ends.push_back(cut);
  }
  if (inkLast - ends.back() < stem) return 0;
  ends.push_back(cell.endColumn);
  std::vector<uint16_t> codes(static_cast<size_t>(n));
  std::vector<int32_t> distances(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int first = i == 0 ? cell.startColumn : ends[static_cast<size_t>(i) - 1] + 1;
    if (!ReadSureDigit(ctx, first, ends[static_cast<size_t>(i)], &codes[static_cast<size_t>(i)],
                       &distances[static_cast<size_t>(i)])) {
      return 0;
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    const size_t at = static_cast<size_t>(i);
    if (!SplitPathCell(ctx, k + i, ends[at], codes[at], distances[at], codes[at + 1], distances[at + 1])) return 0;
  }
  return n;
}

}  // namespace

/*
 * SplitWideDigitCells
 *   ctx   the decoded line; its path may gain cells, its work image is
 *         overwritten
 * Returns the cells split.
 * Notes:
 *   1. RecutTouchingDigits moves a cut between two digit cells; a pair the
 *      decoder took for one glyph has no cut to move, and is found by its
 *      width against the line's other digits instead.
 *   2. Two touching digits join where their round sides meet, a column or
 *      two of little ink; the weakest column of the middle third is that
 *      join.
 *   3. A wide digit of the face itself (a '0' of a wide face, a '4' with a
 *      long bar) is measured against digits of the same face, and its
 *      halves do not both read surely as digits.
 *   4. A cell of two to four digits may come back as any digit, a '1' too
 *      ("31" read as one '1'): its width, not its reading, tells.
 */
int SplitWideDigitCells(LineContext* ctx) {
  if (ctx == nullptr || !IsNumberField(ctx->fieldCode)) return 0;
  if (ctx->classifier == nullptr && ctx->classify == nullptr) return 0;
  ComputeColumnInk(ctx);
  const int stem = std::max(3, ctx->charHeight / 5);
  int split = 0;
  std::vector<int> digitWidths = DigitInkWidths(ctx);  // measured again after a split
  for (int k = 0; k < static_cast<int>(ctx->path.count); ++k) {
    const S_Character cell = ctx->path.items[k];
    if (!IsDigit(cell.code)) continue;
    const int median = MedianDigitWidthBesides(digitWidths, k);
    if (median <= 0) continue;
    const InkBox ink = InkOf(ctx, cell.startColumn, cell.endColumn);
    const int n = DigitsInWidth(ink.width, median);
    if (n < 2) continue;
    const int pieces = SplitIntoDigits(ctx, k, ink, n, stem);
    if (pieces < 2) continue;
    digitWidths = DigitInkWidths(ctx);
    ++split;
    k += pieces - 1;
  }
  return split;
}

}  // namespace engine
