// The whole model region as the engine's initialisation reads it: split into
// blocks A and B, block A deciphered, the character model bound into the
// deciphered image and the language models into block B. Input: an edit
// script (edited_copy.h) applied to a copy of the embedded region.
//
// The region and the deciphered image lie in heap blocks that end where they
// end (edited_copy.h), so a read past either is an AddressSanitizer report; a
// load must either succeed or be refused.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/model_region.h"
#include "engine/core/work_buffer.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/descramble.h"
#include "engine/recognition/language_models.h"
#include "fuzz/edited_copy.h"
#include "fuzz/model_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::EditedCopy region(fuzz::EmbeddedModel().region);
  const int length = static_cast<int>(region.Apply(data, size));
  const uint8_t* start = region.data();

  const uint8_t* a = nullptr;
  const uint8_t* b = nullptr;
  int lengthA = 0;
  int lengthB = 0;
  if (engine::SplitModelRegion(start, length, &a, &lengthA, &b, &lengthB) != 1) return 0;
  if (lengthA < 0 || lengthB < 0 || a < start || a + lengthA > start + length ||
      b < start || b + lengthB > start + length) {
    std::abort();  // a split that reaches outside the region
  }

  std::unique_ptr<uint8_t[]> image(new uint8_t[lengthA > 0 ? lengthA : 1]);
  int imageLength = 0;
  if (engine::DescrambleModel(image.get(), a, lengthA, &imageLength, engine::kModelCipherPeriod) == 1) {
    if (imageLength < 0 || imageLength > lengthA) std::abort();
    static engine::CharModel model;
    engine::LoadCharModel(&model, image.get(), imageLength);
  }

  static uint8_t* arena = static_cast<uint8_t*>(std::malloc(engine::kModelArenaBytes));
  engine::ModelArena* holder = nullptr;
  if (engine::LoadLanguageModels(&holder, arena, engine::kModelArenaBytes, b, lengthB) == 1) {
    engine::ReleaseLanguageModels(holder);
  }
  return 0;
}
