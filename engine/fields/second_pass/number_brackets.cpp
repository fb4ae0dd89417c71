// number_brackets.cpp: brackets of a number read as the digit one or as a
// blank.
//
//   Measures
//     int   MeanInkColumn()
//     int   StrokeBow()
//     bool  AsTallAsDigitBefore()
//   Repair
//     int   ReadBowedOnesAsBrackets()

#include "engine/fields/second_pass/number_brackets.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/bracket_j.h"

namespace engine {

namespace {

// The mean ink column, times 16, of image rows [r0, r1) over path item k's
// columns; -1 without ink.
int MeanInkColumn(const LineContext* ctx, int k, int r0, int r1) {
  const S_Character& ch = ctx->path.items[k];
  const int first = std::max(ch.startColumn, 0), last = std::min(ch.endColumn, ctx->cols - 1);
  long sum = 0, count = 0;
  for (int r = std::max(r0, 0); r < std::min(r1, ctx->rows); ++r) {
    const uint8_t* row = &ctx->lineImage[static_cast<size_t>(r) * ctx->cols];
    for (int c = first; c <= last; ++c) {
      if (row[c] != 0) continue;
      sum += c;
      ++count;
    }
  }
  return count > 0 ? static_cast<int>(16 * sum / count) : -1;
}

// The bow of path item k's stroke, times 16: its ink's rows cut in thirds,
// how far both ends' mean columns lie right (positive) or left (negative)
// of the middle third's, the nearer end counting; 0 when the ends lie on
// different sides, or the ink is under six rows high.
int StrokeBow(const LineContext* ctx, int k) {
  InkBox box{};
  const S_Character& ch = ctx->path.items[k];
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return 0;
  const int low = ctx->rows - 1 - box.upper, high = ctx->rows - 1 - box.lower;  // image rows
  const int third = (high - low + 1) / 3;
  if (third < 2) return 0;
  const int foot = MeanInkColumn(ctx, k, low, low + third);
  const int middle = MeanInkColumn(ctx, k, low + third, high + 1 - third);
  const int head = MeanInkColumn(ctx, k, high + 1 - third, high + 1);
  if (foot < 0 || middle < 0 || head < 0) return 0;
  const int a = foot - middle, b = head - middle;
  if ((a > 0) != (b > 0)) return 0;
  return a > 0 ? std::min(a, b) : std::max(a, b);
}

// True when the ink of path item k starts a word space after item k - 1's:
// a gap of at least a third of item k + 1's ink height (the digit after).
bool StartsAfterSpace(const LineContext* ctx, int k) {
  InkBox before{}, own{}, next{};
  const S_Character* items = ctx->path.items;
  if (k < 1 || k + 1 >= static_cast<int>(ctx->path.count)) return false;
  if (MeasureInkBox(ctx, items[k - 1].startColumn, items[k - 1].endColumn, &before) == 0 ||
      MeasureInkBox(ctx, items[k].startColumn, items[k].endColumn, &own) == 0 ||
      MeasureInkBox(ctx, items[k + 1].startColumn, items[k + 1].endColumn, &next) == 0) {
    return false;
  }
  return 3 * (own.left - before.right - 1) >= next.height;
}

// True when path item k's ink is at least as tall as the ink of the digit
// before it.
bool AsTallAsDigitBefore(const LineContext* ctx, int k) {
  InkBox own{}, before{};
  const S_Character* items = ctx->path.items;
  return k >= 1 && MeasureInkBox(ctx, items[k].startColumn, items[k].endColumn, &own) != 0 &&
         MeasureInkBox(ctx, items[k - 1].startColumn, items[k - 1].endColumn, &before) != 0 &&
         own.height >= before.height;
}

}  // namespace

/*
 * ReadBowedOnesAsBrackets
 *   ctx   the decoded line
 * Returns the codes changed, 0 for other lines, -1 for a null context.
 * Notes:
 *   1. Small print turns the round brackets of a number ("(650) 555-0881",
 *      "+81 (52) 555 6333") into 1s: the number gains digits ("1650",
 *      "+815215556333") and no digit check of the fields catches it.
 *   2. A bracket is one curved stroke: its two ends lie on one side of its
 *      middle (right for '(', left for ')'). A 1's stem is straight; its
 *      flag lies left at the head only and its foot serif, if any, spreads
 *      both ways, so its ends never lie both on one side.
 *   3. A bracket reaches below the line's digits; a 1 stands on the line.
 *      An opening bracket follows no digit, or a digit a word space away:
 *      the area code's bracket after a country code ("+81 (6) 9631 3372").
 *      The closing bracket is held to two rows, as the digits' own feet
 *      wander by a row on a slanted line; it must close a '(' (read or
 *      found here), and a ')' read right after it means the 1 is a digit.
 *   4. A photographed closing bracket may be read as a blank ("+12-(0 345"
 *      for "+12-(0)345"): the number then loses the bracket's hyphen. A blank
 *      read over ink is no word space; its ink bowed as ')' closes an open '('
 *      when it is as tall as the digit before it. Its foot need not reach
 *      below the digits' (a blank is no digit it could be mistaken for).
 */
int ReadBowedOnesAsBrackets(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintLandline && f != kHintTelephone && f != kHintFax && f != kHintMobile) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  auto digitAt = [&](int k) { return k >= 0 && k < n && IsDigit(ctx->path.items[k].code); };
  int changed = 0;
  bool open = false;
  for (int k = 0; k < n; ++k) {
    S_Character& ch = ctx->path.items[k];
    if (ch.code == '(') open = true;
    if (ch.code == ')') open = false;
    const bool blank = ch.code == ' ';  // a closing bracket the decoder took for a blank (note 4)
    if (ch.code != '1' && !(blank && open)) continue;
    const int own = PathItemFootRow(ctx, k);
    if (own < 0) continue;
    if (!blank && !open && digitAt(k + 1) && (!digitAt(k - 1) || StartsAfterSpace(ctx, k))) {
      const int next = PathItemFootRow(ctx, k + 1);
      if (next >= 0 && own <= next - 1 && StrokeBow(ctx, k) >= 12) {
        ch.code = '(';
        open = true;
        ++changed;
      }
    } else if (open && digitAt(k - 1) && !(k + 1 < n && ctx->path.items[k + 1].code == ')')) {
      const int before = PathItemFootRow(ctx, k - 1), after = digitAt(k + 1) ? PathItemFootRow(ctx, k + 1) : before;
      const int drop = blank ? 0 : 2;  // a blank's ink is no digit's: a bracket as tall as the digit before (note 4)
      if (before >= 0 && after >= 0 && own <= std::min(before, after) - drop && StrokeBow(ctx, k) <= -8 &&
          (!blank || AsTallAsDigitBefore(ctx, k))) {
        ch.code = ')';
        open = false;
        ++changed;
      }
    }
  }
  return changed;
}

}  // namespace engine
