/*
 * Tests the grey-image steps of page preparation: block-minimum reduction, border whitening,
 * Gaussian smoothing and the retinex filters that even out lighting. The blur tests form a chain:
 * BlurByDefinition checks SeparableBlur, which with MinPoolHalf and UpsampleHalf gives the
 * reference for GaussianBlur, which in turn gives the expected image for EnhanceRetinex. An error
 * low in that chain can therefore show in several tests, and the lowest failing one is the place
 * to start. PageGeometry carries the page size in and the reduction factor and reduced size out.
 * Calls answer 1 on success, -5 for a missing pointer and -1 for an unusable size.
 */
#include "engine/image/binarize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/image/page_geometry.h"

namespace engine {
namespace {

// Fills the image from a linear congruential generator, so a seed gives the same pixels on every
// run and a failure can be repeated. The top byte of the state is taken because the low bits of
// such a generator repeat after short periods; the unsigned multiplication wraps by definition.
std::vector<uint8_t> Noise(int rows, int cols, uint32_t seed) {
  std::vector<uint8_t> img(static_cast<size_t>(rows) * cols);
  uint32_t s = seed;
  for (auto& p : img) {
    s = s * 1664525u + 1013904223u;
    p = static_cast<uint8_t>(s >> 24);
  }
  return img;
}

// Entries are 1024 times the natural log of i + 1, cut to an integer: the added one keeps entry 0
// finite, and entry 1 is 1024 * 0.6931 = 709.78, stored as 709. Rounding instead of cutting would
// give 710.
TEST(Binarize, LogTableEntries) {
  EXPECT_EQ(LogTable[0], 0);
  EXPECT_EQ(LogTable[1], 709);
  EXPECT_EQ(LogTable[255], 5678);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(LogTable[i], static_cast<int32_t>(1024.0 * std::log(i + 1.0))) << i;
}

TEST(Binarize, ReductionFactorBringsLongSideNear320) {
  struct Case {
    int cols, rows;
    int factor, reducedCols, reducedRows;
  };
  // The factors agree with the long side divided by 320, cut to an integer and held to at least 4:
  // 2048 / 320 = 6.4 gives 6, 2400 / 320 = 7.5 gives 7, and a side of 100 still gives 4. Reduced
  // sizes are cut too, so 2400 / 7 becomes 342.
  const Case kCases[] = {
      {1600, 960, 5, 320, 192}, {960, 1600, 5, 192, 320}, {1200, 900, 4, 300, 225},
      {2048, 1536, 6, 341, 256}, {100, 50, 4, 25, 12},    {2400, 100, 7, 342, 14},
  };
  for (const Case& c : kCases) {
    PageGeometry g;
    InitPageGeometry(&g, c.cols, c.rows);
    std::vector<uint8_t> page(static_cast<size_t>(c.cols) * c.rows, 200);
    // Sized for a factor of 4, the smallest in the table, plus one byte. For 1200 x 900 the image
    // fills exactly 300 * 225 bytes, so the guard value 7 checked below sits in that extra byte.
    std::vector<uint8_t> dst(static_cast<size_t>(c.cols / 4) * (c.rows / 4) + 1, 7);
    ASSERT_EQ(MinPoolDownscale(&g, page.data(), dst.data()), 1);
    EXPECT_EQ(g.factor, c.factor) << c.cols << "x" << c.rows;
    EXPECT_EQ(g.reducedCols, c.reducedCols);
    EXPECT_EQ(g.reducedRows, c.reducedRows);
    EXPECT_EQ(dst[c.reducedCols * c.reducedRows - 1], 200);
    EXPECT_EQ(dst[c.reducedCols * c.reducedRows], 7);  // nothing written past the image
  }
}

TEST(Binarize, MinPoolDownscaleKeepsDarkestPixelOfEachBlock) {
  PageGeometry g;
  InitPageGeometry(&g, 1600, 960);
  std::vector<uint8_t> page(1600 * 960, 220);
  // The dark pixel is at row 39, column 58, in the last row of a block covering rows 35..39 and
  // columns 55..59; a loop that stopped one row early would miss it.
  page[(5 * 7 + 4) * 1600 + 5 * 11 + 3] = 12;  // inside block (row 7, column 11)
  std::vector<uint8_t> dst(320 * 192);
  ASSERT_EQ(MinPoolDownscale(&g, page.data(), dst.data()), 1);
  EXPECT_EQ(dst[7 * 320 + 11], 12);
  EXPECT_EQ(dst[7 * 320 + 12], 220);
  EXPECT_EQ(dst[8 * 320 + 11], 220);
}

TEST(Binarize, MinPoolDownscaleRejectsBadInput) {
  PageGeometry g;
  InitPageGeometry(&g, 16, 16);
  // Smaller than the 256 pixels of a 16 x 16 page, so these calls have to be refused before any
  // pixel is read.
  uint8_t buf[64] = {};
  EXPECT_EQ(MinPoolDownscale(nullptr, buf, buf), -5);
  EXPECT_EQ(MinPoolDownscale(&g, nullptr, buf), -5);
  EXPECT_EQ(MinPoolDownscale(&g, buf, nullptr), -5);
  InitPageGeometry(&g, 0, 16);
  EXPECT_EQ(MinPoolDownscale(&g, buf, buf), -1);
}

TEST(Binarize, WhitenBorderPaintsFrameUnlessItCoversTheImage) {
  struct Case {
    int cols, rows, w;
    bool painted;
  };
  // A frame of width 2 needs both sides to be longer than 4. At 5 x 4 the rows fall short and
  // nothing is painted, while 5 x 5 is painted and keeps only its centre pixel. An unpainted image
  // still answers 1.
  const Case kCases[] = {{4, 4, 2, false}, {5, 4, 2, false}, {5, 5, 2, true}, {8, 6, 2, true}, {8, 6, 0, false}};
  for (const Case& c : kCases) {
    PageGeometry g{};
    g.reducedCols = c.cols;
    g.reducedRows = c.rows;
    std::vector<uint8_t> img(c.cols * c.rows, 0);
    ASSERT_EQ(WhitenBorder(img.data(), c.w, &g), 1);
    for (int y = 0; y < c.rows; ++y) {
      for (int x = 0; x < c.cols; ++x) {
        const bool inFrame = x < c.w || y < c.w || x >= c.cols - c.w || y >= c.rows - c.w;
        EXPECT_EQ(img[y * c.cols + x], c.painted && inFrame ? 255 : 0) << c.cols << "x" << c.rows << " " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(WhitenBorder(nullptr, 2, nullptr), -5);
}

TEST(Binarize, GaussianKernelSizes) {
  struct Case {
    double sigma;
    int size;
  };
  // The sizes follow 2 * floor(3 * sigma) + 1, which is always odd: 6.5 gives 2 * 19 + 1 = 39 and
  // 6.7 gives 2 * 20 + 1 = 41. Sigma 1000 would give 6001 and is held to 1201; zero, negative and
  // NaN sigmas give 0.
  const Case kCases[] = {{0.3, 1}, {0.4, 3}, {1.0, 7}, {4.0, 25}, {6.5, 39}, {6.7, 41}, {1000.0, 1201}, {0.0, 0}, {-2.0, 0}};
  for (const Case& c : kCases) EXPECT_EQ(GaussianKernelSize(c.sigma), c.size) << c.sigma;
  EXPECT_EQ(GaussianKernelSize(std::nan("")), 0);
}

TEST(Binarize, IntGaussianKernelIsSymmetricAndSumsNear1024) {
  for (double sigma : {0.4, 1.0, 3.35, 6.5}) {
    int k[64];
    const int n = IntGaussianKernel(sigma, k);
    ASSERT_EQ(n, GaussianKernelSize(sigma));
    for (int i = 0; i < n; ++i) EXPECT_EQ(k[i], k[n - 1 - i]);
    const int sum = std::accumulate(k, k + n, 0);
    // Rounding moves each tap by at most a half, so n taps can shift the sum by n / 2; the extra 1
    // covers the integer division when n is odd.
    EXPECT_NEAR(sum, 1024, n / 2 + 1) << sigma;
    double w[64];
    GaussianKernel(sigma, w);
    for (int i = 0; i < n; ++i) EXPECT_EQ(k[i], static_cast<int>(1024.0 * w[i] + 0.5));
  }
}

TEST(Binarize, SeparableBlurReflectsWithoutRepeatingTheEdge) {
  // One row [10 20 30 40], kernel [256 512 256]: column 0 reads columns 1, 0, 1.
  std::vector<uint8_t> img = {10, 20, 30, 40};
  const int k[3] = {256, 512, 256};
  ASSERT_EQ(SeparableBlur(img.data(), 1, 4, k, 3), 1);
  // Column 0 is (256 * 20 + 512 * 10 + 256 * 20) >> 10 = 15; repeating the edge pixel would give
  // 12. The pass down the columns leaves the values alone, since a single row reflects onto itself
  // and the taps sum to 1024.
  EXPECT_EQ(img, (std::vector<uint8_t>{15, 20, 30, 35}));
}

TEST(Binarize, SeparableBlurOnImagesSmallerThanHalfTheKernelStaysInside) {
  int k[39];
  ASSERT_EQ(IntGaussianKernel(6.5, k), 39);
  const int total = std::accumulate(k, k + 39, 0);
  struct Case {
    int rows, cols;
  };
  // The kernel reaches 19 pixels to each side, so on a side of 2 to 19 pixels a tap can bounce off
  // both ends before it lands inside.
  const Case kCases[] = {{1, 1}, {1, 5}, {3, 2}, {5, 5}, {19, 7}};
  for (const Case& c : kCases) {
    std::vector<uint8_t> img(c.rows * c.cols, 100);
    ASSERT_EQ(SeparableBlur(img.data(), c.rows, c.cols, k, 39), 1);
    // The result is cut to an integer after each of the two passes, so the expected value is
    // scaled and shifted twice rather than once by total squared.
    const int row = 100 * total >> 10;
    for (uint8_t p : img) EXPECT_EQ(p, (row * total) >> 10) << c.rows << "x" << c.cols;
  }
}

TEST(Binarize, SeparableBlurClampsInsteadOfWrapping) {
  std::vector<uint8_t> img(9, 255);
  const int k[3] = {400, 400, 400};  // sums to 1200
  ASSERT_EQ(SeparableBlur(img.data(), 3, 3, k, 3), 1);
  // The first pass gives 255 * 1200 >> 10 = 298, which has to stop at 255; kept to its low byte it
  // would be 42.
  for (uint8_t p : img) EXPECT_EQ(p, 255);
  EXPECT_EQ(SeparableBlur(img.data(), 3, 3, k, 2), -1);
  EXPECT_EQ(SeparableBlur(img.data(), 3, 3, nullptr, 3), -5);
}

// The filter by its definition: every output pixel summed tap by tap through
// reflected indices, in 64 bits.
std::vector<uint8_t> BlurByDefinition(std::vector<uint8_t> img, int rows, int cols, const std::vector<int>& k) {
  const int c = static_cast<int>(k.size()) / 2;
  auto reflect = [](int g, int len) {
    // With one pixel the folding below would swing between 1 and -1 forever, so this case must
    // leave first.
    if (len == 1) return 0;
    while (g < 0 || g >= len) g = g < 0 ? -g : 2 * (len - 1) - g;
    return g;
  };
  auto clamp = [](int64_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  std::vector<uint8_t> tmp(img.size());
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      int64_t sum = 0;
      // Tap 0 weighs the pixel c places to the right, as in a true convolution. Symmetric kernels
      // hide this order, but an uneven one such as {100, 700, 224} would expose taps run the other
      // way.
      for (size_t t = 0; t < k.size(); ++t) sum += int64_t{k[t]} * img[y * cols + reflect(x + c - int(t), cols)];
      // Rows are shifted and clamped to bytes before the column pass reads them. Keeping full
      // precision between the passes would give different pixels.
      tmp[y * cols + x] = clamp(sum >> 10);
    }
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      int64_t sum = 0;
      for (size_t t = 0; t < k.size(); ++t) sum += int64_t{k[t]} * tmp[reflect(y + c - int(t), rows) * cols + x];
      img[y * cols + x] = clamp(sum >> 10);
    }
  return img;
}

TEST(Binarize, SeparableBlurMatchesItsDefinition) {
  // Narrow, square and wide images; smoothing kernels, one with negative taps,
  // and one whose sums need more than 32 bits.
  const std::vector<std::vector<int>> kKernels = {
      {256, 512, 256}, {-100, 300, 624, 300, -100}, {1 << 22, -(1 << 22), 1 << 22}, std::vector<int>(39, 27)};
  struct Size {
    int rows, cols;
  };
  // Under 39 taps a side needs at least 39 pixels for any pixel to have all its taps inside. In
  // the 41 x 37 image three rows qualify and no column does, so edge and middle handling are both
  // compared.
  const Size kSizes[] = {{1, 1}, {2, 9}, {7, 40}, {41, 37}, {16, 100}};
  uint32_t seed = 3;
  for (const auto& k : kKernels) {
    for (const Size& s : kSizes) {
      const std::vector<uint8_t> src = Noise(s.rows, s.cols, seed++);
      std::vector<uint8_t> img = src;
      ASSERT_EQ(SeparableBlur(img.data(), s.rows, s.cols, k.data(), static_cast<int>(k.size())), 1);
      EXPECT_EQ(img, BlurByDefinition(src, s.rows, s.cols, k)) << k.size() << " taps, " << s.rows << "x" << s.cols;
    }
  }
}

TEST(Binarize, SeparableBlurOfMirroredTapsMatchesItsDefinition) {
  // Symmetric 16-bit kernels take the pass that adds mirrored pixels first: an
  // odd and an even number of tap pairs, the 16-bit limits, and beside them an
  // uneven kernel and one a step past 16 bits, which keep the general pass.
  std::vector<std::vector<int>> kernels = {{32767, -32768 + 1, 32767}, {-32768, 2000, -32768}, {100, 700, 224},
                                           {32768, 0, 32768}, {1, 2, 3, 1018, 3, 2, 1}};
  for (double sigma : {0.5, 0.9, 1.2, 3.0, 6.5}) {
    int k[40];
    const int n = IntGaussianKernel(sigma, k);
    kernels.emplace_back(k, k + n);
  }
  struct Size {
    int rows, cols;
  };
  // Sides of 38, 39 and 41 bracket the 39-tap kernel: 38 leaves no position clear of the edges, 39
  // leaves one and 41 leaves three.
  const Size kSizes[] = {{1, 3}, {3, 1}, {5, 7}, {13, 9}, {19, 43}, {38, 39}, {41, 77}};
  uint32_t seed = 11;
  for (const auto& k : kernels) {
    for (const Size& s : kSizes) {
      const std::vector<uint8_t> src = Noise(s.rows, s.cols, seed++);
      std::vector<uint8_t> img = src;
      ASSERT_EQ(SeparableBlur(img.data(), s.rows, s.cols, k.data(), static_cast<int>(k.size())), 1);
      EXPECT_EQ(img, BlurByDefinition(src, s.rows, s.cols, k)) << k.size() << " taps, " << s.rows << "x" << s.cols;
    }
  }
}

TEST(Binarize, GaussianBlurChoosesDirectOrHalfSizeFilter) {
  const int rows = 48, cols = 64;
  const std::vector<uint8_t> src = Noise(rows, cols, 7);

  // Sigma 0.3: kernel of size 1, nothing happens.
  std::vector<uint8_t> img = src;
  ASSERT_EQ(GaussianBlur(img.data(), rows, cols, 0.3), 1);
  EXPECT_EQ(img, src);

  // Sigma 0.4 and 6.5: the direct filter with 3 and 39 taps.
  for (double sigma : {0.4, 6.5}) {
    img = src;
    std::vector<uint8_t> ref = src;
    int k[40];
    const int n = IntGaussianKernel(sigma, k);
    ASSERT_EQ(SeparableBlur(ref.data(), rows, cols, k, n), 1);
    ASSERT_EQ(GaussianBlur(img.data(), rows, cols, sigma), 1);
    EXPECT_EQ(img, ref) << sigma;
  }

  // Sigma 6.7 (41 taps): half-size level blurred with 3.35.
  img = src;
  std::vector<uint8_t> half(rows / 2 * (cols / 2));
  std::vector<uint8_t> ref(rows * cols);
  ASSERT_EQ(MinPoolHalf(src.data(), rows, cols, half.data()), 1);
  int k[40];
  // The half-size image is filtered with half the sigma, since each of its pixels spans two of the
  // original; 3.35 needs 21 taps instead of 41.
  ASSERT_EQ(IntGaussianKernel(3.35, k), 21);
  ASSERT_EQ(SeparableBlur(half.data(), rows / 2, cols / 2, k, 21), 1);
  ASSERT_EQ(UpsampleHalf(half.data(), rows, cols, ref.data()), 1);
  ASSERT_EQ(GaussianBlur(img.data(), rows, cols, 6.7), 1);
  EXPECT_EQ(img, ref);

  // Wide sigmas on tiny images do not leave the image.
  for (int n : {1, 2, 3}) {
    // At n = 1 the half-size image would have no pixels, and MinPoolHalf alone refuses a single
    // row with -1, yet GaussianBlur still has to answer 1.
    std::vector<uint8_t> tiny(n * n, 90);
    EXPECT_EQ(GaussianBlur(tiny.data(), n, n, 200.0), 1);
  }
  EXPECT_EQ(GaussianBlur(nullptr, 2, 2, 1.0), -5);
}

TEST(Binarize, MinPoolHalfAndUpsampleHalf) {
  // 4 x 4 -> 2 x 2 minimum of each 2 x 2 block.
  const std::vector<uint8_t> src = {9, 8, 50, 60, 7, 6, 40, 30, 1, 2, 90, 91, 3, 4, 92, 93};
  std::vector<uint8_t> half(4);
  ASSERT_EQ(MinPoolHalf(src.data(), 4, 4, half.data()), 1);
  EXPECT_EQ(half, (std::vector<uint8_t>{6, 30, 1, 90}));
  // 5 x 5: blocks of rows 0..1 and 2..3 (row 4 unused).
  std::vector<uint8_t> odd(25, 100);
  // A 0 in the unused last row would show up as a minimum of 0 if that row were read, while the 5
  // at row 3, column 3 has to reach the last block.
  odd[4 * 5 + 0] = 0;
  odd[3 * 5 + 3] = 5;
  ASSERT_EQ(MinPoolHalf(odd.data(), 5, 5, half.data()), 1);
  EXPECT_EQ(half, (std::vector<uint8_t>{100, 100, 100, 5}));

  // Back up: 2 x 2 -> 4 x 4 by the means of the pixels inside.
  const std::vector<uint8_t> small = {10, 20, 30, 40};
  std::vector<uint8_t> big(16);
  ASSERT_EQ(UpsampleHalf(small.data(), 4, 4, big.data()), 1);
  // Each small pixel fills a 2 x 2 block with its mean over itself and its right, lower and
  // diagonal neighbours, where they exist: (10 + 20 + 30 + 40) / 4 = 25, then (20 + 40) / 2 = 30,
  // (30 + 40) / 2 = 35, and 40 alone.
  EXPECT_EQ(big, (std::vector<uint8_t>{25, 25, 30, 30, 25, 25, 30, 30, 35, 35, 40, 40, 35, 35, 40, 40}));
  EXPECT_EQ(MinPoolHalf(src.data(), 1, 4, half.data()), -1);
  EXPECT_EQ(UpsampleHalf(small.data(), 4, 1, big.data()), -1);
}

TEST(Binarize, RetinexOnUniformImageGivesHalfTheSmoothedImage) {
  const int rows = 40, cols = 60;
  // The high-pass of a uniform image is uniform at about the offset (the
  // rounded kernel of sigma 4 sums to 1020, so the blur darkens by a level or two).
  std::vector<uint8_t> hp(rows * cols, 120);
  ASSERT_EQ(RetinexHighPass(hp.data(), rows, cols, 4.0, 100, 100), 1);
  // With every pixel equal to the first, the tolerance check on that one pixel holds for the whole
  // image.
  for (uint8_t p : hp) ASSERT_EQ(p, hp[0]);
  EXPECT_NEAR(hp[0], 100, 1);

  std::vector<uint8_t> img(rows * cols, 120);
  std::vector<uint8_t> smooth = img;
  ASSERT_EQ(GaussianBlur(smooth.data(), rows, cols, 1.0), 1);
  ASSERT_EQ(EnhanceRetinex(img.data(), rows, cols, 4.0), 1);
  for (int i = 0; i < rows * cols; ++i) ASSERT_EQ(img[i], smooth[i] >> 1) << i;
}

TEST(Binarize, RetinexEvensOutLighting) {
  // Dark marks on paper lit from the left: the high-pass keeps the marks and
  // flattens the lighting ramp.
  const int rows = 64, cols = 96;
  std::vector<uint8_t> img(rows * cols);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) img[y * cols + x] = static_cast<uint8_t>(230 - x);
  for (int x = 20; x < 80; x += 10) img[32 * cols + x] = 40;
  ASSERT_EQ(RetinexHighPass(img.data(), rows, cols, 4.0, 100, 100), 1);
  // The paper here was 215 and 150 before the filter. A 25-tap kernel reaches 12 pixels, so from
  // row 10 it touches neither the marks in row 32 nor, at columns 15 and 80, the image's sides;
  // only the ramp is measured.
  EXPECT_NEAR(img[10 * cols + 15], img[10 * cols + 80], 2);
  EXPECT_LT(img[32 * cols + 50], img[10 * cols + 50] - 30);
}

}  // namespace
}  // namespace engine
