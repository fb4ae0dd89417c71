// dotted_letter_pairs.cpp: an i read with its neighbour or as a stem letter,
// told by its dot.
//
//   bool  FindDot(), DotOverRightStem(), DotStandsAlone(), DotOverStem()
//   int   ReadDottedNAsRi()
//   int   ReadDottedStemsAsI()
//   int   ReadDottedBAsTi()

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

// The dot found over columns first..last stands alone: no ink beside it
// in its rows (a neighbour's hook, as an f's over the t after it, or the
// top of the next letter's stem, is no dot).
bool DotStandsAlone(const LineContext* ctx, int first, int last, const DottedInk& dot) {
  RowBand bands[2];
  if (RowInkBands(ctx, first, last, bands, 2) < 2) return false;
  for (int r = bands[1].foot; r <= bands[1].top; ++r) {
    for (int c : {dot.left - 1, dot.right + 1}) {
      if (c >= 0 && c < ctx->cols && ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0) return false;
    }
  }
  return true;
}

// A stem cell whose dot stands over its body: the body at most as wide as
// it is tall (an i with its serifs), the dot within the body's columns.
bool DotOverStem(const LineContext* ctx, int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, ctx->cols - 1);
  DottedInk dot{};
  if (last < first || !FindDot(ctx, first, last, &dot)) return false;
  RowBand body{};
  if (RowInkBands(ctx, first, last, &body, 1) < 1) return false;
  int left = last, right = first;
  for (int r = body.foot; r <= body.top; ++r) {
    for (int c = first; c <= last; ++c) {
      if (ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] != 0) continue;
      left = std::min(left, c);
      right = std::max(right, c);
    }
  }
  const int width = right - left + 1, height = body.top - body.foot + 1;
  if (width <= 0 || width > height || dot.left < left - 1 || dot.right > right + 1) return false;
  return DotStandsAlone(ctx, first, last, dot);
}

bool IsDotlessStem(uint16_t c) { return c == 'l' || c == 'f' || c == 't' || c == 'I'; }

}  // namespace

/*
 * ReadDottedStemsAsI
 *   ctx   the line after decoding
 * Notes:
 *   1. The classifier scales every cell to its ink box: an i whose dot sits
 *      close over its stem is as tall as an l, and in small print its serif
 *      or a speck beside it makes it an f or a t. None of those letters has
 *      ink over a clear band above its body; the dot tells the i from them
 *      without a word list, so a host's or a name's letters read right
 *      whatever they spell.
 */
int ReadDottedStemsAsI(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  int changed = 0;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (!IsDotlessStem(ch.code) || !DotOverStem(ctx, ch.startColumn, ch.endColumn)) continue;
    ch.code = 'i';
    ++changed;
  }
  return changed;
}

/*
 * ReadDottedBAsTi
 *   ctx   the line after decoding
 * Notes:
 *   1. In a serif face a t's crossbar runs into the i's top serif and its
 *      hooked foot into the i's foot: the pair's outline is a b's
 *      ("logistics" as "logisbcs"). A b has no ink over its bowl; the i's
 *      dot over the cell's right half tells the pair.
 */
int ReadDottedBAsTi(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  int changed = 0;
  for (int i = 0; i < static_cast<int>(ctx->path.count); ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (ch.code != 'b' || ch.endColumn - ch.startColumn < 5) continue;
    const int half = (ch.startColumn + ch.endColumn + 1) / 2;
    DottedInk dot{};
    if (!FindDot(ctx, half, ch.endColumn, &dot) || dot.left - 1 <= ch.startColumn) continue;
    if (!DotStandsAlone(ctx, half, ch.endColumn, dot)) continue;
    if (!SplitPathCell(ctx, i, dot.left - 1, 't', ch.score, 'i', ch.score)) break;
    ++changed;
    ++i;
  }
  return changed;
}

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
