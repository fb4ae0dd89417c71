// field_image.cpp: a result slot's image.
//
//   CropFieldImage     copy of the slot's box out of its block
//   IsInkAtPagePoint   ink test at one point of the page
//
// Block images are rows of w bytes (w, h from the result's block record), 0
// for ink and 255 for paper after the block binarisation.

#include "engine/fields/second_pass/field_image.h"

#include <cstring>

namespace engine {

namespace {

bool BlockHoldsBox(const ResultBlock& b, const SlotRect& r) {
  return b.pixels != nullptr && b.x <= r.x && b.y <= r.y &&
         static_cast<int64_t>(b.x) + b.w >= static_cast<int64_t>(r.x) + r.w &&
         static_cast<int64_t>(b.y) + b.h >= static_cast<int64_t>(r.y) + r.h;
}

int UsableBlockCount(const RecognitionResult* result) {
  int n = result->blockCount;
  if (n < 0) return 0;
  return n > kResultBlocks ? kResultBlocks : n;
}

}  // namespace

/*
 * IsInkAtPagePoint
 *   px, py:  a point of the page
 *   result:  the result record with its blocks
 * Return: 1 when the first block containing the point has ink there, else 0.
 */
int IsInkAtPagePoint(int px, int py, const RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int n = UsableBlockCount(result);
  for (int i = 0; i < n; ++i) {
    const ResultBlock& b = result->block[i];
    if (b.pixels == nullptr || b.w <= 0 || b.h <= 0) continue;
    if (px < b.x || py < b.y || px >= b.x + b.w || py >= b.y + b.h) continue;
    const int64_t at = static_cast<int64_t>(py - b.y) * b.w + (px - b.x);
    return b.pixels[at] == 0 ? 1 : 0;
  }
  return 0;
}

/*
 * CropFieldImage
 *   destination:  receives rows x cols bytes
 *   rows, cols:   the crop's size (the slot's height; a width measured
 *                 from its character boxes, which may pass the slot's box)
 *   result:       the result record
 *   slot:         the slot index
 * Return: 1; -5 missing destination or result; -1 slot index outside the
 *   slots in use or a non-positive size.
 * Notes:
 *   1. The crop may be asked for more columns than the holding block has to
 *      the right of the box: those pixels are paper, never bytes from beyond
 *      the block's image.
 *   2. A box that no single block holds (a slot merged across blocks) is
 *      drawn point by point from whichever block holds each point.
 */
int CropFieldImage(uint8_t* destination, int rows, int cols, const RecognitionResult* result, int slot) {
  if (destination == nullptr || result == nullptr) return -5;
  if (slot < 0 || slot >= result->count || slot >= kResultSlots || rows <= 0 || cols <= 0) return -1;
  const SlotRect& r = result->rect[slot];
  const int n = UsableBlockCount(result);
  const ResultBlock* holder = nullptr;
  for (int i = 0; i < n; ++i) {
    if (BlockHoldsBox(result->block[i], r)) {
      holder = &result->block[i];
      break;
    }
  }
  if (holder != nullptr) {
    std::memset(destination, 255, static_cast<size_t>(rows) * cols);
    const int top = r.y - holder->y;
    const int left = r.x - holder->x;
    for (int row = 0; row < rows; ++row) {
      const int by = top + row;
      if (by < 0 || by >= holder->h) continue;
      int width = holder->w - left;
      if (width > cols) width = cols;
      if (width <= 0) continue;
      std::memcpy(destination + static_cast<size_t>(row) * cols,
                  holder->pixels + static_cast<int64_t>(by) * holder->w + left, static_cast<size_t>(width));
    }
    return 1;
  }
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      destination[static_cast<size_t>(row) * cols + col] =
          IsInkAtPagePoint(r.x + col, r.y + row, result) ? 0 : 255;
    }
  }
  return 1;
}

}  // namespace engine
