// page_polarity.cpp: light print on a dark card.
//
//   PageIsLightOnDark   the page's ground darker than its print
//   InvertPage          v -> 255 - v in place

#include "engine/image/page_polarity.h"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

constexpr int kTile = 32;          // side of the tiles whose median is the local ground
constexpr int kStrokeContrast = 30;  // grey levels a stroke pixel stands off its tile's median

}  // namespace

/*
 * PageIsLightOnDark
 *   page: the straightened card page, cols x rows grey
 * Return: true for light print on a dark ground.
 * Notes:
 *   1. The page stages reduce the page keeping each block's darkest pixel, so
 *      thin strokes survive the reduction; on a dark card that erases light
 *      print whole and the layout finds no text at all. Told here first, the
 *      page is inverted and read like any other card.
 *   2. The ground is judged locally: in each 32 x 32 tile the median is the
 *      ground there, and pixels 30 or more darker or lighter than it are
 *      strokes of either kind. A shadow across the card or a glare spot moves
 *      the tiles' medians with it, so neither is taken for a dark ground (a
 *      whole-page test of the grey levels took a card half in shadow, or a
 *      dim one with a glare spot, for a dark card).
 *   3. Light print on a dark ground when light stroke pixels outnumber dark
 *      ones three to one, and are at least one in a thousand of the page (a
 *      blank page decides nothing).
 *   4. The tiles along the page's edge are left out: where the corners fall a
 *      little outside the card, a strip of table lies there, lighter than a
 *      dark card's ground, and on a card of dark print on a deep colour with
 *      little text it outweighed the print.
 */
bool PageIsLightOnDark(const uint8_t* page, int cols, int rows) {
  if (page == nullptr || cols <= 0 || rows <= 0) return false;
  int64_t dark = 0, light = 0;
  // The outer ring of tiles is left out (note 4).
  for (int ty = kTile; ty + 2 * kTile <= rows; ty += kTile) {
    for (int tx = kTile; tx + 2 * kTile <= cols; tx += kTile) {
      const int y1 = ty + kTile, x1 = tx + kTile;
      int histogram[256] = {};
      for (int y = ty; y < y1; ++y)
        for (int x = tx; x < x1; ++x) ++histogram[page[static_cast<size_t>(y) * cols + x]];
      const int half = (y1 - ty) * (x1 - tx) / 2;
      int median = 0;
      for (int seen = 0; median < 255 && seen + histogram[median] <= half; ++median) seen += histogram[median];
      for (int v = 0; v < 256; ++v) {
        if (v <= median - kStrokeContrast) dark += histogram[v];
        if (v >= median + kStrokeContrast) light += histogram[v];
      }
    }
  }
  const int64_t n = static_cast<int64_t>(cols) * rows;
  return light * 1000 >= n && light >= 3 * dark;
}

void InvertPage(uint8_t* page, int cols, int rows) {
  if (page == nullptr || cols <= 0 || rows <= 0) return;
  const size_t n = static_cast<size_t>(cols) * rows;
  for (size_t i = 0; i < n; ++i) page[i] = static_cast<uint8_t>(255 - page[i]);
}

}  // namespace engine
