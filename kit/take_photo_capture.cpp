// The camera screen's capture control: the pipeline, flash and torch, focus
// and exposure at a tapped point, and the device lock kept while the
// capture runs.
#include <cmath>

#include "kit/take_photo_view_controller.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/screen.h"

namespace kit {

namespace ui = platform::ui;
using platform::CaptureDevice;

// Builds the pipeline in one pass: device input, still output, frame output, preview layer,
// notification observers. initSubViews calls it once takePhotoView_ exists, because the preview
// layer is hosted by that view's cameraView. The session is not started here; viewDidAppear does
// that.
void TakePhotoViewController::setupAVCapture() {
  session_ = platform::CaptureSession::Create();
  session_->setSessionPreset(platform::kCaptureSessionPresetPhoto);
  device_ = CaptureDevice::defaultDeviceWithMediaType(platform::CaptureMediaType::kVideo);
  platform::CaptureError error;
  auto input = platform::CaptureDeviceInput::deviceInputWithDevice(device_, &error);
  if (input && session_->canAddInput(input)) session_->addInput(input);

  stillImageOutput_ = platform::CaptureStillImageOutput::Create();
  if (session_->canAddOutput(stillImageOutput_)) session_->addOutput(stillImageOutput_);

  videoDataOutput_ = platform::CaptureVideoDataOutput::Create();
  videoDataOutput_->setPixelFormat(platform::PixelFormat::kBGRA8);
  videoDataOutput_->setAlwaysDiscardsLateVideoFrames(true);
  videoDataOutputQueue_ = platform::DispatchQueue::CreateSerial("VideoDataOutputQueue");
  videoDataOutput_->setSampleBufferDelegate(
      std::static_pointer_cast<TakePhotoViewController>(shared_from_this()), videoDataOutputQueue_);
  if (session_->canAddOutput(videoDataOutput_)) session_->addOutput(videoDataOutput_);

  previewLayer_ = platform::CaptureVideoPreviewLayer::layerWithSession(session_);
  previewLayer_->setBackgroundColor(platform::BlackColor());
  previewLayer_->setVideoGravity(platform::kLayerVideoGravityResizeAspectFill);
  auto& host = takePhotoView_->cameraView->layer();
  // Aspect-fill scales the picture until it covers the layer, so its longer side can spill over;
  // the host clips that.
  host.setMasksToBounds(true);
  previewLayer_->setFrame(host.bounds());
  host.addSublayer(previewLayer_);

  std::weak_ptr<TakePhotoViewController> weak = weakSelf();
  // A bare address, kept for comparison and not dereferenced, so the observers do not prolong the
  // session's life.
  const platform::CaptureSession* pipeline = session_.get();
  auto observe = [&](const char* name, std::function<void(TakePhotoViewController&, const platform::Notification&)> run) {
    captureObservers_.emplace_back(platform::NotificationCenter::defaultCenter().addObserver(
        name, [weak, pipeline, run](const platform::Notification& note) {
          // The pointer form of any_cast gives null on another type, so a notification without a
          // session sender, or from another session, is dropped.
          const auto* sender = std::any_cast<const platform::CaptureSession*>(&note.object);
          if (sender == nullptr || *sender != pipeline) return;
          if (auto self = weak.lock()) run(*self, note);
        }));
  };
  observe(platform::kCaptureSessionRuntimeErrorNotification,
          [](TakePhotoViewController& self, const platform::Notification& note) { self.onVideoError(note); });
  observe(platform::kCaptureSessionDidStartRunningNotification,
          [](TakePhotoViewController& self, const platform::Notification&) { self.onVideoStart(); });
  observe(platform::kCaptureSessionDidStopRunningNotification,
          [](TakePhotoViewController& self, const platform::Notification&) { self.onVideoStop(); });
  // An interruption counts as a stop and its end as a start, so the device lock is let go
  // meanwhile and taken again afterwards.
  observe(platform::kCaptureSessionWasInterruptedNotification,
          [](TakePhotoViewController& self, const platform::Notification&) { self.onVideoStop(); });
  observe(platform::kCaptureSessionInterruptionEndedNotification,
          [](TakePhotoViewController& self, const platform::Notification&) { self.onVideoStart(); });

  // A missing input is dealt with last because the teardown has to undo the observers, delegate
  // and preview layer set up above.
  if (!input) {
    auto alert = std::make_shared<ui::AlertView>("Failed with error " + std::to_string(error.code),
                                                 error.localizedDescription,
                                                 std::weak_ptr<ui::AlertViewDelegate>(), "Dismiss");
    alert->show();
    teardownAVCapture();
  }
}

// Each step copes with a part that is absent or already gone, since this can run after a failed
// input and again from the destructor. The delegate is taken off before the queue it was given is
// released.
void TakePhotoViewController::teardownAVCapture() {
  captureObservers_.clear();
  if (videoDataOutput_) videoDataOutput_->setSampleBufferDelegate({}, nullptr);
  videoDataOutputQueue_.reset();
  if (previewLayer_ && previewLayer_->superlayer()) previewLayer_->removeFromSuperlayer();
}

void TakePhotoViewController::enablePreview(bool enable) {
  // atof reads the leading number, so "6.1.3" gives 6.1 and "10.2" gives 10.2, which a text
  // comparison would put below "6.0". Text that is not a number gives 0 and leaves the preview as
  // it is.
  if (std::atof(ui::SystemVersion().c_str()) >= 6.0 && previewLayer_) previewLayer_->connection()->setEnabled(enable);
}

void TakePhotoViewController::setFlashControl(int flash) {
  if (!device_ || !device_->hasFlash() || !device_->hasTorch()) return;
  if (!device_->lockForConfiguration()) return;
  switch (flash) {
    case kFlashOff:
      device_->setTorchMode(platform::TorchMode::kOff);
      device_->setFlashMode(platform::FlashMode::kOff);
      break;
    case kFlashOn:
      device_->setTorchMode(platform::TorchMode::kOn);
      device_->setFlashMode(platform::FlashMode::kOn);
      break;
    case kFlashAuto:
      device_->setTorchMode(platform::TorchMode::kAuto);
      device_->setFlashMode(platform::FlashMode::kAuto);
      break;
    default:
      break;
  }
  device_->unlockForConfiguration();
}

void TakePhotoViewController::toggleFlashlight() {
  // The item's index is used directly as the flash value, so the button's titles, made in
  // initSubViews as Off, On, Auto, must keep the order of the kFlash constants.
  if (torchModeButton_) setFlashControl(static_cast<int>(torchModeButton_->selectedItem()));
}

// A tap beside the flash button applies the choice the button shows, so the
// device and the button never disagree.
void TakePhotoViewController::handleFlashModeButtonTapped() { toggleFlashlight(); }

void TakePhotoViewController::tapToAutoFocus(ui::GestureRecognizer& tap) {
  if (torchModeButton_) {
    platform::Rect button = torchModeButton_->frame();
    // Taps up to 10 points outside the button count as taps on it: with its origin at (36, 17),
    // the zone starts at (26, 7) and is 20 wider and higher. This test uses the screen view's
    // coordinates, since the button is its subview; the focus point below uses the camera view's.
    platform::Rect near{{button.origin.x - 10, button.origin.y - 10},
                        {button.size.width + 20, button.size.height + 20}};
    if (platform::RectContainsPoint(near, tap.locationInView(view().get()))) {
      handleFlashModeButtonTapped();
      return;
    }
  }
  platform::Point p = tap.locationInView(takePhotoView_.get());
  indicatorLayer_->setFrame({{p.x - 25, p.y - 25}, {50, 50}});
  platform::Point origin = previewLayer_ ? previewLayer_->frame().origin : platform::Point{};
  platform::DebugLog("previewLayer origin = " + platform::PointToString(origin) +
                     ", point = " + platform::PointToString(p));
  indicatorLayer_->startIndicatorAnimation();
  setFocus({p.x + std::fabs(origin.x), p.y + std::fabs(origin.y)});
}

void TakePhotoViewController::setFocus(const platform::Point& q) {
  platform::Size size = takePhotoView_->bounds().size;
  pointOfInterest_ = q;
  if (!device_) return;
  platform::CaptureError error;
  if (!device_->lockForConfiguration(&error)) {
    platform::DebugLog("setFocus|[ERROR] " + error.localizedDescription);
    return;
  }
  // Turns a portrait tap into the camera's landscape unit square: the way down becomes x and the
  // way across, reversed, becomes y. In a 320 by 400 view a tap at (80, 100) gives (100/400, 1 -
  // 80/320) = (0.25, 0.75).
  platform::Point interest{q.y / size.height, 1 - q.x / size.width};
  if (device_->isFocusPointOfInterestSupported() && device_->isFocusModeSupported(platform::FocusMode::kAutoFocus)) {
    device_->setFocusPointOfInterest(interest);
    device_->setFocusMode(platform::FocusMode::kAutoFocus);
  }
  if (device_->isExposurePointOfInterestSupported() &&
      device_->isExposureModeSupported(platform::ExposureMode::kContinuousAutoExposure)) {
    adjustingExposure_ = true;
    device_->setExposurePointOfInterest(interest);
    device_->setExposureMode(platform::ExposureMode::kContinuousAutoExposure);
  }
  device_->unlockForConfiguration();
}

void TakePhotoViewController::onVideoStart() {
  // Success leaves this method with the lock held; onVideoStop is the matching release.
  if (!device_ || !device_->lockForConfiguration()) return;
  // The lock is kept while the capture runs.
  if (device_->isFocusModeSupported(platform::FocusMode::kContinuousAutoFocus)) {
    device_->setFocusMode(platform::FocusMode::kContinuousAutoFocus);
  }
  if (device_->isTorchModeSupported(platform::TorchMode::kAuto)) device_->setTorchMode(platform::TorchMode::kAuto);
}

void TakePhotoViewController::onVideoStop() {
  // The test lets stops come in a row, such as an interruption followed by the session's own stop:
  // the second finds no lock and does nothing.
  if (device_ && device_->isLockedForConfiguration()) device_->unlockForConfiguration();
}

void TakePhotoViewController::onVideoError(const platform::Notification& notification) {
  onVideoStop();
  auto it = notification.userInfo.find(platform::kCaptureSessionErrorKey);
  if (it == notification.userInfo.end()) return;
  if (const auto* error = it->second.object<platform::CaptureError>()) {
    platform::DebugLog("capture error: " + error->localizedDescription + " " + error->localizedFailureReason);
  }
}

bool TakePhotoViewController::CheckVideoOK() const {
  int sum = 0;
  for (int32_t slot : mVideoSequence_) sum += slot;
  // A sum of 8 still fails; 9 is the least that passes.
  return sum > 8;
}

}  // namespace kit
