// The Latin word dictionary of the character model: a compressed letter trie.
//
//   Records
//     TrieState          one position in the trie
//     LatinDictionary    the bound trie, its tables and the 403 short words
//   Walk
//     ExpandTrieState()  successor states of a state
//     LatinDictionaryLookup()  word number of a word, 30 for two short words, or -1
//     SplitIntoShortWords()    1 when a word is one or two short words
//
// Node area encoding (children list at address X):
//   header byte: bit 7 = the node itself ends a word (its children are numbered
//   from one higher); bits 4-6 = leaf children n (7 = open list ended by a 0xFF
//   byte after a leaf); bits 0-3 = inner children m (15 = open list ended by a
//   0xFF byte after an inner child). Then the children, leaves first, each a label
//   chain: label bytes, the last with bit 7 set; bit 6 clear = one letter
//   (alphabet index = low 6 bits), bit 6 set = label (low 6 bits) of the label
//   area (length byte, then the alphabet index of each letter). An inner child's
//   chain is followed by its target field: t < 0x80: X - t; 0x80..0xBF: shared
//   target t - 0x80; 0xC0..0xFE: X - ((t - 0xC0) * 256 + next byte); 0xFF: the
//   24-bit big-endian offset in the next three bytes. At the target: the child's
//   word count (a byte below 0xFF; 0xFF then 16-bit big-endian whose first byte
//   is not 0xFF; 0xFF 0xFF then 32-bit big-endian), then its children list.
// Words are numbered in list order from 3 (leaves before inner children).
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

// Writes the successor states of state into out (at most max) and returns their
// number. Reads outside the node or label area end the expansion early.
// REQUIRES: out holds max states.
int ExpandTrieState(const LatinDictionary& dict, const TrieState& state, TrieState* out,
                    int max);

// The word number (>= 3) of a zero-terminated lower-case word, 30 when it is not
// a word but one or two short words, else -1; words of 30 letters or more that
// follow a dictionary path give -1.
int LatinDictionaryLookup(const LatinDictionary& dict, const uint16_t* word);

// 1 when the zero-terminated word of at least 2 letters equals a short word of 2
// or more letters, or such a short word followed by another short word; else 0.
int SplitIntoShortWords(const LatinDictionary& dict, const uint16_t* word);

}  // namespace engine
