// The bitmap context's direct paths give exactly the general path's bytes.
#include "platform/foundation/bitmap_direct.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/foundation/bitmap_context.h"

namespace platform {
namespace {

// Fills an image with repeatable noise from the seed. In the four-channel formats the alpha bytes
// are then overwritten, with 255 or with their own index modulo 256 (3, 7, 11 and so on up to 255,
// then again from 3). Grey and RGB images have no alpha, so opaque changes nothing for them.
ImageRef RandomImage(int w, int h, PixelFormat format, uint32_t seed, bool opaque) {
  PixelBuffer b = PixelBuffer::Make(w, h, format);
  std::mt19937 rng(seed);
  for (uint8_t& v : b.pixels) v = static_cast<uint8_t>(rng());
  if (format == PixelFormat::kRGBA8 || format == PixelFormat::kBGRA8) {
    for (size_t i = 3; i < b.pixels.size(); i += 4) b.pixels[i] = opaque ? 255 : static_cast<uint8_t>(i % 256);
  }
  return Image::Make(std::move(b));
}

// One drawing: the context's pixels after it, with or without the direct paths.
struct Drawing {
  PixelFormat dst;
  AffineTransform ctm;
  Rect clip;  // user space; empty: none
  // In user space like the clip, so ctm decides where it lands in the 37 x 29 target.
  Rect rect;
};

// Runs one drawing with the direct paths switched on or off and returns the resulting pixels;
// callers compare the two runs byte for byte. The image may be null when fill is true, since that
// branch does not touch it.
PixelBuffer Draw(const Drawing& d, const Image* image, bool direct, bool fill) {
  SetBitmapDirectPaths(direct);
  auto c = BitmapContext::Create(37, 29, d.dst);
  // Something under the drawing, so that blending would show.
  c->setFillColor(Color{0.2, 0.4, 0.6, 0.5});
  // Painted before the transform and clip are applied, so it covers the whole target whatever the
  // case sets up.
  c->fillRect(MakeRect(0, 0, 37, 29));
  c->concatCTM(d.ctm);
  // Clipping comes after concatCTM because the clip is given in user space; set earlier, it would
  // ignore a flip or scale.
  if (!RectIsEmpty(d.clip)) c->clipToRect(d.clip);
  if (fill) {
    c->setFillColor(Color{0.9, 0.3, 0.1, 1});
    c->fillRect(d.rect);
    // The fractional offsets make the cleared edges cut through pixels. With a rectangle at the
    // origin and no transform, the clear spans x 2.3 to 7.8 and y 1.7 to 5.9, which tests partial
    // coverage on all four sides.
    c->clearRect(MakeRect(d.rect.origin.x + 2.3, d.rect.origin.y + 1.7, 5.5, 4.2));
  } else {
    c->drawImage(d.rect, image);
  }
  // The switch lives outside the context, so it is turned back on here or later drawings in the
  // process would keep the last setting.
  SetBitmapDirectPaths(true);
  return c->pixels();
}

TEST(BitmapDirectTest, OpaqueDrawingsGiveTheGeneralPathsBytes) {
  const PixelFormat kSources[] = {PixelFormat::kGrey8, PixelFormat::kRGB8, PixelFormat::kRGBA8, PixelFormat::kBGRA8};
  const PixelFormat kTargets[] = {PixelFormat::kGrey8, PixelFormat::kRGBA8, PixelFormat::kBGRA8};
  // Maps y to 29 - y, so the turned picture stays within the target's 29 rows; flipX does the same
  // with 37 columns.
  const AffineTransform flipY = Scale(Translate(AffineIdentity(), 0, 29), 1, -1);
  const AffineTransform flipX = Scale(Translate(AffineIdentity(), 37, 0), -1, 1);
  const struct {
    const char* name;
    AffineTransform ctm;
    Rect clip;
    Rect rect;
  } kCases[] = {
      {"copy", AffineIdentity(), {}, MakeRect(0, 0, 37, 29)},
      {"enlarged, fractional place", AffineIdentity(), {}, MakeRect(1.3, 2.6, 33.7, 25.1)},
      {"reduced by 2.7", AffineIdentity(), {}, MakeRect(0, 0, 37, 29)},
      {"reduced, clipped", AffineIdentity(), MakeRect(3.5, 4, 20, 11.2), MakeRect(-2, 1, 30, 22)},
      {"flipped rows (screen contexts)", flipY, {}, MakeRect(2, 3, 31.5, 20)},
      {"mirrored columns", flipX, {}, MakeRect(0.5, 0, 36, 29)},
      {"reduced and stretched", Scale(AffineIdentity(), 0.5, 1.5), {}, MakeRect(3, 1, 60, 18)},
      {"past the edges", AffineIdentity(), {}, MakeRect(-10, -7, 60, 45)},
  };
  for (const auto& k : kCases) {
    for (PixelFormat dst : kTargets) {
      // "reduced" cases draw a larger image into the rectangle.
      const bool reduced = std::string(k.name).find("reduced") != std::string::npos;
      for (PixelFormat srcFormat : kSources) {
        for (bool opaque : {true, false}) {
          SCOPED_TRACE(std::string(k.name) + " dst " + std::to_string(static_cast<int>(dst)) + " src " +
                       std::to_string(static_cast<int>(srcFormat)) + (opaque ? " opaque" : " translucent"));
          // 100 x 78 pixels into 37 x 29 is a reduction by about 2.7 each way, while 23 x 17 is
          // enlarged. The stretched case covers 30 x 27 target pixels, so it too reduces along
          // both axes.
          ImageRef image = RandomImage(reduced ? 100 : 23, reduced ? 78 : 17, srcFormat, 7, opaque);
          const Drawing d{dst, k.ctm, k.clip, k.rect};
          // Translucent sources go through the same comparison: turning the switch must not change
          // the bytes for them either.
          EXPECT_EQ(Draw(d, image.get(), true, false).pixels, Draw(d, image.get(), false, false).pixels);
        }
      }
      SCOPED_TRACE(std::string(k.name) + " fill, dst " + std::to_string(static_cast<int>(dst)));
      const Drawing d{dst, k.ctm, k.clip, k.rect};
      EXPECT_EQ(Draw(d, nullptr, true, true).pixels, Draw(d, nullptr, false, true).pixels);
    }
  }
}

TEST(BitmapDirectTest, CopiesAtTheSameSizeGiveTheGeneralPathsBytes) {
  // Pixels on source centres take whole-number arithmetic: every mix of the
  // three channels' low and high values, and runs of equal grey sums, into
  // grey and colour targets, upright and with rows turned over.
  // A width of 256 fills whole vectors; 253 leaves a tail of every length.
  for (int width : {256, 253}) {
    PixelBuffer b = PixelBuffer::Make(width, 96, PixelFormat::kRGB8);
    std::mt19937 rng(5);
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < width; ++x) {
        // Addresses the pixel on the assumption that rows are packed, width * 3 bytes apart with
        // no padding.
        uint8_t* p = b.pixels.data() + (static_cast<size_t>(y) * width + x) * 3;
        // Three bands of 32 rows: first red and green rise with x while blue falls, then green
        // turns random, then blue as well. The largest x is 255, so the ramps do not wrap.
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y < 32 ? x : rng());
        p[2] = static_cast<uint8_t>(y < 64 ? 255 - x : rng());
      }
    }
    ImageRef image = Image::Make(std::move(b));
    // 96 rows: a copy; 150: the columns still on source centres, rows between.
    for (int height : {96, 150}) {
      // Built from the target height, not the 96 source rows, so the flipped picture still fills
      // the target when it is 150 high.
      const AffineTransform flipY = Scale(Translate(AffineIdentity(), 0, height), 1, -1);
      for (PixelFormat dst : {PixelFormat::kGrey8, PixelFormat::kRGBA8, PixelFormat::kBGRA8}) {
        for (const AffineTransform& ctm : {AffineIdentity(), flipY}) {
          PixelBuffer drawn[2];
          for (bool direct : {true, false}) {
            SetBitmapDirectPaths(direct);
            auto c = BitmapContext::Create(width, height, dst);
            c->concatCTM(ctm);
            c->drawImage(MakeRect(0, 0, width, height), image.get());
            // Slot 0 holds the direct result and slot 1 the general one.
            drawn[direct ? 0 : 1] = c->pixels();
          }
          SetBitmapDirectPaths(true);
          EXPECT_EQ(drawn[0].pixels, drawn[1].pixels)
              << width << " x " << height << ", target " << static_cast<int>(dst);
        }
      }
    }
  }
}

TEST(BitmapDirectTest, RandomSizesPlacesAndFormatsGiveTheGeneralPathsBytes) {
  // Sources down to one pixel, odd target sizes, every pair of formats, whole
  // and fractional places and factors (copies, whole-factor enlargements,
  // reductions), rows turned over and columns mirrored.
  const PixelFormat kSources[] = {PixelFormat::kGrey8, PixelFormat::kRGB8, PixelFormat::kRGBA8, PixelFormat::kBGRA8};
  const PixelFormat kTargets[] = {PixelFormat::kGrey8, PixelFormat::kRGBA8, PixelFormat::kBGRA8};
  // The fixed seed lets a failing round be met again on the next run.
  std::mt19937 rng(11);
  // Gives 1 to 9, or about one time in four a multiple of 7 plus 1, up to 57. Both one-pixel
  // sources and sources larger than the target therefore occur.
  auto side = [&] { return 1 + static_cast<int>(rng() % 9) * (rng() % 4 == 0 ? 7 : 1); };
  auto place = [&] {
    // A third of the places are exactly 0; the others are whole numbers from -10 to 10, or those
    // halved, such as -3.5.
    return rng() % 3 == 0 ? 0.0 : (static_cast<int>(rng() % 21) - 10) / (rng() % 2 == 0 ? 1.0 : 2.0);
  };
  for (int round = 0; round < 4000; ++round) {
    const int sw = side(), sh = side();
    const PixelFormat sf = kSources[rng() % 4], df = kTargets[rng() % 3];
    const int dw = 1 + static_cast<int>(rng() % 40), dh = 1 + static_cast<int>(rng() % 40);
    ImageRef image = RandomImage(sw, sh, sf, static_cast<uint32_t>(rng()), true);
    // Picks a drawn length for a source side. For a side of 8 the choices are 8 itself, a whole
    // enlargement (8, 16, 24 or 32), an unrelated length from 0.1 to 40.0, or a reduction to 8, 4
    // or 2. The max keeps a one-pixel side from shrinking to 0.
    auto length = [&](int whole) {
      switch (rng() % 4) {
        case 0: return static_cast<double>(whole);
        case 1: return static_cast<double>(whole * (1 + static_cast<int>(rng() % 4)));
        case 2: return static_cast<double>(rng() % 400) / 10.0 + 0.1;
        default: return static_cast<double>(std::max(1, whole / (1 + static_cast<int>(rng() % 3))));
      }
    };
    const double rw = length(sw), rh = length(sh), ox = place(), oy = place();
    AffineTransform ctm = AffineIdentity();
    if (rng() % 2 == 0) ctm = Scale(Translate(AffineIdentity(), 0, dh), 1, -1);
    // Builds on the ctm of the line before, so a round can have rows and columns both reversed.
    if (rng() % 3 == 0) ctm = Scale(Translate(ctm, dw, 0), -1, 1);
    PixelBuffer drawn[2];
    for (bool direct : {true, false}) {
      SetBitmapDirectPaths(direct);
      auto c = BitmapContext::Create(dw, dh, df);
      ASSERT_NE(c, nullptr);
      c->concatCTM(ctm);
      c->drawImage(MakeRect(ox, oy, rw, rh), image.get());
      drawn[direct ? 0 : 1] = c->pixels();
    }
    SetBitmapDirectPaths(true);
    // Stops at the first mismatch, since its message already holds the sizes, formats and
    // rectangle needed to repeat the case.
    ASSERT_EQ(drawn[0].pixels, drawn[1].pixels)
        << "source " << sw << " x " << sh << " format " << static_cast<int>(sf) << ", target " << dw << " x " << dh
        << " format " << static_cast<int>(df) << ", rect " << ox << ", " << oy << ", " << rw << " x " << rh;
  }
}

TEST(BitmapDirectTest, TurnedDrawingsAreLeftToTheGeneralPath) {
  PixelBuffer dst = PixelBuffer::Make(8, 8, PixelFormat::kGrey8);
  ImageRef image = RandomImage(4, 4, PixelFormat::kRGB8, 1, true);
  // The accepted drawing goes into a copy, which leaves dst all zero for the check at the end.
  PixelBuffer served = dst;
  // The unit square scaled by 8 fills the target. The closing 0.5 is 4 source pixels over 8 target
  // pixels, just as the 1 in the turned call is 4 over 4.
  EXPECT_TRUE(DrawOpaqueAxisAligned(served, MakeRect(0, 0, 8, 8), MakeScale(8, 8), image->bitmap(), false, 0.5, 0.5));
  const AffineTransform turned = Rotate(MakeScale(4, 4), 0.3);
  EXPECT_FALSE(DrawOpaqueAxisAligned(dst, MakeRect(0, 0, 8, 8), turned, image->bitmap(), false, 1, 1));
  const uint8_t pixel[1] = {9};
  EXPECT_FALSE(FillOpaqueAxisAligned(dst, MakeRect(0, 0, 8, 8), turned, pixel));
  // A refusal must leave all 64 bytes alone, because the general path still has to draw there; the
  // fill value 9 would reveal a partial write.
  EXPECT_EQ(dst.pixels, PixelBytes(64, 0));
}

}  // namespace
}  // namespace platform
