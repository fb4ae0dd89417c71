// Writer of the character-model image (format in engine/recognition/char_model.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/modelgen/lib/trie_encoder.h"

namespace modelgen {

// One cluster table of the 32 x 32 classifier: 64 centres and member lists.
struct GlyphClusterTable {
  std::array<std::array<uint8_t, 16>, 64> centres{};
  std::array<std::vector<uint16_t>, 64> members;  // prototype numbers e = 12 c + k
};

// Everything the image holds, item by item.
struct CharModelContents {
  std::vector<uint8_t> reserved;                 // item 1, at most 256 bytes
  LatinDictionaryImage dictionary;               // items 2 to 11
  uint16_t reservedValue = 0;                    // item 12
  std::vector<std::string> shortWords;           // item 14, at most 403 of at most 6 letters
  std::vector<std::vector<uint8_t>> entryBytes;  // item 15, at most 60 of at most 12 bytes
  std::vector<uint16_t> glyphClassCodes;         // item 16, at most 60
  std::vector<uint16_t> classCodes;              // item 17, exactly 10,403, ascending
  std::vector<std::pair<uint16_t, uint16_t>> pairs;     // items 18 to 25 (first, second)
  std::vector<std::pair<uint16_t, uint16_t>> variants;  // items 26 to 28 (key, replacement)
  std::vector<std::array<uint8_t, 22>> attributeRecords;  // item 29, at most 60
  GlyphClusterTable clustersA;                   // items 30, 31
  GlyphClusterTable clustersB;                   // items 32, 33
  std::array<std::vector<std::array<uint8_t, 20>>, 60> coarsePrototypes;  // items 34, 35
  std::array<std::vector<std::array<uint8_t, 84>>, 60> finePrototypes;    // items 36, 37
  std::vector<uint8_t> prototypeHead;            // item 38: at most 6,272 bytes
  std::vector<std::array<uint8_t, 64>> prototypeRecords;  // item 38: at most 2,048
  std::vector<int32_t> prototypeCounts;          // item 38: count of each record
  std::vector<uint16_t> prototypeList;           // item 39: sum of the counts
};

// Writes the image, zero-filled to exactly 1,428,916 bytes.
// Returns false (with *error set) when a part breaks the format's limits or the
// items do not fit the image.
bool WriteCharModelImage(const CharModelContents& contents, std::vector<uint8_t>* image,
                         std::string* error);

}  // namespace modelgen
