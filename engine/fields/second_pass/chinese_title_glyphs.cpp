// chinese_title_glyphs.cpp: a title one character off common titles, fitted
// to its glyphs.
//
//   int  FitChineseTitleGlyphs()

#include "engine/fields/second_pass/chinese_title_glyphs.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/chinese_titles.h"

namespace engine {

namespace {

// The length from which a title two characters off common titles is fitted
// too: half of it or more is then read right.
constexpr int kTwoOffTitleLength = 4;

int TitleUnits(const char16_t* title) {
  int n = 0;
  while (title[n] != 0) ++n;
  return n;
}

// The places where text and title (as long as text) differ.
int Differences(const std::vector<uint16_t>& text, const char16_t* title) {
  int differ = 0;
  for (size_t k = 0; k < text.size(); ++k) differ += text[k] != static_cast<uint16_t>(title[k]) ? 1 : 0;
  return differ;
}

}  // namespace

/*
 * FitChineseTitleGlyphs
 *   ctx       a title line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A title one character off two common titles is left as read by the
 *      text repair (总成助理: 总裁助理 and 总监助理; 玳事长: 董事长 and
 *      理事长), and one of two characters always is (菟事: 董事, 监事, 理事).
 *      The glyph of the differing character tells them apart: it is
 *      measured against each title's character there directly.
 *   2. A text that is a common title is kept however its glyphs fit another.
 *   3. A brush face misreads two characters of a title of four (财务经理
 *      read 时芥经理); with half of it read right, the titles two characters
 *      off are fitted the same way when none is one off, within the same
 *      margin for both glyphs together.
 */
int FitChineseTitleGlyphs(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintTitle || ctx->classifier == nullptr) return 0;
  const int n = static_cast<int>(ctx->path.count);
  if (n < 2) return 0;
  std::vector<uint16_t> reading;
  for (int i = 0; i < n; ++i) reading.push_back(ctx->path.items[i].code);
  // the titles one character off, else, for a title of four or more, two
  std::vector<const char16_t*> near[2];
  for (const bool shortTitles : {false, true}) {
    int count = 0;
    const char16_t* const* titles = shortTitles ? ShortChineseTitles(&count) : CommonChineseTitles(&count);
    for (int t = 0; t < count; ++t) {
      if (TitleUnits(titles[t]) != n) continue;
      const int differ = Differences(reading, titles[t]);
      if (differ == 0) return 0;
      if (differ == 1 || (differ == 2 && n >= kTwoOffTitleLength)) near[differ - 1].push_back(titles[t]);
    }
  }
  const std::vector<const char16_t*>& fits = near[0].empty() ? near[1] : near[0];
  if (fits.empty()) return 0;
  const std::vector<int64_t> cost = WordFitCosts(ctx, measure, 0, reading, fits);
  if (cost.size() != fits.size()) return 0;
  const size_t best = static_cast<size_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
  if (cost[best] > kTitleGlyphMargin) return 0;
  return WritePathWord(ctx, 0, fits[best], n);
}

}  // namespace engine
