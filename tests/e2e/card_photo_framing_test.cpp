// cardscan's recognition on photos framed as phones take them: square or
// 16:9, the card small in the frame, or lying across it.
#include "cli/lib/card_recognition.h"

#include <gtest/gtest.h>

#include "tests/support/card_renderer.h"
#include "tests/support/framed_photo.h"

namespace {

std::string FieldUtf8(const std::u16string& s) {
  return cardscan::Utf16ToUtf8(reinterpret_cast<const uint16_t*>(s.data()), static_cast<int>(s.size()));
}

TEST(CardPhotoFraming, CardSmallOrAcrossTheFrameIsFoundAndRead) {
  struct Case {
    const char* name;
    int w, h;
    bool across;
  };
  const Case kCases[] = {
      {"square, card a fifth of it", 2400, 2400, false},
      {"16:9, card small", 3200, 1800, false},
      {"square, card lying across", 2400, 2400, true},
  };
  testsupport::CardRenderOptions options;
  options.seed = 3;
  options.background = 0;
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  ASSERT_FALSE(card.fields.at(0).empty());
  const std::string name = FieldUtf8(card.fields.at(0).front());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::ImageRef photo = testsupport::FramedCardPhoto(card, c.w, c.h, c.across);
    const cardscan::CardFields result = cardscan::RecognizeCardPhoto(photo, false);
    EXPECT_TRUE(result.cornersFound);
    ASSERT_TRUE(result.recognised) << result.error;
    ASSERT_EQ(result.fields.count(0), 1u);
    EXPECT_EQ(result.fields.at(0).front(), name);
  }
}

}  // namespace
