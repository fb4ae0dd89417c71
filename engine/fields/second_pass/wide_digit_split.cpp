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

// A cell this many times the median digit ink width or more holds two digits
// (two digits and the gap between them are about twice one); past the upper
// bound it is more than two.
constexpr float kMinWideShare = 1.7f;
constexpr float kMaxWideShare = 2.6f;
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

// The column of least ink in the middle third of first .. last, the one
// nearest the middle among equals.
int WeakestColumn(const LineContext* ctx, int first, int last) {
  const int span = last - first + 1;
  const int mid = first + span / 2;
  int best = -1, bestInk = 0;
  for (int c = first + span / 3; c <= last - span / 3; ++c) {
    const int ink = ColumnInkAt(ctx, c);
    if (best < 0 || ink < bestInk || (ink == bestInk && std::abs(c - mid) < std::abs(best - mid))) {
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
    if (!IsDigit(cell.code) || cell.code == '1') continue;
    const int median = MedianDigitWidthBesides(digitWidths, k);
    if (median <= 0) continue;
    const InkBox ink = InkOf(ctx, cell.startColumn, cell.endColumn);
    if (ink.width < kMinWideShare * median || ink.width > kMaxWideShare * median) continue;
    const int inkFirst = ink.left, inkLast = ink.left + ink.width - 1;
    const int cut = WeakestColumn(ctx, inkFirst, inkLast);
    if (cut < 0 || cut - inkFirst + 1 < stem || inkLast - cut < stem) continue;
    uint16_t left = 0, right = 0;
    int32_t leftDistance = 0, rightDistance = 0;
    const bool sure = ReadSureDigit(ctx, cell.startColumn, cut, &left, &leftDistance) &&
                      ReadSureDigit(ctx, cut + 1, cell.endColumn, &right, &rightDistance);
    if (!sure || !SplitPathCell(ctx, k, cut, left, leftDistance, right, rightDistance)) continue;
    digitWidths = DigitInkWidths(ctx);
    ++split;
    ++k;
  }
  return split;
}

}  // namespace engine
