// first_reading_digits.cpp: poorly re-read digits of a number line.
//
//   int RestoreFirstReadingDigits()
//   (file-local) FirstDigitOverCell()

#include "engine/fields/second_pass/first_reading_digits.h"

#include <cstdint>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The code the first reading gave the cell [start, end] exactly when it is a
// digit, else 0.
uint16_t FirstDigitOverCell(const LineContext* ctx, int start, int end) {
  for (uint64_t i = 0; i < ctx->firstReading.count; ++i) {
    const S_Character& ch = ctx->firstReading.items[i];
    if (ch.startColumn != start || ch.endColumn != end) continue;
    return IsDigit(ch.code) ? ch.code : 0;
  }
  return 0;
}

}  // namespace

int RestoreFirstReadingDigits(LineContext* ctx, int from) {
  if (ctx == nullptr || from < 0) return 0;
  int changed = 0;
  for (uint64_t i = static_cast<uint64_t>(from); i < ctx->path.count; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (ch.score == 200 || ch.score == 500 || ch.score < kPoorDigitDistance) continue;  // note 3
    const uint16_t digit = FirstDigitOverCell(ctx, ch.startColumn, ch.endColumn);
    if (digit == 0 || digit == ch.code) continue;
    ch.code = digit;
    ++changed;
  }
  return changed;
}

}  // namespace engine
