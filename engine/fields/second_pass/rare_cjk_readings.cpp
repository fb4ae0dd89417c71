// rare_cjk_readings.cpp: rare Chinese readings fitted to the words their
// neighbours make.
//
//   int  FitRareChineseReadings()

#include "engine/fields/second_pass/rare_cjk_readings.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/pair_word_fit.h"
#include "engine/recognition/cjk_candidate_choice.h"
#include "engine/recognition/cjk_place_names.h"
#include "engine/recognition/lexicon.h"

namespace engine {

namespace {

constexpr int kLongestPlace = 8;  // the longest place name of the table, level included

// True when path character i lies in a run of the path that names a place
// of the table (鄞州区, rare as its first character is).
bool InPlaceName(const LineContext* ctx, int i) {
  const int n = static_cast<int>(ctx->path.count);
  uint16_t units[kLongestPlace];
  for (int first = std::max(0, i - kLongestPlace + 1); first <= i; ++first) {
    for (int last = std::max(i, first + 1); last < n && last - first < kLongestPlace; ++last) {
      for (int k = first; k <= last; ++k) units[k - first] = ctx->path.items[k].code;
      if (IsCjkPlaceName(units, last - first + 1)) return true;
    }
  }
  return false;
}

// The characters, none of them rare, that make a two-character word of the
// list (pairs) with the Chinese path character before i or the one after it.
std::vector<uint16_t> WordPartners(const LineContext* ctx, int i, const std::vector<uint32_t>& pairs) {
  const int n = static_cast<int>(ctx->path.count);
  const uint16_t before = i > 0 && ctx->path.items[i - 1].code >= kFirstCjk ? ctx->path.items[i - 1].code : 0;
  const uint16_t after = i + 1 < n && ctx->path.items[i + 1].code >= kFirstCjk ? ctx->path.items[i + 1].code : 0;
  std::vector<uint16_t> codes;
  for (uint32_t w : pairs) {
    const uint16_t a = static_cast<uint16_t>(w >> 16), b = static_cast<uint16_t>(w & 0xFFFF);
    const uint16_t c = before != 0 && a == before ? b : (after != 0 && b == after ? a : 0);
    if (c != 0 && IsRareCjkChar(c) == 0 && std::find(codes.begin(), codes.end(), c) == codes.end()) {
      codes.push_back(c);
    }
  }
  return codes;
}

// True when path character i reads as the Chinese character after it and
// the pair is no word of the list.
bool DoubledOutsideWords(const LineContext* ctx, int i) {
  const int n = static_cast<int>(ctx->path.count);
  if (i + 1 >= n || ctx->path.items[i + 1].code != ctx->path.items[i].code) return false;
  TinyString pair;
  pair.push_back(ctx->path.items[i].code);
  pair.push_back(ctx->path.items[i + 1].code);
  if (LexiconContains(*ctx->chineseLexicon, pair) == 1) return false;
  return true;
}

// The Chinese characters of the basic block that the character model knows
// as common, code order.
std::vector<uint16_t> CommonCjkChars() {
  std::vector<uint16_t> codes;
  for (uint32_t c = kFirstCjk; c <= kLastCommonBlockCjk; ++c) {
    if (IsRareCjkChar(static_cast<uint16_t>(c)) == 0) codes.push_back(static_cast<uint16_t>(c));
  }
  return codes;
}

// The common character (none when there is none) that the glyph of path
// character i, read as the rare code, fits kCommonFitLead or more closer
// than code (see note 4).
uint16_t CloserCommonChar(LineContext* ctx, CodeDistanceFn measure, int i, uint16_t code) {
  std::vector<uint16_t> codes{code};
  const std::vector<uint16_t> common = CommonCjkChars();
  codes.insert(codes.end(), common.begin(), common.end());
  const std::vector<int32_t> d = PathCellDistances(ctx, measure, i, codes);
  if (d.size() != codes.size() || codes.size() < 2) return 0;
  const size_t best = static_cast<size_t>(std::min_element(d.begin() + 1, d.end()) - d.begin());
  return d[best] + kCommonFitLead <= d[0] ? codes[best] : 0;
}

}  // namespace

/*
 * FitRareChineseReadings
 *   ctx       a company or address line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A Kai or bold serif glyph often fits a rare shape best (高 read 巈,
 *      重 read 會, 厦 read 戠), and the word scores of the decoder do not
 *      always outweigh it. A company or an address is written in common
 *      characters: a reading the character model knows as rare is measured
 *      against the common characters that make a word of the list with its
 *      neighbour before or after it (巈新: 高 of 高新), and the one its glyph
 *      fits best takes its place when it fits little worse than the rare
 *      reading.
 *   2. A rare character of a place name of the table (鄞 of 鄞州区) is what
 *      the ink shows and stays.
 *   3. A common reading that doubles the character after it where the pair
 *      is no word of the list (高新 read 新新: the decoder took the next
 *      glyph's character for a glyph it could not tell) is measured so too.
 *   4. A rare reading that no word character replaces is measured against
 *      every common character: the classifier's pre-selection leaves out
 *      common characters that fit a bold serif glyph clearly better than the
 *      rare shape it picked (鼎 read 薡, the glyph nearer 鼎), and a company
 *      name's characters are not always a word of the list. One that fits
 *      kCommonFitLead or more closer than the rare reading takes its place.
 *      Rare readings are few, so the long measurement runs seldom.
 */
int FitRareChineseReadings(LineContext* ctx, CodeDistanceFn measure) {
  if (!IsNamedWordLine(ctx)) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  std::vector<uint32_t> pairs;
  for (int i = 0; i < n; ++i) {
    const uint16_t code = ctx->path.items[i].code;
    if (code < kFirstCjk || InPlaceName(ctx, i)) continue;
    if (IsRareCjkChar(code) == 0 && !DoubledOutsideWords(ctx, i)) continue;
    if (pairs.empty() && LexiconPairWords(*ctx->chineseLexicon, &pairs) == 0) return changed;
    const std::vector<uint16_t> partners = WordPartners(ctx, i, pairs);
    uint16_t fitted = 0;
    if (!partners.empty()) {
      std::vector<uint16_t> codes{code};
      codes.insert(codes.end(), partners.begin(), partners.end());
      const std::vector<int32_t> d = PathCellDistances(ctx, measure, i, codes);
      if (d.size() != codes.size()) continue;
      const size_t best = static_cast<size_t>(std::min_element(d.begin() + 1, d.end()) - d.begin());
      if (d[best] <= d[0] + kRareReadingMargin) fitted = codes[best];
    }
    if (fitted == 0 && IsRareCjkChar(code) != 0) fitted = CloserCommonChar(ctx, measure, i, code);
    if (fitted == 0) continue;
    ctx->path.items[i].code = fitted;
    ++changed;
  }
  return changed;
}

}  // namespace engine
