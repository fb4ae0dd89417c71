// digit_hyphens.cpp: hyphens of numbers read as blanks or as digits.
//
//   Test
//     bool  HoldsMidBar()
//     bool  InkRows()
//     int   MeasureHeaviestInkRun()
//   Repairs
//     int   RestoreDigitHyphens()
//     int   ReadFlatDigitsAsHyphens()

#include "engine/fields/second_pass/digit_hyphens.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// A row of a run of ink with at most this many inked pixels is a hair.
constexpr int kHairRowInk = 1;
// Hair rows are trimmed when this many times their ink is at most the run's.
constexpr int kHairShareOfRun = 4;

// Whether columns first .. last of the line image hold one flat bar and no
// other ink, its middle within the middle of the digits' rows top .. bottom
// (image rows, top above bottom), see note 2 of RestoreDigitHyphens.
// *centre receives the bar's middle column.
bool HoldsMidBar(const LineContext* ctx, int first, int last, int top, int bottom, int* centre) {
  if (last < first) return false;
  int left = -1, right = -1, high = -1, low = -1, ink = 0;
  for (int r = 0; r < ctx->rows; ++r) {
    const uint8_t* row = &ctx->lineImage[static_cast<size_t>(r) * ctx->cols];
    for (int c = first; c <= last; ++c) {
      if (row[c] != 0) continue;
      ++ink;
      if (left < 0 || c < left) left = c;
      right = std::max(right, c);
      if (high < 0) high = r;
      low = r;
    }
  }
  if (ink == 0) return false;
  const int digitHeight = bottom - top + 1;
  const int width = right - left + 1;
  const int height = low - high + 1;
  const int middle2 = high + low;  // twice the bar's middle row
  *centre = (left + right) / 2;
  return height <= digitHeight / 4 + 1 && width >= 2 * height && 5 * width >= digitHeight &&
         width <= digitHeight && 5 * ink >= 3 * width * height && 10 * (middle2 - 2 * top) >= 6 * digitHeight &&
         10 * (middle2 - 2 * top) <= 14 * digitHeight;
}

// Image rows (top, bottom) of the ink of path item k; false without ink.
bool InkRows(const LineContext* ctx, int k, int* top, int* bottom) {
  const S_Character& ch = ctx->path.items[k];
  InkBox box{};
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return false;
  *top = ctx->rows - 1 - box.upper;
  *bottom = ctx->rows - 1 - box.lower;
  return true;
}

// Ink box of the heaviest run of inked rows of columns first .. last of the
// line image, when the ink of the other runs comes to at most half of its
// own; otherwise the box of all the ink (MeasureInkBox). Returns 1, or 0
// when the columns hold no ink.
// Notes:
//   1. A stroke of the line above or below (a descender, the foot of a
//      character) may reach into a narrow cell; split from the cell's own ink
//      by blank rows, it is not part of the glyph.
//   2. A hair one pixel wide hanging from the end of a photographed hyphen's
//      bar (a smear of the print or the binarisation) joins the run and
//      would make the bar as tall as a digit's stroke; rows at the run's top
//      and bottom with at most one inked pixel are left out when their ink
//      comes to at most a quarter of the run's. A thin digit's one-pixel
//      stems carry much more of its ink than that and are kept.
int MeasureHeaviestInkRun(const LineContext* ctx, int first, int last, InkBox* box) {
  if (MeasureInkBox(ctx, first, last, box) == 0) return 0;
  first = std::max(first, 0);
  last = std::min(last, ctx->cols - 1);
  auto rowInk = [&](int r) {
    const uint8_t* row = &ctx->lineImage[static_cast<size_t>(r) * ctx->cols];
    return static_cast<int>(std::count(row + first, row + last + 1, uint8_t{0}));
  };
  int bestTop = -1, bestBottom = -1, bestInk = 0, allInk = 0;
  for (int r = 0; r < ctx->rows;) {
    if (rowInk(r) == 0) {
      ++r;
      continue;
    }
    int ink = 0, end = r;
    for (; end < ctx->rows && rowInk(end) != 0; ++end) ink += rowInk(end);
    allInk += ink;
    if (ink > bestInk) {
      bestInk = ink;
      bestTop = r;
      bestBottom = end - 1;
    }
    r = end;
  }
  if (2 * (allInk - bestInk) > bestInk) return 1;
  // Note 2: hair rows at either end of the run are trimmed when light.
  int top = bestTop, bottom = bestBottom, hair = 0;
  for (; top < bottom && rowInk(top) <= kHairRowInk; ++top) hair += rowInk(top);
  for (; bottom > top && rowInk(bottom) <= kHairRowInk; --bottom) hair += rowInk(bottom);
  if (kHairShareOfRun * hair > bestInk) {
    top = bestTop;
    bottom = bestBottom;
  }
  return MeasureInkBoxInRows(ctx, first, last, top, bottom, box);
}

}  // namespace

/*
 * RestoreDigitHyphens
 *   ctx   the decoded line
 * Returns the blanks changed, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. A hyphen a few pixels high is dropped by the cutting of small print
 *      with the other flat strokes, and the decoder reads the gap it leaves
 *      between two digits as blanks: a post code "462-0913" comes out as two
 *      numbers. The ink stays in the line image between the digits.
 *   2. The bar: all the ink strictly between the two digits' columns, at
 *      most a quarter of the digits' height (plus a row) high, at least twice
 *      as wide as high, from a fifth to the whole of that height long, three
 *      fifths solid, and its middle between 0.3 and 0.7 of the digits' height
 *      from their top. A comma or a stop sits at the foot, a slash is tall, a
 *      plain word space holds no ink.
 *   3. Of a run of blanks, the one over the bar's middle becomes the hyphen;
 *      the others are the gaps beside it, which the finishing closes up.
 *   4. Phone lines have their own separators (MarkNumberSeparators) and are
 *      not read here.
 *   5. The digits' cells may end a column short of their ink: a bold 0's
 *      curve reaching into the blanks, joined to the bar, makes the ink
 *      taller and less solid than a bar ("340-16" read "340 16"). The blanks
 *      are measured again without their first and last columns.
 */
int RestoreDigitHyphens(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintCompany && f != kHintAddress && f != kHintPostCode && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  for (int k = 1; k + 1 < n; ++k) {
    if (ctx->path.items[k].code != ' ' || !IsDigit(ctx->path.items[k - 1].code)) continue;
    int end = k;  // the blanks k .. end - 1, a digit after them
    while (end < n && ctx->path.items[end].code == ' ') ++end;
    if (end == n || !IsDigit(ctx->path.items[end].code)) {
      k = end;
      continue;
    }
    int top1 = 0, bottom1 = 0, top2 = 0, bottom2 = 0, centre = 0;
    const S_Character& before = ctx->path.items[k - 1];
    const S_Character& after = ctx->path.items[end];
    const int first = std::max(before.endColumn + 1, 0);
    const int last = std::min(after.startColumn - 1, ctx->cols - 1);
    const bool digitRows = InkRows(ctx, k - 1, &top1, &bottom1) && InkRows(ctx, end, &top2, &bottom2);
    const int top = std::min(top1, top2), bottom = std::max(bottom1, bottom2);
    // note 5: without the columns at either end, where a digit's curve may reach
    if (digitRows && (HoldsMidBar(ctx, first, last, top, bottom, &centre) ||
                      HoldsMidBar(ctx, first + 1, last - 1, top, bottom, &centre))) {
      int cell = end - 1;
      for (int j = k; j < end; ++j) {
        if (centre <= ctx->path.items[j].endColumn) {
          cell = j;
          break;
        }
      }
      ctx->path.items[cell].code = '-';
      ++changed;
    }
    k = end;
  }
  return changed;
}

/*
 * ReadFlatDigitsAsHyphens
 *   ctx   the decoded line
 * Returns the digits changed, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. Small print of a number whose groups are joined by hyphens
 *      ("+81-70-9536-4081") has a hyphen now and then read as a digit (a 9
 *      or a 4): the number gains a digit and no digit check of the fields
 *      catches it.
 *   2. Every digit stands from the line's foot to the digits' head; a
 *      hyphen's bar is a third of their height at most and floats between
 *      them. Both neighbours must be digits, so a label's or a bracket's
 *      ink beside the number is never measured against.
 *   3. The hyphen's own ink is its cell's heaviest run of inked rows: a
 *      stroke of a neighbouring line that reaches into the narrow cell, set
 *      apart by blank rows and lighter than the bar, is left out (a hyphen
 *      read as a 7 with it). A digit's ink spans its rows unbroken. A hair
 *      one pixel wide hanging from the bar in a photo is left out too (a
 *      hyphen of 18-pixel print read as a 5 with it).
 *   4. The bar's measured ink vouches for the hyphen: its cell takes a sure
 *      distance, so the decoder's poor match of the digit it read there does
 *      not give the first reading's digit back (RestoreFirstReadingDigits).
 */
int ReadFlatDigitsAsHyphens(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintLandline && f != kHintTelephone && f != kHintFax && f != kHintMobile) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  auto inkOf = [&](int k, InkBox* box) {
    const S_Character& ch = ctx->path.items[k];
    return IsDigit(ch.code) && MeasureInkBox(ctx, ch.startColumn, ch.endColumn, box) != 0;
  };
  int changed = 0;
  for (int k = 1; k + 1 < n; ++k) {
    InkBox before{}, own{}, after{};
    const S_Character& ch = ctx->path.items[k];
    if (!inkOf(k - 1, &before) || !IsDigit(ch.code) ||
        MeasureHeaviestInkRun(ctx, ch.startColumn, ch.endColumn, &own) == 0 || !inkOf(k + 1, &after))
      continue;
    const int least = std::min(before.height, after.height);
    const int margin = least / 5;
    if (3 * own.height <= least && own.lower >= std::max(before.lower, after.lower) + margin &&
        own.upper <= std::min(before.upper, after.upper) - margin) {
      ctx->path.items[k].code = '-';
      ctx->path.items[k].score = 0;  // note 4
      ++changed;
    }
  }
  return changed;
}

}  // namespace engine
