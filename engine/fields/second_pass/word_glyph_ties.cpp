// word_glyph_ties.cpp: words whose glyphs tie another word's, set to the
// likelier word.
//
//   int  FitWordGlyphTies()

#include "engine/fields/second_pass/word_glyph_ties.h"

#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/field_keywords.h"
#include "engine/fields/second_pass/pair_word_fit.h"
#include "engine/recognition/lexicon.h"

namespace engine {

namespace {

// The language-model score of the pair with alt at position p and kept at
// the other.
int32_t PairScore(int p, uint16_t alt, uint16_t kept) {
  return p == 0 ? CharBigramScore(alt, kept) : CharBigramScore(kept, alt);
}

// The characters that make a word of the list (pairs) at position p of the
// pair with kept at the other position, other than read, and that the
// language model scores kLikelierPairMargin or more above reading; read
// first.
std::vector<uint16_t> LikelierPartners(const std::vector<uint32_t>& pairs, int p, uint16_t read, uint16_t kept,
                                       int32_t reading) {
  std::vector<uint16_t> codes{read};
  for (uint32_t w : pairs) {
    const uint16_t first = static_cast<uint16_t>(w >> 16), second = static_cast<uint16_t>(w & 0xFFFF);
    const uint16_t alt = p == 0 ? first : second;
    if ((p == 0 ? second : first) != kept || alt == read) continue;
    if (PairScore(p, alt, kept) >= reading + kLikelierPairMargin) codes.push_back(alt);
  }
  return codes;
}

}  // namespace

/*
 * FitWordGlyphTies
 *   ctx       a company or address line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. The first pass confirms a word of the list, and the decoder keeps it,
 *      however little its glyphs tell it from another word sharing one of
 *      its characters (科教 and 科技: a brush face's 技 fits 教 as well). Where
 *      the glyph ties, the language model decides: the word far likelier
 *      than the reading is taken.
 *   2. A glyph that fits the reading clearly better (more than
 *      kGlyphTieMargin) keeps it, however much likelier the other word.
 */
int FitWordGlyphTies(LineContext* ctx, CodeDistanceFn measure) {
  if (!IsNamedWordLine(ctx)) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  std::vector<uint32_t> pairs;
  for (int i = 0; i + 1 < n; ++i) {
    const uint16_t a = ctx->path.items[i].code, b = ctx->path.items[i + 1].code;
    if (a < kFirstCjk || b < kFirstCjk || !PathPairIsWord(ctx, i)) continue;
    if (pairs.empty() && LexiconPairWords(*ctx->chineseLexicon, &pairs) == 0) return changed;
    const int32_t reading = CharBigramScore(a, b);
    for (int p = 0; p < 2; ++p) {
      const uint16_t read = p == 0 ? a : b, kept = p == 0 ? b : a;
      const std::vector<uint16_t> codes = LikelierPartners(pairs, p, read, kept, reading);
      if (codes.size() < 2) continue;
      const std::vector<int32_t> d = PathCellDistances(ctx, measure, i + p, codes);
      if (d.size() != codes.size()) continue;
      size_t best = 0;
      int32_t bestScore = reading;
      for (size_t k = 1; k < codes.size(); ++k) {
        const int32_t s = PairScore(p, codes[k], kept);
        if (d[k] <= d[0] + kGlyphTieMargin && s > bestScore) {
          bestScore = s;
          best = k;
        }
      }
      if (best == 0) continue;
      ctx->path.items[i + p].code = codes[best];
      ++changed;
      break;
    }
  }
  return changed;
}

}  // namespace engine
