// mail_open_round_letters.cpp: an e-mail address's c read as e, told by its
// open right side.
//
//   bool  IsOpenOnTheRight()
//   int   ReadOpenRoundLettersAsC()

#include "engine/fields/second_pass/mail_open_round_letters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_cell_readings.h"

namespace engine {

namespace {

// How many of a cell's first readings are looked through for a c.
constexpr int kOpenRoundReadings = 5;

}  // namespace

/*
 * IsOpenOnTheRight
 * Notes:
 *   1. Down its middle an e is crossed three times (its top, its bar, its
 *      foot), a c twice, with its mouth between: a blank of 40% of its
 *      height or more. An e whose eye the blur filled is crossed twice too,
 *      but its blank (the e's mouth below the bar) is shorter.
 *   2. An o is crossed twice down its middle as well; its right side is
 *      inked across its middle, where a c stands open. The right third of
 *      the box is read from 40% to 52% of its height (from its foot), below
 *      the reach of a c's top terminal in a bold or blurred print.
 *   3. The line image holds the page's rows: a glyph's foot at its lower
 *      rows, image row rows - 1 - box.upper.
 */
bool IsOpenOnTheRight(const LineContext* ctx, int first, int last) {
  if (ctx == nullptr || ctx->lineImage.empty()) return false;
  InkBox box{};
  if (MeasureInkBox(ctx, first, last, &box) == 0 || box.width < 6 || box.height < 6) return false;
  const int foot = ctx->rows - 1 - box.upper;  // note 3
  const int top = foot + box.height - 1;
  auto ink = [&](int r, int c) { return ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0; };
  // note 1: two crossings with a long blank between, on two of three columns
  int mouths = 0;
  for (const int tenths : {4, 5, 6}) {
    const int c = box.left + (box.width - 1) * tenths / 10;
    int runs = 0, blank = 0, longest = 0;
    bool in = false;
    for (int r = foot; r <= top; ++r) {
      const bool on = ink(r, c);
      if (on && !in) ++runs;
      blank = on ? 0 : blank + 1;
      longest = std::max(longest, blank);
      in = on;
    }
    mouths += runs == 2 && 10 * longest >= 4 * box.height ? 1 : 0;
  }
  if (mouths < 2) return false;
  // note 2: the right third blank across the middle
  const int fromColumn = box.right - box.width / 3;
  const int fromRow = foot + static_cast<int>(std::lround(0.40 * box.height));
  const int toRow = foot + static_cast<int>(std::lround(0.52 * box.height));
  for (int r = fromRow; r <= toRow && r < ctx->rows; ++r) {
    for (int c = fromColumn; c <= box.right; ++c) {
      if (r >= 0 && ink(r, c)) return false;
    }
  }
  return true;
}

/*
 * ReadOpenRoundLettersAsC
 * Notes:
 *   1. A neighbour's ink standing in the cell (an ascender, a serif) can
 *      only close the mouth, and so only keep the e.
 *   2. The cell's own readings must hold c near the first: a blot or a
 *      letter of another shape read as e stays as read.
 */
int ReadOpenRoundLettersAsC(LineContext* ctx) {
  if (ctx == nullptr || ctx->isCjk || ctx->fieldCode != kHintMail || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int signs = 0;
  for (int i = 0; i < n; ++i) signs += ctx->path.items[i].code == '@' ? 1 : 0;
  if (signs != 1) return 0;
  int changed = 0;
  for (int i = 0; i < n; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (ch.code != 'e') continue;
    if (!IsOpenOnTheRight(ctx, ch.startColumn, ch.endColumn)) continue;
    CellReadings readings;
    ReadColumns(ctx, ch.startColumn, ch.endColumn, kOpenRoundReadings, &readings);
    bool c = false;
    for (int k = 0; k < readings.count; ++k) c = c || readings.codes[k] == 'c';
    if (!c) continue;  // note 2
    ch.code = 'c';
    ++changed;
  }
  return changed;
}

}  // namespace engine
