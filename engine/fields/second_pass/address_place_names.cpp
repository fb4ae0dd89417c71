// address_place_names.cpp: place names of a Chinese address fitted to glyphs.
//
//   int  FitAddressPlaceNames()

#include "engine/fields/second_pass/address_place_names.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/cjk_place_names.h"
#include "engine/recognition/lexicon.h"

namespace engine {

namespace {

// The longest place name the slots are matched against, level included.
constexpr int kLongestPlace = 8;
// How much worse than its reading a glyph may fit a level character for a
// slot to end there (a district's 区 read as 医).
constexpr int kLevelMargin = 350;
// The widest span, in tenths of the line's pitch, of a letter and the
// Chinese character after it that are tried as one character.
constexpr int kStrokeJoinSpan = 11;

// How much worse than the reading of path character i its glyph fits each
// level character (省 市 区 县), in *levels: every level within kLevelMargin,
// the closest first. Empty when the glyph could not be measured.
std::vector<std::pair<int, uint16_t>> NearLevels(LineContext* ctx, CodeDistanceFn measure, int i) {
  const std::vector<uint16_t> codes{ctx->path.items[i].code, u'省', u'市', u'区', u'县'};
  const std::vector<int32_t> d = PathCellDistances(ctx, measure, i, codes);
  std::vector<std::pair<int, uint16_t>> levels;
  if (d.size() != codes.size()) return levels;
  for (size_t k = 1; k < codes.size(); ++k) {
    const int cost = std::max(d[k] - d[0], 0);
    if (cost <= kLevelMargin) levels.push_back({cost, codes[k]});
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

// True when the name of the road slot path[first .. last] before its road
// word (路 街 道, or 大道) is a word of the word list: a road named by a
// common word (光明路, 科技路) whose name the table lacks.
bool StemIsWord(const LineContext* ctx, int first, int last) {
  if (ctx->chineseLexicon == nullptr) return false;
  int end = last;  // one past the name
  if (ctx->path.items[last].code == u'道' && last - 1 > first && ctx->path.items[last - 1].code == u'大') --end;
  if (end - first < 2) return false;
  TinyString stem;
  for (int i = first; i < end; ++i) stem.push_back(ctx->path.items[i].code);
  return LexiconContains(*ctx->chineseLexicon, stem) == 1;
}

// The name of the table at level that fits the place slot path[first ..
// last] best (its last glyph read as level), in *name, and what it costs the
// glyphs over their reading; INT64_MAX when none was measured, 0 with *name
// null when the slot names a place already.
int64_t BestSlotName(LineContext* ctx, CodeDistanceFn measure, int first, int last, uint16_t level,
                     const char16_t** name) {
  *name = nullptr;
  const int length = last - first + 1;
  std::vector<uint16_t> reading;
  for (int i = first; i <= last; ++i) reading.push_back(ctx->path.items[i].code);
  const bool levelRead = reading.back() == level;
  reading.back() = level;
  if (levelRead && IsCjkPlaceName(reading.data(), length)) return 0;
  const CjkPlaceRange range = FindCjkPlaceNames(level, length);
  if (range.count == 0) return INT64_MAX;
  std::vector<const char16_t*> names;
  for (int e = 0; e < range.count; ++e) names.push_back(CjkPlaceNameAt(range.first + e, nullptr));
  const std::vector<int64_t> cost = WordFitCosts(ctx, measure, first, reading, names);
  if (cost.size() != names.size()) return INT64_MAX;
  const size_t best = static_cast<size_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
  *name = names[best];
  return cost[best];
}

// The place slot path[first .. last] whose last glyph is read as or fits one
// of levels (each with what its glyph costs over the reading): rewritten with
// the name, over all those levels, that costs the glyphs least, the level's
// cost included. Returns the characters changed.
int FitSlotToLevels(LineContext* ctx, CodeDistanceFn measure, int first, int last,
                        const std::vector<std::pair<int, uint16_t>>& levels) {
  const char16_t* bestName = nullptr;
  int64_t bestCost = INT64_MAX;
  for (const auto& [levelCost, level] : levels) {
    const char16_t* name = nullptr;
    const int64_t cost = BestSlotName(ctx, measure, first, last, level, &name);
    if (name == nullptr || cost == INT64_MAX || cost + levelCost >= bestCost) continue;
    bestCost = cost + levelCost;
    bestName = name;
  }
  if (bestName == nullptr || bestCost > kPlaceNameMargin) return 0;
  return WritePathWord(ctx, first, bestName, last - first + 1);
}

// The place slot path[first .. last] ending in level: rewritten with the
// best-fitting name of the table. Returns the characters changed.
int FitSlot(LineContext* ctx, CodeDistanceFn measure, int first, int last, uint16_t level) {
  return FitSlotToLevels(ctx, measure, first, last, {{0, level}});
}

// True when path character i, in a slot opened at open, is a Latin letter
// between two Chinese characters of the slot: a Chinese glyph misread (历下区
// read 历F区), not a letter the slot must stop at.
bool LetterInsideSlot(const LineContext* ctx, int open, int i) {
  const int n = static_cast<int>(ctx->path.count);
  return IsLatinLetter(ctx->path.items[i].code) && i > open && i + 1 < n &&
         ctx->path.items[i - 1].code >= kFirstCjk && ctx->path.items[i + 1].code >= kFirstCjk;
}

// The place and road slots of the path fitted to the table (see
// FitAddressPlaceNames). Returns the characters changed.
int FitPlaceSlots(LineContext* ctx, CodeDistanceFn measure) {
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  int open = 0;
  for (int i = 0; i < n; ++i) {
    const uint16_t c = ctx->path.items[i].code;
    if (c < kFirstCjk) {
      if (!LetterInsideSlot(ctx, open, i)) open = i + 1;
      continue;
    }
    const int length = i - open + 1;
    const bool fits = length >= 3 && length <= kLongestPlace;
    if (IsCjkPlaceLevel(c)) {
      if (fits) changed += FitSlot(ctx, measure, open, i, c);
      open = i + 1;
      continue;
    }
    if (IsCjkRoadEnd(c)) {
      if (fits && !StemIsWord(ctx, open, i)) changed += FitSlot(ctx, measure, open, i, c);
      open = i + 1;
      continue;
    }
    if (!fits) continue;
    // a level character misread (区 as 医): the slot may end here
    const std::vector<std::pair<int, uint16_t>> levels = NearLevels(ctx, measure, i);
    if (levels.empty()) continue;
    const int fitted = FitSlotToLevels(ctx, measure, open, i, levels);
    if (fitted == 0) continue;
    changed += fitted;
    open = i + 1;
  }
  return changed;
}

// True when path character i is a Latin letter cut off the left of the
// Chinese character after it: a Chinese character (or the line's start)
// before it, and the two cells together no wider than kStrokeJoinSpan
// tenths of the line's pitch.
bool LetterIsLeftStroke(const LineContext* ctx, int i, int pitch) {
  const int n = static_cast<int>(ctx->path.count);
  if (i + 1 >= n || !IsLatinLetter(ctx->path.items[i].code) || ctx->path.items[i + 1].code < kFirstCjk) return false;
  if (i > 0 && ctx->path.items[i - 1].code < kFirstCjk) return false;
  const int span = ctx->path.items[i + 1].endColumn - ctx->path.items[i].startColumn + 1;
  return 10 * span <= kStrokeJoinSpan * pitch;
}

// Joins path character i into the one after it: the cell then reads as
// that one, over both cells' columns.
void JoinIntoNext(LineContext* ctx, int i) {
  ctx->path.items[i + 1].startColumn = ctx->path.items[i].startColumn;
  const int n = static_cast<int>(ctx->path.count);
  for (int k = i; k + 1 < n; ++k) ctx->path.items[k] = ctx->path.items[k + 1];
  --ctx->path.count;
}

}  // namespace

/*
 * FitAddressPlaceNames
 *   ctx   an address line after its CJK decoding (path and cuts)
 * Notes:
 *   1. The classifier misreads single characters of place names in Kai,
 *      Song and bold serif faces (鄞州区 read 郊州区, 黄岛区 贸岛区, 中原区
 *      巾原区), often because the right character is rare and a common
 *      look-alike or a word of the word list (市郊) wins. A slot that names
 *      no place of the table is misread; the name of its level and length
 *      that its glyphs fit best is the reading, when it costs them little
 *      more than the misreading.
 *   2. Distances are measured to each name's characters directly, not read
 *      from a candidate list: the pre-selection of the classifier leaves out
 *      characters that fit a glyph better than its first candidate (甘 for a
 *      glyph read 骨).
 *   3. A slot opens at the line's start or after a level character, and
 *      holds only Chinese characters: a slot that runs through a digit or a
 *      letter is no place. A lone letter between two Chinese characters of
 *      a slot is a Chinese glyph misread (历F区 for 历下区) and stays in it.
 *   4. A road slot (up to 路, 街 or 道) is fitted to the table's road names
 *      too, but only when the road's name is no word of the word list: the
 *      table lacks many roads named by common words (光明路, 科技路), which
 *      would be fitted to a road it holds (斜坡路).
 *   5. A glyph may fit a level other than its own a little better (the
 *      区 of a bold serif face closer to 县 than to 区): every level its
 *      glyph fits within kLevelMargin is tried, and the name that costs
 *      the glyphs least over all of them is the reading.
 *   6. A character's left stroke may be cut off and read as a letter
 *      beside the rest (厦 read as "f" and 夏): a letter after a Chinese
 *      character or at the line's start whose cell and the next Chinese
 *      one together span about one pitch is joined to it, and the join is
 *      kept only when the joined glyph then takes a place name's character
 *      other than the rest's reading.
 */
int FitAddressPlaceNames(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintAddress || ctx->classifier == nullptr) return 0;
  const int pitch = ChineseCellPitch(ctx);
  int changed = 0;
  bool fitted = false;
  for (int i = static_cast<int>(ctx->path.count) - 2; pitch > 0 && i >= 0; --i) {
    if (!LetterIsLeftStroke(ctx, i, pitch)) continue;
    const auto before = std::make_unique<Xiao_Shuzu<S_Character>>(ctx->path);
    const uint16_t rest = ctx->path.items[i + 1].code;
    JoinIntoNext(ctx, i);
    const int joined = FitPlaceSlots(ctx, measure);
    if (ctx->path.items[i].code == rest) {
      ctx->path = *before;
      continue;
    }
    changed += joined + 1;
    fitted = true;
  }
  return fitted ? changed : FitPlaceSlots(ctx, measure);
}

}  // namespace engine
