// host_spelling_between.cpp: the company's spelling between two host
// readings.
//
//   int  MergeEdits(), SpellingBetweenReadings()

#include "engine/fields/second_pass/host_spelling_between.h"

#include <algorithm>

#include "engine/fields/second_pass/word_score_cache.h"

namespace engine {

namespace {

using Units = std::vector<uint16_t>;

constexpr size_t kLongestLabel = 32;
constexpr size_t kShortestSpelling = 5;
constexpr int kMostEdits = 2;

}  // namespace

int MergeEdits(const Units& read, const Units& printed) {
  const size_t n = read.size(), m = printed.size();
  if (n > kLongestLabel || m > kLongestLabel) return -1;
  int d[kLongestLabel + 1][kLongestLabel + 1];
  for (size_t i = 0; i <= n; ++i) {
    for (size_t j = 0; j <= m; ++j) {
      if (i == 0 || j == 0) {
        d[i][j] = static_cast<int>(i + j);
        continue;
      }
      int best = std::min(d[i - 1][j], d[i][j - 1]) + 1;
      best = std::min(best, d[i - 1][j - 1] + (read[i - 1] == printed[j - 1] ? 0 : 1));
      if (j >= 2) best = std::min(best, d[i - 1][j - 2] + 1);  // two printed letters read as one
      if (i >= 2) best = std::min(best, d[i - 2][j - 1] + 1);  // one printed letter read as two
      d[i][j] = best;
    }
  }
  return d[n][m];
}

/*
 * SpellingBetweenReadings
 * Notes:
 *   1. The company line, the e-mail host and the web host are three readings
 *      of one name. Where the hosts differ in length from each other or from
 *      the spelling ("tondu" and "tonob" beside "Tonolu", "zeniuloak" and
 *      "nithoak" beside "Zenith Oak"), a letter-by-letter vote cannot be
 *      held; the edits can: when the hosts lie as far apart as their edits
 *      off the spelling add up to, no edit is one both made, so at each of
 *      them the other host holds the spelling's letter.
 *   2. A host whose true name differs from the company's has both readings
 *      near that name and so near each other: the edits off the spelling
 *      they share (the name's own difference) make the sum larger than
 *      their distance, and they are left.
 */
int SpellingBetweenReadings(const Units& mail, const Units& web, const std::vector<Units>& spellings) {
  if (mail == web || mail.empty() || web.empty()) return -1;
  const int apart = TextEditDistance(mail.data(), static_cast<int>(mail.size()), web.data(), static_cast<int>(web.size()));
  int pick = -1;
  for (size_t k = 0; k < spellings.size(); ++k) {
    const Units& s = spellings[k];
    if (s == mail || s == web) return -1;
    if (s.size() < kShortestSpelling) continue;
    const int dm = MergeEdits(mail, s), dw = MergeEdits(web, s);
    const int most = std::min(kMostEdits, static_cast<int>(s.size()) / 3);
    if (dm < 1 || dw < 1 || dm > most || dw > most || dm + dw > apart) continue;
    if (pick >= 0 && spellings[static_cast<size_t>(pick)] != s) return -1;
    pick = static_cast<int>(k);
  }
  return pick;
}

}  // namespace engine
