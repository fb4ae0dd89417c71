// first_reading_digits.cpp: poorly re-read digits of a number line.
//
//   int RestoreFirstReadingDigits()
//   (file-local) FirstDigitOverCell(), HasNoWaist(), HoldsFullStem()

#include "engine/fields/second_pass/first_reading_digits.h"

#include <cstdint>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/digit_counters.h"

namespace engine {

namespace {

// Digits lower than this are too coarse for a waist to be told.
constexpr int kMinWaistHeight = 12;
// Adjacent columns inked on every row that make a stem.
constexpr int kStemColumns = 2;

// The code the first reading gave the cell [start, end] exactly when it is a
// digit, else 0; *confidence gets the first pass's confidence in it.
uint16_t FirstDigitOverCell(const LineContext* ctx, int start, int end, int* confidence) {
  for (uint64_t i = 0; i < ctx->firstReading.count; ++i) {
    const S_Character& ch = ctx->firstReading.items[i];
    if (ch.startColumn != start || ch.endColumn != end) continue;
    *confidence = ch.score;
    return IsDigit(ch.code) ? ch.code : 0;
  }
  return 0;
}

// True when the glyph of columns first..last encloses two counters and has
// no waist: every inked row 35 to 65 percent of its height up spans three
// quarters of its width or more. An 8 pinches in between its bowls; a 6
// whose top curls back onto its bowl (a bold serif face) closes a second
// counter but is as wide there as below. A blot enclosing nothing is neither.
bool HasNoWaist(const LineContext* ctx, int first, int last) {
  DigitShape shape;
  if (MeasureDigitShape(ctx, first, last, &shape) != 1 || shape.height < kMinWaistHeight) return false;
  if (shape.counters != 2) return false;
  int rows = 0;
  for (int v = 0; v < shape.height; ++v) {
    const int f = (100 * v) / shape.height;
    if (f < 35 || f > 65 || shape.leftmost[v] < 0) continue;
    if (4 * (shape.rightmost[v] - shape.leftmost[v] + 1) < 3 * shape.width) return false;
    ++rows;
  }
  return rows > 0;
}

// Whether the ink of the cell [start, end] has kStemColumns adjacent columns
// or more inked on every row of its ink box: a stem through the glyph's
// whole height, which a 3 (open on its left, pinched at its waist) lacks.
bool HoldsFullStem(const LineContext* ctx, int start, int end) {
  InkBox box{};
  if (ctx->lineImage.empty() || MeasureInkBox(ctx, start, end, &box) == 0) return false;
  const int top = ctx->rows - 1 - box.upper;
  const int bottom = ctx->rows - 1 - box.lower;
  int run = 0;
  for (int c = box.left; c <= box.right; ++c) {
    bool full = true;
    for (int r = top; r <= bottom && full; ++r) full = ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0;
    run = full ? run + 1 : 0;
    if (run >= kStemColumns) return true;
  }
  return false;
}

}  // namespace

int RestoreFirstReadingDigits(LineContext* ctx, int from) {
  if (ctx == nullptr || from < 0) return 0;
  int changed = 0;
  for (uint64_t i = static_cast<uint64_t>(from); i < ctx->path.count; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (ch.score == 200 || ch.score == 500) continue;  // note 3
    int confidence = 0;
    const uint16_t digit = FirstDigitOverCell(ctx, ch.startColumn, ch.endColumn, &confidence);
    if (digit == 0 || digit == ch.code) continue;
    // note 4: a 6 read as 8 well enough, told by its missing waist
    const bool sixWithoutWaist = digit == '6' && ch.code == '8' && HasNoWaist(ctx, ch.startColumn, ch.endColumn);
    // note 5: a 1 read as a 3 shows its stem
    const bool stemmedOne = ch.code == '3' && digit == '1' && HoldsFullStem(ctx, ch.startColumn, ch.endColumn);
    // note 6: on a Latin card an unsure first digit yields to a poor match, not to a very poor one
    const bool unsureFirst = ctx->latinCard != 0 && confidence < kSureFirstDigit && ch.score < kVeryPoorDigitDistance;
    if ((ch.score < kPoorDigitDistance || unsureFirst) && !sixWithoutWaist && !stemmedOne) continue;
    ch.code = digit;
    ++changed;
  }
  return changed;
}

}  // namespace engine
