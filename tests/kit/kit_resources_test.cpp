// The kit bundle: texts, image loading with its scale fix, and the landscape
// turn of captured photos.
#include "kit/kit_resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/image_rotation.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace gf = kit::globalFunction;
using platform::EdgeInsets;
using platform::ImageOrientation;
using platform::ImageRef;

// A w x h RGBA image whose top row is red, the rest blue.
ImageRef TopRedImage(int w, int h, ImageOrientation orientation = ImageOrientation::kUp) {
  // The tests below read back only the red and blue bytes, so green stays as the buffer was made.
  // The one red row is what shows where the top edge lands after a turn.
  platform::PixelBuffer px = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGBA8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Four bytes to a pixel in the order red, green, blue, alpha, so pixel x starts at byte 4 *
      // x of its row.
      uint8_t* p = px.row(y) + 4 * x;
      p[0] = y == 0 ? 255 : 0;
      p[2] = y == 0 ? 0 : 255;
      p[3] = 255;
    }
  }
  // At scale 1 the size in points equals the size in pixels. The orientation is only a tag: the
  // pixels are stored the same way whatever its value.
  return platform::Image::Make(std::move(px), 1, orientation);
}

class KitResourcesTest : public kittest::KitTest {
 protected:
  // A main bundle of our own under the test's home.
  std::filesystem::path MakeMainBundle() {
    // Creating en.lproj also creates resource.bundle above it. That folder alone, still without
    // any image, is enough for the bundle lookup to succeed in TheBundleIsMadeOnceAndKept.
    const std::filesystem::path main = home_ / "App";
    std::filesystem::create_directories(main / "resource.bundle/en.lproj");
    platform::SetMainBundlePath(main);
    return main;
  }
  static void WritePng(const std::filesystem::path& path, int w, int h) {
    // ASSERT_TRUE leaves only this helper when it fails. The test is marked as failed but goes on,
    // and then usually stops at its own check that the image loaded.
    ASSERT_TRUE(platform::WriteFileBytes(path, platform::EncodePng(TopRedImage(w, h).get())));
  }
};

TEST_F(KitResourcesTest, TextsAreTranslatedOrShownAsTheirKey) {
  EXPECT_EQ(kit::RecognizeText("Retake"), "Retake");
  EXPECT_EQ(kit::RecognizeText("No such key"), "No such key");
  // The list is in order of preference. Chinese comes first and has a table, so known texts are
  // translated, while a key absent from the table still comes back unchanged.
  SetLanguages({"zh-Hans", "en"});
  EXPECT_EQ(kit::RecognizeText("Retake"), "重拍");
  EXPECT_EQ(kit::RecognizeText("Hint"), "提示");
  EXPECT_EQ(kit::RecognizeText("No such key"), "No such key");
  SetLanguages({"fr"});
  EXPECT_EQ(kit::RecognizeText("Retake"), "Retake");
  // The bundle carries no English table: English shows every key as written.
  EXPECT_FALSE(std::filesystem::exists(gf::recognizeResourceBundle()->bundlePath() / "en.lproj/recognize.strings"));
}

TEST_F(KitResourcesTest, WithoutAKitBundleTextsAreKeysAndImagesNil) {
  // This main bundle holds no resource.bundle, so the lookup has to report 0 for the file test and
  // return null.
  platform::SetMainBundlePath(home_ / "Empty");
  std::filesystem::create_directories(home_ / "Empty");
  platform::ClearDebugLog();
  EXPECT_EQ(gf::recognizeResourceBundle(), nullptr);
  EXPECT_TRUE(platform::DebugLogContains("bFileExist:0,path = "));
  // The log is emptied so that the next line found can only come from the lookup inside
  // RecognizeText. A failed lookup is not remembered, whereas a bundle that was found is kept.
  platform::ClearDebugLog();
  EXPECT_EQ(kit::RecognizeText("Retake"), "Retake");
  EXPECT_TRUE(platform::DebugLogContains("bFileExist:0"));  // asked again
  EXPECT_EQ(gf::loadRecognizeImage("nav"), nullptr);
  EXPECT_EQ(gf::loadImage4IOS7("nav"), nullptr);
  EXPECT_EQ(gf::loadImage("nav", {}, 1), nullptr);
}

TEST_F(KitResourcesTest, TheBundleIsMadeOnceAndKept) {
  MakeMainBundle();  // a main bundle no earlier test has read
  platform::ClearDebugLog();
  auto first = gf::recognizeResourceBundle();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(platform::DebugLogContains("bFileExist:1,path = "));
  EXPECT_TRUE(platform::DebugLogContains("bLoaded = "));
  // With the log emptied, silence during the second call proves that the disk was not asked again.
  // Equal pointers alone would not show that.
  platform::ClearDebugLog();
  EXPECT_EQ(gf::recognizeResourceBundle(), first);
  EXPECT_FALSE(platform::DebugLogContains("bFileExist"));
}

TEST_F(KitResourcesTest, KitImagesOfTheBundleLoad) {
  // Names work with and without their extension: "nav" and "compound_normal.png" both go through
  // the same loader.
  for (const char* name : {"nav", "card_edit_bk", "compound_normal.png", "compound_pressed.png",
                           "SS_buttonFangDaJing.png"}) {
    EXPECT_NE(gf::loadRecognizeImage(name), nullptr) << name;
  }
  // Bar and background images are drawn at twice their size in points.
  ImageRef nav = gf::loadImageCapInsetsResizingModeNeedForce2Retia("nav", {}, 1, true);
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->size(), (platform::Size{320, 44}));
  ImageRef compound = gf::loadRecognizeImage("compound_normal.png");
  EXPECT_EQ(compound->size().height, 30);
}

TEST_F(KitResourcesTest, EmptyNamesLeaveTheImageCacheAlone) {
  // The size is compared before and after rather than with zero, because earlier loads may have
  // filled the cache already. An empty name must return before it adds an entry.
  const size_t before = platform::ImageCacheSize();
  EXPECT_EQ(gf::loadRecognizeImage(""), nullptr);
  EXPECT_EQ(gf::loadImage4IOS7(""), nullptr);
  EXPECT_EQ(gf::loadImage("", {}, 0), nullptr);
  EXPECT_EQ(platform::ImageCacheSize(), before);
  // This path would lead back to the kit's own nav image, which does load under its plain name.
  // The null result therefore comes from the form of the name and not from an absent file.
  EXPECT_EQ(gf::loadRecognizeImage("../resource.bundle/nav"), nullptr);
  EXPECT_EQ(gf::loadImage4IOS7("../../etc/passwd"), nullptr);
}

TEST_F(KitResourcesTest, FallbackReadsTheEnglishFolderOfTheKitBundle) {
  const std::filesystem::path main = MakeMainBundle();
  // The two files have different widths, 6 and 8, so the width checks below also show which of
  // them was read.
  WritePng(main / "resource.bundle/en.lproj/only_here.png", 6, 4);
  WritePng(main / "resource.bundle/en.lproj/photo.jpg", 8, 2);  // PNG bytes under a .jpg name
  // The ordinary loader does not look into en.lproj. Only the fallback finds the file, so the two
  // functions are not interchangeable.
  EXPECT_EQ(gf::loadRecognizeImage("only_here"), nullptr);
  ImageRef png = gf::loadImage4IOS7("only_here");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->pixelWidth(), 6);
  // An extension in the name is used as it stands, and the bytes decide how the file is decoded.
  // That is why PNG data under a .jpg name still gives an image.
  ImageRef jpg = gf::loadImage4IOS7("photo.jpg");
  ASSERT_NE(jpg, nullptr);
  EXPECT_EQ(jpg->pixelWidth(), 8);
  EXPECT_EQ(gf::loadImage4IOS7("photo"), nullptr);  // looks for photo.png
}

TEST_F(KitResourcesTest, ScaleFixAndResizing) {
  const std::filesystem::path main = MakeMainBundle();
  WritePng(main / "resource.bundle/pic.png", 40, 20);
  const EdgeInsets kCaps{0, 10, 0, 10};
  // The first five fields are the input and the last three the expected result. resultMode is
  // compared only where resizable is true, so its 0 in the other rows carries no expectation.
  struct Case {
    const char* version;
    double screenScale;
    bool force;
    EdgeInsets insets;
    int mode;
    double scale;
    bool resizable;
    int resultMode;
  } const kCases[] = {
      {"7.0", 1, false, kCaps, 1, 1, false, 0},  // scale 1: as loaded
      {"7.0", 1, true, kCaps, 1, 2, true, 1},    // forced: scale 2 with the insets
      {"7.0", 1, true, {}, 1, 2, false, 0},      // forced, stretch, no insets
      {"7.0", 2, false, kCaps, 1, 2, true, 1},
      {"7.0", 2, false, {}, 1, 2, false, 0},     // mode 1, zero insets: not resizable
      {"7.0", 2, false, {}, 0, 2, true, 0},      // mode 0, zero insets: tiles
      {"5.1", 2, false, {}, 0, 2, false, 0},     // before 6: zero insets unchanged
      {"5.1", 2, false, kCaps, 1, 2, true, 0},   // before 6: insets without a mode
  };
  for (const Case& c : kCases) {
    // The device has to be set before the load, since the version and the screen scale decide the
    // result. Each row loads the same "pic", so a result must not leak into the next one: the
    // first row expects scale 1 and the second, forced, expects scale 2 from the same file.
    SetDevice(c.version, c.screenScale);
    ImageRef image = gf::loadImageCapInsetsResizingModeNeedForce2Retia("pic", c.insets, c.mode, c.force);
    ASSERT_NE(image, nullptr);
    SCOPED_TRACE(std::string(c.version) + " scale " + std::to_string(c.screenScale) + (c.force ? " forced" : ""));
    EXPECT_EQ(image->scale(), c.scale);
    EXPECT_EQ(image->isResizable(), c.resizable);
    if (c.resizable) {
      EXPECT_EQ(image->capInsets(), c.insets);
      EXPECT_EQ(image->resizingMode(), c.resultMode);
    }
  }
}

TEST_F(KitResourcesTest, CapturedPhotosAreTurnedToLandscape) {
  // Portrait by its Right tag: the landscape pixels are shown unrotated.
  platform::PixelBuffer px = platform::PixelBuffer::Make(3264, 2448, platform::PixelFormat::kGrey8);
  // The pixels are 3264 wide and 2448 high, but the Right tag makes the photo count as portrait,
  // 2448 x 3264, when shown.
  ImageRef tagged = platform::Image::Make(std::move(px), 1, ImageOrientation::kRight);
  ImageRef up = gf::CreateRotateImage(tagged);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->orientation(), ImageOrientation::kUp);
  // Comparing addresses shows that the pixels are shared and not copied. Only the tag is replaced,
  // so no turning work is done for such a photo.
  EXPECT_EQ(&up->bitmap(), &tagged->bitmap());
  EXPECT_EQ(up->size(), (platform::Size{3264, 2448}));

  ImageRef landscape = TopRedImage(40, 30);
  // A landscape photo comes back as the very same reference, not as an equal copy.
  EXPECT_EQ(gf::CreateRotateImage(landscape), landscape);
  // Being portrait is not enough to be turned: with the Down tag the same reference comes back.
  // Compare the portrait photo tagged Up in the next test, whose pixels are really rotated.
  ImageRef portraitDown = TopRedImage(30, 40, ImageOrientation::kDown);
  EXPECT_EQ(gf::CreateRotateImage(portraitDown), portraitDown);
  EXPECT_EQ(gf::CreateRotateImage(nullptr), nullptr);
}

TEST_F(KitResourcesTest, APortraitUpPhotoTurnsClockwise) {
  platform::ClearDebugLog();
  ImageRef portrait = TopRedImage(2448, 3264);
  ImageRef turned = gf::CreateRotateImage(portrait);
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->size(), (platform::Size{3264, 2448}));
  // The log prints the orientation as a number, and kUp is 0. Changing the values of the
  // enumeration or the wording of the message breaks this line.
  EXPECT_TRUE(platform::DebugLogContains("pImage.imageOrientation = 0"));
  EXPECT_TRUE(platform::DebugLogContains("pReturnImage.size = {3264, 2448}"));
  // The former top edge (red) is now the right edge.
  const platform::PixelBuffer out = turned->pixelsAs(platform::PixelFormat::kRGBA8);
  // One row halfway down is enough, because after the turn the red edge is a column running
  // through every row.
  const int mid = out.height / 2;
  EXPECT_EQ(out.row(mid)[4 * (out.width - 1) + 0], 255);
  // The column next to the red one must be free of red, so the edge is still exactly one pixel
  // wide and was neither blended nor shifted. Column 0 must be blue: a counter-clockwise turn
  // would have put the red there.
  EXPECT_EQ(out.row(mid)[4 * (out.width - 2) + 0], 0);
  EXPECT_EQ(out.row(mid)[0], 0);
  EXPECT_EQ(out.row(mid)[2], 255);
}

TEST_F(KitResourcesTest, TurnsByOtherAngles) {
  ImageRef image = TopRedImage(40, 20);
  // A half turn keeps width and height. The image has 20 rows, so the red row 0 has to arrive in
  // row 19.
  ImageRef half = kit::imageRotatedByDegrees(image.get(), 180);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->size(), (platform::Size{40, 20}));
  const platform::PixelBuffer out = half->pixelsAs(platform::PixelFormat::kRGBA8);
  EXPECT_EQ(out.row(19)[0], 255);  // the red row is now at the bottom
  EXPECT_EQ(out.row(0)[0], 0);
  // A negative angle turns counter-clockwise. The sides swap from 40 x 20 to 20 x 40, and the
  // former top edge becomes the left column, read here at row 20, half of the new height.
  ImageRef counter = kit::imageRotatedByRadians(image.get(), -M_PI / 2);
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->size(), (platform::Size{20, 40}));
  EXPECT_EQ(counter->pixelsAs(platform::PixelFormat::kRGBA8).row(20)[0], 255);  // red on the left
  ImageRef diagonal = kit::imageRotatedByDegrees(image.get(), 45);
  ASSERT_NE(diagonal, nullptr);
  EXPECT_EQ(diagonal->pixelWidth(), 43);  // ceil(60 / sqrt 2 + ...) = ceil(42.43)
  EXPECT_EQ(kit::imageRotatedByDegrees(nullptr, 90), nullptr);
}

}  // namespace
