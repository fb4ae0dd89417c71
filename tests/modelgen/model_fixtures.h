// Small model contents for the model tool's round-trip tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/recognition/char_model.h"
#include "tools/modelgen/lib/char_model_writer.h"

namespace testsupport {

// Contents with the required class code table and nothing else.
inline modelgen::CharModelContents MinimalContents() {
  modelgen::CharModelContents c;
  for (int i = 0; i < engine::kClassCodeCount; ++i) c.classCodes.push_back(static_cast<uint16_t>(0x4E00 + i));
  return c;
}

// A character model written, then loaded by the engine from the plain image.
struct LoadedModel {
  std::vector<uint8_t> image;
  std::unique_ptr<engine::CharModel> model = std::make_unique<engine::CharModel>();
  int result = 0;
  std::string error;

  int Lookup(const std::string& word) const {
    std::u16string w(word.begin(), word.end());
    return engine::LatinDictionaryLookup(model->latin, reinterpret_cast<const uint16_t*>(w.c_str()));
  }
};

inline LoadedModel WriteAndLoad(const modelgen::CharModelContents& contents) {
  LoadedModel l;
  if (!modelgen::WriteCharModelImage(contents, &l.image, &l.error)) return l;
  l.result = engine::LoadCharModel(l.model.get(), l.image.data(), static_cast<int>(l.image.size()));
  return l;
}

}  // namespace testsupport
