// The language models and the 404-feature classifier bound into a mutated
// block B, then read by the word-list and n-gram lookups and the classifier.
// Input: an edit script (edited_copy.h) applied to a copy of the embedded
// model's block B.
//
// Block B lies in a heap block that ends where it ends (edited_copy.h), so
// a read past it (while binding or by any use of models the loader accepted) is an
// AddressSanitizer report.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/work_buffer.h"
#include "engine/recognition/feature_classifier.h"
#include "engine/recognition/language_models.h"
#include "engine/recognition/lexicon.h"
#include "engine/recognition/ngram.h"
#include "engine/recognition/text_containers.h"
#include "fuzz/edited_copy.h"
#include "fuzz/model_data.h"

namespace {

engine::TinyString Word(std::initializer_list<uint16_t> units) {
  engine::TinyString s;
  for (uint16_t u : units) s.push_back(u);
  return s;
}

void UseModels(engine::LanguageModels* models) {
  const engine::TinyString words[] = {Word({0x516C, 0x53F8}), Word({0x738B, 0x4F1F}), Word({'T', 'H', 'E'}),
                                      Word({'c', 'o', 'm', 'p', 'a', 'n', 'y'}), Word({}), Word({0xFFFF})};
  for (const engine::TinyString& w : words) {
    for (const engine::Lexicon* lexicon : {&models->chineseWords, &models->latinWords}) {
      engine::LexiconContains(*lexicon, w);
      engine::LexiconContainsLatinWord(*lexicon, w);
      engine::MatchLexiconSuffix(*lexicon, w);
      engine::LexiconContainsUpper(*lexicon, w);
    }
  }
  const uint16_t pairs[][2] = {{0x516C, 0x53F8}, {0x738B, 0x4F1F}, {'a', 'b'}, {0, 0}, {0xFFFF, 0xFFFF}};
  for (const auto& p : pairs) {
    float logProb = 0;
    float backoff = 0;
    engine::NgramLookup(p, 1, &logProb, &backoff);
    engine::NgramLookup(p, 2, &logProb, &backoff);
  }
  for (const std::vector<uint8_t>& g : fuzz::SampleGlyphs()) {
    for (int charset : {engine::kCharsetAll, engine::kCharsetCjk, engine::kCharsetDigits | engine::kCharsetLatin}) {
      engine::SetClassifierCharset(models->classifier, charset);
      std::vector<uint8_t> pixels = g;
      uint16_t codes[10];
      int32_t scores[10];
      engine::ClassifyCharImage(models->classifier, pixels.data(), 32, 32, codes, scores, 10);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::EditedCopy block(fuzz::EmbeddedModel().blockB);
  const int length = static_cast<int>(block.Apply(data, size));

  static uint8_t* arena = static_cast<uint8_t*>(std::malloc(engine::kModelArenaBytes));
  engine::ModelArena* holder = nullptr;
  if (engine::LoadLanguageModels(&holder, arena, engine::kModelArenaBytes, block.data(), length) == 1) {
    if (holder == nullptr || holder->models == nullptr || holder->models->classifier == nullptr) std::abort();
    engine::PublishCharModel(holder);
    UseModels(holder->models);
    engine::ReleaseLanguageModels(holder);
    engine::UnbindNgramModel();
  }
  return 0;
}
