// Colour card enhancement.
//
//   Card picture
//     int EnhanceCardImage()   warp, stretch, whitening of a light card
//
//   Colour spaces
//     int RgbToHsv()           hue x 256 in degrees, relative saturation x 256
//     int HsvToRgb()           the inverse, with a white marker
//
//   Value-plane filters
//     int SigmoidContrast()    soft threshold against a wide local mean
//     int SmoothDarkPixels()   small box mean, dark interior deepened
//
// Local means come from summed-area tables, so every filter is one pass
// whatever its window (201 x 201 for the sigmoid contrast). The expensive
// smoothing of the value plane runs at half resolution.

#include "engine/image/colour_card.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/image/binarize.h"
#include "engine/image/grey_image.h"
#include "engine/image/warp.h"

namespace engine {

namespace {

std::array<float, 511> MakeSigmoidTable() {
  std::array<float, 511> table{};
  for (int i = 0; i < 511; ++i)
    table[i] = static_cast<float>(1.0 / (std::exp((i - 255) * 0.125) + 1.0));
  return table;
}

bool ValidColourSize(int rows, int cols) {
  return rows > 0 && cols > 0 && static_cast<int64_t>(rows) * cols <= INT_MAX / 4;
}

// Summed-area table: s[y * cols + x] = sum of pixels at rows <= y, columns <= x.
std::vector<int64_t> SummedArea(const uint8_t* image, int rows, int cols) {
  std::vector<int64_t> s(static_cast<size_t>(rows) * cols);
  for (int y = 0; y < rows; ++y) {
    int64_t rowSum = 0;
    for (int x = 0; x < cols; ++x) {
      rowSum += image[static_cast<size_t>(y) * cols + x];
      s[static_cast<size_t>(y) * cols + x] =
          rowSum + (y > 0 ? s[static_cast<size_t>(y - 1) * cols + x] : 0);
    }
  }
  return s;
}

// Mean of rows y0 + 1 .. y1 and columns x0 + 1 .. x1, two truncating
// divisions; 0 when the box is empty.
int BoxMean(const std::vector<int64_t>& s, int cols, int y0, int y1, int x0, int x1) {
  if (y1 - y0 == 0 || x1 - x0 == 0) return 0;
  auto at = [&](int y, int x) { return s[static_cast<size_t>(y) * cols + x]; };
  const int64_t sum = at(y1, x1) + at(y0, x0) - at(y1, x0) - at(y0, x1);
  return static_cast<int>((sum / (y1 - y0)) / (x1 - x0));
}

// Copies byte `channel` of every pixel of a 3-byte image into plane.
void SplitChannel(const uint8_t* image, size_t pixels, int channel, uint8_t* plane) {
  for (size_t i = 0; i < pixels; ++i) plane[i] = image[3 * i + channel];
}

}  // namespace

const std::array<float, 511> SigmoidTable = MakeSigmoidTable();

/*
 * RgbToHsv
 *   image       3-byte pixels: red byte 2, green byte 1, blue byte 0
 *   hue         receives degrees x 256 (0 .. 92,159)
 *   saturation  receives (max - min) x 256 / max, at least 1 (0 for black)
 *   value       receives the channel maximum
 * Returns 1; -5 for a missing buffer; -1 for a bad size.
 *
 * Notes:
 *   1. A grey pixel gets hue 60 degrees (15,360) and saturation 1, so it takes
 *      the yellow sector on the way back and only the blue channel loses one
 *      level there.
 *   2. The sector offsets are 0 (red maximum, checked first), 2 (green) and 4
 *      (blue) sixths of a turn, with the numerators (G - B), (B - R) and
 *      (R - G): the hue of pure blue is 240 degrees and of pure green 120.
 */
int RgbToHsv(const uint8_t* image, int rows, int cols, int* hue, int* saturation,
             uint8_t* value) {
  if (image == nullptr || hue == nullptr || saturation == nullptr || value == nullptr) return -5;
  if (!ValidColourSize(rows, cols)) return -1;
  const size_t n = static_cast<size_t>(rows) * cols;
  for (size_t i = 0; i < n; ++i) {
    const int b = image[3 * i], g = image[3 * i + 1], r = image[3 * i + 2];
    const int v = std::max(r, std::max(g, b));
    const int d = v - std::min(r, std::min(g, b));
    value[i] = static_cast<uint8_t>(v);
    if (v == 0) {
      hue[i] = 0;
      saturation[i] = 0;
      continue;
    }
    if (d == 0) {
      hue[i] = 15360;
      saturation[i] = 1;
      continue;
    }
    saturation[i] = std::max(1u, (static_cast<unsigned>(d) * 256u) / static_cast<unsigned>(v));
    int sector;
    if (r == v)
      sector = ((g - b) * 256) / d;
    else if (g < v)
      sector = ((r - g) * 256) / d + 1024;  // blue is the maximum
    else
      sector = ((b - r) * 256) / d + 512;  // green is the maximum
    hue[i] = sector * 60 + (sector < 0 ? 92160 : 0);
  }
  return 1;
}

/*
 * HsvToRgb
 *   image       receives 3-byte pixels: red byte 2, green byte 1, blue byte 0
 *   hue, saturation, value   as RgbToHsv gives them; hue and saturation -1 with
 *               value 255 mark a pixel to be painted white
 * Returns 1; -5 for a missing buffer; -1 for a bad size.
 *
 * Notes:
 *   1. Sector k = trunc(H / 60) and fraction r = H / 60 - k of H = hue / 256
 *      degrees; the channels are v, trunc(v (1 - S)), trunc(v (1 - S r)) and
 *      trunc(v (1 - S (1 - r))) with S = saturation / 256.
 */
int HsvToRgb(uint8_t* image, int rows, int cols, const int* hue, const int* saturation,
             const uint8_t* value) {
  if (image == nullptr || hue == nullptr || saturation == nullptr || value == nullptr) return -5;
  if (!ValidColourSize(rows, cols)) return -1;
  const size_t n = static_cast<size_t>(rows) * cols;
  for (size_t i = 0; i < n; ++i) {
    const int h = hue[i], s = saturation[i], v = value[i];
    int r, g, b;
    if (h == -1 && s == -1 && v == 255) {
      r = g = b = 255;
    } else if (s <= 0) {
      r = g = b = v;
    } else {
      float big = static_cast<float>(h) / 256.0f;
      if (big >= 360.0f) big = 0.0f;
      const int k = static_cast<int>(big / 60.0f);
      const float frac = big / 60.0f - static_cast<float>(k);
      const double sat = s / 256.0;
      const int p = static_cast<int>(v * (1.0 - sat));
      const int q = static_cast<int>(v * (1.0 - sat * frac));
      const int t = static_cast<int>(v * (1.0 - sat * (1.0 - frac)));
      switch (k) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
      }
    }
    image[3 * i] = static_cast<uint8_t>(std::clamp(b, 0, 255));
    image[3 * i + 1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
    image[3 * i + 2] = static_cast<uint8_t>(std::clamp(r, 0, 255));
  }
  return 1;
}

/*
 * SigmoidContrast
 *   image       grey image, rows x cols, changed in place
 * Returns 1; -5 missing; -1 bad size.
 *
 * Notes:
 *   1. The local mean covers up to 100 pixels on every side (rows
 *      max(0, y - 100) + 1 .. min(rows - 1, y + 100), likewise for columns).
 *   2. t = 80 % of the mean minus the pixel, at most 255; the pixel becomes
 *      255 * SigmoidTable[t + 255] (index 0 below -255): pixels well above 80 %
 *      of their surroundings turn white, those well below black.
 */
int SigmoidContrast(uint8_t* image, int rows, int cols) {
  if (image == nullptr) return -5;
  if (!ValidColourSize(rows, cols)) return -1;
  const std::vector<int64_t> s = SummedArea(image, rows, cols);
  for (int y = 0; y < rows; ++y) {
    const int y0 = std::max(0, y - 100), y1 = std::min(rows - 1, y + 100);
    for (int x = 0; x < cols; ++x) {
      const int x0 = std::max(0, x - 100), x1 = std::min(cols - 1, x + 100);
      const int mean = BoxMean(s, cols, y0, y1, x0, x1);
      uint8_t& pixel = image[static_cast<size_t>(y) * cols + x];
      const int t = std::min(255, (mean * 80) / 100 - pixel);
      const int index = (t < -255) ? 0 : t + 255;
      pixel = static_cast<uint8_t>(static_cast<int>(255.0f * SigmoidTable[index]));
    }
  }
  return 1;
}

/*
 * SmoothDarkPixels
 *   plane       one colour plane, rows x cols, changed in place
 * Returns 1; -5 missing; -1 bad size.
 *
 * Notes:
 *   1. Each pixel becomes the mean of rows max(0, y - 1) + 1 .. min(rows - 1,
 *      y + 1) and columns likewise: itself and its right and lower neighbours
 *      inside the image. Every mean is read from the plane as it was.
 *   2. Dark means (below 128) more than rows / 20 + 1 pixels from every border
 *      are deepened to 95 %, which makes the print stand out after whitening.
 */
int SmoothDarkPixels(uint8_t* plane, int rows, int cols) {
  if (plane == nullptr) return -5;
  if (!ValidColourSize(rows, cols)) return -1;
  const int a = rows / 20 + 1;
  const std::vector<int64_t> s = SummedArea(plane, rows, cols);
  for (int y = 0; y < rows; ++y) {
    const int y0 = std::max(0, y - 1), y1 = std::min(rows - 1, y + 1);
    for (int x = 0; x < cols; ++x) {
      const int x0 = std::max(0, x - 1), x1 = std::min(cols - 1, x + 1);
      const int mean = BoxMean(s, cols, y0, y1, x0, x1);
      const bool interior = y > a && x > a && rows - y > a && cols - x > a;
      plane[static_cast<size_t>(y) * cols + x] = static_cast<uint8_t>(
          (mean < 128 && interior) ? static_cast<int>(mean * 0.95) : mean);
    }
  }
  return 1;
}

/*
 * EnhanceCardImage
 *   image       colour preview (rows mirrored as the kit hands it over), rows x
 *               cols x 3 bytes; byte 0 is read as red. Receives the card.
 *   corners     the card's corners in the preview, as the corner search gave them
 * Returns 1; -5 for a missing image or corners; -1 with the image unchanged
 *   when the card would not fit or the size cannot be halved, or when the
 *   corners give no usable warp.
 *
 * Notes:
 *   1. The card is warped to H' = trunc(cols * 0.6) rows x cols (576 x 960
 *      for the kit's preview) and each channel stretched so that 0.1 % of the
 *      pixels turn black and 6 % white. The result replaces the start of the
 *      buffer, bytes 0 and 2 exchanged against the input.
 *   2. Whitening is for light, plain cards only: when more than 20 % of the
 *      pixels are darker than their surroundings, or more than half are light
 *      and saturated, the stretched picture is kept as it is.
 *   3. Otherwise light unsaturated pixels become white, the band of H' / 20 + 1
 *      pixels along the border fades to white, and the value of the rest comes
 *      from a retinex-smoothed, sigmoid-contrasted value plane computed at half
 *      resolution; a small box mean then softens every channel.
 *   4. The output must fit in the input (H' <= rows), and H' and cols must be
 *      even so that halving and doubling the value plane stay inside it; the
 *      filters also need at least 16 columns and rows.
 */
int EnhanceCardImage(uint8_t* image, int rows, int cols, const cardCornerPoints* corners) {
  if (image == nullptr || corners == nullptr) return -5;
  if (!ValidColourSize(rows, cols) || static_cast<int64_t>(rows) * cols > INT_MAX / 3) return -1;
  const int outRows = static_cast<int>(cols * 0.6);
  if (outRows > rows || outRows < 16 || cols < 16 || outRows % 2 != 0 || cols % 2 != 0)
    return -1;
  for (float v : corners->v)
    if (!std::isfinite(v)) return -1;

  const size_t inPixels = static_cast<size_t>(rows) * cols;
  const size_t n = static_cast<size_t>(outRows) * cols;
  std::vector<uint8_t> planes[3];
  for (int c = 0; c < 3; ++c) {
    planes[c].resize(std::max(inPixels, n));
    SplitChannel(image, inPixels, c, planes[c].data());
    if (WarpPerspective(planes[c].data(), rows, cols, corners, outRows, cols) != 1) return -1;
    StretchContrast(planes[c].data(), outRows, cols, 0.001, 0.06);
  }
  // The warp stores the card turned by 180 degrees: read it backwards.
  for (size_t i = 0; i < n; ++i) {
    image[3 * i + 2] = planes[0][n - 1 - i];
    image[3 * i + 1] = planes[1][n - 1 - i];
    image[3 * i] = planes[2][n - 1 - i];
  }

  std::vector<int> hue(n), saturation(n);
  std::vector<uint8_t> value(n), background(n), smooth(n), half(n / 4);
  RgbToHsv(image, outRows, cols, hue.data(), saturation.data(), value.data());
  background = value;
  AdaptiveThreshold(background.data(), outRows, cols);
  Downsample2x(value.data(), outRows / 2, cols / 2, half.data());
  EnhanceRetinex(half.data(), outRows / 2, cols / 2, 1.0);
  SigmoidContrast(half.data(), outRows / 2, cols / 2);
  Upsample2x(half.data(), outRows, cols, smooth.data());

  size_t dark = 0, colourful = 0;
  for (size_t i = 0; i < n; ++i) {
    if (background[i] == 0) ++dark;
    if (background[i] == 255 && saturation[i] > 70) ++colourful;
  }
  if (static_cast<double>(dark) > 0.2 * static_cast<double>(n) ||
      static_cast<double>(colourful) > 0.5 * static_cast<double>(n))
    return 1;

  const int band = outRows / 20 + 1;
  for (int i = 0; i < outRows; ++i) {
    for (int j = 0; j < cols; ++j) {
      const size_t p = static_cast<size_t>(i) * cols + j;
      const bool inside = i >= band && i < outRows - band && j >= band && j < cols - band;
      bool white;
      if (inside) {
        white = saturation[p] <= 70 && background[p] == 255;
      } else {
        white = background[p] == 255;
        if (!white) {
          const float f = static_cast<float>(band);
          float t = 1.0f;
          if (i < band) t = std::min(t, static_cast<float>(i) / f);
          if (j < band) t = std::min(t, static_cast<float>(j) / f);
          if (cols - 1 - j < band) t = std::min(t, static_cast<float>(cols - 1 - j) / f);
          if (outRows - 1 - i < band) t = std::min(t, static_cast<float>(outRows - 1 - i) / f);
          smooth[p] = static_cast<uint8_t>(static_cast<int>(
              t * smooth[p] + static_cast<float>(static_cast<int>((1.0f - t) * 255.0f))));
        }
      }
      if (white) {
        hue[p] = -1;
        saturation[p] = -1;
        smooth[p] = 255;
      }
    }
  }
  HsvToRgb(image, outRows, cols, hue.data(), saturation.data(), smooth.data());

  for (int c = 0; c < 3; ++c) {
    SplitChannel(image, n, c, planes[c].data());
    SmoothDarkPixels(planes[c].data(), outRows, cols);
    for (size_t i = 0; i < n; ++i) image[3 * i + c] = planes[c][i];
  }
  return 1;
}

}  // namespace engine
