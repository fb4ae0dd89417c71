/*
 * Checks the perspective warp that cuts a card page out of a grey photograph, from its pixel
 * arithmetic up to the choice of quadrilateral. WarpPerspective overwrites the source buffer with
 * the page, so the tests keep a copy of whatever they compare against. NormalizeCardImage takes
 * its corners from the globals StoredCardQuad and PreviewRows, which a test must set before the
 * call; it returns 1 when it used them and 0 when it warped a default inset. Its page is therefore
 * checked against a direct WarpPerspective call with the quadrilateral it should have picked.
 */
#include "engine/image/warp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

// StoredCardQuad outlives a test, so it is cleared on both sides: corners left by one test would
// turn another's expected default inset into a stored-quad warp.
class WarpTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetStoredCardQuad(); }
  void TearDown() override { ResetStoredCardQuad(); }
};

// Neighbours differ by 7 across and 13 down, modulo 256, so a shifted, mirrored or transposed read
// shows up as a wrong value. The capacity must be at least rows * cols; bytes past the image stay
// 0.
std::vector<uint8_t> Pattern(int rows, int cols, size_t capacity) {
  std::vector<uint8_t> img(capacity, 0);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) img[static_cast<size_t>(y) * cols + x] = static_cast<uint8_t>((x * 7 + y * 13) % 256);
  return img;
}

// Reference: the mean of the 2 x 2 source pixels at (u, v) inside the source.
int Mean2x2(const std::vector<uint8_t>& src, int rows, int cols, int u, int v) {
  int sum = 0, n = 0;
  for (int dv = 0; dv <= 1; ++dv)
    for (int du = 0; du <= 1; ++du)
      if (u + du >= 0 && u + du < cols && v + dv >= 0 && v + dv < rows) {
        sum += src[(v + dv) * cols + u + du];
        ++n;
      }
  // The division truncates, as the expected page does. At the bottom right corner one pixel
  // remains and n is 1; with none inside, the result is white.
  return n ? sum / n : 255;
}

TEST_F(WarpTest, IdentityQuadStoresImageTurnedBy180AndAveragesInsidePixels) {
  const int rows = 5, cols = 6;
  const std::vector<uint8_t> src = Pattern(rows, cols, rows * cols);
  std::vector<uint8_t> img = src;
  // Corners are x, y pairs running top left, top right, bottom right, bottom left. They name the
  // last pixel, not the edge past it, hence cols - 1 and rows - 1.
  const cardCornerPoints quad = {{0, 0, cols - 1.0f, 0, cols - 1.0f, rows - 1.0f, 0, rows - 1.0f}};
  ASSERT_EQ(WarpPerspective(img.data(), rows, cols, &quad, rows, cols), 1);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      // The last column and row average only the pixels inside the source.
      EXPECT_EQ(img[rows * cols - 1 - (y * cols + x)], Mean2x2(src, rows, cols, x, y)) << x << "," << y;
    }
  }
}

TEST_F(WarpTest, UniformSourceGivesUniformPageAndOutsideIsWhite) {
  const int rows = 60, cols = 80;
  struct Case {
    const char* name;
    cardCornerPoints quad;
    bool inside;
  };
  // A quadrilateral wholly off the source is still a valid warp: it returns 1 and yields white,
  // unlike a degenerate one, which is refused.
  const Case kCases[] = {
      {"inside", {{10, 5, 70, 8, 65, 50, 12, 55}}, true},
      {"outside", {{200, 200, 260, 200, 260, 240, 200, 240}}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> img(rows * cols, 100);
    ASSERT_EQ(WarpPerspective(img.data(), rows, cols, &c.quad, 30, 40), 1);
    for (int i = 0; i < 30 * 40; ++i) ASSERT_EQ(img[i], c.inside ? 100 : 255) << i;
  }
}

TEST_F(WarpTest, DestinationLargerThanSourceFillsTheBuffer) {
  const int rows = 10, cols = 10;
  // The buffer must hold the larger of source and page, here 2000 bytes against 100. The spare
  // bytes hold 7, so reading past the source, or leaving part of the page unwritten, breaks the
  // uniform 100.
  std::vector<uint8_t> img(40 * 50, 7);
  for (int i = 0; i < rows * cols; ++i) img[i] = 100;
  const cardCornerPoints quad = {{0, 0, 9, 0, 9, 9, 0, 9}};
  ASSERT_EQ(WarpPerspective(img.data(), rows, cols, &quad, 40, 50), 1);
  for (uint8_t p : img) ASSERT_EQ(p, 100);
}

TEST_F(WarpTest, DegenerateQuadrilateralIsRefusedAndLeavesImage) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    cardCornerPoints quad;
  };
  // 3e9 is finite but above the int32 limit of 2147483647, so a check for finite values alone
  // would let it through.
  const Case kCases[] = {
      {"all corners equal", {{5, 5, 5, 5, 5, 5, 5, 5}}},
      {"not a number", {{nan, 0, 10, 0, 10, 10, 0, 10}}},
      {"infinite", {{0, 0, inf, 0, 10, 10, 0, 10}}},
      {"beyond fixed point", {{0, 0, 3e9f, 0, 3e9f, 3e9f, 0, 3e9f}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> img = Pattern(20, 20, 20 * 20);
    const std::vector<uint8_t> before = img;
    EXPECT_EQ(WarpPerspective(img.data(), 20, 20, &c.quad, 10, 10), -1);
    EXPECT_EQ(img, before);
  }
}

// A null pointer gives -5 and an impossible size -1. A refused call also leaves the caller's row
// count as it was.
TEST_F(WarpTest, BadArgumentsAreReported) {
  std::vector<uint8_t> img(16, 0);
  const cardCornerPoints quad = {{0, 0, 3, 0, 3, 3, 0, 3}};
  EXPECT_EQ(WarpPerspective(nullptr, 4, 4, &quad, 4, 4), -5);
  EXPECT_EQ(WarpPerspective(img.data(), 4, 4, nullptr, 4, 4), -5);
  EXPECT_EQ(WarpPerspective(img.data(), 0, 4, &quad, 4, 4), -1);
  EXPECT_EQ(WarpPerspective(img.data(), 4, 4, &quad, 4, -2), -1);
  int rows = 4, cols = 4;
  EXPECT_EQ(NormalizeCardImage(nullptr, &rows, &cols), -5);
  EXPECT_EQ(NormalizeCardImage(img.data(), nullptr, &cols), -5);
  rows = -1;
  EXPECT_EQ(NormalizeCardImage(img.data(), &rows, &cols), -1);
  EXPECT_EQ(rows, -1);
}

// The row positions divide in doubles; they must be the truncating integer
// quotients: signs, zero denominators, the int32 extremes and quotients just
// below a whole number, then a sweep of numerators against small and large
// denominators.
TEST_F(WarpTest, RowPositionsAreTheIntegerQuotients) {
  struct Case {
    int32_t num, den;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // kMax - 1 over kMax must give 0, though in single precision both round to the same value and
  // would give 1. The last pair is 2147483645 / 3, just under 715827882, and must truncate to
  // 715827881.
  std::vector<Case> cases = {{7, 2},          {-7, 2},        {7, -2},           {-7, -2},
                             {5, 0},          {0, -5},        {kMax, 1},         {-kMax, 1},
                             {kMax, -1},      {kMax, kMax},   {kMax - 1, kMax},  {kMax, 3},
                             {-kMax, 3},      {kMax, 46341},  {-(kMax - 2), 7},  {3 * 715827882 - 1, 3}};
  // A fixed seed and wrapping unsigned arithmetic give the same cases on every run.
  uint32_t state = 12345;
  for (int i = 0; i < 4000; ++i) {
    state = state * 1664525u + 1013904223u;
    // The shift keeps the magnitude within int32 and rules out its minimum, so negating num below
    // cannot overflow.
    const int32_t num = static_cast<int32_t>(state >> 1) * ((i & 1) ? -1 : 1);
    state = state * 1664525u + 1013904223u;
    // Every third denominator lies in -1024 .. 1023, so signs and zero can occur; the others are
    // non-negative and mostly large.
    const int32_t den = (i % 3 == 0) ? static_cast<int32_t>(state % 2048) - 1024 : static_cast<int32_t>(state >> 1);
    cases.push_back({num, den});
  }
  // Column terms and a row term: the denominator is g + 1024, the
  // numerators a + 0 and d + 0 (the negated numerator).
  std::vector<int> a, d, g;
  for (const Case& c : cases) a.push_back(c.num), d.push_back(-c.num), g.push_back(c.den - 1024);
  const int n = static_cast<int>(cases.size());
  std::vector<int32_t> us(n), vs(n);
  WarpRowPositions(a.data(), d.data(), g.data(), 0, 0, 1024, n, us.data(), vs.data());
  for (int i = 0; i < n; ++i) {
    const Case& c = cases[i];
    // A zero denominator is expected to give position 0 rather than a division.
    ASSERT_EQ(us[i], c.den != 0 ? c.num / c.den : 0) << c.num << " / " << c.den;
    ASSERT_EQ(vs[i], c.den != 0 ? -c.num / c.den : 0) << -c.num << " / " << c.den;
  }
}

// Runs NormalizeCardImage and WarpPerspective with the expected quadrilateral on
// the same photograph; the pages must agree.
void ExpectNormalizeWarps(const cardCornerPoints& expectedQuad, int expectedResult) {
  const int rows = kPhotoRows, cols = kPhotoCols;
  std::vector<uint8_t> viaNormalize = Pattern(rows, cols, static_cast<size_t>(rows) * cols);
  std::vector<uint8_t> viaWarp = viaNormalize;
  // The sizes go in as the photograph's and come back as the page's, so they need copies of their
  // own.
  int r = rows, c = cols;
  EXPECT_EQ(NormalizeCardImage(viaNormalize.data(), &r, &c), expectedResult);
  EXPECT_EQ(r, 960);
  EXPECT_EQ(c, 1600);
  EXPECT_EQ(RecognitionProgress, 45);
  ASSERT_EQ(WarpPerspective(viaWarp.data(), rows, cols, &expectedQuad, 960, 1600), 1);
  // Only the first 960 * 1600 bytes are page; what lies behind them in the buffer is not compared.
  EXPECT_TRUE(std::equal(viaWarp.begin(), viaWarp.begin() + 960 * 1600, viaNormalize.begin()));
}

TEST_F(WarpTest, NoStoredQuadWarpsDefaultInset) {
  ExpectNormalizeWarps({{61, 184, 1987, 184, 1987, 1352, 61, 1352}}, 0);
}

TEST_F(WarpTest, StoredQuadIsScaledFromThePreview) {
  StoredCardQuad = {{100, 80, 860, 90, 850, 640, 110, 630}};
  PreviewRows = 720;
  cardCornerPoints scaled;
  // One factor, the ratio of photograph rows to preview rows, scales x and y alike: 100 * 2.1333
  // is 213.33.
  const float factor = 1536.0f / 720.0f;
  for (int i = 0; i < 8; ++i) scaled.v[i] = StoredCardQuad.v[i] * factor;
  EXPECT_NEAR(scaled.v[0], 213.33f, 0.01f);
  ExpectNormalizeWarps(scaled, 1);
}

TEST_F(WarpTest, FirstCornerCountsAsFoundUnlessBothCoordinatesAreTiny) {
  struct Case {
    float x, y;
    int expected;
  };
  // One clear coordinate is enough, so a corner lying on an image edge still counts. The negative
  // value shows that magnitude is tested, not sign.
  const Case kCases[] = {{0.00005f, 3.0f, 1}, {3.0f, 0.00005f, 1}, {0.00005f, -0.00005f, 0}, {0, 0, 0}};
  for (const Case& c : kCases) {
    StoredCardQuad = {{c.x, c.y, 900, 10, 900, 700, 10, 700}};
    PreviewRows = 720;
    std::vector<uint8_t> img(2048 * 1536, 128);
    int rows = 1536, cols = 2048;
    EXPECT_EQ(NormalizeCardImage(img.data(), &rows, &cols), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(WarpTest, DegenerateStoredQuadFallsBackToDefaultInset) {
  StoredCardQuad = {{10, 10, 10, 10, 10, 10, 10, 10}};
  PreviewRows = 720;
  ExpectNormalizeWarps({{61, 184, 1987, 184, 1987, 1352, 61, 1352}}, 0);
  // Now the corners are sound but there are no preview rows to scale by, which must also end in
  // the inset.
  StoredCardQuad = {{10, 10, 800, 10, 800, 600, 10, 600}};
  PreviewRows = 0;
  ExpectNormalizeWarps({{61, 184, 1987, 184, 1987, 1352, 61, 1352}}, 0);
}

// Reads b.size() bytes from a, which may be longer; b must not be empty, or the mean is 0 / 0.
double MeanAbsDifference(const uint8_t* a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < b.size(); ++i) sum += std::abs(int{a[i]} - int{b[i]});
  return sum / static_cast<double>(b.size());
}

TEST_F(WarpTest, RenderedCardWithItsCornersMatchesTheExpectedPage) {
  struct Case {
    uint32_t seed;
    double tilt, perspective;
  };
  const Case kCases[] = {{1, 0, 0}, {7, 4.0, 6.0}, {23, -5.0, 1e-9}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.tiltDegrees = c.tilt;
    options.perspective = c.perspective;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    ASSERT_EQ(card.grey.size(), static_cast<size_t>(kPhotoCols) * kPhotoRows);
    ASSERT_EQ(card.expectedPage.size(), static_cast<size_t>(kPageCols) * kPageRows);

    // The corners are set together with the preview height they are measured against, since the
    // scaling needs both.
    for (int i = 0; i < 8; ++i) StoredCardQuad.v[i] = card.corners[i];
    PreviewRows = testsupport::kPreviewRows;
    std::vector<uint8_t> img = card.grey;
    int rows = kPhotoRows, cols = kPhotoCols;
    ASSERT_EQ(NormalizeCardImage(img.data(), &rows, &cols), 1);
    EXPECT_EQ(rows, 960);
    EXPECT_EQ(cols, 1600);
    // Resampling cannot match the rendered page exactly, so an average error of up to 6 grey
    // levels per pixel is allowed.
    EXPECT_LE(MeanAbsDifference(img.data(), card.expectedPage), 6.0);

    // Without stored corners the default inset is warped instead.
    ResetStoredCardQuad();
    std::vector<uint8_t> fallback = card.grey;
    std::vector<uint8_t> inset = card.grey;
    // The first call left the page size in rows and cols; without this the photograph would be
    // read as 960 x 1600.
    rows = kPhotoRows;
    cols = kPhotoCols;
    ASSERT_EQ(NormalizeCardImage(fallback.data(), &rows, &cols), 0);
    const cardCornerPoints quad = {{61, 184, 1987, 184, 1987, 1352, 61, 1352}};
    ASSERT_EQ(WarpPerspective(inset.data(), kPhotoRows, kPhotoCols, &quad, 960, 1600), 1);
    EXPECT_TRUE(std::equal(inset.begin(), inset.begin() + 960 * 1600, fallback.begin()));
  }
}

}  // namespace
}  // namespace engine
