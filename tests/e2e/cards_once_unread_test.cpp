// cardscan on English cards that once gave no text at all, each for a cause
// of its own: a column of contact lines set so close that their outlines touch
// on the reduced page (taken for a picture and dropped, the layout then
// failing as it left most of the ink out), and an upside-down card whose
// words decide no orientation (read as it lies, the second step kept
// nothing). Each must now be read, its name among the fields.
#include "cli/lib/card_recognition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "tests/support/card_renderer.h"

namespace {

platform::ImageRef OnceUnreadPhoto(const testsupport::RenderedCard& card) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(card.photoCols, card.photoRows, platform::PixelFormat::kRGB8);
  std::copy(card.photoRgb.begin(), card.photoRgb.end(), px.pixels.begin());
  return platform::Image::Make(std::move(px));
}

TEST(CardsOnceUnread, CloseContactLinesAndUndecidedUpsideDownCardsAreRead) {
  struct Case {
    const char* shape;
    uint32_t seed;
  };
  const Case kCases[] = {
      {"contact lines touching in pairs, left half of a wide card", 355046},
      {"a column of eighteen close contact lines beside a logo word", 355188},
      {"upside down in an italic serif face, no word deciding", 345188},
  };
  for (const Case& c : kCases) {
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.english = true;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    ASSERT_FALSE(card.fields.at(0).empty()) << c.shape;
    const cardscan::CardFields result = cardscan::RecognizeCardPhoto(OnceUnreadPhoto(card), false);
    ASSERT_TRUE(result.recognised) << c.shape << ": " << result.error;
    ASSERT_EQ(result.fields.count(0), 1u) << c.shape;
    const std::u16string& name = card.fields.at(0).front();
    EXPECT_EQ(result.fields.at(0).front(),
              cardscan::Utf16ToUtf8(reinterpret_cast<const uint16_t*>(name.data()), static_cast<int>(name.size())))
        << c.shape;
  }
}

}  // namespace
