/*
 * Checks the 56 x 56 glyph features group by group, then the whole extraction. Each group gets a
 * work image with just enough ink to compute its bytes by hand: resampling, margins and enclosed
 * background, stroke runs, and direction counts per zone. The group functions give raw values;
 * ExtractGlyphFeatures trims the glyph, runs them all and passes the results through the square
 * root table, so its bytes differ from the raw ones.
 */
#include "engine/recognition/glyph_features.h"
#include "engine/recognition/glyph_records.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace engine {
namespace {

constexpr int kSide = kFeatureSide;

struct WorkRect {
  int x0, y0, x1, y1;
};
// Builds a full work image, row by row, with inclusive rectangles. Coordinates must stay within
// 0..55, as nothing clips them.
std::vector<uint8_t> Work(std::initializer_list<WorkRect> ink) {
  std::vector<uint8_t> px(kSide * kSide, 255);
  for (const WorkRect& r : ink) {
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) px[y * kSide + x] = 0;
    }
  }
  return px;
}

TEST(FeatureSqrtTable, RoundedSixteenTimesTheRootLimitedTo255) {
  struct Case {
    int i, value;
  };
  // 16 x the root of 2 is 22.6, rounded to 23. For 254 it is 254.99, giving 255, and for 255 it is
  // 255.5, which would round to 256 and no longer fit a byte.
  const Case kCases[] = {{0, 0}, {1, 16}, {2, 23}, {3, 28}, {4, 32},
                         {63, 127}, {64, 128}, {254, 255}, {255, 255}};
  for (const Case& c : kCases) EXPECT_EQ(kFeatureSqrtTable[c.i], c.value) << c.i;
}

TEST(ResampleGlyph56, OneInkPixelFillsTheImage) {
  std::vector<uint8_t> work(kSide * kSide, 255);
  const uint8_t glyph[1] = {0};
  EXPECT_EQ(ResampleGlyph56(work.data(), glyph, 1, 1), 1);
  for (uint8_t v : work) ASSERT_EQ(v, 0);
}

TEST(ResampleGlyph56, RefusesSidesAbove256) {
  std::vector<uint8_t> work(kSide * kSide, 255);
  std::vector<uint8_t> glyph(257 * 2, 0);
  EXPECT_EQ(ResampleGlyph56(work.data(), glyph.data(), 257, 2), -1);
  EXPECT_EQ(ResampleGlyph56(work.data(), nullptr, 4, 4), -1);
  // A refusal leaves the target as it was, so a work image filled with paper beforehand reads as a
  // blank glyph.
  for (uint8_t v : work) ASSERT_EQ(v, 255);
}

TEST(ResampleGlyph56, StretchesByNearestPixel) {
  // A 2 x 1 glyph with ink on the left: the left 28 columns become ink.
  std::vector<uint8_t> work(kSide * kSide, 255);
  const uint8_t glyph[2] = {0, 255};
  // Target column x takes source column x * 2 / 56: 27 gives 0 and 28 gives 1.
  ResampleGlyph56(work.data(), glyph, 2, 1);
  EXPECT_EQ(work[0], 0);
  EXPECT_EQ(work[27], 0);
  EXPECT_EQ(work[28], 255);
  EXPECT_EQ(work[55 * kSide + 27], 0);
}

TEST(ContourMarginFeatures, EmptyLinesCountTheFullSideOnBothSides) {
  std::vector<uint8_t> work = Work({});
  std::vector<uint8_t> scratch(kSide * kSide);
  uint8_t out[48];
  ContourMarginFeatures(work.data(), scratch.data(), kFeatureBands, out, kSide);
  // The first 16 bytes are left and right margins for 8 bands of 7 rows, the next 16 top and
  // bottom margins for 8 bands of columns. An empty line counts 56, and 7 x 56 = 392 fits a byte
  // only after halving, as 196.
  for (int i = 0; i < 32; ++i) EXPECT_EQ(out[i], 7 * 56 / 2) << i;
  for (int i = 32; i < 48; ++i) EXPECT_EQ(out[i], 0) << i;
}

TEST(ContourMarginFeatures, MarginsOfABar) {
  // Ink in columns 10..20 of rows 0..6: left margin 10, right 55 - 20 = 35.
  std::vector<uint8_t> work = Work({{10, 0, 20, 6}});
  std::vector<uint8_t> scratch(kSide * kSide);
  uint8_t out[48];
  ContourMarginFeatures(work.data(), scratch.data(), kFeatureBands, out, kSide);
  EXPECT_EQ(out[0], 7 * 10 / 2);
  EXPECT_EQ(out[1], 7 * 35 / 2);
  EXPECT_EQ(out[2], 7 * 56 / 2);
  // Columns 7..13: 7 - 10 = three empty, four inked from row 0 down to row 6.
  EXPECT_EQ(out[16 + 2], (3 * 56 + 4 * 0) / 2);
  // The bar's last row is 6, so each inked column has 55 - 6 = 49 below it: (168 + 196) / 2 = 182.
  EXPECT_EQ(out[16 + 3], (3 * 56 + 4 * 49) / 2);
}

TEST(ContourMarginFeatures, RingEnclosesBackgroundAndAnOpenShapeNone) {
  std::vector<uint8_t> scratch(kSide * kSide);
  uint8_t ring[48], open[48];
  // The ring's inside covers rows and columns 12..43. The last 16 bytes count enclosed background
  // in 4 x 4 blocks of 14 x 14 pixels; block (1, 1) covers 14..27 and so reaches the full 196.
  std::vector<uint8_t> o = Work({{8, 8, 47, 11}, {8, 44, 47, 47}, {8, 8, 11, 47}, {44, 8, 47, 47}});
  ContourMarginFeatures(o.data(), scratch.data(), kFeatureBands, ring, kSide);
  // Without the right-hand bar the background inside is joined to the outside, and no block may
  // count it.
  std::vector<uint8_t> c = Work({{8, 8, 47, 11}, {8, 44, 47, 47}, {8, 8, 11, 47}});
  ContourMarginFeatures(c.data(), scratch.data(), kFeatureBands, open, kSide);
  EXPECT_EQ(ring[32 + 1 * 4 + 1], 14 * 14);  // block (1, 1) lies wholly inside the ring
  EXPECT_GT(ring[32 + 2 * 4 + 2], 0);
  EXPECT_EQ(std::accumulate(open + 32, open + 48, 0), 0);
}

TEST(StrokeRunFeatures, LongRunsAndFullRowsAreStrokes) {
  struct Case {
    const char* name;
    std::vector<int> columns;  // ink columns of row 3
    int band0;
  };
  std::vector<int> twoRuns, run19, scattered;
  for (int x = 0; x < 14; ++x) twoRuns.push_back(x);
  for (int x = 20; x < 34; ++x) twoRuns.push_back(x);
  for (int x = 5; x < 24; ++x) run19.push_back(x);
  for (int x = 0; x < 56; x += 2) scattered.push_back(x);
  // The even columns 0..54 make 28 ink pixels and column 55 the 29th, one more than half the row.
  // That alone makes the row a stroke, though its longest run is 2.
  scattered.push_back(55);
  const Case kCases[] = {
      {"28 ink pixels in two runs of 14", twoRuns, 0},
      {"a run of 19", run19, 19 * 100 / 56},
      {"29 scattered ink pixels", scattered, 29 * 100 / 56},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> work = Work({});
    for (int x : c.columns) work[3 * kSide + x] = 0;
    uint8_t out[16];
    StrokeRunFeatures(work.data(), kFeatureBands, out);
    EXPECT_EQ(out[0], c.band0) << c.name;
    // Bytes 8..15 belong to the column bands. They stay 0 because a single inked row gives each
    // column one ink pixel at most.
    for (int b = 1; b < 16; ++b) EXPECT_EQ(out[b], 0) << c.name << " band " << b;
  }
}

TEST(DistributeLineSegments, SpreadsASegmentOverTheBandsItCrosses) {
  StrokeLine lines[56] = {};
  // The segment's strongest line, 56 of 56, sets its value of 100. That is shared out by the lines
  // in each band: 2 of 5 give 40, 3 of 5 give 60. The last argument, 2, is the index of the first
  // band in out.
  for (int i = 5; i <= 9; ++i) lines[i] = StrokeLine{i == 7 ? 56 : 30, 1};
  uint8_t out[10] = {};
  DistributeLineSegments(lines, out, 8, 2);
  EXPECT_EQ(out[2], 100 * 2 / 5);  // lines 5, 6
  EXPECT_EQ(out[3], 100 * 3 / 5);  // lines 7, 8, 9
  for (int b = 4; b < 10; ++b) EXPECT_EQ(out[b], 0);
}

TEST(DirectionZoneFeatures, OverlappingLastZoneOfSixCountsTwice) {
  std::vector<uint8_t> work = Work({{0, 47, 2, 47}});  // a horizontal run of 3 in row 47
  uint8_t six[144], seven[196];
  DirectionZoneFeatures(work.data(), kSide, six, 6);
  DirectionZoneFeatures(work.data(), kSide, seven, 7);
  // The index is (zone row * zones per side + zone column) * 4 + direction. With six zones row 47
  // falls into the last two zone rows; with seven, zones are 8 rows high and it belongs to rows
  // 40..47 alone.
  EXPECT_EQ(six[(4 * 6 + 0) * 4 + 0], 3 * 4);
  EXPECT_EQ(six[(5 * 6 + 0) * 4 + 0], 3 * 4);
  EXPECT_EQ(seven[(5 * 7 + 0) * 4 + 0], 3 * 4);
  EXPECT_EQ(seven[(6 * 7 + 0) * 4 + 0], 0);
}

TEST(DirectionZoneFeatures, CountsTimesFourWrapModulo256) {
  std::vector<uint8_t> work = Work({{0, 0, 55, 55}});
  uint8_t seven[196];
  DirectionZoneFeatures(work.data(), kSide, seven, 7);
  EXPECT_EQ(seven[(0 * 7 + 1) * 4 + 0], 0);   // 64 horizontal pixels: 256 -> 0
  EXPECT_EQ(seven[(1 * 7 + 0) * 4 + 0], 224);  // columns 1..7 of a zone at the left edge: 56
  EXPECT_EQ(seven[(1 * 7 + 0) * 4 + 1], 32);   // column 0 runs vertically: 8
}

TEST(ExtractGlyphFeatures, GlyphOver256IsMeasuredAsBlank) {
  std::vector<uint8_t> px(257 * 3, 0);
  GlyphImage g{px.data(), 257, 3};
  uint8_t f[404];
  ASSERT_EQ(ExtractGlyphFeatures(&g, f, f + 64, f + 260), 1);
  // The resampling refuses the width of 257, so a blank image is measured and the result is still
  // 1. The raw margins of 196 become 16 x 14 = 224, and the zeros of the other groups stay 0.
  for (int i = 0; i < 32; ++i) EXPECT_EQ(f[i], kFeatureSqrtTable[196]) << i;
  for (int i = 32; i < 404; ++i) EXPECT_EQ(f[i], 0) << i;
}

TEST(ExtractGlyphFeatures, TrimsTheGlyphAndFillsAllGroups) {
  std::vector<uint8_t> px(30 * 40, 255);
  for (int y = 5; y < 35; ++y) {
    for (int x = 4; x < 26; ++x) {
      if (y < 9 || y > 30 || x < 8 || x > 21) px[y * 30 + x] = 0;  // a thick ring
    }
  }
  GlyphImage g{px.data(), 30, 40};
  uint8_t f[404];
  ASSERT_EQ(ExtractGlyphFeatures(&g, f, f + 64, f + 260), 1);
  EXPECT_EQ(g.width, 22);
  EXPECT_EQ(g.height, 30);
  EXPECT_GT(std::accumulate(f + 32, f + 48, 0), 0);     // enclosed background
  EXPECT_GT(std::accumulate(f + 48, f + 64, 0), 0);     // long strokes
  EXPECT_GT(std::accumulate(f + 64, f + 260, 0), 0);    // 7 x 7 directions
  EXPECT_GT(std::accumulate(f + 260, f + 404, 0), 0);   // 6 x 6 directions
  EXPECT_EQ(ExtractGlyphFeatures(nullptr, f, f + 64, f + 260), -5);
}

}  // namespace
}  // namespace engine
