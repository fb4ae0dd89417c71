// barred_ones.cpp: a four whose thin diagonal was lost, read as a one.
//
//   Measures
//     DigitReading  ReadDigit()
//   Repair
//     int           ReadBarredOnesAsFours()

#include "engine/fields/second_pass/barred_ones.h"

#include <cstdint>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_cell_readings.h"
#include "engine/fields/second_pass/narrow_sevens.h"
#include "engine/recognition/language_models.h"

namespace engine {

namespace {

// A new cut must better the two readings by this much together.
constexpr int kRecutMargin = 50;

// The marks a four's bar reads as when it stands apart from its stem.
bool IsBarMark(uint16_t c) { return c == '*' || c == '-' || c == '.'; }

struct DigitReading {
  uint16_t code = 0;
  int32_t distance = 0;
  bool ok = false;
};

// The first reading among the digits of columns first..last.
DigitReading ReadDigit(LineContext* ctx, int first, int last) {
  CellReadings r;
  ReadColumnsIn(ctx, first, last, 1, kCharsetDigits, &r);
  DigitReading out;
  if (r.count > 0) out = {r.codes[0], r.distances[0], true};
  return out;
}

bool Trusted(const DigitReading& r) { return r.ok && r.distance <= kTrustedDigitDistance; }

// Removes path item k.
void RemoveItem(LineContext* ctx, int k) {
  for (int j = k; j + 1 < static_cast<int>(ctx->path.count); ++j) ctx->path.items[j] = ctx->path.items[j + 1];
  --ctx->path.count;
}

// Another '-' of the line whose ink's middle lies within a tenth of the
// digits' height of the mark's: the line's hyphens stand at one height.
bool AnotherHyphenAtItsHeight(LineContext* ctx, int k, const InkBox& mark, int height) {
  const S_Character* items = ctx->path.items;
  for (int j = 0; j < static_cast<int>(ctx->path.count); ++j) {
    InkBox other{};
    if (j == k || items[j].code != '-' ||
        MeasureInkBox(ctx, items[j].startColumn, items[j].endColumn, &other) == 0) {
      continue;
    }
    const int apart = (other.lower + other.upper) - (mark.lower + mark.upper);
    if (20 * (apart < 0 ? -apart : apart) <= 2 * height) return true;
  }
  return false;
}

// A mark cell at k - 1 low beside the 1 at k (its ink's middle in the lower
// two fifths of the 1's height): the two read as one 4 among the digits,
// better than the 1 alone, become that 4.
bool JoinBarMark(LineContext* ctx, int k, const DigitReading& one) {
  S_Character* items = ctx->path.items;
  InkBox mark{}, stem{};
  if (!IsBarMark(items[k - 1].code) || k < 2 || !IsDigit(items[k - 2].code)) return false;
  if (MeasureInkBox(ctx, items[k - 1].startColumn, items[k - 1].endColumn, &mark) == 0 ||
      MeasureInkBox(ctx, items[k].startColumn, items[k].endColumn, &stem) == 0 || stem.height < 5) {
    return false;
  }
  // the line image holds the glyphs' feet in its first rows (as StrokeBow reads
  // it): the larger upward coordinate is the foot's side
  if (5 * (2 * stem.upper - mark.lower - mark.upper) >= 4 * stem.height) return false;
  if (10 * (stem.left - mark.right - 1) > stem.height) return false;  // standing apart: a hyphen
  if (items[k - 1].code == '-' && AnotherHyphenAtItsHeight(ctx, k - 1, mark, stem.height)) return false;
  const DigitReading four = ReadDigit(ctx, items[k - 1].startColumn, items[k].endColumn);
  if (four.code != '4' || !Trusted(four) || four.distance >= one.distance) return false;
  items[k - 1].code = '4';
  items[k - 1].endColumn = items[k].endColumn;
  items[k - 1].score = four.distance;
  RemoveItem(ctx, k);
  return true;
}

// A digit cell at k - 1 wider than the line's digits: the cut between it and
// the 1 at k moved left to where the right cell reads as a 4 and both read
// best together, better than as they stand.
bool RecutWideDigitBefore(LineContext* ctx, int k, const DigitReading& one, int reference) {
  S_Character& prev = ctx->path.items[k - 1];
  S_Character& cell = ctx->path.items[k];
  InkBox box{};
  if (!IsDigit(prev.code) || MeasureInkBox(ctx, prev.startColumn, prev.endColumn, &box) == 0) return false;
  if (5 * box.width < 6 * reference) return false;
  const DigitReading whole = ReadDigit(ctx, prev.startColumn, prev.endColumn);
  if (!whole.ok) return false;
  const int64_t standing = static_cast<int64_t>(whole.distance) + one.distance;
  int64_t best = standing;
  int bestCut = -1;
  DigitReading bestLeft, bestFour;
  for (int cut = prev.endColumn - 1; cut > box.left + reference / 2; --cut) {
    const DigitReading left = ReadDigit(ctx, prev.startColumn, cut);
    const DigitReading four = ReadDigit(ctx, cut + 1, cell.endColumn);
    if (four.code != '4' || !Trusted(four) || !Trusted(left)) continue;
    const int64_t sum = static_cast<int64_t>(left.distance) + four.distance;
    if (sum < best) {
      best = sum;
      bestCut = cut;
      bestLeft = left;
      bestFour = four;
    }
  }
  if (bestCut < 0 || best + kRecutMargin > standing) return false;
  prev.endColumn = bestCut;
  prev.code = bestLeft.code;
  prev.score = bestLeft.distance;
  cell.startColumn = bestCut + 1;
  cell.code = '4';
  cell.score = bestFour.distance;
  return true;
}

}  // namespace

/*
 * ReadBarredOnesAsFours
 *   ctx   the decoded line
 * Returns the 1s read as 4s, 0 for other lines, -1 for a null context.
 * Notes:
 *   1. The diagonal of a brush face's 4 is a hairline the binarisation of
 *      small print loses: the 4 is left a stem and a bar that sticks out
 *      left of it. Cut at the stem, the stem reads as 1 and the bar goes to
 *      the cell before: a mark of its own ("9664" read "966-1") or the
 *      right edge of the digit before, which grows wider than the line's
 *      digits ("134" read "131").
 *   2. The mark must lie low: its ink's middle under two fifths of the 1's
 *      height, where a four's bar runs; a hyphen before a 1 stands at half
 *      its height. In some faces a hyphen lies nearly as low, so a mark
 *      standing apart from the 1 by more than a tenth of its height, or a
 *      '-' at the height of another '-' of the line, is a hyphen.
 *   3. The digit before must be at least 1.2 of the median ink width of the
 *      line's digits (1s left out); the cut moves left, keeping it half a
 *      digit at least, to where its part reads as a digit and the 1's cell
 *      as a 4, both trusted, and the two readings together better those of
 *      the two cells as they stand by a margin.
 */
int ReadBarredOnesAsFours(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (!IsNumberField(ctx->fieldCode) || ctx->lineImage.empty()) return 0;
  if (ctx->classifier == nullptr && ctx->classify == nullptr) return 0;
  int changed = 0;
  int reference = -1;  // measured at the first 1
  for (int k = 1; k < static_cast<int>(ctx->path.count); ++k) {
    if (ctx->path.items[k].code != '1') continue;
    if (reference < 0) reference = MedianOtherDigitWidth(ctx, 0);
    if (reference <= 0) break;
    const DigitReading one = ReadDigit(ctx, ctx->path.items[k].startColumn, ctx->path.items[k].endColumn);
    if (!one.ok) continue;
    if (JoinBarMark(ctx, k, one)) {
      ++changed;
      --k;  // the 4 now stands at k - 1
    } else if (RecutWideDigitBefore(ctx, k, one, reference)) {
      ++changed;
    }
  }
  return changed;
}

}  // namespace engine
