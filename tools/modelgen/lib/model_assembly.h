// Assembly of the engine's model data: the character-model image (text items
// and the 32 x 32 classifier's tables), enciphered as block A; the word lists,
// the n-gram model and the 404-feature classifier's tables as block B; both
// in one ModelRegion file (engine/core/model_region.h) that the engine embeds.
//
// Files written to the output folder (WriteModelFiles):
//   model_region.bin   int32 length A, block A, int32 length B, block B
//   model_summary.txt  sizes and fingerprints, one "name value" a line
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/modelgen/lib/glyph32_trainer.h"
#include "tools/modelgen/lib/text_model.h"

namespace modelgen {

// Seed of the permutations of the enciphered block.
inline constexpr uint64_t kModelCipherSeed = 0x5eed0c4a7d5ull;

// Everything the model data are made of.
struct ModelInputs {
  std::vector<uint8_t> chineseWords;      // block B sub-block 1
  std::vector<uint8_t> latinWords;        // sub-block 2
  std::vector<uint8_t> ngram;             // sub-block 3
  std::vector<uint8_t> classifierTables;  // sub-block 4
  TextItems textItems;                    // dictionary, short words, pairs, variants
  Glyph32Tables glyph32;                  // the 32 x 32 classifier's items
  uint64_t seed = kModelCipherSeed;
};

struct ModelProducts {
  std::vector<uint8_t> image;   // the plain character-model image (1,428,916 bytes)
  std::vector<uint8_t> blockA;  // the image enciphered
  std::vector<uint8_t> blockB;
  std::vector<uint8_t> region;  // the ModelRegion file
  std::string summary;          // "name value" lines
};

// The class codes of the 404-feature classifier's tables (sub-block 4 bytes).
// Returns false (with *error set) when the fine part's header does not fit.
bool ClassifierTableCodes(const std::vector<uint8_t>& tables, std::vector<uint16_t>* codes,
                          std::string* error);

// The character model's class code table: exactly 10,403 codes, ascending.
// Taken in this order until full: the classifier's codes, the variant keys and
// replacements, the characters of the pairs, then CJK codes upward from U+4E00.
std::vector<uint16_t> CharModelClassCodes(const std::vector<uint16_t>& classifierCodes,
                                          const TextItems& items);

// Minimal valid classifier tables (a single class of "0", one cluster): lets
// the engine load a model before the trained tables exist.
std::vector<uint8_t> PlaceholderClassifierTables();

// The ModelRegion file of two blocks. REQUIRES: both lengths multiples of 4.
std::vector<uint8_t> ModelRegionFile(const std::vector<uint8_t>& blockA,
                                     const std::vector<uint8_t>& blockB);

// Builds the image, enciphers it with the engine's period and the inputs' seed,
// builds block B and the region. Returns false (with *error set) when a writer
// refuses its part.
bool AssembleModel(const ModelInputs& inputs, ModelProducts* products, std::string* error);

// The model region's section of the model report (sizes, fingerprints, how
// the engine loads it), between its own markers.
std::string ModelRegionReportSection(const ModelProducts& products);

// Writes model_region.bin and model_summary.txt into dir (created when
// missing). Returns false (with *error set) when a file cannot be written.
bool WriteModelFiles(const ModelProducts& products, const std::string& dir, std::string* error);

}  // namespace modelgen
