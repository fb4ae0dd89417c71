// The character-pair tables of the character model.
//
//   std::vector<WeightedPair>  BuildCharPairs()
//
// The engine asks whether one recognised character may follow another, and
// reclassifies a weak cell among the known partners of its neighbour. A table
// holding every pair jieba ever shows would accept nearly any line and give
// partner lists of thousands, so only pairs that carry real word frequency are
// kept, and a character's partner list is capped.

#include "tools/modelgen/lib/text_char_pairs.h"

#include <algorithm>
#include <unordered_map>

#include "tools/modelgen/lib/text_variants.h"

namespace modelgen {

std::vector<WeightedPair> BuildCharPairs(const std::vector<WeightedWord>& jieba,
                                         const std::map<uint16_t, uint16_t>& variants,
                                         const CharPairOptions& options) {
  std::unordered_map<uint32_t, int64_t> weights;
  for (const WeightedWord& w : jieba) {
    const std::vector<uint32_t> cps = CodePoints(w.word);
    for (size_t i = 0; i + 1 < cps.size(); ++i) {
      const uint32_t a = MapVariant(variants, cps[i]);
      const uint32_t b = MapVariant(variants, cps[i + 1]);
      if (a < 0x4E00 || a > 0x9FA5 || b < 0x4E00 || b > 0x9FA5) continue;
      weights[(a << 16) | b] += w.frequency;
    }
  }
  std::vector<WeightedPair> all;
  for (const auto& [key, weight] : weights) {
    if (weight < options.minWeight) continue;
    all.push_back({static_cast<uint16_t>(key >> 16), static_cast<uint16_t>(key & 0xFFFF), weight});
  }
  std::sort(all.begin(), all.end(), [](const WeightedPair& x, const WeightedPair& y) {
    if (x.weight != y.weight) return x.weight > y.weight;
    if (x.first != y.first) return x.first < y.first;
    return x.second < y.second;
  });
  std::unordered_map<uint16_t, int> followers;
  std::vector<WeightedPair> kept;
  for (const WeightedPair& p : all) {
    if (options.maxPairs > 0 && kept.size() >= static_cast<size_t>(options.maxPairs)) break;
    int& n = followers[p.first];
    if (options.maxFollowers > 0 && n >= options.maxFollowers) continue;
    ++n;
    kept.push_back(p);
  }
  std::sort(kept.begin(), kept.end(), [](const WeightedPair& x, const WeightedPair& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
  return kept;
}

}  // namespace modelgen
