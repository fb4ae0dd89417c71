// Rendering of training glyphs: one character of one font at one size with
// degradations, binarised, flipped top to bottom as the engine stores a page,
// and cut to its ink box as the first pass cuts a character cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace modelgen {

// A seeded 64-bit generator with its own uniform and normal draws, so that
// the same seed gives the same numbers with every standard library.
class GlyphRandom {
 public:
  explicit GlyphRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Uniform();                      // [0, 1)
  double Uniform(double lo, double hi);  // [lo, hi)
  int Int(int lo, int hi);               // lo .. hi inclusive
  double Normal();                       // mean 0, deviation 1
 private:
  uint64_t state_;
};

// A mixing hash of several values, for per-sample seeds.
uint64_t GlyphSeed(uint64_t a, uint64_t b, uint64_t c, uint64_t d);

// How one sample is drawn and degraded.
struct GlyphVariant {
  int pixelSize = 40;        // em size, 12..72
  double rotation = 0.0;     // degrees, -1..1
  double offsetX = 0.0;      // sub-pixel shift of the outline
  double offsetY = 0.0;
  double stroke = 0.0;       // outline emboldening, fraction of the em (may be < 0)
  double blur = 0.0;         // Gaussian deviation in pixels
  double noise = 0.0;        // deviation of the added grey noise
  int ink = 0;               // grey level of full ink
  int paper = 255;           // grey level of paper
  int threshold = 128;       // grey levels below it become ink
  // Neighbours, as the first pass meets a character inside a word: the
  // characters before and after it (0: none) drawn at their advances plus
  // `spacing` pixels (may be < 0), and the cut taken `slackLeft` and
  // `slackRight` columns beyond the character's own ink, so that slivers of
  // touching neighbours stay in the glyph.
  char32_t before = 0;
  char32_t after = 0;
  int spacing = 0;
  int slackLeft = 0;
  int slackRight = 0;
};

// A clean variant at a size.
GlyphVariant CleanVariant(int pixelSize);
// A degraded variant drawn from the generator (sizes from the given list).
GlyphVariant RandomVariant(GlyphRandom& random, const std::vector<int>& sizes);

// A binary glyph: 0 ink, 255 paper, row-major, width bytes per row.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// One thread's FreeType faces (FreeType faces must not be shared between
// threads; give each worker its own rasteriser).
class GlyphRasterizer {
 public:
  GlyphRasterizer();
  ~GlyphRasterizer();
  GlyphRasterizer(const GlyphRasterizer&) = delete;
  GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

  // Opens the fonts (names as in glyph_fonts.h). Returns false with *error
  // naming the first font that cannot be opened.
  bool Open(const std::vector<std::string>& fonts, std::string* error);
  int fontCount() const;
  // True when font index `font` has its own glyph for the code point.
  bool HasGlyph(int font, char32_t codePoint) const;
  // Renders the code point: outline transformed, rasterised anti-aliased,
  // blurred, noised and thresholded, flipped top to bottom, cut to the ink's
  // bounding box (with neighbours: to the ink within the cut's columns).
  // Returns false when the font lacks the glyph or no ink is left.
  bool Render(int font, char32_t codePoint, const GlyphVariant& variant, uint64_t noiseSeed,
              GlyphBitmap* out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace modelgen
