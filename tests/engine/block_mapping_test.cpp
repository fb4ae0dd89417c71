#include "engine/image/block_mapping.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/work_buffer.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/block_scratch.h"

namespace engine {
namespace {

struct Box {
  int x0, x1, y0, y1;
};

// A context with its own work buffer and blocks given in reduced-page pixels.
struct MappingFixture {
  std::unique_ptr<RecognizerStorage> ctx = std::make_unique<RecognizerStorage>();
  std::vector<uint8_t> work = std::vector<uint8_t>(kWorkBufferBytes, 0);
  PageGeometry geometry{};

  MappingFixture(int factor, int cols, int rows) {
    InitPageGeometry(&geometry, cols, rows);
    geometry.factor = factor;
    ctx->work = work.data();
    ctx->workEnd = kFullPageOffset + cols * rows;
  }
  void Region(Box r) {
    ctx->region = TextBox{static_cast<int16_t>(r.x0), static_cast<int16_t>(r.x1),
                          static_cast<int16_t>(r.y0), static_cast<int16_t>(r.y1)};
  }
  void Blocks(const std::vector<Box>& boxes) {
    ctx->blockCount = static_cast<int>(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      TextBlock& b = ctx->blockRecords[i];
      b = TextBlock{};
      b.x0 = static_cast<int16_t>(boxes[i].x0);
      b.x1 = static_cast<int16_t>(boxes[i].x1);
      b.y0 = static_cast<int16_t>(boxes[i].y0);
      b.y1 = static_cast<int16_t>(boxes[i].y1);
      ctx->blocks[i] = &b;
    }
  }
  Box BoxOf(int i) const {
    const TextBlock* b = ctx->blocks[i];
    return Box{b->x0, b->x1, b->y0, b->y1};
  }
};

bool operator==(const Box& a, const Box& b) {
  return a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1;
}

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "{" << b.x0 << ", " << b.x1 << ", " << b.y0 << ", " << b.y1 << "}";
}

TEST(BlockMapping, RegionIsTruncatedAndAlignedToTheFrame) {
  MappingFixture f(5, 1600, 960);
  f.Region({161, 300, 20, 150});
  f.Blocks({{165, 290, 30, 140}});
  ASSERT_EQ(MapBlocksToFullResolution(f.ctx.get(), &f.geometry), 1);
  EXPECT_EQ(f.ctx->region.x0, 800);  // 805 truncated to a multiple of 8
  EXPECT_EQ(f.ctx->region.x1, 1521);  // 1505, and 16 columns of paper on the right
  EXPECT_EQ((f.ctx->region.x1 - f.ctx->region.x0 - 1) % 8, 0);
  EXPECT_EQ(f.ctx->region.y0, 96);
  EXPECT_EQ(f.ctx->region.y1, 753);
  EXPECT_EQ((f.ctx->region.y1 - f.ctx->region.y0 - 1) % 4, 0);
  // x0 825 - 800 - 8 = 17 -> 16; x1 650 widened to 657; y0 54; y1 604 raised to 607.
  EXPECT_EQ(f.BoxOf(0), (Box{16, 657, 54, 607}));
  EXPECT_EQ(f.ctx->blocks[0]->pixels, f.work.data());
}

// A block ending at the region's right side: with paper to the right of the
// region in the frame it is widened and keeps its last columns (it used to be
// narrowed by 8 and lose the last character's strokes); at the frame's edge it
// is still narrowed by 8.
TEST(BlockMapping, BlockEndingAtTheRegionEdgeKeepsItsLastColumns) {
  struct Case {
    const char* name;
    int cols;
    int regionX1;
    int blockX1;
  };
  const Case kCases[] = {
      {"room in the frame: widened", 1600, 1521, 705},
      {"no room in the frame: narrowed by 8", 1520, 1505, 697},  // 705 passes 704
  };
  for (const Case& c : kCases) {
    MappingFixture f(5, c.cols, 960);
    f.Region({161, 300, 20, 150});
    f.Blocks({{165, 300, 30, 140}});  // ends at 1500 - 800 = 700
    ASSERT_EQ(MapBlocksToFullResolution(f.ctx.get(), &f.geometry), 1) << c.name;
    const Box b = f.BoxOf(0);
    EXPECT_EQ(f.ctx->region.x1, c.regionX1) << c.name;
    EXPECT_EQ(b.x1, c.blockX1) << c.name;
    EXPECT_EQ((b.x1 - b.x0 - 1) % 8, 0) << c.name;
    EXPECT_LE(b.x1, f.ctx->region.x1 - f.ctx->region.x0 - 1) << c.name;
  }
}

// A block starts at least 8 columns left of its reduced-page box, so strokes
// that faded on the reduced page in front of its first character stay in; the
// margin stops at the region's side.
TEST(BlockMapping, BlockKeepsPaperInFrontOfItsFirstCharacter) {
  struct Case {
    const char* name;
    int blockX0;
    int mappedX0;
  };
  const Case kCases[] = {
      {"x0 840 - 800 = 40 starts at 32", 168, 32},
      {"x0 805 - 800 = 5 stops at the region's side", 161, 0},
  };
  for (const Case& c : kCases) {
    MappingFixture f(5, 1600, 960);
    f.Region({160, 300, 20, 150});
    f.Blocks({{c.blockX0, 290, 30, 140}});
    ASSERT_EQ(MapBlocksToFullResolution(f.ctx.get(), &f.geometry), 1) << c.name;
    EXPECT_EQ(f.BoxOf(0).x0, c.mappedX0) << c.name;
  }
}

TEST(BlockMapping, SmallBlocksAreDroppedKeepingTheOrder) {
  MappingFixture f(4, 1600, 960);
  f.Region({20, 300, 20, 150});
  // Region at full resolution: x 80 .. 1217, y 80 .. 601 (inner height 520).
  f.Blocks({{30, 100, 30, 60},     // kept
            {30, 100, 143, 150},   // 27 rows, raised to 28 past the edge, lowered to 24: kept
            {30, 100, 144, 150},   // 23 rows, lowered to 20: dropped
            {120, 124, 30, 60},    // 15 columns and the margin: dropped
            {150, 250, 70, 100}});  // kept
  ASSERT_EQ(MapBlocksToFullResolution(f.ctx.get(), &f.geometry), 1);
  ASSERT_EQ(f.ctx->blockCount, 3);
  EXPECT_EQ(f.ctx->blocks[0], &f.ctx->blockRecords[0]);
  EXPECT_EQ(f.ctx->blocks[1], &f.ctx->blockRecords[1]);
  EXPECT_EQ(f.ctx->blocks[2], &f.ctx->blockRecords[4]);
  EXPECT_EQ(f.ctx->blocks[3], nullptr);
  EXPECT_EQ(f.BoxOf(1).y1 - f.BoxOf(1).y0 - 1, 24);
  // The chain starts with the last block and ends with the first.
  auto area = [&](int i) {
    const Box b = f.BoxOf(i);
    return ((b.x1 - b.x0 - 1) * (b.y1 - b.y0 - 1 + 5) + 3) & ~3;
  };
  EXPECT_EQ(f.ctx->blocks[2]->pixels, f.work.data());
  EXPECT_EQ(f.ctx->blocks[1]->pixels, f.work.data() + area(2));
  EXPECT_EQ(f.ctx->blocks[0]->pixels, f.work.data() + area(2) + area(1));
}

// A card whose text stands in one narrow column (centred, or beside a logo)
// or in a few long lines is still read: only a region small both ways fails.
TEST(BlockMapping, RegionSmallOnlyOneWayIsMapped) {
  struct Case {
    const char* name;
    int cols, rows;
    Box region;
    Box block;
  };
  const Case kCases[] = {
      {"wide page, region 593 wide and 749 high", 1600, 960, {0, 118, 0, 150}, {10, 100, 10, 100}},
      {"wide page, region 1001 wide and 237 high", 1600, 960, {0, 200, 0, 47}, {10, 100, 10, 40}},
      {"tall page, region 233 wide and 1001 high", 960, 1600, {0, 46, 0, 200}, {10, 40, 10, 100}},
  };
  for (const Case& c : kCases) {
    MappingFixture f(5, c.cols, c.rows);
    f.Region(c.region);
    f.Blocks({c.block});
    EXPECT_EQ(MapBlocksToFullResolution(f.ctx.get(), &f.geometry), 1) << c.name;
    EXPECT_EQ(f.ctx->blockCount, 1) << c.name;
  }
}

TEST(BlockMapping, FailuresGiveMinusOne) {
  struct Case {
    const char* name;
    int cols, rows;
    Box region;
    std::vector<Box> blocks;
  };
  const Case kCases[] = {
      // Aligned region widths are 8k + 1 and heights 4k + 1: 593 and 237 here.
      {"wide page, region 593 x 237", 1600, 960, {0, 118, 0, 47}, {{10, 100, 10, 40}}},
      {"tall page, region 233 x 597", 960, 1600, {0, 46, 0, 119}, {{10, 40, 10, 100}}},
      {"every block too small", 1600, 960, {0, 200, 0, 150}, {{10, 13, 10, 100}, {20, 60, 10, 14}}},
      {"no blocks", 1600, 960, {0, 200, 0, 150}, {}},
  };
  for (const Case& c : kCases) {
    MappingFixture f(5, c.cols, c.rows);
    f.Region(c.region);
    f.Blocks(c.blocks);
    EXPECT_EQ(MapBlocksToFullResolution(f.ctx.get(), &f.geometry), -1) << c.name;
  }
  MappingFixture f(5, 1600, 960);
  EXPECT_EQ(MapBlocksToFullResolution(nullptr, &f.geometry), -5);
  EXPECT_EQ(MapBlocksToFullResolution(f.ctx.get(), nullptr), -5);
}

TEST(BlockMapping, TooSmallRegionLeavesTheBlocksUntouched) {
  MappingFixture f(5, 1600, 960);
  f.Region({0, 118, 0, 47});
  f.Blocks({{10, 100, 10, 40}});
  EXPECT_EQ(MapBlocksToFullResolution(f.ctx.get(), &f.geometry), -1);
  EXPECT_EQ(f.BoxOf(0), (Box{10, 100, 10, 40}));
  EXPECT_EQ(f.ctx->blocks[0]->pixels, nullptr);
}

// A dense card: block buffers and scratch would pass the full-resolution page,
// so they go behind the page and its line records; nothing lands on the page.
TEST(BlockMapping, DenseCardIsLaidOutBehindThePage) {
  MappingFixture f(5, 1600, 960);
  f.Region({0, 320, 0, 192});
  std::vector<Box> rows;
  for (int k = 0; k < 6; ++k) rows.push_back({4, 316, 4 + 30 * k, 32 + 30 * k});
  f.Blocks(rows);
  ASSERT_EQ(MapBlocksToFullResolution(f.ctx.get(), &f.geometry), 1);
  const uint8_t* pageStart = f.work.data() + kFullPageOffset;
  const uint8_t* behind = f.work.data() + f.ctx->workEnd + kTextLineSlots * kTextLineRecordBytes;
  const uint8_t* end = f.work.data() + kWorkBufferBytes;
  for (int i = 0; i < f.ctx->blockCount; ++i) {
    const uint8_t* p = f.ctx->blocks[i]->pixels;
    EXPECT_GE(p, behind);
    EXPECT_LT(p, end);
    EXPECT_FALSE(p < pageStart + 1536000 && p >= pageStart);
  }
  EXPECT_EQ(f.ctx->blocks[f.ctx->blockCount - 1]->pixels, behind);
}

TEST(BlockMapping, CardFittingNowhereFails) {
  MappingFixture f(5, 1600, 960);
  f.Region({0, 320, 0, 192});
  // Overlapping full-size blocks: far more than the work buffer holds.
  f.Blocks(std::vector<Box>(8, Box{4, 316, 4, 188}));
  EXPECT_EQ(MapBlocksToFullResolution(f.ctx.get(), &f.geometry), -1);
}

// Block images of known content turned by 90, 180 and 270 degrees.
TEST(BlockMapping, TurnsBlocksPixelExactly) {
  // A 3 x 2 image (w 3, h 2): rows "a b c" and "d e f".
  const std::vector<uint8_t> image = {'a', 'b', 'c', 'd', 'e', 'f'};
  struct Case {
    int orientation;
    std::vector<uint8_t> turned;
    Box box;     // of the block {10, 14, 20, 23} in a region 100 wide, 60 high
    Box region;  // of the region {40, 140, 30, 90} in a 1600 x 960 frame
  };
  const Case kCases[] = {
      {90, {'d', 'a', 'e', 'b', 'f', 'c'}, {37, 40, 10, 14}, {870, 930, 40, 140}},
      {180, {'f', 'e', 'd', 'c', 'b', 'a'}, {86, 90, 37, 40}, {1460, 1560, 870, 930}},
      {270, {'c', 'f', 'b', 'e', 'a', 'd'}, {20, 23, 86, 90}, {30, 90, 1460, 1560}},
  };
  for (const Case& c : kCases) {
    MappingFixture f(5, 1600, 960);
    f.Region({40, 140, 30, 90});
    f.Blocks({{10, 14, 20, 23}});
    uint8_t* pixels = f.work.data() + 64;
    std::copy(image.begin(), image.end(), pixels);
    f.ctx->blocks[0]->pixels = pixels;
    f.ctx->cells = reinterpret_cast<CharCell*>(f.work.data() + 4096);
    f.ctx->orientationResult = c.orientation;
    ASSERT_EQ(RotateBlocksToOrientation(f.ctx.get(), &f.geometry), 1) << c.orientation;
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 6), c.turned) << c.orientation;
    EXPECT_EQ(f.BoxOf(0), c.box) << c.orientation;
    const TextBox& r = f.ctx->region;
    EXPECT_EQ((Box{r.x0, r.x1, r.y0, r.y1}), c.region) << c.orientation;
  }
}

TEST(BlockMapping, TurnAndTurnBackRestoresALargerImage) {
  const int w = 40;
  const int h = 28;
  std::vector<uint8_t> image(w * h);
  for (int i = 0; i < w * h; ++i) image[i] = static_cast<uint8_t>((i * 37 + i / w) & 0xFF);
  MappingFixture f(5, 1600, 960);
  f.Region({0, 400, 0, 300});
  f.Blocks({{8, 8 + w + 1, 16, 16 + h + 1}});
  uint8_t* pixels = f.work.data() + 128;
  std::copy(image.begin(), image.end(), pixels);
  f.ctx->blocks[0]->pixels = pixels;
  f.ctx->cells = reinterpret_cast<CharCell*>(f.work.data() + 200000);
  f.ctx->orientationResult = 90;
  ASSERT_EQ(RotateBlocksToOrientation(f.ctx.get(), &f.geometry), 1);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) ASSERT_EQ(pixels[c * h + (h - 1 - r)], image[r * w + c]);
  }
  f.ctx->orientationResult = 270;
  ASSERT_EQ(RotateBlocksToOrientation(f.ctx.get(), &f.geometry), 1);
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + w * h), image);
  EXPECT_EQ(f.BoxOf(0), (Box{8, 8 + w + 1, 16, 16 + h + 1}));
}

TEST(BlockMapping, TurnFailures) {
  struct Case {
    const char* name;
    int orientation;
    int copyOffset;  // of the copy area in the work buffer
  };
  const Case kCases[] = {
      {"orientation 45", 45, 4096},
      {"orientation 0", 0, 4096},
      {"copy area smaller than the image", 90, kWorkBufferBytes - 6},
  };
  for (const Case& c : kCases) {
    MappingFixture f(5, 1600, 960);
    f.Region({40, 140, 30, 90});
    f.Blocks({{10, 14, 20, 23}});
    f.ctx->blocks[0]->pixels = f.work.data() + 64;
    f.ctx->cells = reinterpret_cast<CharCell*>(f.work.data() + c.copyOffset);
    f.ctx->orientationResult = c.orientation;
    EXPECT_EQ(RotateBlocksToOrientation(f.ctx.get(), &f.geometry), -1) << c.name;
  }
  MappingFixture f(5, 1600, 960);
  f.Region({40, 140, 30, 90});
  f.Blocks({});
  f.ctx->orientationResult = 180;
  EXPECT_EQ(RotateBlocksToOrientation(f.ctx.get(), &f.geometry), 1);  // region only
  EXPECT_EQ(f.ctx->region.x0, 1460);
}

}  // namespace
}  // namespace engine
