// label_colon.cpp: a label's colon read as a letter, told by its ink.
//
//   bool  ColonInkCell()
//   int   WebLabelColonEnd()

#include "engine/fields/second_pass/label_colon.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/line_metrics.h"
#include "engine/fields/second_pass/web_value_start.h"

namespace engine {

/*
 * ColonInkCell
 * Notes:
 *   1. A colon written close after a label ("Web:acme.com") in small print
 *      is read as a letter, 't' most often ("Webtacme.com",
 *      "E-mailtinfo@acme.com"), or as a stop; the label then stays in the
 *      address. Its ink tells it from any letter: two dots, each at most
 *      half the x-height high, the upper one at the small letters' top and
 *      the lower one at their foot, a blank of a fifth of the x-height or
 *      more between them. A 't' or 'l' is one stroke; an 'i' has a stem as
 *      high as the x-height under its dot, which stands above the top.
 *   2. The cell's ink is no wider than half the x-height (a dot, blurred)
 *      and none of it rises above the small letters' top by more than 40%
 *      of the x-height (a blurred upper dot) or runs below their foot by
 *      more than a quarter of it.
 *   3. The line image is stored upside down: upward rows grow towards the
 *      foot (the mean line), as the line metrics measure them.
 */
bool ColonInkCell(const LineContext* ctx, int k) {
  if (ctx == nullptr || ctx->lineImage.empty()) return false;
  CellInkAtLine cell;
  if (!MeasureCellAtLine(ctx, k, &cell)) return false;
  const InkBox& box = cell.box;
  const float top = cell.top, foot = cell.foot, xh = cell.xh;
  if (xh < 4.0f || box.width > 0.5f * xh) return false;  // note 2
  if (box.lower < top - 0.4f * xh || box.upper > foot + 0.25f * xh) return false;
  // runs of inked upward rows (note 3)
  int runs = 0, firstEnd = -1, secondStart = -1, longest = 0, run = 0;
  for (int u = box.lower; u <= box.upper + 1; ++u) {
    bool ink = false;
    if (u <= box.upper) {
      const uint8_t* row = &ctx->lineImage[static_cast<size_t>(ctx->rows - 1 - u) * ctx->cols];
      for (int c = box.left; c <= box.right && !ink; ++c) ink = row[c] == 0;
    }
    if (ink) {
      if (run == 0) {
        ++runs;
        if (runs == 2) secondStart = u;
      }
      ++run;
      longest = std::max(longest, run);
    } else {
      if (run > 0 && runs == 1) firstEnd = u - 1;
      run = 0;
    }
  }
  if (runs != 2 || longest > 0.5f * xh || secondStart - firstEnd - 1 < 0.2f * xh) return false;  // note 1
  return box.lower <= top + 0.35f * xh && box.upper >= foot - 0.25f * xh;
}

/*
 * WebLabelColonEnd
 * Notes:
 *   1. A web line's label ("W", "Web", "URL") written close before the
 *      address leaves no blank for WebValueStart; its colon read as a letter
 *      is the label's end when the cells before it are letters (blanks
 *      between them aside) and the first cell after it that is no blank is
 *      a letter or a digit: "http:" is followed by its slashes,
 *      which no label's colon is. A line opening with "ht" is left to the
 *      scheme's rules: its slashes may be read as letters. A cell read as a
 *      mark is left alone: a host's stop beside a tall letter's ink ("hq.")
 *      may show two pieces too.
 */
int WebLabelColonEnd(const LineContext* ctx) {
  if (ctx == nullptr) return 0;
  const int n = static_cast<int>(ctx->path.count);
  if (n >= 2 && ToLowerLatin(ctx->path.items[0].code) == 'h' && ToLowerLatin(ctx->path.items[1].code) == 't') {
    return 0;  // a scheme's letters, whatever its slashes were read as
  }
  int letters = 0;
  for (int k = 0; k <= kMaxWebLabelCells && k + 1 < n; ++k) {
    const uint16_t c = ctx->path.items[k].code;
    if (c == ' ') continue;
    if (letters > 0 && IsLatinLetter(c) && ColonInkCell(ctx, k)) {
      int next = k + 1;
      while (next < n && ctx->path.items[next].code == ' ') ++next;
      const uint16_t after = next < n ? ctx->path.items[next].code : 0;
      return IsLatinLetter(after) || IsDigit(after) ? k + 1 : 0;
    }
    if (!IsLatinLetter(c)) return 0;
    ++letters;
  }
  return 0;
}

}  // namespace engine
