// The image source screen: its buttons, the library pick to the run screen,
// cancelling and a missing library.
#include "kit/select_recognize_source_controller.h"

#include <gtest/gtest.h>

#include "kit/recognize4ios.h"
#include "platform/foundation/image_codec.h"
#include "platform/media/image_picker_source.h"
#include "platform/ui/touch_input.h"
#include "tests/kit/run_screen_fixture.h"
#include "tests/kit/screen_pictures.h"

namespace kittest {
namespace {

namespace ui = platform::ui;

class SourceScreenTest : public RunScreenTest {
 protected:
  void SetUp() override {
    RunScreenTest::SetUp();
    kit::SelectViewController::setDefaultEngine(fake);
    source = std::make_shared<kit::selectRecognizeSourceController>();
    nav->pushViewController(source, false);
    Settle();
  }
  void TearDown() override {
    // These three settings are made through static or free functions and outlive the test object,
    // so each is put back even if the test did not change it.
    platform::SetPhotoLibraryAvailable(true);
    kit::Recognize4IOS::setCameraScreenMaker(nullptr);
    kit::SelectViewController::setDefaultEngine(nullptr);
    RunScreenTest::TearDown();
  }
  // A photo in the library.
  static void PutPhoto() {
    // The directory has to exist before the file is written; the call does no harm when an earlier
    // test already made it.
    std::filesystem::create_directories(platform::PicturesDirectory());
    auto image = platform::Image::Make(platform::PixelBuffer::Make(64, 48, platform::PixelFormat::kRGB8));
    // ASSERT returns from this helper alone, so after a failed write the calling test still runs
    // on.
    ASSERT_TRUE(platform::WriteFileBytes(platform::PicturesDirectory() / "card.jpg", platform::EncodeJpeg(image.get(), 0.9)));
  }
  // The picker on screen, nullptr when none is.
  std::shared_ptr<platform::ImagePickerController> Picker() {
    // The cast also gives nullptr when some other kind of controller is presented.
    return std::dynamic_pointer_cast<platform::ImagePickerController>(nav->presentedViewController());
  }

  std::shared_ptr<kit::selectRecognizeSourceController> source;
};

TEST_F(SourceScreenTest, TwoSourceButtonsCentredAtTheirImageSizes) {
  std::vector<platform::Rect> frames;
  for (const auto& sub : source->view()->subviews()) {
    if (std::dynamic_pointer_cast<ui::Button>(sub)) frames.push_back(sub->frame());
  }
  // Frames are compared in subview order. A left edge of 60 and a width of 200 leave 60 on the
  // right of a 320-point-wide view.
  EXPECT_EQ(frames, (std::vector<platform::Rect>{{{60, 100}, {200, 60}}, {{60, 260}, {200, 60}}}));
  EXPECT_EQ(source->view()->backgroundColor(), platform::WhiteColor());
  Picture("source-screen.png");
}

TEST_F(SourceScreenTest, ALibraryPhotoReachesTheRunScreen) {
  PutPhoto();
  ASSERT_TRUE(ui::TapTitle("selectphoto_normalstate"));
  Settle();
  ASSERT_TRUE(Picker());
  EXPECT_TRUE(source->modeControllerShowed());
  // While the picker is up the screen must ignore touches, so that a second tap cannot start
  // another pick.
  EXPECT_FALSE(source->view()->isUserInteractionEnabled());
  Picker()->choosePhoto(platform::PicturesDirectory() / "card.jpg");
  Settle();
  EXPECT_FALSE(Picker());
  // The last controller on the stack is the visible one; a null cast stops the test before
  // screen->run() is dereferenced.
  screen = std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back());
  ASSERT_TRUE(screen);
  run = screen->run();
  EXPECT_FALSE(source->modeControllerShowed());
  EXPECT_TRUE(source->view()->isUserInteractionEnabled());
}

TEST_F(SourceScreenTest, CancellingOrAPickWithoutAPhotoLeavesTheScreenUsable) {
  // Both rounds use the same screen, so the second one also shows that a new pick can start after
  // the first has ended.
  for (bool cancel : {true, false}) {
    source->selectCardImage();
    Settle();
    ASSERT_TRUE(Picker());
    if (cancel) {
      Picker()->cancel();
    } else {
      // Calls the screen's own callback with empty pick info, so the screen must close the picker
      // and reset itself although it gets no image.
      source->imagePickerController(*Picker(), {});
    }
    Settle();
    EXPECT_FALSE(Picker()) << cancel;
    EXPECT_FALSE(source->modeControllerShowed()) << cancel;
    EXPECT_TRUE(source->view()->isUserInteractionEnabled()) << cancel;
    EXPECT_EQ(Stack().back(), source) << cancel;
  }
}

TEST_F(SourceScreenTest, WithoutALibraryTheButtonChangesNothing) {
  // The library goes away after SetUp has already pushed the screen, so the state at the time of
  // the tap is what counts.
  platform::SetPhotoLibraryAvailable(false);
  ASSERT_TRUE(ui::TapTitle("selectphoto_normalstate"));
  Settle();
  EXPECT_FALSE(Picker());
  EXPECT_TRUE(source->view()->isUserInteractionEnabled());
}

TEST_F(SourceScreenTest, TheCameraButtonPushesTheCameraScreen) {
  auto camera = std::make_shared<ui::ViewController>();
  // The maker hands back the one captured controller, which lets the test compare identity. The
  // stored lambda keeps it alive until TearDown clears the maker.
  kit::Recognize4IOS::setCameraScreenMaker([camera] { return camera; });
  ASSERT_TRUE(ui::TapTitle("takephoto_normalstate"));
  Settle();
  EXPECT_EQ(Stack().back(), camera);
}

}  // namespace
}  // namespace kittest
