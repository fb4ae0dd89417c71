/*
 * Checks which photo sources count as available, how the library lists its files, and what
 * dictionary a chosen photo turns into. The tests write small image files under Pictures or Camera
 * in a temporary home and read them back through the functions under test. Library availability is
 * a switch that outlives a single test, and an environment variable can name the camera photo, so
 * the fixture resets both before each test.
 */
#include "platform/media/image_picker_source.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "platform/foundation/image_codec.h"
#include "tests/platform/temp_home_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Writes a 6 x 4 photo tagged with `orientation` (JPEG keeps it as EXIF).
fs::path WriteOrientedPhoto(const fs::path& path, ImageOrientation orientation = ImageOrientation::kUp) {
  fs::create_directories(path.parent_path());
  ImageRef image = Image::Make(PixelBuffer::Make(6, 4, PixelFormat::kRGB8), 1, orientation);
  // The comparison is case-sensitive, so b.PNG and d.gif in the listing test hold JPEG data. That
  // listing goes by file name: d.gif is left out although its bytes are a JPEG.
  const bool png = path.extension() == ".png";
  EXPECT_TRUE(WriteFileBytes(path, png ? EncodePng(image.get()) : EncodeJpeg(image.get(), 0.9)));
  return path;
}

class ImagePickerSourceTest : public testsupport::TempHomeTest {
 protected:
  ImagePickerSourceTest() : TempHomeTest("image_picker_source_test") {}
  void SetUp() override {
    TempHomeTest::SetUp();
    ::unsetenv("CARD_CAMERA_PHOTO");
    SetPhotoLibraryAvailable(true);
  }
  void TearDown() override {
    SetPhotoLibraryAvailable(true);
    TempHomeTest::TearDown();
  }
};

TEST_F(ImagePickerSourceTest, SourcesAreAvailableUnlessAHookOrAMissingPhotoSaysNot) {
  EXPECT_TRUE(IsImagePickerSourceTypeAvailable(ImagePickerSourceType::kPhotoLibrary));
  EXPECT_TRUE(IsImagePickerSourceTypeAvailable(ImagePickerSourceType::kSavedPhotosAlbum));
  // The same question gets the other answer once a photo lies in the Camera folder, so the result
  // must not be remembered from the first call.
  EXPECT_FALSE(IsImagePickerSourceTypeAvailable(ImagePickerSourceType::kCamera));
  WriteOrientedPhoto(home_ / "Camera" / "card.jpg");
  EXPECT_TRUE(IsImagePickerSourceTypeAvailable(ImagePickerSourceType::kCamera));
  SetPhotoLibraryAvailable(false);
  EXPECT_FALSE(IsImagePickerSourceTypeAvailable(ImagePickerSourceType::kPhotoLibrary));
  EXPECT_FALSE(IsImagePickerSourceTypeAvailable(ImagePickerSourceType::kSavedPhotosAlbum));
}

TEST_F(ImagePickerSourceTest, LibraryListsPhotosNewestFirst) {
  EXPECT_TRUE(PhotoLibraryItems().empty());
  const fs::path pictures = home_ / "Pictures";
  const auto now = fs::file_time_type::clock::now();
  const fs::path a = WriteOrientedPhoto(pictures / "a.jpg");
  const fs::path b = WriteOrientedPhoto(pictures / "b.PNG");
  const fs::path c = WriteOrientedPhoto(pictures / "c.jpeg");
  WriteOrientedPhoto(pictures / "d.gif");
  // a and c share one time, and the tie puts the later name first, so c precedes a. b is 90
  // seconds older and comes last. d.gif keeps its fresh write time and would head the list if it
  // were accepted.
  fs::last_write_time(a, now - std::chrono::seconds(10));
  fs::last_write_time(b, now - std::chrono::seconds(100));
  fs::last_write_time(c, now - std::chrono::seconds(10));
  EXPECT_EQ(PhotoLibraryItems(), (std::vector<fs::path>{c, a, b}));
  EXPECT_EQ(PicturesDirectory(), pictures);
}

TEST_F(ImagePickerSourceTest, ChosenPhotoKeepsItsOrientationAndIsMarkedAnImage) {
  const fs::path photo = WriteOrientedPhoto(home_ / "Pictures" / "turned.jpg", ImageOrientation::kRight);
  std::string error;
  const auto info = ImagePickerInfoForPhoto(photo, &error);
  ASSERT_TRUE(info.has_value()) << error;
  const ImageRef* image = info->at(kImagePickerControllerOriginalImage).object<ImageRef>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ((*image)->orientation(), ImageOrientation::kRight);
  // The stored pixels are 6 wide and 4 high. A quarter turn swaps the sides, and size() reports
  // the turned picture.
  EXPECT_EQ((*image)->size().width, 4);
  EXPECT_EQ(*info->at(kImagePickerControllerMediaType).asString(), "public.image");
  EXPECT_FALSE(ImagePickerInfoForPhoto(home_ / "Pictures" / "missing.jpg", &error).has_value());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
