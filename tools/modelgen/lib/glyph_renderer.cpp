// Rendering of training glyphs.
//
//   Random numbers:  GlyphRandom, GlyphSeed
//   Variants:        CleanVariant, RandomVariant
//   Rasterising:     GlyphRasterizer::Open, HasGlyph, Render (alone or
//                    between neighbours: RasteriseCoverage, RenderWithNeighbours)

#include "tools/modelgen/lib/glyph_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace modelgen {

// ---------------------------------------------------------------------------
// Random numbers
// ---------------------------------------------------------------------------

uint64_t GlyphRandom::Next() {
  // splitmix64
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  // Only the additive step above changes the state; these mixing steps shape the output alone. The
  // arithmetic relies on unsigned 64-bit wraparound.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double's significand holds, and scales by 2^-53. The largest
// result is 1 - 2^-53, so 1.0 itself is not returned.
double GlyphRandom::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double GlyphRandom::Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

int GlyphRandom::Int(int lo, int hi) {
  // Needs hi >= lo: hi one below lo would make the span 0 and the modulo below a division by zero.
  // Int(-25, 25) gives a span of 51, remainders 0..50 and results -25..25.
  uint64_t span = static_cast<uint64_t>(hi - lo + 1);
  return lo + static_cast<int>(Next() % span);
}

double GlyphRandom::Normal() {
  // Box-Muller; one value per call keeps the sequence simple.
  double u = Uniform();
  // Drawn in a statement of its own: within one expression the compiler could choose which of the
  // two draws comes first, and the sequence would differ between builds.
  double v = Uniform();
  // Uniform can return exactly 0, whose logarithm is minus infinity. The floor keeps the result
  // finite, at most about 37 in magnitude.
  if (u < 1e-300) u = 1e-300;
  return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

uint64_t GlyphSeed(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
  // Each value is folded into the output of the previous round, so position matters: swapping two
  // arguments gives another seed.
  GlyphRandom r(a * 0x100000001B3ull ^ 0xCBF29CE484222325ull);
  uint64_t h = r.Next() ^ b;
  GlyphRandom r2(h);
  h = r2.Next() ^ c;
  GlyphRandom r3(h);
  h = r3.Next() ^ d;
  GlyphRandom r4(h);
  return r4.Next();
}

// ---------------------------------------------------------------------------
// Variants
// ---------------------------------------------------------------------------

GlyphVariant CleanVariant(int pixelSize) {
  // The fields left alone keep their defaults: ink 0 on paper 255 with threshold 128, and no blur,
  // noise, rotation or neighbours.
  GlyphVariant v;
  v.pixelSize = pixelSize;
  return v;
}

GlyphVariant RandomVariant(GlyphRandom& random, const std::vector<int>& sizes) {
  GlyphVariant v;
  // The order of the draws from here down is part of the result: inserting or moving one changes
  // the later fields for the same seed. An empty list falls back to 40 without using a draw.
  v.pixelSize = sizes.empty() ? 40 : sizes[random.Next() % sizes.size()];
  v.rotation = random.Uniform(-1.0, 1.0);
  v.offsetX = random.Uniform(0.0, 1.0);
  v.offsetY = random.Uniform(0.0, 1.0);
  v.stroke = random.Uniform(-0.012, 0.025);
  // Blur is stronger relative to small glyphs; keep it under a pixel.
  v.blur = random.Uniform() < 0.3 ? 0.0 : random.Uniform(0.2, 0.9);
  // Four samples in ten stay free of noise. Only the others take a second draw, so the number of
  // draws per variant is not fixed.
  v.noise = random.Uniform() < 0.4 ? 0.0 : random.Uniform(2.0, 14.0);
  v.ink = random.Int(0, 70);
  v.paper = random.Int(190, 255);
  // The threshold stays strictly between the two levels: at the narrowest, ink 70 and paper 190
  // give a middle of 130 and a threshold of 105..155.
  int mid = (v.ink + v.paper) / 2;
  v.threshold = mid + random.Int(-25, 25);
  return v;
}

// ---------------------------------------------------------------------------
// Rasterising
// ---------------------------------------------------------------------------

struct GlyphRasterizer::Impl {
  FT_Library library = nullptr;
  std::vector<FT_Face> faces;
};

GlyphRasterizer::GlyphRasterizer() : impl_(new Impl) {}

GlyphRasterizer::~GlyphRasterizer() {
  // Faces go before the library, because FT_Done_FreeType also destroys the faces still open in it
  // and their handles would then dangle.
  for (FT_Face f : impl_->faces) FT_Done_Face(f);
  if (impl_->library != nullptr) FT_Done_FreeType(impl_->library);
}

namespace {

bool FamilyIsSimplifiedChinese(FT_Face face) {
  if (face->family_name == nullptr) return false;
  std::string family = face->family_name;
  auto endsWith = [&](const std::string& t) {
    // The length test comes first so that the unsigned subtraction cannot wrap for a name shorter
    // than the suffix.
    return family.size() >= t.size() && family.compare(family.size() - t.size(), t.size(), t) == 0;
  };
  return endsWith(" SC") || endsWith(" CN");
}

FT_Face OpenFace(FT_Library library, const std::string& font) {
  std::string path = font;
  long index = -1;
  size_t hash = font.rfind('#');
  // Only a last '#' followed by nothing but digits names a face: "x.ttc#2" splits into "x.ttc" and
  // 2, while "a#b.ttf" stays a plain path.
  if (hash != std::string::npos && hash + 1 < font.size() &&
      font.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
    path = font.substr(0, hash);
    index = std::stol(font.substr(hash + 1));
  }
  FT_Face face = nullptr;
  if (index >= 0) {
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) return nullptr;
    return face;
  }
  // Face 0 is opened first both as the fallback and because it tells how many faces the file
  // holds.
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
  if (FamilyIsSimplifiedChinese(face)) return face;
  for (long i = 1; i < face->num_faces; ++i) {
    FT_Face other = nullptr;
    if (FT_New_Face(library, path.c_str(), i, &other) != 0) continue;
    if (FamilyIsSimplifiedChinese(other)) {
      // Face 0 is released before another is handed out, so the caller receives exactly one open
      // face to own.
      FT_Done_Face(face);
      return other;
    }
    FT_Done_Face(other);
  }
  return face;
}

// Separable Gaussian blur of a float image in place.
void Blur(std::vector<float>& img, int w, int h, double sigma) {
  // A negligible deviation leaves the image untouched, which also keeps zero out of the division
  // in the kernel.
  if (sigma <= 0.05) return;
  // Three deviations to each side: sigma 0.9 gives a radius of 3 and 7 weights.
  int radius = static_cast<int>(std::ceil(3.0 * sigma));
  std::vector<float> k(2 * radius + 1);
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    k[i + radius] = static_cast<float>(std::exp(-0.5 * i * i / (sigma * sigma)));
    sum += k[i + radius];
  }
  // Weights summing to one keep flat areas at their grey level; otherwise plain paper would shift
  // against the threshold.
  for (float& v : k) v = static_cast<float>(v / sum);
  std::vector<float> tmp(img.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float acc = 0;
      for (int i = -radius; i <= radius; ++i) {
        // Beyond the border the edge pixel is repeated, so the weights still add up to one there.
        int xx = std::clamp(x + i, 0, w - 1);
        acc += k[i + radius] * img[y * w + xx];
      }
      tmp[y * w + x] = acc;
    }
  }
  // The vertical pass reads the horizontal result from tmp and can therefore write straight back
  // into img.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float acc = 0;
      for (int i = -radius; i <= radius; ++i) {
        int yy = std::clamp(y + i, 0, h - 1);
        acc += k[i + radius] * tmp[yy * w + x];
      }
      img[y * w + x] = acc;
    }
  }
}

// One character's anti-aliased coverage, placed on the line: its left and
// top offsets from the pen on the baseline, and the pen's advance.
struct Coverage {
  // `top` counts upwards from the baseline, so users with y pointing down negate it.
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<uint8_t> pixels;
};

// Loads one character's outline at the variant's size, applies its stroke,
// rotation and offset, and renders it anti-aliased into the face's slot.
// Returns the slot, or nullptr when the font lacks the character or
// FreeType fails.
FT_GlyphSlot RenderVariantOutline(FT_Face face, char32_t code, const GlyphVariant& v) {
  FT_UInt index = FT_Get_Char_Index(face, code);
  // Index 0 is the font's "missing glyph" box; refusing it keeps such boxes from being drawn as if
  // they were the character.
  if (index == 0) return nullptr;
  int size = std::clamp(v.pixelSize, 4, 256);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return nullptr;
  // Embedded bitmaps are skipped because the steps below need an outline; hinting is off so that
  // the shape is not snapped to the pixel grid before it is transformed.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
  FT_Outline* outline = &slot->outline;
  if (v.stroke != 0.0) {
    // FreeType measures outlines in 1/64 pixel: a stroke of 0.025 at size 40 gives 0.025 * 40 * 64
    // = 64, one whole pixel. A negative stroke thins the outline.
    FT_Pos strength = static_cast<FT_Pos>(std::lround(v.stroke * size * 64.0));
    FT_Outline_EmboldenXY(outline, strength, strength);
  }
  if (v.rotation != 0.0) {
    double a = v.rotation * 3.141592653589793 / 180.0;
    FT_Matrix m;
    // Matrix entries are 16.16 fixed point, so 65536 stands for 1. The turn is about the pen
    // position on the baseline and leaves the slot's advance as it was.
    m.xx = static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536.0));
    m.xy = static_cast<FT_Fixed>(std::lround(-std::sin(a) * 65536.0));
    m.yx = static_cast<FT_Fixed>(std::lround(std::sin(a) * 65536.0));
    m.yy = m.xx;
    FT_Outline_Transform(outline, &m);
  }
  // Shifted after the rotation, so the offset follows the pixel axes. 0.5 becomes 32 units, half a
  // pixel, which changes how edges fall on the grid.
  FT_Outline_Translate(outline, static_cast<FT_Pos>(std::lround(v.offsetX * 64.0)),
                       static_cast<FT_Pos>(std::lround(v.offsetY * 64.0)));
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
  return slot;
}

bool RasteriseCoverage(FT_Face face, char32_t code, const GlyphVariant& v, Coverage* out) {
  FT_GlyphSlot slot = RenderVariantOutline(face, code, v);
  if (slot == nullptr) return false;
  const FT_Bitmap& bm = slot->bitmap;
  out->left = slot->bitmap_left;
  out->top = slot->bitmap_top;
  out->width = static_cast<int>(bm.width);
  out->rows = static_cast<int>(bm.rows);
  // The advance is in 1/64 pixel and adding 32 rounds it to the nearest pixel: 1000 becomes 1032
  // >> 6 = 16.
  out->advance = static_cast<int>((slot->advance.x + 32) >> 6);
  // The pixels are copied out because the slot belongs to the face and the next character loaded
  // from it overwrites the bitmap.
  out->pixels.assign(static_cast<size_t>(out->width) * out->rows, 0);
  for (int y = 0; y < out->rows; ++y) {
    // Rows are addressed by pitch, which may differ from the width when rows are padded.
    const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    std::copy_n(row, out->width, &out->pixels[static_cast<size_t>(y) * out->width]);
  }
  return true;
}

// The character between its neighbours, degraded as one piece of line, cut
// at the character's own ink columns widened by the slack on each side.
bool RenderWithNeighbours(FT_Face face, char32_t code, const GlyphVariant& v, uint64_t noiseSeed,
                          GlyphBitmap* out) {
  Coverage centre, before, after;
  // The character itself must have a bitmap; a neighbour that the font lacks is merely left out.
  if (!RasteriseCoverage(face, code, v, &centre) || centre.width <= 0 || centre.rows <= 0) return false;
  const bool hasBefore = v.before != 0 && RasteriseCoverage(face, v.before, v, &before);
  const bool hasAfter = v.after != 0 && RasteriseCoverage(face, v.after, v, &after);
  // Pens on the baseline: the character's at 0.
  struct Placed {
    const Coverage* c;
    int pen;
  };
  std::vector<Placed> placed = {{&centre, 0}};
  // The pen is set so that this neighbour's advance ends `spacing` pixels before 0: advance 20
  // with spacing -2 gives pen -18, two pixels closer than normal.
  if (hasBefore) placed.push_back({&before, -before.advance - v.spacing});
  if (hasAfter) placed.push_back({&after, centre.advance + v.spacing});
  int x0 = 1 << 30, x1 = -(1 << 30), y0 = 1 << 30, y1 = -(1 << 30);  // line coordinates, y down
  for (const Placed& p : placed) {
    // A blank neighbour such as a space has no box and must not stretch the line. The centre has
    // passed its size test, so the bounds do get set.
    if (p.c->width <= 0 || p.c->rows <= 0) continue;
    x0 = std::min(x0, p.pen + p.c->left);
    x1 = std::max(x1, p.pen + p.c->left + p.c->width);
    y0 = std::min(y0, -p.c->top);
    y1 = std::max(y1, -p.c->top + p.c->rows);
  }
  // Blur of up to 0.9, the most RandomVariant draws, reaches 3 pixels, so a margin of 4 lets ink
  // fade to paper inside the canvas.
  const int m = 4;
  const int w = x1 - x0 + 2 * m, h = y1 - y0 + 2 * m;
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
  std::vector<float> cover(static_cast<size_t>(w) * h, 0.0f);
  for (const Placed& p : placed) {
    const int ox = p.pen + p.c->left - x0 + m, oy = -p.c->top - y0 + m;
    for (int y = 0; y < p.c->rows; ++y) {
      for (int x = 0; x < p.c->width; ++x) {
        // The larger coverage wins rather than the sum, so overlapping characters stay within 0..1
        // and do not get darker than full ink.
        float& c = cover[static_cast<size_t>(y + oy) * w + x + ox];
        c = std::max(c, p.c->pixels[static_cast<size_t>(y) * p.c->width + x] / 255.0f);
      }
    }
  }
  // The character's own ink columns (coverage of at least a half).
  int inkLeft = w, inkRight = -1;
  const int cx = centre.left - x0 + m;
  for (int x = 0; x < centre.width; ++x) {
    for (int y = 0; y < centre.rows; ++y) {
      if (centre.pixels[static_cast<size_t>(y) * centre.width + x] >= 128) {
        inkLeft = std::min(inkLeft, x + cx);
        inkRight = std::max(inkRight, x + cx);
        // One dark pixel is enough to count the column.
        break;
      }
    }
  }
  if (inkRight < 0) return false;
  // Measured from the undegraded ink, so blur and noise do not move the cut. Negative slack counts
  // as 0, and both ends stay on the canvas: ink from column 6 with slack 2 starts the cut at 4.
  const int cutLeft = std::max(0, inkLeft - std::max(0, v.slackLeft));
  const int cutRight = std::min(w - 1, inkRight + std::max(0, v.slackRight));
  std::vector<float> grey(cover.size());
  const float span = static_cast<float>(v.paper - v.ink);
  for (size_t i = 0; i < cover.size(); ++i) grey[i] = static_cast<float>(v.paper) - span * cover[i];
  // Blur comes before noise; the other way round it would smooth the noise away.
  Blur(grey, w, h, v.blur);
  if (v.noise > 0.0) {
    GlyphRandom random(noiseSeed);
    // Levels may leave 0..255 here, which does no harm, as they are floats and are only compared
    // with the threshold.
    for (float& g : grey) g += static_cast<float>(v.noise * random.Normal());
  }
  // Threshold and flip as a lone glyph; the ink box is taken within the cut.
  std::vector<uint8_t> bin(static_cast<size_t>(w) * h);
  int bx0 = w, bx1 = -1, by0 = h, by1 = -1;
  for (int y = 0; y < h; ++y) {
    const int sy = h - 1 - y;
    for (int x = 0; x < w; ++x) {
      const bool ink = grey[static_cast<size_t>(sy) * w + x] < static_cast<float>(v.threshold);
      bin[static_cast<size_t>(y) * w + x] = ink ? 0 : 255;
      // Neighbour ink inside the cut counts too, so a sliver can widen the box and also make it
      // taller than the character.
      if (ink && x >= cutLeft && x <= cutRight) {
        bx0 = std::min(bx0, x);
        bx1 = std::max(bx1, x);
        by0 = std::min(by0, y);
        by1 = std::max(by1, y);
      }
    }
  }
  if (bx1 < 0) return false;
  out->width = bx1 - bx0 + 1;
  out->height = by1 - by0 + 1;
  out->pixels.resize(static_cast<size_t>(out->width) * out->height);
  for (int y = 0; y < out->height; ++y) {
    std::copy_n(&bin[static_cast<size_t>(y + by0) * w + bx0], out->width,
                &out->pixels[static_cast<size_t>(y) * out->width]);
  }
  return true;
}

}  // namespace

bool GlyphRasterizer::Open(const std::vector<std::string>& fonts, std::string* error) {
  // The library is created once, so a further call to Open appends its fonts after those already
  // open.
  if (impl_->library == nullptr && FT_Init_FreeType(&impl_->library) != 0) {
    if (error != nullptr) *error = "cannot initialise FreeType";
    return false;
  }
  for (const std::string& font : fonts) {
    FT_Face face = OpenFace(impl_->library, font);
    if (face == nullptr) {
      if (error != nullptr) *error = "cannot open font: " + font;
      return false;
    }
    // A font's index is its position in opening order. Faces opened before a failure stay here and
    // are released by the destructor.
    impl_->faces.push_back(face);
  }
  return true;
}

int GlyphRasterizer::fontCount() const { return static_cast<int>(impl_->faces.size()); }

bool GlyphRasterizer::HasGlyph(int font, char32_t codePoint) const {
  if (font < 0 || font >= fontCount()) return false;
  return FT_Get_Char_Index(impl_->faces[font], codePoint) != 0;
}

bool GlyphRasterizer::Render(int font, char32_t codePoint, const GlyphVariant& v, uint64_t noiseSeed,
                             GlyphBitmap* out) const {
  // Cleared before the first test, so a failed call leaves an empty bitmap and not the previous
  // glyph.
  out->width = out->height = 0;
  out->pixels.clear();
  if (font < 0 || font >= fontCount()) return false;
  FT_Face face = impl_->faces[font];
  // `spacing` alone does not lead here, since it means nothing without a neighbour; slack alone
  // does.
  if (v.before != 0 || v.after != 0 || v.slackLeft > 0 || v.slackRight > 0) {
    return RenderWithNeighbours(face, codePoint, v, noiseSeed, out);
  }
  FT_GlyphSlot slot = RenderVariantOutline(face, codePoint, v);
  if (slot == nullptr) return false;
  // Points into the face's slot; no other character is loaded before it has been read, so no copy
  // is needed.
  const FT_Bitmap& bm = slot->bitmap;
  int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
  if (bw <= 0 || bh <= 0) return false;

  // Grey canvas with a margin for the blur.
  const int m = 4;
  int w = bw + 2 * m, h = bh + 2 * m;
  std::vector<float> grey(static_cast<size_t>(w) * h, static_cast<float>(v.paper));
  float span = static_cast<float>(v.paper - v.ink);
  for (int y = 0; y < bh; ++y) {
    const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < bw; ++x) {
      grey[(y + m) * w + x + m] = static_cast<float>(v.paper) - span * row[x] / 255.0f;
    }
  }
  Blur(grey, w, h, v.blur);
  if (v.noise > 0.0) {
    GlyphRandom random(noiseSeed);
    for (float& g : grey) g += static_cast<float>(v.noise * random.Normal());
  }
  // Threshold, flip top to bottom (row 0 of the result is the glyph's
  // bottom), and find the ink's bounding box.
  std::vector<uint8_t> bin(static_cast<size_t>(w) * h);
  // An inverted box marks "no ink yet": the first ink pixel sets all four sides, and x1 still at
  // -1 afterwards means nothing fell below the threshold.
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int y = 0; y < h; ++y) {
    // With h = 38, output row 0 reads canvas row 37.
    int sy = h - 1 - y;
    for (int x = 0; x < w; ++x) {
      bool ink = grey[sy * w + x] < static_cast<float>(v.threshold);
      bin[y * w + x] = ink ? 0 : 255;
      if (ink) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) return false;
  out->width = x1 - x0 + 1;
  out->height = y1 - y0 + 1;
  out->pixels.resize(static_cast<size_t>(out->width) * out->height);
  for (int y = 0; y < out->height; ++y) {
    std::copy_n(&bin[(y + y0) * w + x0], out->width, &out->pixels[static_cast<size_t>(y) * out->width]);
  }
  return true;
}

}  // namespace modelgen
