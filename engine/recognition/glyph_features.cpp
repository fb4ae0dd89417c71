// glyph_features.cpp: the 404 features of the feature classifier.
//
//   ExtractGlyphFeatures     clean, trim, resample, measure, map through sqrt
//   ResampleGlyph56          nearest-pixel stretch to 56 x 56
//   ContourMarginFeatures    margins per band, enclosed background per block
//   StrokeRunFeatures        long horizontal and vertical strokes
//   DistributeLineSegments   stroke segments spread over bands
//   DirectionZoneFeatures    contour directions in 7 x 7 and 6 x 6 zones
//
// The model tool computes its training features with these functions; the
// 8-bit wraps of the direction counters are part of the model format.

#include "engine/recognition/glyph_features.h"

#include <cstring>

#include "engine/image/box_noise.h"
#include "engine/recognition/glyph_bit_features.h"
#include "engine/recognition/glyph32_features.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

const uint8_t kFeatureSqrtTable[256] = {
    0, 16, 23, 28, 32, 36, 39, 42, 45, 48, 51, 53, 55, 58, 60, 62,
    64, 66, 68, 70, 72, 73, 75, 77, 78, 80, 82, 83, 85, 86, 88, 89,
    91, 92, 93, 95, 96, 97, 99, 100, 101, 102, 104, 105, 106, 107, 109, 110,
    111, 112, 113, 114, 115, 116, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127,
    128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 139, 140, 141, 142,
    143, 144, 145, 146, 147, 148, 148, 149, 150, 151, 152, 153, 153, 154, 155, 156,
    157, 158, 158, 159, 160, 161, 162, 162, 163, 164, 165, 166, 166, 167, 168, 169,
    169, 170, 171, 172, 172, 173, 174, 175, 175, 176, 177, 177, 178, 179, 180, 180,
    181, 182, 182, 183, 184, 185, 185, 186, 187, 187, 188, 189, 189, 190, 191, 191,
    192, 193, 193, 194, 195, 195, 196, 197, 197, 198, 199, 199, 200, 200, 201, 202,
    202, 203, 204, 204, 205, 206, 206, 207, 207, 208, 209, 209, 210, 210, 211, 212,
    212, 213, 213, 214, 215, 215, 216, 216, 217, 218, 218, 219, 219, 220, 221, 221,
    222, 222, 223, 223, 224, 225, 225, 226, 226, 227, 227, 228, 229, 229, 230, 230,
    231, 231, 232, 232, 233, 234, 234, 235, 235, 236, 236, 237, 237, 238, 238, 239,
    239, 240, 241, 241, 242, 242, 243, 243, 244, 244, 245, 245, 246, 246, 247, 247,
    248, 248, 249, 249, 250, 250, 251, 251, 252, 252, 253, 253, 254, 254, 255, 255,
};

namespace {

constexpr int kSide = kFeatureSide;
constexpr int kMaxGlyphSide = 256;

// The zone counts of DirectionZoneFeatures from the pixels' direction codes.
// Counts are taken in int: their low 8 bits are those of 8-bit counters that
// wrap, and the final times 4 is taken modulo 256 as before.
void CountDirectionZones(const uint8_t* codes, int side, uint8_t* out, int n) {
  if (n > 7) {
    std::memset(out, 0, static_cast<size_t>(n) * n * 4);
    return;
  }
  const int s = (side + n - 1) / n;
  const int inner = s * (n - 1);
  int counts[7 * 7 * 4] = {};
  for (int r = 0; r < side; ++r) {
    int zr[2], nr = 0;
    if (r < inner) zr[nr++] = r / s;
    if (r >= side - s) zr[nr++] = n - 1;
    for (int c = 0; c < side; ++c) {
      const int flags = codes[r * side + c];
      if (flags == 0) continue;
      int zc[2], nc = 0;
      if (c < inner) zc[nc++] = c / s;
      if (c >= side - s) zc[nc++] = n - 1;
      for (int i = 0; i < nr; ++i) {
        for (int j = 0; j < nc; ++j) {
          int* zone = counts + (zr[i] * n + zc[j]) * 4;
          for (int k = 0; k < 4; ++k) zone[k] += (flags >> k) & 1;
        }
      }
    }
  }
  for (int i = 0; i < n * n * 4; ++i) out[i] = static_cast<uint8_t>(counts[i] * 4);
}

}  // namespace

/*
 * ResampleGlyph56
 *   work     56 x 56 image, already 255
 *   glyph    w x h glyph, 0 ink
 * Returns 1; -1 for a missing buffer or a side outside 1 .. 256.
 * Notes:
 *   1. With t[k] = k 65536 / 56, working row r reads source row (t[r] h) >> 16:
 *      the glyph fills the square whatever its aspect, so one ink pixel fills
 *      the whole image.
 */
int ResampleGlyph56(uint8_t* work, const uint8_t* glyph, int width, int height) {
  if (work == nullptr || glyph == nullptr) return -1;
  if (width <= 0 || height <= 0 || width > kMaxGlyphSide || height > kMaxGlyphSide) return -1;
  int sourceColumn[kSide];
  for (int c = 0; c < kSide; ++c) sourceColumn[c] = (((c * 65536) / kSide) * width) >> 16;
  for (int r = 0; r < kSide; ++r) {
    const int sr = (((r * 65536) / kSide) * height) >> 16;
    const uint8_t* source = glyph + sr * width;
    uint8_t* row = work + r * kSide;
    for (int c = 0; c < kSide; ++c) {
      if (source[sourceColumn[c]] == 0) row[c] = 0;
    }
  }
  return 1;
}

/*
 * ContourMarginFeatures
 *   work     56 x 56 image, 0 ink
 *   scratch  side x side bytes, overwritten
 *   bands    8
 *   out      48 bytes: 16 row-band margins, 16 column-band margins, 16 block counts
 *   side     56
 * Notes:
 *   1. A band is (bands + side - 1) / bands = 7 lines; each band gives half
 *      its left (top) and half its right (bottom) margin sums. An empty line
 *      counts side on both sides.
 *   2. Paper between the first and last ink of a row and also between the
 *      first and last ink of its column is enclosed (mark 2); the blocks count
 *      it, so an "O" has enclosed background and a "C" none in its opening.
 */
void ContourMarginFeatures(const uint8_t* work, uint8_t* scratch, int bands, uint8_t* out, int side) {
  if (work == nullptr || scratch == nullptr || out == nullptr || bands <= 0 || side <= 0) return;
  const int per = (bands + side - 1) / bands;
  std::memset(scratch, 0, static_cast<size_t>(side) * side);
  int sumA = 0, sumB = 0, k = 0;
  for (int r = 0; r < side; ++r) {
    int first = -1, last = -1;
    for (int c = 0; c < side; ++c) {
      if (work[r * side + c] != 0) continue;
      if (first < 0) first = c;
      last = c;
    }
    sumA += first < 0 ? side : first;
    sumB += first < 0 ? side : side - 1 - last;
    for (int c = first + 1; first >= 0 && c < last; ++c) {
      if (work[r * side + c] == 255) scratch[r * side + c] = 1;
    }
    if ((r + 1) % per == 0 && k < 2 * bands) {
      out[k++] = static_cast<uint8_t>(sumA / 2);
      out[k++] = static_cast<uint8_t>(sumB / 2);
      sumA = sumB = 0;
    }
  }
  sumA = sumB = 0;
  k = 2 * bands;
  for (int c = 0; c < side; ++c) {
    int first = -1, last = -1;
    for (int r = 0; r < side; ++r) {
      if (work[r * side + c] != 0) continue;
      if (first < 0) first = r;
      last = r;
    }
    sumA += first < 0 ? side : first;
    sumB += first < 0 ? side : side - 1 - last;
    for (int r = first + 1; first >= 0 && r < last; ++r) {
      if (scratch[r * side + c] == 1) scratch[r * side + c] = 2;
    }
    if ((c + 1) % per == 0 && k < 4 * bands) {
      out[k++] = static_cast<uint8_t>(sumA / 2);
      out[k++] = static_cast<uint8_t>(sumB / 2);
      sumA = sumB = 0;
    }
  }
  const int block = side / 4;
  for (int by = 0; by < 4; ++by) {
    for (int bx = 0; bx < 4; ++bx) {
      int n = 0;
      for (int r = by * block; r < (by + 1) * block; ++r) {
        for (int c = bx * block; c < (bx + 1) * block; ++c) n += scratch[r * side + c] == 2;
      }
      out[4 * bands + by * 4 + bx] = static_cast<uint8_t>(n);
    }
  }
}

/*
 * DistributeLineSegments
 *   lines    56 line records
 *   out      receives bands bytes from position first
 *   bands    number of bands (56 / bands lines each)
 *   first    first output position
 * Notes:
 *   1. A segment (run of flagged lines) has the value of its strongest line
 *      scaled to 100 / 56; each band takes each overlapping segment's value in
 *      proportion to the segment's lines inside it, limited to 255.
 */
void DistributeLineSegments(const StrokeLine* lines, uint8_t* out, int bands, int first) {
  if (lines == nullptr || out == nullptr || bands <= 0) return;
  const int per = kSide / bands;
  int segStart[kSide], segEnd[kSide], segValue[kSide];
  int segments = 0;
  for (int i = 0; i < kSide;) {
    if (!lines[i].flagged) {
      ++i;
      continue;
    }
    int j = i, top = 0;
    while (j < kSide && lines[j].flagged) {
      if (lines[j].value > top) top = lines[j].value;
      ++j;
    }
    segStart[segments] = i;
    segEnd[segments] = j;  // exclusive
    segValue[segments] = (top * 100) / kSide;
    ++segments;
    i = j;
  }
  for (int b = 0; b < bands; ++b) out[first + b] = 0;
  for (int b = 0; b < bands; ++b) {
    const int lo = per * b, hi = per * b + per;  // exclusive
    int sum = 0;
    for (int s = 0; s < segments; ++s) {
      const int a = segStart[s] > lo ? segStart[s] : lo;
      const int e = segEnd[s] < hi ? segEnd[s] : hi;
      if (e <= a) continue;
      sum += (segValue[s] * (e - a)) / (segEnd[s] - segStart[s]);
    }
    out[first + b] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
  }
}

/*
 * StrokeRunFeatures
 *   work     56 x 56 image, 0 ink
 *   bands    8
 *   out      16 bytes: row bands, then column bands
 * Notes:
 *   1. A line with 29 or more ink pixels is a stroke of its ink count; else
 *      its longest run counts, and it is a stroke from 19 pixels on.
 */
void StrokeRunFeatures(const uint8_t* work, int bands, uint8_t* out) {
  if (work == nullptr || out == nullptr || bands <= 0) return;
  StrokeLine lines[kSide];
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < kSide; ++i) {
      int ink = 0, run = 0, longest = 0;
      for (int j = 0; j < kSide; ++j) {
        const uint8_t v = pass == 0 ? work[i * kSide + j] : work[j * kSide + i];
        if (v == 0) {
          ++ink;
          ++run;
          if (run > longest) longest = run;
        } else {
          run = 0;
        }
      }
      if (ink >= 29) {
        lines[i] = StrokeLine{ink, 1};
      } else {
        lines[i] = StrokeLine{longest, longest >= 19 ? 1 : 0};
      }
    }
    DistributeLineSegments(lines, out, bands, pass * bands);
  }
}

/*
 * DirectionZoneFeatures
 *   contour  56 x 56 contour image (ink = contour pixels)
 *   side     56
 *   out      n x n zones x 4 counters
 *   n        zones per side (7 or 6)
 * Notes:
 *   1. Zones are s = ceil(56 / n) lines; the last zone row and column take
 *      the last s lines, so for n = 6 the lines 46 .. 49 count in two zones.
 *   2. Counters are 8-bit and the final times 4 wraps modulo 256; the model
 *      data are made with the same wraps.
 */
void DirectionZoneFeatures(const uint8_t* contour, int side, uint8_t* out, int n) {
  if (contour == nullptr || out == nullptr || n <= 0 || side <= 0 || side > kSide) return;
  uint8_t codes[kSide * kSide];
  PixelDirectionCodes(contour, side, side, codes);
  CountDirectionZones(codes, side, out, n);
}

/*
 * ExtractGlyphFeatures
 *   glyph    the glyph; cleaned and trimmed in place (size updated)
 *   out64    bytes 0 .. 63
 *   out196   bytes 64 .. 259
 *   out144   bytes 260 .. 403
 * Returns 1; -5 for a missing argument.
 * Notes:
 *   1. A glyph wider or higher than 256 is refused by the resampling and
 *      measured as a blank image.
 *   2. Every byte goes through the square-root table last, which evens out
 *      the weight of large and small counts.
 */
int ExtractGlyphFeatures(GlyphImage* glyph, uint8_t* out64, uint8_t* out196, uint8_t* out144) {
  if (glyph == nullptr || glyph->pixels == nullptr || out64 == nullptr || out196 == nullptr ||
      out144 == nullptr) {
    return -5;
  }
  if (glyph->width > 0 && glyph->height > 0 && glyph->width <= kMaxGlyphSide &&
      glyph->height <= kMaxGlyphSide) {
    CleanBoxNoise(glyph->pixels, glyph->width, glyph->height,
                  TextBox{0, static_cast<int16_t>(glyph->width), 0, static_cast<int16_t>(glyph->height)});
    TrimGlyph(glyph->pixels, &glyph->width, &glyph->height);
  }
  // The byte-image functions above define the features; the same bytes are
  // computed on rows of bits.
  GlyphBits ink;
  ResampleGlyphBits(glyph->pixels, glyph->width, glyph->height, &ink);
  MeasureGlyphBits(ink, out64, out196, out144);
  for (int i = 0; i < 64; ++i) out64[i] = kFeatureSqrtTable[out64[i]];
  for (int i = 0; i < 196; ++i) out196[i] = kFeatureSqrtTable[out196[i]];
  for (int i = 0; i < 144; ++i) out144[i] = kFeatureSqrtTable[out144[i]];
  return 1;
}

}  // namespace engine
