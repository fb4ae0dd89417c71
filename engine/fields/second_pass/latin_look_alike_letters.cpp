// latin_look_alike_letters.cpp: letters misread for one another, weighed.
//
//   bool  ShapeAlikeLetters()
//   bool  JoinedAlikeLetters()
//   bool  LookAlikeDistances()

#include "engine/fields/second_pass/latin_look_alike_letters.h"

#include <algorithm>

namespace engine {

/*
 * ShapeAlikeLetters
 * See the header.
 */
bool ShapeAlikeLetters(uint8_t r, uint8_t w) {
  static constexpr const char kPairs[][2] = {
      {'f', 't'}, {'f', 'r'}, {'l', 'i'}, {'j', 'i'}, {'c', 'e'},
      {'o', 'a'}, {'1', 'l'}, {'1', 'i'}, {'0', 'o'}, {'5', 's'},
  };
  for (const auto& p : kPairs) {
    // Each pair is stored once and tried in both orders, so an l read for i matches as well as an
    // i read for l.
    if ((r == p[0] && w == p[1]) || (r == p[1] && w == p[0])) return true;
  }
  return false;
}

/*
 * JoinedAlikeLetters
 * See the header.
 */
bool JoinedAlikeLetters(uint8_t a, uint8_t b, uint8_t c) {
  static constexpr const char kJoinedPairs[][3] = {{'r', 'n', 'm'}, {'c', 'l', 'd'}, {'l', 'i', 'h'},
                                                   {'i', 'i', 'u'}, {'r', 'i', 'n'}, {'r', 'l', 'n'},
                                                   {'a', 'f', 'm'}, {'?', 'f', 'm'}};
  for (const auto& p : kJoinedPairs) {
    if (a == p[0] && b == p[1] && c == p[2]) return true;
  }
  return false;
}

/*
 * LookAlikeDistances
 * See the header.
 */
bool LookAlikeDistances(const uint8_t* read, int span, const char* word, int m, int* dist) {
  // The longest lengths themselves pass, since the table has one row and one column more for the
  // empty prefixes.
  if (span < 0 || m < 0 || span > kLookAlikeMaxRead || m > kLookAlikeMaxWord) return false;
  int table[kLookAlikeMaxRead + 1][kLookAlikeMaxWord + 1];
  const auto* w = reinterpret_cast<const uint8_t*>(word);
  for (int a = 0; a <= m; ++a) table[0][a] = 2 * a;
  dist[0] = 2 * m;
  for (int j = 1; j <= span; ++j) {
    table[j][0] = 2 * j;
    for (int a = 1; a <= m; ++a) {
      const uint8_t c = read[j - 1];
      // Costs are doubled to stay whole: 1 is half a letter, 2 a full one.
      const int swap = c == w[a - 1] ? 0 : (ShapeAlikeLetters(c, w[a - 1]) ? 1 : 2);
      int best = std::min({table[j - 1][a - 1] + swap, table[j - 1][a] + 2, table[j][a - 1] + 2});
      // Two read units stand for one word letter, as "rn" for m, so the step goes back two rows
      // and one column.
      if (j >= 2 && JoinedAlikeLetters(read[j - 2], c, w[a - 1])) best = std::min(best, table[j - 2][a - 1] + 1);
      // The reverse, one read unit for two word letters: in "rntemational" the m for "rn" costs 1
      // and the r for i costs 2, giving 3.
      if (a >= 2 && JoinedAlikeLetters(w[a - 2], w[a - 1], c)) best = std::min(best, table[j - 1][a - 2] + 1);
      table[j][a] = best;
    }
    // The last column holds the whole word against the first j units, so dist needs span + 1
    // entries.
    dist[j] = table[j][m];
  }
  return true;
}

}  // namespace engine
