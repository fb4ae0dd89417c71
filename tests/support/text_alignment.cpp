/*
 * Finds where a known line occurs in a longer text, as an edit-distance table that is filled
 * forwards and then walked backwards to recover the edits. Text before and after the matched
 * stretch costs nothing. A separate helper turns single characters into UTF-8.
 */
#include "tests/support/text_alignment.h"

#include <algorithm>

namespace testsupport {

int AlignToStretch(const std::u16string& line, const std::u16string& text, std::vector<StretchEdit>* edits) {
  const size_t n = line.size(), m = text.size();
  // d[i][j] is the least number of edits between the first i characters of line and a stretch of
  // text ending at j. Row 0 stays 0, so the stretch may start anywhere.
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = 1; i <= n; ++i) {
    d[i][0] = static_cast<int>(i);
    for (size_t j = 1; j <= m; ++j) {
      d[i][j] = std::min({d[i - 1][j - 1] + (line[i - 1] == text[j - 1] ? 0 : 1), d[i - 1][j] + 1, d[i][j - 1] + 1});
    }
  }
  // The stretch may also end anywhere; ties go to the earliest end. For "abc" in "xxabdxx" the
  // ends 4 and 5 both cost 1, and 4 wins: c is reported as missed, not as misread for d.
  size_t j = static_cast<size_t>(std::min_element(d[n].begin(), d[n].end()) - d[n].begin());
  const int best = d[n][j];
  size_t i = n;
  std::vector<StretchEdit> back;
  while (i > 0) {
    if (j > 0 && d[i][j] == d[i - 1][j - 1] + (line[i - 1] == text[j - 1] ? 0 : 1)) {
      back.push_back({line[i - 1], text[j - 1]});
      --i;
      --j;
    } else if (d[i][j] == d[i - 1][j] + 1) {
      back.push_back({line[i - 1], 0});
      --i;
    } else {
      // j is above 0 here: in column 0 each step up costs exactly 1, so the branch before takes
      // it.
      back.push_back({0, text[j - 1]});
      --j;
    }
  }
  edits->assign(back.rbegin(), back.rend());
  return best;
}

std::string Utf8Char(char16_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes carry 4, 6 and 6 bits: U+738B becomes E7 8E 8B.
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace testsupport
