// The character n-gram model.
//
//   void         QuantiseLevels()
//   NgramTables  BuildNgramTables()
//
// The second pass scores a short string as log P(first) + log P(second | first)
// and scales it by 100, with -99 for an unknown character: base-10 logarithms.
// Weighted counts are sums of integer frequencies, held exactly in doubles, so
// the model does not depend on the order of the sums.

#include "tools/modelgen/lib/text_ngram.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/recognition/ngram.h"

namespace modelgen {

// Estimates a back-off bigram model from word frequencies and squeezes its logarithms into small
// level tables. BuildNgramTables counts characters and adjacent pairs with a start and an end mark
// around each word, picks the bigrams to keep, computes the logarithms and calls QuantiseLevels
// once for each of the three kinds of value. The records then hold one-byte indexes into those
// tables. Position is the only link between a value and its code or bigram, so the parallel
// vectors must not be reordered between computing and quantising.
void QuantiseLevels(const std::vector<double>& values, std::vector<float>* levels,
                    std::vector<uint8_t>* index) {
  levels->clear();
  index->assign(values.size(), 0);
  // Without this return the iterators below would be dereferenced at the end of an empty vector.
  if (values.empty()) return;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  const double min = *lo, max = *hi;
  const int bins = engine::kNgramTableEntries;
  std::vector<int> bin(values.size(), 0);
  std::vector<double> sum(bins, 0.0);
  std::vector<int64_t> count(bins, 0);
  for (size_t i = 0; i < values.size(); ++i) {
    int b = 0;
    // With min -5, max -1 and 255 bins, -3 lands in floor(0.5 * 255) = 127. The maximum itself
    // gives 255, which the clamp pulls back to 254. When all values are equal the test avoids 0 /
    // 0 and bin 0 takes them.
    if (max > min) b = static_cast<int>(std::floor((values[i] - min) / (max - min) * bins));
    b = std::clamp(b, 0, bins - 1);
    bin[i] = b;
    sum[b] += values[i];
    ++count[b];
  }
  // Used bins only, in value order.
  std::vector<int> levelOf(bins, -1);
  for (int b = 0; b < bins; ++b) {
    if (count[b] == 0) continue;
    // Empty bins get no level, so the numbers close up: used bins 0, 3 and 7 become levels 0, 1
    // and 2.
    levelOf[b] = static_cast<int>(levels->size());
    levels->push_back(static_cast<float>(sum[b] / static_cast<double>(count[b])));
  }
  for (size_t i = 0; i < values.size(); ++i) (*index)[i] = static_cast<uint8_t>(levelOf[bin[i]]);
}

NgramTables BuildNgramTables(const std::vector<CjkWord>& words, const NgramOptions& options) {
  std::map<uint16_t, double> unigram;            // predicted counts
  std::map<uint16_t, double> history;            // counts as the first of a bigram
  std::unordered_map<uint32_t, double> bigram;   // (a << 16) | b
  for (const CjkWord& w : words) {
    bool ok = !w.units.empty();
    // One unit outside the range drops the whole word, so no pair is counted across a gap.
    for (char16_t u : w.units) ok = ok && IsCjkUnit(u);
    if (!ok) continue;
    const double f = static_cast<double>(w.frequency);
    uint16_t prev = kSentenceStart;
    // Runs one step past the last character to count the end mark. A word "ab" of frequency 5 adds
    // 5 to the unigrams a, b and end, to the histories start, a and b, and to the bigrams start-a,
    // a-b and b-end.
    for (size_t i = 0; i <= w.units.size(); ++i) {
      const uint16_t c = i < w.units.size() ? static_cast<uint16_t>(w.units[i]) : kSentenceEnd;
      unigram[c] += f;
      history[prev] += f;
      bigram[(static_cast<uint32_t>(prev) << 16) | c] += f;
      prev = c;
    }
  }
  // The start mark is never predicted, yet it needs a record of its own to carry the bigrams that
  // begin words.
  unigram.emplace(kSentenceStart, 0.0);
  double total = 0;
  for (const auto& [c, n] : unigram) total += n;

  // Kept bigrams: by weighted count, heaviest first (ties by key).
  std::vector<std::pair<uint32_t, double>> kept;
  for (const auto& [key, n] : bigram) {
    if (n >= options.minBigramCount) kept.emplace_back(key, n);
  }
  // The tie-break by key gives a complete order, so the cut below does not depend on the iteration
  // order of the hash table.
  std::sort(kept.begin(), kept.end(), [](const auto& x, const auto& y) {
    return x.second != y.second ? x.second > y.second : x.first < y.first;
  });
  if (options.maxBigrams > 0 && kept.size() > static_cast<size_t>(options.maxBigrams)) {
    kept.resize(static_cast<size_t>(options.maxBigrams));
  }
  // Back to key order, which groups the bigrams by first character with ascending second codes.
  std::sort(kept.begin(), kept.end());

  // Log-probabilities.
  std::vector<uint16_t> codes;
  std::vector<double> uniLog;
  for (const auto& [c, n] : unigram) {
    codes.push_back(c);
    // A zero count has no logarithm; the 0.0 is a placeholder that the loop below replaces with
    // the lowest real value.
    uniLog.push_back(n > 0 && total > 0 ? std::log10(n / total) : 0.0);
  }
  double lowest = 0;
  bool any = false;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (unigram[codes[i]] > 0) {
      lowest = any ? std::min(lowest, uniLog[i]) : uniLog[i];
      any = true;
    }
  }
  for (size_t i = 0; i < codes.size(); ++i) {
    if (unigram[codes[i]] <= 0) uniLog[i] = lowest;
  }
  std::map<uint16_t, double> uniProb;
  for (const auto& [c, n] : unigram) uniProb[c] = total > 0 ? n / total : 0.0;

  std::vector<double> biLog;
  std::map<uint16_t, double> keptMass, keptUniMass;
  std::map<uint16_t, std::vector<size_t>> byFirst;
  for (size_t i = 0; i < kept.size(); ++i) {
    const uint16_t a = static_cast<uint16_t>(kept[i].first >> 16);
    const uint16_t b = static_cast<uint16_t>(kept[i].first & 0xFFFF);
    const double n = kept[i].second;
    // The cap at half the count keeps p above zero: a count of 1 loses 0.5, not 0.75. A count of
    // 10 loses 0.75, and with a history of 20 that gives p = 9.25 / 20 = 0.4625.
    const double d = std::min(options.discount, 0.5 * n);
    const double p = (n - d) / history[a];
    biLog.push_back(std::log10(p));
    keptMass[a] += p;
    keptUniMass[a] += uniProb[b];
    byFirst[a].push_back(i);
  }
  std::vector<uint16_t> backoffCodes;
  std::vector<double> backoffLog;
  for (const auto& [a, mass] : keptMass) {
    // If a's one kept bigram has p 0.4625 and its second character a unigram probability of 0.1,
    // the back-off is log10(0.5375 / 0.9), about -0.224. The floors keep both the division and the
    // logarithm finite when either mass is used up.
    const double left = std::max(1.0 - mass, 1e-12);
    const double room = std::max(1.0 - keptUniMass[a], 1e-12);
    backoffCodes.push_back(a);
    backoffLog.push_back(std::log10(left / room));
  }

  NgramTables t;
  std::vector<uint8_t> uniIndex, biIndex, backIndex;
  QuantiseLevels(uniLog, &t.unigramLogProb, &uniIndex);
  QuantiseLevels(biLog, &t.bigramLogProb, &biIndex);
  QuantiseLevels(backoffLog, &t.backoff, &backIndex);
  std::map<uint16_t, uint8_t> backoffLevel;
  for (size_t i = 0; i < backoffCodes.size(); ++i) backoffLevel[backoffCodes[i]] = backIndex[i];
  for (size_t i = 0; i < codes.size(); ++i) {
    NgramTables::Unigram u;
    u.code = codes[i];
    u.level = uniIndex[i];
    const auto it = backoffLevel.find(u.code);
    // A character with no kept bigram has no entry in keptMass and gets the "none" marker instead
    // of a level.
    u.backoffLevel = it == backoffLevel.end() ? static_cast<uint8_t>(engine::kNgramNoBackoff) : it->second;
    const auto list = byFirst.find(u.code);
    if (list != byFirst.end()) {
      for (size_t k : list->second) {
        u.bigrams.push_back({static_cast<uint16_t>(kept[k].first & 0xFFFF), biIndex[k]});
      }
    }
    t.unigrams.push_back(std::move(u));
  }
  return t;
}

}  // namespace modelgen
