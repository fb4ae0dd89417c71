// pair_word_fit.cpp: two path characters fitted to a word of the list.
//
//   bool  IsNamedWordLine()
//   bool  PathPairIsWord()
//   uint32_t NearestListWord()
//   int   FitPairToListWord()

#include "engine/fields/second_pass/pair_word_fit.h"

#include <climits>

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

}  // namespace

bool IsNamedWordLine(const LineContext* ctx) {
  return ctx != nullptr && (ctx->fieldCode == kHintAddress || ctx->fieldCode == kHintCompany) &&
         ctx->classifier != nullptr && ctx->chineseLexicon != nullptr;
}

bool PathPairIsWord(const LineContext* ctx, int i) {
  TinyString pair;
  pair.push_back(ctx->path.items[i].code);
  pair.push_back(ctx->path.items[i + 1].code);
  return LexiconContains(*ctx->chineseLexicon, pair) == 1;
}

/*
 * NearestListWord
 *   ctx, measure   the line and the measuring call (null: MeasureCodeDistances)
 *   i              the pair's first path index
 *   pairs          the list's two-character words (filled when empty)
 * Notes:
 *   1. Each glyph is measured once against the distinct characters of its
 *      position among all the pair words (a few thousand), so the whole list
 *      costs two feature extractions.
 */
uint32_t NearestListWord(LineContext* ctx, CodeDistanceFn measure, int i, std::vector<uint32_t>* pairs,
                         int64_t* distance, int64_t* readingDistance) {
  if (pairs->empty() && LexiconPairWords(*ctx->chineseLexicon, pairs) == 0) return 0;
  const uint16_t r0 = ctx->path.items[i].code, r1 = ctx->path.items[i + 1].code;
  std::vector<uint32_t> slot0, slot1;
  const std::vector<uint16_t> codes0 = PositionCodes(*pairs, 16, r0, &slot0);
  const std::vector<uint16_t> codes1 = PositionCodes(*pairs, 0, r1, &slot1);
  const std::vector<int32_t> d0 = PathCellDistances(ctx, measure, i, codes0);
  const std::vector<int32_t> d1 = PathCellDistances(ctx, measure, i + 1, codes1);
  if (d0.size() != codes0.size() || d1.size() != codes1.size()) return 0;
  int64_t bestDistance = INT64_MAX;
  size_t best = 0;
  for (size_t e = 0; e < pairs->size(); ++e) {
    const int64_t d = static_cast<int64_t>(d0[slot0[e]]) + d1[slot1[e]];
    if (d < bestDistance) {
      bestDistance = d;
      best = e;
    }
  }
  *distance = bestDistance;
  *readingDistance = static_cast<int64_t>(d0[0]) + d1[0];
  return (*pairs)[best];
}

/*
 * FitPairToListWord
 *   ctx, measure   the line and the measuring call (null: MeasureCodeDistances)
 *   i              the pair's first path index
 *   margin         what the word may cost the glyphs over their reading
 *   pairs          the list's two-character words (filled when empty)
 */
int FitPairToListWord(LineContext* ctx, CodeDistanceFn measure, int i, int margin, std::vector<uint32_t>* pairs) {
  int64_t distance = 0, readingDistance = 0;
  const uint32_t best = NearestListWord(ctx, measure, i, pairs, &distance, &readingDistance);
  if (best == 0 || distance - readingDistance > margin) return 0;
  const char16_t word[2] = {static_cast<char16_t>(best >> 16), static_cast<char16_t>(best & 0xFFFF)};
  return WritePathWord(ctx, i, word, 2);
}

}  // namespace engine
