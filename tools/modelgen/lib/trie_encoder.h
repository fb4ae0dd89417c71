// Encoder of the character model's Latin word dictionary: a compressed letter
// trie whose identical subtrees are stored once (engine/recognition/latin_dictionary.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modelgen {

// The dictionary items of the character-model image (alphabet to check word).
struct LatinDictionaryImage {
  std::vector<uint8_t> alphabet;  // letter byte of each index
  int32_t wordCount = 0;
  int32_t rootOffset = 0;
  std::vector<uint8_t> nodeArea;
  std::vector<uint8_t> labelArea;
  uint16_t labelOffsets[64] = {};
  int32_t sharedTargets[64] = {};
  // How the encoding came out.
  int uniqueSubtrees = 0;    // inner subtrees written
  int reusedSubtrees = 0;    // references to a subtree written earlier
  int labelUses = 0;         // multi-letter label bytes
  int nearTargets = 0;       // one-byte backward targets
  int midTargets = 0;        // two-byte backward targets
  int farTargets = 0;        // 24-bit absolute targets
  int sharedTargetUses = 0;  // shared target slots
};

// Encodes the words (bytes, at most 64 distinct letters, none 0).
// Returns false (with *error set) on an empty word, a word holding a 0 byte, more
// than 64 letters, or a node area beyond 16 MiB.
bool EncodeLatinDictionary(std::vector<std::string> words, LatinDictionaryImage* out,
                           std::string* error);

}  // namespace modelgen
