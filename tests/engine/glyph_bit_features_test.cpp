/*
 * Holds the bit-row version of the glyph features to the byte-image functions, which serve as the
 * reference. Each random glyph goes through both paths, and all 404 raw bytes must agree exactly.
 * A second test checks the bit transpose by itself.
 */
#include "engine/recognition/glyph_bit_features.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/recognition/glyph32_features.h"
#include "engine/recognition/glyph_features.h"

namespace engine {
namespace {

constexpr int kSide = kFeatureSide;

// The 404 raw bytes by the byte-image functions that define them.
std::vector<uint8_t> ByteImageFeatures(const std::vector<uint8_t>& glyph, int width, int height) {
  // The 404 bytes are 48 margin and enclosure values, 16 stroke values, 7 x 7 x 4 = 196 and 6 x 6
  // x 4 = 144 direction values, which gives the offsets 48, 64 and 260. The work image starts as
  // paper because ResampleGlyph56 leaves it untouched when a side exceeds 256.
  std::vector<uint8_t> work(kSide * kSide, 255), scratch(kSide * kSide), f(404);
  ResampleGlyph56(work.data(), glyph.data(), width, height);
  ContourMarginFeatures(work.data(), scratch.data(), kFeatureBands, f.data(), kSide);
  StrokeRunFeatures(work.data(), kFeatureBands, f.data() + 48);
  // This rewrites the work image in place, so margins and strokes have to be measured before it
  // and directions after it.
  MarkGlyphBorder(work.data(), kSide, kSide);
  DirectionZoneFeatures(work.data(), kSide, f.data() + 64, 7);
  DirectionZoneFeatures(work.data(), kSide, f.data() + 260, 6);
  return f;
}

std::vector<uint8_t> BitRowFeatures(const std::vector<uint8_t>& glyph, int width, int height) {
  std::vector<uint8_t> f(404);
  GlyphBits ink;
  ResampleGlyphBits(glyph.data(), width, height, &ink);
  MeasureGlyphBits(ink, f.data(), f.data() + 64, f.data() + 260);
  return f;
}

// Random ink with random solid bars, so that strokes, full lines, rings and
// the image's edges all occur.
std::vector<uint8_t> RandomGlyph(std::mt19937* random, int width, int height, int inkPercent) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height);
  for (uint8_t& p : px) p = static_cast<int>((*random)() % 100) < inkPercent ? 0 : 255;
  const int bars = static_cast<int>((*random)() % 4);
  for (int b = 0; b < bars; ++b) {
    const int x0 = static_cast<int>((*random)() % width), y0 = static_cast<int>((*random)() % height);
    // The span is drawn from what is left to the right of x0 and below y0, so a bar ends at the
    // last column or row at the latest.
    const int x1 = x0 + static_cast<int>((*random)() % (width - x0)), y1 = y0 + static_cast<int>((*random)() % (height - y0));
    const uint8_t value = (*random)() % 3 == 0 ? 255 : 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) px[y * width + x] = value;
    }
  }
  return px;
}

TEST(GlyphBitFeatures, SameBytesAsTheByteImageFunctions) {
  struct Case {
    int width, height, inkPercent;
  };
  const Case kCases[] = {{1, 1, 100}, {1, 1, 0},    {2, 1, 50},    {3, 50, 40},  {20, 30, 5},
                         {24, 24, 30}, {56, 56, 50}, {56, 56, 97},  {57, 55, 60}, {100, 20, 20},
                         {40, 80, 70}, {256, 256, 45}, {257, 10, 50}, {10, 300, 50}};
  // One generator with a fixed seed serves all cases, so inserting or reordering a case changes
  // the glyphs of those after it.
  std::mt19937 random(404);
  for (const Case& c : kCases) {
    for (int round = 0; round < 25; ++round) {
      const std::vector<uint8_t> glyph = RandomGlyph(&random, c.width, c.height, c.inkPercent);
      ASSERT_EQ(BitRowFeatures(glyph, c.width, c.height), ByteImageFeatures(glyph, c.width, c.height))
          << c.width << " x " << c.height << " at " << c.inkPercent << "%, round " << round;
    }
  }
}

TEST(GlyphBitFeatures, TransposeMovesEachBitAcrossTheDiagonal) {
  GlyphBits in{}, out;
  std::mt19937_64 random(7);
  // Bits 56..63 and the rows from 56 on stay zero. The check still runs over all 64 x 64
  // positions, so the transpose must also write zeros there, as out starts uninitialised.
  for (int r = 0; r < kSide; ++r) in.rows[r] = random() & ((uint64_t{1} << kSide) - 1);
  TransposeGlyphBits(in, &out);
  for (int r = 0; r < 64; ++r) {
    for (int c = 0; c < 64; ++c) ASSERT_EQ((out.rows[c] >> r) & 1, (in.rows[r] >> c) & 1) << r << ", " << c;
  }
}

}  // namespace
}  // namespace engine
