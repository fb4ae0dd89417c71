// look_alike_swaps.cpp: words read again by swapping letter groups that
// print alike.
//
//   int  SwapsToOneOf()

#include "engine/fields/second_pass/look_alike_swaps.h"

#include <algorithm>

namespace engine {

namespace {

// Every spelling of word with exactly swaps swaps of table (on letters not
// swapped before), added to out.
void Swapped(const std::string& word, std::span<const LookAlikeSwap> table, size_t from, int swaps,
             std::vector<std::string>* out) {
  if (swaps == 0) {
    out->push_back(word);
    return;
  }
  for (size_t k = from; k < word.size(); ++k) {
    for (const LookAlikeSwap& a : table) {
      const std::string read = a.read;
      if (word.compare(k, read.size(), read) != 0) continue;
      const std::string next = word.substr(0, k) + a.meant + word.substr(k + read.size());
      Swapped(next, table, k + std::char_traits<char>::length(a.meant), swaps - 1, out);
    }
  }
}

}  // namespace

int SwapsToOneOf(const std::string& word, std::span<const LookAlikeSwap> table, int mostSwaps,
                 const std::vector<std::string>& spellings, std::string* found) {
  for (int swaps = 1; swaps <= mostSwaps; ++swaps) {
    std::vector<std::string> out;
    Swapped(word, table, 0, swaps, &out);
    found->clear();
    for (const std::string& s : out) {
      if (std::find(spellings.begin(), spellings.end(), s) == spellings.end() || s == *found) continue;
      if (!found->empty()) {  // two spellings as near
        found->clear();
        return 0;
      }
      *found = s;
    }
    if (!found->empty()) return swaps;
  }
  found->clear();
  return 0;
}

}  // namespace engine
