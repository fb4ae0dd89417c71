// latin_letter_case.cpp: the case of size-alike Latin letters from the
// letters around them.
//
//   Measures
//     int   LargestPieceHeight()
//     std::vector<int>  MeasureOwnHeights()
//     bool  HoldsShapeAlikeCapital()
//     int   NearestHeightsMedian()
//   Repair
//     int   ReadSizeCaseByNeighbours()

#include "engine/fields/second_pass/latin_letter_case.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/glyph_cuts.h"

namespace engine {

namespace {

// References taken on each side of the decision: the nearest this many.
constexpr int kNearestReferences = 3;

// The letters whose capital is the small letter drawn larger.
bool IsSizeCaseLetter(uint16_t c) {
  switch (ToLowerLatin(c)) {
    case 'c': case 'o': case 's': case 'u': case 'v': case 'w': case 'x': case 'z':
      return true;
    default:
      return false;
  }
}

// Letters and digits standing the capital height (or an ascender's) on the
// base line.
bool IsTallReference(uint16_t c) {
  if (IsDigit(c)) return true;
  if (IsUpperLatin(c)) return !IsSizeCaseLetter(c) && c != 'I' && c != 'J';
  return c == 'b' || c == 'd' || c == 'h' || c == 'k' || c == 'l';
}

// Small letters of the x-height, on the base line, which no capital
// resembles.
bool IsSmallReference(uint16_t c) { return c == 'a' || c == 'e' || c == 'n' || c == 'r'; }

// The height in rows of the piece of ink with the largest box within columns
// first..last of the line image; -1 without ink.
int LargestPieceHeight(const LineContext* ctx, int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, ctx->cols - 1);
  if (last < first) return -1;
  const int width = last - first + 1;
  std::vector<uint8_t> strip(static_cast<size_t>(ctx->rows) * width);
  for (int r = 0; r < ctx->rows; ++r) {
    const uint8_t* row = &ctx->lineImage[static_cast<size_t>(r) * ctx->cols + first];
    std::copy(row, row + width, strip.begin() + static_cast<std::ptrdiff_t>(r) * width);
  }
  ComponentBox boxes[kMaxComponents];
  int count = 0, largest = -1;
  FindConnectedComponents(strip.data(), width, ctx->rows, boxes, &count, &largest);
  return largest < 0 ? -1 : boxes[largest].bottom - boxes[largest].top + 1;
}

// The height of each path item's own ink (LargestPieceHeight over its cell);
// -1 for a blank or a cell without ink.
std::vector<int> MeasureOwnHeights(const LineContext* ctx) {
  const int n = static_cast<int>(ctx->path.count);
  std::vector<int> heights(static_cast<size_t>(n), -1);
  for (int k = 0; k < n; ++k) {
    const S_Character& ch = ctx->path.items[k];
    if (ch.code != ' ') heights[static_cast<size_t>(k)] = LargestPieceHeight(ctx, ch.startColumn, ch.endColumn);
  }
  return heights;
}

// True when the word (run of letters) holding path item k has, after its
// first letter, a capital K, M, P or Y: look-alikes told from their small
// letters by shape more than height, which the field text's word rule
// settles for the whole word ("SOKar" gives "Sokar" there).
bool HoldsShapeAlikeCapital(const LineContext* ctx, int k) {
  const int n = static_cast<int>(ctx->path.count);
  int first = k, last = k;
  while (first > 0 && IsLatinLetter(ctx->path.items[first - 1].code)) --first;
  while (last + 1 < n && IsLatinLetter(ctx->path.items[last + 1].code)) ++last;
  for (int j = first + 1; j <= last; ++j) {
    const uint16_t c = ctx->path.items[j].code;
    if (c == 'K' || c == 'M' || c == 'P' || c == 'Y') return true;
  }
  return false;
}

// The median height of the (at most kNearestReferences) path items nearest
// item k, counted along the path, whose code `kind` accepts and whose height
// is measured; -1 without one.
int NearestHeightsMedian(const LineContext* ctx, const std::vector<int>& heights, int k, bool (*kind)(uint16_t)) {
  const int n = static_cast<int>(ctx->path.count);
  std::vector<std::pair<int, int>> found;  // distance, height
  for (int j = 0; j < n; ++j) {
    if (j == k || heights[static_cast<size_t>(j)] < 0 || !kind(ctx->path.items[j].code)) continue;
    found.emplace_back(std::abs(j - k), heights[static_cast<size_t>(j)]);
  }
  if (found.empty()) return -1;
  std::sort(found.begin(), found.end());
  found.resize(std::min<size_t>(found.size(), kNearestReferences));
  std::vector<int> values;
  for (const auto& f : found) values.push_back(f.second);
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

/*
 * ReadSizeCaseByNeighbours
 *   ctx   the decoded line
 * Returns the codes changed, 0 for the fields left alone, -1 for a null
 *   context.
 * Notes:
 *   1. The classifier scales each cell to its ink, so c o s u v w x z and
 *      their capitals read alike and only their height tells them apart.
 *      The reading judges it against the line's fitted cap and x-height
 *      lines, which fail on a line that slants more than the fit allows or
 *      holds few small letters (an address of capitals and digits), and on
 *      a cell that holds the overhang of a neighbour ("To", "We" set
 *      kerned: the T's bar lies over the o). Real photos show all three
 *      ("TOvel" for "Tovel", "wendal" for "Wendal", "BO Lane" for "Bo
 *      Lane").
 *   2. Every letter is measured by the height of the largest piece of ink
 *      in its cell: a neighbour's overhang is a smaller piece apart and does
 *      not count, and a height from the letter's own foot does not move
 *      with the line's slant.
 *   3. Its neighbours give the two heights: the nearest tall letters and
 *      digits (capitals other than the size-alike ones, I and J; b d h k l)
 *      and the nearest small letters with no capital of their shape (a e n
 *      r), three of each at most, counted along the path.
 *   4. The two heights must differ by two rows at least, and the letter's
 *      height must lie a sixth of their difference past their middle: a
 *      letter standing halfway keeps its reading.
 *   5. A word holding a capital K, M, P or Y after its first letter is left
 *      to the field text's rule for words of look-alike capitals, which
 *      settles its case whole (HoldsShapeAlikeCapital).
 */
int ReadSizeCaseByNeighbours(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintName && f != kHintTitle && f != kHintCompany && f != kHintAddress && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  bool any = false;
  for (int k = 0; k < n && !any; ++k) any = IsSizeCaseLetter(ctx->path.items[k].code);
  if (!any) return 0;
  const std::vector<int> heights = MeasureOwnHeights(ctx);
  int changed = 0;
  for (int k = 0; k < n; ++k) {
    S_Character& ch = ctx->path.items[k];
    const int own = heights[static_cast<size_t>(k)];
    if (!IsSizeCaseLetter(ch.code) || own < 0 || HoldsShapeAlikeCapital(ctx, k)) continue;
    const int tall = NearestHeightsMedian(ctx, heights, k, IsTallReference);
    const int small = NearestHeightsMedian(ctx, heights, k, IsSmallReference);
    if (tall < 0 || small < 0 || tall - small < 2) continue;
    const int twiceMiddle = tall + small;
    const int margin = (tall - small) / 3;  // a sixth of the difference, doubled like the middle
    uint16_t want = ch.code;
    if (2 * own >= twiceMiddle + margin) want = ToUpperLatin(ch.code);
    if (2 * own <= twiceMiddle - margin) want = ToLowerLatin(ch.code);
    if (want != ch.code) {
      ch.code = want;
      ++changed;
    }
  }
  return changed;
}

}  // namespace engine
