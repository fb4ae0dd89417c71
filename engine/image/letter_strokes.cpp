// letter_strokes.cpp: letter strokes under a component of the reduced page.
//
//   ShowsLetterStrokes   ink runs across the full-resolution page under a box

#include "engine/image/letter_strokes.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kLeastContrast = 40;
constexpr int kLeastRuns = 6;

}  // namespace

bool ShowsLetterStrokes(const SourcePage& page, int x0, int x1, int y0, int y1) {
  if (page.pixels == nullptr || page.factor <= 0 || page.cols <= 0 || page.rows <= 0) return false;
  const int f = page.factor;
  const int left = std::clamp(x0 * f, 0, page.cols);
  const int right = std::clamp((x1 + 1) * f, 0, page.cols);
  const int top = std::clamp(y0 * f, 0, page.rows);
  const int bottom = std::clamp((y1 + 1) * f, 0, page.rows);
  if (right - left < 2 || bottom - top < 2) return false;
  auto at = [&](int x, int y) { return page.pixels[static_cast<int64_t>(y) * page.cols + x]; };

  int darkest = 255, lightest = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      darkest = std::min<int>(darkest, at(x, y));
      lightest = std::max<int>(lightest, at(x, y));
    }
  }
  if (lightest - darkest < kLeastContrast) return false;
  const int ink = (darkest + lightest) / 2;

  // Lines along the box (rows of a wide box, columns of a tall one), over the
  // middle half across (note 2).
  const bool wide = right - left >= bottom - top;
  const int along0 = wide ? left : top, along1 = wide ? right : bottom;
  const int across0 = wide ? top : left, across1 = wide ? bottom : right;
  const int thickness = across1 - across0;
  const int need = std::max(kLeastRuns, (along1 - along0) / (2 * thickness));
  int lines = 0, crossed = 0;
  for (int a = across0 + thickness / 4; a < across1 - thickness / 4; ++a) {
    int runs = 0;
    bool inInk = false;
    for (int i = along0; i < along1; ++i) {
      const bool dark = (wide ? at(i, a) : at(a, i)) < ink;
      if (dark && !inInk) ++runs;
      inInk = dark;
    }
    ++lines;
    if (runs >= need) ++crossed;
  }
  return lines > 0 && 3 * crossed >= 2 * lines;
}

}  // namespace engine
