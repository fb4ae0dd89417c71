// raised_stop_hyphens.cpp: hyphens of a Latin address read as full stops.
//
//   Measures
//     bool  RaisedMarkRows()
//     int   WordCharNear()
//   Repair
//     int   ReadRaisedStopsAsHyphens()

#include "engine/fields/second_pass/raised_stop_hyphens.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The ink rows of columns first..last as the line's rows count upward (row 0
// the foot): *foot the lowest, *top the highest; false without ink.
bool RaisedMarkRows(const LineContext* ctx, int first, int last, InkBox* box, int* foot, int* top) {
  if (MeasureInkBox(ctx, first, last, box) == 0) return false;
  *foot = ctx->rows - 1 - box->upper;
  *top = ctx->rows - 1 - box->lower;
  return true;
}

// The index of the first item from k on, stepping by step, that is not a
// blank; -1 when the path ends first.
int WordCharNear(const LineContext* ctx, int k, int step) {
  const int n = static_cast<int>(ctx->path.count);
  while (k >= 0 && k < n && ctx->path.items[k].code == ' ') k += step;
  return k >= 0 && k < n ? k : -1;
}

}  // namespace

/*
 * ReadRaisedStopsAsHyphens
 *   ctx   the decoded line
 * Returns the codes changed, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. In small print a hyphen is a blot a few pixels across, and the
 *      reading, which sizes each cell to the same box, takes it for a stop:
 *      "Sample-ku" comes out "Sample.ku", "2-8-14" as "2-8.14". The place of
 *      the ink tells them apart: a stop sits on the letters' foot, a hyphen
 *      floats at the middle of the small letters. The line's rows count
 *      upward (row 0 is its foot).
 *   2. The foot and height are those of the letters or digits on either side
 *      (blanks the decoder left beside the mark skipped); one with a
 *      descender (g j p q y) gives no foot, the other one then serves, and
 *      the higher foot of the two is taken: a stop after a letter misread
 *      for one without its descender stays a stop.
 *   3. The mark: at least as wide as high (a middle dot or a comma is not),
 *      at most half the neighbours' height, its foot a fifth of that height
 *      (two rows at least) over their foot, its middle under two thirds of
 *      it (an apostrophe or a degree sign sits higher).
 *   4. Company lines are left: their legal forms' stops ("Co.,Ltd.") are read
 *      by their own repairs, and a hyphen there is rare.
 */
int ReadRaisedStopsAsHyphens(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintAddress && f != kHintPostCode && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  for (int k = 1; k + 1 < n; ++k) {
    S_Character& mark = ctx->path.items[k];
    if (mark.code != '.') continue;
    const int sides[2] = {WordCharNear(ctx, k - 1, -1), WordCharNear(ctx, k + 1, 1)};
    int foot = -1, height = 0;
    bool words = true;
    for (int side : sides) {
      if (side < 0) {
        words = false;
        break;
      }
      const S_Character& ch = ctx->path.items[side];
      words = IsLatinLetter(ch.code) || IsDigit(ch.code);
      if (!words) break;
      InkBox box{};
      int chFoot = 0, chTop = 0;
      if (IsDescenderChar(ch.code) || !RaisedMarkRows(ctx, ch.startColumn, ch.endColumn, &box, &chFoot, &chTop)) {
        continue;
      }
      foot = std::max(foot, chFoot);
      height = std::max(height, chTop - chFoot + 1);
    }
    if (!words || foot < 0) continue;
    InkBox own{};
    int markFoot = 0, markTop = 0;
    if (!RaisedMarkRows(ctx, mark.startColumn, mark.endColumn, &own, &markFoot, &markTop)) continue;
    const int rise = std::max(2, height / 5);
    const bool raised = markFoot - foot >= rise && 3 * (markFoot + markTop - 2 * foot) <= 4 * height;
    if (raised && own.width >= own.height && 2 * own.height <= height) {
      mark.code = '-';
      ++changed;
    }
  }
  return changed;
}

}  // namespace engine
