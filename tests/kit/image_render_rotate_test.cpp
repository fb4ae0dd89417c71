// Upright, sized and fitted redraws of tagged images, and cropping.
#include "kit/image_render_rotate.h"

#include <gtest/gtest.h>

#include "tests/kit/kit_fixture.h"

namespace {

using platform::ImageOrientation;
using platform::ImageRef;
using platform::PixelBuffer;
using platform::PixelFormat;

// A w x h bitmap whose pixel (x, y) has red = x, green = y (both mod 256),
// blue 7, tagged `o`.
ImageRef Gradient(int w, int h, ImageOrientation o = ImageOrientation::kUp) {
  PixelBuffer px = PixelBuffer::Make(w, h, PixelFormat::kRGBA8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = px.row(y) + 4 * x;
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 7;
      p[3] = 255;
    }
  }
  return platform::Image::Make(std::move(px), 1, o);
}

// Red and green of pixel (x, y) of an image's bitmap.
std::pair<int, int> RedGreen(const ImageRef& image, int x, int y) {
  // Converts the whole bitmap on each call, whatever its format, so use it for single probes and
  // not in a loop over pixels.
  const PixelBuffer px = image->pixelsAs(PixelFormat::kRGBA8);
  const uint8_t* p = px.row(y) + 4 * x;
  return {p[0], p[1]};
}

class ImageRenderRotateTest : public kittest::KitTest {};

TEST_F(ImageRenderRotateTest, UprightRedrawOfEachTag) {
  // Where the source pixel (x, y) of a 4 x 3 bitmap lands, as (column, row)
  // of the upright result, for the source's top-left and bottom-right.
  struct Case {
    ImageOrientation tag;
    int width, height;
    std::pair<int, int> topLeftAt, bottomRightAt;
  } const kCases[] = {
      {ImageOrientation::kUp, 4, 3, {0, 0}, {3, 2}},
      {ImageOrientation::kUpMirrored, 4, 3, {3, 0}, {0, 2}},
      {ImageOrientation::kDown, 4, 3, {3, 2}, {0, 0}},
      {ImageOrientation::kDownMirrored, 4, 3, {0, 2}, {3, 0}},
      {ImageOrientation::kRight, 3, 4, {2, 0}, {0, 3}},
      {ImageOrientation::kLeft, 3, 4, {0, 3}, {2, 0}},
      {ImageOrientation::kRightMirrored, 3, 4, {2, 3}, {0, 0}},  // transverse
      {ImageOrientation::kLeftMirrored, 3, 4, {0, 0}, {2, 3}},   // transpose
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.tag));
    // The temporary image lives until the end of this statement, so the raw pointer stays valid
    // for the whole call.
    ImageRef out = kit::convertImage2OritationAsDefault(Gradient(4, 3, c.tag).get());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->pixelWidth(), c.width);
    EXPECT_EQ(out->pixelHeight(), c.height);
    EXPECT_EQ(out->orientation(), ImageOrientation::kUp);
    // The gradient makes each pixel carry its own source position, so (0, 0) and (3, 2) identify
    // the two corners. For kRight the source pixel (x, y) lands at (2 - y, x): the top-left goes
    // to (2, 0) and the bottom-right to (0, 3). Together with the size, the two corners tell all
    // eight tags apart.
    EXPECT_EQ(RedGreen(out, c.topLeftAt.first, c.topLeftAt.second), std::make_pair(0, 0));
    EXPECT_EQ(RedGreen(out, c.bottomRightAt.first, c.bottomRightAt.second), std::make_pair(3, 2));
  }
  EXPECT_EQ(kit::convertImage2OritationAsDefault(nullptr), nullptr);
}

TEST_F(ImageRenderRotateTest, UprightRedrawOfAFullSizePhoto) {
  // The sides swap for a quarter turn. Only the size is checked, since the gradient repeats after
  // 256 pixels and a probe would be ambiguous.
  ImageRef right = kit::convertImage2OritationAsDefault(Gradient(3264, 2448, ImageOrientation::kRight).get());
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->pixelWidth(), 2448);
  EXPECT_EQ(right->pixelHeight(), 3264);
  ImageRef source = Gradient(326, 245);
  ImageRef up = kit::convertImage2OritationAsDefault(source.get());
  ASSERT_NE(up, nullptr);
  // An image already upright must come back byte for byte, so any resampling or shift by a pixel
  // would show.
  EXPECT_EQ(up->pixelsAs(PixelFormat::kRGBA8).pixels, source->bitmap().pixels);
}

TEST_F(ImageRenderRotateTest, TargetSizeStretchesOrLaysAPortraitOnItsSide) {
  ImageRef portrait = Gradient(1000, 2000);
  ImageRef side = kit::convertImage2DefaultOritation(portrait.get(), {640, 384}, true);
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->pixelWidth(), 640);
  EXPECT_EQ(side->pixelHeight(), 384);
  // Turned a quarter counterclockwise: the source's top row is the left
  // column, its left column the bottom row.
  EXPECT_LT(RedGreen(side, 0, 383).second, 5);
  // The bottom-left pixel now comes from the source's top-left, so red and green are both near 0.
  // Without the turn it would come from the bottom-left, with a green of about 1999 mod 256 = 207.
  EXPECT_LT(RedGreen(side, 0, 383).first, 5);
  // This corner is the source's bottom-right, whose red is 999 mod 256 = 231.
  EXPECT_LT(RedGreen(side, 639, 0).first, 255);
  // With the last argument false the portrait is not turned, only squeezed. About 2000 / 384 = 5.2
  // source rows share one result row, so the green at the top is a small average and not exactly
  // 0.
  ImageRef squeezed = kit::convertImage2DefaultOritation(portrait.get(), {640, 384}, false);
  ASSERT_NE(squeezed, nullptr);
  EXPECT_EQ(squeezed->pixelWidth(), 640);
  EXPECT_LT(RedGreen(squeezed, 0, 0).second, 6);  // the source's top stays on top
  // A tagged picture is made upright first; a landscape one is never turned.
  ImageRef tagged = kit::convertImage2DefaultOritation(Gradient(2000, 1000, ImageOrientation::kRight).get(),
                                                       {110, 110}, false);
  ASSERT_NE(tagged, nullptr);
  EXPECT_EQ(tagged->pixelWidth(), 110);
  // A target with a zero side gives no image.
  EXPECT_EQ(kit::convertImage2DefaultOritation(portrait.get(), {0, 10}, true), nullptr);
}

TEST_F(ImageRenderRotateTest, FittingSizesAndCentring) {
  struct Case {
    int w, h;
    ImageOrientation tag;
    int outW, outH;
  } const kCases[] = {
      {3000, 2000, ImageOrientation::kUp, 1024, 682},
      {1500, 2000, ImageOrientation::kUp, 768, 1024},
      {200, 100, ImageOrientation::kUp, 320, 320},
      {3264, 2448, ImageOrientation::kRight, 768, 1024},
  };
  // The longer side is brought down to 1024 and the other follows, cut to whole pixels: 2000 *
  // 1024 / 3000 = 682.67 becomes 682. The kRight photo is measured upright, as 2448 x 3264, which
  // gives 768 x 1024. The 200 x 100 picture is below the minimum and gets a 320 x 320 canvas.
  for (const Case& c : kCases) {
    ImageRef out = kit::rotateImageToMaxmumSize(Gradient(c.w, c.h, c.tag).get(), 1024, 320, std::nullopt);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->pixelWidth(), c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(out->pixelHeight(), c.outH) << c.w << "x" << c.h;
  }
}

TEST_F(ImageRenderRotateTest, ASmallPictureSitsCentredOnTheCanvasColour) {
  // The picture keeps its size and is centred: (320 - 200) / 2 = 60 columns on the left and (320 -
  // 100) / 2 = 110 rows above. It covers columns 60 to 259 and rows 110 to 209.
  ImageRef out = kit::rotateImageToMaxmumSize(Gradient(200, 100).get(), 1024, 320, platform::WhiteColor());
  ASSERT_NE(out, nullptr);
  const PixelBuffer px = out->pixelsAs(PixelFormat::kRGBA8);
  // Blue tells picture from canvas, because the gradient has 7 in each pixel and white has 255.
  auto blue = [&](int x, int y) { return px.row(y)[4 * x + 2]; };
  EXPECT_EQ(blue(60, 110), 7);    // the picture's first pixel
  EXPECT_EQ(blue(259, 209), 7);   // and its last
  EXPECT_EQ(blue(59, 110), 255);  // white around it
  EXPECT_EQ(blue(60, 109), 255);
  EXPECT_EQ(blue(260, 209), 255);
  EXPECT_EQ(blue(259, 210), 255);
  EXPECT_EQ(RedGreen(out, 60, 110), std::make_pair(0, 0));
  ImageRef black = kit::rotateImageToMaxmumSize(Gradient(200, 100).get(), 1024, 320, std::nullopt);
  // With no colour given, the canvas has no blue, unlike the white one above.
  EXPECT_EQ(black->pixelsAs(PixelFormat::kRGBA8).row(0)[2], 0);
  EXPECT_EQ(kit::rotateImageToMaxmumSize(nullptr, 1024, 320, std::nullopt), nullptr);
}

TEST_F(ImageRenderRotateTest, PlainRedrawDropsTransparency) {
  PixelBuffer px = PixelBuffer::Make(2, 1, PixelFormat::kRGBA8);
  // One opaque red pixel and one fully transparent green pixel. The green must vanish into opaque
  // black, so the result keeps no trace of colour hidden under zero alpha.
  px.pixels = {255, 0, 0, 255, 0, 255, 0, 0};
  ImageRef out = kit::renderImage(platform::Image::Make(std::move(px)).get());
  ASSERT_NE(out, nullptr);
  const PixelBuffer rgba = out->pixelsAs(PixelFormat::kRGBA8);
  EXPECT_EQ(rgba.pixels, (platform::PixelBytes{255, 0, 0, 255, 0, 0, 0, 255}));
  EXPECT_EQ(kit::renderImage(nullptr), nullptr);
}

TEST_F(ImageRenderRotateTest, CropScalesPointsByTheScreen) {
  ImageRef image = Gradient(200, 150);
  struct Case {
    double scale;
    platform::Rect rect;
    int x, y, w, h;
  } const kCases[] = {
      {2, {{10, 10}, {50, 50}}, 20, 20, 100, 100},
      {1, {{10, 10}, {50, 50}}, 10, 10, 50, 50},
      {2, {{80, 60}, {50, 50}}, 160, 120, 40, 30},  // clipped to the bitmap
  };
  for (const Case& c : kCases) {
    // The crop rectangle is in points and is multiplied by this scale. At scale 2, {80, 60}
    // becomes pixel (160, 120), and the 100 x 100 asked for is cut to 200 - 160 = 40 by 150 - 120
    // = 30.
    platform::ui::SetMainScreen({{320, 568}, c.scale});
    ImageRef out = kit::crop(image.get(), c.rect);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->pixelWidth(), c.w);
    EXPECT_EQ(out->pixelHeight(), c.h);
    // The result is counted in pixels, so its scale stays 1 even when the screen's is 2.
    EXPECT_EQ(out->scale(), 1);
    // Both sides of the source are below 256, so the colour of the first pixel gives the exact
    // origin of the crop.
    EXPECT_EQ(RedGreen(out, 0, 0), std::make_pair(c.x, c.y));
  }
  // The origin lies outside the bitmap, so nothing is left after clipping and the result is null,
  // not an empty image.
  EXPECT_EQ(kit::crop(image.get(), {{300, 300}, {10, 10}}), nullptr);
  EXPECT_EQ(kit::crop(nullptr, {{0, 0}, {10, 10}}), nullptr);
}

}  // namespace
