/*
 * Draws a small nine-part image into a bitmap and samples pixels to tell tiling from stretching,
 * then checks the rectangles that content modes yield. The source's corners, edges and centre have
 * known colours, so a few samples show which rule placed them. The content mode test is arithmetic
 * alone and draws nothing.
 */
#include "platform/foundation/image_drawing.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A 6 x 6 image: 2-pixel red caps, and a centre whose columns alternate
// blue and white, so stretching and tiling tell themselves apart.
ImageRef NinePart(int mode) {
  PixelBuffer px = PixelBuffer::Make(6, 6, PixelFormat::kRGBA8);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      uint8_t* p = px.row(y) + x * 4;
      // The centre is columns and rows 2 and 3; column 2 is blue and column 3 white.
      bool centre = x >= 2 && x < 4 && y >= 2 && y < 4;
      bool blue = centre && x == 2;
      p[0] = centre ? (blue ? 0 : 255) : 255;
      p[1] = centre ? (blue ? 0 : 255) : 0;
      p[2] = centre ? 255 : 0;
      p[3] = 255;
    }
  }
  return Image::Make(std::move(px))->resizable({2, 2, 2, 2}, mode);
}

// Assumes four bytes per pixel and does no range check, so x and y must lie inside the bitmap.
std::array<int, 3> Rgb(const BitmapContext& ctx, int x, int y) {
  const uint8_t* p = ctx.pixels().row(y) + x * 4;
  return {p[0], p[1], p[2]};
}

TEST(ImageDrawingTest, ResizableImagesKeepCornersAndStretchOrTileTheRest) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode == 0 ? "tile" : "stretch");
    auto ctx = BitmapContext::Create(22, 22);
    // Together with the scale below this maps y to 22 - y, so the image is drawn with its top at
    // row 0 of the bitmap.
    ctx->translateCTM(0, 22);
    ctx->scaleCTM(1, -1);
    DrawImageInRect(*ctx, NinePart(mode).get(), MakeRect(0, 0, 22, 22));
    EXPECT_EQ(Rgb(*ctx, 0, 0), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(*ctx, 21, 21), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(*ctx, 2, 10), (std::array<int, 3>{0, 0, 255}));  // first centre column: blue either way
    // Tiled, the centre's columns repeat every 2 pixels; stretched, blue covers the left half.
    EXPECT_EQ(Rgb(*ctx, 4, 10), (std::array<int, 3>{0, 0, 255}));
    // The centre fills columns 2 to 19. Tiled, column 5 is offset 3, an odd one, so white;
    // stretched, blue runs from 2 to 10.
    EXPECT_EQ(Rgb(*ctx, 5, 10), mode == 0 ? (std::array<int, 3>{255, 255, 255}) : (std::array<int, 3>{0, 0, 255}));
    // Offset 16 is even, so blue when tiled, but it lies in the white right half when stretched.
    EXPECT_EQ(Rgb(*ctx, 18, 10), mode == 0 ? (std::array<int, 3>{0, 0, 255}) : (std::array<int, 3>{255, 255, 255}));
  }
}

TEST(ImageDrawingTest, ContentModesPlaceTheImage) {
  Rect bounds = MakeRect(0, 0, 100, 50);
  // The image has the same 2:1 shape as the bounds, so modes 0 and 1 give the same rectangle here.
  Size image{20, 10};
  struct Case {
    int mode;
    Rect rect;
  };
  const Case kCases[] = {
      {0, MakeRect(0, 0, 100, 50)},  {1, MakeRect(0, 0, 100, 50)},   {4, MakeRect(40, 20, 20, 10)},
      {9, MakeRect(0, 0, 20, 10)},   {12, MakeRect(80, 40, 20, 10)}, {7, MakeRect(0, 20, 20, 10)},
  };
  for (const Case& c : kCases) EXPECT_EQ(ImageRectForContentMode(image, bounds, c.mode), c.rect) << c.mode;
  // Mode 2 covers the bounds: the larger ratio, 100 / 10 = 10, gives 100 x 100, and centring puts
  // y at (50 - 100) / 2 = -25.
  EXPECT_EQ(ImageRectForContentMode({10, 10}, bounds, 2), MakeRect(0, -25, 100, 100));
}

}  // namespace
}  // namespace platform
