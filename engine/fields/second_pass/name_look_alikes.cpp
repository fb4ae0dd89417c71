// name_look_alikes.cpp: name words read again by letter look-alikes.
//
//   void  ReadNameLookAlikes()

#include "engine/fields/second_pass/name_look_alikes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/common_name_words.h"
#include "engine/fields/second_pass/latin_name_parts.h"
#include "engine/fields/second_pass/look_alike_swaps.h"

namespace engine {

namespace {

// Letter groups as read, and what they may stand for: strokes run together
// or cut apart ("rn" and "m", "ll" and "h" or "n", "vv" and "w"), a stem
// read with or without its bar or dot ("l" and "f", "l" and "i").
const LookAlikeSwap kLookAlikes[] = {
    {"rn", "m"}, {"m", "rn"}, {"ll", "h"}, {"li", "h"}, {"ll", "n"}, {"n", "ri"}, {"vv", "w"},
    {"vs", "w"}, {"f", "l"},  {"l", "f"},  {"l", "i"},  {"i", "l"},  {"cl", "d"}, {"c", "e"},
};

// The most swaps a word takes.
constexpr int kMostSwaps = 2;

bool Listed(const std::string& word) {
  const std::vector<std::string>& names = CommonNameWords();
  return std::find(names.begin(), names.end(), word) != names.end();
}

// The common name word the word (lower case) is a look-alike swap or two
// off, the fewest swaps and no rival at as few; empty when none.
std::string NameByLookAlikes(const std::string& word) {
  std::string found;
  SwapsToOneOf(word, kLookAlikes, kMostSwaps, CommonNameWords(), &found);
  return found;
}

bool AnyCjk(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (IsCjk(t[k])) return true;
  }
  return false;
}

// Reads the words of the n units of t again; returns whether one changed.
// The text keeps its length when a word's spelling does; a spelling of
// another length is written when the slot has room.
bool ReadWords(uint16_t* t, int n, int room, int* length) {
  std::vector<uint16_t> out;
  bool changed = false;
  for (int k = 0; k < n;) {
    if (!IsLatinLetter(t[k])) {
      out.push_back(t[k++]);
      continue;
    }
    const int start = k;
    while (k < n && IsLatinLetter(t[k])) ++k;
    std::string word;
    int capitals = 0;
    for (int j = start; j < k; ++j) {
      word.push_back(static_cast<char>(ToLowerLatin(t[j])));
      capitals += IsUpperLatin(t[j]) ? 1 : 0;
    }
    const bool endsWord = k == n || t[k] == ' ';
    const std::string name = word.size() >= 2 && endsWord && !Listed(word) ? NameByLookAlikes(word) : "";
    if (name.empty()) {
      out.insert(out.end(), t + start, t + k);
      continue;
    }
    const bool allCapitals = capitals * 2 > k - start;
    for (size_t j = 0; j < name.size(); ++j) {
      const uint16_t c = static_cast<uint8_t>(name[j]);
      out.push_back(allCapitals || j == 0 ? ToUpperLatin(c) : c);
    }
    changed = true;
  }
  if (!changed || static_cast<int>(out.size()) > room) return false;
  for (size_t j = 0; j < out.size(); ++j) t[j] = out[j];
  *length = static_cast<int>(out.size());
  return true;
}

}  // namespace

/*
 * ReadNameLookAlikes
 * Notes:
 *   1. A card with a Chinese name has its Latin name read by the name's
 *      pinyin; this reads the others.
 *   2. Only the fewest swaps count, and a word two names are as near to
 *      stays: a rarer name the list lacks is left unless one swap or two
 *      make it a listed one alone.
 */
void ReadNameLookAlikes(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintName && AnyCjk(result->text[i], SlotTextLength(result, i))) return;
  }
  for (int i = 0; i < count; ++i) {
    if (i == 1 || i == 2 || result->FieldCode[i] != kHintName) continue;
    int length = SlotTextLength(result, i);
    if (!ReadWords(result->text[i], length, kSlotTextMax, &length)) continue;
    result->text[i][length] = 0;
    WriteLatinNameParts(result, i);
  }
}

}  // namespace engine
