/*
 * Keeps the settings of one shared camera object and makes session inputs that are bound to a
 * photo file. Each setter works out whether the value is supported and hands it to Change, which
 * checks the configuration lock and stores the value under mu_; getters copy the value out under
 * the same mutex. The test hooks are process-wide atomics outside the device, so they act on a
 * device that callers already hold. Callers lock for configuration, set, then unlock.
 */
#include "platform/media/capture_device.h"

#include <algorithm>
#include <atomic>

#include "platform/foundation/debug_log.h"
#include "platform/media/camera_photo.h"

namespace platform {
namespace {

std::atomic<bool> gFlashAndTorchRemoved{false};
std::atomic<bool> gLockRefused{false};

// Guarded by CameraMutex, which must be held for as long as the returned reference is used.
std::shared_ptr<CaptureDevice>& Camera() {
  static std::shared_ptr<CaptureDevice> camera;
  return camera;
}

std::mutex& CameraMutex() {
  static std::mutex mu;
  return mu;
}

// Brings a point into the unit square: (1.4, -0.2) becomes (1.0, 0.0).
Point Clamped(Point p) { return Point{std::clamp(p.x, 0.0, 1.0), std::clamp(p.y, 0.0, 1.0)}; }

}  // namespace

std::shared_ptr<CaptureDevice> CaptureDevice::defaultDeviceWithMediaType(CaptureMediaType type) {
  if (type != CaptureMediaType::kVideo) return nullptr;
  std::lock_guard<std::mutex> lock(CameraMutex());
  // The constructor is private, so make_shared cannot reach it and reset with new is used.
  if (!Camera()) Camera().reset(new CaptureDevice());
  return Camera();
}

void CaptureDevice::SetFlashAndTorchRemoved(bool removed) { gFlashAndTorchRemoved = removed; }
void CaptureDevice::SetConfigurationLockRefused(bool refused) { gLockRefused = refused; }

void CaptureDevice::ResetForTesting() {
  gFlashAndTorchRemoved = false;
  gLockRefused = false;
  std::lock_guard<std::mutex> lock(CameraMutex());
  // Only the shared pointer is dropped. The next defaultDeviceWithMediaType call builds a device
  // with default settings, while a caller that still holds the old one keeps it with its old
  // settings.
  Camera().reset();
}

// Change calls this before it looks at `supported`, so a change without the lock is logged even
// for an unsupported mode; an unsupported mode under the lock is refused silently.
bool CaptureDevice::MayChange(const char* what) {
  if (lockCount_ > 0) return true;
  DebugLogf("capture device: %s refused, the device is not locked for configuration", what);
  return false;
}

bool CaptureDevice::hasFlash() { return !gFlashAndTorchRemoved; }
bool CaptureDevice::hasTorch() { return !gFlashAndTorchRemoved; }
bool CaptureDevice::isFlashModeSupported(FlashMode) { return hasFlash(); }
bool CaptureDevice::isTorchModeSupported(TorchMode) { return hasTorch(); }

FlashMode CaptureDevice::flashMode() { return Read(flashMode_); }
TorchMode CaptureDevice::torchMode() { return Read(torchMode_); }
bool CaptureDevice::setFlashMode(FlashMode mode) {
  // The support check is an argument, so it runs before Change takes mu_. It reads only an atomic;
  // a check that locked mu_ would still have to stay outside Change, since the mutex is not
  // recursive.
  return Change(&flashMode_, mode, "setting the flash mode", isFlashModeSupported(mode));
}
bool CaptureDevice::setTorchMode(TorchMode mode) {
  return Change(&torchMode_, mode, "setting the torch mode", isTorchModeSupported(mode));
}

bool CaptureDevice::isFocusModeSupported(FocusMode mode) const {
  // Each declared mode passes, so only a value cast from some other integer is refused.
  return mode == FocusMode::kLocked || mode == FocusMode::kAutoFocus || mode == FocusMode::kContinuousAutoFocus;
}
FocusMode CaptureDevice::focusMode() { return Read(focusMode_); }
Point CaptureDevice::focusPointOfInterest() { return Read(focusPoint_); }
bool CaptureDevice::setFocusMode(FocusMode mode) {
  return Change(&focusMode_, mode, "setting the focus mode", isFocusModeSupported(mode));
}
bool CaptureDevice::setFocusPointOfInterest(Point point) {
  return Change(&focusPoint_, Clamped(point), "setting the focus point", true);
}

bool CaptureDevice::isExposureModeSupported(ExposureMode mode) const {
  return mode == ExposureMode::kLocked || mode == ExposureMode::kAutoExpose ||
         mode == ExposureMode::kContinuousAutoExposure;
}
ExposureMode CaptureDevice::exposureMode() { return Read(exposureMode_); }
Point CaptureDevice::exposurePointOfInterest() { return Read(exposurePoint_); }
bool CaptureDevice::setExposureMode(ExposureMode mode) {
  return Change(&exposureMode_, mode, "setting the exposure mode", isExposureModeSupported(mode));
}
bool CaptureDevice::setExposurePointOfInterest(Point point) {
  return Change(&exposurePoint_, Clamped(point), "setting the exposure point", true);
}

bool CaptureDevice::isWhiteBalanceModeSupported(WhiteBalanceMode mode) const {
  return mode == WhiteBalanceMode::kLocked || mode == WhiteBalanceMode::kAutoWhiteBalance ||
         mode == WhiteBalanceMode::kContinuousAutoWhiteBalance;
}
WhiteBalanceMode CaptureDevice::whiteBalanceMode() { return Read(whiteBalanceMode_); }
bool CaptureDevice::setWhiteBalanceMode(WhiteBalanceMode mode) {
  return Change(&whiteBalanceMode_, mode, "setting the white balance mode", isWhiteBalanceModeSupported(mode));
}

bool CaptureDevice::lockForConfiguration(CaptureError* error) {
  // A refusal leaves the count as it was: the caller owes no unlock, and locks taken earlier stay
  // in force.
  if (gLockRefused) {
    if (error) *error = CaptureError{2, "The camera cannot be locked for configuration", "The camera is in use"};
    return false;
  }
  std::lock_guard<std::mutex> lock(mu_);
  // The count belongs to the device and not to a thread or caller. After two locks and one unlock
  // it is 1, and setters still succeed for everyone.
  ++lockCount_;
  return true;
}

void CaptureDevice::unlockForConfiguration() {
  std::lock_guard<std::mutex> lock(mu_);
  // Stopping at zero keeps a stray unlock from cancelling the next lock: from -1, a lock would
  // only reach 0 and setters would be refused.
  if (lockCount_ == 0) {
    DebugLog("capture device: unlockForConfiguration without a lock");
    return;
  }
  --lockCount_;
}

bool CaptureDevice::isLockedForConfiguration() { return configurationLockCount() > 0; }

int CaptureDevice::configurationLockCount() {
  std::lock_guard<std::mutex> lock(mu_);
  return lockCount_;
}

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::deviceInputWithDevice(
    const std::shared_ptr<CaptureDevice>& device, CaptureError* error) {
  if (!device) {
    if (error) *error = CaptureError{1, "No camera", ""};
    return nullptr;
  }
  // The path is settled once, here. A newer photo added to the folder later is seen only by inputs
  // made after it.
  const auto photo = FindCameraPhoto();
  if (!photo) {
    if (error) {
      *error = CaptureError{1, "No photo for the camera: put a JPEG or PNG photo into " + CameraPhotoDirectory().string(),
                            "The camera has no photo"};
    }
    return nullptr;
  }
  std::shared_ptr<CaptureDeviceInput> input(new CaptureDeviceInput());
  input->device_ = device;
  input->photoPath_ = photo->string();
  return input;
}

}  // namespace platform
