// Tests of the kit's image conversions for the engine.
#include "kit/image_conversions.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/image.h"
#include "tests/support/card_renderer.h"

namespace {

// Feeds rendered card photos and small hand-filled bitmaps through the conversions that produce
// the engine's buffers. RgbImage wraps the renderer's raw bytes as an image, and MeanDifference
// compares the converted result with the renderer's own preview and grey buffers. The other tests
// fill bitmaps so that a few probed bytes reveal channel order, margins, turning and mirroring.
platform::ImageRef RgbImage(const std::vector<uint8_t>& rgb, int w, int h) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGB8);
  px.pixels.assign(rgb.begin(), rgb.end());
  return platform::Image::Make(std::move(px));
}

// Averages the absolute difference per byte. Buffers of unequal size, or empty ones, give a huge
// value, so a failed conversion can't pass as a perfect match.
double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 1e9;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / a.size();
}

TEST(ImageConversions, PreviewAndGreyMatchWhatTheKitHandsTheEngine) {
  testsupport::CardRenderOptions options;
  options.seed = 7;
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  platform::ImageRef photo = RgbImage(card.photoRgb, card.photoCols, card.photoRows);
  ASSERT_NE(photo, nullptr);

  const std::vector<uint8_t> preview = kit::MakeEnginePreview(photo.get());
  ASSERT_EQ(preview.size(), 960u * 720u * 3u);
  // A mean below one level out of 255 leaves room for small rounding differences in scaling.
  EXPECT_LT(MeanDifference(preview, card.preview), 1.0);

  const std::vector<uint8_t> grey = kit::MakeEngineGreyImage(photo.get());
  ASSERT_EQ(grey.size(), 2048u * 1536u);
  EXPECT_LT(MeanDifference(grey, card.grey), 1.0);
}

TEST(ImageConversions, ConvertToRGBDataGivesThreeBytesAPixel) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(960, 720, platform::PixelFormat::kBGRA8);
  px.pixels[0] = 10; px.pixels[1] = 20; px.pixels[2] = 30; px.pixels[3] = 255;
  platform::ImageRef image = platform::Image::Make(std::move(px));
  int length = -1;
  const std::vector<uint8_t> rgb = kit::convertToRGBData(image.get(), &length);
  EXPECT_EQ(length, 2073600);
  ASSERT_EQ(rgb.size(), 2073600u);
  // The source is BGRA, so 10 is its blue byte. The three colour bytes keep their order in memory
  // and only the fourth is dropped; 960 * 720 * 3 gives the length 2073600.
  EXPECT_EQ(rgb[0], 10); EXPECT_EQ(rgb[1], 20); EXPECT_EQ(rgb[2], 30);
  // The length still holds 2073600 from the call above, so the 0 shows that null input resets it.
  EXPECT_TRUE(kit::convertToRGBData(nullptr, &length).empty());
  EXPECT_EQ(length, 0);
}

TEST(ImageConversions, MirroringTwiceRestoresTheRows) {
  // Two rows of five pixels with three bytes each. Pixel 4 of the first row starts at byte 4 * 3 =
  // 12, which is the value expected in front after mirroring.
  std::vector<uint8_t> data(5 * 3 * 2);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  const std::vector<uint8_t> original = data;
  kit::revertRGBLineRowDataArr(data.data(), 2, 5);
  EXPECT_EQ(data[0], 12); EXPECT_EQ(data[1], 13); EXPECT_EQ(data[2], 14);  // pixel 4 first, bytes in order
  kit::revertRGBLineRowDataArr(data.data(), 2, 5);
  EXPECT_EQ(data, original);
  kit::revertRGBLineRowDataArr(nullptr, 2, 5);  // ignored
  kit::revertRGBLineRowDataArr(data.data(), -1, 5);
  EXPECT_EQ(data, original);
}

TEST(ImageConversions, AspectFitLeavesEqualMarginsForAPortraitPhoto) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(300, 400, platform::PixelFormat::kRGB8);
  std::fill(px.pixels.begin(), px.pixels.end(), 200);
  platform::ImageRef portrait = platform::Image::Make(std::move(px));
  // The scale is the smaller of 960 / 300 = 3.2 and 720 / 400 = 1.8, so the picture becomes 540 x
  // 720.
  platform::ImageRef fit = kit::imageByScalingProportionallyToSize(portrait.get(), {960, 720});
  ASSERT_NE(fit, nullptr);
  const platform::PixelBuffer out = fit->pixelsAs(platform::PixelFormat::kRGBA8);
  ASSERT_EQ(out.width, 960);
  // 540 wide, centred: 210 transparent columns each side.
  EXPECT_EQ(out.row(360)[4 * 100 + 3], 0);
  // Column 859 is the mirror of column 100, as 959 - 100 = 859. The picture covers columns 210 to
  // 749, so both lie in the margins and column 480 lies inside.
  EXPECT_EQ(out.row(360)[4 * 859 + 3], 0);
  EXPECT_EQ(out.row(360)[4 * 480 + 3], 255);
  EXPECT_EQ(kit::imageByScalingProportionallyToSize(nullptr, {960, 720}), nullptr);
}

TEST(ImageConversions, PortraitPhotoIsTurnedCounterclockwiseBeforeMirroring) {
  // A 3 x 4 portrait bitmap whose top row is black: after the quarter turn
  // counterclockwise its top edge runs along the grey image's left edge, and
  // the row mirror moves it to the right edge of the buffer.
  platform::PixelBuffer px = platform::PixelBuffer::Make(300, 400, platform::PixelFormat::kGrey8);
  std::fill(px.pixels.begin(), px.pixels.end(), 255);
  // Blackens 40 of the 400 rows. Scaled by 2048 / 400 = 5.12, they become a stripe of about 205
  // columns, wide enough that the edge pixel is clear of the blurred border.
  std::fill(px.pixels.begin(), px.pixels.begin() + 300 * 40, 0);
  platform::ImageRef portrait = platform::Image::Make(std::move(px));
  const std::vector<uint8_t> grey = kit::MakeEngineGreyImage(portrait.get());
  ASSERT_EQ(grey.size(), 2048u * 1536u);
  // Row 768 is halfway down the 1536 rows, with 2048 bytes to a row. Without the mirror step the
  // black stripe would show at index 0 instead of 2047.
  const uint8_t* middle = grey.data() + 768 * 2048;
  EXPECT_LT(middle[2047], 50);
  EXPECT_GT(middle[0], 200);
}

}  // namespace
