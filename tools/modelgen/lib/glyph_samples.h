// Training and test glyphs of the 404-feature classifier: rendered glyphs cut
// as the first pass cuts a cell, prepared as the cell classifier prepares them,
// and measured by the engine's own feature extraction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/recognition/char_model.h"
#include "tools/modelgen/lib/classifier_trainer.h"
#include "tools/modelgen/lib/glyph_renderer.h"

namespace modelgen {

struct GlyphSampleOptions {
  std::vector<std::string> cjkFonts;    // draw every class
  std::vector<std::string> latinFonts;  // draw the non-CJK classes only
  std::vector<int> cleanSizes = {20, 32, 48};  // one clean glyph per size and font
  std::vector<int> sizes = {12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 48, 56, 64, 72};
  int degradedPerFont = 8;              // degraded glyphs per font, sizes drawn from `sizes`
  uint64_t seed = 1;
  int threads = 8;
};

// One rendered glyph of a class.
struct RenderedGlyph {
  int classIndex = 0;
  int font = 0;           // index into cjkFonts, then latinFonts
  bool degraded = false;  // a degraded variant (else drawn clean)
  GlyphBitmap bitmap;
};

// Renders every glyph the options ask for: class by class, font by font,
// clean sizes first, then the degraded ones. Glyphs a font lacks are skipped.
// Deterministic: each glyph's degradation comes from its own seed.
std::vector<RenderedGlyph> RenderClassGlyphs(const std::vector<uint16_t>& codes, const GlyphSampleOptions& options,
                                             std::string* error);

// The 404 features of a cut glyph as the cell classifier computes them:
// PrepareCellGlyph (speck cleaning, trim), then ExtractGlyphFeatures. Returns
// false for a glyph with a side outside 1..255 (not classifiable). `accepted`
// (optional) receives PrepareCellGlyph's verdict.
bool CellGlyphFeatures(const GlyphBitmap& glyph, engine::CharModel* model, uint8_t* features,
                       bool* accepted);

// Renders and measures: every class's feature vectors. Returns false (with
// *error) when a font cannot be opened or a class gets no glyph at all.
bool RenderClassFeatures(const std::vector<uint16_t>& codes, const GlyphSampleOptions& options,
                         ClassFeatures* out, std::string* error);

}  // namespace modelgen
