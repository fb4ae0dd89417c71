// cardscan's recognition of a card printed light on a dark ground: the page
// stages' reduction keeps each block's darkest pixel, which erased light
// print whole; such a page is now inverted before them.
#include "cli/lib/card_recognition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tests/support/card_renderer.h"

namespace {

std::string FieldUtf8(const std::u16string& s) {
  return cardscan::Utf16ToUtf8(reinterpret_cast<const uint16_t*>(s.data()), static_cast<int>(s.size()));
}

// The rendered photo with every channel inverted: a dark card with light
// print on a light table (a dark table before).
platform::ImageRef InvertedPhoto(const testsupport::RenderedCard& card) {
  platform::PixelBuffer px =
      platform::PixelBuffer::Make(card.photoCols, card.photoRows, platform::PixelFormat::kRGB8);
  std::transform(card.photoRgb.begin(), card.photoRgb.end(), px.pixels.begin(),
                 [](uint8_t v) { return static_cast<uint8_t>(255 - v); });
  return platform::Image::Make(std::move(px));
}

TEST(DarkCardPhoto, LightPrintOnADarkCardIsRead) {
  struct Case {
    uint32_t seed;
    bool varied;
  };
  const Case kCases[] = {{3, false}, {12, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.background = 0;
    options.varied = c.varied;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    ASSERT_FALSE(card.fields.at(0).empty());
    const cardscan::CardFields result = cardscan::RecognizeCardPhoto(InvertedPhoto(card), false);
    EXPECT_TRUE(result.cornersFound);
    ASSERT_TRUE(result.recognised) << result.error;
    ASSERT_EQ(result.fields.count(0), 1u);
    EXPECT_EQ(result.fields.at(0).front(), FieldUtf8(card.fields.at(0).front()));
  }
}

}  // namespace
