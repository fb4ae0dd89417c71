// Words read again by swapping letter groups that print alike.
//
//   LookAlikeSwap          a letter group as read and what it may stand for
//   SwapsToOneOf()         the fewest swaps that make a word one of a list
#pragma once

#include <span>
#include <string>
#include <vector>

namespace engine {

// A letter group as read ("rn") and what it may stand for ("m").
struct LookAlikeSwap {
  const char* read;
  const char* meant;
};

// The fewest swaps of table (1 .. mostSwaps, each on letters not swapped
// before) that make word (lower case) one of spellings, the spelling then
// reached in *found; 0 when none does or two spellings are reached at the
// fewest (*found is then empty). REQUIRES: found is not null.
int SwapsToOneOf(const std::string& word, std::span<const LookAlikeSwap> table, int mostSwaps,
                 const std::vector<std::string>& spellings, std::string* found);

}  // namespace engine
