// The records of the Latin word dictionary bound into the character model
// (encoding and walk: recognition/latin_dictionary.h).
#pragma once

#include <cstdint>

namespace engine {

inline constexpr int kTrieLabelSlots = 64;       // labels of the label area
inline constexpr int kTrieSharedTargets = 64;    // shared target offsets
inline constexpr int kTrieAlphabetSlots = 64;    // letters addressable by 6 bits
inline constexpr int kShortWordCount = 403;
inline constexpr int kShortWordSlot = 8;         // zero-terminated, at most 6 letters
inline constexpr int kMaxShortWordLength = 6;
inline constexpr int kMaxTrieSuccessors = 100;
inline constexpr int kTrieWordLimit = 30;        // consuming this many letters gives -1
inline constexpr int kTwoShortWords = 30;        // lookup result for a split word
inline constexpr int kFirstWordNumber = 3;
inline constexpr int kInsideLabelWord = 9999999; // last word number inside a chain
inline constexpr int kTrieComplete = 1;          // flags bit 0: label chain complete
inline constexpr int kTrieWordEnd = 2;           // flags bit 1: a word ends here

// One position in the dictionary.
struct TrieState {
  uint8_t character;    // letter byte from the alphabet (0 for an unknown index)
  uint8_t depth;        // letters consumed
  uint8_t labelPos;     // letters given of a multi-letter label
  uint8_t labelLength;  // that label's length
  int flags;            // kTrieComplete | kTrieWordEnd
  int firstWord;
  int lastWord;
  const uint8_t* label;     // current label byte in the node area
  const uint8_t* children;  // the node's children list; null for a leaf
};

// The bound dictionary; every pointer points into the character-model image.
struct LatinDictionary {
  const uint8_t* nodeBase;
  int nodeAreaSize;
  const uint8_t* rootChildren;  // nodeBase + root offset
  const uint8_t* labelArea;     // null when the label area is empty
  int labelAreaSize;
  uint16_t labelOffsets[kTrieLabelSlots];
  int32_t sharedTargets[kTrieSharedTargets];  // offsets from nodeBase
  uint8_t alphabet[kTrieAlphabetSlots];       // letter byte of each index, 0 past n
  int alphabetLength;
  int wordCount;
  uint16_t reserved;
  TrieState root;  // flags 1, first word 3, last word W + 3
  char shortWords[kShortWordCount][kShortWordSlot];
};

}  // namespace engine
