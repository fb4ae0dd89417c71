// digit_pair_recut.cpp: touching digits of a number line cut again.
//
//   int  RecutTouchingDigits()

#include "engine/fields/second_pass/digit_pair_recut.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_cell_readings.h"
#include "engine/recognition/language_models.h"

namespace engine {

namespace {

// Columns the cut is tried either side of the decoder's.
constexpr int kRecutShift = 3;
// The two readings must gain this much together (one reading's distance is
// some hundreds): a move on noise alone is not made.
constexpr int kRecutMargin = 50;

bool IsDigitCode(uint16_t c) { return c >= '0' && c <= '9'; }

struct PairReading {
  uint16_t left, right;
  int32_t leftDistance, rightDistance;
  bool ok;
};

// The first digit readings of columns start..cut and cut + 1..end.
PairReading ReadPair(LineContext* ctx, int start, int cut, int end) {
  PairReading p{0, 0, 0, 0, false};
  CellReadings a, b;
  ReadColumnsIn(ctx, start, cut, 1, kCharsetDigits, &a);
  ReadColumnsIn(ctx, cut + 1, end, 1, kCharsetDigits, &b);
  if (a.count <= 0 || b.count <= 0) return p;
  p = {a.codes[0], b.codes[0], a.distances[0], b.distances[0], true};
  return p;
}

// First and last ink column of [a, b], or false when it holds none.
bool InkSpan(const LineContext* ctx, int a, int b, int* first, int* last) {
  *first = -1;
  for (int c = a; c <= b; ++c) {
    if (ColumnInkAt(ctx, c) == 0) continue;
    if (*first < 0) *first = c;
    *last = c;
  }
  return *first >= 0;
}

}  // namespace

/*
 * RecutTouchingDigits
 *   ctx   the decoded line; its path's cells may change (columns, codes,
 *         scores), its work image is overwritten
 * Returns the number of cuts moved.
 * Notes:
 *   1. Only touching cells are tried: a blank column between two digits is
 *      a cut nothing can better.
 *   2. Both cells are read afresh at the decoder's cut too, so that the sums
 *      compared come from the same classifier and charset (the decoder's
 *      score of a confirmed first-pass cell is no distance).
 *   3. The cut moves only when a reading changes: a move that keeps both
 *      digits changes no text, and the boxes stay the decoder's.
 *   4. Each cell keeps a fifth of the character height of ink, a digit
 *      stem's width, so that a cell is never cut down to a sliver that
 *      reads as a '1'.
 */
int RecutTouchingDigits(LineContext* ctx) {
  if (ctx == nullptr || !IsNumberField(ctx->fieldCode)) return 0;
  if (ctx->classifier == nullptr && ctx->classify == nullptr) return 0;
  ComputeColumnInk(ctx);
  const int stem = std::max(3, ctx->charHeight / 5);
  int moved = 0;
  for (uint64_t i = 0; i + 1 < ctx->path.count; ++i) {
    S_Character& L = ctx->path.items[i];
    S_Character& R = ctx->path.items[i + 1];
    if (!IsDigitCode(L.code) || !IsDigitCode(R.code)) continue;
    const int cut = L.endColumn;
    if (R.startColumn != cut + 1) continue;
    if (ColumnInkAt(ctx, cut) == 0 || ColumnInkAt(ctx, cut + 1) == 0) continue;
    int lFirst = 0, lLast = 0, rFirst = 0, rLast = 0;
    if (!InkSpan(ctx, L.startColumn, L.endColumn, &lFirst, &lLast)) continue;
    if (!InkSpan(ctx, R.startColumn, R.endColumn, &rFirst, &rLast)) continue;
    const PairReading here = ReadPair(ctx, L.startColumn, cut, R.endColumn);
    if (!here.ok) continue;
    int64_t best = static_cast<int64_t>(here.leftDistance) + here.rightDistance;
    const int64_t start = best;
    int bestCut = cut;
    PairReading bestReading = here;
    for (int c = cut - kRecutShift; c <= cut + kRecutShift; ++c) {
      if (c == cut || c - lFirst + 1 < stem || rLast - c < stem) continue;
      const PairReading p = ReadPair(ctx, L.startColumn, c, R.endColumn);
      if (!p.ok) continue;
      const int64_t sum = static_cast<int64_t>(p.leftDistance) + p.rightDistance;
      if (sum < best) {
        best = sum;
        bestCut = c;
        bestReading = p;
      }
    }
    if (bestCut == cut || best + kRecutMargin > start) continue;
    if (bestReading.left == L.code && bestReading.right == R.code) continue;
    if ((bestReading.left != L.code && bestReading.leftDistance > kTrustedDigitDistance) ||
        (bestReading.right != R.code && bestReading.rightDistance > kTrustedDigitDistance)) {
      continue;
    }
    L.endColumn = bestCut;
    R.startColumn = bestCut + 1;
    L.code = bestReading.left;
    R.code = bestReading.right;
    L.score = bestReading.leftDistance;
    R.score = bestReading.rightDistance;
    ++moved;
  }
  return moved;
}

}  // namespace engine
