// host_letter_shapes.cpp: the slips of small print between a host label and
// the name it spells.
//
//   int  LetterShapeEdits()

#include "engine/fields/second_pass/host_letter_shapes.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr size_t kLongest = 32;
constexpr int kNone = 1 << 20;

// Two letters whose ink runs together into the one letter of that shape.
struct TouchingPair {
  uint16_t one;
  char two[3];
};
constexpr TouchingPair kTouchingPairs[] = {{'n', "ri"}, {'m', "rn"}, {'d', "cl"}, {'h', "li"},
                                           {'k', "lc"}, {'w', "vi"}, {'w', "vv"}};

bool IsThinLetter(uint16_t c) { return c == 'i' || c == 'l' || c == 'j' || c == 't' || c == 'f' || c == 'r'; }

bool IsThinStroke(uint16_t c) { return IsThinLetter(c) || c == '1'; }

// Whether read is a look-alike of printed: thin stems (a bar, a hook or a
// dot lost or joined) or open curves (a gap closed or opened).
bool IsLookAlike(uint16_t read, uint16_t printed) {
  auto round = [](uint16_t c) { return c == 'c' || c == 'e' || c == 'o'; };
  return (IsThinStroke(read) && IsThinStroke(printed)) || (round(read) && round(printed));
}

bool Pair(const std::vector<uint16_t>& t, size_t at, const char* two) {
  return at + 1 < t.size() && t[at] == static_cast<uint16_t>(two[0]) && t[at + 1] == static_cast<uint16_t>(two[1]);
}

}  // namespace

int LetterShapeEdits(const std::vector<uint16_t>& read, const std::vector<uint16_t>& printed) {
  const size_t m = read.size(), n = printed.size();
  if (m > kLongest || n > kLongest) return -1;
  // best[i][j]: the fewest slips turning printed[0, j) into read[0, i)
  std::array<std::array<int, kLongest + 1>, kLongest + 1> best;
  for (auto& row : best) row.fill(kNone);
  best[0][0] = 0;
  for (size_t i = 0; i <= m; ++i) {
    for (size_t j = 0; j <= n; ++j) {
      const int here = best[i][j];
      if (here == kNone) continue;
      auto reach = [&](size_t a, size_t b, int cost) { best[a][b] = std::min(best[a][b], here + cost); };
      if (i < m && j < n) {
        if (read[i] == printed[j]) reach(i + 1, j + 1, 0);
        else if (IsLookAlike(read[i], printed[j])) reach(i + 1, j + 1, 1);
      }
      if (j < n && IsThinLetter(printed[j])) reach(i, j + 1, 1);
      // an n or a u whose arch thins out falls apart into two thin strokes
      if (j < n && (printed[j] == 'n' || printed[j] == 'u') && i + 1 < m && IsThinStroke(read[i]) && IsThinStroke(read[i + 1])) {
        reach(i + 2, j + 1, 1);
      }
      for (const TouchingPair& p : kTouchingPairs) {
        if (i < m && read[i] == p.one && Pair(printed, j, p.two)) reach(i + 1, j + 2, 1);
        if (j < n && printed[j] == p.one && Pair(read, i, p.two)) reach(i + 2, j + 1, 1);
      }
    }
  }
  return best[m][n] == kNone ? -1 : best[m][n];
}

}  // namespace engine
