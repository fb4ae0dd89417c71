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

#include "engine/recognition/latin_dictionary_record.h"

namespace engine {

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
