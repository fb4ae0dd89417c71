// The kit's folder operations, fitted drawing, field images, thumbnails and
// the pixel dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/image_dump.h"
#include "kit/kit_folders.h"
#include "kit/kit_image_helpers.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace gf = kit::globalFunction;
using platform::ImageOrientation;
using platform::ImageRef;
using platform::PixelBuffer;
using platform::PixelFormat;

// Checks the kit's folder and image helpers against small made-up inputs. Solid builds a
// one-colour opaque picture and Png turns it into the encoded bytes that the field-image helpers
// take; the tests then read back sizes, orientation tags or single pixels. The orientation given
// to Solid is only a tag: the stored pixels keep their width and height. Folder tests work below
// the fixture's temporary home, and the dump test reads both standard output and the debug log,
// since the dump writes to each.
ImageRef Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, ImageOrientation o = ImageOrientation::kUp) {
  PixelBuffer px = PixelBuffer::Make(w, h, PixelFormat::kRGBA8);
  for (size_t i = 0; i < px.pixels.size(); i += 4) {
    px.pixels[i] = r;
    px.pixels[i + 1] = g;
    px.pixels[i + 2] = b;
    px.pixels[i + 3] = 255;
  }
  return platform::Image::Make(std::move(px), 1, o);
}

// PNG is lossless, so tests can compare exact colours after the helpers have decoded the bytes.
std::vector<uint8_t> Png(const ImageRef& image) { return platform::EncodePng(image.get()); }

class KitFilesImagesTest : public kittest::KitTest {};

TEST_F(KitFilesImagesTest, FolderPathsLieInTheHome) {
  EXPECT_EQ(gf::getDocumentPath(), platform::DocumentsDirectory().string());
  EXPECT_EQ(gf::getLibraryPath(), platform::LibraryDirectory().string());
  EXPECT_EQ(gf::getTmpDirectoryPath(), platform::TemporaryDirectory().string());
  EXPECT_EQ(gf::getFilePath("a.jpg"), platform::DocumentsDirectory().string() + "/a.jpg");
  EXPECT_FALSE(gf::getFilePath(std::nullopt).has_value());
  const std::string side = gf::getSingleSideCardDirectory();
  // The name has the length of a UUID in text form: 32 hex digits and 4 hyphens.
  EXPECT_EQ(side.size(), 36u);
  const std::string images = gf::getSingleCardImageDirectory();
  // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
  // The call only makes up a path; the check below shows that no folder is created.
  EXPECT_EQ(images.rfind(platform::DocumentsDirectory().string() + "/", 0), 0u);
  EXPECT_FALSE(fs::exists(images));
}

TEST_F(KitFilesImagesTest, FolderOperations) {
  gf::createDirectory("cards/side");
  EXPECT_TRUE(fs::is_directory(platform::DocumentsDirectory() / "cards/side"));
  // The parent step would lead out of the documents folder, and the call must leave nothing there.
  gf::createDirectory("../escaped");
  EXPECT_FALSE(fs::exists(platform::DocumentsDirectory().parent_path() / "escaped"));

  const fs::path absolute = home_ / "abs/one";
  gf::createAbsoluteDirectory(absolute.string());
  EXPECT_TRUE(fs::is_directory(absolute));

  // Resetting a path that does not exist must not create it, unlike the existing folder and the
  // plain file below, which both end up as empty folders.
  const fs::path missing = home_ / "missing";
  gf::resetDirectory(missing.string());
  EXPECT_FALSE(fs::exists(missing));

  // The temporary stream is closed at the end of the statement, so the file is on disk before the
  // reset runs.
  std::ofstream(absolute / "old.txt") << "x";
  gf::resetDirectory(absolute.string());
  EXPECT_TRUE(fs::is_directory(absolute));
  EXPECT_TRUE(fs::is_empty(absolute));

  const fs::path file = home_ / "plain";
  std::ofstream(file) << "x";
  gf::resetDirectory(file.string());
  EXPECT_TRUE(fs::is_directory(file));
}

// The image keeps its proportions, is centred across and sits at the top. A 200 x 100 image in a
// 100 x 100 box is scaled by 0.5 to 100 x 50 at row 0. A 100 x 200 image becomes 50 x 100 with
// (100 - 50) / 2 = 25 free pixels on the left; with the box moved to (10, 20) it starts at 35, 20.
TEST_F(KitFilesImagesTest, DrawImageFitsIntoTheRectangleFromItsTop) {
  struct Case {
    int imageW, imageH;
    platform::Rect rect;
    int left, top, width, height;  // the drawn area in pixels, rows from the top
  } const kCases[] = {
      {200, 100, {{0, 0}, {100, 100}}, 0, 0, 100, 50},
      {100, 200, {{0, 0}, {100, 100}}, 25, 0, 50, 100},
      {100, 200, {{10, 20}, {100, 100}}, 35, 20, 50, 100},
  };
  for (const Case& c : kCases) {
    auto context = platform::BitmapContext::Create(200, 200);
    gf::DrawImageInCtx(context.get(), c.rect, Solid(c.imageW, c.imageH, 255, 0, 0).get());
    const PixelBuffer& px = context->pixels();
    // The context starts out transparent and the images are opaque, so alpha alone tells drawn
    // pixels from untouched ones.
    auto alpha = [&](int x, int y) { return px.row(y)[4 * x + 3]; };
    SCOPED_TRACE(std::to_string(c.imageW) + "x" + std::to_string(c.imageH));
    EXPECT_EQ(alpha(c.left, c.top), 255);
    // Tests the last pixel inside the area, and the next two lines the first ones outside it. In
    // the first case (99, 49) is drawn, while column 100 and row 50 are not.
    EXPECT_EQ(alpha(c.left + c.width - 1, c.top + c.height - 1), 255);
    EXPECT_EQ(alpha(c.left + c.width, c.top), 0);
    EXPECT_EQ(alpha(c.left, c.top + c.height), 0);
    // An area that starts at column 0 has no pixel to its left, and reading one would step outside
    // the row. The test for the row above has the same guard.
    if (c.left > 0) {
      EXPECT_EQ(alpha(c.left - 1, c.top), 0);
    }
    if (c.top > 0) {
      EXPECT_EQ(alpha(c.left, c.top - 1), 0);
    }
  }
  gf::DrawImageInCtx(nullptr, {{0, 0}, {1, 1}}, Solid(1, 1, 0, 0, 0).get());  // ignored
}

// The shape of the picture picks the tag: 40 x 120 is taller than wide and gets the right-mirrored
// one, 300 x 60 the down-mirrored one. Empty bytes and bytes that do not decode give null.
TEST_F(KitFilesImagesTest, FieldImagesAreTaggedMirrored) {
  ImageRef tall = gf::convertDate2Image(Png(Solid(40, 120, 0, 0, 0)));
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(tall->orientation(), ImageOrientation::kRightMirrored);
  ImageRef wide = gf::convertDate2Image(Png(Solid(300, 60, 0, 0, 0)));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->orientation(), ImageOrientation::kDownMirrored);
  EXPECT_EQ(wide->scale(), 1);
  EXPECT_EQ(gf::convertDate2Image({}), nullptr);
  EXPECT_EQ(gf::convertDate2Image({1, 2, 3}), nullptr);
}

// The width is 300 + 30 + 200 = 530 and the height that of the taller image, 80. The 60-high red
// image is centred with (80 - 60) / 2 = 10 white rows above and below, so it covers rows 10 to 69.
TEST_F(KitFilesImagesTest, TwoFieldImagesSideBySideWithAWhiteGap) {
  ImageRef out = gf::convertDate2ImageAndData(Png(Solid(300, 60, 255, 0, 0)), Png(Solid(200, 80, 0, 0, 255)));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->pixelWidth(), 530);
  EXPECT_EQ(out->pixelHeight(), 80);
  const PixelBuffer px = out->pixelsAs(PixelFormat::kRGBA8);
  auto rgb = [&](int x, int y) {
    const uint8_t* p = px.row(y) + 4 * x;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const std::array<int, 3> red{255, 0, 0}, blue{0, 0, 255}, white{255, 255, 255};
  EXPECT_EQ(rgb(0, 10), red);  // A, 60 high, centred in 80
  EXPECT_EQ(rgb(299, 69), red);
  EXPECT_EQ(rgb(0, 9), white);
  EXPECT_EQ(rgb(0, 70), white);
  for (int x = 300; x < 330; ++x) EXPECT_EQ(rgb(x, 40), white) << x;
  EXPECT_EQ(rgb(330, 0), blue);
  EXPECT_EQ(rgb(529, 79), blue);
  // The first image alone is not enough: if the second is empty or cannot be decoded, there is no
  // joined picture.
  EXPECT_EQ(gf::convertDate2ImageAndData(Png(Solid(3, 3, 0, 0, 0)), {}), nullptr);
  EXPECT_EQ(gf::convertDate2ImageAndData(Png(Solid(3, 3, 0, 0, 0)), {9, 9}), nullptr);
}

// The first checks compare references, so the very same image must come back, not an equal copy.
// That holds for pictures shown in landscape, for null, and also for a portrait that owes its
// shape to a right-turned tag. The picture built below, upright by its pixels, is the one that
// gets redrawn.
TEST_F(KitFilesImagesTest, LandscapeThumbnailOfUprightPortraits) {
  ImageRef landscape = Solid(40, 30, 0, 0, 0);
  EXPECT_EQ(gf::convert2LandscapeMode(landscape), landscape);
  ImageRef tagged = Solid(30, 40, 0, 0, 0, ImageOrientation::kRight);  // shown 40 x 30
  EXPECT_EQ(gf::convert2LandscapeMode(tagged), tagged);
  ImageRef portraitRight = Solid(40, 30, 0, 0, 0, ImageOrientation::kRight);  // shown 30 x 40
  EXPECT_EQ(gf::convert2LandscapeMode(portraitRight), portraitRight);
  EXPECT_EQ(gf::convert2LandscapeMode(nullptr), nullptr);

  PixelBuffer px = PixelBuffer::Make(300, 400, PixelFormat::kRGBA8);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 300; ++x) {
      uint8_t* p = px.row(y) + 4 * x;
      p[0] = y < 40 ? 255 : 0;  // the top tenth red
      p[2] = y < 40 ? 0 : 255;
      p[3] = 255;
    }
  }
  ImageRef thumb = gf::convert2LandscapeMode(platform::Image::Make(std::move(px)));
  ASSERT_NE(thumb, nullptr);
  // Turned on its side, 300 x 400 becomes 400 x 300, and scaling by 0.8 gives 320 x 240. The 40
  // red rows at the top end up as about 32 columns at the left.
  EXPECT_EQ(thumb->pixelWidth(), 320);
  EXPECT_EQ(thumb->pixelHeight(), 240);
  const PixelBuffer out = thumb->pixelsAs(PixelFormat::kRGBA8);
  EXPECT_EQ(out.row(120)[0], 255);               // the top now lies along the left edge
  EXPECT_EQ(out.row(120)[4 * 319 + 2], 255);     // the bottom along the right
}

// The avatar and the card come out at fixed sizes whatever the shape of the input: 300 x 200 gives
// a square, and a portrait 200 x 300 gives 640 x 384. For the JPEG only the size is compared, as
// lossy coding may shift the colours.
TEST_F(KitFilesImagesTest, StandardSizesAndJpegRoundTrip) {
  ImageRef photo = Solid(300, 200, 10, 200, 30);
  ImageRef avatar = gf::resize2StandardSocialAvatar(photo.get());
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->size(), (platform::Size{110, 110}));
  ImageRef card = gf::resizeImage(Solid(200, 300, 0, 0, 0).get(), true);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->size(), (platform::Size{640, 384}));
  ImageRef jpeg = gf::convert2JPG(photo.get());
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->pixelWidth(), 300);
  EXPECT_EQ(gf::convert2JPG(nullptr), nullptr);
}

TEST_F(KitFilesImagesTest, DumpWritesTheHeaderAndOneLinePerRow) {
  PixelBuffer px = PixelBuffer::Make(2, 2, PixelFormat::kRGBA8);
  // Four bytes per pixel, row after row. The last two pixels have more colour than their alpha
  // would allow if premultiplied, and the dump must still print them as stored.
  px.pixels = {0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 1, 2, 3, 4, 0xAB, 0xCD, 0xEF, 0x80};
  ImageRef image = platform::Image::Make(std::move(px));
  // Clearing the log first means that the last entry read below can only come from this dump.
  platform::ClearDebugLog();
  testing::internal::CaptureStdout();
  gf::imageDump(image.get());
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "Pixel Data:\n(FF,00,00,FF), (00,FF,00,FF)\n(01,02,03,04), (AB,CD,EF,80)\n");
  const std::vector<std::string> lines = platform::DebugLogLines();
  ASSERT_FALSE(lines.empty());
  // The header is one log entry with line breaks inside it, so its parts are searched for in a
  // single string. For this image a pixel is 4 x 8 = 32 bits and a row 2 x 4 = 8 bytes.
  const std::string& header = lines.back();
  for (const char* part : {"\nCGImageGetHeight: 2\n", "CGImageGetWidth:  2\n", "CGImageGetBitsPerPixel:     32\n",
                           "CGImageGetBitsPerComponent: 8\n", "CGImageGetBytesPerRow:      8\n",
                           "CGImageGetBitmapInfo: 0x00000001\n", "  kCGBitmapAlphaInfoMask     = YES\n",
                           "  kCGBitmapByteOrderDefault  = NO\n", "  kCGBitmapByteOrder32Big    = NO\n"}) {
    EXPECT_NE(header.find(part), std::string::npos) << part;
  }
  testing::internal::CaptureStdout();
  gf::imageDump(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
