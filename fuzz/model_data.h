// The embedded model data split as the engine's initialisation splits it:
// the region, block A deciphered (the character-model image) and block B.
#pragma once

#include <cstdint>
#include <vector>

namespace fuzz {

struct ModelData {
  std::vector<uint8_t> region;     // the whole embedded region
  std::vector<uint8_t> charImage;  // block A deciphered
  std::vector<uint8_t> blockB;     // the plain block
};

// The embedded model, split and deciphered once per process; aborts when the
// embedded model itself does not load.
const ModelData& EmbeddedModel();

// Glyphs for the classifiers once a model is bound: 32 x 32, 0 ink on 255 paper.
std::vector<std::vector<uint8_t>> SampleGlyphs();

}  // namespace fuzz
