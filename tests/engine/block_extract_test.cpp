/*
 * Checks that a text block's pixels are cut out of the page correctly, straight at angle 0 and by
 * interpolation when the block is turned. A test builds a fixture with a patterned page, calls
 * Place to position the block and size its buffer, runs the extraction and reads the image back
 * through Out. Expected pixels come from the page itself, from plain white for a block that leaves
 * the page, or from a double-precision reference. The result codes covered are 1 for success, -1
 * for a block off the page and -5 for a missing argument.
 */
#include "engine/image/block_extract.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/fields/recognizer_storage.h"
#include "engine/image/grey_image.h"

namespace engine {
namespace {

// A page with varied content, a context with a text region and one block whose
// buffer starts with a marker row pattern.
struct ExtractFixture {
  int cols;
  int rows;
  std::vector<uint8_t> page;
  std::unique_ptr<RecognizerStorage> ctx = std::make_unique<RecognizerStorage>();
  PageGeometry geometry{};
  TextBlock block{};
  // Owns the memory block.pixels points to. Place refills it and renews the pointer, so it has to
  // run before an extraction.
  std::vector<uint8_t> buffer;

  ExtractFixture(int pageCols, int pageRows) : cols(pageCols), rows(pageRows), page(pageCols * pageRows) {
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < cols; ++x) {
        // Smooth shading with sharp-edged "strokes".
        int v = 60 + (x * 3 + y * 2) % 140;
        // Page values are 15 or 60 to 199, so the marker 7 and white 255 never occur on it. A
        // pixel left unwritten or wrongly whitened cannot pass for a copied one.
        if ((x / 7 + y / 11) % 5 == 0) v = 15;
        page[y * cols + x] = static_cast<uint8_t>(v);
      }
    }
    InitPageGeometry(&geometry, cols, rows);
  }
  void Place(int rx, int ry, int x0, int x1, int y0, int y1, int angle) {
    ctx->region = TextBox{static_cast<int16_t>(rx), 0, static_cast<int16_t>(ry), 0};
    block.x0 = static_cast<int16_t>(x0);
    block.x1 = static_cast<int16_t>(x1);
    block.y0 = static_cast<int16_t>(y0);
    block.y1 = static_cast<int16_t>(y1);
    block.angle = angle;
    // Five spare rows precede the image in the buffer. A box 24 to 65 by 10 to 39 holds 40 x 28
    // pixels and takes 40 * 33 = 1320 bytes.
    buffer.assign(static_cast<size_t>(Width()) * (Height() + 5), 7);
    block.pixels = buffer.data();
  }
  // Both sides of the box lie outside the image: x0 24 and x1 65 leave columns 25 to 64, which is
  // 40.
  int Width() const { return block.x1 - block.x0 - 1; }
  int Height() const { return block.y1 - block.y0 - 1; }
  uint8_t Out(int i, int j) const { return buffer[(5 + i) * Width() + j]; }
};

TEST(BlockExtract, AngleZeroCopiesTheInteriorExactly) {
  ExtractFixture f(300, 200);
  f.Place(16, 8, 24, 65, 10, 39, 0);
  ASSERT_EQ(ExtractBlock(f.ctx.get(), f.page.data(), &f.geometry, &f.block), 1);
  for (int i = 0; i < f.Height(); ++i) {
    for (int j = 0; j < f.Width(); ++j) {
      ASSERT_EQ(f.Out(i, j), f.page[(8 + 10 + 1 + i) * 300 + 16 + 24 + 1 + j]) << i << "," << j;
    }
  }
  for (int k = 0; k < 5 * f.Width(); ++k) ASSERT_EQ(f.buffer[k], 7);  // spare rows untouched
}

// One failing block gives -1 and an image that is white throughout, not a partial copy. The bottom
// and right cases fail although their last inner row 198 and column 298 are still on the page.
TEST(BlockExtract, BlockOutsideThePageIsWhite) {
  struct Case {
    const char* name;
    int rx, ry, x0, x1, y0, y1, angle;
  };
  const Case kCases[] = {
      {"left of the page", 0, 8, -4, 40, 10, 40, 0},
      {"past the bottom", 0, 150, 8, 40, 10, 49, 0},  // y1 + 1 reaches row 199
      {"past the right edge", 250, 0, 8, 49, 10, 40, 0},
      {"turned past the top", 10, 0, 8, 100, 0, 40, 6},
      {"turned past the right edge", 210, 10, 0, 97, 10, 60, -6},
  };
  for (const Case& c : kCases) {
    ExtractFixture f(300, 200);
    f.Place(c.rx, c.ry, c.x0, c.x1, c.y0, c.y1, c.angle);
    EXPECT_EQ(ExtractBlock(f.ctx.get(), f.page.data(), &f.geometry, &f.block), -1) << c.name;
    for (int i = 0; i < f.Height(); ++i) {
      for (int j = 0; j < f.Width(); ++j) ASSERT_EQ(f.Out(i, j), 255) << c.name;
    }
  }
}

// Double-precision bilinear sample of the page turned back by the block's angle
// (the same sine and cosine values), truncated like the integer code.
int ReferenceSample(const ExtractFixture& f, int xf, int yf, int angle) {
  const double c = FixedCos(angle) / 65536.0;
  const double s = FixedSin(angle) / 65536.0;
  // Coordinates are doubled and taken from the frame's centre, so half-pixel centres stay whole
  // numbers; the halving comes back in px and py. With c = 1 and s = 0, a 410 wide frame over a
  // 400 wide page gives px = xf - 6.
  const double X = 2.0 * xf - f.geometry.fullCols - 1;
  const double Y = 2.0 * yf - f.geometry.fullRows - 1;
  const double px = (f.cols - 1) / 2.0 + (c * X - s * Y) / 2.0;
  const double py = (f.rows - 1) / 2.0 + (c * Y + s * X) / 2.0;
  const int ix = static_cast<int>(std::floor(px));
  const int iy = static_cast<int>(std::floor(py));
  const double fx = px - ix;
  const double fy = py - iy;
  // There is no bounds check here: the four pixels around the sample must be on the page. The
  // caller first asserts that the extraction returned 1.
  auto at = [&](int x, int y) { return static_cast<double>(f.page[y * f.cols + x]); };
  const double top = (1 - fx) * at(ix, iy) + fx * at(ix + 1, iy);
  const double bottom = (1 - fx) * at(ix, iy + 1) + fx * at(ix + 1, iy + 1);
  return static_cast<int>(std::floor((1 - fy) * top + fy * bottom));
}

TEST(BlockExtract, TurnedBlockAgreesWithADoubleReference) {
  // Both signs are needed, since a sine with the wrong sign would turn the block the other way.
  const int kAngles[] = {1, -1, 4, -6, 9};
  for (int angle : kAngles) {
    ExtractFixture f(400, 300);
    f.geometry.fullCols = 410;  // the rotated frame is a little larger than the page
    f.geometry.fullRows = 310;
    f.Place(24, 16, 40, 201, 30, 120, angle);
    ASSERT_EQ(ExtractBlock(f.ctx.get(), f.page.data(), &f.geometry, &f.block), 1) << angle;
    int worst = 0;
    for (int i = 0; i < f.Height(); ++i) {
      for (int j = 0; j < f.Width(); ++j) {
        const int ref = ReferenceSample(f, 24 + 40 + 1 + j, 16 + 30 + 1 + i, angle);
        worst = std::max(worst, std::abs(f.Out(i, j) - ref));
      }
    }
    // Both sides truncate, so a tiny rounding difference in the weights near a whole value can
    // shift the result by one grey level.
    EXPECT_LE(worst, 1) << "angle " << angle;
  }
}

TEST(BlockExtract, MissingArgumentsGiveMinusFive) {
  ExtractFixture f(300, 200);
  f.Place(16, 8, 24, 65, 10, 39, 0);
  EXPECT_EQ(ExtractBlock(f.ctx.get(), nullptr, &f.geometry, &f.block), -5);
  EXPECT_EQ(ExtractBlock(f.ctx.get(), f.page.data(), nullptr, &f.block), -5);
  EXPECT_EQ(ExtractBlock(f.ctx.get(), f.page.data(), &f.geometry, nullptr), -5);
  EXPECT_EQ(ExtractRotatedBlocks(f.ctx.get(), nullptr, &f.geometry), -5);
}

// The second block spans columns 216 to 306 of a 300 wide page and fails, yet the call still
// returns 1. Its white image is the only trace of the failure checked here.
TEST(BlockExtract, AllBlocksAreExtractedAndFailuresAreNotReported) {
  ExtractFixture f(300, 200);
  f.Place(16, 8, 24, 65, 10, 39, 0);
  TextBlock outside{};
  outside.x0 = 200;
  outside.x1 = 290;  // past the right edge
  outside.y0 = 10;
  outside.y1 = 40;
  std::vector<uint8_t> outsideBuffer(89 * 34, 7);
  outside.pixels = outsideBuffer.data();
  f.ctx->blocks[0] = &f.block;
  f.ctx->blocks[1] = &outside;
  f.ctx->blockCount = 2;
  ASSERT_EQ(ExtractRotatedBlocks(f.ctx.get(), f.page.data(), &f.geometry), 1);
  // The first image pixel is row 8 + 10 + 1 = 19, column 16 + 24 + 1 = 41.
  EXPECT_EQ(f.Out(0, 0), f.page[19 * 300 + 41]);
  EXPECT_EQ(outsideBuffer[5 * 89], 255);
}

}  // namespace
}  // namespace engine
