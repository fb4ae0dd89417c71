// Mapping the text blocks to the full-resolution page, and turning them to the
// text orientation.
//
//   Mapping
//     MapBlocksToFullResolution   reduced-page boxes to full resolution, block
//                                 buffers laid out in the work buffer
//
//   Orientation
//     RotateBlocksToOrientation   region, boxes and pixels turned by 90, 180
//                                 or 270 degrees
//
// After mapping, the region is in full-resolution frame coordinates and every
// block box is relative to the region's x0 and y0. The block images lie side by
// side from the start of the work buffer, the last block of the list first, so
// that the first block's image comes last and the block pipeline's scratch can
// follow it.
#include "engine/image/block_mapping.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/work_buffer.h"
#include "engine/image/block_scratch.h"
#include "engine/image/layout_records.h"

namespace engine {
namespace {

// Rows of paper kept in front of a block's grey image.
constexpr int kMappingSpareRows = 5;
// Least block side kept after alignment.
constexpr int kMinBlockSide = 24;
// Columns of paper added on the mapped region's right where the frame has
// room (a multiple of 8), and in front of every mapped block within the region.
constexpr int kRegionRightMargin = 16;
constexpr int kBlockLeftMargin = 8;

// v truncated toward zero to a multiple of 8.
inline int64_t TruncateTo8(int64_t v) { return (v / 8) * 8; }

inline bool FitsInt16(int64_t v) {
  return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

// Raises `end` so that end - start - 1 becomes a multiple of `step`.
inline int64_t AlignEnd(int64_t start, int64_t end, int step) {
  const int64_t r = (end - start - 1) % step;
  return r != 0 ? end + (step - r) : end;
}

// Bytes of a mapped block's buffer: (h + 5) rows of w, rounded up to 4.
int64_t BlockArea(const TextBlock* block) {
  const int64_t w = block->x1 - block->x0 - 1;
  const int64_t h = block->y1 - block->y0 - 1;
  return (w * (h + kMappingSpareRows) + 3) & ~int64_t{3};
}

// Offset behind the full-resolution page that ends at workEnd and the text line
// records layout keeps right behind it (8-byte aligned).
int64_t BehindPageOffset(int workEnd) {
  const int64_t lines = (static_cast<int64_t>(workEnd) + 7) & ~int64_t{7};
  return lines + static_cast<int64_t>(kTextLineSlots) * kTextLineRecordBytes;
}

void RemoveBlock(RecognizerContext* context, int i) {
  for (int k = i; k + 1 < context->blockCount; ++k) context->blocks[k] = context->blocks[k + 1];
  context->blocks[context->blockCount - 1] = nullptr;
  --context->blockCount;
}

}  // namespace

/*
 * MapBlocksToFullResolution
 *   context   block part: region, blocks, blockCount, work
 *   geometry  factor s and the full-resolution frame fullCols x fullRows
 * Returns 1 with at least one block left; -1 for a region small both ways,
 * when every block was dropped or when the block buffers fit neither in front
 * of nor behind the full-resolution page; -5 for a missing argument or work
 * buffer.
 * Notes:
 *   1. The region's x0 and y0 are truncated to multiples of 8 and its x1 and y1
 *      raised so that its inner width is a multiple of 8 and its inner height a
 *      multiple of 4. On a wide frame a region at most 600 wide and at most 240
 *      high is too small to be a card's text (a tall frame the other way
 *      round). A region small one way only is read: a card may hold its text
 *      in one narrow column (centred, or beside a logo) or in a few long lines.
 *   2. Block widths are aligned to 8 (narrowed by 8 instead when widening
 *      would pass the region's right edge) and heights to 4, the sizes the
 *      later stages work in.
 *   3. A block below 24 x 24 leaves the list (order kept); the chain of block
 *      buffers goes on from the block placed last. The buffers are assigned
 *      once every box is final, the last block of the list first.
 *   4. Block extraction reads the page at kFullPageOffset after the buffers
 *      are laid out, so the buffers, and the block pipeline's scratch behind
 *      the first block's image, must not reach it. When they do not fit in
 *      front of the page (a dense card), they are laid out behind the page and
 *      the text line records behind it (workEnd); when they fit nowhere the
 *      page fails with -1. Nothing is laid over the page.
 *   5. The layout draws its boxes on the reduced page, where the thin strokes
 *      at a line's ends fade below the ink threshold, and the region's right
 *      side is x1·s exactly. A block ending at that side could not be widened
 *      to its alignment and lost up to 8 columns: the last character of its
 *      longest line. So, once the size test has passed, the region gains 16
 *      columns on its right where the frame has room (alignment kept), and
 *      every block starts 8 columns further left (before its truncation to 8)
 *      within the region. The size test of note 3 leaves that margin out, so
 *      that it does not turn a speck into a block.
 */
int MapBlocksToFullResolution(RecognizerContext* context, const PageGeometry* geometry) {
  if (context == nullptr || geometry == nullptr || context->work == nullptr) return -5;
  const int s = geometry->factor;
  if (s < 1) return -1;
  if (context->blockCount < 0 || context->blockCount > kTextBlockSlots) return -1;
  const int C = geometry->fullCols;
  const int R = geometry->fullRows;

  const TextBox reduced = context->region;
  const int64_t rx0 = TruncateTo8(static_cast<int64_t>(reduced.x0) * s);
  int64_t rx1 = AlignEnd(rx0, static_cast<int64_t>(reduced.x1) * s, 8);
  const int64_t ry0 = TruncateTo8(static_cast<int64_t>(reduced.y0) * s);
  const int64_t ry1 = AlignEnd(ry0, static_cast<int64_t>(reduced.y1) * s, 4);
  if (rx1 - rx0 < 2 || ry1 - ry0 < 2) return -1;
  if (!FitsInt16(rx0) || !FitsInt16(rx1) || !FitsInt16(ry0) || !FitsInt16(ry1)) return -1;
  // Too small only when small both ways (note 1).
  const bool narrow = (C > R && rx1 - rx0 <= 600) || (C < R && rx1 - rx0 <= 240);
  const bool low = (C > R && ry1 - ry0 <= 240) || (C < R && ry1 - ry0 <= 600);
  if (narrow && low) return -1;
  if (rx1 + kRegionRightMargin + 2 < C) rx1 += kRegionRightMargin;  // note 5
  context->region.x0 = static_cast<int16_t>(rx0);
  context->region.x1 = static_cast<int16_t>(rx1);
  context->region.y0 = static_cast<int16_t>(ry0);
  context->region.y1 = static_cast<int16_t>(ry1);

  const int64_t rightLimit = rx1 - rx0 - 1;
  const int64_t bottomLimit = ry1 - ry0 - 1;
  for (int i = context->blockCount - 1; i >= 0; --i) {
    TextBlock* block = context->blocks[i];
    if (block == nullptr) {
      RemoveBlock(context, i);
      continue;
    }
    const int64_t plainX0 = TruncateTo8(static_cast<int64_t>(block->x0) * s - rx0);
    int64_t x0 = TruncateTo8(static_cast<int64_t>(block->x0) * s - rx0 - kBlockLeftMargin);
    if (x0 < 0) x0 = 0;
    int64_t x1 = static_cast<int64_t>(block->x1) * s - rx0;
    if (x1 > rightLimit) x1 = rightLimit;
    const int64_t y0 = static_cast<int64_t>(block->y0) * s - ry0;
    int64_t y1 = static_cast<int64_t>(block->y1) * s - ry0;
    if (y1 > bottomLimit) y1 = bottomLimit;

    if (x1 - x0 - 1 >= 0 && (x1 - x0 - 1) % 8 != 0) {
      x1 += 8 - (x1 - x0 - 1) % 8;
      if (x1 > rightLimit) x1 -= 8;
    }
    if (y1 - y0 - 1 >= 0 && (y1 - y0 - 1) % 4 != 0) {
      y1 += 4 - (y1 - y0 - 1) % 4;
      if (y1 > bottomLimit) y1 -= 4;
    }
    // The margin does not make a speck a block (note 5).
    const int64_t w = x1 - x0 - 1 - (plainX0 - x0);
    const int64_t h = y1 - y0 - 1;
    if (w < kMinBlockSide || h < kMinBlockSide || !FitsInt16(x0) || !FitsInt16(y0)) {
      RemoveBlock(context, i);
      continue;
    }
    block->x0 = static_cast<int16_t>(x0);
    block->x1 = static_cast<int16_t>(x1);
    block->y0 = static_cast<int16_t>(y0);
    block->y1 = static_cast<int16_t>(y1);
  }
  if (context->blockCount < 1) return -1;

  // Bytes of the chain, and of the chain plus the scratch that follows the
  // first block's binary image (its last block).
  int64_t chain = 0;
  for (int i = 0; i < context->blockCount; ++i) chain += BlockArea(context->blocks[i]);
  const TextBlock* first = context->blocks[0];
  const int64_t firstImage =
      AlignUp4((first->x1 - first->x0 - 1) * (first->y1 - first->y0 - 1));
  const int64_t needed =
      std::max(chain, chain - BlockArea(first) + firstImage + kBlockScratchBytes);

  // In front of the page when it fits there, else behind the page and the line
  // records that layout keeps there.
  int64_t base = 0;
  if (needed > kFullPageOffset) {
    base = BehindPageOffset(context->workEnd);
    if (base < kFullPageOffset || base + needed > kWorkBufferBytes) return -1;
  }
  uint8_t* next = context->work + base;
  for (int i = context->blockCount - 1; i >= 0; --i) {
    context->blocks[i]->pixels = next;
    next += BlockArea(context->blocks[i]);
  }
  return context->blockCount >= 1 ? 1 : -1;
}

/*
 * RotateBlocksToOrientation
 *   context   block part: region, blocks, orientationResult, cells, work
 *   geometry  the full-resolution frame fullCols (C) x fullRows (R)
 * Returns 1; -1 for an orientation other than 90, 180 and 270, or when a block
 * image does not fit into the copy area (blocks turned before stay turned);
 * -5 for a missing argument.
 * Notes:
 *   1. The copy area runs from the cell array to the end of the work buffer: the
 *      cells are cleared again before the next recognition pass and the page is
 *      no longer read.
 *   2. 90: new row c, new column h - 1 - r takes old (r, c); 270: new row
 *      w - 1 - c, new column r; 180: the image reversed end to end. The new
 *      image of a quarter turn is h wide and w high.
 *   3. Boxes turn within the region (its height D and width W before the turn),
 *      the region within the frame.
 */
int RotateBlocksToOrientation(RecognizerContext* context, const PageGeometry* geometry) {
  if (context == nullptr || geometry == nullptr) return -5;
  const int orientation = context->orientationResult;
  if (orientation != 90 && orientation != 180 && orientation != 270) return -1;
  const int C = geometry->fullCols;
  const int R = geometry->fullRows;
  const TextBox old = context->region;
  const int D = old.y1 - old.y0;
  const int W = old.x1 - old.x0;
  TextBox& region = context->region;
  if (orientation == 90) {
    region = TextBox{static_cast<int16_t>(R - old.y1), static_cast<int16_t>(R - old.y0), old.x0,
                     old.x1};
  } else if (orientation == 270) {
    region = TextBox{old.y0, old.y1, static_cast<int16_t>(C - old.x1),
                     static_cast<int16_t>(C - old.x0)};
  } else {
    region = TextBox{static_cast<int16_t>(C - old.x1), static_cast<int16_t>(C - old.x0),
                     static_cast<int16_t>(R - old.y1), static_cast<int16_t>(R - old.y0)};
  }
  if (context->blockCount <= 0) return 1;
  if (context->blockCount > kTextBlockSlots) return -1;

  uint8_t* copy = reinterpret_cast<uint8_t*>(context->cells);
  uint8_t* const bufferEnd = context->work + kWorkBufferBytes;
  if (context->work == nullptr || copy == nullptr || copy < context->work || copy >= bufferEnd) {
    return -1;
  }
  const int64_t copyBytes = bufferEnd - copy;

  for (int i = 0; i < context->blockCount; ++i) {
    TextBlock* block = context->blocks[i];
    if (block == nullptr) return -1;
    const int w = block->x1 - block->x0 - 1;
    const int h = block->y1 - block->y0 - 1;
    const int64_t area = static_cast<int64_t>(w) * h;
    if (area >= copyBytes) return -1;
    uint8_t* pixels = block->pixels;
    if (w > 0 && h > 0) {
      // The copy area must not overlap the image it holds.
      if (pixels == nullptr || (pixels < copy + area && copy < pixels + area)) return -1;
    }
    const TextBox b{block->x0, block->x1, block->y0, block->y1};
    if (orientation == 90) {
      block->x0 = static_cast<int16_t>(D - b.y1);
      block->x1 = static_cast<int16_t>(D - b.y0);
      block->y0 = b.x0;
      block->y1 = b.x1;
    } else if (orientation == 270) {
      block->x0 = b.y0;
      block->x1 = b.y1;
      block->y0 = static_cast<int16_t>(W - b.x1);
      block->y1 = static_cast<int16_t>(W - b.x0);
    } else {
      block->x0 = static_cast<int16_t>(W - b.x1);
      block->x1 = static_cast<int16_t>(W - b.x0);
      block->y0 = static_cast<int16_t>(D - b.y1);
      block->y1 = static_cast<int16_t>(D - b.y0);
    }
    if (w <= 0 || h <= 0) continue;

    std::memcpy(copy, pixels, static_cast<size_t>(area));
    for (int r = 0; r < h; ++r) {
      const uint8_t* src = copy + static_cast<size_t>(r) * w;
      for (int c = 0; c < w; ++c) {
        size_t to;
        if (orientation == 90) {
          to = static_cast<size_t>(c) * h + (h - 1 - r);  // h wide
        } else if (orientation == 270) {
          to = static_cast<size_t>(w - 1 - c) * h + r;    // h wide
        } else {
          to = static_cast<size_t>(h - 1 - r) * w + (w - 1 - c);
        }
        pixels[to] = src[c];
      }
    }
  }
  return 1;
}

}  // namespace engine
