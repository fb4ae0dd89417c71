// cardscan's recognition of a standing (portrait) English card: the page
// holds it on its side, and the card is read with the page turned upright,
// not from its blocks turned by a quarter, which lost the first line of a
// block (a company's name over its legal form, a title).
#include "cli/lib/card_recognition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tests/support/card_renderer.h"

namespace {

std::string StandingCardText(const std::u16string& s) {
  return cardscan::Utf16ToUtf8(reinterpret_cast<const uint16_t*>(s.data()), static_cast<int>(s.size()));
}

platform::ImageRef StandingCardPhoto(const testsupport::RenderedCard& card) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(card.photoCols, card.photoRows, platform::PixelFormat::kRGB8);
  std::copy(card.photoRgb.begin(), card.photoRgb.end(), px.pixels.begin());
  return platform::Image::Make(std::move(px));
}

// Seed 14 renders a standing card whose company is printed over two lines
// ("... Holdings" over "Co., Ltd.") under the name and its title.
TEST(StandingCard, ItsCompanyOverTwoLinesAndItsTitleAreRead) {
  testsupport::CardRenderOptions options;
  options.seed = 14;
  options.english = true;
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  ASSERT_EQ(card.fields.count(10), 1u);
  ASSERT_EQ(card.fields.count(9), 1u);
  const cardscan::CardFields result = cardscan::RecognizeCardPhoto(StandingCardPhoto(card), false);
  ASSERT_TRUE(result.recognised) << result.error;
  EXPECT_FALSE(result.upsideDown);
  ASSERT_EQ(result.fields.count(10), 1u);
  EXPECT_EQ(result.fields.at(10).front(), StandingCardText(card.fields.at(10).front()));
  ASSERT_EQ(result.fields.count(9), 1u);
  EXPECT_EQ(result.fields.at(9).front(), StandingCardText(card.fields.at(9).front()));
}

}  // namespace
