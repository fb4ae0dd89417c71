/*
 * Runs SegmentImageGraph on images whose regions are known beforehand, and checks the DisjointSet
 * forest on its own. Flat makes the plain images; Levels gathers the distinct grey levels of a
 * result and fails the test if a pixel's three bytes differ. The result is a buffer of four bytes
 * per pixel, but the picture sits in it as three bytes per pixel, and the last quarter stays zero.
 * A refused call gives a null pointer.
 */
#include "engine/image/colour_segmentation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "engine/image/segmentation_graph.h"

namespace engine {
namespace {

std::vector<uint8_t> Flat(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> img(3 * static_cast<size_t>(width) * height);
  for (size_t i = 0; i < img.size(); i += 3) img[i] = r, img[i + 1] = g, img[i + 2] = b;
  return img;
}

std::set<int> Levels(const uint8_t* seg, int n) {
  std::set<int> levels;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(seg[3 * i], seg[3 * i + 1]);
    EXPECT_EQ(seg[3 * i], seg[3 * i + 2]);
    levels.insert(seg[3 * i]);
  }
  return levels;
}

TEST(SegmentImageGraph, UniformImageIsOneRegionAtLevelZero) {
  for (float sigma : {0.6f, 0.001f}) {  // the second is raised to 0.01
    const std::vector<uint8_t> img = Flat(160, 119, 40, 120, 200);
    auto seg = SegmentImageGraph(img.data(), 160, 119, 30, 50, sigma);
    ASSERT_NE(seg, nullptr);
    for (int i = 0; i < 4 * 160 * 119; ++i) ASSERT_EQ(seg[i], 0) << i;
  }
}

TEST(SegmentImageGraph, TwoFlatHalvesGiveLevelsZeroAnd127) {
  struct Case {
    const char* name;
    bool splitColumns;  // left/right halves, else top/bottom
  };
  const Case kCases[] = {{"left and right", true}, {"top and bottom", false}};
  for (const Case& c : kCases) {
    // Blurred transition lines are 40 pixels long, below the minimum size, so
    // they join one of the halves.
    const int w = 40, h = 40;
    std::vector<uint8_t> img = Flat(w, h, 20, 20, 20);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (c.splitColumns ? x >= w / 2 : y >= h / 2)
          img[3 * (y * w + x)] = 230, img[3 * (y * w + x) + 1] = 200;
    auto seg = SegmentImageGraph(img.data(), w, h, 30, 50, 0.6f);
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(Levels(seg.get(), w * h), (std::set<int>{0, 127})) << c.name;
    // Which half gets level 0 is left open; the first and last pixels, which lie in different
    // halves, only have to differ.
    EXPECT_NE(seg[0], seg[3 * (w * h - 1)]) << c.name;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Columns or rows 18 to 21, around the edge at 20, are left out, because the blurred lines
        // there may join either half.
        const bool far = c.splitColumns ? (x < w / 2 - 2 || x > w / 2 + 1)
                                       : (y < h / 2 - 2 || y > h / 2 + 1);
        const bool second = c.splitColumns ? x >= w / 2 : y >= h / 2;
        if (far) {
          ASSERT_EQ(seg[3 * (y * w + x)], seg[second ? 3 * (w * h - 1) : 0]) << c.name;
        }
      }
    }
  }
}

TEST(SegmentImageGraph, NeverLeavesMoreThanFiftyRegions) {
  // Noise with a small minimum size would give hundreds of regions.
  const int w = 160, h = 120;
  // The standard fixes the output of mt19937 for a given seed, so the noise is the same on every
  // platform.
  std::mt19937 rng(7);
  std::vector<uint8_t> img(3 * w * h);
  for (uint8_t& v : img) v = static_cast<uint8_t>(rng() & 255);
  auto seg = SegmentImageGraph(img.data(), w, h, 30, 2, 0.0f);
  ASSERT_NE(seg, nullptr);
  const std::set<int> levels = Levels(seg.get(), w * h);
  EXPECT_LE(levels.size(), 50u);
  EXPECT_GT(levels.size(), 1u);
  // The four bytes per pixel beyond the image are left zero.
  for (int i = 3 * w * h; i < 4 * w * h; ++i) ASSERT_EQ(seg[i], 0);
}

TEST(SegmentImageGraph, RefusesBadArguments) {
  const std::vector<uint8_t> img = Flat(8, 8, 1, 2, 3);
  EXPECT_EQ(SegmentImageGraph(nullptr, 8, 8, 30, 50, 0.6f), nullptr);
  EXPECT_EQ(SegmentImageGraph(img.data(), 0, 8, 30, 50, 0.6f), nullptr);
  EXPECT_EQ(SegmentImageGraph(img.data(), 8, -1, 30, 50, 0.6f), nullptr);
  // The area, 10000000000 pixels, does not fit in 32 bits, and the image has only 192 bytes, so
  // this must be refused before any pixel is read.
  EXPECT_EQ(SegmentImageGraph(img.data(), 100000, 100000, 30, 50, 0.6f), nullptr);
  // A minimum size of 0 would let the repeated small-region merge run forever.
  EXPECT_EQ(SegmentImageGraph(img.data(), 8, 8, 30, 0, 0.6f), nullptr);
  EXPECT_EQ(SegmentImageGraph(img.data(), 8, 8, NAN, 50, 0.6f), nullptr);
}

TEST(SegmentImageGraph, SinglePixelImageIsOneRegion) {
  const std::vector<uint8_t> img = Flat(1, 1, 9, 9, 9);
  // The one pixel is below the minimum size of 50 with no neighbour to join, so the merging has to
  // end with a region that small.
  auto seg = SegmentImageGraph(img.data(), 1, 1, 30, 50, 0.6f);
  ASSERT_NE(seg, nullptr);
  EXPECT_EQ(seg[0], 0);
}

TEST(DisjointSet, JoinsByRankAndCountsSets) {
  DisjointSet forest(4);
  EXPECT_EQ(forest.num_sets(), 4);
  forest.join(0, 1);  // equal ranks: 0 goes below 1, 1's rank grows
  EXPECT_EQ(forest.find(0), 1);
  EXPECT_EQ(forest.size(1), 2);
  forest.join(1, 2);  // rank 1 > rank 0: 2 goes below 1
  EXPECT_EQ(forest.find(2), 1);
  EXPECT_EQ(forest.size(1), 3);
  // Each of the two joins takes one from the count of 4: {0, 1, 2} and {3} remain.
  EXPECT_EQ(forest.num_sets(), 2);
}

}  // namespace
}  // namespace engine
