// comma_tails.cpp: commas of a Latin line read as full stops.
//
//   Measures
//     int   LowestMarkRow()
//     int   LeftmostTailColumn()
//     bool  HasBlankColumn()
//     bool  TailHangs()
//   Repairs
//     int   ReadTailedStopsAsCommas()
//     int   SplitStopCommaMarks()

#include "engine/fields/second_pass/comma_tails.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

bool CommaInkAt(const LineContext* ctx, int r, int c) {
  if (r < 0 || r >= ctx->rows || c < 0 || c >= ctx->cols) return false;
  return ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0;
}

// The lowest ink row (rows upward) of columns first..last of the line image;
// -1 without ink.
int LowestMarkRow(const LineContext* ctx, int first, int last) {
  for (int r = 0; r < ctx->rows; ++r) {
    for (int c = first; c <= last; ++c) {
      if (CommaInkAt(ctx, r, c)) return r;
    }
  }
  return -1;
}

// The leftmost ink column of columns first..last in rows 0..lastRow; -1
// without ink.
int LeftmostTailColumn(const LineContext* ctx, int first, int last, int lastRow) {
  for (int c = first; c <= last; ++c) {
    for (int r = 0; r <= lastRow; ++r) {
      if (CommaInkAt(ctx, r, c)) return c;
    }
  }
  return -1;
}

// Whether some column strictly between first and last holds no ink in any row:
// the ink there is two marks, not one.
bool HasBlankColumn(const LineContext* ctx, int first, int last) {
  for (int c = first + 1; c < last; ++c) {
    bool ink = false;
    for (int r = 0; r < ctx->rows && !ink; ++r) ink = CommaInkAt(ctx, r, c);
    if (!ink) return true;
  }
  return false;
}

// Notes 1 and 5 of ReadTailedStopsAsCommas: whether a mark of ink box own,
// whose foot lies hang rows below the letter's, is a comma.
bool TailHangs(const LineContext* ctx, int f, const InkBox& own, int hang, int depth) {
  if (10 * own.height >= 12 * own.width && hang >= depth) return true;
  if (f == kHintCompany || 10 * own.height > 6 * ctx->charHeight) return false;
  if (hang >= depth && own.height > own.width) return true;      // hangs, higher than wide
  return hang >= depth - 1 && 2 * own.height >= 3 * own.width;  // half again as high as wide
}

}  // namespace

/*
 * ReadTailedStopsAsCommas
 *   ctx   the decoded line
 * Returns the codes changed, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. In small print a comma's tail is a few pixels, and the reading takes
 *      the mark for a stop, most of all after a digit ("3-11-25." for
 *      "3-11-25,"). The tail shows in the ink: a stop is a dot as wide as
 *      high sitting on the line; a comma is higher than wide and hangs below
 *      it. The line's image lies as the page does, its rows counting upward
 *      (row 0 is the line's foot).
 *   2. The foot is that of the letter or digit just before the mark; a
 *      letter with a descender (g j p q y) or a mark there gives no foot and
 *      the mark is left as read.
 *   3. A stop and a comma read as one mark are as wide as high and stay a
 *      stop here ("Co.,Ltd" has its own repair).
 *   4. A mark with a small letter right after it is a host name's stop
 *      ("acme.com" in a web line read as a note): an address's comma is
 *      followed by a blank, a capital or a digit.
 *   5. Blurred print rounds a comma's tail and shortens it: outside
 *      company lines (whose "Co." and "Ltd." stops are the common case) a
 *      mark no higher than 0.6 of the letter height is also a comma when
 *      its foot hangs the depth below the letter's and it is higher than
 *      wide at all, or when it hangs a row less and is half again as high
 *      as wide. The stops of abbreviations ("St.", "Inc.") in blurred print
 *      sit on the line or a row below it and are about as wide as high.
 */
int ReadTailedStopsAsCommas(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintCompany && f != kHintAddress && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int depth = ctx->charHeight / 10 > 2 ? ctx->charHeight / 10 : 2;
  int changed = 0;
  for (int k = 1; k < static_cast<int>(ctx->path.count); ++k) {
    S_Character& mark = ctx->path.items[k];
    const S_Character& before = ctx->path.items[k - 1];
    if (mark.code != '.' || IsDescenderChar(before.code)) continue;
    const int next = k + 1;
    if (next < static_cast<int>(ctx->path.count) && IsLowerLatin(ctx->path.items[next].code)) continue;
    if (!IsLatinLetter(before.code) && !IsDigit(before.code)) continue;
    InkBox own{}, letter{};
    if (MeasureInkBox(ctx, mark.startColumn, mark.endColumn, &own) == 0 ||
        MeasureInkBox(ctx, before.startColumn, before.endColumn, &letter) == 0) {
      continue;
    }
    const int ownFoot = ctx->rows - 1 - own.upper;  // the lowest ink row
    const int letterFoot = ctx->rows - 1 - letter.upper;
    if (TailHangs(ctx, f, own, letterFoot - ownFoot, depth)) {
      mark.code = ',';
      ++changed;
    }
  }
  return changed;
}

/*
 * SplitStopCommaMarks
 *   ctx   the decoded line
 * Returns the marks split, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. In small print a stop and the comma after it ("Rdg.,"-like
 *      abbreviations before a house number, "Co.,") run together into one
 *      mark, which the reading takes for a stop. The pair shows in the ink:
 *      a stop's foot is level, while the comma's tail hangs below the stop
 *      on the pair's right. The line's rows count upward (row 0 is its
 *      foot).
 *   2. The stop is the left third of the mark's ink; the pair is told by
 *      ink hanging a tenth of the letter height (two rows at least) below
 *      that third's foot, all of it right of the third: the comma's tail. A
 *      lone comma is narrower than high (under nine tenths) and its tail
 *      leaves its head at the middle or the left, and a lone stop has no
 *      tail: both stay.
 *   3. Unlike ReadTailedStopsAsCommas, no foot of the letter before is
 *      needed, so the pair is read after a descender too.
 *   4. The stop keeps the cell's columns up to the end of that third, the
 *      comma takes the rest; a full path keeps the mark as read.
 *   5. Outside company lines the pair must show as two marks, a blank
 *      column between the stop and the comma: there a lone comma drawn
 *      wide, its head on the left and its tail sweeping right ("Ward 9,"),
 *      passes the test of note 2 in one stroke, and a stop and a comma
 *      together are rare; in a company line the run-together "Co.,Ltd" is
 *      the common case and one mark is enough.
 */
int SplitStopCommaMarks(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintCompany && f != kHintAddress && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int depth = ctx->charHeight / 10 > 2 ? ctx->charHeight / 10 : 2;
  int split = 0;
  for (int k = 1; k < static_cast<int>(ctx->path.count); ++k) {
    const S_Character mark = ctx->path.items[k];
    const uint16_t before = ctx->path.items[k - 1].code;
    if (mark.code != '.' || (!IsLatinLetter(before) && !IsDigit(before))) continue;
    if (ctx->path.count >= static_cast<uint64_t>(kTinyCapacity)) break;
    InkBox own{};
    if (MeasureInkBox(ctx, mark.startColumn, mark.endColumn, &own) == 0 || 10 * own.width < 9 * own.height) continue;
    // The stop: the ink's left third; the comma's tail: the ink hanging a
    // depth below the stop's foot, all of it right of that third.
    const int third = own.left + own.width / 3;
    const int stopFoot = LowestMarkRow(ctx, own.left, third - 1);
    if (stopFoot < depth) continue;
    const int tailLeft = LeftmostTailColumn(ctx, own.left, own.right, stopFoot - depth);
    if (tailLeft < third) continue;
    if (f != kHintCompany && !HasBlankColumn(ctx, own.left, own.right)) continue;
    const int middle = third - 1;
    for (int j = static_cast<int>(ctx->path.count); j > k + 1; --j) ctx->path.items[j] = ctx->path.items[j - 1];
    ++ctx->path.count;
    ctx->path.items[k].endColumn = middle;
    S_Character& comma = ctx->path.items[k + 1];
    comma = mark;
    comma.code = ',';
    comma.startColumn = middle + 1;
    ++split;
    ++k;
  }
  return split;
}

}  // namespace engine
