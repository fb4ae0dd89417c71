// ink_bands.cpp: the bands of inked rows in a column range.
//
//   int  RowInkBands()

#include "engine/fields/second_pass/ink_bands.h"

#include <algorithm>

namespace engine {

// Scans the rows once from row 0 up, skipping clear rows and then inked ones, so each outer pass
// yields one band.
int RowInkBands(const LineContext* ctx, int first, int last, RowBand* bands, int max) {
  first = std::max(first, 0);
  last = std::min(last, ctx->cols - 1);
  if (last < first || ctx->lineImage.empty()) return 0;
  auto inked = [&](int r) {
    const uint8_t* row = &ctx->lineImage[static_cast<size_t>(r) * ctx->cols];
    for (int c = first; c <= last; ++c) {
      // A zero byte is ink, and one such pixel marks the row.
      if (row[c] == 0) return true;
    }
    return false;
  };
  int count = 0;
  int r = 0;
  while (r < ctx->rows) {
    while (r < ctx->rows && !inked(r)) ++r;
    if (r >= ctx->rows) break;
    const int foot = r;
    while (r < ctx->rows && inked(r)) ++r;
    // With rows 2, 3 and 5 inked and max 1, only {2, 3} is stored, yet 2 is returned.
    if (count < max) bands[count] = {foot, r - 1};
    ++count;
  }
  return count;
}

}  // namespace engine
