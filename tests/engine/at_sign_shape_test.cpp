#include "engine/fields/second_pass/at_sign_shape.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/card_renderer.h"

namespace engine {
namespace {

// A line context over a rendered line: its ink as the line image, the
// x-height taken from the line's x.
struct RenderedContext {
  testsupport::RenderedTextLine rendered;
  LineContext ctx;
};

void Build(const std::u16string& text, const std::string& font, int pixelSize, RenderedContext* out) {
  testsupport::TextLineOptions options;
  options.font = font;
  options.pixelSize = pixelSize;
  options.pageOrientation = true;
  out->rendered = testsupport::RenderTextLine(text, options);
  LineContext& ctx = out->ctx;
  ctx.rows = out->rendered.rows;
  ctx.cols = out->rendered.cols;
  ctx.lineImage.resize(out->rendered.grey.size());
  for (size_t i = 0; i < ctx.lineImage.size(); ++i) ctx.lineImage[i] = out->rendered.grey[i] < 128 ? 0 : 255;
  ctx.baseLine = 0.0f;
  ctx.meanLine = 0.0f;
  ctx.lineSlope = 0.0f;
  for (const testsupport::CharBox& b : out->rendered.chars) {
    if (b.codePoint == 'x') ctx.meanLine = static_cast<float>(b.y1 - b.y0 + 1);
  }
}

// The '@' of every Latin face of the cards, at the sizes of a card's e-mail
// line, and none of the letters and digits a classifier takes it for or
// that cross their middle three times one way (m, w across; e, a, g, B, 8
// down).
TEST(LooksLikeAtSign, TheRingRoundAnAIsToldFromLettersAndDigits) {
  const std::string d = "/usr/share/fonts/truetype/";
  const std::string kFaces[] = {
      d + "dejavu/DejaVuSans.ttf",           d + "dejavu/DejaVuSans-Bold.ttf",
      d + "dejavu/DejaVuSerif.ttf",          d + "dejavu/DejaVuSerifCondensed.ttf",
      d + "liberation2/LiberationSans-Regular.ttf", d + "liberation2/LiberationSans-Bold.ttf",
      d + "liberation2/LiberationSerif-Regular.ttf", d + "liberation2/LiberationSerif-Bold.ttf",
      d + "freefont/FreeSans.ttf",           d + "freefont/FreeSerif.ttf",
  };
  const std::u16string text = u"x @ m w e a g B 8 o b d Q 1 W M";
  for (const std::string& face : kFaces) {
    for (const int size : {32, 48}) {
      RenderedContext r;
      Build(text, face, size, &r);
      ASSERT_GT(r.ctx.meanLine, 0.0f) << face;
      for (const testsupport::CharBox& b : r.rendered.chars) {
        if (b.codePoint == 'x') continue;
        InkBox ink{};
        ASSERT_EQ(MeasureInkBox(&r.ctx, b.x0, b.x1, &ink), 1);
        EXPECT_EQ(LooksLikeAtSign(&r.ctx, b.x0, b.x1, ink), b.codePoint == '@')
            << face << " at " << size << " px: " << static_cast<char>(b.codePoint);
      }
    }
  }
}

TEST(LooksLikeAtSign, AnEmptyOrTinySegmentIsNone) {
  RenderedContext r;
  Build(u"x@", "", 40, &r);
  InkBox ink{};
  EXPECT_FALSE(LooksLikeAtSign(&r.ctx, 0, 3, ink));
  LineContext empty;
  EXPECT_FALSE(LooksLikeAtSign(&empty, 0, 3, ink));
  EXPECT_FALSE(LooksLikeAtSign(nullptr, 0, 3, ink));
}

}  // namespace
}  // namespace engine
