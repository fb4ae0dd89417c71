/*
 * Checks how paths are filled and stroked by drawing on a 20 x 20 bitmap and reading bytes back.
 * Canvas() gives a context with y running down, so a path's coordinates match pixel rows and
 * columns, and Alpha() reads how much of a pixel was covered.
 */
#include "platform/foundation/path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// A 20 x 20 RGBA context, y down like a view.
std::unique_ptr<BitmapContext> Canvas() {
  auto ctx = BitmapContext::Create(20, 20);
  // The context then maps y to 20 - y. The move must come before the flip; the other way round y
  // would become -(y + 20), outside the bitmap.
  ctx->translateCTM(0, 20);
  ctx->scaleCTM(1, -1);
  return ctx;
}

int Alpha(const BitmapContext& ctx, int x, int y) { return ctx.pixels().row(y)[x * 4 + 3]; }

TEST(PathTest, FillCoversPartialPixelsInProportion) {
  auto ctx = Canvas();
  Path p;
  p.addRect(MakeRect(2.5, 2, 5, 4.5));
  FillPath(*ctx, p, BlackColor());
  EXPECT_EQ(Alpha(*ctx, 1, 3), 0);
  EXPECT_NEAR(Alpha(*ctx, 2, 3), 128, 1);  // half covered across
  EXPECT_EQ(Alpha(*ctx, 4, 3), 255);
  EXPECT_NEAR(Alpha(*ctx, 7, 3), 128, 1);
  // The rectangle ends at y = 6.5. With five sample rows three are inside, giving 3/5 of 255 =
  // 153, and the tolerance of 26 also admits an exact half.
  EXPECT_NEAR(Alpha(*ctx, 4, 6), 153, 26);  // half covered down: 5 sample rows
}

TEST(PathTest, RoundedCornersAndEvenOddHoles) {
  auto ctx = Canvas();
  Path rounded;
  rounded.addRoundedRect(MakeRect(0, 0, 20, 20), 8);
  FillPath(*ctx, rounded, BlackColor());
  // This pixel's centre is about 10.6 from the corner arc's centre at (8, 8), beyond the radius of
  // 8.
  EXPECT_EQ(Alpha(*ctx, 0, 0), 0);
  EXPECT_EQ(Alpha(*ctx, 10, 10), 255);
  EXPECT_EQ(Alpha(*ctx, 10, 0), 255);

  auto ring = Canvas();
  Path p;
  p.addRect(MakeRect(0, 0, 20, 20));
  p.addRect(MakeRect(5, 5, 10, 10));
  FillPath(*ring, p, BlackColor(), FillRule::kEvenOdd);
  // The middle lies inside both rectangles, an even count, so it stays empty; (2, 2) lies inside
  // one only.
  EXPECT_EQ(Alpha(*ring, 10, 10), 0);
  EXPECT_EQ(Alpha(*ring, 2, 2), 255);
}

TEST(PathTest, StrokesFollowTheLineWidthAndTheClip) {
  auto ctx = Canvas();
  Path line;
  line.moveTo({0, 10});
  line.lineTo({20, 10});
  ctx->clipToRect(MakeRect(0, 0, 10, 20));
  StrokePath(*ctx, line, BlackColor(), 2);  // rows 9 and 10
  EXPECT_EQ(Alpha(*ctx, 5, 9), 255);
  EXPECT_EQ(Alpha(*ctx, 5, 10), 255);
  EXPECT_EQ(Alpha(*ctx, 5, 8), 0);
  EXPECT_EQ(Alpha(*ctx, 5, 11), 0);
  EXPECT_EQ(Alpha(*ctx, 15, 10), 0);  // clipped
}

TEST(PathTest, PatternColoursTileTheirImage) {
  PixelBuffer checker = PixelBuffer::Make(2, 1, PixelFormat::kRGBA8);
  // The second pixel starts at byte 4, so bytes 6 and 7 are its blue and alpha. The bytes not
  // written here are expected to be zero already.
  uint8_t* row = checker.row(0);
  row[0] = 255, row[3] = 255;      // red
  row[6] = 255, row[7] = 255;      // blue
  auto ctx = Canvas();
  Path p;
  p.addRect(MakeRect(0, 0, 20, 20));
  FillPath(*ctx, p, PatternColor(Image::Make(checker)));
  for (int x : {0, 1, 2, 3, 18, 19}) {
    const uint8_t* px = ctx->pixels().row(7) + x * 4;
    EXPECT_EQ(px[0], x % 2 == 0 ? 255 : 0) << x;
    EXPECT_EQ(px[2], x % 2 == 0 ? 0 : 255) << x;
  }
}

TEST(PathTest, EmptyAndNonFinitePathsDrawNothing) {
  auto ctx = Canvas();
  FillPath(*ctx, Path(), BlackColor());
  Path bad;
  bad.moveTo({0, 0});
  bad.lineTo({INFINITY, 5});
  bad.lineTo({3, NAN});
  FillPath(*ctx, bad, BlackColor());
  StrokePath(*ctx, bad, BlackColor(), 3);
  for (uint8_t b : ctx->pixels().pixels) ASSERT_EQ(b, 0);
}

}  // namespace
}  // namespace platform
