/*
 * Checks skew estimation and page rotation against synthetic pages and rendered cards. Angles
 * passed to and returned by the engine count half degrees, while the page builders here take
 * degrees, so a page drawn at 2 degrees is expected to measure 4. The rotation tests build a
 * geometry by hand, ask RotatedPageSize for the destination size, allocate from it and only then
 * call RotateImage, which also records the new size in the geometry. The last test runs turned
 * card renders through the binarisation stages before measuring them.
 */
#include "engine/image/skew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/image/grey_image.h"
#include "engine/core/work_buffer.h"
#include "engine/image/binarize.h"
#include "engine/image/edges.h"
#include "engine/image/page_geometry.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

// A binary page of text-like lines: word-sized ink runs along lines that
// descend by tan(degrees) per column (row grows with column for positive angles).
std::vector<uint8_t> LinedPage(int cols, int rows, double degrees) {
  std::vector<uint8_t> img(static_cast<size_t>(cols) * rows, 255);
  const double slope = std::tan(degrees * M_PI / 180.0);
  // On a 192-row page this gives eight lines, at rows 30, 48 and so on up to 156. The margin of 30
  // leaves room for the slope: at 10 degrees a line end moves about 23 rows, so the top line still
  // starts at row 7.
  for (int base = 30; base < rows - 30; base += 18) {
    for (int x = 30; x < cols - 30; ++x) {
      // Each group of 36 columns holds 27 inked ones and 9 blank.
      if ((x / 9) % 4 == 3) continue;  // gaps between words
      // The line pivots on the middle column, so one end rises as much as the other falls and the
      // text block stays centred at every angle.
      const int y = base + static_cast<int>(std::lround((x - cols / 2) * slope));
      for (int t = 0; t < 2; ++t)
        if (y + t >= 0 && y + t < rows) img[static_cast<size_t>(y + t) * cols + x] = 0;
    }
  }
  return img;
}

TEST(Skew, EstimateSkewAngleOfLinedPages) {
  struct Case {
    int cols, rows;
    double degrees;
    int expected;
  };
  // Expected values are twice the degrees, and the tolerance of 1 below is therefore half a
  // degree.
  const Case kCases[] = {
      {320, 192, 0.0, 0},  {320, 192, 2.0, 4},   {320, 192, -2.0, -4}, {320, 192, 1.0, 2},
      {320, 192, -3.0, -6}, {320, 192, 5.0, 10}, {320, 192, -10.0, -20}, {192, 320, 0.0, 0},
      {192, 320, 1.5, 3},
  };
  for (const Case& c : kCases) {
    const std::vector<uint8_t> img = LinedPage(c.cols, c.rows, c.degrees);
    const int skew = EstimateSkewAngle(img.data(), c.cols, c.rows);
    EXPECT_NEAR(skew, c.expected, 1) << c.cols << "x" << c.rows << " at " << c.degrees;
  }
}

TEST(Skew, EstimateSkewAngleWithoutInkOrImage) {
  std::vector<uint8_t> blank(320 * 192, 255);
  // 180 is the result when there is no ink to measure, and also for a null image or a zero width.
  // It differs from the -180 of a page that has ink but a flat profile.
  EXPECT_EQ(EstimateSkewAngle(blank.data(), 320, 192), 180);
  // Ink only on row 0 and column 0 is not projected.
  for (int x = 0; x < 320; ++x) blank[x] = 0;
  for (int y = 0; y < 192; ++y) blank[y * 320] = 0;
  EXPECT_EQ(EstimateSkewAngle(blank.data(), 320, 192), 180);
  EXPECT_EQ(EstimateSkewAngle(nullptr, 320, 192), 180);
  EXPECT_EQ(EstimateSkewAngle(blank.data(), 0, 192), 180);
}

TEST(Skew, EstimateSkewAngleOfFlatProfileIsMinus180) {
  // A single ink pixel: every profile has one bin, spread 0 at every angle.
  std::vector<uint8_t> img(320 * 192, 255);
  // Row 100, column 150 lies off the ignored first row and column, so this pixel does count;
  // otherwise the result would be 180.
  img[100 * 320 + 150] = 0;
  EXPECT_EQ(EstimateSkewAngle(img.data(), 320, 192), -180);
}

PageGeometry ReducedGeometry(int cols, int rows, int factor) {
  PageGeometry g;
  InitPageGeometry(&g, cols * factor, rows * factor);
  // These fields are overwritten after InitPageGeometry so that a test picks the reduced size and
  // factor itself. They must agree with the page size given above: 320 columns at factor 5 make a
  // page of 1600.
  g.factor = factor;
  g.reducedCols = cols;
  g.reducedRows = rows;
  return g;
}

TEST(Skew, RotateImageSizesAndOutsideMarks) {
  PageGeometry g = ReducedGeometry(320, 192, 5);
  int cols = 0, rows = 0;
  ASSERT_EQ(RotatedPageSize(1, &g, &cols, &rows), 1);
  std::vector<uint8_t> src(320 * 192, 255);
  std::vector<uint8_t> dst(static_cast<size_t>(cols) * rows);
  ASSERT_EQ(RotateImage(1, src.data(), dst.data(), &g), 1);
  EXPECT_EQ(g.rotatedCols, cols);
  EXPECT_EQ(g.rotatedRows, rows);
  EXPECT_EQ(cols % 4, 0);
  EXPECT_GE(cols, 320);
  // Half a degree already adds height: 192 * cos + 320 * sin is about 194.8 rows.
  EXPECT_GT(rows, 192);
  EXPECT_EQ(g.fullCols, cols * 5);
  EXPECT_EQ(g.fullRows, rows * 5);
  EXPECT_EQ(g.pageCols, 1600);  // the page being cut is not changed
  EXPECT_EQ(dst[0], 128);
  EXPECT_EQ(dst[cols - 1], 128);
  EXPECT_EQ(dst[static_cast<size_t>(rows - 1) * cols], 128);
  EXPECT_EQ(dst[static_cast<size_t>(rows) * cols - 1], 128);
  EXPECT_EQ(dst[static_cast<size_t>(rows / 2) * cols + cols / 2], 255);
  // The source holds no ink, so only the surround mark 128 and paper 255 may appear.
  for (uint8_t p : dst) EXPECT_TRUE(p == 128 || p == 255);
}

TEST(Skew, RotateImageOutlinesTheInsetCorners) {
  // The page inset by two pixels is outlined with 128; outside it is 128 too,
  // inside it stays paper.
  for (int angle : {-6, -1, 1, 3, 6}) {
    PageGeometry g = ReducedGeometry(320, 192, 5);
    int cols = 0, rows = 0;
    ASSERT_EQ(RotatedPageSize(angle, &g, &cols, &rows), 1);
    std::vector<uint8_t> src(320 * 192, 255);
    std::vector<uint8_t> dst(static_cast<size_t>(cols) * rows);
    ASSERT_EQ(RotateImage(angle, src.data(), dst.data(), &g), 1);
    const int64_t c = FixedCos(angle), s = FixedSin(angle);
    int64_t minX = INT64_MAX, minY = INT64_MAX;
    for (auto [x, y] : {std::pair{0, 0}, {0, 191}, {319, 0}, {319, 191}}) {
      // Doubled coordinates put the page centre at zero without fractions: columns 0 and 319
      // become -319 and 319. The shift by 17 takes off the 16 fraction bits of the sine and cosine
      // together with that doubling.
      const int64_t X = 2 * x - 319, Y = 2 * y - 191;
      minX = std::min(minX, (X * c + Y * s) >> 17);
      minY = std::min(minY, (-X * s + Y * c) >> 17);
    }
    for (auto [x, y] : {std::pair{2, 2}, {2, 189}, {317, 2}, {317, 189}}) {
      const int64_t X = 2 * x - 319, Y = 2 * y - 191;
      // Subtracting the smallest corner position moves the turned page so that its leftmost and
      // topmost corners fall on column and row 0.
      const int64_t cx = ((X * c + Y * s + 2) >> 17) - minX;
      const int64_t cy = ((-X * s + Y * c + 2) >> 17) - minY;
      EXPECT_EQ(dst[cy * cols + cx], 128) << "angle " << angle << " corner " << x << "," << y;
      // One step toward the centre is inside the page.
      const int64_t ix = cx + (x < 160 ? 2 : -2), iy = cy + (y < 96 ? 2 : -2);
      EXPECT_EQ(dst[iy * cols + ix], 255) << "angle " << angle << " corner " << x << "," << y;
    }
  }
}

TEST(Skew, RotatedWidthIsAMultipleOf4) {
  for (int w : {5, 37, 100, 241, 320}) {
    for (int h : {5, 64, 192, 319}) {
      for (int angle = -6; angle <= 6; ++angle) {
        PageGeometry g = ReducedGeometry(w, h, 5);
        int cols = 0, rows = 0;
        ASSERT_EQ(RotatedPageSize(angle, &g, &cols, &rows), 1);
        EXPECT_EQ(cols % 4, 0) << w << "x" << h << " angle " << angle;
        // A wide, flat page can shrink slightly when turned: 320 by 5 at 3 degrees spans 320 * cos
        // + 5 * sin, about 319.8 columns. The lower bounds therefore allow one pixel less than the
        // source.
        EXPECT_GE(cols, w - 1);
        EXPECT_GE(rows, h - 1);
      }
    }
  }
}

TEST(Skew, RotateImageCarriesInkAcrossTheCentre) {
  PageGeometry g = ReducedGeometry(321, 193, 5);  // odd: exact centre pixel
  std::vector<uint8_t> src(321 * 193, 255);
  // For this pixel the doubled centred coordinates are 2 * 160 - 320 = 0 and 2 * 96 - 192 = 0, so
  // the angle has no effect and it must land at the destination's centre.
  src[96 * 321 + 160] = 0;
  int cols = 0, rows = 0;
  ASSERT_EQ(RotatedPageSize(-4, &g, &cols, &rows), 1);
  std::vector<uint8_t> dst(static_cast<size_t>(cols) * rows);
  ASSERT_EQ(RotateImage(-4, src.data(), dst.data(), &g), 1);
  int ink = 0, inkX = -1, inkY = -1;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x)
      if (dst[static_cast<size_t>(y) * cols + x] == 0) {
        ++ink;
        inkX = x;
        inkY = y;
      }
  EXPECT_EQ(ink, 1);
  // The width is a multiple of 4, so the true centre falls between two columns and either one is
  // accepted.
  EXPECT_NEAR(inkX, (cols - 1) / 2, 1);
  EXPECT_NEAR(inkY, (rows - 1) / 2, 1);
}

TEST(Skew, RotatedLinesBecomeLevel) {
  // A page measured at +4 half degrees, turned by that skew, measures level.
  const std::vector<uint8_t> src = LinedPage(320, 192, 2.0);
  ASSERT_EQ(EstimateSkewAngle(src.data(), 320, 192), 4);
  PageGeometry g = ReducedGeometry(320, 192, 5);
  int cols = 0, rows = 0;
  ASSERT_EQ(RotatedPageSize(4, &g, &cols, &rows), 1);
  std::vector<uint8_t> dst(static_cast<size_t>(cols) * rows);
  // The measured skew is passed on without negating it. The destination row is y * cos - x * sin
  // about the centre, which is constant along a line descending by the tangent of that same angle.
  ASSERT_EQ(RotateImage(4, src.data(), dst.data(), &g), 1);
  // The 128 surround becomes paper, leaving the second estimate a page of pure ink and paper.
  for (uint8_t& p : dst) p = p == 0 ? 0 : 255;
  EXPECT_NEAR(EstimateSkewAngle(dst.data(), cols, rows), 0, 1);
}

TEST(Skew, RotateImageKeepsInkOfOutermostPixelsInsideTheDestination) {
  // All-ink pages: the border pixels map to the very edge of the rotated frame.
  // Some of them land one step beyond it; they must be skipped, not written.
  const int kGuard = 64;
  int beyond = 0;
  for (int w : {5, 6, 7, 100, 101, 320}) {
    for (int h : {5, 6, 9, 191, 192}) {
      for (int angle = -6; angle <= 6; ++angle) {
        PageGeometry g = ReducedGeometry(w, h, 4);
        int cols = 0, rows = 0;
        ASSERT_EQ(RotatedPageSize(angle, &g, &cols, &rows), 1);
        std::vector<uint8_t> src(static_cast<size_t>(w) * h, 0);
        // Guard bytes before and after the image reveal a write past either end of the
        // destination.
        std::vector<uint8_t> buf(static_cast<size_t>(cols) * rows + 2 * kGuard, 0xAB);
        ASSERT_EQ(RotateImage(angle, src.data(), buf.data() + kGuard, &g), 1);
        for (int i = 0; i < kGuard; ++i) {
          ASSERT_EQ(buf[i], 0xAB) << w << "x" << h << " angle " << angle;
          ASSERT_EQ(buf[buf.size() - 1 - i], 0xAB) << w << "x" << h << " angle " << angle;
        }
        // Count the positions that an unchecked map would have written outside.
        const int64_t c = FixedCos(angle), s = FixedSin(angle);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const int64_t X = 2 * x - (w - 1), Y = 2 * y - (h - 1);
            // This repeats the mapping without a bounds check. Adding (cols - 1) * 65536 before
            // the shift by 17 adds (cols - 1) / 2, which moves the origin from the centre to the
            // corner.
            const int64_t dx = (X * c + Y * s + int64_t{cols - 1} * 65536) >> 17;
            const int64_t dy = (Y * c - X * s + int64_t{rows - 1} * 65536) >> 17;
            if (dx < 0 || dx >= cols || dy < 0 || dy >= rows) ++beyond;
          }
      }
    }
  }
  EXPECT_GT(beyond, 0);  // the fixture does reach the edge case
}

TEST(Skew, RotateImageRejectsBadInput) {
  PageGeometry g = ReducedGeometry(320, 192, 5);
  std::vector<uint8_t> src(320 * 192, 255), dst(400 * 300);
  EXPECT_EQ(RotateImage(1, nullptr, dst.data(), &g), -5);
  EXPECT_EQ(RotateImage(1, src.data(), nullptr, &g), -5);
  EXPECT_EQ(RotateImage(1, src.data(), dst.data(), nullptr), -5);
  // Angles are accepted from -6 to 6, that is up to 3 degrees either way; 7 is the first value
  // refused.
  EXPECT_EQ(RotateImage(7, src.data(), dst.data(), &g), -1);
  EXPECT_EQ(RotateImage(-7, src.data(), dst.data(), &g), -1);
  // Four columns are too few, whereas the tests above rotate pages 5 columns wide.
  PageGeometry tiny = ReducedGeometry(4, 40, 5);
  EXPECT_EQ(RotateImage(1, src.data(), dst.data(), &tiny), -1);
  int cols, rows;
  EXPECT_EQ(RotatedPageSize(1, nullptr, &cols, &rows), -5);
}

// Reference rotation of a grey page about its centre by degrees (bilinear,
// borders clamped), so that the row grows with the column for positive angles.
std::vector<uint8_t> TurnPage(const std::vector<uint8_t>& page, int cols, int rows, double degrees) {
  std::vector<uint8_t> out(page.size());
  const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  const double cx = (cols - 1) / 2.0, cy = (rows - 1) / 2.0;
  auto at = [&](int x, int y) {
    x = x < 0 ? 0 : (x >= cols ? cols - 1 : x);
    y = y < 0 ? 0 : (y >= rows ? rows - 1 : y);
    return static_cast<double>(page[static_cast<size_t>(y) * cols + x]);
  };
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      const double dx = x - cx, dy = y - cy;
      // The mapping runs backwards, from each output pixel to its source position, so no output
      // pixel is left unfilled. A level source line has sy constant, which gives dy = dx * tan(a):
      // the row grows with the column for positive angles.
      const double sx = c * dx + s * dy + cx, sy = -s * dx + c * dy + cy;
      // Floor rather than a plain cast keeps the fractions between 0 and 1 left of or above the
      // page: -0.3 gives cell -1 and fraction 0.7, where a cast would give 0 and -0.3.
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      const double fx = sx - x0, fy = sy - y0;
      const double v = (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
                       fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
      out[static_cast<size_t>(y) * cols + x] = static_cast<uint8_t>(v + 0.5);
    }
  }
  return out;
}

// The page stages up to the skew estimate: reduction, (retinex and blur for a
// straightened card), gradient binarisation, white frame, clean-up.
int MeasureSkew(const std::vector<uint8_t>& page, int cols, int rows, bool preprocessed) {
  PageGeometry g;
  InitPageGeometry(&g, cols, rows);
  std::vector<uint8_t> work(kFullPageOffset);
  // A failed stage returns 1000, far from any expected skew, so the caller's comparison fails
  // instead of passing by chance.
  if (MinPoolDownscale(&g, page.data(), work.data()) != 1) return 1000;
  if (preprocessed) {
    // These two calls take rows before columns, while the binarising, clean-up and skew calls
    // below take columns first. All of them work in place on the reduced page.
    EnhanceRetinex(work.data(), g.reducedRows, g.reducedCols, 4.0);
    GaussianBlur(work.data(), g.reducedRows, g.reducedCols, 1.0);
  }
  if (BinarizeByGradient(work.data(), g.reducedCols, g.reducedRows, preprocessed ? 0.1f : 0.2f, 0.4f) != 1)
    return 1000;
  WhitenBorder(work.data(), 2, &g);
  if (CleanEdgeMap(work.data(), g.reducedCols, g.reducedRows) != 1) return 1000;
  return EstimateSkewAngle(work.data(), g.reducedCols, g.reducedRows);
}

TEST(Skew, RenderedPagesTurnedBySmallAnglesMeasureTwiceTheAngle) {
  for (uint32_t seed : {3u, 11u}) {
    testsupport::CardRenderOptions options;
    options.seed = seed;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    // Three degrees either way matches the largest turn RotateImage accepts, 6 half degrees.
    for (int degrees : {0, 1, -1, 2, -2, 3, -3}) {
      const std::vector<uint8_t> page =
          TurnPage(card.expectedPage, testsupport::kPageCols, testsupport::kPageRows, degrees);
      for (bool preprocessed : {false, true}) {
        EXPECT_NEAR(MeasureSkew(page, testsupport::kPageCols, testsupport::kPageRows, preprocessed), 2 * degrees, 1)
            << "seed " << seed << " turned by " << degrees << (preprocessed ? " (retinex)" : "");
      }
    }
  }
}

}  // namespace
}  // namespace engine
