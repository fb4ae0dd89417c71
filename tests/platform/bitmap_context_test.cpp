#include "platform/foundation/bitmap_context.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// A w x h RGBA bitmap whose pixel (x, y) has red x*10+1, green y*10+1.
ImageRef Numbered(int w, int h) {
  PixelBuffer b = PixelBuffer::Make(w, h, PixelFormat::kRGBA8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b.row(y) + x * 4;
      p[0] = static_cast<uint8_t>(x * 10 + 1);
      p[1] = static_cast<uint8_t>(y * 10 + 1);
      p[2] = 0;
      p[3] = 255;
    }
  }
  return Image::Make(std::move(b));
}

// Which source pixel landed at (x, y) of the result, as (sx, sy).
std::pair<int, int> Source(const PixelBuffer& b, int x, int y) {
  const uint8_t* p = b.row(y) + x * 4;
  return {(p[0] - 1) / 10, (p[1] - 1) / 10};
}

TEST(BitmapContextTest, IdentityDrawCopiesPixelsExactly) {
  ImageRef img = Numbered(5, 3);
  auto c = BitmapContext::Create(5, 3);
  c->drawImage(MakeRect(0, 0, 5, 3), img.get());
  EXPECT_EQ(c->pixels().pixels, img->bitmap().pixels);
}

TEST(BitmapContextTest, UprightRedrawFollowsTheOrientationTag) {
  struct Case {
    ImageOrientation tag;
    // Source pixel found at the result's top-left and top-right corners.
    std::pair<int, int> top_left, top_right;
  };
  // Bitmap 3 x 2. Right: the bitmap's top row becomes the right column.
  const Case kCases[] = {
      {ImageOrientation::kUp, {0, 0}, {2, 0}},
      {ImageOrientation::kUpMirrored, {2, 0}, {0, 0}},
      {ImageOrientation::kDown, {2, 1}, {0, 1}},
      {ImageOrientation::kRight, {0, 1}, {0, 0}},
      {ImageOrientation::kLeft, {2, 0}, {2, 1}},
      {ImageOrientation::kRightMirrored, {2, 1}, {2, 0}},  // mirrored first, then as Right
  };
  ImageRef img = Numbered(3, 2);
  for (const Case& k : kCases) {
    bool sideways = IsSideways(k.tag);
    int W = sideways ? 2 : 3, H = sideways ? 3 : 2;
    auto c = BitmapContext::Create(W, H);
    c->concatCTM(OrientationTransform(k.tag, W, H, nullptr));
    c->drawImage(MakeRect(0, 0, 3, 2), img.get());
    EXPECT_EQ(Source(c->pixels(), 0, 0), k.top_left) << static_cast<int>(k.tag);
    EXPECT_EQ(Source(c->pixels(), W - 1, 0), k.top_right) << static_cast<int>(k.tag);
  }
}

TEST(BitmapContextTest, QuarterTurnAboutTheCentreKeepsEveryPixel) {
  // Turn a 4 x 2 bitmap clockwise on screen: translate to the centre,
  // rotate, flip y, draw centred, in a top-left-origin image context.
  ImageRef img = Numbered(4, 2);
  auto ctx = ImageContext::Begin(Size{2, 4}, false, 1);
  BitmapContext& c = ctx->context();
  c.translateCTM(1, 2);
  c.rotateCTM(M_PI / 2);
  c.scaleCTM(1, -1);
  c.drawImage(MakeRect(-2, -1, 4, 2), img.get());
  PixelBuffer out = ConvertPixels(c.pixels(), PixelFormat::kRGBA8);
  // The former top edge is on the right.
  EXPECT_EQ(Source(out, 1, 0), std::make_pair(0, 0));
  EXPECT_EQ(Source(out, 1, 3), std::make_pair(3, 0));
  EXPECT_EQ(Source(out, 0, 0), std::make_pair(0, 1));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(out.row(y)[x * 4 + 3], 255);
  }
}

TEST(BitmapContextTest, ImageContextDrawsIntoRectanglesWithATopLeftOrigin) {
  ImageRef img = Numbered(2, 2);
  auto ctx = ImageContext::Begin(Size{4, 4}, true, 1);
  ctx->fillRect(MakeRect(0, 0, 4, 4), WhiteColor());
  ctx->drawImageInRect(img.get(), MakeRect(2, 0, 2, 2));  // top-right quarter
  ImageRef out = ctx->image();
  EXPECT_EQ(out->bitmap().format, PixelFormat::kBGRA8);
  PixelBuffer b = out->pixelsAs(PixelFormat::kRGBA8);
  EXPECT_EQ(Source(b, 2, 0), std::make_pair(0, 0));
  EXPECT_EQ(Source(b, 3, 1), std::make_pair(1, 1));
  EXPECT_EQ(b.row(3)[0], 255);  // untouched white
}

TEST(BitmapContextTest, ImageContextPixelsStartWithBlueGreenRed) {
  auto ctx = ImageContext::Begin(Size{1, 1}, true, 1);
  ctx->fillRect(MakeRect(0, 0, 1, 1), Color{1, 0.5, 0, 1});
  ImageRef image = ctx->image();
  const uint8_t* p = image->bitmap().pixels.data();
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 128);
  EXPECT_EQ(p[2], 255);
  EXPECT_EQ(p[3], 255);
}

TEST(BitmapContextTest, ScaleTwoContextHasTwiceThePixels) {
  auto ctx = ImageContext::Begin(Size{10, 5}, false, 2);
  ASSERT_TRUE(ctx);
  ImageRef out = ctx->image();
  EXPECT_EQ(out->pixelWidth(), 20);
  EXPECT_EQ(out->size(), (Size{10, 5}));
  EXPECT_EQ(out->bitmap().row(0)[3], 0);  // transparent until drawn
}

TEST(BitmapContextTest, ReductionAveragesTheCoveredPixels) {
  // A 4 x 4 checkerboard of 0 and 200 drawn into 2 x 2: every pixel is the mean.
  PixelBuffer b = PixelBuffer::Make(4, 4, PixelFormat::kGrey8);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) b.row(y)[x] = ((x + y) % 2) ? 200 : 0;
  }
  ImageRef img = Image::Make(std::move(b));
  auto c = BitmapContext::Create(2, 2, PixelFormat::kGrey8);
  c->drawImage(MakeRect(0, 0, 2, 2), img.get());
  for (uint8_t v : c->pixels().pixels) EXPECT_EQ(v, 100);
}

TEST(BitmapContextTest, RefusesImpossibleSizes) {
  EXPECT_EQ(BitmapContext::Create(0, 10), nullptr);
  EXPECT_EQ(BitmapContext::Create(100000, 100000), nullptr);
  EXPECT_EQ(ImageContext::Begin(Size{-1, 5}, false, 1), nullptr);
}

TEST(BitmapContextTest, NonFiniteGeometryDrawsNothing) {
  ImageRef img = Numbered(2, 2);
  auto c = BitmapContext::Create(4, 4);
  c->drawImage(MakeRect(NAN, 0, 2, 2), img.get());
  c->fillRect(MakeRect(0, 0, INFINITY, 2));
  c->scaleCTM(NAN, 1);
  c->drawImage(MakeRect(0, 0, 2, 2), img.get());
  for (uint8_t b : c->pixels().pixels) EXPECT_EQ(b, 0);
}

TEST(BitmapContextTest, SaveAndRestoreTheTransform) {
  auto c = BitmapContext::Create(4, 4);
  c->saveGState();
  c->translateCTM(2, 2);
  c->restoreGState();
  c->restoreGState();  // nothing saved: harmless
  EXPECT_TRUE(IsIdentity(c->ctm()));
}

}  // namespace
}  // namespace platform
