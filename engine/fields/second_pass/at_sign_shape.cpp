// at_sign_shape.cpp: the ring-round-a shape of an '@'.
//
//   bool  LooksLikeAtSign()

#include "engine/fields/second_pass/at_sign_shape.h"

#include <algorithm>

namespace engine {

namespace {

// Runs of ink along a row or a column of the line image (0 for ink): the
// pixels a .. b of row `at` (across) or of column `at` (down).
enum class Along { kRow, kColumn };

int InkRuns(const LineContext* ctx, Along along, int at, int a, int b) {
  int runs = 0;
  bool in = false;
  for (int i = a; i <= b; ++i) {
    const int r = along == Along::kRow ? at : i;
    const int c = along == Along::kRow ? i : at;
    const bool ink = ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0;
    if (ink && !in) ++runs;
    in = ink;
  }
  return runs;
}

}  // namespace

/*
 * LooksLikeAtSign
 * Notes:
 *   1. Across its middle an '@' is crossed by the ring's left side, the a's
 *      bowl and stem and the ring's right side; down its middle by the
 *      ring's top, the a's top and foot and the ring's foot. No letter or
 *      digit is crossed three times both ways (m and w only across, e, a, g,
 *      8 and B only down).
 *   2. Three lines each way, two of which must show it: in a small or bold
 *      print one of them runs along a stroke.
 */
bool LooksLikeAtSign(const LineContext* ctx, int first, int last, const InkBox& ink) {
  if (ctx == nullptr || ctx->lineImage.empty() || ink.width < 6 || ink.height < 6) return false;
  const float xh = ctx->meanLine - ctx->baseLine;
  if (xh > 0 && ink.height < 1.15f * xh) return false;
  if (5 * ink.width < 3 * ink.height || 2 * ink.width > 3 * ink.height) return false;
  const int top = ctx->rows - 1 - ink.upper, bottom = ctx->rows - 1 - ink.lower;
  if (top < 0 || bottom >= ctx->rows || ink.left < first || ink.right > last) return false;
  int across = 0, down = 0;
  for (const int fifths : {4, 5, 6}) {
    const int r = top + (bottom - top) * fifths / 10;
    const int c = ink.left + (ink.right - ink.left) * fifths / 10;
    across += InkRuns(ctx, Along::kRow, r, ink.left, ink.right) >= 3 ? 1 : 0;
    down += InkRuns(ctx, Along::kColumn, c, top, bottom) >= 3 ? 1 : 0;
  }
  return across >= 2 && down >= 2;
}

}  // namespace engine
