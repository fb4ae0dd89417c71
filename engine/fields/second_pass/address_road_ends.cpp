// address_road_ends.cpp: the road word before a house number, fitted to its glyph.
//
//   int  FitRoadEndsBeforeNumbers()

#include "engine/fields/second_pass/address_road_ends.h"

#include "engine/core/text_vocabulary.h"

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

}  // namespace engine
