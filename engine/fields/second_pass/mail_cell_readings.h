// The classifier's readings of a stretch of an address line, the letters,
// digits and marks of a Latin line only: what a cell of an e-mail or web
// address may be besides its decoded reading.
//
//   CellReadings          codes and distances, first reading first
//   ReadColumns()         the readings of a column range of the line
//   ReadColumnsIn()       the same in a charset the caller names
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

inline constexpr int kMaxCellReadings = 30;

struct CellReadings {
  uint16_t codes[kMaxCellReadings];
  int32_t distances[kMaxCellReadings];
  int count = -1;  // -1: not read yet
};

// Reads columns first .. last of ctx's line image (every row) with ctx's
// classifier call, in the charset of Latin letters, digits and marks, into
// *out: at most max readings (clamped to 1 .. kMaxCellReadings), first
// reading first; out->count 0 when there is no classifier or no column. The
// classifier's charset is left as it was.
// REQUIRES: ctx and out not null.
void ReadColumns(LineContext* ctx, int first, int last, int max, CellReadings* out);

// ReadColumns in the classifier charset flags `charset` (language_models.h)
// instead of the Latin line's.
void ReadColumnsIn(LineContext* ctx, int first, int last, int max, int charset, CellReadings* out);

// A digit read anew (ReadColumnsIn among the digits) is trusted at this
// distance or nearer, wherever a number line's cells are cut or read again.
constexpr int kTrustedDigitDistance = 650;

}  // namespace engine
