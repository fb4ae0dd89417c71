// Aspect fill, stretch and crop; the levels stretch; the diagnostics
// writers and the icon button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/image_levels.h"
#include "kit/image_scaling.h"
#include "kit/kit_resources.h"
#include "kit/plim_tool.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/button.h"
#include "tests/kit/kit_fixture.h"

namespace kit {
namespace {

// A w x h RGB image whose left half is red and right half blue.
platform::ImageRef Halves(int w, int h) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGB8);
  for (int y = 0; y < h; ++y) {
    // Writes one byte of each pixel: offset 0 for red left of w / 2, offset 2 for blue from there
    // on. With an odd width the extra column is blue.
    for (int x = 0; x < w; ++x) px.row(y)[3 * x + (x < w / 2 ? 0 : 2)] = 255;
  }
  return platform::Image::Make(std::move(px));
}

// Reads the stored bitmap in its own format, so one helper serves the RGB sources and whatever
// format the scalers return. The caller must keep x and y inside the bitmap, as no bounds are
// checked here.
std::array<uint8_t, 4> At(const platform::Image& image, int x, int y) {
  std::array<uint8_t, 4> rgba{};
  const platform::PixelBuffer& b = image.bitmap();
  platform::ReadPixelRGBA(b.row(y) + x * platform::BytesPerPixel(b.format), b.format, rgba.data());
  return rgba;
}

TEST(ImageScalingTest, FillCutsTheOverhangEvenlyAndStretchCoversTheCanvas) {
  // A 3:4 image filled into 4:3: the width fits, top and bottom are cut.
  platform::ImageRef tall = Halves(30, 40);
  // Filling takes the larger of 40 / 30 and 30 / 40. The image grows to 40 x 53.3, and about 11.7
  // rows are lost at the top and again at the bottom.
  platform::ImageRef filled = imageByScalingProportionallyToMinimumSize(tall.get(), {40, 30});
  ASSERT_NE(filled, nullptr);
  EXPECT_EQ(filled->pixelWidth(), 40);
  EXPECT_EQ(filled->pixelHeight(), 30);
  // An aspect fit would leave clear margins at the sides, so opaque corners show that the canvas
  // is really filled.
  EXPECT_EQ(At(*filled, 0, 0)[3], 255);   // no transparent margin
  EXPECT_EQ(At(*filled, 39, 29)[3], 255);
  EXPECT_EQ(At(*filled, 5, 15)[0], 255);  // red on the left
  EXPECT_EQ(At(*filled, 35, 15)[2], 255);
  platform::ImageRef stretched = imageByScalingToSize(tall.get(), {80, 20});
  ASSERT_NE(stretched, nullptr);
  EXPECT_EQ(At(*stretched, 0, 0)[3], 255);
  // Columns 39 and 40 are the two sides of the middle of 80, so the colour border must stay
  // exactly at the centre when stretched.
  EXPECT_EQ(At(*stretched, 39, 10)[0], 255);
  EXPECT_EQ(At(*stretched, 40, 10)[2], 255);
  EXPECT_EQ(imageByScalingToSize(nullptr, {10, 10}), nullptr);
  EXPECT_EQ(imageByScalingProportionallyToMinimumSize(tall.get(), {0, 10}), nullptr);
}

TEST(ImageScalingTest, CropTakesTheBitmapInsideTheRectangle) {
  platform::ImageRef image = Halves(20, 10);
  platform::ImageRef right = imageAtRect(image.get(), {{10, 2}, {10, 5}});
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->pixelWidth(), 10);
  EXPECT_EQ(right->pixelHeight(), 5);
  // The crop starts at column 10, the first blue column of a 20-wide image; starting one column
  // early would give red.
  EXPECT_EQ(At(*right, 0, 0)[2], 255);
  // Reaches far past the edges, so only the overlap remains: 20 - 15 = 5 columns and 10 - 5 = 5
  // rows.
  platform::ImageRef cut = imageAtRect(image.get(), {{15, 5}, {100, 100}});
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->pixelWidth(), 5);
  EXPECT_EQ(cut->pixelHeight(), 5);
  EXPECT_EQ(imageAtRect(image.get(), {{30, 0}, {5, 5}}), nullptr);
  EXPECT_EQ(imageAtRect(nullptr, {{0, 0}, {5, 5}}), nullptr);
}

TEST(ImageLevelsTest, ChannelsAreStretchedBetweenTheirCutPoints) {
  struct Case {
    const char* name;
    std::vector<uint8_t> in;
    std::vector<uint8_t> out;
  };
  std::vector<uint8_t> ramp;
  for (int v = 100; v < 200; ++v) ramp.push_back(static_cast<uint8_t>(v));
  std::vector<uint8_t> rampOut;
  // Spreads 100..199 over 0..255 in whole numbers. For example, 150 becomes 50 * 255 / 99 = 128.
  for (int v = 100; v < 200; ++v) rampOut.push_back(v < 100 ? 0 : v > 199 ? 255 : static_cast<uint8_t>((v - 100) * 255 / 99));
  const Case cases[] = {
      {"all equal", std::vector<uint8_t>(50, 120), std::vector<uint8_t>(50, 120)},
      {"a ramp spreads over the whole range", ramp, rampOut},
      {"dark: lo at the first 1 %", {10, 10, 20, 20, 30, 30, 40, 40, 45, 60}, {0, 0, 51, 51, 102, 102, 153, 153, 178, 255}},
  };
  // In the dark row the cut points are 10 and 60, so 20 becomes 10 * 255 / 50 = 51 and 45 becomes
  // 178.5, cut to 178. In the row of equal values there is no range to divide by, and the values
  // must stay as they are.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stretch works in place, so it gets a copy and the case table stays const.
    std::vector<uint8_t> values = c.in;
    singleChanneldata(values.data(), static_cast<int>(values.size()));
    EXPECT_EQ(values, c.out);
  }
}

TEST(ImageLevelsTest, BytesAndChannelsOfPixels) {
  // Index 0 is the lowest byte of the value. Index 3 doesn't return the stored 0xAA but always
  // 255.
  EXPECT_EQ(getByte(0xAABBCCDD, 0), 0xDD);
  EXPECT_EQ(getByte(0xAABBCCDD, 2), 0xBB);
  EXPECT_EQ(getByte(0xAABBCCDD, 3), 255);
  uint32_t p = 0xAABBCCDD;
  setByte(&p, 1, 0x11);
  // Writing channel 3 has no effect, so the 0x22 is missing from the result and 0xAA stays.
  setByte(&p, 3, 0x22);
  EXPECT_EQ(p, 0xAABB11DDu);
  // Channel 0 varies, 1 and 2 are constant, alpha is never touched.
  std::vector<uint32_t> pixels;
  // The low byte runs from 100 to 199 and should spread to 0..255. The two 0x50 bytes have no
  // range and must survive, as must the 0x7F on top.
  for (uint32_t v = 0; v < 100; ++v) pixels.push_back(0x7F000000u | 0x00505000u | (100 + v));
  adjustChannel(pixels.data(), static_cast<int>(pixels.size()));
  EXPECT_EQ(pixels.front(), 0x7F505000u);
  EXPECT_EQ(pixels.back(), 0x7F5050FFu);
}

// This suite needs the kit fixture because it writes into the documents folder and loads icons
// from the bundle; the two suites above work on memory alone.
class PlimToolTest : public kittest::KitTest {};

TEST_F(PlimToolTest, WritersStayInsideTheirFolder) {
  const std::vector<uint8_t> bytes{1, 2, 3};
  // With no folder given, the file goes straight into the documents directory.
  EXPECT_TRUE(PlimTool::saveByteArray2File(bytes.data(), bytes.size(), std::nullopt, "a.bin"));
  EXPECT_EQ(std::filesystem::file_size(platform::DocumentsDirectory() / "a.bin"), 3u);
  EXPECT_TRUE(platform::DebugLogContains("write ok"));
  // A name must be a plain file name: the empty one, the parent folder and anything with a
  // separator are refused, even x/y.bin, which would stay below the folder.
  for (const char* bad : {"", "..", "../escape.bin", "x/y.bin"}) {
    EXPECT_FALSE(PlimTool::saveByteArray2File(bytes.data(), bytes.size(), std::nullopt, bad)) << bad;
  }
  EXPECT_TRUE(platform::DebugLogContains("write failed:"));
  // A folder that doesn't exist makes the write fail; it is not created on the way.
  EXPECT_FALSE(PlimTool::saveByteArray2File(bytes.data(), 3, std::string("missing/folder"), "b.bin"));
  EXPECT_FALSE(PlimTool::saveUIImageData(nullptr, std::nullopt, "c.png"));
  std::vector<uint8_t> buffer(100, 1);
  PlimTool::deleteNewArrayObject(buffer);
  // Clearing alone would set the size to 0 but keep the capacity, so this shows that the memory is
  // really given back.
  EXPECT_EQ(buffer.capacity(), 0u);
}

TEST_F(PlimToolTest, TheIconButtonNeedsItsFirstIcon) {
  EXPECT_EQ(PlimTool::createButtonWithLeftIconName("no_such_icon.png", "compound_pressed.png", "t", 3), nullptr);
  auto button = PlimTool::createButtonWithLeftIconName("compound_normal.png", "compound_pressed.png", "Title", 3);
  ASSERT_NE(button, nullptr);
  // The expected frame is worked out from the icon itself, so replacing the artwork doesn't break
  // the test.
  auto path = globalFunction::recognizeResourceBundle()->pathForResource("compound_pressed.png", "");
  ASSERT_TRUE(path.has_value());
  platform::ImageRef pressed = platform::ImageWithContentsOfFile(*path);
  ASSERT_NE(pressed, nullptr);
  // The frame is half the size of the second icon, the pressed one, although the first is the one
  // that must exist for a button to be made.
  EXPECT_EQ(button->frame(), (platform::Rect{{0, 0}, {pressed->size().width / 2, pressed->size().height / 2}}));
  EXPECT_EQ(button->tag(), 3);
  EXPECT_EQ(button->contentEdgeInsets.left, 40);
  EXPECT_EQ(button->contentHorizontalAlignment, platform::ui::ContentHorizontalAlignment::kLeft);
}

}  // namespace
}  // namespace kit
