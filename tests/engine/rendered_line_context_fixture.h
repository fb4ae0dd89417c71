// A second-pass line context over one rendered line of text, for the tests of
// shape checks that read a line's ink, and the Latin faces of the cards' print.
#pragma once

#include <string>
#include <vector>

#include "engine/fields/second_pass/line_context.h"
#include "tests/support/card_renderer.h"

namespace testsupport {

struct RenderedLineContext {
  RenderedTextLine rendered;
  engine::LineContext ctx;
};

// Renders text upright in font at pixelSize; its ink (grey under 128) becomes
// the context's line image (0 ink, 255 paper).
inline void BuildRenderedLineContext(const std::u16string& text, const std::string& font, int pixelSize,
                                     RenderedLineContext* out) {
  TextLineOptions options;
  options.font = font;
  options.pixelSize = pixelSize;
  options.pageOrientation = true;
  out->rendered = RenderTextLine(text, options);
  engine::LineContext& ctx = out->ctx;
  ctx.rows = out->rendered.rows;
  ctx.cols = out->rendered.cols;
  ctx.lineImage.resize(out->rendered.grey.size());
  for (size_t i = 0; i < ctx.lineImage.size(); ++i) ctx.lineImage[i] = out->rendered.grey[i] < 128 ? 0 : 255;
}

// The context's path: one cell per rendered character, each read as itself
// but `misread`, read as `readAs`.
inline void SetPathOfRenderedCells(RenderedLineContext* r, char16_t misread, char16_t readAs) {
  r->ctx.path.count = 0;
  for (const CharBox& b : r->rendered.chars) {
    engine::S_Character ch{};
    ch.code = b.codePoint == misread ? readAs : static_cast<uint16_t>(b.codePoint);
    ch.startColumn = b.x0;
    ch.endColumn = b.x1;
    r->ctx.path.push_back(ch);
  }
}

// The Latin faces of the cards' print.
inline std::vector<std::string> CardLatinFaces() {
  const std::string d = "/usr/share/fonts/truetype/";
  return {
      d + "dejavu/DejaVuSans.ttf",           d + "dejavu/DejaVuSans-Bold.ttf",
      d + "dejavu/DejaVuSerif.ttf",          d + "dejavu/DejaVuSerifCondensed.ttf",
      d + "liberation2/LiberationSans-Regular.ttf", d + "liberation2/LiberationSans-Bold.ttf",
      d + "liberation2/LiberationSerif-Regular.ttf", d + "liberation2/LiberationSerif-Bold.ttf",
      d + "freefont/FreeSans.ttf",           d + "freefont/FreeSerif.ttf",
  };
}

}  // namespace testsupport
