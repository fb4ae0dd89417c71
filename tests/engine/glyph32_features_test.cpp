/*
 * Checks the 32 x 32 feature path on small hand-made images whose results can be worked out on
 * paper. The helpers come first: trimming, contour marking, direction codes and counters, edge
 * profiles and the distance between fine vectors. The last tests run ExtractGlyph32Features as a
 * whole, where results come back in three places: the return value, the two vectors, and fields
 * written into the CharModel and the GlyphImage.
 */
#include "engine/recognition/glyph32_features.h"
#include "engine/recognition/glyph_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// A paper image with the given ink rectangles (x0, y0, x1, y1 inclusive).
struct InkRect {
  int x0, y0, x1, y1;
};
// Pixels are stored row by row, 255 for paper and 0 for ink. Rectangles may touch or overlap, but
// nothing clips them: x1 must stay below w and y1 below h.
std::vector<uint8_t> InkImage(int w, int h, std::initializer_list<InkRect> ink) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 255);
  for (const InkRect& r : ink) {
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) px[y * w + x] = 0;
    }
  }
  return px;
}

TEST(TrimGlyph, MovesTheInkBoxToTheStart) {
  // The ink spans columns 2..4 and rows 1..3, so a 3 x 3 box remains. Its last row has ink in the
  // middle column only, hence the closing 255, 0, 255 in expected.
  std::vector<uint8_t> px = InkImage(6, 5, {{2, 1, 4, 2}, {3, 3, 3, 3}});
  int w = 6, h = 5;
  EXPECT_EQ(TrimGlyph(px.data(), &w, &h), 1);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 3);
  const uint8_t expected[9] = {0, 0, 0, 0, 0, 0, 255, 0, 255};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(px[i], expected[i]) << i;
}

TEST(TrimGlyph, LeavesAnEmptyImageAlone) {
  std::vector<uint8_t> px = InkImage(4, 3, {});
  int w = 4, h = 3;
  EXPECT_EQ(TrimGlyph(px.data(), &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 3);
}

TEST(MarkGlyphBorder, KeepsOnlyContourAndFrameInk) {
  std::vector<uint8_t> px = InkImage(5, 5, {{0, 0, 4, 4}});
  MarkGlyphBorder(px.data(), 5, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool frame = x == 0 || y == 0 || x == 4 || y == 4;
      EXPECT_EQ(px[y * 5 + x], frame ? 0 : 255) << x << "," << y;
    }
  }
}

TEST(PixelDirectionCode, StraightRunsNameOneDirection) {
  struct Case {
    const char* name;
    std::initializer_list<InkRect> ink;
    int flags;
  };
  // The pixel asked about is the centre one, (1, 1). The corner case shows that a neighbour on one
  // side is enough to set a direction when no straight run passes through, and that flags combine
  // by OR.
  const Case kCases[] = {
      {"horizontal run", {{0, 1, 2, 1}}, kDirHorizontal},
      {"vertical run", {{1, 0, 1, 2}}, kDirVertical},
      {"falling diagonal", {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}}, kDirFalling},
      {"rising diagonal", {{2, 0, 2, 0}, {1, 1, 1, 1}, {0, 2, 0, 2}}, kDirRising},
      {"corner: right and below", {{1, 1, 2, 1}, {1, 2, 1, 2}}, kDirHorizontal | kDirVertical},
      {"lone pixel", {{1, 1, 1, 1}}, 0},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> px = InkImage(3, 3, c.ink);
    EXPECT_EQ(PixelDirectionCode(px.data(), 3, 3, 1, 1), c.flags) << c.name;
  }
}

TEST(DirectionFeatures, CountersWrapModulo256) {
  // A full 32 x 32 image: every pixel of zone 1 (columns 8..15 of the top band)
  // runs horizontally, 64 x 8 = 512, kept as 0.
  std::vector<uint8_t> px(32 * 32, 0);
  uint8_t fine[64];
  DirectionFeatures(px.data(), fine);
  EXPECT_EQ(fine[1 * 4 + 0], 0);
  // Zone 0: columns 1..7 run horizontally in all 8 rows (56 pixels), and the
  // corner pixel has ink to its right only: 57 x 8 = 456 -> 200.
  EXPECT_EQ(fine[0], 200);
}

TEST(ProfileFeatures, EmptyLinesCount32AndSumsAreLimited) {
  // The 16 values are four groups of four, in the order left, top, right, bottom; each value sums
  // the distances to the ink over 8 lines. An empty line adds 32, one more than the largest real
  // distance of 31.
  std::vector<uint8_t> px(32 * 32, 255);
  uint8_t fine[16];
  ProfileFeatures(px.data(), fine);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(fine[i], 255) << i;  // 8 x 32 = 256, limited
  px[5 * 32 + 3] = 0;  // one pixel at row 5, column 3
  ProfileFeatures(px.data(), fine);
  EXPECT_EQ(fine[0], 7 * 32 + 3);    // left: 7 empty rows and one of 3
  EXPECT_EQ(fine[4], 7 * 32 + 5);    // top, columns 0..7
  EXPECT_EQ(fine[8], 7 * 32 + 28);   // right: 31 - 3
  EXPECT_EQ(fine[12], 7 * 32 + 26);  // bottom: 31 - 5
}

TEST(FineDistance, SumsAboveTheLimitAreFar) {
  struct Case {
    int32_t sum;
    int distance;
  };
  // The expected values follow the root of 2048 x sum: 45.25 for 1, and just under 65535 for
  // 2097088. The tolerance of 1 leaves the rounding open, while sums above kMaxFineSum must give
  // exactly 65535.
  const Case kCases[] = {{0, 0}, {1, 45}, {2097088, 65534}, {2097089, 65535}, {5000000, 65535}};
  for (const Case& c : kCases) {
    const int d = FineDistanceOfSum(c.sum);
    EXPECT_NEAR(d, c.distance, 1) << c.sum;
    if (c.sum > kMaxFineSum) { EXPECT_EQ(d, 65535) << c.sum; }
  }
}

TEST(FineDistance, CountsTheFirstByteTwice) {
  uint8_t a[80] = {}, b[80] = {};
  a[0] = 10;  // 2 x 100 = 200
  const int first = FineDistance80(a, b);
  // Clearing the first byte again leaves a[1] as the sole difference for the second distance.
  a[0] = 0;
  a[1] = 10;  // 100
  const int second = FineDistance80(a, b);
  EXPECT_EQ(first, FineDistanceOfSum(200));
  EXPECT_EQ(second, FineDistanceOfSum(100));
}

TEST(ExtractGlyph32Features, SmallMarkSetsTheSmallGlyphFlag) {
  auto model = std::make_unique<CharModel>();
  std::vector<uint8_t> px = InkImage(12, 30, {{2, 10, 9, 19}});  // 8 x 10 ink in 30 rows
  GlyphImage g{px.data(), 12, 30};
  uint8_t coarse[17], fine[80];
  EXPECT_EQ(ExtractGlyph32Features(model.get(), &g, coarse, fine), 0);
  EXPECT_EQ(model->smallGlyph, 1);
  // The trimmed size is written back even though the result is 0, so a caller must not expect its
  // GlyphImage unchanged after a 0.
  EXPECT_EQ(g.width, 8);
  EXPECT_EQ(g.height, 10);
}

TEST(ExtractGlyph32Features, SolidBlockHasEvenZonesAndItsAspect) {
  auto model = std::make_unique<CharModel>();
  std::vector<uint8_t> px = InkImage(20, 40, {{0, 0, 19, 39}});
  GlyphImage g{px.data(), 20, 40};
  uint8_t coarse[17], fine[80];
  ASSERT_EQ(ExtractGlyph32Features(model.get(), &g, coarse, fine), 1);
  for (int z = 0; z < 16; ++z) EXPECT_EQ(coarse[z], 32) << z;  // 512 x 64 / 1024
  // The 17th coarse value is the width as a percentage of the height: 100 x 20 / 40 = 50.
  EXPECT_EQ(coarse[16], 50);
  EXPECT_EQ(model->smallGlyph, 0);
  EXPECT_EQ(model->twoPart, 0);
}

TEST(ExtractGlyph32Features, NarrowTwoPartGlyphIsLeftBlank) {
  // A colon: two 4 x 4 dots 12 rows apart, 4 wide and 20 high.
  auto model = std::make_unique<CharModel>();
  std::vector<uint8_t> px = InkImage(4, 20, {{0, 0, 3, 3}, {0, 16, 3, 19}});
  GlyphImage g{px.data(), 4, 20};
  uint8_t coarse[17], fine[80];
  EXPECT_EQ(ExtractGlyph32Features(model.get(), &g, coarse, fine), 0);
  EXPECT_EQ(model->twoPart, 1);
}

TEST(ExtractGlyph32Features, GlyphThreeTimesAsWideGivesNoVectors) {
  auto model = std::make_unique<CharModel>();
  std::vector<uint8_t> px = InkImage(30, 10, {{0, 0, 29, 9}});
  GlyphImage g{px.data(), 30, 10};
  uint8_t coarse[17], fine[80];
  EXPECT_EQ(ExtractGlyph32Features(model.get(), &g, coarse, fine), 0);
  // 100 x 30 / 10 would be 300; the stored aspect stops at 200.
  EXPECT_EQ(model->aspect, 200);
}

}  // namespace
}  // namespace engine
