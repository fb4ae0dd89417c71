// cardscan's company on an English card whose e-mail and web lines are read
// right only when the small print is read again at twice the size: the
// company word the first reading got a letter or two off is mended from the
// hosts the second reading gives.
#include "cli/lib/card_recognition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "tests/support/card_renderer.h"

namespace {

platform::ImageRef RenderedPhoto(const testsupport::RenderedCard& card) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(card.photoCols, card.photoRows, platform::PixelFormat::kRGB8);
  std::copy(card.photoRgb.begin(), card.photoRgb.end(), px.pixels.begin());
  return platform::Image::Make(std::move(px));
}

TEST(CompanyBrandAfterReread, AWordMisreadInTheCompanyTakesTheLettersOfTheRereadHosts) {
  testsupport::CardRenderOptions options;
  options.seed = 300191;
  options.english = true;
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  ASSERT_FALSE(card.fields.at(10).empty());
  const cardscan::CardFields result = cardscan::RecognizeCardPhoto(RenderedPhoto(card), false);
  ASSERT_TRUE(result.recognised) << result.error;
  ASSERT_EQ(result.fields.count(10), 1u);
  const std::u16string& company = card.fields.at(10).front();
  EXPECT_EQ(result.fields.at(10).front(),
            cardscan::Utf16ToUtf8(reinterpret_cast<const uint16_t*>(company.data()), static_cast<int>(company.size())));
}

}  // namespace
