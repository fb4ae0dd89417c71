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
#include "tests/support/card_content_english.h"
#include "tests/support/card_layout_english.h"
#include "tests/support/card_photo.h"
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

// The photo conditions of the framing tests below: an English card (drawn
// from streams of `seed`, outside the English sets) in a cols x rows frame on
// a grey table. The pose draws the English photos' share and small turn
// first; a turn of `turnSign` times one drawn from turnLo .. turnHi (when
// turnHi is above 0) replaces the turn, then a share drawn from areaLo ..
// areaHi (when areaHi is above 0) replaces the share; a portrait face is
// turned a quarter turn more (it then stands upright). Degraded as the
// English cards' photos are.
struct PoseRanges {
  double areaLo = 0, areaHi = 0, turnLo = 0, turnHi = 0, turnSign = 1;
};

testsupport::RenderedCard PosedEnglishCard(uint64_t seed, int cols, int rows, const PoseRanges& ranges) {
  testsupport::CardRandom root(seed);
  testsupport::CardRandom contentRng = root.Fork(11), layoutRng = root.Fork(12), poseRng = root.Fork(13);
  testsupport::CardRandom sceneRng = root.Fork(14), cameraRng = root.Fork(15);
  const testsupport::EnglishCardContent content = testsupport::GenerateEnglishCardContent(contentRng);
  bool portrait = false;
  const testsupport::CardFace face = testsupport::DrawEnglishCardFace(content, layoutRng, &portrait);
  double area = poseRng.Uniform(0.25, 0.4);
  double turn = poseRng.Uniform(-4, 4);
  if (ranges.turnHi > 0) turn = ranges.turnSign * poseRng.Uniform(ranges.turnLo, ranges.turnHi);
  if (ranges.areaHi > 0) area = poseRng.Uniform(ranges.areaLo, ranges.areaHi);
  if (portrait) turn += 90;
  const testsupport::CardPose pose = testsupport::ChooseFramedCardPose(cols, rows, area, turn, 7, poseRng);
  const testsupport::TableScene scene = testsupport::ChooseGreyTableScene(cols, rows, sceneRng);
  testsupport::RenderedCard card;
  card.seed = static_cast<uint32_t>(seed);
  card.english = true;
  card.photoCols = cols;
  card.photoRows = rows;
  card.photoRgb = testsupport::ComposePhoto(face, pose, scene, cols, rows);
  testsupport::CameraSettings camera;
  camera.blurSigma = std::max(0.4, cameraRng.Uniform(0.6, 1.6) * std::min(cols, rows) / 2000.0);
  camera.blurRadius = std::max(3, static_cast<int>(std::ceil(3 * camera.blurSigma)));
  camera.noiseSigma = cameraRng.Uniform(1.5, 4);
  camera.quality = cameraRng.Int(80, 95);
  camera.noiseSeed = cameraRng.Next();
  testsupport::DegradePhotoWith(&card.photoRgb, cols, rows, camera, &card.photoJpeg);
  std::copy(pose.photoCorners, pose.photoCorners + 8, card.photoCorners);
  return card;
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

// Drawn English cards the framing lost (each failed before its rule), found
// with their corners on the card's:
// - a card standing upright (a portrait face) a ninth of a 4:3 photo on a
//   plain table: a card only when the photo is turned, and too small to be
//   found on the whole turned photo; the turned photo's middle part and its
//   parts reaching the frame's corners are searched too, and the card is
//   found there;
// - a card turned about 30 degrees covering more than a third of a square
//   photo: found on the whole photo's preview (with its dark bars), then lost
//   both in the cut-out around it and in the photo widened to 4:3; the
//   preview it was found on is kept.
TEST(CardPhotoFraming, CardsTheFramingLostAreFound) {
  struct Case {
    const char* name;
    uint64_t seed;
    int cols, rows;
    PoseRanges ranges;
    bool turned;  // found on the photo turned a quarter turn
  };
  const Case kCases[] = {
      {"small card standing upright", 75697, 4032, 3024, {0.07, 0.12, 0, 0, 1}, true},
      {"turned card lost in its cut-out", 36102, 3120, 3120, {0.42, 0.5, 30, 38, 1}, false},
  };
  const std::string work = testing::TempDir();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const testsupport::RenderedCard card = PosedEnglishCard(c.seed, c.cols, c.rows, c.ranges);
    const cardeval::FramingOutcome framing = cardeval::EvaluateFraming(card, work);
    EXPECT_EQ(framing.found, 2);
    EXPECT_EQ(framing.turned, c.turned);
    EXPECT_LT(framing.cornerError, 0.03);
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
