// The last leg of an m or n read as l, told by its height against the
// line's small letters.
//
//   bool  MeasureSmallLetters(), ShortOnFoot(), ColumnInked()
//   int   JoinShortStemsToArch()

#include "engine/fields/second_pass/short_leg_joins.h"

#include <cstdlib>
#include <vector>

#include "engine/core/median.h"
#include "engine/recognition/cjk_code_distance.h"

namespace engine {

namespace {

// Letters with neither ascender nor descender: their ink is the x-height.
bool IsShortLetter(uint16_t c) {
  switch (c) {
    case 'a': case 'c': case 'e': case 'm': case 'n': case 'o': case 'r': case 's': case 'u': case 'v':
    case 'w': case 'x': case 'z':
      return true;
    default:
      return false;
  }
}

// The median ink height *x and foot *foot of the path's small letters
// without ascender or descender (three at least, six rows high or more).
bool MeasureSmallLetters(const LineContext* ctx, int* x, int* foot) {
  std::vector<int> heights, feet;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const S_Character& ch = ctx->path.items[i];
    InkBox box{};
    if (!IsShortLetter(ch.code) || ch.endColumn < ch.startColumn) continue;
    if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) continue;
    heights.push_back(box.height);
    feet.push_back(box.lower);
  }
  if (heights.size() < 3) return false;
  *x = MedianOf(heights);
  *foot = MedianOf(feet);
  return *x >= 6;
}

// The ink of columns first..last is no taller than x (12% allowed) and
// stands on foot (within a tenth of x).
bool ShortOnFoot(const LineContext* ctx, int first, int last, int x, int foot) {
  InkBox box{};
  if (last < first || MeasureInkBox(ctx, first, last, &box) == 0) return false;
  return box.height * 100 <= x * 112 && 10 * std::abs(box.lower - foot) <= x;
}

bool ColumnInked(const LineContext* ctx, int c) {
  if (c < 0 || c >= ctx->cols) return false;
  for (int r = 0; r < ctx->rows; ++r) {
    if (ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0) return true;
  }
  return false;
}

}  // namespace

/*
 * JoinShortStemsToArch
 *   ctx       the line after decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. An m or n cut between its legs leaves its last leg alone in a cell:
 *      scaled to its ink box, a bare stem is an l ("james" as "jarles",
 *      "design" as "desigrl"). An l rises to the ascenders; a leg stops at
 *      the small letters' top, and its ink runs on into the arch before it.
 *   2. The cells must touch with ink in both edge columns: a short stem
 *      standing apart is left (it may be a dotless i or a stop's stem).
 */
int JoinShortStemsToArch(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr) return -1;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  bool any = false;
  for (uint64_t i = 1; i < ctx->path.count && !any; ++i) {
    const uint16_t c = ctx->path.items[i].code;
    any = c == 'l' || c == 'I';
  }
  if (!any) return 0;
  int x = 0, foot = 0;
  if (!MeasureSmallLetters(ctx, &x, &foot)) return 0;
  if (measure == nullptr) measure = MeasureCodeDistances;
  static constexpr uint16_t kArches[] = {'n', 'm', 'u'};
  int joined = 0;
  for (uint64_t i = 0; i + 1 < ctx->path.count; ++i) {
    S_Character& a = ctx->path.items[i];
    const S_Character& b = ctx->path.items[i + 1];
    if ((a.code != 'r' && a.code != 'n') || (b.code != 'l' && b.code != 'I')) continue;
    if (b.startColumn != a.endColumn + 1 || !ColumnInked(ctx, a.endColumn) || !ColumnInked(ctx, b.startColumn)) continue;
    if (!ShortOnFoot(ctx, a.startColumn, a.endColumn, x, foot) || !ShortOnFoot(ctx, b.startColumn, b.endColumn, x, foot)) {
      continue;
    }
    uint16_t best = 0;
    int32_t bestDistance = -1;
    for (uint16_t code : kArches) {
      const int32_t d = StripDistance(ctx, measure, a.startColumn, b.endColumn, code);
      if (d >= 0 && (bestDistance < 0 || d < bestDistance)) {
        bestDistance = d;
        best = code;
      }
    }
    if (best == 0) continue;
    JoinWithNextCharacter(ctx, i, best);
    ++joined;
  }
  return joined;
}

}  // namespace engine
