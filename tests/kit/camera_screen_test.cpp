// The camera screen: layout, marks, flash button, focus taps, the shutter to
// the run screen, failures, home, orientation and the capture's lock.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/alert_view_with_scroll_message.h"
#include "kit/recognize_failure_alert.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/animation.h"
#include "platform/ui/application.h"
#include "platform/ui/popup_view.h"
#include "platform/ui/screen.h"
#include "tests/kit/camera_screen_fixture.h"

namespace kittest {
namespace {

namespace ui = platform::ui;
using platform::Rect;

// Drives the camera screen from the kit entry and checks the device, the navigation stack, the
// animation log and the alerts. Start pushes the screen; the shutter or a picked library photo
// leads on to the run screen, where the scripted engine's answer decides between the hand-off and
// the failure alert. The camera and the engine work on their own threads, so their results are
// awaited with RunFrames, while AdvanceFrames only moves the clock by a fixed time. A capture
// error or an engine answer has to be set before the shot it is meant for.
class CameraScreenFlowTest : public CameraScreenTest {
 protected:
  void SetUp() override {
    CameraScreenTest::SetUp();
    PutCameraPhoto(platform::Image::Make(platform::PixelBuffer::Make(640, 480, platform::PixelFormat::kRGB8)));
  }
  // Null when no popup is visible and also when the visible popup is not an AlertView, so a test
  // asserts it before reading the title.
  std::shared_ptr<ui::AlertView> Alert() { return std::dynamic_pointer_cast<ui::AlertView>(ui::PopupView::visiblePopup()); }
  platform::FlashMode Flash() { return camera->device()->flashMode(); }
  // Ready for the next shot: the session runs, the preview is not frozen, both buttons take taps
  // and no capture is under way. The shutter breaks several of these at once, so a recovery has to
  // restore them all.
  bool Live() {
    return camera->session()->isRunning() && camera->previewLayer()->connection()->isEnabled() &&
           camera->tahePhotoButton()->isEnabled() && camera->back2HomeButton()->isEnabled() && !camera->bTakingPicture();
  }
};

TEST_F(CameraScreenFlowTest, TheEntryPushesALiveCameraScreenWithMarksAndFlashAuto) {
  Start();
  EXPECT_EQ(Stack(), (std::vector<ui::ViewControllerRef>{root, caller, camera}));
  EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
  EXPECT_TRUE(nav->isNavigationBarHidden());
  auto& view = *camera->takePhotoView();
  EXPECT_EQ(view.leftTopImageView->frame(), (Rect{{33, 57}, {45, 45}}));
  EXPECT_EQ(view.rightTopImageView->frame(), (Rect{{244, 57}, {45, 45}}));
  EXPECT_EQ(view.leftBottomImageView->frame(), (Rect{{33, 412}, {45, 45}}));
  EXPECT_EQ(view.rightBottomImageView->frame(), (Rect{{244, 412}, {45, 45}}));
  EXPECT_EQ(view.frame(), (Rect{{0, 0}, {320, 515}}));
  EXPECT_FALSE(view.pLeftTopArrow->isHidden());
  EXPECT_TRUE(view.pLeftTopArrow->animationForKey("position"));
  auto flash = camera->torchModeButton();
  EXPECT_EQ(flash->frame(), (Rect{{36, 60}, {74, 30}}));
  // The selected item indexes the labels, so this reads the text shown for the current choice; the
  // two checks below tie it to the device's modes.
  EXPECT_EQ(flash->labels()[static_cast<size_t>(flash->selectedItem())]->text(), "Auto");
  EXPECT_EQ(Flash(), platform::FlashMode::kAuto);
  EXPECT_EQ(camera->device()->torchMode(), platform::TorchMode::kAuto);
  EXPECT_TRUE(Live());
  bool opened = false;
  // The log holds other animations as well, so it is searched for the iris by name and length.
  // Start has already moved the clock 1.5 s, well past these 0.5 s.
  for (const auto& record : ui::StartedAnimations()) opened |= record.what == "cameraIrisHollowOpen" && record.duration == 0.5;
  EXPECT_TRUE(opened);
  EXPECT_DOUBLE_EQ(view.staticCameraImageView->alpha(), 0);
}

TEST_F(CameraScreenFlowTest, TheShutterFreezesTheControlsPlaysTheEffectAndPushesTheRunScreen) {
  Start();
  ASSERT_TRUE(ui::TapAt(camera->tahePhotoButton()->convertPointTo({10, 10}, nullptr)));
  EXPECT_TRUE(camera->bTakingPicture());
  EXPECT_FALSE(camera->tahePhotoButton()->isEnabled());
  EXPECT_FALSE(camera->previewLayer()->connection()->isEnabled());
  EXPECT_TRUE(camera->takePhotoView()->pLeftTopArrow->isHidden());
  bool flashed = false;  // the white flash fades in 0.3 s
  for (const auto& record : ui::StartedAnimations()) {
    flashed |= record.what == "opacity" && record.duration == 0.3 && record.owner == "View";
  }
  EXPECT_TRUE(flashed);
  camera->takePicture();  // a second shutter during the capture does nothing
  // Taken after the tap and subtracted below, so that only frames presented from here to the push
  // are counted.
  const int presentedBefore = camera->EAGLView()->glLayer().presentedFrameCount();
  ASSERT_TRUE(RunFrames([&] { return std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back()) != nullptr; }));
  screen = std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back());
  run = screen->run();
  const int frames = camera->EAGLView()->glLayer().presentedFrameCount() - presentedBefore;
  // A range instead of one number, since the frames that fit in before the push may vary by a few.
  EXPECT_GE(frames, 28);
  EXPECT_LE(frames, 33);
  EXPECT_EQ(Stack(), (std::vector<ui::ViewControllerRef>{root, caller, camera, screen}));
  EXPECT_TRUE(camera->EAGLView()->isHidden());
  EXPECT_FALSE(camera->bTakingPicture());
  EXPECT_TRUE(camera->tahePhotoButton()->isEnabled());
  EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
  ASSERT_TRUE(RunFrames([&] { return handedOff(); }));
  EXPECT_EQ(Stack(), (std::vector<ui::ViewControllerRef>{root, caller, camera, screen, result}));
  // One result only, although takePicture was called twice.
  EXPECT_EQ(result->received.size(), 1u);
}

TEST_F(CameraScreenFlowTest, AFailedStillShowsTheAlertAndTheScreenIsLiveAgain) {
  Start();
  // Set after Start because the fixture's SetUp clears it; the 5 comes back in the alert's title.
  platform::CaptureStillImageOutput::SetCaptureError(platform::CaptureError{5, "The camera failed.", ""});
  ASSERT_TRUE(ui::TapAt(camera->tahePhotoButton()->convertPointTo({10, 10}, nullptr)));
  ASSERT_TRUE(RunFrames([&] { return Alert() != nullptr; }));
  EXPECT_EQ(Alert()->title, "Take picture failed (5)");
  EXPECT_EQ(Alert()->message, "The camera failed.");
  // The alert is still up here: the screen has to be live behind it, not only once it is
  // dismissed.
  EXPECT_TRUE(Live());
  platform::CaptureStillImageOutput::SetCaptureError(std::nullopt);
  ui::PopupView::resetAll();
  // A complete second shot shows that the recovery holds beyond the flags Live reads.
  EXPECT_TRUE(ShootToRunScreen());
}

TEST_F(CameraScreenFlowTest, WithoutACameraPhotoTheAlertShowsAndTheShutterLeavesTheKit) {
  // Takes away the photo SetUp has just written, so the screen starts with nothing to capture. The
  // steps of Start are repeated below without its 1.5 s of frames, and the alert is checked right
  // after Settle.
  std::filesystem::remove_all(platform::CameraPhotoDirectory());
  kit::Recognize4IOS::startRecognize(nav, nullptr, result);
  Settle();
  camera = std::dynamic_pointer_cast<kit::TakePhotoViewController>(Stack().back());
  ASSERT_TRUE(camera);
  ASSERT_TRUE(Alert());
  EXPECT_EQ(Alert()->title, "Failed with error 1");
  ui::PopupView::resetAll();
  // Called directly, not by a tap. With no photo there is no run screen to push, and the kit goes
  // back to the caller instead.
  camera->takePicture();
  ASSERT_TRUE(RunFrames([&] { return Stack().back() == caller; }));
  EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST_F(CameraScreenFlowTest, FocusPointsOfInterestAndTheFocusBox) {
  Start();
  struct Case {
    platform::Point tap, interest;
  };
  // Interest points run from 0 to 1. The top left corner of the 320 x 515 view gives (0, 1) and
  // the bottom right (1, 0), so the second coordinate falls while the first grows; the middle
  // gives 0.5 for both.
  for (const Case& c : {Case{{0, 0}, {0, 1}}, Case{{320, 515}, {1, 0}}, Case{{160, 257.5}, {0.5, 0.5}}}) {
    camera->setFocus(c.tap);
    EXPECT_EQ(camera->device()->focusPointOfInterest(), c.interest) << c.tap.x;
    EXPECT_EQ(camera->device()->exposurePointOfInterest(), c.interest) << c.tap.x;
  }
  ASSERT_TRUE(ui::TapAt({200, 300}));
  // The 50 x 50 box is centred on the tap: 200 - 25 = 175 and 300 - 25 = 275.
  EXPECT_EQ(camera->indicatorLayer()->frame(), (Rect{{175, 275}, {50, 50}}));
  EXPECT_FALSE(camera->indicatorLayer()->isHidden());
  EXPECT_EQ(camera->device()->focusMode(), platform::FocusMode::kAutoFocus);
  // The box goes away by itself, without another tap; 5.5 s is enough for that.
  AdvanceFrames(5.5);
  EXPECT_TRUE(camera->indicatorLayer()->isHidden());
}

TEST_F(CameraScreenFlowTest, ATapBesideTheFlashButtonAppliesItsChoiceWithoutAFocusBox) {
  Start();
  auto device = camera->device();
  ASSERT_TRUE(device->lockForConfiguration());
  // Changes the device behind the button's back: the button still says Auto, so a return to kAuto
  // below can only come from the tap applying the button's choice.
  device->setFlashMode(platform::FlashMode::kOff);
  device->unlockForConfiguration();
  const Rect box = camera->indicatorLayer()->frame();
  // The button spans x 36 to 110 and y 60 to 90. This tap at (116, 75) is 6 points right of its
  // edge at mid height: outside its frame, yet treated as meant for it.
  ASSERT_TRUE(ui::TapAt({36 + 74 + 6, 75}));
  EXPECT_EQ(Flash(), platform::FlashMode::kAuto);
  EXPECT_EQ(camera->indicatorLayer()->frame(), box);  // the focus box did not move
}

TEST_F(CameraScreenFlowTest, TheFlashButtonDrivesTheDeviceUnlessItHasNoFlash) {
  Start();
  camera->torchModeButton()->setSelectedItem(1);
  EXPECT_EQ(Flash(), platform::FlashMode::kOn);
  EXPECT_EQ(camera->device()->torchMode(), platform::TorchMode::kOn);
  // From here on the button may change its selection, but the device keeps its last mode, kOn.
  platform::CaptureDevice::SetFlashAndTorchRemoved(true);
  camera->torchModeButton()->setSelectedItem(0);
  EXPECT_EQ(Flash(), platform::FlashMode::kOn);
}

TEST_F(CameraScreenFlowTest, HomeClosesTheIrisThenLeavesTheKit) {
  Start();
  ASSERT_TRUE(ui::TapAt(camera->back2HomeButton()->convertPointTo({10, 10}, nullptr)));
  // The tap alone does not pop the screen: the camera stays on top while the iris closes, and the
  // caller appears only after the clock has moved.
  EXPECT_EQ(Stack().back(), camera);
  AdvanceFrames(1);
  EXPECT_EQ(Stack().back(), caller);
  bool closed = false;
  for (const auto& record : ui::StartedAnimations()) closed |= record.what == "cameraIrisHollowClose";
  EXPECT_TRUE(closed);
  EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST_F(CameraScreenFlowTest, LandscapeOrientationsTurnTheButtonsFaceUpDoesNot) {
  Start();
  struct Case {
    ui::DeviceOrientation orientation;
    double b;  // the transform's b: sin of the angle
  };
  // A b of -1 is a quarter turn one way and 1 a quarter turn the other. Face up comes last on
  // purpose: after landscape left b is 1, so the expected 0 shows that the buttons turn back
  // upright and do not keep their last angle.
  for (const Case& c : {Case{ui::DeviceOrientation::kLandscapeRight, -1}, Case{ui::DeviceOrientation::kLandscapeLeft, 1},
                        Case{ui::DeviceOrientation::kFaceUp, 0}}) {
    // The orientation is global state; the fixture's TearDown sets it back to portrait for the
    // next test.
    ui::SetDeviceOrientation(c.orientation);
    Settle();
    EXPECT_NEAR(camera->tahePhotoButton()->transform().b, c.b, 1e-9) << static_cast<int>(c.orientation);
    EXPECT_NEAR(camera->back2HomeButton()->transform().b, c.b, 1e-9);
  }
}

TEST_F(CameraScreenFlowTest, AnInterruptionReleasesTheDeviceLockAndItsEndTakesItAgain) {
  Start();
  auto device = camera->device();
  // The screen holds a configuration lock while it is live. The counts below are relative to this
  // one, so the test does not depend on how many locks are held.
  const int locked = device->configurationLockCount();
  EXPECT_GE(locked, 1);
  camera->session()->raiseInterruption();
  // The screen reacts on the main loop, so the loop has to run before the count is read.
  platform::MainLoop::main().runUntilIdle();
  EXPECT_EQ(device->configurationLockCount(), locked - 1);
  camera->session()->raiseInterruptionEnded();
  platform::MainLoop::main().runUntilIdle();
  EXPECT_EQ(device->configurationLockCount(), locked);
  EXPECT_EQ(device->focusMode(), platform::FocusMode::kContinuousAutoFocus);
  // Emptied so that the match below can only come from this error, whose message and second text
  // are logged joined by a space.
  platform::ClearDebugLog();
  camera->session()->raiseRuntimeError(platform::CaptureError{7, "The camera stopped.", "It overheated."});
  platform::MainLoop::main().runUntilIdle();
  // A runtime error gives up the lock as an interruption does, but is only logged: no alert
  // appears.
  EXPECT_EQ(device->configurationLockCount(), locked - 1);
  EXPECT_TRUE(platform::DebugLogContains("The camera stopped. It overheated."));
  EXPECT_FALSE(Alert());
}

TEST_F(CameraScreenFlowTest, ALibraryPhotoPickedFromTheCameraReachesTheRunScreen) {
  Start();
  std::filesystem::create_directories(platform::PicturesDirectory());
  auto image = platform::Image::Make(platform::PixelBuffer::Make(64, 48, platform::PixelFormat::kRGB8));
  ASSERT_TRUE(platform::WriteFileBytes(platform::PicturesDirectory() / "card.jpg", platform::EncodeJpeg(image.get(), 0.9)));
  ASSERT_TRUE(camera->getPhotoButton());
  // The shutter is not pressed in this test, so the run screen awaited below can only come from
  // the picked photo.
  camera->getphoto();
  Settle();
  auto picker = std::dynamic_pointer_cast<platform::ImagePickerController>(nav->presentedViewController());
  ASSERT_TRUE(picker);
  picker->choosePhoto(platform::PicturesDirectory() / "card.jpg");
  ASSERT_TRUE(RunFrames([&] { return std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back()) != nullptr; }));
  screen = std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back());
  run = screen->run();
  EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(CameraScreenFlowTest, ACancelledPickLeavesTheCameraInteractive) {
  Start();
  camera->getphoto();
  Settle();
  auto picker = std::dynamic_pointer_cast<platform::ImagePickerController>(nav->presentedViewController());
  ASSERT_TRUE(picker);
  picker->cancel();
  Settle();
  EXPECT_FALSE(nav->presentedViewController());
  // Touches must reach the camera's view again once the picker is gone, or the screen would be
  // stuck.
  EXPECT_TRUE(camera->view()->isUserInteractionEnabled());
  EXPECT_EQ(Stack().back(), camera);
}

}  // namespace
}  // namespace kittest

namespace kittest {
namespace {

// Starts each test on the run screen with the failure alert up. An engine answer of 0 makes the
// run fail and has to be set before the shot. The assertions stop SetUp early, and googletest then
// skips the test body, so the tests may use screen and its alert without checking them.
class CameraFailureTest : public CameraScreenTest {
 protected:
  void SetUp() override {
    CameraScreenTest::SetUp();
    PutCameraPhoto(platform::Image::Make(platform::PixelBuffer::Make(640, 480, platform::PixelFormat::kRGB8)));
    fake->recognizeResult = 0;
    Start();
    ASSERT_TRUE(ShootToRunScreen());
    ASSERT_TRUE(RunFrames([&] { return screen->failureAlert() != nullptr; }));
  }
};

TEST_F(CameraFailureTest, RetakeGivesALiveCameraWhoseNextShotRunsAgain) {
  EXPECT_EQ(screen->failureAlert()->title, "Recognize failed reason");
  // Moves the choice away from Auto, so that kAuto after the retake shows a reset and not a
  // leftover.
  camera->torchModeButton()->setSelectedItem(kit::kFlashOn);
  // The iris from Start is in the log too; without clearing, it would satisfy the search below.
  platform::ui::ClearAnimationLog();
  screen->failureAlert()->tapButton(kit::kFailureAlertRetake);
  ASSERT_TRUE(RunFrames([&] { return Stack().back() == camera; }));
  // Lets the opening iris finish before the next shutter tap.
  AdvanceFrames(1.5);
  EXPECT_TRUE(camera->session()->isRunning());
  EXPECT_TRUE(camera->tahePhotoButton()->isEnabled());
  EXPECT_EQ(camera->device()->flashMode(), platform::FlashMode::kAuto);
  bool opened = false;
  for (const auto& record : platform::ui::StartedAnimations()) opened |= record.what == "cameraIrisHollowOpen";
  EXPECT_TRUE(opened);
  // ShootToRunScreen replaces screen. Holding the old one keeps it alive, so the new screen cannot
  // reuse its address and the comparison is meaningful.
  auto first = screen;
  // With -1 in place of 0 the second run succeeds and reaches the hand-off.
  fake->recognizeResult = -1;
  ASSERT_TRUE(ShootToRunScreen());
  EXPECT_NE(screen, first);
  ASSERT_TRUE(RunFrames([&] { return handedOff(); }));
}

TEST_F(CameraFailureTest, CloseReturnsToTheCallerWithBothBars) {
  screen->failureAlert()->tapButton(kit::kFailureAlertClose);
  ASSERT_TRUE(RunFrames([&] { return Stack().back() == caller; }));
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_FALSE(platform::ui::Application::shared().isStatusBarHidden());
}

TEST_F(CameraFailureTest, HintThenATapReturnsToTheCaller) {
  screen->failureAlert()->tapButton(kit::kFailureAlertHint);
  Settle();
  // The hint does not leave the kit by itself; it takes this tap, after Settle has brought the
  // hint up.
  ASSERT_TRUE(platform::ui::TapAt({160, 300}));
  ASSERT_TRUE(RunFrames([&] { return Stack().back() == caller; }));
  EXPECT_FALSE(nav->isNavigationBarHidden());
}

}  // namespace
}  // namespace kittest
