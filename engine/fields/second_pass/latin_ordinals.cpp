// latin_ordinals.cpp: ordinal endings set raised after a number.
//
//   Measures
//     bool  RaisedInk()
//   Endings
//     void  OrdinalEnding()
//   Repair
//     int   ReadRaisedOrdinals()

#include "engine/fields/second_pass/latin_ordinals.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The ink rows of a path item, counted upward (row 0 is the line's foot).
struct RaisedRows {
  int foot = -1, top = -1, left = 0, right = -1;
};

RaisedRows RaisedItemInk(const LineContext* ctx, const S_Character& ch) {
  InkBox box{};
  RaisedRows rows;
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return rows;
  rows.foot = ctx->rows - 1 - box.upper;
  rows.top = ctx->rows - 1 - box.lower;
  rows.left = box.left;
  rows.right = box.right;
  return rows;
}

// Whether ink lies wholly above the middle of the figure's ink and no higher
// than a quarter of the figure's height above its top (the ascenders of a
// raised "th" pass the figure's top).
bool RaisedInk(const RaisedRows& ink, const RaisedRows& figure) {
  const int height = figure.top - figure.foot + 1;
  return ink.foot >= 0 && 2 * ink.foot > figure.foot + figure.top && 4 * (ink.top - figure.top) <= height;
}

// The English ordinal ending of a number whose last two figures are tens and
// units ('0' when it has one figure).
void OrdinalEnding(uint16_t tens, uint16_t units, uint16_t* first, uint16_t* second) {
  *first = 't';
  *second = 'h';
  if (tens == '1') return;
  if (units == '1') *first = 's', *second = 't';
  if (units == '2') *first = 'n', *second = 'd';
  if (units == '3') *first = 'r', *second = 'd';
}

}  // namespace

/*
 * ReadRaisedOrdinals
 *   ctx   the decoded line
 * Returns the endings written, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. Addresses set a floor or a street's ordinal ending raised and small
 *      ("52nd Rd."): its letters stand above the middle of the figures,
 *      which the reading refuses as letters of the line (their height and
 *      place fit nothing) and leaves as blanks over ink, or reads as other
 *      small marks. The ending is no matter of the ink: the number decides
 *      it, so it is written as English writes it.
 *   2. The raised run must be wide and high enough for two letters (six
 *      tenths of the last figure's width, a quarter of its height), so that
 *      a raised stroke (an apostrophe or a foot mark after a figure) stays.
 *   3. The cells of the run and the narrow blanks before it give way to two
 *      cells, the first over the first half of the run's ink, the second
 *      over the rest.
 */
int ReadRaisedOrdinals(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintAddress && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  int written = 0;
  for (int k = 0; k < static_cast<int>(ctx->path.count); ++k) {
    const S_Character digit = ctx->path.items[k];
    if (!IsDigit(digit.code)) continue;
    const int n = static_cast<int>(ctx->path.count);
    if (k + 1 < n && IsDigit(ctx->path.items[k + 1].code)) continue;
    const RaisedRows figure = RaisedItemInk(ctx, digit);
    if (figure.foot < 0) continue;
    const int figureWidth = figure.right - figure.left + 1;
    const int figureHeight = figure.top - figure.foot + 1;
    // The run: narrow blanks, then cells of raised ink.
    int j = k + 1;
    while (j < n && RaisedItemInk(ctx, ctx->path.items[j]).foot < 0 &&
           ctx->path.items[j].endColumn - ctx->path.items[j].startColumn + 1 < figureWidth) {
      ++j;
    }
    const int first = j;
    int left = -1, right = -1, foot = -1, top = -1;
    while (j < n) {
      const RaisedRows ink = RaisedItemInk(ctx, ctx->path.items[j]);
      if (!RaisedInk(ink, figure)) break;
      left = left < 0 ? ink.left : left;
      right = ink.right;
      foot = foot < 0 ? ink.foot : std::min(foot, ink.foot);
      top = std::max(top, ink.top);
      ++j;
    }
    if (j == first || 10 * (right - left + 1) < 6 * figureWidth || 4 * (top - foot + 1) < figureHeight) continue;
    const uint16_t tens = k > 0 && IsDigit(ctx->path.items[k - 1].code) ? ctx->path.items[k - 1].code : uint16_t{'0'};
    S_Character a = ctx->path.items[first], b = a;
    OrdinalEnding(tens, digit.code, &a.code, &b.code);
    const int middle = (left + right) / 2;
    a.startColumn = ctx->path.items[k + 1].startColumn;
    a.endColumn = middle;
    b.startColumn = middle + 1;
    b.endColumn = ctx->path.items[j - 1].endColumn;
    // Items k + 1 .. j - 1 give way to a and b.
    const int removed = j - (k + 1);
    const int shift = 2 - removed;
    if (shift > 0 && ctx->path.count + static_cast<uint64_t>(shift) > static_cast<uint64_t>(kTinyCapacity)) continue;
    if (shift > 0) {
      for (int m = n - 1; m >= j; --m) ctx->path.items[m + shift] = ctx->path.items[m];
    } else if (shift < 0) {
      for (int m = j; m < n; ++m) ctx->path.items[m + shift] = ctx->path.items[m];
    }
    ctx->path.count = static_cast<uint64_t>(n + shift);
    ctx->path.items[k + 1] = a;
    ctx->path.items[k + 2] = b;
    ++written;
    k += 2;
  }
  return written;
}

}  // namespace engine
