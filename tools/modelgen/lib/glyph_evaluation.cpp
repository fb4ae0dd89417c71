// Measurement of built classifier tables through the engine's classifier.
//
//   EvaluateClassifierTables   held-out glyphs read by the cell classifier
//   ConfidenceBin

#include "tools/modelgen/lib/glyph_evaluation.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/char_cell.h"
#include "engine/core/work_buffer.h"
#include "engine/recognition/cell_image_classifier.h"
#include "engine/recognition/feature_classifier.h"
#include "engine/recognition/glyph_features.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/language_models.h"
#include "tools/modelgen/lib/block_b_writer.h"
#include "tools/modelgen/lib/glyph_samples.h"
#include "tools/modelgen/lib/lexicon_writer.h"

namespace modelgen {

// Loads freshly built tables into the engine and counts how well its classifier reads glyphs of a
// font kept out of training. EvaluateClassifierTables wraps the tables in a minimal block, loads
// and publishes it, renders the glyphs, then sends each one down a CJK or a non-CJK path by its
// true code. ConfidenceBin sorts CJK reads into the four bands shown in the report. The active
// classifier is a global of the engine, so it is saved before the run and restored after it.
int ConfidenceBin(int confidence) {
  if (confidence <= 25) return 0;
  if (confidence <= 50) return 1;
  if (confidence <= 74) return 2;
  return 3;
}

namespace {

// Returns false so that a caller can report and leave in one statement.
bool EvaluationFail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what;
  return false;
}

// A block B holding the tables and the smallest valid other sub-blocks.
bool BlockWithTables(const std::vector<uint8_t>& tables, std::vector<uint8_t>* block, std::string* error) {
  // The loader takes a whole block, so the word lists and the n-gram model are filled with one
  // entry each; only the classifier tables matter here.
  std::vector<uint8_t> chinese, latin, ngram;
  if (!WriteLexicon({u"\u540d\u7247"}, &chinese, error)) return false;
  if (!WriteLexicon({u"CARD"}, &latin, error)) return false;
  NgramTables n;
  n.unigramLogProb = {-5.0f};
  n.unigrams.push_back({0, 0, 255, {}});
  if (!WriteNgramModel(n, &ngram, error)) return false;
  *block = WriteBlockB(chinese, latin, ngram, tables);
  return true;
}

// Position of code among the first n codes, or -1.
int RankOf(const uint16_t* codes, int n, uint16_t code) {
  // Positions count from 0, so rank 0 is the first candidate. An empty list gives -1.
  for (int i = 0; i < n; ++i) {
    if (codes[i] == code) return i;
  }
  return -1;
}

}  // namespace

bool EvaluateClassifierTables(const std::vector<uint8_t>& tables, const std::vector<uint16_t>& codes,
                              const GlyphEvaluationOptions& o, GlyphEvaluation* out, std::string* error) {
  *out = GlyphEvaluation();
  std::vector<uint8_t> bytes;
  if (!BlockWithTables(tables, &bytes, error)) return false;
  // 4-byte aligned copies for the engine.
  std::vector<uint32_t> block((bytes.size() + 3) / 4);
  // The word count is rounded up, so 10 bytes occupy 3 words; the loader is still told the true
  // byte length.
  std::memcpy(block.data(), bytes.data(), bytes.size());
  // Allocated as 64-bit words so that the arena starts on an 8-byte boundary.
  std::vector<uint64_t> arena(engine::kModelArenaBytes / 8);
  engine::ModelArena* holder = nullptr;
  if (engine::LoadLanguageModels(&holder, reinterpret_cast<uint8_t*>(arena.data()), engine::kModelArenaBytes,
                                 reinterpret_cast<const uint8_t*>(block.data()), static_cast<int>(bytes.size())) != 1 ||
      holder == nullptr || holder->models == nullptr || holder->models->classifier == nullptr) {
    return EvaluationFail(error, "the classifier tables do not load");
  }
  // Kept so that the caller's classifier can be put back on both exits below. Because the global
  // changes for the whole evaluation, nothing else should be classifying through it meanwhile.
  engine::CharClassifier* previous = engine::ActiveCharClassifier;
  engine::PublishCharModel(holder);
  engine::CharClassifier* classifier = holder->models->classifier;

  GlyphSampleOptions so;
  so.cjkFonts = {o.font};
  so.cleanSizes = o.cleanSizes;
  so.sizes = o.sizes;
  // There is one font here, so the count per font equals the count per class.
  so.degradedPerFont = o.degradedPerClass;
  so.seed = o.seed;
  so.threads = o.threads;
  std::string renderError;
  std::vector<RenderedGlyph> glyphs = RenderClassGlyphs(codes, so, &renderError);
  // Rendering reports failure through the string alone. By now the models are published, so this
  // exit has to release them and restore the global as the normal end does.
  if (!renderError.empty()) {
    engine::ReleaseLanguageModels(holder);
    engine::ActiveCharClassifier = previous;
    return EvaluationFail(error, renderError);
  }
  // One flag per class, so a class is missing only if no size at all produced a glyph for it, and
  // it is counted once.
  std::vector<char> drawn(codes.size(), 0);
  for (const RenderedGlyph& g : glyphs) drawn[g.classIndex] = 1;
  for (char d : drawn) out->missingGlyphs += d ? 0 : 1;

  auto model = std::make_unique<engine::CharModel>();
  auto result = std::make_unique<engine::GlyphResult>();
  std::vector<uint8_t> buffer(engine::kGlyphImageBytes);
  std::vector<uint16_t> candCodes(engine::kMaxFeatureCandidates);
  std::vector<int32_t> candScores(engine::kMaxFeatureCandidates);
  for (const RenderedGlyph& g : glyphs) {
    const uint16_t truth = codes[g.classIndex];
    const size_t n = g.bitmap.pixels.size();
    if (truth >= 0x4E00) {
      // The cell classifier, as the first pass calls it.
      std::fill(buffer.begin(), buffer.end(), 255);
      std::memcpy(buffer.data(), g.bitmap.pixels.data(), n);
      engine::GlyphImage image{buffer.data(), g.bitmap.width, g.bitmap.height};
      int count = engine::ClassifyCellImage(model.get(), &image, result.get());
      ++out->cjkGlyphs;
      bool right = result->codes[0] == truth;
      // A refused glyph stays in cjkGlyphs and also lands among the wrong reads, so refusals lower
      // the accuracy figure.
      if (count == 0 && result->codes[0] == 0) ++out->cjkRejected;
      out->cjkCorrect += right ? 1 : 0;
      // Empty weights leave both sums untouched. With weights 90 for a glyph read right and 10 for
      // one read wrong, the weighted result is 90 / 100.
      if (g.classIndex < static_cast<int>(o.classWeights.size())) {
        out->weightedTotal += o.classWeights[g.classIndex];
        out->weightedCorrect += right ? o.classWeights[g.classIndex] : 0.0;
      }
      if (g.degraded) {
        ++out->degradedGlyphs;
        out->degradedCorrect += right ? 1 : 0;
      }
      int bin = ConfidenceBin(result->confidence);
      (right ? out->correctByConfidence : out->wrongByConfidence)[bin] += 1;
      // Degraded glyphs are counted in addition to the overall bins above, which lets the report
      // obtain the clean figures by subtraction.
      if (g.degraded) (right ? out->degradedCorrectByConfidence : out->degradedWrongByConfidence)[bin] += 1;
      // The pre-selection on the same prepared glyph.
      std::fill(buffer.begin(), buffer.end(), 255);
      // The classifier got a writable pointer to this buffer, so the bitmap is copied in again to
      // start from the original pixels.
      std::memcpy(buffer.data(), g.bitmap.pixels.data(), n);
      engine::GlyphImage prepared{buffer.data(), g.bitmap.width, g.bitmap.height};
      // Glyphs that fail the preparation are left out of the recall figures: with 1000 drawn and
      // 20 refused, recall is measured over 980.
      if (engine::PrepareCellGlyph(model.get(), &prepared) != 1) continue;
      uint8_t f[engine::kGlyphFeatureCount];
      // The three output positions split the 404 features into groups of 64, 196 and 144.
      engine::ExtractGlyphFeatures(&prepared, f, f + 64, f + 260);
      // The features are widened to 16 bits because the projection writes its results back into
      // this array, and the pre-selection then reads the first kProjectedDims of them.
      int16_t wide[engine::kGlyphFeatureCount];
      for (int i = 0; i < engine::kGlyphFeatureCount; ++i) wide[i] = f[i];
      engine::ProjectFeatures(wide, classifier, engine::kGlyphFeatureCount);
      int selected = 0;
      engine::PreselectByClusters(wide, engine::kProjectedDims, classifier, candCodes.data(), candScores.data(),
                                  &selected, engine::kCharsetCjk);
      ++out->preselectGlyphs;
      out->degradedPreselected += g.degraded ? 1 : 0;
      out->maxPreselected = std::max<int64_t>(out->maxPreselected, selected);
      int rank = RankOf(candCodes.data(), selected, truth);
      // Rank -1 means the true code was not selected at all; it must be excluded explicitly, since
      // it is also below 10.
      if (rank >= 0 && rank < 10) ++out->preselectTop10;
      if (rank >= 0 && rank < 10 && g.degraded) ++out->degradedTop10;
      if (rank >= 0 && rank < 100) ++out->preselectTop100;
    } else {
      // Digits, punctuation and Latin letters, as the second pass reads them.
      std::fill(buffer.begin(), buffer.end(), 255);
      std::memcpy(buffer.data(), g.bitmap.pixels.data(), n);
      engine::SetClassifierCharset(classifier, engine::kCharsetPunct | engine::kCharsetDigits | engine::kCharsetLatin);
      // Height comes before width here, the reverse of the GlyphImage initializers above.
      int count = engine::ClassifyCharImage(classifier, buffer.data(), g.bitmap.height, g.bitmap.width,
                                            candCodes.data(), candScores.data(), 10);
      ++out->latinGlyphs;
      int rank = RankOf(candCodes.data(), count, truth);
      if (rank == 0) ++out->latinCorrect;
      if (rank >= 0 && rank < 3) ++out->latinTop3;
    }
  }
  // Undoes the restriction set in the non-CJK branch while the classifier is still loaded.
  engine::SetClassifierCharset(classifier, engine::kCharsetAll);
  engine::ReleaseLanguageModels(holder);
  // Restored after the release, so the saved pointer is the final value of the global.
  engine::ActiveCharClassifier = previous;
  return true;
}

}  // namespace modelgen
