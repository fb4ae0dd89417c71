// Outputs of a capture session: still photos and video frames.
//
// A still-image output gives the camera's photo as a JPEG (the photo file's
// own bytes, a PNG encoded as JPEG) to a completion on a camera thread. A
// video-data output gives 640 x 480 BGRA frames of the photo to its
// delegate on the delegate's queue every 1/15 s of the main loop's clock while
// the session runs; a frame that falls due while the delegate still works on
// the last one is dropped when late frames are discarded (the default).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/dispatch_queue.h"
#include "platform/foundation/image.h"
#include "platform/media/capture_types.h"

namespace platform {

class CaptureSession;

// The link of an output to the session's input for one media type.
class CaptureConnection {
 public:
  CaptureMediaType mediaType() const { return mediaType_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  friend class CaptureOutput;
  CaptureMediaType mediaType_ = CaptureMediaType::kVideo;
  std::atomic<bool> enabled_{true};
};

// A still photo or a video frame.
struct SampleBuffer {
  std::vector<uint8_t> jpegData;  // still photos
  PixelBuffer imageBuffer;        // video frames, BGRA
  double presentationTime = 0;    // main-loop seconds
};
using SampleBufferRef = std::shared_ptr<const SampleBuffer>;

class CaptureOutput : public std::enable_shared_from_this<CaptureOutput> {
 public:
  virtual ~CaptureOutput() = default;
  // The output's connection for `type`; nullptr unless the output is in a
  // session that has an input, or for media other than video.
  std::shared_ptr<CaptureConnection> connectionWithMediaType(CaptureMediaType type);
  std::vector<std::shared_ptr<CaptureConnection>> connections();

 protected:
  CaptureOutput() = default;
  // The session the output is in, nullptr when none.
  std::shared_ptr<CaptureSession> Session();
  // The session's input photo, "" when the output is in no session with an input.
  std::string InputPhotoPath();
  const std::shared_ptr<CaptureConnection>& connection() const { return connection_; }

 private:
  friend class CaptureSession;
  void AttachTo(std::weak_ptr<CaptureSession> session);
  std::mutex mu_;
  std::weak_ptr<CaptureSession> session_;
  std::shared_ptr<CaptureConnection> connection_ = std::make_shared<CaptureConnection>();
};

inline constexpr char kVideoCodecKey[] = "VideoCodec";
inline constexpr char kVideoCodecJPEG[] = "jpeg";

class CaptureStillImageOutput : public CaptureOutput {
 public:
  using Completion = std::function<void(SampleBufferRef buffer, const CaptureError* error)>;

  static std::shared_ptr<CaptureStillImageOutput> Create();

  std::map<std::string, std::string> outputSettings();
  void setOutputSettings(std::map<std::string, std::string> settings);

  // Takes a photo through `connection` (one of this output's) and calls
  // `completion` on a camera thread with the photo, or with an error when the
  // connection is not this output's or the session is not running, when the
  // photo cannot be read, or when the hook made the capture fail.
  void captureStillImageAsynchronouslyFromConnection(const std::shared_ptr<CaptureConnection>& connection,
                                                     Completion completion);

  // The photo's JPEG bytes.
  static std::vector<uint8_t> jpegStillImageDataRepresentation(const SampleBuffer& buffer);

  // Hook for tests: every capture fails with `error` until it is cleared.
  static void SetCaptureError(std::optional<CaptureError> error);

  // True while a capture's photo is still being read on the camera thread;
  // scripted runs wait for it before their next step.
  static bool CapturesPending();

 private:
  CaptureStillImageOutput() = default;
  std::mutex settingsMu_;
  std::map<std::string, std::string> settings_;
};

class CaptureVideoDataOutputSampleBufferDelegate {
 public:
  virtual ~CaptureVideoDataOutputSampleBufferDelegate() = default;
  virtual void captureOutput(CaptureOutput* /*output*/, const SampleBufferRef& /*buffer*/,
                             CaptureConnection* /*connection*/) {}
};

class CaptureVideoDataOutput : public CaptureOutput {
 public:
  static constexpr int kFrameWidth = 640;
  static constexpr int kFrameHeight = 480;
  static constexpr double kFrameInterval = 1.0 / 15;

  static std::shared_ptr<CaptureVideoDataOutput> Create();

  // Only BGRA frames are made; another format is refused with a debug line.
  bool setPixelFormat(PixelFormat format);
  PixelFormat pixelFormat() const { return PixelFormat::kBGRA8; }

  bool alwaysDiscardsLateVideoFrames() const { return discardLate_; }
  void setAlwaysDiscardsLateVideoFrames(bool discard) { discardLate_ = discard; }

  // Frames go to `delegate` (held weakly) on `queue`; a null delegate or
  // queue stops them.
  void setSampleBufferDelegate(std::weak_ptr<CaptureVideoDataOutputSampleBufferDelegate> delegate,
                               std::shared_ptr<DispatchQueue> queue);

  // Frames handed to the delegate and frames dropped as late (for tests).
  int deliveredFrameCount() const { return delivered_; }
  int droppedFrameCount() const { return dropped_; }

 private:
  friend class CaptureSession;
  CaptureVideoDataOutput() = default;
  // Called by the running session on the main thread every frame interval.
  void DeliverFrame(const std::shared_ptr<const PixelBuffer>& frame, double time);

  std::mutex delegateMu_;
  std::weak_ptr<CaptureVideoDataOutputSampleBufferDelegate> delegate_;
  std::shared_ptr<DispatchQueue> queue_;
  std::atomic<bool> discardLate_{true};
  std::shared_ptr<std::atomic<bool>> inFlight_ = std::make_shared<std::atomic<bool>>(false);
  std::atomic<int> delivered_{0};
  std::atomic<int> dropped_{0};
};

}  // namespace platform
