// Text measuring and drawing for the kit's labels and buttons.
#include "kit/kit_text_measure.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "platform/foundation/text_layout.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace gf = kit::globalFunction;
using platform::Font;

class KitTextMeasureTest : public kittest::KitTest {};

TEST_F(KitTextMeasureTest, OneLineWidths) {
  const platform::FontRef font = Font::SystemFont(14);
  EXPECT_EQ(gf::getStringWidth("", font), 0);
  EXPECT_EQ(gf::getStringWidth("Retake", nullptr), 0);
  const float retake = gf::getStringWidth("Retake", font);
  EXPECT_GT(retake, 0);
  // The comparison is exact, so the function must be the measured width narrowed to float, with no
  // rounding up and no padding.
  EXPECT_EQ(retake, static_cast<float>(platform::MeasureText("Retake", font).width));
  // The longer text holds the word twice and a space between, so it must be wider than two words
  // alone.
  EXPECT_GT(gf::getStringWidth("Retake Retake", font), 2 * retake);
  EXPECT_GT(gf::getStringWidth("重拍", font), 0);
}

TEST_F(KitTextMeasureTest, WrappedSizes) {
  const platform::FontRef font = Font::SystemFont(14);
  const double line = font->lineHeight();
  EXPECT_EQ(gf::getStringWidthWithFontWidth("abc", nullptr, 100), (platform::Size{0, 0}));
  EXPECT_EQ(gf::getStringWidthWithFontWidth("abc", font, 0), (platform::Size{0, 0}));
  // Empty text returns the limits it was measured against, not zero: the given width and an
  // unbounded height. A caller that needs a real height has to handle this itself, as getFitSize
  // does with its line limit.
  EXPECT_EQ(gf::getStringWidthWithFontWidth("", font, 100), (platform::Size{100, FLT_MAX}));

  const std::string words = "one two three four five six seven eight nine ten";
  const platform::Size one = gf::getStringWidthWithFontWidth("one", font, 300);
  const platform::Size wrapped = gf::getStringWidthWithFontWidth(words, font, 60);
  EXPECT_LE(wrapped.width, 60);
  // Rounding the line height down leaves a little slack, so the check asks for at least four lines
  // without fixing where the text breaks.
  EXPECT_GE(wrapped.height, 4 * std::floor(line));
  EXPECT_EQ(one.height, std::ceil(line));

  const platform::Size capped = gf::getFitSize(words, font, 60, 2);
  EXPECT_EQ(capped.width, wrapped.width);
  // A height cut off by the line limit is the plain product of lines and line height, while a
  // measured height is rounded up to a whole number. The casts repeat the float arithmetic so that
  // the exact comparison holds.
  EXPECT_EQ(capped.height, static_cast<float>(2 * static_cast<float>(line)));
  EXPECT_EQ(gf::getFitSize("one", font, 300, 2).height, one.height);
}

TEST_F(KitTextMeasureTest, LineCountsDivideTheFittedHeightByThePointSize) {
  for (double size : {12.0, 14.0, 20.0}) {
    const platform::FontRef font = Font::SystemFont(size);
    const float tenLines = 10 * static_cast<float>(font->lineHeight());
    // Empty text has unbounded height, so the limit of ten lines applies, and the division is by
    // point size, not line height. If the line height were 1.25 times the point size, the result
    // would be 12.5 rounded up to 13, not 10.
    EXPECT_EQ(gf::getNumberOfLines("", font, 100), static_cast<int64_t>(std::ceil(tenLines / size))) << size;
    const double oneLine = gf::getFitSize("one", font, 300, 10).height;
    EXPECT_EQ(gf::getNumberOfLines("one", font, 300), static_cast<int64_t>(std::ceil(oneLine / size))) << size;
  }
  EXPECT_EQ(gf::getNumberOfLines("one", nullptr, 300), 0);
}

TEST_F(KitTextMeasureTest, TextDrawsFromTheRectanglesTop) {
  auto context = platform::BitmapContext::Create(120, 60);
  gf::DrawTextInCtx(context.get(), {{10, 5}, {100, 50}}, "Hello", Font::BoldSystemFont(20), platform::BlackColor());
  const platform::PixelBuffer& px = context->pixels();
  // top and bottom start at -1 and left starts beyond the 120 pixel width, so the first inked
  // pixel replaces them all. If nothing is drawn, top stays -1 and the assertion after the loop
  // stops the test.
  int top = -1, bottom = -1, left = 200;
  for (int y = 0; y < px.height; ++y) {
    for (int x = 0; x < px.width; ++x) {
      // Byte 3 is alpha. Counting only pixels more than half covered keeps faint smoothed edges
      // from moving the measured bounds.
      if (px.row(y)[4 * x + 3] > 128) {
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, x);
      }
    }
  }
  ASSERT_GE(top, 0) << "nothing drawn";
  EXPECT_GE(top, 5);
  EXPECT_LT(top, 20);  // near the rectangle's top, not its bottom
  EXPECT_LT(bottom, 40);
  EXPECT_GE(left, 10);
  EXPECT_EQ(context->ctm(), platform::AffineIdentity());  // the state is restored
}

}  // namespace
