// Pixel format conversions.
#include <gtest/gtest.h>

#include <random>

#include "platform/foundation/image.h"

namespace platform {
namespace {

TEST(PixelConversionTest, RgbToGreyIsTheTruncatedWeightedSumOfEveryPixel) {
  // Every mix of low and high channel values, then random ones; widths that
  // fill whole vectors and leave a tail of every length.
  for (int width : {256, 253, 7, 1}) {
    PixelBuffer rgb = PixelBuffer::Make(width, 40, PixelFormat::kRGB8);
    std::mt19937 rng(static_cast<uint32_t>(width));
    for (int y = 0; y < rgb.height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint8_t* p = rgb.row(y) + 3 * x;
        if (y < 8) {
          for (int c = 0; c < 3; ++c) p[c] = (y >> c) & 1 ? 255 - x % 3 : x % 3;
        } else {
          for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(rng());
        }
      }
    }
    const PixelBuffer grey = ConvertPixels(rgb, PixelFormat::kGrey8);
    // The same pixels through another source format take the general loop.
    const PixelBuffer viaRgba = ConvertPixels(ConvertPixels(rgb, PixelFormat::kRGBA8), PixelFormat::kGrey8);
    ASSERT_EQ(grey.format, PixelFormat::kGrey8);
    EXPECT_EQ(grey.pixels, viaRgba.pixels) << width;
    for (int y = 0; y < rgb.height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint8_t* p = rgb.row(y) + 3 * x;
        ASSERT_EQ(grey.row(y)[x], (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000) << width << ": " << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace platform
