// address_building_kinds.cpp: the kind word ending a building's name, fitted
// to its glyphs.
//
//   int  FitBuildingKindWords()

#include "engine/fields/second_pass/address_building_kinds.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The words a building's name ends in: kinds of building, estate and park,
// the most common first.
constexpr const char16_t* kKindWords[] = {
    u"大厦", u"广场", u"中心", u"大楼", u"科技园", u"工业园", u"产业园", u"软件园", u"商厦", u"商城",
    u"商场", u"写字楼", u"办公楼", u"综合楼", u"商务楼", u"科研楼", u"创业园", u"创意园", u"物流园",
    u"园区", u"公寓", u"花园", u"小区", u"家园", u"大院", u"酒店", u"宾馆", u"公馆",
};

// Kinds whose glyph costs lie this close together fit about equally well.
constexpr int kKindTie = 50;

int WordLength(const char16_t* word) {
  int length = 0;
  while (word[length] != 0) ++length;
  return length;
}

bool IsChinese(const LineContext* ctx, int k) { return ctx->path.items[k].code >= kFirstCjk; }

// True when path characters first .. end - 1 end in a kind word.
bool EndsInKindWord(const LineContext* ctx, int first, int end) {
  for (const char16_t* word : kKindWords) {
    const int length = WordLength(word);
    if (end - first < length) continue;
    bool same = true;
    for (int k = 0; k < length && same; ++k) same = ctx->path.items[end - length + k].code == word[k];
    if (same) return true;
  }
  return false;
}

// The index one past a house number's 号 that starts at path character i
// (one or more digits, then 号); -1 when none starts there.
int AfterHouseNumber(const LineContext* ctx, int i) {
  const int n = static_cast<int>(ctx->path.count);
  int k = i;
  while (k < n && IsDigit(ctx->path.items[k].code)) ++k;
  return k > i && k < n && ctx->path.items[k].code == u'号' ? k + 1 : -1;
}

// The building name path[first .. end): its tail rewritten with the kind
// word that costs its glyphs least, within the margin. Returns the
// characters changed.
int FitNameEnd(LineContext* ctx, CodeDistanceFn measure, int first, int end) {
  std::vector<const char16_t*> words;
  std::vector<int64_t> costs;
  for (int length = 2; length <= 3 && length <= end - first; ++length) {
    std::vector<const char16_t*> ofLength;
    for (const char16_t* word : kKindWords) {
      if (WordLength(word) == length) ofLength.push_back(word);
    }
    std::vector<uint16_t> reading;
    for (int k = end - length; k < end; ++k) reading.push_back(ctx->path.items[k].code);
    const std::vector<int64_t> cost = WordFitCosts(ctx, measure, end - length, reading, ofLength);
    if (cost.size() != ofLength.size()) continue;
    words.insert(words.end(), ofLength.begin(), ofLength.end());
    costs.insert(costs.end(), cost.begin(), cost.end());
  }
  if (costs.empty()) return 0;
  const int64_t least = *std::min_element(costs.begin(), costs.end());
  if (least > kBuildingKindMargin) return 0;
  // among kinds that fit about as well, the most common
  const char16_t* best = nullptr;
  for (const char16_t* word : kKindWords) {
    for (size_t e = 0; e < words.size() && best == nullptr; ++e) {
      if (words[e] == word && costs[e] <= least + kKindTie) best = word;
    }
  }
  const int length = WordLength(best);
  return WritePathWord(ctx, end - length, best, length);
}

}  // namespace

/*
 * FitBuildingKindWords
 *   ctx       an address line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A building's name follows the house number and ends in the kind of
 *      building (...88号财富科技园15楼, ...119号中心大厦28楼). A Kai or Song
 *      face turns a character of the kind word into a look-alike or a rarer
 *      shape (科技园 read 科放日, 大厦 read 大戠), which the word list cannot
 *      put back when the misreading makes a word itself. The name's last two
 *      and three glyphs are measured against the kind words of their length,
 *      and the one they fit best together replaces them.
 *   2. The name is the run of Chinese characters right after the 号; one
 *      that ends in a kind word already is kept.
 *   3. The last glyph of a kind word may fit another kind's a little better
 *      (a Song 厦 closer to 院 than to 厦): among the kinds that fit within
 *      kKindTie of the best, the most common is the reading.
 */
int FitBuildingKindWords(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintAddress || ctx->classifier == nullptr) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  for (int i = 0; i < n; ++i) {
    if (!IsDigit(ctx->path.items[i].code) || (i > 0 && IsDigit(ctx->path.items[i - 1].code))) continue;
    const int first = AfterHouseNumber(ctx, i);
    if (first < 0) continue;
    int end = first;
    while (end < n && IsChinese(ctx, end)) ++end;
    if (end - first >= 2 && !EndsInKindWord(ctx, first, end)) changed += FitNameEnd(ctx, measure, first, end);
    i = end - 1;
  }
  return changed;
}

}  // namespace engine
