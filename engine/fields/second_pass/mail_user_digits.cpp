// mail_user_digits.cpp: the digits closing an e-mail address's user part.
//
//   int   ReadUserPartLastDigit()

#include "engine/fields/second_pass/mail_user_digits.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_cell_readings.h"

namespace engine {

namespace {

// Readings looked through, and how far behind the first the digit may stand
// (the margin of the user part's spelling, ReadCellsAsSpelling).
constexpr int kLastDigitReadings = 12;
constexpr int kLastDigitMargin = 250;

// Letters drawn like a digit: l I i (1), o O (0), s S (5), z Z (2), b (6),
// g q (9), B (8).
bool LooksLikeDigit(uint16_t c) { return c < 128 && c != 0 && std::strchr("lIioOsSzZbgqB", static_cast<char>(c)) != nullptr; }

}  // namespace

/*
 * ReadUserPartLastDigit
 * Notes:
 *   1. Only the last cell before the '@', after a digit: a user part
 *      closing in digits and then one letter is rare ("jane8s"), a run of
 *      digits closing it common.
 *   2. The cell's own readings decide, so a letter the ink does not read as
 *      a digit stays ("jane8x").
 */
int ReadUserPartLastDigit(LineContext* ctx) {
  if (ctx == nullptr || ctx->fieldCode != kHintMail || ctx->isCjk || ctx->lineImage.empty()) return 0;
  int at = -1;
  for (int i = 0; i < static_cast<int>(ctx->path.count) && at < 0; ++i) {
    if (ctx->path.items[i].code == '@') at = i;
  }
  if (at < 2) return 0;
  S_Character& last = ctx->path.items[at - 1];
  if (!LooksLikeDigit(last.code) || !IsDigit(ctx->path.items[at - 2].code)) return 0;
  CellReadings r;
  ReadColumns(ctx, last.startColumn, last.endColumn, kLastDigitReadings, &r);
  for (int k = 0; k < r.count; ++k) {
    if (r.distances[k] - r.distances[0] > kLastDigitMargin) break;
    if (!IsDigit(r.codes[k])) continue;
    last.code = r.codes[k];
    return 1;
  }
  return 0;
}

}  // namespace engine
