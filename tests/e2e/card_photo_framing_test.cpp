// cardscan's recognition on photos framed as phones take them: square or
// 16:9, the card small in the frame, or lying across it; cards printed on
// deep-coloured stock.
#include "cli/lib/card_recognition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cli/lib/card_recognition_framing.h"
#include "cli/lib/photo_input.h"
#include "tests/eval/framing_evaluation.h"
#include "tests/support/card_renderer.h"
#include "tests/support/framed_photo.h"
#include "tests/support/image_files.h"

namespace {

std::string FieldUtf8(const std::u16string& s) {
  return cardscan::Utf16ToUtf8(reinterpret_cast<const uint16_t*>(s.data()), static_cast<int>(s.size()));
}

platform::ImageRef RgbPhoto(const std::vector<uint8_t>& rgb, int cols, int rows) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(cols, rows, platform::PixelFormat::kRGB8);
  std::copy(rgb.begin(), rgb.end(), px.pixels.begin());
  return platform::Image::Make(std::move(px));
}

// Expects each corner the framing found (preview pixels, rows mirrored) to lie
// on one of the card's corners (photo pixels), within 2% of the region's width.
void ExpectCornersOnCard(const cardscan::CardFraming& framing, const double (&photoCorners)[8]) {
  const platform::Rect r = framing.whole
                               ? platform::Rect{{0, 0},
                                                {static_cast<double>(framing.source->pixelWidth()),
                                                 static_cast<double>(framing.source->pixelHeight())}}
                               : framing.region;
  for (int i = 0; i < 4; ++i) {
    const double x = r.origin.x + (960 - framing.corners.v[2 * i]) * r.size.width / 960;
    const double y = r.origin.y + framing.corners.v[2 * i + 1] * r.size.height / 720;
    double nearest = 1e9;
    for (int k = 0; k < 4; ++k) {
      nearest = std::min(nearest, std::hypot(x - photoCorners[2 * k], y - photoCorners[2 * k + 1]));
    }
    EXPECT_LT(nearest, 0.02 * r.size.width) << "corner " << i;
  }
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

// A card a fourteenth to a ninth of a square photo whose table fills the frame
// (its dark or light table; seeds whose card the whole photo's preview, with
// its bars, and the photo widened to 4:3 both missed) is found, cut out
// around and read.
TEST(CardPhotoFraming, CardSmallOnATableFillingASquarePhotoIsFound) {
  struct Case {
    uint32_t seed;
    int background;
  };
  const Case kCases[] = {{2, 0}, {8, 1}, {21, 1}};
  constexpr int kSide = 3120;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << " background " << c.background);
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.background = c.background;
    options.varied = true;
    const testsupport::WideFramePhoto frame = testsupport::RenderCardInWideFrame(options, kSide, kSide);
    const platform::ImageRef photo = RgbPhoto(frame.rgb, kSide, kSide);

    const cardscan::CardFraming framing = cardscan::FrameCardPhoto(photo);
    ASSERT_EQ(framing.found, cardscan::Corners::kCard);
    ASSERT_FALSE(framing.whole);
    ExpectCornersOnCard(framing, frame.photoCorners);
    const cardscan::CardFields result = cardscan::RecognizeCardPhoto(photo, false);
    EXPECT_TRUE(result.cornersFound);
    EXPECT_TRUE(result.recognised) << result.error;
  }
}

// A card lying off the middle of a 4:3 photo, in a part reaching the
// frame's corner (a seed whose card no search about the middle finds), is
// found in that part, its corners on the card's, and read.
TEST(CardPhotoFraming, CardOffTheMiddleOfA43PhotoIsFoundAndRead) {
  struct Case {
    uint32_t seed;
  };
  const Case kCases[] = {{110}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.varied = true;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    const platform::ImageRef photo = RgbPhoto(card.photoRgb, card.photoCols, card.photoRows);

    const cardscan::CardFraming framing = cardscan::FrameCardPhoto(photo);
    ASSERT_EQ(framing.found, cardscan::Corners::kCard);
    ExpectCornersOnCard(framing, card.photoCorners);
    const cardscan::CardFields result = cardscan::RecognizeCardPhoto(photo, false);
    EXPECT_TRUE(result.cornersFound);
    ASSERT_TRUE(result.recognised) << result.error;
    ASSERT_EQ(result.fields.count(0), 1u);
    EXPECT_EQ(result.fields.at(0).front(), FieldUtf8(card.fields.at(0).front()));
  }
}

// A landscape card photographed in a portrait frame stands across the frame
// once the photo is turned to landscape. The whole photo's search took the
// frame with one or two sides over the table for a card running past it;
// such a card is kept in reserve and the card is found in the turned photo,
// its corners on the card's (English cards, seeds outside the English sets).
TEST(CardPhotoFraming, CardStandingAcrossAPortraitPhotoIsFoundTurnedNotAsTheFrame) {
  struct Case {
    uint32_t seed;
  };
  const Case kCases[] = {{104}, {129}};
  const std::string work = testing::TempDir();
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.english = true;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    ASSERT_EQ(card.photoCols, 3024);
    ASSERT_EQ(card.photoRows, 4032);
    const cardeval::FramingOutcome framing = cardeval::EvaluateFraming(card, work);
    EXPECT_EQ(framing.found, 2);
    EXPECT_TRUE(framing.turned);
    EXPECT_LT(framing.cornerError, 0.05);
  }
}

// English cards (seeds outside every evaluation range) printed on deep red
// and deep blue stock and photographed in dim light: read in the luma alone,
// the red card gave no card text and the blue one its name misread and its
// company lost; with the paper's channel mixed in (kit::InkChannelOfRegion)
// the holder's name and the company are read right on both.
TEST(ColouredCardPhoto, BlackPrintOnADeepColouredCardIsRead) {
  struct Case {
    uint32_t seed;
    int stock;  // 0xRRGGBB
  };
  const Case kCases[] = {{700001, 0x9c1c24}, {700017, 0x1c2f8c}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", stock " << std::hex << c.stock);
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.english = true;
    options.stockColour = c.stock;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    // The photo's file read as cardscan reads it.
    const std::string path = testing::TempDir() + "coloured_card_" + std::to_string(c.seed) + ".jpg";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, card.photoJpeg));
    std::string error;
    const platform::ImageRef photo = cardscan::LoadCardPhoto(path, &error);
    ASSERT_NE(photo, nullptr) << error;
    const cardscan::CardFields result = cardscan::RecognizeCardPhoto(photo, false);
    ASSERT_TRUE(result.recognised) << result.error;
    for (const int field : {0, 10}) {
      ASSERT_EQ(result.fields.count(field), 1u) << "field " << field;
      EXPECT_EQ(result.fields.at(field).front(), FieldUtf8(card.fields.at(field).front())) << "field " << field;
    }
  }
}

}  // namespace
