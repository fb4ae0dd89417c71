// A rendered field line and the oracle classifier of the second-reading
// tests: it reads every whole glyph of the line right, so that what a test
// sees is the segmentation, the line geometry, the costs and the field
// finishing of the second pass.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/fields/second_pass/line_context.h"
#include "tests/engine/field_line_fixture.h"
#include "tests/support/card_renderer.h"

namespace testsupport {

struct Rendered {
  std::u16string truth;
  testsupport::RenderedTextLine line;
};

// The oracle: finds where the strip lies on the rendered line and answers the
// printed character whose ink the strip holds (nearly) whole (distance 60),
// or the character it holds most of, far less sure (distance 900).
inline int Oracle(const Rendered& r, const uint8_t* pixels, int height, int width, uint16_t* codes, int32_t* scores,
                  int maxCount) {
  if (height != r.line.rows || maxCount < 1) return 0;
  int offset = -1;
  for (int x0 = 0; x0 + width <= r.line.cols && offset < 0; ++x0) {
    bool same = true;
    bool ink = false;
    for (int y = 0; y < height && same; ++y) {
      for (int c = 0; c < width; ++c) {
        const uint8_t s = pixels[static_cast<size_t>(y) * width + c];
        const uint8_t l = r.line.grey[static_cast<size_t>(y) * r.line.cols + x0 + c];
        if ((s == 0) != (l == 0)) {
          same = false;
          break;
        }
        ink = ink || s == 0;
      }
    }
    if (same && ink) offset = x0;
  }
  if (offset < 0) return 0;
  const int a = offset, b = offset + width - 1;
  int best = -1, bestOverlap = 0;
  bool whole = false;
  for (size_t i = 0; i < r.line.chars.size(); ++i) {
    const testsupport::CharBox& box = r.line.chars[i];
    const int overlap = std::min(b, box.x1) - std::max(a, box.x0) + 1;
    if (overlap <= 0) continue;
    if (overlap > bestOverlap) {
      bestOverlap = overlap;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) return 0;
  const testsupport::CharBox& box = r.line.chars[best];
  // Whole: nearly all of the character's columns, and at most a sliver of a
  // neighbour's (kerned glyphs share columns).
  whole = bestOverlap * 100 >= 85 * (box.x1 - box.x0 + 1);
  for (const testsupport::CharBox& o : r.line.chars) {
    if (&o == &box) continue;
    const int overlap = std::min(b, o.x1) - std::max(a, o.x0) + 1;
    if (overlap > 0 && overlap * 4 > (o.x1 - o.x0 + 1)) whole = false;
  }
  codes[0] = static_cast<uint16_t>(box.codePoint);
  scores[0] = whole ? 60 : 900;
  return 1;
}

inline std::unique_ptr<engine::FieldLine> FirstPass(const Rendered& r, const std::u16string& firstPass, int field) {
  auto line = std::make_unique<engine::FieldLine>();
  std::memset(line.get(), 0, sizeof(engine::FieldLine));
  line->pixels = r.line.grey.data();
  line->rows = r.line.rows;
  line->cols = r.line.cols;
  line->FieldCode = static_cast<int8_t>(field);
  for (size_t i = 0; i < firstPass.size() && i < r.line.chars.size(); ++i) {
    const testsupport::CharBox& b = r.line.chars[i];
    line->text[i] = firstPass[i];
    line->boxes[i][0] = b.x0;
    line->boxes[i][1] = b.y0;
    line->boxes[i][2] = b.x1 - b.x0 + 1;
    line->boxes[i][3] = b.y1 - b.y0 + 1;
    line->scores[i] = firstPass[i] == r.truth[i] ? 90 : 40;
  }
  return line;
}

// The printed text rendered at 40 px as a field line (page orientation),
// and the scripted classifier set to the oracle over it. The Rendered must
// outlive the script (reset Script() when done).
inline void RenderWithOracle(const std::u16string& printed, Rendered* r) {
  r->truth = printed;
  TextLineOptions options;
  options.pixelSize = 40;
  options.pageOrientation = true;
  r->line = RenderTextLine(printed, options);
  Script() = [r](const uint8_t* p, int h, int w, uint16_t* codes, int32_t* scores, int maxCount) {
    return Oracle(*r, p, h, w, codes, scores, maxCount);
  };
}

}  // namespace testsupport
