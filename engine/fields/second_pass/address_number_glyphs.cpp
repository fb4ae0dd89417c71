// address_number_glyphs.cpp: digits of an address number read as Chinese.
//
//   int  ReadAddressNumberGlyphs()
//   int  ReadAddressNumberDigits()

#include "engine/fields/second_pass/address_number_glyphs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_number_cells.h"
#include "engine/recognition/cjk_code_distance.h"

namespace engine {

namespace {

// The digit a glyph fits best and its distance.
struct DigitFit {
  uint16_t code = 0;
  int32_t distance = 0;
  bool ok = false;
};

// The digit the glyph of columns first..last of the line fits best.
DigitFit FitDigitColumns(LineContext* ctx, CodeDistanceFn measure, int first, int last) {
  DigitFit fit;
  CopyColumnStrip(ctx, first, last);
  if (ctx->stripWidth <= 0) return fit;
  uint16_t codes[10];
  int32_t distances[10];
  for (int k = 0; k < 10; ++k) codes[k] = static_cast<uint16_t>('0' + k);
  if (measure(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, codes, 10, distances) != 10) {
    return fit;
  }
  const int best = static_cast<int>(std::min_element(distances, distances + 10) - distances);
  fit = {codes[best], distances[best], true};
  return fit;
}

// True when path character k exists and passes test.
bool PathCodeIs(const LineContext* ctx, int k, bool (*test)(uint16_t)) {
  return k >= 0 && static_cast<uint64_t>(k) < ctx->path.count && test(ctx->path.items[k].code);
}

// The best cut of cell's columns into two digits, each at least stem
// columns wide: *left and *right their fits, the left one's last column
// returned (-1 when no cut was measured).
int FitDigitPair(LineContext* ctx, CodeDistanceFn measure, const S_Character& cell, int stem, DigitFit* left,
                 DigitFit* right) {
  int bestCut = -1;
  int64_t bestSum = 0;
  for (int c = cell.startColumn + stem - 1; cell.endColumn - c >= stem; ++c) {
    const DigitFit l = FitDigitColumns(ctx, measure, cell.startColumn, c);
    const DigitFit r = FitDigitColumns(ctx, measure, c + 1, cell.endColumn);
    if (!l.ok || !r.ok) continue;
    const int64_t sum = static_cast<int64_t>(l.distance) + r.distance;
    if (bestCut >= 0 && sum >= bestSum) continue;
    bestCut = c;
    bestSum = sum;
    *left = l;
    *right = r;
  }
  return bestCut;
}

// Path character i, a Chinese reading (distance own) between two digits, and
// the digit after it cut again into two digits where both fit best: taken
// when each lies within kWeakNumberCellReading of its glyph and together they
// fit closer than the two readings they replace. True when the path changed.
bool RecutWithNextDigit(LineContext* ctx, CodeDistanceFn measure, int i, int32_t own, int stem) {
  S_Character& cell = ctx->path.items[i];
  S_Character& next = ctx->path.items[i + 1];
  const std::vector<int32_t> nextOwn = PathCellDistances(ctx, measure, i + 1, {next.code});
  if (nextOwn.empty()) return false;
  S_Character both = cell;
  both.endColumn = next.endColumn;
  DigitFit left, right;
  const int cut = FitDigitPair(ctx, measure, both, stem, &left, &right);
  if (cut < 0 || left.distance >= kWeakNumberCellReading || right.distance >= kWeakNumberCellReading) return false;
  if (static_cast<int64_t>(left.distance) + right.distance >= static_cast<int64_t>(own) + nextOwn[0]) return false;
  cell.code = left.code;
  cell.score = left.distance;
  cell.endColumn = cut;
  next.code = right.code;
  next.score = right.distance;
  next.startColumn = cut + 1;
  return true;
}

}  // namespace

/*
 * ReadAddressNumberGlyphs
 *   ctx       an address line after its CJK decoding; its path may change
 *             (codes, columns, one cell split in two); its work image is
 *             overwritten
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. Two digits of a Kai or Song house number that touch are as wide as a
 *      Chinese character and come out as one ("东风路觞3号" for 653号,
 *      "大道破0号" for 470号), sometimes confirmed by the first pass. Only a
 *      number stands before a number's digits after a road word, or between
 *      a digit and its unit, but a road's or a building's name may end
 *      there too (科技园6层, 大厦28楼): the glyph decides, not the place.
 *   2. A Chinese reading the glyph fits well (under kWeakNumberCellReading)
 *      is kept whatever the digits say: a stroke of a Chinese glyph cut off
 *      reads as a 1 at a small distance, and a wide character's two halves
 *      can read as digits almost as well as the character itself.
 *   3. Both readings are measured by the same call on the same columns, so
 *      their distances compare (a trusted digit lies closer than any weak
 *      Chinese reading); of one digit and two, the closer on average wins.
 *   4. Between two digits only a digit stands, but the decoder may have cut
 *      it short and given its edge to the next digit ("8念2号" for 892号):
 *      then the two cells are cut again as two digits (RecutWithNextDigit).
 */
int ReadAddressNumberGlyphs(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintAddress || ctx->classifier == nullptr) return 0;
  if (measure == nullptr) measure = MeasureCodeDistances;
  const int stem = std::max(3, ctx->charHeight / 5);
  int changed = 0;
  for (int i = 0; static_cast<uint64_t>(i) < ctx->path.count; ++i) {
    const S_Character cell = ctx->path.items[i];
    if (cell.code < kFirstCjk || IsAddressNumberUnit(cell.code)) continue;
    const auto digit = [](uint16_t c) { return IsDigit(c); };
    const bool beforeDigit = PathCodeIs(ctx, i + 1, digit);
    const bool digitToUnit = PathCodeIs(ctx, i - 1, digit) && PathCodeIs(ctx, i + 1, IsAddressNumberUnit);
    if (!beforeDigit && !digitToUnit) continue;
    const std::vector<int32_t> own = PathCellDistances(ctx, measure, i, {cell.code});
    if (own.empty() || own[0] < kWeakNumberCellReading) continue;
    const DigitFit one = FitDigitColumns(ctx, measure, cell.startColumn, cell.endColumn);
    DigitFit left, right;
    const int cut = FitDigitPair(ctx, measure, cell, stem, &left, &right);
    const bool oneFits = one.ok && one.distance <= kTrustedNumberDigit;
    const int32_t pairMean = cut >= 0 ? (left.distance + right.distance) / 2 : 0;
    const bool pairFits = cut >= 0 && left.distance <= kTrustedNumberDigit && right.distance <= kTrustedNumberDigit;
    if (oneFits && (!pairFits || one.distance <= pairMean)) {
      S_Character& ch = ctx->path.items[i];
      ch.code = one.code;
      ch.score = one.distance;
      ++changed;
    } else if (pairFits && SplitPathCell(ctx, i, cut, left.code, left.distance, right.code, right.distance)) {
      ++i;
      ++changed;
    } else if (PathCodeIs(ctx, i - 1, digit) && RecutWithNextDigit(ctx, measure, i, own[0], stem)) {
      ++i;
      ++changed;
    }
  }
  return changed;
}

/*
 * ReadAddressNumberDigits
 *   ctx       an address line after its CJK decoding; path codes may change;
 *             its work image is overwritten
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. The decoder weighs a digit's neighbours as well as its glyph, and
 *      a Kai or Song digit that is a near look-alike of another (6 and 0, 3
 *      and 8) can come out as the likelier pair ("400号" for 460号). Among
 *      the digits alone, on the cell the decoder cut, the glyph decides.
 *   2. Only a digit with a digit beside it is read again: a lone digit of
 *      an address may be a letter's look-alike (B座, D栋).
 */
int ReadAddressNumberDigits(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintAddress || ctx->classifier == nullptr) return 0;
  if (measure == nullptr) measure = MeasureCodeDistances;
  const auto digit = [](uint16_t c) { return IsDigit(c); };
  int changed = 0;
  for (int i = 0; static_cast<uint64_t>(i) < ctx->path.count; ++i) {
    S_Character& cell = ctx->path.items[i];
    if (!IsDigit(cell.code) || !(PathCodeIs(ctx, i - 1, digit) || PathCodeIs(ctx, i + 1, digit))) continue;
    const DigitFit best = FitDigitColumns(ctx, measure, cell.startColumn, cell.endColumn);
    if (!best.ok || best.code == cell.code) continue;
    const std::vector<int32_t> own = PathCellDistances(ctx, measure, i, {cell.code});
    if (own.empty() || best.distance >= own[0]) continue;
    cell.code = best.code;
    cell.score = best.distance;
    ++changed;
  }
  return changed;
}

}  // namespace engine
