// The character model bound into a mutated deciphered image, then read by the
// lookups and the 32 x 32 glyph classifier. Input: an edit script
// (edited_copy.h) applied to a copy of the embedded model's deciphered block A.
//
// The image lies in a heap block that ends where it ends (edited_copy.h), so
// a read past it (while binding or by any lookup of a model the loader accepted) is an
// AddressSanitizer report.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/char_cell.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/glyph32_classifier.h"
#include "engine/recognition/latin_dictionary.h"
#include "fuzz/edited_copy.h"
#include "fuzz/model_data.h"

namespace {

void UseModel(engine::CharModel* model) {
  int count = 0;
  const uint16_t* codes = engine::GetCodeTable(model, &count);
  if (codes == nullptr || count != engine::kClassCodeCount) std::abort();
  const uint16_t probes[] = {0x0030, 0x0041, 0x4E00, 0x738B, 0x4F1F, 0x516C, 0x53F8, 0x9F99, 0x9FA5, 0xFFFF,
                             codes[0], codes[count / 2], codes[count - 1]};
  for (uint16_t a : probes) {
    engine::ClassIndexOfCode(model, a);
    engine::MapCharVariant(model, a);
    for (uint16_t b : probes) engine::IsKnownCharPair(model, a, b);
  }
  static const char* const kWords[] = {"the", "company", "limited", "street", "a", "zzzzzz", "manager",
                                       "abcdefghijklmnopqrstuvwxyzabcdefgh"};
  for (const char* w : kWords) {
    uint16_t word[64] = {};
    for (size_t i = 0; w[i] != '\0' && i < 63; ++i) word[i] = static_cast<uint8_t>(w[i]);
    engine::LatinDictionaryLookup(model->latin, word);
    engine::SplitIntoShortWords(model->latin, word);
  }
  for (const std::vector<uint8_t>& g : fuzz::SampleGlyphs()) {
    for (int kind = 0; kind < 3; ++kind) {
      std::vector<uint8_t> pixels = g;
      engine::GlyphImage glyph{pixels.data(), 32, 32};
      engine::GlyphResult result;
      if (kind == 0) engine::ClassifyGlyph32(model, &glyph, &result);
      if (kind == 1) engine::ClassifyDigitGlyph(model, &glyph, &result);
      if (kind == 2) engine::ClassifyMarkGlyph(model, &glyph, &result);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::EditedCopy image(fuzz::EmbeddedModel().charImage);
  const int length = static_cast<int>(image.Apply(data, size));

  static engine::CharModel model;
  if (engine::LoadCharModel(&model, image.data(), length) == 1) UseModel(&model);
  return 0;
}
