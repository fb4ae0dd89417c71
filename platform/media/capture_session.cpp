/*
 * Joins one input to any number of outputs and drives video frames from a repeating timer on the
 * main loop. Changes to the input, the running state or the interruption state are made under mu_
 * and followed by UpdateFrames, which starts or stops the timer to match. Notifications are posted
 * after mu_ is released. An interruption leaves running_ alone, so frames resume when it ends
 * without another start.
 */
#include "platform/media/capture_session.h"

#include <algorithm>

#include "platform/foundation/debug_log.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/notification_center.h"
#include "platform/media/camera_photo.h"

namespace platform {

std::shared_ptr<CaptureSession> CaptureSession::Create() {
  // Sessions must be owned by a shared_ptr, because outputs and the frame timer refer to them
  // through weak_from_this.
  return std::shared_ptr<CaptureSession>(new CaptureSession());
}

CaptureSession::~CaptureSession() {
  // The timer callback holds the session only weakly, so the session can be destroyed while the
  // timer is still scheduled.
  if (frameTimer_) MainLoop::main().cancel(frameTimer_);
  for (const auto& output : outputs_) output->AttachTo({});
}

std::string CaptureSession::sessionPreset() {
  std::lock_guard<std::mutex> lock(mu_);
  return preset_;
}

bool CaptureSession::canSetSessionPreset(const std::string& preset) const {
  return preset == kCaptureSessionPresetPhoto || preset == kCaptureSessionPresetHigh;
}

void CaptureSession::setSessionPreset(const std::string& preset) {
  if (!canSetSessionPreset(preset)) {
    DebugLog("capture session: unknown preset " + preset);
    return;
  }
  std::lock_guard<std::mutex> lock(mu_);
  // The preset is only stored here; frames are made at the same fixed size whichever one is set.
  preset_ = preset;
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) {
  std::lock_guard<std::mutex> lock(mu_);
  // At most one input is allowed. UpdateFrames relies on this: changing the photo means removing
  // the old input first, which stops the timer, so the new photo is looked at when it starts
  // again.
  return input && inputs_.empty();
}

void CaptureSession::addInput(const std::shared_ptr<CaptureDeviceInput>& input) {
  // canAddInput takes mu_ itself, so it has to return before the lock below; std::mutex cannot be
  // locked twice by one thread.
  if (!canAddInput(input)) {
    DebugLog("capture session: the input cannot be added");
    return;
  }
  std::lock_guard<std::mutex> lock(mu_);
  inputs_.push_back(input);
  UpdateFrames();
}

void CaptureSession::removeInput(const std::shared_ptr<CaptureDeviceInput>& input) {
  std::lock_guard<std::mutex> lock(mu_);
  inputs_.erase(std::remove(inputs_.begin(), inputs_.end(), input), inputs_.end());
  UpdateFrames();
}

std::vector<std::shared_ptr<CaptureDeviceInput>> CaptureSession::inputs() {
  std::lock_guard<std::mutex> lock(mu_);
  return inputs_;
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureOutput>& output) {
  // An output belongs to one session at a time, and adding it twice to the same session is refused
  // as well. One whose session has been destroyed counts as free.
  return output && output->Session() == nullptr;
}

void CaptureSession::addOutput(const std::shared_ptr<CaptureOutput>& output) {
  if (!canAddOutput(output)) {
    DebugLog("capture session: the output cannot be added");
    return;
  }
  output->AttachTo(weak_from_this());
  std::lock_guard<std::mutex> lock(mu_);
  // UpdateFrames is not needed here: the timer does not depend on outputs, and each tick takes the
  // current list.
  outputs_.push_back(output);
}

void CaptureSession::removeOutput(const std::shared_ptr<CaptureOutput>& output) {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = std::find(outputs_.begin(), outputs_.end(), output);
  // This also covers null, which addOutput never lets into the list, so output is valid below.
  if (it == outputs_.end()) return;
  output->AttachTo({});
  outputs_.erase(it);
}

std::vector<std::shared_ptr<CaptureOutput>> CaptureSession::outputs() {
  std::lock_guard<std::mutex> lock(mu_);
  return outputs_;
}

std::string CaptureSession::inputPhotoPath() {
  std::lock_guard<std::mutex> lock(mu_);
  return inputs_.empty() ? std::string() : inputs_.front()->photoPath();
}

void CaptureSession::startRunning() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    // A second start changes nothing and posts nothing.
    if (running_) return;
    running_ = true;
    UpdateFrames();
  }
  // mu_ is free by now, so an observer that calls back into the session, for instance isRunning,
  // does not deadlock.
  Post(kCaptureSessionDidStartRunningNotification);
}

void CaptureSession::stopRunning() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (!running_) return;
    running_ = false;
    UpdateFrames();
  }
  Post(kCaptureSessionDidStopRunningNotification);
}

bool CaptureSession::isRunning() {
  std::lock_guard<std::mutex> lock(mu_);
  return running_;
}

bool CaptureSession::isInterrupted() {
  std::lock_guard<std::mutex> lock(mu_);
  return interrupted_;
}

void CaptureSession::raiseRuntimeError(const CaptureError& error) { Post(kCaptureSessionRuntimeErrorNotification, &error); }

void CaptureSession::raiseInterruption() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Unlike start and stop, this does not look at the earlier state, so each call posts a
    // notification.
    interrupted_ = true;
    UpdateFrames();
  }
  Post(kCaptureSessionWasInterruptedNotification);
}

void CaptureSession::raiseInterruptionEnded() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    interrupted_ = false;
    UpdateFrames();
  }
  Post(kCaptureSessionInterruptionEndedNotification);
}

void CaptureSession::Post(const char* name, const CaptureError* error) {
  ValueDictionary info;
  if (error) info[kCaptureSessionErrorKey] = Value::Object(*error, error->localizedDescription);
  NotificationCenter::defaultCenter().postNotification(name, static_cast<const CaptureSession*>(this), info);
}

// Requires mu_ held. Brings the timer into line with the state: it runs only while the session is
// running, is not interrupted and has an input. A frameTimer_ of 0 means no timer, so repeated
// calls neither start a second one nor cancel twice.
void CaptureSession::UpdateFrames() {
  const bool feeding = running_ && !interrupted_ && !inputs_.empty();
  if (!feeding) {
    if (frameTimer_) MainLoop::main().cancel(frameTimer_);
    frameTimer_ = 0;
    return;
  }
  if (frameTimer_) return;
  const std::string photo = inputs_.front()->photoPath();
  // The scaled frame is kept across stops and made again only for a different path; new contents
  // under the same path are not picked up by this session.
  if (!frame_ || framePhoto_ != photo) {
    PixelBuffer frame =
        CameraPhotoFrame(photo, CaptureVideoDataOutput::kFrameWidth, CaptureVideoDataOutput::kFrameHeight);
    // The session still counts as running, but frameTimer_ stays 0, so the next state change that
    // calls this tries the photo again.
    if (frame.empty()) {
      DebugLog("capture session: the camera photo " + photo + " cannot be decoded; no frames");
      return;
    }
    frame_ = std::make_shared<const PixelBuffer>(std::move(frame));
    framePhoto_ = photo;
  }
  frameTimer_ = MainLoop::main().scheduleRepeating(
      CaptureVideoDataOutput::kFrameInterval,
      [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) return;
        std::vector<std::shared_ptr<CaptureOutput>> outputs;
        std::shared_ptr<const PixelBuffer> frame;
        {
          // The list and frame are copied so that mu_ is free during delivery: DeliverFrame asks
          // for the connection, which calls inputPhotoPath and locks mu_ again. The copies also
          // keep outputs and frame alive if they are removed or replaced meanwhile.
          std::lock_guard<std::mutex> lock(self->mu_);
          outputs = self->outputs_;
          frame = self->frame_;
        }
        // Read once, so all video outputs get the same time for this frame.
        const double now = MainLoop::main().now();
        for (const auto& output : outputs) {
          if (auto video = std::dynamic_pointer_cast<CaptureVideoDataOutput>(output)) video->DeliverFrame(frame, now);
        }
      },
      this);
}

}  // namespace platform
