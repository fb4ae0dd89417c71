/*
 * Pins exact pixels, values and return codes of the grey-image routines and the fixed-point, line
 * and matrix helpers beside them. Images are flat row-major byte buffers, and most routines
 * overwrite them in place, so tests that compare before and after copy the buffer first. The
 * status codes checked here are 1 for success, -5 for a null pointer and -1 for a size that is
 * refused; InvertMatrix adds 0 for a matrix without an inverse. Size arguments differ in order:
 * the median and speckle filters take columns first, while rotation, scaling and thresholding take
 * rows first.
 */
#include "engine/image/grey_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(GreyImage, RotateImage90TurnsQuarterLeft) {
  // [a b c / d e f] -> [c f / b e / a d]
  std::vector<uint8_t> img = {'a', 'b', 'c', 'd', 'e', 'f'};
  // The call takes 2 rows and 3 columns; the same six bytes then hold 3 rows of 2, with the old
  // last column c, f as the first row.
  ASSERT_EQ(RotateImage90(img.data(), 2, 3), 1);
  EXPECT_EQ(img, (std::vector<uint8_t>{'c', 'f', 'b', 'e', 'a', 'd'}));
}

TEST(GreyImage, RotateImage90RejectsBadInput) {
  uint8_t px = 0;
  EXPECT_EQ(RotateImage90(nullptr, 2, 3), -5);
  // One byte is enough behind the pointer, because a zero or negative side must be refused before
  // any pixel is touched.
  EXPECT_EQ(RotateImage90(&px, 0, 3), -1);
  EXPECT_EQ(RotateImage90(&px, 3, -1), -1);
}

TEST(GreyImage, SortBytesSortsInclusiveRange) {
  std::vector<uint8_t> v = {9, 5, 7, 1, 3, 8, 2, 6, 4, 0};
  // Both bounds are inclusive. The 9 in front and the 0 at the end lie outside 1..8 and would move
  // if the range ran one too far.
  SortBytes(v.data(), 1, 8);
  EXPECT_EQ(v, (std::vector<uint8_t>{9, 1, 2, 3, 4, 5, 6, 7, 8, 0}));
}

std::vector<uint8_t> Ramp(int rows, int cols) {
  std::vector<uint8_t> img(rows * cols);
  // 37 and 251 share no factor, so values repeat only after 251 pixels. The 16 and 99 pixel images
  // used here therefore hold distinct values, and a moved or altered pixel shows up.
  for (int i = 0; i < rows * cols; ++i) img[i] = static_cast<uint8_t>((i * 37) % 251);
  return img;
}

TEST(GreyImage, SmallImagesAndBordersStayUntouched) {
  struct Case {
    const char* name;
    int (*filter)(uint8_t*, int, int);
  };
  const Case kCases[] = {{"median", MedianFilter3x3}, {"speckles", RemoveSpeckles}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> small = Ramp(4, 4);
    const std::vector<uint8_t> smallBefore = small;
    // With a border of two, a 4 x 4 image has no interior (2..1 is empty), yet the call still
    // reports success.
    ASSERT_EQ(c.filter(small.data(), 4, 4), 1);
    EXPECT_EQ(small, smallBefore);

    std::vector<uint8_t> big = Ramp(9, 11);
    const std::vector<uint8_t> bigBefore = big;
    ASSERT_EQ(c.filter(big.data(), 11, 9), 1);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 11; ++x) {
        // Picks the two-pixel frame of the 11 x 9 image; x 2..8 and y 2..6 are free to change and
        // are not compared.
        if (y < 2 || y > 6 || x < 2 || x > 8) {
          EXPECT_EQ(big[y * 11 + x], bigBefore[y * 11 + x]);
        }
      }
    }
    EXPECT_EQ(c.filter(nullptr, 4, 4), -5);
  }
}

TEST(GreyImage, MedianFilterTakesMedianOfCopy) {
  // A lone bright pixel disappears; a flat area stays.
  std::vector<uint8_t> img(7 * 7, 50);
  img[3 * 7 + 3] = 200;
  // The window around the bright pixel holds eight 50s and one 200, so its fifth value in order is
  // 50.
  ASSERT_EQ(MedianFilter3x3(img.data(), 7, 7), 1);
  EXPECT_EQ(img[3 * 7 + 3], 50);
  // A vertical step: medians read the copy, so the step stays where it was.
  std::vector<uint8_t> step(7 * 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) step[y * 7 + x] = x < 3 ? 10 : 90;
  const std::vector<uint8_t> before = step;
  // At x = 3 the window has three 10s and six 90s, median 90; at x = 2 it has six 10s and three
  // 90s, median 10.
  ASSERT_EQ(MedianFilter3x3(step.data(), 7, 7), 1);
  EXPECT_EQ(step, before);
}

TEST(GreyImage, MedianFilterMatchesSortedWindows) {
  // Every interior pixel against the middle of its sorted 3 x 3 window of the
  // original, on noise, few levels (many ties) and odd sizes.
  struct Case {
    int cols, rows, levels;
  };
  const Case kCases[] = {{5, 5, 256}, {37, 23, 256}, {64, 9, 3}, {9, 41, 2}};
  // The state runs on from case to case, so reordering or resizing the cases changes the noise the
  // later ones get.
  uint32_t state = 12345;
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.cols << " x " << c.rows << ", " << c.levels << " levels");
    std::vector<uint8_t> img(static_cast<size_t>(c.cols) * c.rows);
    for (uint8_t& v : img) {
      state = state * 1103515245u + 12345u;
      // The shift drops the low bits, which repeat quickly in this kind of generator. The factor
      // spreads the levels over the byte range: 3 levels give 0, 127 and 254, 2 levels give 0 and
      // 255.
      v = static_cast<uint8_t>((state >> 16) % c.levels * (255 / (c.levels - 1)));
    }
    const std::vector<uint8_t> before = img;
    ASSERT_EQ(MedianFilter3x3(img.data(), c.cols, c.rows), 1);
    // The bounds leave out the two-pixel border, which the filter does not change; the 5 x 5 case
    // is left with the single pixel (2, 2).
    for (int y = 2; y <= c.rows - 3; ++y) {
      for (int x = 2; x <= c.cols - 3; ++x) {
        uint8_t window[9];
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) window[n++] = before[(y + dy) * c.cols + x + dx];
        SortBytes(window, 0, 8);
        ASSERT_EQ(img[y * c.cols + x], window[4]) << "at " << x << ", " << y;
      }
    }
  }
}

// In the table z counts the ink pixels of the 3 x 3 window, including the centre when it is ink.
// Below 3 a non-paper centre turns to paper, and paper turns to ink at 6 but not at 5.
TEST(GreyImage, RemoveSpecklesRules) {
  struct Case {
    const char* name;
    uint8_t centre;
    int inkNeighbours;  // 0 pixels among the 8 neighbours
    uint8_t expected;
  };
  const Case kCases[] = {
      {"isolated ink becomes paper", 0, 0, 255},
      {"ink with two ink neighbours becomes paper", 0, 1, 255},  // z = 2 with itself
      {"ink with two neighbours stays", 0, 2, 0},                // z = 3
      {"paper with six ink neighbours becomes ink", 255, 6, 0},
      {"paper with five ink neighbours stays", 255, 5, 255},
      {"grey with two ink neighbours becomes paper", 128, 2, 255},
      {"grey with three ink neighbours stays", 128, 3, 128},
  };
  // Offsets are {dx, dy} in reading order, so a count of 2 inks the upper left and upper
  // neighbours.
  const int offs[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> img(7 * 7, 255);
    img[3 * 7 + 3] = c.centre;
    for (int k = 0; k < c.inkNeighbours; ++k) img[(3 + offs[k][1]) * 7 + 3 + offs[k][0]] = 0;
    ASSERT_EQ(RemoveSpeckles(img.data(), 7, 7), 1);
    // Only the centre is compared, since the neighbours also lie inside the border and may be
    // rewritten by the same call.
    EXPECT_EQ(img[3 * 7 + 3], c.expected);
  }
}

TEST(GreyImage, StretchContrastCases) {
  // Uniform image: lo = hi = 100, everything becomes 0.
  std::vector<uint8_t> flat(100, 100);
  ASSERT_EQ(StretchContrast(flat.data(), 10, 10, 0.01, 0.01), 1);
  for (uint8_t p : flat) EXPECT_EQ(p, 0);

  // Levels 0..99 once each: 1 % cut gives lo = 0 and hi = 99.
  std::vector<uint8_t> ramp(100);
  for (int i = 0; i < 100; ++i) ramp[i] = static_cast<uint8_t>(i);
  ASSERT_EQ(StretchContrast(ramp.data(), 10, 10, 0.01, 0.01), 1);
  EXPECT_EQ(ramp[0], 0);
  EXPECT_EQ(ramp[99], 255);
  // Integer division truncates: 12750 / 99 gives 128.
  EXPECT_EQ(ramp[50], 50 * 255 / 99);

  // Wider cuts: 10 % gives lo = 9 and hi = 90.
  for (int i = 0; i < 100; ++i) ramp[i] = static_cast<uint8_t>(i);
  // The ramp had to be refilled, as the previous call stretched it in place. Ten of the 100 pixels
  // are cut at each end: levels 0..9 and 90..99.
  ASSERT_EQ(StretchContrast(ramp.data(), 10, 10, 0.1, 0.1), 1);
  EXPECT_EQ(ramp[9], 0);
  EXPECT_EQ(ramp[10], (10 - 9) * 255 / 81);
  EXPECT_EQ(ramp[90], 255);
  EXPECT_EQ(StretchContrast(nullptr, 10, 10, 0.1, 0.1), -5);
}

// The weights 117, 601 and 306 add up to 1024, so the shift by 10 keeps white at exactly 255. The
// mixed pixel sums to 22370 and truncates to 21.
TEST(GreyImage, ConvertBgrToGrayWeights) {
  struct Case {
    uint8_t b, g, r;
    uint8_t grey;
  };
  const Case kCases[] = {
      {255, 255, 255, 255}, {0, 0, 0, 0}, {255, 0, 0, 117 * 255 >> 10},
      {0, 255, 0, 601 * 255 >> 10}, {0, 0, 255, 306 * 255 >> 10}, {10, 20, 30, (1170 + 12020 + 9180) >> 10},
  };
  std::vector<uint8_t> img;
  for (const Case& c : kCases) img.insert(img.end(), {c.b, c.g, c.r});
  // The 2 x 3 size must match the six cases. The 18 colour bytes shrink in place to six grey ones
  // packed at the front of the buffer.
  ASSERT_EQ(ConvertBgrToGray(img.data(), 2, 3), 1);
  for (size_t i = 0; i < std::size(kCases); ++i) EXPECT_EQ(img[i], kCases[i].grey) << i;
}

TEST(GreyImage, UpsampleRepeatsAndDownsampleDecimates) {
  const std::vector<uint8_t> half = {1, 2, 3, 4, 5, 6};  // 2 x 3
  std::vector<uint8_t> big(4 * 6);
  // In both directions the size given is that of the output: 4 x 6 here and 2 x 3 for Downsample2x
  // below.
  ASSERT_EQ(Upsample2x(half.data(), 4, 6, big.data()), 1);
  EXPECT_EQ(big, (std::vector<uint8_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3,
                                       4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6}));
  std::vector<uint8_t> back(2 * 3);
  ASSERT_EQ(Downsample2x(big.data(), 2, 3, back.data()), 1);
  EXPECT_EQ(back, half);
  EXPECT_EQ(Upsample2x(nullptr, 4, 6, big.data()), -5);
  // Odd sizes would read past a rows/2 x cols/2 source.
  EXPECT_EQ(Upsample2x(half.data(), 5, 6, big.data()), -1);
  EXPECT_EQ(Upsample2x(half.data(), 4, 5, big.data()), -1);
  EXPECT_EQ(Downsample2x(big.data(), 2, 3, nullptr), -5);
}

TEST(GreyImage, AdaptiveThresholdCases) {
  std::vector<uint8_t> flat(30 * 40, 77);
  // A pixel equal to its local mean counts as paper, so a flat image turns white whatever its
  // level.
  ASSERT_EQ(AdaptiveThreshold(flat.data(), 30, 40), 1);
  for (uint8_t p : flat) EXPECT_EQ(p, 255);

  // Dark text on light paper: the dark pixel falls below its local mean.
  std::vector<uint8_t> page(30 * 40, 200);
  page[15 * 40 + 20] = 20;
  ASSERT_EQ(AdaptiveThreshold(page.data(), 30, 40), 1);
  EXPECT_EQ(page[15 * 40 + 20], 0);
  EXPECT_EQ(page[15 * 40 + 21], 255);

  // A single row has an empty box (y1 == y0): mean 0, everything is paper.
  std::vector<uint8_t> row(10, 3);
  ASSERT_EQ(AdaptiveThreshold(row.data(), 1, 10), 1);
  for (uint8_t p : row) EXPECT_EQ(p, 255);
}

TEST(GreyImage, AdaptiveThresholdLargeBrightImageKeepsExactSums) {
  // Entries of the summed-area table exceed a signed 32-bit range here.
  const int rows = 3000, cols = 3000;
  // The full sum is about 3000 * 3000 * 255 = 2295000000, above 2147483647 but still within an
  // unsigned 32-bit value. The dark pixel sits near the far corner, where the sums are largest.
  std::vector<uint8_t> img(static_cast<size_t>(rows) * cols, 255);
  img[static_cast<size_t>(rows - 10) * cols + cols - 10] = 100;
  ASSERT_EQ(AdaptiveThreshold(img.data(), rows, cols), 1);
  EXPECT_EQ(img[static_cast<size_t>(rows - 10) * cols + cols - 10], 0);
  EXPECT_EQ(img[static_cast<size_t>(rows - 1) * cols + cols - 1], 255);
}

TEST(GreyImage, IntSqrtValues) {
  struct Case {
    uint32_t value;
    uint16_t root;
  };
  // The result is not always the floor: 8 gives 3, although its root is 2.83, while 3 gives 1. The
  // largest input gives 65535, the most the 16-bit result can hold.
  const Case kCases[] = {{0, 0},       {1, 1},        {2, 1},          {3, 1},     {4, 2},
                         {8, 3},       {9, 3},        {16, 4},         {100, 10},  {1000000, 1000},
                         {2 * 320 * 192, 350}, {4294967295u, 65535}};
  for (const Case& c : kCases) EXPECT_EQ(IntSqrt(c.value), c.root) << c.value;
}

TEST(GreyImage, IntSqrtStaysWithinOneOfTheFloor) {
  for (uint32_t a = 4; a < 200000; a += 7) {
    const uint32_t f = static_cast<uint32_t>(std::sqrt(static_cast<double>(a)));
    const uint32_t r = IntSqrt(a);
    EXPECT_TRUE(r == f || r == f + 1) << a << " gave " << r;
  }
}

TEST(GreyImage, CosineTableEntries) {
  struct Case {
    int index;
    int32_t value;
  };
  const Case kCases[] = {{0, 65536}, {10, 65286}, {90, 46340}, {120, 32768}, {170, 5711}, {180, 0}};
  for (const Case& c : kCases) EXPECT_EQ(CosineTable[c.index], c.value) << c.index;
  // An index step is half a degree, so 0..180 spans 0 to 90 degrees. Entries are scaled by 65536
  // and truncated, not rounded: index 90 is 46340.95 and is stored as 46340.
  for (int i = 0; i <= 180; ++i)
    EXPECT_EQ(CosineTable[i], static_cast<int32_t>(std::trunc(65536.0 * std::cos(i * 0.5 * M_PI / 180.0))))
        << i;
}

TEST(GreyImage, FixedSinCosValues) {
  struct Case {
    int angle;
    int32_t sin;
    int32_t cos;
  };
  // Angles are in half degrees: 180 is a right angle and 360 a half turn. Beyond 360 either way
  // both functions return 0 instead of wrapping round.
  const Case kCases[] = {
      {0, 0, 65536},       {10, 5711, 65286},   {-10, -5711, 65286}, {180, 65536, 0},
      {-180, -65536, 0},   {360, 0, -65536},    {361, 0, 0},         {-361, 0, 0},
      {270, 46340, -46340}, {2, 1143, 65526},  {-6, -3429, 65446},  {200, 64540, -CosineTable[160]},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(FixedSin(c.angle), c.sin) << c.angle;
    EXPECT_EQ(FixedCos(c.angle), c.cos) << c.angle;
  }
  // INT32_MIN has no positive counterpart in 32 bits, so it must be handled without negating it.
  EXPECT_EQ(FixedSin(INT32_MIN), 0);
  EXPECT_EQ(FixedCos(INT32_MIN), 0);
}

TEST(GreyImage, DrawLineIsFourConnected) {
  struct Case {
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> pixels;
  };
  // Each step moves along one axis only, so a line has |dx| + |dy| + 1 pixels: (0,0) to (2,1) has
  // four. Swapped end points are covered too.
  const Case kCases[] = {
      {0, 0, 2, 1, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
      {3, 3, 3, 3, {{3, 3}}},
      {2, 0, 0, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {1, 3, 1, 1, {{1, 1}, {1, 2}, {1, 3}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}}},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> img(5 * 5, 0);
    DrawLine(9, img.data(), 5, c.x0, c.y0, c.x1, c.y1);
    std::vector<uint8_t> want(5 * 5, 0);
    for (auto [x, y] : c.pixels) want[y * 5 + x] = 9;
    EXPECT_EQ(img, want) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

// Owns the numbers and offers them as the array of row pointers the matrix functions take. The
// pointers lead into data, so resizing a row, or copying the struct, leaves rows pointing at the
// wrong storage.
struct Matrix {
  explicit Matrix(std::vector<std::vector<double>> v) : data(std::move(v)) {
    for (auto& r : data) rows.push_back(r.data());
  }
  std::vector<std::vector<double>> data;
  std::vector<double*> rows;
};

TEST(GreyImage, InvertMatrixWithPivoting) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> m;
  };
  const Case kCases[] = {
      {"diagonal", {{2, 0}, {0, 4}}},
      {"zero on the diagonal", {{0, 1, 2}, {1, 0, 3}, {4, -3, 8}}},
      {"dense", {{4, 7, 2, 1}, {3, 6, 1, 0}, {2, 5, 3, 9}, {1, 1, 1, 5}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // InvertMatrix overwrites its argument, so a keeps the original for the product check.
    Matrix a(c.m), inv(c.m);
    const int n = static_cast<int>(c.m.size());
    ASSERT_EQ(InvertMatrix(inv.rows.data(), n), 1);
    double** prod = MultiplyMatrix(a.rows.data(), n, n, inv.rows.data(), n);
    ASSERT_NE(prod, nullptr);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) EXPECT_NEAR(prod[i][j], i == j ? 1.0 : 0.0, 1e-12);
    // The product is allocated by MultiplyMatrix and has to be released with its row count.
    FreeMatrix(prod, n);
  }
}

TEST(GreyImage, InvertMatrixReportsSingularAndBadInput) {
  Matrix s({{1, 2}, {2, 4}});
  EXPECT_EQ(InvertMatrix(s.rows.data(), 2), 0);
  Matrix z({{0, 0}, {0, 0}});
  EXPECT_EQ(InvertMatrix(z.rows.data(), 2), 0);
  const double nan = std::nan("");
  Matrix n({{nan, nan}, {nan, nan}});
  EXPECT_EQ(InvertMatrix(n.rows.data(), 2), 0);
  EXPECT_EQ(InvertMatrix(nullptr, 2), -5);
  // s has just two rows, so the size 11 must be refused before any row pointer is read.
  EXPECT_EQ(InvertMatrix(s.rows.data(), 11), -1);
  EXPECT_EQ(InvertMatrix(s.rows.data(), 0), -1);
}

TEST(GreyImage, MultiplyMatrixShapes) {
  Matrix a({{1, 2, 3}, {4, 5, 6}});
  Matrix b({{1}, {0}, {-1}});
  double** p = MultiplyMatrix(a.rows.data(), 2, 3, b.rows.data(), 1);
  ASSERT_NE(p, nullptr);
  // 1*1 + 2*0 + 3*(-1) = -2, and the second row gives 4 - 6 = -2.
  EXPECT_EQ(p[0][0], -2.0);
  EXPECT_EQ(p[1][0], -2.0);
  FreeMatrix(p, 2);
  EXPECT_EQ(MultiplyMatrix(nullptr, 2, 3, b.rows.data(), 1), nullptr);
  EXPECT_EQ(MultiplyMatrix(a.rows.data(), 0, 3, b.rows.data(), 1), nullptr);
}

}  // namespace
}  // namespace engine
