// address_road_ends.cpp: the road word before a house number, fitted to its glyph.
//
//   int  FitRoadEndsBeforeNumbers()
//   int  SplitRoadEndsFromNumbers()
//   int  FitAvenueWords()

#include "engine/fields/second_pass/address_road_ends.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/pair_word_fit.h"
#include "engine/recognition/cjk_code_distance.h"

namespace engine {

namespace {

// The words a road's name ends in before its house number.
constexpr char16_t kRoadEnds[] = u"路道街巷";

// True when path characters from i on are one or more digits and then 号.
bool HouseNumberAt(const LineContext* ctx, int i) {
  const int n = static_cast<int>(ctx->path.count);
  int k = i;
  while (k < n && IsDigit(ctx->path.items[k].code)) ++k;
  return k > i && k < n && ctx->path.items[k].code == u'号';
}

// The index of the code among codes that the glyph of line columns [a, e]
// fits best, its distance in *distance; -1 when nothing was measured.
int NearestInStrip(LineContext* ctx, CodeDistanceFn measure, int a, int e, const std::vector<uint16_t>& codes,
                   int32_t* distance) {
  CopyColumnStrip(ctx, a, e);
  std::vector<int32_t> d(codes.size());
  const int count = static_cast<int>(codes.size());
  if (ctx->stripWidth <= 0 ||
      measure(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, codes.data(), count, d.data()) != count) {
    return -1;
  }
  const int best = static_cast<int>(std::min_element(d.begin(), d.end()) - d.begin());
  *distance = d[best];
  return best;
}

}  // namespace

/*
 * FitRoadEndsBeforeNumbers
 *   ctx       an address line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A road's name ends in a road word right before its house number
 *      (创业大道147号); the word list confirmed a look-alike that makes a
 *      word with the character before it (大选), or a bold face's 道 was
 *      read as a rarer shape (熜). Its glyph is measured against each road
 *      word directly.
 *   2. The character must stand after a Chinese one that is no road word
 *      itself: after 大道 a character before a number is a misread digit
 *      ("大道破0号" for 大道470号), not a second road word.
 */
int FitRoadEndsBeforeNumbers(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintAddress || ctx->classifier == nullptr) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  for (int i = 1; i + 1 < n; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (ch.code < kFirstCjk || IsIn(ch.code, kRoadEnds) || !HouseNumberAt(ctx, i + 1)) continue;
    const uint16_t before = ctx->path.items[i - 1].code;
    if (before < kFirstCjk || IsIn(before, kRoadEnds)) continue;
    const uint16_t road = NearestOfCodes(ctx, measure, i, kRoadEnds, kRoadEndMargin);
    if (road == 0) continue;
    ch.code = road;
    ++changed;
  }
  return changed;
}

/*
 * SplitRoadEndsFromNumbers
 *   ctx       an address line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A road word touching the house number's first digit is read with it
 *      as one wide character (光明鄘58号 for 光明路658号): a cell far wider
 *      than the line's characters right before the digits. Its ink is cut
 *      at the column where the left part fits a road word and the right a
 *      digit best (the worse of the two least), pieces at least three
 *      fifths of a pitch and a quarter of one wide.
 */
int SplitRoadEndsFromNumbers(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintAddress || ctx->classifier == nullptr) return 0;
  if (measure == nullptr) measure = MeasureCodeDistances;
  const int pitch = ChineseCellPitch(ctx);
  if (pitch <= 0) return 0;
  const std::vector<uint16_t> roads(std::begin(kRoadEnds), std::end(kRoadEnds) - 1);
  const std::vector<uint16_t> digits = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9'};
  int split = 0;
  for (int i = 1; i + 1 < static_cast<int>(ctx->path.count); ++i) {
    const S_Character ch = ctx->path.items[i];
    const int width = ch.endColumn - ch.startColumn + 1;
    if (ch.code < kFirstCjk || IsIn(ch.code, kRoadEnds) || 10 * width <= 13 * pitch || !HouseNumberAt(ctx, i + 1)) {
      continue;
    }
    const uint16_t before = ctx->path.items[i - 1].code;
    if (before < kFirstCjk || IsIn(before, kRoadEnds)) continue;
    const std::vector<int32_t> whole = PathCellDistances(ctx, measure, i, {ch.code});
    if (whole.size() != 1) continue;
    int bestCut = -1, bestRoad = 0, bestDigit = 0;
    int32_t bestLeft = 0, bestRight = 0;
    for (int x = ch.startColumn + 3 * pitch / 5; x + pitch / 4 <= ch.endColumn; ++x) {
      int32_t left = 0, right = 0;
      const int r = NearestInStrip(ctx, measure, ch.startColumn, x, roads, &left);
      const int d = r < 0 ? -1 : NearestInStrip(ctx, measure, x + 1, ch.endColumn, digits, &right);
      if (d < 0) continue;
      if (bestCut < 0 || std::max(left, right) < std::max(bestLeft, bestRight)) {
        bestCut = x;
        bestRoad = r;
        bestDigit = d;
        bestLeft = left;
        bestRight = right;
      }
    }
    if (bestCut < 0 || std::max(bestLeft, bestRight) >= whole[0]) continue;
    if (!SplitPathCell(ctx, i, bestCut, roads[bestRoad], bestLeft, digits[bestDigit], bestRight)) break;
    ++split;
  }
  return split;
}

/*
 * FitAvenueWords
 *   ctx       an address line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. 道 ends a road's name as 大道 (an avenue: 世纪大道) far more often
 *      than after any other character; a Kai or Song 大 is read as a
 *      look-alike one stroke off (太, 犬), which makes no word with 道. The
 *      character before 道 that makes no word of the list with it becomes
 *      大 when its glyph fits 大 within kAvenueMargin of its reading.
 *   2. A pair that is a word (街道, 通道, 人行道's 行道) is kept: those are
 *      read right, and a street's name may end in them.
 */
int FitAvenueWords(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintAddress || ctx->classifier == nullptr ||
      ctx->chineseLexicon == nullptr) {
    return 0;
  }
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  for (int i = 1; i < n; ++i) {
    if (ctx->path.items[i].code != u'道') continue;
    const uint16_t read = ctx->path.items[i - 1].code;
    if (read < kFirstCjk || read == u'大' || PathPairIsWord(ctx, i - 1)) continue;
    const std::vector<int32_t> d = PathCellDistances(ctx, measure, i - 1, {read, u'大'});
    if (d.size() != 2 || d[1] > d[0] + kAvenueMargin) continue;
    ctx->path.items[i - 1].code = u'大';
    ++changed;
  }
  return changed;
}

}  // namespace engine
