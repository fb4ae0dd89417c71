/*
 * Hands the session's photo to the app, either as one JPEG per request or as a stream of frames.
 * Both kinds of output reach their session through a weak pointer in the base class and count as
 * connected only while that session has an input. Still captures are judged on the caller's thread
 * and finished on one serial camera queue; video frames are pushed in by the session through
 * DeliverFrame and passed on to the delegate's queue. The capture error hook is shared by all
 * still outputs and has its own mutex.
 */
#include "platform/media/capture_outputs.h"

#include "platform/foundation/debug_log.h"
#include "platform/media/camera_photo.h"
#include "platform/media/capture_session.h"

namespace platform {
namespace {

std::mutex& HookMutex() {
  static std::mutex mu;
  return mu;
}

std::optional<CaptureError>& CaptureErrorHook() {
  static std::optional<CaptureError> error;
  return error;
}

// The camera's own thread for still captures.
DispatchQueue& CameraQueue() {
  // One serial queue serves every still output, so captures are worked through one after another
  // in the order they were queued.
  static std::shared_ptr<DispatchQueue> queue = DispatchQueue::CreateSerial("CameraStillImageQueue");
  return *queue;
}

}  // namespace

// The pointer is weak because the session owns its outputs; a strong one would form a cycle and
// neither would be freed.
void CaptureOutput::AttachTo(std::weak_ptr<CaptureSession> session) {
  std::lock_guard<std::mutex> lock(mu_);
  session_ = std::move(session);
}

std::shared_ptr<CaptureSession> CaptureOutput::Session() {
  std::lock_guard<std::mutex> lock(mu_);
  return session_.lock();
}

std::string CaptureOutput::InputPhotoPath() {
  // Session() has released mu_ by the time the session is asked for its path, which takes the
  // session's mutex. removeOutput locks the session first and the output second, so holding mu_
  // across this call could deadlock.
  const auto session = Session();
  return session ? session->inputPhotoPath() : std::string();
}

std::shared_ptr<CaptureConnection> CaptureOutput::connectionWithMediaType(CaptureMediaType type) {
  if (type != CaptureMediaType::kVideo || InputPhotoPath().empty()) return nullptr;
  return connection_;
}

std::vector<std::shared_ptr<CaptureConnection>> CaptureOutput::connections() {
  auto connection = connectionWithMediaType(CaptureMediaType::kVideo);
  return connection ? std::vector<std::shared_ptr<CaptureConnection>>{connection}
                    : std::vector<std::shared_ptr<CaptureConnection>>{};
}

std::shared_ptr<CaptureStillImageOutput> CaptureStillImageOutput::Create() {
  return std::shared_ptr<CaptureStillImageOutput>(new CaptureStillImageOutput());
}

std::map<std::string, std::string> CaptureStillImageOutput::outputSettings() {
  std::lock_guard<std::mutex> lock(settingsMu_);
  return settings_;
}

void CaptureStillImageOutput::setOutputSettings(std::map<std::string, std::string> settings) {
  std::lock_guard<std::mutex> lock(settingsMu_);
  settings_ = std::move(settings);
}

void CaptureStillImageOutput::SetCaptureError(std::optional<CaptureError> error) {
  std::lock_guard<std::mutex> lock(HookMutex());
  CaptureErrorHook() = std::move(error);
}

void CaptureStillImageOutput::captureStillImageAsynchronouslyFromConnection(
    const std::shared_ptr<CaptureConnection>& connection, Completion completion) {
  std::optional<CaptureError> failure;
  {
    std::lock_guard<std::mutex> lock(HookMutex());
    // The hook is copied now, so clearing it later does not change a capture already asked for. A
    // hook error also wins over the connection check below.
    failure = CaptureErrorHook();
  }
  const auto session = Session();
  const std::string photo = session ? session->inputPhotoPath() : std::string();
  const bool running = session && session->isRunning();
  // The null test comes before isEnabled, which needs a connection. The state is judged at the
  // time of the call: stopping the session afterwards does not cancel a queued capture.
  if (!failure && (!connection || connection != this->connection() || !running || photo.empty() ||
                   !connection->isEnabled())) {
    failure = CaptureError{3, "The camera is not taking pictures", "The connection is not active"};
  }
  // Failures go through the queue too, so the completion has one calling context on every path.
  // The block owns the error, and the pointer passed to the completion is good only during that
  // call.
  CameraQueue().async([photo, failure, completion = std::move(completion)] {
    if (failure) {
      completion(nullptr, &*failure);
      return;
    }
    auto buffer = std::make_shared<SampleBuffer>();
    buffer->jpegData = CameraPhotoJpeg(photo);
    if (buffer->jpegData.empty()) {
      const CaptureError error{4, "The photo " + photo + " cannot be read", "The photo is not a JPEG or PNG file"};
      completion(nullptr, &error);
      return;
    }
    completion(buffer, nullptr);
  });
}

bool CaptureStillImageOutput::CapturesPending() { return !CameraQueue().waitIdle(0); }

std::vector<uint8_t> CaptureStillImageOutput::jpegStillImageDataRepresentation(const SampleBuffer& buffer) {
  return buffer.jpegData;
}

std::shared_ptr<CaptureVideoDataOutput> CaptureVideoDataOutput::Create() {
  return std::shared_ptr<CaptureVideoDataOutput>(new CaptureVideoDataOutput());
}

bool CaptureVideoDataOutput::setPixelFormat(PixelFormat format) {
  if (format == PixelFormat::kBGRA8) return true;
  DebugLog("video data output: only BGRA frames are made");
  return false;
}

void CaptureVideoDataOutput::setSampleBufferDelegate(std::weak_ptr<CaptureVideoDataOutputSampleBufferDelegate> delegate,
                                                     std::shared_ptr<DispatchQueue> queue) {
  std::lock_guard<std::mutex> lock(delegateMu_);
  delegate_ = std::move(delegate);
  queue_ = std::move(queue);
}

void CaptureVideoDataOutput::DeliverFrame(const std::shared_ptr<const PixelBuffer>& frame, double time) {
  std::weak_ptr<CaptureVideoDataOutputSampleBufferDelegate> delegate;
  std::shared_ptr<DispatchQueue> queue;
  {
    // Delegate and queue are copied together, so a frame never pairs a new delegate with an old
    // queue.
    std::lock_guard<std::mutex> lock(delegateMu_);
    delegate = delegate_;
    queue = queue_;
  }
  auto connection = connectionWithMediaType(CaptureMediaType::kVideo);
  // This return must stay ahead of the exchange below: a flag set without a queued block would not
  // be cleared, and later frames would be dropped as late.
  if (!queue || delegate.expired() || !connection || !connection->isEnabled()) return;
  // exchange marks a frame as in flight and tells whether one already was. Frame 1 gets false and
  // is queued; frame 2, due before that block ends, gets true and is dropped; once the block
  // clears the flag, frame 3 goes out. With discarding off, late frames are queued as well.
  if (inFlight_->exchange(true) && discardLate_) {
    ++dropped_;
    return;
  }
  auto buffer = std::make_shared<SampleBuffer>();
  buffer->imageBuffer = *frame;
  buffer->presentationTime = time;
  // The output may be gone when the queue runs: the block holds what it uses.
  queue->async([this, self = shared_from_this(), delegate, buffer, connection, inFlight = inFlight_] {
    // A delegate that has gone away only skips the call; the flag is cleared either way, so the
    // stream does not stall. The frame counts as delivered after the delegate returns.
    if (auto d = delegate.lock()) {
      d->captureOutput(this, buffer, connection.get());
      ++delivered_;
    }
    *inFlight = false;
  });
}

}  // namespace platform
