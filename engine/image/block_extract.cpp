// Cutting the text blocks out of the full-resolution page.
//
//   ExtractRotatedBlocks   every block of the context, last to first
//   ExtractBlock           one block: copy at angle 0, bilinear samples of the
//                          page turned back by the block's angle otherwise
//
// A block box lies in the full-resolution frame of the layout (the reduced page
// after its small-angle rotation, times the reduction factor), relative to the
// text region's origin. The block's angle (page skew plus its own correction,
// half degrees) turns frame positions back onto the page; positions are kept in
// units of 1/131072 pixel, so the low 17 bits are the bilinear fractions.
#include "engine/image/block_extract.h"

#include <cstdlib>
#include <cstring>

#include "engine/image/grey_image.h"

namespace engine {
namespace {

// Rows of paper kept in front of a block's grey image.
constexpr int kSpareRows = 5;
constexpr int64_t kUnit = 131072;  // 1 << 17

// Page position (1/131072 pixel) of the frame point (xf, yf).
struct Turn {
  int64_t c, s;
  int64_t pageCols, pageRows;
  int64_t frameCols, frameRows;

  void Map(int64_t xf, int64_t yf, int64_t* xs, int64_t* ys) const {
    const int64_t X = 2 * xf - frameCols - 1;
    const int64_t Y = 2 * yf - frameRows - 1;
    *xs = (pageCols - 1) * 65536 + c * X - s * Y;
    *ys = (pageRows - 1) * 65536 + c * Y + s * X;
  }
  // Page column and row of a corner, rounded to the nearest pixel.
  void Corner(int64_t xf, int64_t yf, int64_t* col, int64_t* row) const {
    int64_t xs;
    int64_t ys;
    Map(xf, yf, &xs, &ys);
    *col = ((xs - (pageCols - 1) * 65536 + 65536) >> 17) + (pageCols - 1) / 2;
    *row = ((ys - (pageRows - 1) * 65536 + 65536) >> 17) + (pageRows - 1) / 2;
  }
};

void FillWhite(uint8_t* dst, int cols, int rows) {
  std::memset(dst, 255, static_cast<size_t>(cols) * rows);
}

}  // namespace

/*
 * ExtractBlock
 *   context   block part: the region's x0 and y0 (rx, ry) are the offset of every
 *             block box in the frame
 *   page      the full-resolution grey page, geometry->pageCols x pageRows
 *   geometry  page size and the frame size fullCols x fullRows
 *   block     box, angle and pixel buffer of the block
 * Returns 1; -1 when the block does not lie inside the page (interior set to
 * 255); -5 for a missing page, geometry, context or block buffer.
 * Notes:
 *   1. When the sine or cosine of the angle is (nearly) zero, which of the
 *      angles in use means angle 0, the interior is copied without
 *      interpolation; it needs rx + x0 >= 0, ry + y0 >= 0 and the box's far
 *      sides two pixels inside the page.
 *   2. Otherwise the four corners of the box (grown by two pixels on the far
 *      sides) must map inside the page's one-pixel frame; every interior pixel
 *      is then a bilinear sample with 17-bit fractions.
 *   3. A sample whose 2 x 2 neighbourhood would leave the page reads as paper;
 *      with the corner test passed this does not happen.
 */
int ExtractBlock(RecognizerContext* context, const uint8_t* page, const PageGeometry* geometry,
                 TextBlock* block) {
  if (page == nullptr || context == nullptr || geometry == nullptr || block == nullptr ||
      block->pixels == nullptr) {
    return -5;
  }
  const int u = block->x1 - block->x0 - 1;
  const int n = block->y1 - block->y0 - 1;
  if (u < 1 || n < 1) return -1;
  uint8_t* dst = block->pixels + static_cast<size_t>(kSpareRows) * u;
  const int pc = geometry->pageCols;
  const int pr = geometry->pageRows;
  if (pc < 1 || pr < 1) {
    FillWhite(dst, u, n);
    return -1;
  }
  const int rx = context->region.x0;
  const int ry = context->region.y0;
  const int x0 = block->x0;
  const int x1 = block->x1;
  const int y0 = block->y0;
  const int y1 = block->y1;
  const int32_t s = FixedSin(block->angle);
  const int32_t c = FixedCos(block->angle);

  if (std::abs(c) <= 9 || std::abs(s) <= 9) {
    if (rx + x0 < 0 || ry + y0 < 0 || ry + y1 + 1 >= pr - 1 || rx + x1 + 1 >= pc - 1) {
      FillWhite(dst, u, n);
      return -1;
    }
    for (int i = 0; i < n; ++i) {
      const uint8_t* src = page + static_cast<size_t>(ry + y0 + 1 + i) * pc + (rx + x0 + 1);
      std::memcpy(dst + static_cast<size_t>(i) * u, src, u);
    }
    return 1;
  }

  const Turn turn{c, s, pc, pr, geometry->fullCols, geometry->fullRows};
  int64_t col;
  int64_t row;
  turn.Corner(rx + x0, ry + y0, &col, &row);
  bool inside = col >= 1 && row >= 1;
  turn.Corner(rx + x1 + 2, ry + y0, &col, &row);
  inside = inside && col < pc - 1 && row >= 1;
  turn.Corner(rx + x0, ry + y1 + 2, &col, &row);
  inside = inside && col >= 1 && row < pr - 1;
  turn.Corner(rx + x1 + 2, ry + y1 + 2, &col, &row);
  inside = inside && col < pc - 1 && row < pr - 1;
  if (!inside) {
    FillWhite(dst, u, n);
    return -1;
  }

  for (int i = 0; i < n; ++i) {
    uint8_t* out = dst + static_cast<size_t>(i) * u;
    const int64_t yf = ry + y0 + 1 + i;
    for (int j = 0; j < u; ++j) {
      const int64_t xf = rx + x0 + 1 + j;
      int64_t xs;
      int64_t ys;
      turn.Map(xf, yf, &xs, &ys);
      const int64_t px = xs >> 17;
      const int64_t py = ys >> 17;
      if (px < 0 || py < 0 || px + 1 >= pc || py + 1 >= pr) {
        out[j] = 255;
        continue;
      }
      const int64_t fx = xs & (kUnit - 1);
      const int64_t fy = ys & (kUnit - 1);
      const uint8_t* p0 = page + py * pc + px;
      const uint8_t* p1 = p0 + pc;
      const int64_t top = (fx * p0[1] + (kUnit - fx) * p0[0]) >> 17;
      const int64_t bottom = (fx * p1[1] + (kUnit - fx) * p1[0]) >> 17;
      out[j] = static_cast<uint8_t>((fy * bottom + (kUnit - fy) * top) >> 17);
    }
  }
  return 1;
}

/*
 * ExtractRotatedBlocks
 *   context   block part: blocks and blockCount
 *   page      the full-resolution grey page
 *   geometry  page and frame sizes
 * Returns 1 (blocks that fail stay white); -5 for a missing argument.
 */
int ExtractRotatedBlocks(RecognizerContext* context, const uint8_t* page,
                         const PageGeometry* geometry) {
  if (context == nullptr || page == nullptr || geometry == nullptr) return -5;
  int count = context->blockCount;
  if (count > kTextBlockSlots) count = kTextBlockSlots;
  for (int i = count - 1; i >= 0; --i) {
    TextBlock* block = context->blocks[i];
    if (block != nullptr) ExtractBlock(context, page, geometry, block);
  }
  return 1;
}

}  // namespace engine
