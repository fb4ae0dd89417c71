// card_region.cpp: the photo region around the card and its engine images.

#include "kit/card_region.h"

#include <algorithm>
#include <cmath>

#include "engine/image/ink_channel.h"
#include "kit/image_conversions.h"

namespace kit {

namespace {

using platform::PixelBuffer;
using platform::PixelFormat;

// One output sample's source pixels along an axis and their weights.
struct Taps {
  std::vector<int> first;     // per output position: index into index/weight
  std::vector<int> count;
  std::vector<int> index;     // source positions, clamped into the photo
  std::vector<float> weight;  // summing to 1 per output position
};

// Taps mapping [start, start + length) of a source axis of n pixels onto out
// positions: the covered source pixels by their overlap when shrinking,
// the two nearest by distance when enlarging.
Taps AxisTaps(double start, double length, int n, int out) {
  Taps t;
  const double step = length / out;
  for (int o = 0; o < out; ++o) {
    t.first.push_back(static_cast<int>(t.index.size()));
    if (step > 1.0) {
      const double a = start + o * step;
      const double b = a + step;
      for (int i = static_cast<int>(std::floor(a)); i < b; ++i) {
        const double overlap = std::min(b, i + 1.0) - std::max(a, static_cast<double>(i));
        if (overlap <= 0) continue;
        t.index.push_back(std::clamp(i, 0, n - 1));
        t.weight.push_back(static_cast<float>(overlap / step));
      }
    } else {
      const double u = start + (o + 0.5) * step - 0.5;
      const int i = static_cast<int>(std::floor(u));
      const float f = static_cast<float>(u - i);
      t.index.push_back(std::clamp(i, 0, n - 1));
      t.weight.push_back(1.0f - f);
      t.index.push_back(std::clamp(i + 1, 0, n - 1));
      t.weight.push_back(f);
    }
    t.count.push_back(static_cast<int>(t.index.size()) - t.first.back());
  }
  return t;
}

// The horizontal pass of one source row: out[o * channels + c] is the sum of
// weight[k] * row[index[k] * bpp + c] over output o's taps, in tap order,
// in floats. kChannels: channels as a constant (0: runtime). Two taps for
// every output (an enlargement) take their own loop, the same sums: 0 plus the
// first product is that product exactly (the products are not negative).
template <int kChannels>
void ResampleAcross(const uint8_t* row, int bpp, int runtimeChannels, const Taps& t, bool twoTaps, float* out) {
  const int channels = kChannels > 0 ? kChannels : runtimeChannels;
  const int outW = static_cast<int>(t.first.size());
  const int* first = t.first.data();
  const int* count = t.count.data();
  const int* index = t.index.data();
  const float* weight = t.weight.data();
  if (twoTaps) {
    for (int o = 0; o < outW; ++o) {
      const uint8_t* a = row + static_cast<size_t>(index[2 * o]) * bpp;
      const uint8_t* b = row + static_cast<size_t>(index[2 * o + 1]) * bpp;
      const float wa = weight[2 * o], wb = weight[2 * o + 1];
      for (int c = 0; c < channels; ++c) out[o * channels + c] = wa * a[c] + wb * b[c];
    }
    return;
  }
  if constexpr (kChannels > 0) {
    // The channels' sums side by side, each in tap order.
    for (int o = 0; o < outW; ++o) {
      float sum[kChannels] = {};
      for (int k = first[o]; k < first[o] + count[o]; ++k) {
        const uint8_t* p = row + static_cast<size_t>(index[k]) * bpp;
        for (int c = 0; c < kChannels; ++c) sum[c] += weight[k] * p[c];
      }
      for (int c = 0; c < kChannels; ++c) out[o * kChannels + c] = sum[c];
    }
  } else {
    for (int o = 0; o < outW; ++o) {
      for (int c = 0; c < channels; ++c) {
        float sum = 0;
        for (int k = first[o]; k < first[o] + count[o]; ++k) {
          sum += weight[k] * row[static_cast<size_t>(index[k]) * bpp + c];
        }
        out[o * channels + c] = sum;
      }
    }
  }
}

void ResampleAcrossAny(const uint8_t* row, int bpp, int channels, const Taps& t, bool twoTaps, float* out) {
  if (channels == 1) return ResampleAcross<1>(row, bpp, channels, t, twoTaps, out);
  if (channels == 3) return ResampleAcross<3>(row, bpp, channels, t, twoTaps, out);
  ResampleAcross<0>(row, bpp, channels, t, twoTaps, out);
}

// acc[i] (+)= w * row[i]: the vertical pass, one tap at a time, so that every
// output adds its taps in order; the first tap sets acc (0 plus a product that
// is not negative is that product). Also compiled for AVX2, chosen at load
// time: the same float operations at any width (no fused multiply-add).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void AddWeightedRow(const float* row, float w, bool firstTap, float* acc, size_t n) {
  if (firstTap) {
    for (size_t i = 0; i < n; ++i) acc[i] = w * row[i];
  } else {
    for (size_t i = 0; i < n; ++i) acc[i] += w * row[i];
  }
}

// out[i] := the sum rounded half away from zero, clamped to 0..255, as
// lround and a clamp give it: a float plus 0.5 is exact in a double, and the
// sums are not negative, so truncation is the floor. Also compiled for AVX2.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void RoundToBytes(const float* sums, uint8_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    out[i] = static_cast<uint8_t>(std::clamp(static_cast<double>(sums[i]) + 0.5, 0.0, 255.0));
  }
}

// The region of src (channels bytes a pixel) resampled onto outW x outH,
// channels bytes a pixel, every row mirrored as the engine reads it.
std::vector<uint8_t> ResampleMirrored(const PixelBuffer& src, int channels, const platform::Rect& region,
                                      int outW, int outH) {
  const Taps tx = AxisTaps(region.origin.x, region.size.width, src.width, outW);
  const Taps ty = AxisTaps(region.origin.y, region.size.height, src.height, outH);
  const int bpp = platform::BytesPerPixel(src.format);
  const size_t rowFloats = static_cast<size_t>(outW) * channels;
  const bool twoTaps = std::all_of(tx.count.begin(), tx.count.end(), [](int n) { return n == 2; });
  // The vertical taps of an output row span at most `window` source rows and
  // move down the photo, so a ring of that many horizontally resampled rows
  // serves them all (slot y % window) instead of a float copy of the region.
  int window = 1;
  for (int o = 0; o < outH; ++o) {
    const auto first = ty.index.begin() + ty.first[o];
    const auto [lo, hi] = std::minmax_element(first, first + ty.count[o]);
    window = std::max(window, *hi - *lo + 1);
  }
  std::vector<float> ring(static_cast<size_t>(window) * rowFloats);
  std::vector<int> held(window, -1);  // the source row in each slot
  std::vector<float> acc(rowFloats);
  std::vector<uint8_t> rounded(rowFloats);
  std::vector<uint8_t> out(static_cast<size_t>(outW) * outH * channels);
  for (int o = 0; o < outH; ++o) {
    if (ty.count[o] == 0) std::fill(acc.begin(), acc.end(), 0.0f);
    for (int k = ty.first[o]; k < ty.first[o] + ty.count[o]; ++k) {
      const int y = ty.index[k];
      const int slot = y % window;
      float* r = ring.data() + static_cast<size_t>(slot) * rowFloats;
      if (held[slot] != y) {
        ResampleAcrossAny(src.row(y), bpp, channels, tx, twoTaps, r);
        held[slot] = y;
      }
      AddWeightedRow(r, ty.weight[k], k == ty.first[o], acc.data(), rowFloats);
    }
    RoundToBytes(acc.data(), rounded.data(), rowFloats);
    // Mirror: output column x lands at outW - 1 - x.
    uint8_t* dst = out.data() + static_cast<size_t>(o) * rowFloats;
    const uint8_t* from = rounded.data();
    if (channels == 1) {
      for (int x = 0; x < outW; ++x) dst[outW - 1 - x] = from[x];
    } else if (channels == 3) {
      for (int x = 0; x < outW; ++x) {
        uint8_t* to = dst + static_cast<size_t>(outW - 1 - x) * 3;
        to[0] = from[3 * x], to[1] = from[3 * x + 1], to[2] = from[3 * x + 2];
      }
    } else {
      for (int x = 0; x < outW; ++x) {
        std::copy(from + static_cast<size_t>(x) * channels, from + static_cast<size_t>(x + 1) * channels,
                  dst + static_cast<size_t>(outW - 1 - x) * channels);
      }
    }
  }
  return out;
}

bool ValidRegion(const platform::Rect& region) {
  return std::isfinite(region.origin.x) && std::isfinite(region.origin.y) && region.size.width >= 1 &&
         region.size.height >= 1 && region.size.width < 1e6 && region.size.height < 1e6;
}

// [lo, lo + length) moved to lie inside [0, n) where it fits, else centred on it.
double PlaceAlong(double lo, double length, double n) {
  if (length >= n) return (n - length) / 2;
  return std::clamp(lo, 0.0, n - length);
}

// A point of the photo's MakeEnginePreview (aspect-fitted, centred, rows
// mirrored) in the pixels of a w x h photo.
void PreviewToPhoto(double w, double h, double px, double py, double* x, double* y) {
  const double s = std::min(kEnginePreviewCols / w, kEnginePreviewRows / h);
  const double x0 = (kEnginePreviewCols - w * s) / 2;
  const double y0 = (kEnginePreviewRows - h * s) / 2;
  *x = (kEnginePreviewCols - px - x0) / s;
  *y = (py - y0) / s;
}

}  // namespace

platform::Rect CardRegionInPhoto(const platform::Image& photo, const engine::cardCornerPoints* corners, bool* whole) {
  const double w = photo.pixelWidth();
  const double h = photo.pixelHeight();
  const bool fourByThree = std::fabs(w * 3 - h * 4) < 0.01 * w;
  *whole = fourByThree;
  // The whole photo, widened to 4:3 about its centre.
  const double fullW = std::max(w, h * 4 / 3);
  const double fullH = fullW * 3 / 4;
  const platform::Rect full{{(w - fullW) / 2, (h - fullH) / 2}, {fullW, fullH}};
  if (corners == nullptr) return full;

  double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
  for (int i = 0; i < 4; ++i) {
    double x = 0;
    double y = 0;
    PreviewToPhoto(w, h, corners->v[2 * i], corners->v[2 * i + 1], &x, &y);
    if (!std::isfinite(x) || !std::isfinite(y)) return full;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  minX = std::max(minX, 0.0);
  minY = std::max(minY, 0.0);
  maxX = std::min(maxX, w);
  maxY = std::min(maxY, h);
  const double cardW = maxX - minX;
  const double cardH = maxY - minY;
  if (!(cardW > 0) || !(cardH > 0)) return full;
  if (fourByThree && cardW >= kWholePhotoCardShare * w) return full;

  *whole = false;
  double regionW = std::max(cardW, cardH * 4 / 3) / kCardShareOfRegion;
  // A card filling the photo gets what margin the photo has, not repeated border.
  const double tight = std::max(cardW, cardH * 4 / 3) / 0.92;
  if (regionW > fullW) regionW = std::max(fullW, tight);
  const double regionH = regionW * 3 / 4;
  const double left = PlaceAlong((minX + maxX - regionW) / 2, regionW, w);
  const double top = PlaceAlong((minY + maxY - regionH) / 2, regionH, h);
  return platform::Rect{{left, top}, {regionW, regionH}};
}

bool CornersSpanPreview(const engine::cardCornerPoints& corners) {
  const float frame[8] = {0, 0, kEnginePreviewCols, 0, kEnginePreviewCols, kEnginePreviewRows, 0,
                          kEnginePreviewRows};
  for (int i = 0; i < 8; ++i) {
    if (!(std::fabs(corners.v[i] - frame[i]) <= 1.5f)) return false;
  }
  return true;
}

std::vector<uint8_t> MakeEnginePreviewOfRegion(const platform::Image& photo, const platform::Rect& region) {
  if (!ValidRegion(region) || photo.pixelWidth() <= 0 || photo.pixelHeight() <= 0) return {};
  // Red, green, blue as the first three bytes of a pixel: the photo's own
  // bitmap when it is so already, else a converted copy.
  const PixelFormat format = photo.bitmap().format;
  const bool direct = format == PixelFormat::kRGB8 || format == PixelFormat::kRGBA8;
  const PixelBuffer converted = direct ? PixelBuffer{} : photo.pixelsAs(PixelFormat::kRGBA8);
  const PixelBuffer& rgba = direct ? photo.bitmap() : converted;
  std::vector<uint8_t> rgb = ResampleMirrored(rgba, 3, region, kEnginePreviewCols, kEnginePreviewRows);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) std::swap(rgb[i], rgb[i + 2]);  // to blue, green, red
  return rgb;
}

std::vector<uint8_t> MakeEngineGreyImageOfRegion(const platform::Image& photo, const platform::Rect& region) {
  if (!ValidRegion(region) || photo.pixelWidth() <= 0 || photo.pixelHeight() <= 0) return {};
  // A card of deep colour is read in the channel that parts its print from
  // its paper (InkChannelOfRegion, engine::InkGreyOf); every other card in
  // the luma.
  const int channel = InkChannelOfRegion(photo, region);
  if (channel >= 0) {
    std::vector<uint8_t> rgb = ResampleMirrored(photo.bitmap(), 3, region, kEngineGreyCols, kEngineGreyRows);
    const size_t count = rgb.size() / 3;
    for (size_t i = 0; i < count; ++i) rgb[i] = engine::InkGreyOf(&rgb[i * 3], channel);
    rgb.resize(count);
    return rgb;
  }
  const PixelBuffer grey = photo.pixelsAs(PixelFormat::kGrey8);
  return ResampleMirrored(grey, 1, region, kEngineGreyCols, kEngineGreyRows);
}

}  // namespace kit
