// mail_user_glyph_edits.cpp: weighted edits between a reading and a spelling.
//
//   int  GlyphEditCost()

#include "engine/fields/second_pass/mail_user_glyph_edits.h"

#include <algorithm>
#include <vector>

#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

constexpr size_t kLongest = 40;

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetterOrDigit(char c) { return IsLetter(c) || (c >= '0' && c <= '9'); }
// Any other unit (a mark, or a blank or colon read in) stands apart as a mark does.
bool IsUserMark(char c) { return !IsLetterOrDigit(c); }

// What reading printed letter p as r costs.
int SubstituteCost(char r, char p) {
  if (r == p) return 0;
  const bool markR = IsUserMark(r), markP = IsUserMark(p);
  if (markR && markP) return 2;
  if (markR || markP) return 3;
  const uint16_t ru = static_cast<uint16_t>(r), pu = static_cast<uint16_t>(p);
  if (IsSmallPrintLookalike(ru, pu)) return 1;
  if (r >= '0' && r <= '9' && DigitAsLetter(ru) == pu) return 1;
  return 2;
}

// What a unit lost or read in costs.
int GapCost(char c) { return IsUserMark(c) ? 3 : 2; }

}  // namespace

int GlyphEditCost(const std::string& read, const std::string& printed) {
  const size_t n = read.size(), m = printed.size();
  if (n > kLongest || m > kLongest) return -1;
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = 1; i <= n; ++i) d[i][0] = d[i - 1][0] + GapCost(read[i - 1]);
  for (size_t j = 1; j <= m; ++j) d[0][j] = d[0][j - 1] + GapCost(printed[j - 1]);
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      int best = d[i - 1][j - 1] + SubstituteCost(read[i - 1], printed[j - 1]);
      best = std::min(best, d[i - 1][j] + GapCost(read[i - 1]));
      best = std::min(best, d[i][j - 1] + GapCost(printed[j - 1]));
      // one printed letter read as two units
      if (i >= 2 && IsLetter(read[i - 1]) && IsLetter(read[i - 2]) && IsLetter(printed[j - 1])) {
        best = std::min(best, d[i - 2][j - 1] + 2);
      }
      // two printed letters read as one unit
      if (j >= 2 && IsLetterOrDigit(read[i - 1]) && IsLetter(printed[j - 1]) && IsLetter(printed[j - 2])) {
        best = std::min(best, d[i - 1][j - 2] + 2);
      }
      d[i][j] = best;
    }
  }
  return d[n][m];
}

}  // namespace engine
