// company_pair_words.cpp: lone pairs of a Chinese company name fitted to the
// word list and their glyphs.
//
//   int  FitCompanyPairWords()

#include "engine/fields/second_pass/company_pair_words.h"

#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/pair_word_fit.h"

namespace engine {

namespace {

// True when path character k exists and is a Chinese character.
bool ChineseAt(const LineContext* ctx, int k) {
  return k >= 0 && k < static_cast<int>(ctx->path.count) && ctx->path.items[k].code >= kFirstCjk;
}

}  // namespace

/*
 * FitCompanyPairWords
 *   ctx       a company line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A Chinese company name is words: a place, a brand, a trade and the
 *      company's form (成都 鼎盛 物流 有限公司). A heavy or brush face turns
 *      one character of a brand into a look-alike (鼎 as 拥, 卓 as 单), and
 *      the pair then spells nothing and makes no word with its neighbours
 *      either; the pair is fitted to the list's two-character words
 *      (FitPairToListWord).
 *   2. A pair that makes a word with a neighbour is kept (科技 of 村科技 is
 *      read right; the look-alike is the character before it).
 *   3. The word must fit the glyphs at least as well as the reading
 *      (kCompanyWordMargin 0): the decoder's word and pair scores chose the
 *      reading over a better-fitting glyph (拥 over 鼎). On the tuning range
 *      every pair word costing more (单越 as 单薄 at 185, 佳偗 as 佳偶 at 262,
 *      百川 as 宜川 at 295) was wrong.
 */
int FitCompanyPairWords(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintCompany || ctx->classifier == nullptr ||
      ctx->chineseLexicon == nullptr) {
    return 0;
  }
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  std::vector<uint32_t> pairs;
  for (int i = 0; i + 1 < n; ++i) {
    if (!ChineseAt(ctx, i) || !ChineseAt(ctx, i + 1) || PathPairIsWord(ctx, i)) continue;
    if (ChineseAt(ctx, i - 1) && PathPairIsWord(ctx, i - 1)) continue;
    if (ChineseAt(ctx, i + 2) && PathPairIsWord(ctx, i + 1)) continue;
    const int c = FitPairToListWord(ctx, measure, i, kCompanyWordMargin, &pairs);
    changed += c;
    if (c > 0) ++i;
  }
  return changed;
}

}  // namespace engine
