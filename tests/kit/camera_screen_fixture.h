// The camera screen started by the kit entry over the scripted engine: a
// photo in <home>/Camera, the caller's result screen, the camera reset.
#pragma once

#include <filesystem>
#include <memory>

#include "kit/recognize4ios.h"
#include "kit/take_photo_view_controller.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/media/camera_photo.h"
#include "platform/media/capture_device.h"
#include "platform/media/capture_outputs.h"
#include "platform/ui/touch_input.h"
#include "tests/kit/run_screen_fixture.h"

namespace kittest {

class CameraScreenTest : public RunScreenTest {
 protected:
  void SetUp() override {
    RunScreenTest::SetUp();
    platform::CaptureDevice::ResetForTesting();
    platform::CaptureStillImageOutput::SetCaptureError(std::nullopt);
    kit::SelectViewController::setDefaultEngine(fake);
  }
  void TearDown() override {
    platform::CaptureStillImageOutput::SetCaptureError(std::nullopt);
    platform::CaptureDevice::ResetForTesting();
    platform::ui::SetDeviceOrientation(platform::ui::DeviceOrientation::kPortrait);
    kit::SelectViewController::setDefaultEngine(nullptr);
    if (camera) camera->teardownAVCapture();
    camera.reset();
    RunScreenTest::TearDown();
  }

  // A photo for the camera: `image` as a JPEG in <home>/Camera.
  static void PutCameraPhoto(const platform::ImageRef& image) {
    std::filesystem::create_directories(platform::CameraPhotoDirectory());
    ASSERT_TRUE(platform::WriteFileBytes(platform::CameraPhotoDirectory() / "shot.jpg",
                                         platform::EncodeJpeg(image.get(), 0.9)));
  }
  // The entry without a photo; the camera screen on top after its iris.
  void Start() {
    kit::Recognize4IOS::startRecognize(nav, nullptr, result);
    Settle();
    camera = std::dynamic_pointer_cast<kit::TakePhotoViewController>(Stack().back());
    ASSERT_TRUE(camera);
    AdvanceFrames(1.5);
  }
  // Moves the clock in display frames, so the effect and the run progress.
  static void AdvanceFrames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) platform::MainLoop::main().advance(1.0 / 60);
  }
  // Runs until `done`, the clock moving to each timer while nothing else is
  // ready (the camera and the engine work on their own threads); false after
  // two minutes.
  static bool RunFrames(const std::function<bool()>& done) {
    return platform::MainLoop::main().runUntilAdvancing(done, 120);
  }
  // The shutter, then frames until the run screen is on top.
  bool ShootToRunScreen() {
    if (!platform::ui::TapAt(camera->tahePhotoButton()->convertPointTo({10, 10}, nullptr))) return false;
    bool pushed = RunFrames([&] { return std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back()) != nullptr; });
    if (pushed) {
      screen = std::dynamic_pointer_cast<kit::SelectViewController>(Stack().back());
      run = screen->run();
    }
    return pushed;
  }

  std::shared_ptr<kit::TakePhotoViewController> camera;
};

}  // namespace kittest
