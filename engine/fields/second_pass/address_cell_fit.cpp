// address_cell_fit.cpp: the fit of one address cell's glyph to given codes.
//
//   std::vector<int32_t>  PathCellDistances()
//   uint16_t              NearestOfCodes()
//   std::vector<int64_t>  WordFitCosts()
//   int                   WritePathWord()
//   bool                  SplitPathCell()
//   int32_t               StripDistance()
//   bool                  FitCellPair()
//   int                   ChineseCellPitch()

#include "engine/fields/second_pass/address_cell_fit.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/cjk_code_distance.h"

namespace engine {

/*
 * PathCellDistances
 *   ctx       the line and its decoded path
 *   measure   the measuring call (null: MeasureCodeDistances)
 *   i         a path index
 *   codes     the characters to measure the cell's glyph against
 * Notes:
 *   1. The glyph is the cell's columns of the line image (the work image is
 *      overwritten), trimmed by the measuring call as by the classifier.
 *   2. Empty when nothing was measured (a cell without columns, a classifier
 *      without its fine model): every code would fit equally, and a caller
 *      choosing among them would choose blindly.
 */
std::vector<int32_t> PathCellDistances(LineContext* ctx, CodeDistanceFn measure, int i,
                                       const std::vector<uint16_t>& codes) {
  std::vector<int32_t> distances(codes.size(), 0);
  if (measure == nullptr) measure = MeasureCodeDistances;
  const S_Character& ch = ctx->path.items[i];
  CopyColumnStrip(ctx, ch.startColumn, ch.endColumn);
  const int count = static_cast<int>(codes.size());
  if (ctx->stripWidth <= 0 || count == 0 ||
      measure(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, codes.data(), count,
              distances.data()) != count) {
    return {};
  }
  return distances;
}

uint16_t NearestOfCodes(LineContext* ctx, CodeDistanceFn measure, int i, const std::u16string& choices, int margin) {
  if (choices.empty()) return 0;
  std::vector<uint16_t> codes{ctx->path.items[i].code};
  codes.insert(codes.end(), choices.begin(), choices.end());
  const std::vector<int32_t> d = PathCellDistances(ctx, measure, i, codes);
  if (d.size() != codes.size()) return 0;
  const size_t best = static_cast<size_t>(std::min_element(d.begin() + 1, d.end()) - d.begin());
  return d[best] <= d[0] + margin ? codes[best] : 0;
}

/*
 * WordFitCosts
 *   ctx, measure   the line and the measuring call
 *   first          the path index of the words' first character
 *   reading        the reading they replace, one code per position
 *   words          the words, each as long as reading
 * Notes:
 *   1. Each cell is measured once, against the reading's code and every
 *      word's distinct code there, so a long list (the place names of one
 *      level) costs one feature extraction per cell.
 */
std::vector<int64_t> WordFitCosts(LineContext* ctx, CodeDistanceFn measure, int first,
                                  const std::vector<uint16_t>& reading, const std::vector<const char16_t*>& words) {
  std::vector<int64_t> cost(words.size(), 0);
  for (size_t k = 0; k < reading.size(); ++k) {
    std::vector<uint16_t> codes{reading[k]};
    std::vector<size_t> slotOf(words.size(), 0);
    for (size_t e = 0; e < words.size(); ++e) {
      const uint16_t c = static_cast<uint16_t>(words[e][k]);
      const auto at = std::find(codes.begin(), codes.end(), c);
      slotOf[e] = static_cast<size_t>(at - codes.begin());
      if (at == codes.end()) codes.push_back(c);
    }
    if (codes.size() == 1) continue;
    const std::vector<int32_t> d = PathCellDistances(ctx, measure, first + static_cast<int>(k), codes);
    if (d.size() != codes.size()) return {};
    for (size_t e = 0; e < words.size(); ++e) cost[e] += d[slotOf[e]] - d[0];
  }
  return cost;
}

int WritePathWord(LineContext* ctx, int first, const char16_t* word, int length) {
  int changed = 0;
  for (int k = 0; k < length; ++k) {
    S_Character& ch = ctx->path.items[first + k];
    if (ch.code == static_cast<uint16_t>(word[k])) continue;
    ch.code = static_cast<uint16_t>(word[k]);
    ++changed;
  }
  return changed;
}

bool SplitPathCell(LineContext* ctx, int i, int cut, uint16_t left, int leftScore, uint16_t right, int rightScore) {
  if (ctx->path.count >= static_cast<uint64_t>(kTinyCapacity)) return false;
  for (int k = static_cast<int>(ctx->path.count); k > i + 1; --k) ctx->path.items[k] = ctx->path.items[k - 1];
  ++ctx->path.count;
  S_Character& a = ctx->path.items[i];
  S_Character& b = ctx->path.items[i + 1];
  b = a;
  a.endColumn = cut;
  a.code = left;
  a.score = leftScore;
  b.startColumn = cut + 1;
  b.code = right;
  b.score = rightScore;
  return true;
}

int32_t StripDistance(LineContext* ctx, CodeDistanceFn measure, int a, int e, uint16_t code) {
  CopyColumnStrip(ctx, a, e);
  if (ctx->stripWidth <= 0) return -1;
  int32_t d = 0;
  if (measure(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, &code, 1, &d) != 1) return -1;
  return d;
}

bool FitCellPair(LineContext* ctx, CodeDistanceFn measure, int a, int e, uint16_t first, uint16_t second, int* cut,
                 int32_t* left, int32_t* right) {
  bool found = false;
  const int narrowest = std::max(1, ctx->charHeight / 10);
  for (int x = a + narrowest - 1; x + narrowest <= e; ++x) {
    const int32_t l = StripDistance(ctx, measure, a, x, first);
    const int32_t r = StripDistance(ctx, measure, x + 1, e, second);
    if (l < 0 || r < 0) continue;
    if (!found || std::max(l, r) < std::max(*left, *right)) {
      found = true;
      *cut = x;
      *left = l;
      *right = r;
    }
  }
  return found;
}

int ChineseCellPitch(const LineContext* ctx) {
  std::vector<int> widths;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (IsCjkOrAbove(ch.code)) widths.push_back(ch.endColumn - ch.startColumn + 1);
  }
  if (widths.size() < 4) return 0;
  std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
  return widths[widths.size() / 2];
}

}  // namespace engine
