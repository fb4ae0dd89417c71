// address_building_words.cpp: the building's name after a house number,
// fitted to the word list and its glyphs.
//
//   int  FitBuildingNameWords()

#include "engine/fields/second_pass/address_building_words.h"

#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/pair_word_fit.h"

namespace engine {

namespace {

// What a word read must gain over its reading to give way to another word:
// its glyphs must fit the other better.
constexpr int kWordReadMargin = -1;

}  // namespace

/*
 * FitBuildingNameWords
 *   ctx       an address line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A building's name follows the house number (...88号财富中心): words
 *      of trade and praise that a heavy or brush face's glyphs turn into two
 *      look-alikes spelling nothing (射客, 封富, 倍息). The pair is measured
 *      against every two-character word of the word list at once (each glyph
 *      against the distinct characters of its position), and the word its
 *      two glyphs fit best together (FitPairToListWord) replaces it when it
 *      costs them little more than the reading.
 *   2. A pair that spells a word already is most likely right: it gives
 *      way only to a word its glyphs fit better (公敌 read for 金融 in a Kai
 *      face: both are words, and only the glyphs tell them apart).
 */
int FitBuildingNameWords(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintAddress || ctx->classifier == nullptr ||
      ctx->chineseLexicon == nullptr) {
    return 0;
  }
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  std::vector<uint32_t> pairs;
  for (int i = 2; i + 1 < n; ++i) {
    if (ctx->path.items[i - 1].code != u'号' || !IsDigit(ctx->path.items[i - 2].code)) continue;
    const uint16_t r0 = ctx->path.items[i].code, r1 = ctx->path.items[i + 1].code;
    if (r0 < kFirstCjk || r1 < kFirstCjk) continue;
    changed += FitPairToListWord(ctx, measure, i, PathPairIsWord(ctx, i) ? kWordReadMargin : kBuildingWordMargin, &pairs);
  }
  return changed;
}

}  // namespace engine
