// Training and test glyphs of the 404-feature classifier.
//
//   RenderClassGlyphs     fonts x sizes x degradations, per class
//   CellGlyphFeatures     the cell classifier's preparation and features
//   RenderClassFeatures   both, class by class on the worker threads

#include "tools/modelgen/lib/glyph_samples.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/char_cell.h"
#include "engine/recognition/cell_image_classifier.h"
#include "engine/recognition/glyph_features.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/language_models.h"

namespace modelgen {
namespace {

// Fonts that draw a class: every font for a non-CJK class, the CJK ones else.
std::vector<int> FontsOf(uint16_t code, int cjkCount, int total) {
  std::vector<int> fonts;
  // Font indices follow AllFonts, where the CJK fonts come first. With 7 CJK and 9 Latin fonts,
  // U+4E2D gets fonts 0..6 and 'A' gets 0..15.
  if (code >= 0x4E00) {
    for (int f = 0; f < cjkCount; ++f) fonts.push_back(f);
  } else {
    for (int f = 0; f < total; ++f) fonts.push_back(f);
  }
  return fonts;
}

// The glyphs of one class, in a fixed order.
void RenderOneClass(const GlyphRasterizer& raster, uint16_t code, int classIndex, int cjkCount,
                    const GlyphSampleOptions& o, std::vector<RenderedGlyph>* out) {
  for (int f : FontsOf(code, cjkCount, raster.fontCount())) {
    if (!raster.HasGlyph(f, code)) continue;
    int variants = static_cast<int>(o.cleanSizes.size()) + o.degradedPerFont;
    for (int v = 0; v < variants; ++v) {
      // Seeded from the code, not the class index or thread, so a glyph keeps its degradation when
      // the class list or thread count changes. Reordering the fonts, or changing the number of
      // clean sizes, does alter it.
      uint64_t seed = GlyphSeed(o.seed, code, static_cast<uint64_t>(f), static_cast<uint64_t>(v));
      GlyphRandom random(seed);
      GlyphVariant variant = v < static_cast<int>(o.cleanSizes.size()) ? CleanVariant(o.cleanSizes[v])
                                                                        : RandomVariant(random, o.sizes);
      RenderedGlyph g;
      g.classIndex = classIndex;
      g.font = f;
      g.degraded = v >= static_cast<int>(o.cleanSizes.size());
      // The noise seed is drawn after the variant's own numbers. A glyph that fails is dropped
      // without a replacement, so a class may hold fewer glyphs than asked for.
      if (!raster.Render(f, code, variant, random.Next(), &g.bitmap)) continue;
      if (g.bitmap.width > 255 || g.bitmap.height > 255) continue;
      out->push_back(std::move(g));
    }
  }
}

std::vector<std::string> AllFonts(const GlyphSampleOptions& o) {
  std::vector<std::string> fonts = o.cjkFonts;
  fonts.insert(fonts.end(), o.latinFonts.begin(), o.latinFonts.end());
  return fonts;
}

}  // namespace

std::vector<RenderedGlyph> RenderClassGlyphs(const std::vector<uint16_t>& codes, const GlyphSampleOptions& o,
                                             std::string* error) {
  const int classes = static_cast<int>(codes.size());
  int threads = std::max(1, o.threads);
  // One list per class, sized beforehand: each worker writes only to its own classes' elements, so
  // no lock is needed.
  std::vector<std::vector<RenderedGlyph>> perClass(classes);
  std::vector<std::string> errors(threads);
  ParallelFor(threads, threads, [&](int t) {
    GlyphRasterizer raster;
    if (!raster.Open(AllFonts(o), &errors[t])) return;
    // Classes are dealt out in strides: with 8 threads, worker 3 takes classes 3, 11, 19 and so
    // on.
    for (int c = t; c < classes; c += threads) {
      RenderOneClass(raster, codes[c], c, static_cast<int>(o.cjkFonts.size()), o, &perClass[c]);
    }
  });
  std::vector<RenderedGlyph> all;
  for (const std::string& e : errors) {
    if (!e.empty()) {
      if (error != nullptr) *error = e;
      return all;
    }
  }
  // Joined in class order, which makes the result independent of which worker finished first.
  for (auto& v : perClass) {
    for (auto& g : v) all.push_back(std::move(g));
  }
  return all;
}

bool CellGlyphFeatures(const GlyphBitmap& glyph, engine::CharModel* model, uint8_t* features, bool* accepted) {
  if (glyph.width < 1 || glyph.height < 1 || glyph.width > 255 || glyph.height > 255) return false;
  // The engine works on its own glyph buffer, as large as the shared one.
  std::vector<uint8_t> buffer(engine::kGlyphImageBytes, 255);
  // A copy, because the glyph is const and the preparation gets a writable buffer. Up to 255 * 255
  // = 65025 bytes must fit in kGlyphImageBytes.
  std::memcpy(buffer.data(), glyph.pixels.data(), glyph.pixels.size());
  engine::GlyphImage image{buffer.data(), glyph.width, glyph.height};
  int ok = engine::PrepareCellGlyph(model, &image);
  // A refusal is only reported: the features are still computed and the function can still return
  // true.
  if (accepted != nullptr) *accepted = ok == 1;
  // Checked again because the preparation may change the size of the image.
  if (image.width < 1 || image.height < 1) return false;
  // Three consecutive groups starting at 0, 64 and 260; the caller's array must hold all
  // kGlyphFeatureCount bytes.
  engine::ExtractGlyphFeatures(&image, features, features + 64, features + 260);
  return true;
}

bool RenderClassFeatures(const std::vector<uint16_t>& codes, const GlyphSampleOptions& o, ClassFeatures* out,
                         std::string* error) {
  const int classes = static_cast<int>(codes.size());
  int threads = std::max(1, o.threads);
  out->perClass.assign(classes, {});
  out->fontOf.assign(classes, {});
  std::vector<std::string> errors(threads);
  ParallelFor(threads, threads, [&](int t) {
    GlyphRasterizer raster;
    if (!raster.Open(AllFonts(o), &errors[t])) return;
    // One model per worker, reused for all its glyphs, so threads do not share it.
    auto model = std::make_unique<engine::CharModel>();
    std::vector<RenderedGlyph> glyphs;
    uint8_t f[engine::kGlyphFeatureCount];
    for (int c = t; c < classes; c += threads) {
      glyphs.clear();
      RenderOneClass(raster, codes[c], c, static_cast<int>(o.cjkFonts.size()), o, &glyphs);
      for (const RenderedGlyph& g : glyphs) {
        // Passing no `accepted` means that glyphs the preparation refuses still become training
        // vectors.
        if (!CellGlyphFeatures(g.bitmap, model.get(), f, nullptr)) continue;
        // Vectors lie end to end: number i starts at i * kGlyphFeatureCount, and fontOf holds its
        // font at index i, so both must grow together.
        out->perClass[c].insert(out->perClass[c].end(), f, f + engine::kGlyphFeatureCount);
        out->fontOf[c].push_back(static_cast<uint8_t>(g.font));
      }
    }
  });
  for (const std::string& e : errors) {
    if (!e.empty()) {
      if (error != nullptr) *error = e;
      return false;
    }
  }
  for (int c = 0; c < classes; ++c) {
    // Checked after all workers are done; one class without a vector fails the whole call, though
    // `out` keeps what was gathered.
    if (out->perClass[c].empty()) {
      if (error != nullptr) *error = "no font draws class U+" + std::to_string(codes[c]);
      return false;
    }
  }
  return true;
}

}  // namespace modelgen
