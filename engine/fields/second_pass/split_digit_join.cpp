// split_digit_join.cpp: a digit cut in two by a broken thin stroke.
//
//   Measures
//     int   InkWidthOf()
//     int32_t  MedianOtherDigitDistance()
//   Repair
//     int   JoinSplitDigits()

#include "engine/fields/second_pass/split_digit_join.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/narrow_sevens.h"
#include "engine/recognition/cjk_code_distance.h"

namespace engine {

namespace {

// Ink width of columns first..last; 0 without ink.
int InkWidthOf(const LineContext* ctx, int first, int last) {
  InkBox box{};
  return MeasureInkBox(ctx, first, last, &box) == 1 ? box.width : 0;
}

// The median distance of the line's digits other than path characters k
// and k + 1 to their readings; 0 for fewer than two of them.
int32_t MedianOtherDigitDistance(LineContext* ctx, CodeDistanceFn measure, int k) {
  std::vector<int32_t> distances;
  for (int i = 0; i < static_cast<int>(ctx->path.count); ++i) {
    const S_Character& c = ctx->path.items[i];
    if (i == k || i == k + 1 || !IsDigit(c.code)) continue;
    const int32_t d = StripDistance(ctx, measure, c.startColumn, c.endColumn, c.code);
    if (d >= 0) distances.push_back(d);
  }
  if (distances.size() < 2) return 0;
  std::sort(distances.begin(), distances.end());
  return distances[distances.size() / 2];
}

}  // namespace

/*
 * JoinSplitDigits
 *   ctx       the decoded line
 *   first     the path index the value starts at
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A 1 is narrow by its shape and stands beside other digits; it is
 *      never a piece, nor what two pieces are read as.
 *   2. A piece of a digit is read well as some digit on its own (the
 *      measure scales the glyph to its box), so the pieces' distances say
 *      little; the joined glyph must fit its digit clearly better than any
 *      other (by a tenth) and within twice the median distance of the
 *      line's other digits to their readings.
 *   3. The median width leaves out the 1s; two other digits at least.
 */
int JoinSplitDigits(LineContext* ctx, int first, CodeDistanceFn measure) {
  if (ctx == nullptr) return -1;
  if (ctx->lineImage.empty()) return 0;
  if (measure == nullptr) measure = MeasureCodeDistances;
  int joined = 0;
  for (int k = std::max(first, 0); k + 1 < static_cast<int>(ctx->path.count); ++k) {
    S_Character& a = ctx->path.items[k];
    const S_Character& b = ctx->path.items[k + 1];
    if (!IsDigit(a.code) || !IsDigit(b.code) || a.code == '1' || b.code == '1') continue;
    const int median = MedianOtherDigitWidth(ctx, 0);
    if (median <= 0) return joined;
    const int wa = InkWidthOf(ctx, a.startColumn, a.endColumn);
    const int wb = InkWidthOf(ctx, b.startColumn, b.endColumn);
    const int whole = InkWidthOf(ctx, a.startColumn, b.endColumn);
    if (2 * std::min(wa, wb) > median || 5 * whole > 6 * median) continue;
    const int32_t others = MedianOtherDigitDistance(ctx, measure, k);
    if (others <= 0) continue;
    uint16_t best = 0;
    int32_t nearest = -1, runnerUp = -1;  // the joined glyph's two least distances to a digit
    for (uint16_t d = '0'; d <= '9'; ++d) {
      const int32_t dist = StripDistance(ctx, measure, a.startColumn, b.endColumn, d);
      if (dist < 0) continue;
      if (nearest < 0 || dist < nearest) {
        runnerUp = nearest;
        nearest = dist;
        best = d;
      } else if (runnerUp < 0 || dist < runnerUp) {
        runnerUp = dist;
      }
    }
    if (best == 0 || best == '1' || runnerUp < 0 || 10 * nearest > 9 * runnerUp || nearest > 2 * others) continue;
    a.endColumn = b.endColumn;
    a.code = best;
    for (int i = k + 1; i + 1 < static_cast<int>(ctx->path.count); ++i) ctx->path.items[i] = ctx->path.items[i + 1];
    --ctx->path.count;
    ++joined;
  }
  return joined;
}

}  // namespace engine
