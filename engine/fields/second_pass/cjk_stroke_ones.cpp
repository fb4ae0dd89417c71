// cjk_stroke_ones.cpp: a Chinese character's last stroke read as a 1.
//
//   Measures
//     int   MedianCharacterWidth()
//     bool  InkRunsOn()
//   Repair
//     int   JoinStrokeOnesToCharacters()

#include "engine/fields/second_pass/cjk_stroke_ones.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The median ink width of the path's Chinese characters but item leaveOut;
// 0 for fewer than two of them.
int MedianCharacterWidth(const LineContext* ctx, int leaveOut) {
  std::vector<int> widths;
  for (int k = 0; k < static_cast<int>(ctx->path.count); ++k) {
    const S_Character& ch = ctx->path.items[k];
    InkBox box{};
    if (k == leaveOut || !IsCjkOrAbove(ch.code)) continue;
    if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 1) widths.push_back(box.width);
  }
  if (widths.size() < 2) return 0;
  std::sort(widths.begin(), widths.end());
  return widths[widths.size() / 2];
}

// True when every column from left to right holds ink.
bool InkRunsOn(const LineContext* ctx, int left, int right) {
  for (int c = left; c <= right; ++c) {
    if (ColumnInkAt(ctx, c) == 0) return false;
  }
  return true;
}

}  // namespace

/*
 * JoinStrokeOnesToCharacters
 *   ctx   the decoded line
 * Returns the 1s joined, or -1 for a null context.
 * Notes:
 *   1. The cuts of a Chinese line may leave a character's right stroke (the
 *      wall of 园, the last sweep of 路) a cell of its own; right before a
 *      number it reads as a 1, and the number gains a digit. A printed 1
 *      stands apart from the character before it and, with it, spans a
 *      character and a digit's width: a cell whose ink runs on from the
 *      character's with no paper between, the two within a character's
 *      width and a quarter, is part of the character.
 *   2. The character keeps its reading: its own cell already read it.
 */
int JoinStrokeOnesToCharacters(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->lineImage.empty()) return 0;
  ComputeColumnInk(ctx);
  int joined = 0;
  for (int k = 1; k + 1 < static_cast<int>(ctx->path.count); ++k) {
    S_Character* items = ctx->path.items;
    if (items[k].code != '1' || !IsCjkOrAbove(items[k - 1].code) || !IsDigit(items[k + 1].code)) continue;
    InkBox character{}, one{};
    if (MeasureInkBox(ctx, items[k - 1].startColumn, items[k - 1].endColumn, &character) == 0 ||
        MeasureInkBox(ctx, items[k].startColumn, items[k].endColumn, &one) == 0) {
      continue;
    }
    if (!InkRunsOn(ctx, character.right, one.left)) continue;
    const int median = MedianCharacterWidth(ctx, k - 1);
    if (median <= 0 || 4 * (one.right - character.left + 1) > 5 * median) continue;
    items[k - 1].endColumn = items[k].endColumn;
    for (int j = k; j + 1 < static_cast<int>(ctx->path.count); ++j) items[j] = items[j + 1];
    --ctx->path.count;
    ++joined;
  }
  return joined;
}

}  // namespace engine
