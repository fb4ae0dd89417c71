// A capture session: the camera's input and the outputs fed from it.
//
// Starting and stopping post the did-start and did-stop notifications on the
// calling thread. While running (and not interrupted) the session feeds its
// video-data outputs on the main loop's clock. Hooks for tests raise a runtime
// error, an interruption and its end, each with its notification.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/capture_device.h"
#include "platform/media/capture_outputs.h"

namespace platform {

class CaptureSession : public std::enable_shared_from_this<CaptureSession> {
 public:
  static std::shared_ptr<CaptureSession> Create();
  ~CaptureSession();

  std::string sessionPreset();
  bool canSetSessionPreset(const std::string& preset) const;
  // An unknown preset is refused with a debug line.
  void setSessionPreset(const std::string& preset);

  // One camera input per session.
  bool canAddInput(const std::shared_ptr<CaptureDeviceInput>& input);
  void addInput(const std::shared_ptr<CaptureDeviceInput>& input);
  void removeInput(const std::shared_ptr<CaptureDeviceInput>& input);
  std::vector<std::shared_ptr<CaptureDeviceInput>> inputs();

  // An output belongs to one session at a time.
  bool canAddOutput(const std::shared_ptr<CaptureOutput>& output);
  void addOutput(const std::shared_ptr<CaptureOutput>& output);
  void removeOutput(const std::shared_ptr<CaptureOutput>& output);
  std::vector<std::shared_ptr<CaptureOutput>> outputs();

  void startRunning();
  void stopRunning();
  bool isRunning();
  bool isInterrupted();

  // Hooks: post the runtime-error notification (the error in the user
  // info); interrupt (frames stop) and end the interruption (frames resume).
  void raiseRuntimeError(const CaptureError& error);
  void raiseInterruption();
  void raiseInterruptionEnded();

  // The photo file of the session's input, "" without one.
  std::string inputPhotoPath();

  CaptureSession(const CaptureSession&) = delete;
  CaptureSession& operator=(const CaptureSession&) = delete;

 private:
  CaptureSession() = default;
  void Post(const char* name, const CaptureError* error = nullptr);
  // REQUIRES: mu_ held. Starts or stops the frame timer to match the state.
  void UpdateFrames();

  std::mutex mu_;
  std::string preset_ = kCaptureSessionPresetHigh;
  std::vector<std::shared_ptr<CaptureDeviceInput>> inputs_;
  std::vector<std::shared_ptr<CaptureOutput>> outputs_;
  bool running_ = false;
  bool interrupted_ = false;
  uint64_t frameTimer_ = 0;
  std::shared_ptr<const PixelBuffer> frame_;  // the photo as a frame, made at the first start
  std::string framePhoto_;                    // the photo frame_ was made from
};

}  // namespace platform
