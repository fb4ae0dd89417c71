// leading_icon.cpp: a solid icon before an e-mail or web address.
//
//   int   LeadingIconEnd()

#include "engine/fields/second_pass/leading_icon.h"

#include <algorithm>

namespace engine {

namespace {

bool IconColumnHasInk(const LineContext* ctx, int c) {
  for (int r = 0; r < ctx->rows; ++r) {
    if (ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0) return true;
  }
  return false;
}

bool IconInk(const LineContext* ctx, int r, int c) {
  return ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0;
}

// Whether the box (image rows top .. bottom, columns left .. right) is a solid
// shape with a closed outline: its ink covers 68% of it or more, and each of
// its four sides is inked along 65% of its length or more (a pixel of a side
// counts when it or the one inside it holds ink).
bool SolidOutlinedBox(const LineContext* ctx, int top, int bottom, int left, int right) {
  const int w = right - left + 1, h = bottom - top + 1;
  if (w < 3 || h < 3) return false;
  long ink = 0;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) ink += IconInk(ctx, r, c) ? 1 : 0;
  }
  if (100 * ink < 68L * w * h) return false;
  // a pixel of a side counts when one of the side's outer rows or columns
  // holds ink: a photo turned a little slants the sides (note 5)
  const int across = std::max(2, (std::min(w, h) + 4) / 6);
  auto inkInRow = [&](int r, int from, int step) {
    for (int k = 0; k < across; ++k) {
      if (IconInk(ctx, r, from + step * k)) return 1;
    }
    return 0;
  };
  auto inkInColumn = [&](int c, int from, int step) {
    for (int k = 0; k < across; ++k) {
      if (IconInk(ctx, from + step * k, c)) return 1;
    }
    return 0;
  };
  int leftSide = 0, rightSide = 0, topSide = 0, bottomSide = 0;
  for (int r = top; r <= bottom; ++r) {
    leftSide += inkInRow(r, left, 1);
    rightSide += inkInRow(r, right, -1);
  }
  for (int c = left; c <= right; ++c) {
    topSide += inkInColumn(c, top, 1);
    bottomSide += inkInColumn(c, bottom, -1);
  }
  return 100 * std::min(leftSide, rightSide) >= 65 * h && 100 * std::min(topSide, bottomSide) >= 65 * w;
}

}  // namespace

/*
 * LeadingIconEnd
 * Notes:
 *   1. Cards print a small icon before the e-mail and web lines in place of
 *      a label; close before the address, it is read as one more letter
 *      ("oname@acme.com", "qacme.com") and the address is wrong by it.
 *   2. Its ink tells it from a letter: a filled shape about as wide as high
 *      (an envelope, a screen) whose ink covers two thirds of its box or
 *      more and whose four sides are all inked. A letter's strokes leave
 *      open counters and open sides (a bold 'e' or 'E' covers about 64% of
 *      its box, and the E's right side or the e's corners are open), and a
 *      narrow solid stem ('l', 'I') is not as wide as high.
 *   3. The icon stands apart from the address by a blank wider than the
 *      gaps between its letters: a quarter of the icon's height, and three
 *      columns at least.
 *   4. Only the first run of ink of the line is judged, and only when the
 *      path has a cell starting after it with another two beyond it: a
 *      cell holding the icon and the first letter both is left as it was.
 *   5. A card photographed a little turned slants the icon's sides by a
 *      column or two over its height; a side is looked for among its box's
 *      outer columns (rows), a sixth of the box's smaller side of them and
 *      two at least, so that an envelope photographed so is still closed.
 */
int LeadingIconEnd(const LineContext* ctx) {
  if (ctx == nullptr || ctx->lineImage.empty() || ctx->rows <= 0 || ctx->cols <= 0) return 0;
  const int n = static_cast<int>(ctx->path.count);
  if (n < 4) return 0;
  int c0 = std::max(ctx->path.items[0].startColumn, 0);
  while (c0 < ctx->cols && !IconColumnHasInk(ctx, c0)) ++c0;
  if (c0 >= ctx->cols) return 0;
  int c1 = c0;
  while (c1 + 1 < ctx->cols && IconColumnHasInk(ctx, c1 + 1)) ++c1;
  int c2 = c1 + 1;
  while (c2 < ctx->cols && !IconColumnHasInk(ctx, c2)) ++c2;
  if (c2 >= ctx->cols) return 0;
  InkBox box;
  if (MeasureInkBox(ctx, c0, c1, &box) == 0) return 0;
  if (10 * box.width < 7 * box.height || 2 * box.height < ctx->lineHeight) return 0;
  const int top = ctx->rows - 1 - box.upper;  // the box's first row in the image
  if (!SolidOutlinedBox(ctx, top, top + box.height - 1, box.left, box.right)) return 0;  // note 2
  const int gap = c2 - c1 - 1;
  if (gap < 3 || 4 * gap < box.height) return 0;  // note 3
  for (int k = 1; k + 2 < n; ++k) {
    const S_Character& ch = ctx->path.items[k];
    if (ch.code == ' ') continue;
    if (ch.startColumn < c1) continue;
    return ch.startColumn <= c2 && ctx->path.items[k - 1].startColumn <= c1 ? k : 0;  // note 4
  }
  return 0;
}

}  // namespace engine
