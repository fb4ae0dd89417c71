// The camera device and its input.
//
// The device reads the camera photo (camera_photo.h) and keeps flash, torch,
// focus, exposure and white-balance state as a real one would. Settings change
// only while the device is locked for configuration; the lock is counted (each
// successful lock needs one unlock). A change without the lock is refused with
// a debug line. Test hooks can remove flash and torch and refuse the lock.
// Methods are safe from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/geometry.h"
#include "platform/media/capture_types.h"

namespace platform {

enum class FlashMode { kOff = 0, kOn = 1, kAuto = 2 };
enum class TorchMode { kOff = 0, kOn = 1, kAuto = 2 };
enum class FocusMode { kLocked = 0, kAutoFocus = 1, kContinuousAutoFocus = 2 };
enum class ExposureMode { kLocked = 0, kAutoExpose = 1, kContinuousAutoExposure = 2 };
enum class WhiteBalanceMode { kLocked = 0, kAutoWhiteBalance = 1, kContinuousAutoWhiteBalance = 2 };

class CaptureDevice {
 public:
  // The camera for kVideo (one device per process); nullptr for other media.
  static std::shared_ptr<CaptureDevice> defaultDeviceWithMediaType(CaptureMediaType type);

  // Hooks for tests: a camera without flash and torch; a lock that is refused.
  static void SetFlashAndTorchRemoved(bool removed);
  static void SetConfigurationLockRefused(bool refused);
  // Turns both hooks off and returns the camera to its first state.
  static void ResetForTesting();

  const std::string& uniqueID() const { return uniqueID_; }

  bool hasFlash();
  bool hasTorch();
  bool isFlashAvailable() { return hasFlash(); }
  bool isTorchAvailable() { return hasTorch(); }
  bool isFlashModeSupported(FlashMode mode);
  bool isTorchModeSupported(TorchMode mode);
  FlashMode flashMode();
  TorchMode torchMode();
  // The setters answer whether the setting was taken: false without the
  // configuration lock or for a mode the device does not support.
  bool setFlashMode(FlashMode mode);
  bool setTorchMode(TorchMode mode);

  bool isFocusModeSupported(FocusMode mode) const;
  bool isFocusPointOfInterestSupported() const { return true; }
  FocusMode focusMode();
  Point focusPointOfInterest();
  bool setFocusMode(FocusMode mode);
  bool setFocusPointOfInterest(Point point);  // each coordinate clamped to 0..1

  bool isExposureModeSupported(ExposureMode mode) const;
  bool isExposurePointOfInterestSupported() const { return true; }
  ExposureMode exposureMode();
  Point exposurePointOfInterest();
  bool setExposureMode(ExposureMode mode);
  bool setExposurePointOfInterest(Point point);
  // The stand-in adjusts at once, so it is never adjusting.
  bool isAdjustingExposure() const { return false; }

  bool isWhiteBalanceModeSupported(WhiteBalanceMode mode) const;
  WhiteBalanceMode whiteBalanceMode();
  bool setWhiteBalanceMode(WhiteBalanceMode mode);

  // Takes the configuration lock (counted); false, with *error, when the
  // refusal hook is on.
  bool lockForConfiguration(CaptureError* error = nullptr);
  // Gives one lock back; without a lock it only writes a debug line.
  void unlockForConfiguration();
  bool isLockedForConfiguration();
  int configurationLockCount();

  CaptureDevice(const CaptureDevice&) = delete;
  CaptureDevice& operator=(const CaptureDevice&) = delete;

 private:
  CaptureDevice() = default;
  // REQUIRES: mu_ held. True when the lock is held; else logs the refusal of `what`.
  bool MayChange(const char* what);
  // Sets *field under the configuration lock when `supported`.
  template <class T>
  bool Change(T* field, T value, const char* what, bool supported) {
    std::lock_guard<std::mutex> lock(mu_);
    if (!MayChange(what) || !supported) return false;
    *field = value;
    return true;
  }
  template <class T>
  T Read(const T& field) {
    std::lock_guard<std::mutex> lock(mu_);
    return field;
  }

  std::mutex mu_;
  std::string uniqueID_ = "camera-back";
  int lockCount_ = 0;
  FlashMode flashMode_ = FlashMode::kOff;
  TorchMode torchMode_ = TorchMode::kOff;
  FocusMode focusMode_ = FocusMode::kContinuousAutoFocus;
  ExposureMode exposureMode_ = ExposureMode::kContinuousAutoExposure;
  WhiteBalanceMode whiteBalanceMode_ = WhiteBalanceMode::kContinuousAutoWhiteBalance;
  Point focusPoint_{0.5, 0.5};
  Point exposurePoint_{0.5, 0.5};
};

// An input of a session that reads a device.
class CaptureDeviceInput {
 public:
  // An input of the camera. Fails (nullptr, *error with code 1 and the
  // description "No photo for the camera: put a JPEG or PNG photo into
  // <folder>") when the camera has no photo.
  static std::shared_ptr<CaptureDeviceInput> deviceInputWithDevice(const std::shared_ptr<CaptureDevice>& device,
                                                                   CaptureError* error = nullptr);

  const std::shared_ptr<CaptureDevice>& device() const { return device_; }
  // The photo file the input reads.
  const std::string& photoPath() const { return photoPath_; }

 private:
  CaptureDeviceInput() = default;
  std::shared_ptr<CaptureDevice> device_;
  std::string photoPath_;
};

}  // namespace platform
