// dotted_letter_pairs.cpp: an r and an i read as one n.
//
//   bool  FindDot(), DotOverRightStem()
//   int   ReadDottedNAsRi()

#include "engine/fields/second_pass/dotted_letter_pairs.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/ink_bands.h"

namespace engine {

namespace {

// The ink of columns first..last as a body from the line's foot up and,
// above a clear band of rows, a dot: no more ink above it, the dot at most a
// third of the body's height. Image row 0 is the line's foot.
struct DottedInk {
  int left;   // the dot's first and last columns
  int right;
};

bool FindDot(const LineContext* ctx, int first, int last, DottedInk* dot) {
  RowBand bands[2];
  if (RowInkBands(ctx, first, last, bands, 2) != 2) return false;  // nothing more over the dot
  const int bodyFoot = bands[0].foot, bodyTop = bands[0].top;
  const int dotFoot = bands[1].foot, dotTop = bands[1].top;
  first = std::max(first, 0);
  last = std::min(last, ctx->cols - 1);
  auto pixel = [&](int r, int c) { return ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0; };
  const int body = bodyTop - bodyFoot + 1;
  if (body < 6 || 3 * (dotTop - dotFoot + 1) > body) return false;
  dot->left = last;
  dot->right = first;
  for (int q = dotFoot; q <= dotTop; ++q) {
    for (int c = first; c <= last; ++c) {
      if (!pixel(q, c)) continue;
      dot->left = std::min(dot->left, c);
      dot->right = std::max(dot->right, c);
    }
  }
  return true;
}

// An n cell whose dot stands over the body's right half (no wider than half
// the cell): *dotLeft receives the dot's first column.
bool DotOverRightStem(const LineContext* ctx, int first, int last, int* dotLeft) {
  first = std::max(first, 0);
  last = std::min(last, ctx->cols - 1);
  DottedInk dot{};
  if (last - first < 3 || !FindDot(ctx, first, last, &dot)) return false;
  const int width = last - first + 1;
  if (2 * (dot.right - dot.left + 1) > width || 2 * (dot.left - first) < width || dot.left - 1 <= first) return false;
  *dotLeft = dot.left;
  return true;
}

}  // namespace

/*
 * ReadDottedNAsRi
 *   ctx   the line after decoding
 * Notes:
 *   1. In small print the r's arm meets the i's stem and the pair reads as
 *      n ("meridian" as "mendian"); the i's dot is still there, and no n
 *      has ink over its body. The dot tells the pair without a word list,
 *      so the names of a host read right whatever they spell.
 */
int ReadDottedNAsRi(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if ((ctx->fieldCode != kHintMail && ctx->fieldCode != kHintWeb) || ctx->isCjk || ctx->lineImage.empty()) return 0;
  int changed = 0;
  for (int i = 0; i + 1 < static_cast<int>(ctx->path.count); ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (ch.code != 'n' || !IsLowerLatin(ctx->path.items[i + 1].code)) continue;
    int dotLeft = 0;
    if (!DotOverRightStem(ctx, ch.startColumn, ch.endColumn, &dotLeft)) continue;
    if (!SplitPathCell(ctx, i, dotLeft - 1, 'r', ch.score, 'i', ch.score)) break;
    ++changed;
    ++i;
  }
  return changed;
}

}  // namespace engine
