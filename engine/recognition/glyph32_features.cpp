// glyph32_features.cpp: glyph normalisation and the 32 x 32 feature vectors.
//
//   Shared primitives
//     TrimGlyph              move the ink's bounding box to the buffer's start
//     MarkGlyphBorder        keep only contour ink
//     PixelDirectionCode     stroke directions through one contour pixel
//     PixelDirectionCodes    the same for every pixel of a glyph at once
//   32 x 32 path
//     NormalizeGlyph32       two-part test, then ResampleGlyph32
//     ExtractGlyph32Features coarse vector (zone densities, aspect) and fine
//                            vector (DirectionFeatures, ProfileFeatures)
//   Distances
//     CoarseDistance16, CoarseDistance17, FineDistance80
//
// The model tool computes its training vectors with these same functions, so
// every wrap and truncation here is part of the model format.

#include "engine/recognition/glyph32_features.h"

#include <cstring>

#include "engine/image/grey_image.h"
#include "engine/image/box_noise.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

namespace {

constexpr int kSide = kGlyph32Side;
constexpr int kMaxBorderSide = 56;

bool InkAt(const uint8_t* image, int cols, int rows, int x, int y) {
  if (x < 0 || y < 0 || x >= cols || y >= rows) return false;
  return image[y * cols + x] == 0;
}

// Neighbour bits of an ink pixel: which of its eight neighbours are ink.
enum : int { kLeft = 1, kRight = 2, kUp = 4, kDown = 8, kUpLeft = 16, kUpRight = 32, kDownLeft = 64, kDownRight = 128 };

// The direction rule of PixelDirectionCode on a neighbour mask.
constexpr uint8_t DirectionOfNeighbours(int m) {
  const bool l = m & kLeft, r = m & kRight, u = m & kUp, d = m & kDown;
  const bool ul = m & kUpLeft, ur = m & kUpRight, dl = m & kDownLeft, dr = m & kDownRight;
  if (l && r) return kDirHorizontal;
  if (u && d) return kDirVertical;
  if (dr && ul) return kDirFalling;
  if (dl && ur) return kDirRising;
  int flags = 0;
  if (l || r) flags |= kDirHorizontal;
  if (u || d) flags |= kDirVertical;
  if (dr || ul) flags |= kDirFalling;
  if (dl || ur) flags |= kDirRising;
  return static_cast<uint8_t>(flags);
}

struct DirectionTable {
  uint8_t flags[256];
};

constexpr DirectionTable MakeDirectionTable() {
  DirectionTable t{};
  for (int m = 0; m < 256; ++m) t.flags[m] = DirectionOfNeighbours(m);
  return t;
}

constexpr DirectionTable kDirectionTable = MakeDirectionTable();

}  // namespace

/*
 * TrimGlyph
 *   image    binary glyph, rows of *width bytes
 *   width    in: glyph width; out: width of the ink's bounding box
 *   height   in: glyph height; out: its height
 * Returns 1 when trimmed; 0 when the image has no ink (nothing changes).
 * Notes:
 *   1. Rows move forward only (the destination never lies after the source),
 *      so the copy is made in place row by row with memmove.
 */
int TrimGlyph(uint8_t* image, int* width, int* height) {
  if (image == nullptr || width == nullptr || height == nullptr) return 0;
  const int w = *width, h = *height;
  if (w <= 0 || h <= 0) return 0;
  int top = -1, bottom = -1, left = w, right = -1;
  for (int y = 0; y < h; ++y) {
    // A row's first and last ink by the library's byte searches.
    const uint8_t* row = image + y * w;
    const void* first = std::memchr(row, 0, static_cast<size_t>(w));
    if (first == nullptr) continue;
    const int x0 = static_cast<int>(static_cast<const uint8_t*>(first) - row);
    const int x1 = static_cast<int>(static_cast<const uint8_t*>(memrchr(row, 0, static_cast<size_t>(w))) - row);
    if (top < 0) top = y;
    bottom = y;
    if (x0 < left) left = x0;
    if (x1 > right) right = x1;
  }
  if (top < 0) return 0;
  const int nw = right - left + 1, nh = bottom - top + 1;
  for (int y = 0; y < nh; ++y) {
    std::memmove(image + y * nw, image + (top + y) * w + left, nw);
  }
  *width = nw;
  *height = nh;
  return 1;
}

/*
 * MarkGlyphBorder
 *   image        binary glyph, cols x rows (at most 56 x 56)
 * Notes:
 *   1. The tests read a copy, so a pixel cleared earlier does not expose its
 *      neighbours.
 */
void MarkGlyphBorder(uint8_t* image, int cols, int rows) {
  if (image == nullptr || cols <= 0 || rows <= 0 || cols > kMaxBorderSide ||
      rows > kMaxBorderSide) {
    return;
  }
  uint8_t copy[kMaxBorderSide * kMaxBorderSide];
  std::memcpy(copy, image, static_cast<size_t>(cols) * rows);
  // Without branches, so that the rows vectorise: a pixel whose value and four
  // neighbours' values are all 0 becomes 255, any other keeps its value.
  for (int y = 1; y < rows - 1; ++y) {
    const uint8_t* above = copy + (y - 1) * cols;
    const uint8_t* row = copy + y * cols;
    const uint8_t* below = copy + (y + 1) * cols;
    uint8_t* out = image + y * cols;
    for (int x = 1; x < cols - 1; ++x) {
      const bool inner = (row[x] | row[x - 1] | row[x + 1] | above[x] | below[x]) == 0;
      out[x] = inner ? 255 : row[x];
    }
  }
}

/*
 * PixelDirectionCode
 *   image, cols, rows   the bordered glyph
 *   x, y                an ink pixel
 * Returns the direction flags, bit k for counter k.
 * Notes:
 *   1. A straight run through the pixel (both neighbours on one line) names
 *      that direction alone, tested horizontal, vertical, falling, rising.
 *   2. Otherwise every line with at least one ink neighbour counts.
 */
int PixelDirectionCode(const uint8_t* image, int cols, int rows, int x, int y) {
  int m = 0;
  if (InkAt(image, cols, rows, x - 1, y)) m |= kLeft;
  if (InkAt(image, cols, rows, x + 1, y)) m |= kRight;
  if (InkAt(image, cols, rows, x, y - 1)) m |= kUp;
  if (InkAt(image, cols, rows, x, y + 1)) m |= kDown;
  if (InkAt(image, cols, rows, x - 1, y - 1)) m |= kUpLeft;
  if (InkAt(image, cols, rows, x + 1, y - 1)) m |= kUpRight;
  if (InkAt(image, cols, rows, x - 1, y + 1)) m |= kDownLeft;
  if (InkAt(image, cols, rows, x + 1, y + 1)) m |= kDownRight;
  return kDirectionTable.flags[m];
}

/*
 * PixelDirectionCodes
 *   image, cols, rows   the bordered glyph (at most 56 x 56)
 *   flags               out: PixelDirectionCode of each ink pixel, 0 for paper
 * Notes:
 *   1. The glyph is copied once into an ink map with a paper frame, so each
 *      pixel's eight neighbours are read without bounds tests.
 */
void PixelDirectionCodes(const uint8_t* image, int cols, int rows, uint8_t* flags) {
  if (image == nullptr || flags == nullptr || cols <= 0 || rows <= 0 || cols > kMaxBorderSide ||
      rows > kMaxBorderSide) {
    return;
  }
  constexpr int kPadded = kMaxBorderSide + 2;
  uint8_t ink[kPadded * kPadded];
  const int stride = cols + 2;
  std::memset(ink, 0, static_cast<size_t>(stride) * (rows + 2));
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) ink[(y + 1) * stride + x + 1] = image[y * cols + x] == 0 ? 1 : 0;
  }
  for (int y = 0; y < rows; ++y) {
    const uint8_t* up = ink + y * stride + 1;
    const uint8_t* mid = up + stride;
    const uint8_t* down = mid + stride;
    for (int x = 0; x < cols; ++x) {
      if (mid[x] == 0) {
        flags[y * cols + x] = 0;
        continue;
      }
      const int m = mid[x - 1] * kLeft + mid[x + 1] * kRight + up[x] * kUp + down[x] * kDown +
                    up[x - 1] * kUpLeft + up[x + 1] * kUpRight + down[x - 1] * kDownLeft +
                    down[x + 1] * kDownRight;
      flags[y * cols + x] = kDirectionTable.flags[m];
    }
  }
}

/*
 * ResampleGlyph32
 *   model    receives glyph32 (filled with paper by the caller)
 *   glyph    trimmed glyph, w x h
 * Notes:
 *   1. Pixel (r, c) takes source row (r h)/32 and column (c w)/32: the glyph is
 *      stretched to the square whatever its aspect.
 */
void ResampleGlyph32(CharModel* model, const uint8_t* glyph, int w, int h) {
  for (int r = 0; r < kSide; ++r) {
    const uint8_t* src = glyph + ((r * h) / kSide) * w;
    for (int c = 0; c < kSide; ++c) {
      if (src[(c * w) / kSide] == 0) model->glyph32[r * kSide + c] = 0;
    }
  }
}

/*
 * NormalizeGlyph32
 *   model    aspect byte read; twoPart and glyph32 written
 *   glyph    trimmed glyph, w x h, both at most 254 (else nothing is done)
 * Notes:
 *   1. A glyph of two parts one above the other (a colon, or "i" and "j" with
 *      their dots) has an empty band of at least h/16 rows in its upper middle;
 *      the parts must be of comparable ink unless the gap starts in the lower
 *      half of the stored rows.
 *   2. A narrow two-part glyph is left blank: the caller reads it as ":".
 */
void NormalizeGlyph32(CharModel* model, const uint8_t* glyph, int w, int h) {
  if (w > 254 || h > 254 || w <= 0 || h <= 0) return;
  int rowInk[256];
  for (int y = 0; y < h; ++y) {
    int n = 0;
    for (int x = 0; x < w; ++x) n += glyph[y * w + x] == 0;
    rowInk[y] = n;
  }
  if (model->aspect <= 70) {
    int a = -1;
    for (int y = h - 2; y >= 1; --y) {
      if (rowInk[y] == 0) {
        a = y;
        break;
      }
    }
    if (a >= 0) {
      int i = a - 1;
      while (i >= 0 && rowInk[i] == 0) --i;
      if (i >= 0 && a - i - 1 >= h / 16 && a > (5 * h) / 16 && i < (9 * h) / 16) {
        int low = 0, up = 0;
        for (int y = a + 1; y < h; ++y) low += rowInk[y];
        for (int y = 0; y <= i; ++y) up += rowInk[y];
        if (a >= h / 2 || (up / 3 < low && low < 3 * up)) {
          model->twoPart = 1;
          if (w < h / 2) return;
        }
      }
    }
  }
  ResampleGlyph32(model, glyph, w, h);
}

/*
 * DirectionFeatures
 *   glyph32  bordered 32 x 32 glyph
 *   fine     out: 16 zones x 4 counters, zone-major
 * Notes:
 *   1. A zone holds 64 pixels, so a counter times 8 can pass 255: it is kept
 *      modulo 256 as the model data expect.
 */
void DirectionFeatures(const uint8_t* glyph32, uint8_t* fine) {
  int counts[64] = {};
  uint8_t codes[kSide * kSide];
  PixelDirectionCodes(glyph32, kSide, kSide, codes);
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      const int flags = codes[r * kSide + c];
      if (flags == 0) continue;
      const int zone = 4 * (r / 8) + c / 8;
      for (int k = 0; k < 4; ++k) {
        if (flags & (1 << k)) ++counts[zone * 4 + k];
      }
    }
  }
  for (int i = 0; i < 64; ++i) fine[i] = static_cast<uint8_t>(counts[i] * 8);
}

/*
 * ProfileFeatures
 *   glyph32  bordered 32 x 32 glyph
 *   fine     out: 16 bytes: left (per row), top (per column), right (per
 *            row), bottom (per column) margins, 4 groups of 8 lines each
 * Notes:
 *   1. A line without ink has the margin 32.
 */
void ProfileFeatures(const uint8_t* glyph32, uint8_t* fine) {
  int sums[4][4] = {};
  for (int line = 0; line < kSide; ++line) {
    int left = kSide, top = kSide, right = kSide, bottom = kSide;
    for (int k = 0; k < kSide; ++k) {
      if (left == kSide && glyph32[line * kSide + k] == 0) left = k;
      if (top == kSide && glyph32[k * kSide + line] == 0) top = k;
      if (right == kSide && glyph32[line * kSide + kSide - 1 - k] == 0) right = k;
      if (bottom == kSide && glyph32[(kSide - 1 - k) * kSide + line] == 0) bottom = k;
    }
    sums[0][line / 8] += left;
    sums[1][line / 8] += top;
    sums[2][line / 8] += right;
    sums[3][line / 8] += bottom;
  }
  for (int p = 0; p < 4; ++p) {
    for (int g = 0; g < 4; ++g) fine[p * 4 + g] = static_cast<uint8_t>(sums[p][g] > 255 ? 255 : sums[p][g]);
  }
}

/*
 * ExtractGlyph32Features
 *   model    working fields: glyph32, aspect, smallGlyph, twoPart
 *   glyph    the glyph; cleaned and trimmed in place (its size is updated)
 *   coarse   out: 16 zone densities and the aspect byte
 *   fine     out: 64 direction counts and 16 profile sums
 * Returns 1 when both vectors were made, else 0.
 * Notes:
 *   1. A glyph that loses more than half its height to trimming and is at most
 *      36 rows high is a mark (dot, comma, dash): smallGlyph is set and the
 *      caller reads it by its shape instead.
 *   2. The aspect byte is 100 w / h, 200 for a glyph more than twice as wide
 *      as high, at least 10.
 *   3. A glyph three times as wide as high, or a narrow two-part glyph, gives
 *      no vectors.
 */
int ExtractGlyph32Features(CharModel* model, GlyphImage* glyph, uint8_t* coarse, uint8_t* fine) {
  if (model == nullptr || glyph == nullptr || glyph->pixels == nullptr || coarse == nullptr ||
      fine == nullptr || glyph->width <= 0 || glyph->height <= 0) {
    return 0;
  }
  CleanBoxNoise(glyph->pixels, glyph->width, glyph->height,
                TextBox{0, static_cast<int16_t>(glyph->width), 0, static_cast<int16_t>(glyph->height)});
  std::memset(model->glyph32, 255, sizeof model->glyph32);
  model->smallGlyph = 0;
  model->twoPart = 0;
  const int h0 = glyph->height;
  TrimGlyph(glyph->pixels, &glyph->width, &glyph->height);
  const int w = glyph->width, h = glyph->height;
  if (h < h0 / 2 && h <= 36) {
    model->smallGlyph = 1;
    return 0;
  }
  int aspect = 2 * h < w ? 200 : (100 * w) / h;
  if (aspect < 10) aspect = 10;
  model->aspect = static_cast<uint8_t>(aspect);
  NormalizeGlyph32(model, glyph->pixels, w, h);
  if ((model->twoPart && w < h / 2) || w >= 3 * h) return 0;

  int zones[16] = {};
  int total = 0;
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      if (model->glyph32[r * kSide + c] == 0) {
        ++zones[4 * (r / 8) + c / 8];
        ++total;
      }
    }
  }
  if (total == 0) return 0;
  for (int z = 0; z < 16; ++z) {
    const int v = (512 * zones[z]) / total;
    coarse[z] = static_cast<uint8_t>(v > 255 ? 255 : v);
  }
  coarse[16] = model->aspect;
  MarkGlyphBorder(model->glyph32, kSide, kSide);
  DirectionFeatures(model->glyph32, fine);
  ProfileFeatures(model->glyph32, fine + 64);
  return 1;
}

int CoarseDistance16(const uint8_t* a, const uint8_t* b) {
  int s = 0;
  for (int i = 0; i < 16; ++i) s += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
  return s;
}

int CoarseDistance17(const uint8_t* a, const uint8_t* b) {
  return CoarseDistance16(a, b) + (a[16] > b[16] ? a[16] - b[16] : b[16] - a[16]);
}

/*
 * FineDistanceOfSum
 * Notes:
 *   1. 2048 s stays within 32 bits up to s = 2,097,088; larger sums are
 *      simply far (65535).
 */
int FineDistanceOfSum(int32_t sum) {
  if (sum < 0 || sum > kMaxFineSum) return 65535;
  return IntSqrt(static_cast<uint32_t>(sum) * 2048u);
}

int FineDistance80(const uint8_t* a, const uint8_t* b) {
  int32_t s = 0;
  for (int i = 0; i < kFineVectorBytes; ++i) {
    const int d = a[i] - b[i];
    s += d * d;
  }
  s += (a[0] - b[0]) * (a[0] - b[0]);
  return FineDistanceOfSum(s);
}

}  // namespace engine
