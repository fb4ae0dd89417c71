// row_gap_marks.cpp: filled icons among the connected ink parts of a line box.

#include "engine/image/row_gap_marks.h"

#include <algorithm>

#include "engine/core/median.h"

namespace engine {

namespace {

// Finds solid, roughly square ink parts that stand out from the letters of a line box, and
// repaints them on request. The finder labels the connected ink, takes medians over the parts as
// the letter size, and tests each part against them. A part that passes is stored as a box plus a
// run in one shared list of pixel indices. The painter later writes through those indices, so they
// fit only an image with the same width and layout.
struct Part {
  int x0, x1, y0, y1;
  int ink;
};

}  // namespace

// Ink is a zero byte. The box is not clipped, so it must lie inside the image; the result is
// emptied first, so every early return leaves no marks.
void FindRowGapMarks(const uint8_t* image, int width, int x0, int x1, int y0, int y1, RowGapMarks* out) {
  out->marks.clear();
  out->pixels.clear();
  const int w = x1 - x0;
  const int h = y1 - y0;
  if (image == nullptr || w <= 0 || h <= 0) return;
  auto ink = [&](int x, int y) { return image[static_cast<int64_t>(y) * width + x] == 0; };
  // Label every 8-connected ink part of the box (labels from 1).
  std::vector<int> label(static_cast<size_t>(w) * h, 0);
  std::vector<Part> parts;
  std::vector<int> stack;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (label[static_cast<size_t>(y) * w + x] != 0 || !ink(x0 + x, y0 + y)) continue;
      const int id = static_cast<int>(parts.size()) + 1;
      Part p{x, x + 1, y, y + 1, 0};
      label[static_cast<size_t>(y) * w + x] = id;
      stack.assign(1, y * w + x);
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int cx = at % w;
        const int cy = at / w;
        ++p.ink;
        p.x0 = std::min(p.x0, cx);
        p.x1 = std::max(p.x1, cx + 1);
        p.y0 = std::min(p.y0, cy);
        p.y1 = std::max(p.y1, cy + 1);
        for (int dy = -1; dy <= 1; ++dy) {
          const int ny = cy + dy;
          if (ny < 0 || ny >= h) continue;
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx;
            if (nx < 0 || nx >= w) continue;
            int& l = label[static_cast<size_t>(ny) * w + nx];
            if (l != 0 || !ink(x0 + nx, y0 + ny)) continue;
            // Labelling at the push, not at the pop, puts each pixel on the stack once, so ink
            // counts stay exact.
            l = id;
            stack.push_back(ny * w + nx);
          }
        }
      }
      parts.push_back(p);
    }
  }
  // The letters' measure: median height and ink of the parts that are more
  // than specks.
  std::vector<int> heights;
  std::vector<int> inks;
  for (const Part& p : parts) {
    if (p.ink < 4) continue;
    heights.push_back(p.y1 - p.y0);
    inks.push_back(p.ink);
  }
  // Fewer than three parts give no usable letter size, so nothing is marked.
  if (heights.size() < 3) return;
  const int letterH = MedianOf(heights);
  const int letterInk = MedianOf(inks);
  for (size_t k = 0; k < parts.size(); ++k) {
    const Part& p = parts[k];
    const int pw = p.x1 - p.x0;
    const int ph = p.y1 - p.y0;
    if (ph < 12 || 2 * pw < ph || pw > 2 * ph) continue;     // about as wide as tall
    if (2 * p.ink < pw * ph) continue;                        // filled
    // With letterH 20 and letterInk 100, a part 30 rows high passes on height alone, while one of
    // 29 rows needs 400 ink pixels.
    if (2 * ph < 3 * letterH && p.ink < 4 * letterInk) continue;  // no bigger than a letter
    RowGapMarks::Mark m{x0 + p.x0, x0 + p.x1, y0 + p.y0, y0 + p.y1, static_cast<int>(out->pixels.size()), 0};
    const int id = static_cast<int>(k) + 1;
    for (int y = p.y0; y < p.y1; ++y) {
      for (int x = p.x0; x < p.x1; ++x) {
        // Other parts may reach into this bounding box; the label keeps their pixels out.
        if (label[static_cast<size_t>(y) * w + x] != id) continue;
        out->pixels.push_back(static_cast<int64_t>(y0 + y) * width + (x0 + x));
      }
    }
    m.count = static_cast<int>(out->pixels.size()) - m.first;
    out->marks.push_back(m);
  }
}

// An index out of range is ignored. Painting 0 restores a mark painted over earlier, since all its
// pixels were ink when found.
void PaintRowGapMark(uint8_t* image, const RowGapMarks& marks, int m, uint8_t value) {
  if (image == nullptr || m < 0 || m >= static_cast<int>(marks.marks.size())) return;
  const RowGapMarks::Mark& k = marks.marks[static_cast<size_t>(m)];
  for (int i = k.first; i < k.first + k.count; ++i) image[marks.pixels[static_cast<size_t>(i)]] = value;
}

}  // namespace engine
