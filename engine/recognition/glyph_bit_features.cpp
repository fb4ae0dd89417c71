// glyph_bit_features.cpp: the 56 x 56 features on rows of bits.
//
//   ResampleGlyphBits     ResampleGlyph56, a source row read once
//   TransposeGlyphBits    rows to columns
//   MeasureGlyphBits      margins, enclosed background, strokes, contour
//                         directions in 7 x 7 and 6 x 6 zones
//
// Each step gives the bytes of its byte-image function in glyph_features.cpp
// (tests compare them); a line's first and last ink are its lowest and highest
// bit, a run or count its bits, a neighbour a shifted row.

#include "engine/recognition/glyph_bit_features.h"

#include <bit>
#include <cstring>

#include "engine/recognition/glyph32_features.h"

namespace engine {

namespace {

constexpr int kSide = kFeatureSide;
constexpr int kMaxGlyphSide = 256;
constexpr int kBandLines = (kFeatureBands + kSide - 1) / kFeatureBands;  // 7
constexpr int kBlockSide = kSide / 4;                                     // 14
static_assert(kSide <= 64 && kSide % kBandLines == 0 && kSide / kBandLines == kFeatureBands,
              "56 lines of 8 bands fit one word each");

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define GLYPH_BITS_CLONE __attribute__((target_clones("popcnt", "default")))
#else
#define GLYPH_BITS_CLONE
#endif

constexpr uint64_t Bits(int from, int to) {  // bits from .. to - 1
  return ((to >= 64 ? 0 : uint64_t{1} << to) - 1) & ~((uint64_t{1} << from) - 1);
}

// Margin sums per band of 7 lines (ContourMarginFeatures' rows or columns) and
// each line's bits strictly between its first and last ink.
inline void LineMargins(const GlyphBits& lines, uint8_t* out16, uint64_t* between) {
  int sumA = 0, sumB = 0, k = 0;
  for (int i = 0; i < kSide; ++i) {
    const uint64_t v = lines.rows[i];
    if (v == 0) {
      sumA += kSide;
      sumB += kSide;
      between[i] = 0;
    } else {
      const int first = std::countr_zero(v), last = 63 - std::countl_zero(v);
      sumA += first;
      sumB += kSide - 1 - last;
      between[i] = last - first < 2 ? 0 : Bits(first + 1, last);
    }
    if ((i + 1) % kBandLines == 0) {
      out16[k++] = static_cast<uint8_t>(sumA / 2);
      out16[k++] = static_cast<uint8_t>(sumB / 2);
      sumA = sumB = 0;
    }
  }
}

// ContourMarginFeatures: 16 row-band and 16 column-band margins, then the 4 x 4
// blocks' enclosed paper (between the first and last ink of its row and of its
// column).
inline void MarginBits(const GlyphBits& ink, const GlyphBits& inkColumns, uint8_t* out48) {
  uint64_t rowBetween[kSide], columnBetween[kSide];
  LineMargins(ink, out48, rowBetween);
  LineMargins(inkColumns, out48 + 16, columnBetween);
  GlyphBits enclosed{}, enclosedColumns;
  for (int r = 0; r < kSide; ++r) enclosed.rows[r] = rowBetween[r] & ~ink.rows[r];
  TransposeGlyphBits(enclosed, &enclosedColumns);
  for (int c = 0; c < kSide; ++c) enclosedColumns.rows[c] &= columnBetween[c];
  for (int by = 0; by < 4; ++by) {
    const uint64_t rows = Bits(by * kBlockSide, (by + 1) * kBlockSide);
    for (int bx = 0; bx < 4; ++bx) {
      int n = 0;
      for (int c = bx * kBlockSide; c < (bx + 1) * kBlockSide; ++c) n += std::popcount(enclosedColumns.rows[c] & rows);
      out48[32 + by * 4 + bx] = static_cast<uint8_t>(n);
    }
  }
}

// StrokeRunFeatures for one direction: a line's ink count, or its longest run
// (each x &= x >> 1 shortens every run by one).
inline void StrokeBits(const GlyphBits& lines, uint8_t* out, int first) {
  StrokeLine strokes[kSide];
  for (int i = 0; i < kSide; ++i) {
    const uint64_t v = lines.rows[i];
    const int ink = std::popcount(v);
    if (ink >= 29) {
      strokes[i] = StrokeLine{ink, 1};
      continue;
    }
    int longest = 0;
    for (uint64_t x = v; x != 0; x &= x >> 1) ++longest;
    strokes[i] = StrokeLine{longest, longest >= 19 ? 1 : 0};
  }
  DistributeLineSegments(strokes, out, kFeatureBands, first);
}

// MarkGlyphBorder then PixelDirectionCodes: planes[k] holds the contour pixels
// whose direction flags have bit k. A contour pixel is ink with a paper pixel
// (or the image's edge) among its four neighbours; the image's first and last
// rows and columns stay whole.
inline void ContourDirectionBits(const GlyphBits& ink, GlyphBits* planes) {
  GlyphBits contour{};
  for (int r = 0; r < kSide; ++r) {
    const uint64_t v = ink.rows[r];
    if (r == 0 || r == kSide - 1) {
      contour.rows[r] = v;
      continue;
    }
    const uint64_t inner = v & (v << 1) & (v >> 1) & ink.rows[r - 1] & ink.rows[r + 1];
    contour.rows[r] = v & ~inner;
  }
  static_assert(kDirHorizontal == 1 && kDirVertical == 2 && kDirRising == 4 && kDirFalling == 8,
                "planes in counter order");
  for (int y = 0; y < kSide; ++y) {
    const uint64_t mid = contour.rows[y];
    const uint64_t up = y > 0 ? contour.rows[y - 1] : 0, down = contour.rows[y + 1];
    // Bit x of each: that neighbour of pixel x is contour ink.
    const uint64_t l = mid << 1, r = mid >> 1, ul = up << 1, ur = up >> 1, dl = down << 1, dr = down >> 1;
    const uint64_t horizontal = l & r, vertical = up & down, falling = dr & ul, rising = dl & ur;
    const uint64_t bent = ~(horizontal | vertical | falling | rising);
    planes[0].rows[y] = mid & (horizontal | (bent & (l | r)));
    planes[1].rows[y] = mid & ((vertical & ~horizontal) | (bent & (up | down)));
    planes[2].rows[y] = mid & ((rising & ~horizontal & ~vertical & ~falling) | (bent & (dl | ur)));
    planes[3].rows[y] = mid & ((falling & ~horizontal & ~vertical) | (bent & (dr | ul)));
  }
  for (int k = 0; k < 4; ++k) {
    for (int y = kSide; y < 64; ++y) planes[k].rows[y] = 0;
  }
}

// CountDirectionZones: zones of s = ceil(56 / n) lines, the last zone row and
// column being the last s lines (so for n = 6 lines 46 .. 49 count twice);
// counts times 4, modulo 256.
inline void ZoneBits(const GlyphBits* planes, uint8_t* out, int n) {
  const int s = (kSide + n - 1) / n;
  const int inner = s * (n - 1);
  uint64_t zoneColumns[7];
  for (int j = 0; j + 1 < n; ++j) zoneColumns[j] = Bits(j * s, (j + 1) * s);
  zoneColumns[n - 1] = Bits(kSide - s, kSide);
  int counts[7 * 7 * 4] = {};
  for (int r = 0; r < kSide; ++r) {
    int zones[2], nz = 0;
    if (r < inner) zones[nz++] = r / s;
    if (r >= kSide - s) zones[nz++] = n - 1;
    for (int k = 0; k < 4; ++k) {
      const uint64_t v = planes[k].rows[r];
      if (v == 0) continue;
      for (int j = 0; j < n; ++j) {
        const int c = std::popcount(v & zoneColumns[j]);
        for (int z = 0; z < nz; ++z) counts[(zones[z] * n + j) * 4 + k] += c;
      }
    }
  }
  for (int i = 0; i < n * n * 4; ++i) out[i] = static_cast<uint8_t>(counts[i] * 4);
}

}  // namespace

void ResampleGlyphBits(const uint8_t* glyph, int width, int height, GlyphBits* ink) {
  std::memset(ink->rows, 0, sizeof ink->rows);
  if (glyph == nullptr || width <= 0 || height <= 0 || width > kMaxGlyphSide || height > kMaxGlyphSide) return;
  int sourceColumn[kSide];
  for (int c = 0; c < kSide; ++c) sourceColumn[c] = (((c * 65536) / kSide) * width) >> 16;
  int lastSource = -1;
  uint64_t bits = 0;
  for (int r = 0; r < kSide; ++r) {
    const int sr = (((r * 65536) / kSide) * height) >> 16;
    if (sr != lastSource) {
      const uint8_t* source = glyph + sr * width;
      bits = 0;
      for (int c = 0; c < kSide; ++c) bits |= uint64_t{source[sourceColumn[c]] == 0} << c;
      lastSource = sr;
    }
    ink->rows[r] = bits;
  }
}

void TransposeGlyphBits(const GlyphBits& in, GlyphBits* out) {
  std::memcpy(out->rows, in.rows, sizeof out->rows);
  uint64_t* a = out->rows;
  // Swap the off-diagonal blocks of 32, 16, ... 1 lines: at each size j the
  // high j bits of row k change places with the low j bits of row k + j.
  uint64_t m = 0x00000000FFFFFFFFull;
  for (int j = 32; j != 0; j >>= 1, m ^= m << j) {
    for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
      const uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
      a[k] ^= t << j;
      a[k | j] ^= t;
    }
  }
}

GLYPH_BITS_CLONE
void MeasureGlyphBits(const GlyphBits& ink, uint8_t* out64, uint8_t* out196, uint8_t* out144) {
  GlyphBits inkColumns;
  TransposeGlyphBits(ink, &inkColumns);
  MarginBits(ink, inkColumns, out64);
  StrokeBits(ink, out64 + 48, 0);
  StrokeBits(inkColumns, out64 + 48, kFeatureBands);
  GlyphBits planes[4];
  ContourDirectionBits(ink, planes);
  ZoneBits(planes, out196, 7);
  ZoneBits(planes, out144, 6);
}

}  // namespace engine
