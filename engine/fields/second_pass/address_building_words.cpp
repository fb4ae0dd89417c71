// address_building_words.cpp: the building's name after a house number,
// fitted to the word list and its glyphs.
//
//   int  FitBuildingNameWords()

#include "engine/fields/second_pass/address_building_words.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/lexicon.h"

namespace engine {

namespace {

// The distinct codes of one position of the pair words, the reading's first,
// and each word's slot among them.
std::vector<uint16_t> PositionCodes(const std::vector<uint32_t>& pairs, int shift, uint16_t reading,
                                    std::vector<uint32_t>* slotOf) {
  std::vector<int32_t> slotOfCode(0x10000, -1);
  std::vector<uint16_t> codes{reading};
  slotOfCode[reading] = 0;
  slotOf->assign(pairs.size(), 0);
  for (size_t e = 0; e < pairs.size(); ++e) {
    const uint16_t c = static_cast<uint16_t>(pairs[e] >> shift);
    if (slotOfCode[c] < 0) {
      slotOfCode[c] = static_cast<int32_t>(codes.size());
      codes.push_back(c);
    }
    (*slotOf)[e] = static_cast<uint32_t>(slotOfCode[c]);
  }
  return codes;
}

// True when path characters i and i + 1 spell a word of the Chinese list.
bool PairIsWord(const LineContext* ctx, int i) {
  TinyString pair;
  pair.push_back(ctx->path.items[i].code);
  pair.push_back(ctx->path.items[i + 1].code);
  return LexiconContains(*ctx->chineseLexicon, pair) == 1;
}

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
 *      two glyphs fit best together replaces it when it costs them little
 *      more than the reading.
 *   2. A pair that spells a word already is kept: the reading is then most
 *      likely right, and a wrong word (公敌) can only be told by its glyphs.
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
    if (r0 < kFirstCjk || r1 < kFirstCjk || PairIsWord(ctx, i)) continue;
    if (pairs.empty() && LexiconPairWords(*ctx->chineseLexicon, &pairs) == 0) return changed;
    std::vector<uint32_t> slot0, slot1;
    const std::vector<uint16_t> codes0 = PositionCodes(pairs, 16, r0, &slot0);
    const std::vector<uint16_t> codes1 = PositionCodes(pairs, 0, r1, &slot1);
    const std::vector<int32_t> d0 = PathCellDistances(ctx, measure, i, codes0);
    const std::vector<int32_t> d1 = PathCellDistances(ctx, measure, i + 1, codes1);
    if (d0.size() != codes0.size() || d1.size() != codes1.size()) continue;
    int64_t bestCost = INT64_MAX;
    size_t best = 0;
    for (size_t e = 0; e < pairs.size(); ++e) {
      const int64_t cost = static_cast<int64_t>(d0[slot0[e]]) - d0[0] + d1[slot1[e]] - d1[0];
      if (cost < bestCost) {
        bestCost = cost;
        best = e;
      }
    }
    if (bestCost > kBuildingWordMargin) continue;
    const char16_t word[2] = {static_cast<char16_t>(pairs[best] >> 16), static_cast<char16_t>(pairs[best] & 0xFFFF)};
    changed += WritePathWord(ctx, i, word, 2);
  }
  return changed;
}

}  // namespace engine
