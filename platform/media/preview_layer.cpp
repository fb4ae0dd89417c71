/*
 * Shows a capture session's photo as the layer's contents while the session runs. The session's
 * start and stop notifications switch a repeating main-loop timer on and off, and each tick calls
 * refresh, which decodes the file only when it has changed. The session is held weakly, so the
 * layer does not keep it alive. Stopping leaves the last picture in place.
 */
#include "platform/media/preview_layer.h"

#include "platform/foundation/color.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/media/capture_outputs.h"

namespace platform {

std::shared_ptr<CaptureVideoPreviewLayer> CaptureVideoPreviewLayer::layerWithSession(
    const std::shared_ptr<CaptureSession>& session) {
  std::shared_ptr<CaptureVideoPreviewLayer> layer(new CaptureVideoPreviewLayer());
  layer->session_ = session;
  layer->setBackgroundColor(BlackColor());
  layer->contentsGravity = kLayerVideoGravityResizeAspectFill;
  std::weak_ptr<CaptureVideoPreviewLayer> weak = layer;
  // Kept only to compare with a notification's sender; it is never dereferenced.
  const CaptureSession* sender = session.get();
  auto from = [sender](const Notification& n) {
    const auto* object = std::any_cast<const CaptureSession*>(&n.object);
    return object && *object == sender;
  };
  auto& center = NotificationCenter::defaultCenter();
  layer->started_ = ObserverToken(center.addObserver(kCaptureSessionDidStartRunningNotification, [weak, from](const Notification& n) {
    if (auto self = weak.lock(); self && from(n)) self->StartFrames();
  }));
  layer->stopped_ = ObserverToken(center.addObserver(kCaptureSessionDidStopRunningNotification, [weak, from](const Notification& n) {
    if (auto self = weak.lock(); self && from(n)) self->StopFrames();
  }));
  // A session already running posted its start before the observers existed, so the frames are
  // started by hand.
  if (session && session->isRunning()) layer->StartFrames();
  return layer;
}

CaptureVideoPreviewLayer::~CaptureVideoPreviewLayer() { StopFrames(); }

void CaptureVideoPreviewLayer::setVideoGravity(const std::string& gravity) {
  if (gravity != kLayerVideoGravityResize && gravity != kLayerVideoGravityResizeAspect &&
      gravity != kLayerVideoGravityResizeAspectFill) {
    DebugLog("preview layer: unknown video gravity " + gravity);
    return;
  }
  contentsGravity = gravity;
}

void CaptureVideoPreviewLayer::StartFrames() {
  // Shows the picture at once instead of one interval later, and also on a repeated start, which
  // keeps the existing timer.
  refresh();
  if (frameTimer_) return;
  std::weak_ptr<Layer> weak = weak_from_this();
  frameTimer_ = MainLoop::main().scheduleRepeating(CaptureVideoDataOutput::kFrameInterval, [weak] {
    if (auto self = std::static_pointer_cast<CaptureVideoPreviewLayer>(weak.lock())) self->refresh();
  });
}

void CaptureVideoPreviewLayer::StopFrames() {
  if (frameTimer_) MainLoop::main().cancel(frameTimer_);
  frameTimer_ = 0;
}

void CaptureVideoPreviewLayer::refresh() {
  const auto session = session_.lock();
  // An interruption leaves the timer running, so the ticks pick up again by themselves when it
  // ends.
  if (!session || !session->isRunning() || session->isInterrupted() || !connection_->isEnabled()) return;
  const std::filesystem::path photo = session->inputPhotoPath();
  if (photo.empty()) return;
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(photo, ec);
  // An unchanged path and modification time skip the decoding, unless the contents were cleared.
  // If the time cannot be read, the old picture stays.
  if (ec || (photo == shownPhoto_ && time == shownTime_ && contents())) return;
  std::string error;
  ImageRef image = ReadImageFile(photo, &error);
  if (!image) {
    DebugLog("preview layer: " + photo.string() + ": " + error);
    return;
  }
  setContents(std::move(image));
  // Recorded only after a successful read, so a photo that fails to decode is tried again on the
  // next tick.
  shownPhoto_ = photo;
  shownTime_ = time;
}

}  // namespace platform
