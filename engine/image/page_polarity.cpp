// page_polarity.cpp: light print on a dark card.
//
//   PageIsLightOnDark   the page's ground darker than its print
//   InvertPage          v -> 255 - v in place

#include "engine/image/page_polarity.h"

#include <cstddef>

namespace engine {

/*
 * PageIsLightOnDark
 *   page: the straightened card page, cols x rows grey
 * Return: true for light print on a dark ground.
 * Notes:
 *   1. The page stages reduce the page keeping each block's darkest pixel, so
 *      thin strokes survive the reduction; on a dark card that erases light
 *      print whole and the layout finds no text at all. Told here first, the
 *      page is inverted and read like any other card.
 *   2. The ground is the majority of a card's pixels (print covers a fifth
 *      at most), so the page is dark-ground when three fifths of it lie below
 *      the middle of its grey span; the span is taken between the 1st and
 *      99th percentiles so a few specks or a glare spot do not set it.
 *   3. A span under 60 (a blank or very flat page) decides nothing: false.
 */
bool PageIsLightOnDark(const uint8_t* page, int cols, int rows) {
  if (page == nullptr || cols <= 0 || rows <= 0) return false;
  int histogram[256] = {};
  const size_t n = static_cast<size_t>(cols) * rows;
  for (size_t i = 0; i < n; ++i) ++histogram[page[i]];
  const size_t tail = n / 100;
  int low = 0, high = 255;
  size_t seen = 0;
  while (low < 255 && seen + histogram[low] <= tail) seen += histogram[low++];
  seen = 0;
  while (high > 0 && seen + histogram[high] <= tail) seen += histogram[high--];
  if (high - low < 60) return false;
  const int middle = (low + high) / 2;
  size_t below = 0;
  for (int v = 0; v < middle; ++v) below += histogram[v];
  return below * 5 >= n * 3;
}

void InvertPage(uint8_t* page, int cols, int rows) {
  if (page == nullptr || cols <= 0 || rows <= 0) return;
  const size_t n = static_cast<size_t>(cols) * rows;
  for (size_t i = 0; i < n; ++i) page[i] = static_cast<uint8_t>(255 - page[i]);
}

}  // namespace engine
