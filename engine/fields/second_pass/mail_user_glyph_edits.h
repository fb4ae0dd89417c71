// How far a small-print reading of an e-mail user part or host label stands
// from a spelling, weighing each edit by how easily small print makes it.
//
//   GlyphEditCost()         the cheapest weighted edits from a spelling to its reading
//   NearestByGlyphEdits()   the one spelling of a list nearest a reading by them
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The cost, in half edits, of the cheapest edits that turn printed into read
// (both lower case): a letter read as its small-print look-alike or a digit
// of its shape ("1" for l) costs 1; a letter read as another, lost or read
// in, one letter read as two letters ("lj" for u) or two letters as one
// unit ("b" for "ko", "8" for "ri") costs 2; a mark (any unit but a small
// letter or digit: '.', '_', '-', a colon read in) read as another costs 2,
// and a mark lost, read in or read for a letter 3 (marks stand apart and
// are seldom made up). -1 when either is longer than 40 units.
int GlyphEditCost(const std::string& read, const std::string& printed);

// Index of the one item of items whose spelling (spellingOf(item), a
// std::string) GlyphEditCost puts fewest half edits off read, those at most
// 2 * mostEdits and at most two thirds of the spelling's length; -1 when
// none is near enough or two stand as near.
template <typename Items, typename SpellingOf>
int NearestByGlyphEdits(const std::string& read, const Items& items, int mostEdits, SpellingOf spellingOf) {
  int best = -1, bestCost = 2 * mostEdits + 1, ties = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const int cost = GlyphEditCost(read, spellingOf(items[i]));
    if (cost < 0) continue;
    if (cost < bestCost) {
      bestCost = cost;
      best = static_cast<int>(i);
      ties = 1;
    } else if (cost == bestCost) {
      ++ties;
    }
  }
  if (best < 0 || ties != 1 || 3 * bestCost > 2 * static_cast<int>(spellingOf(items[best]).size())) return -1;
  return best;
}

}  // namespace engine
