// Measurement of built classifier tables through the engine's own classifier
// on glyphs of one font (the held-out font for the model report).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modelgen {

struct GlyphEvaluationOptions {
  std::string font;                    // font the glyphs are drawn from
  std::vector<int> cleanSizes = {24, 40};
  std::vector<int> sizes = {20, 24, 28, 32, 40, 48};  // for degraded glyphs
  int degradedPerClass = 1;
  uint64_t seed = 7;
  int threads = 8;
  std::vector<double> classWeights;    // weight of each class in running text (optional)
};

// Counts of one evaluation. Confidence bins: 0..25, 26..50, 51..74, 75..100.
struct GlyphEvaluation {
  int64_t cjkGlyphs = 0;        // CJK glyphs read through the cell classifier
  int64_t cjkCorrect = 0;       // first candidate right
  int64_t cjkRejected = 0;      // refused by the cell preparation (no candidates)
  int64_t preselectGlyphs = 0;  // CJK glyphs measured through the pre-selection
  int64_t preselectTop10 = 0;   // right class among the first 10 pre-selected
  int64_t preselectTop100 = 0;
  int64_t maxPreselected = 0;   // longest pre-selection list met
  int64_t correctByConfidence[4] = {};
  int64_t wrongByConfidence[4] = {};
  int64_t latinGlyphs = 0;      // non-CJK glyphs read with charset 28
  int64_t latinCorrect = 0;
  int64_t latinTop3 = 0;
  int64_t missingGlyphs = 0;    // classes the font does not draw
  // The same CJK figures for the degraded glyphs alone.
  int64_t degradedGlyphs = 0;
  int64_t degradedCorrect = 0;
  int64_t degradedPreselected = 0;  // degraded glyphs measured through the pre-selection
  int64_t degradedTop10 = 0;
  int64_t degradedCorrectByConfidence[4] = {};
  int64_t degradedWrongByConfidence[4] = {};
  // CJK first-candidate accuracy with every glyph weighted by its class's
  // frequency in running text (when weights are given).
  double weightedCorrect = 0;
  double weightedTotal = 0;
};

// Binds the classifier tables (sub-block 4 bytes) in a block B of their own,
// publishes them, and reads glyphs of every class drawn with the options'
// font: CJK classes through ClassifyCellImage (and the pre-selection), the
// others through ClassifyCharImage with digits, punctuation and Latin letters.
// Uses the engine's process-wide classifier: one evaluation at a time.
// Returns false (with *error) when the tables do not load or the font cannot
// be opened.
bool EvaluateClassifierTables(const std::vector<uint8_t>& classifierTables, const std::vector<uint16_t>& codes,
                              const GlyphEvaluationOptions& options, GlyphEvaluation* out, std::string* error);

// Confidence bin of a confidence value.
int ConfidenceBin(int confidence);

}  // namespace modelgen
