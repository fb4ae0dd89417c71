// The camera's live preview: a layer that shows the session's photo, scaled
// by its video gravity (aspect fill by default), while the session runs and
// the layer's connection is enabled. With the connection disabled the picture
// freezes; before the session first runs the layer is black. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/notification_center.h"
#include "platform/media/capture_session.h"
#include "platform/ui/layer.h"

namespace platform {

inline constexpr char kLayerVideoGravityResize[] = "resize";
inline constexpr char kLayerVideoGravityResizeAspect[] = "resizeAspect";
inline constexpr char kLayerVideoGravityResizeAspectFill[] = "resizeAspectFill";

class CaptureVideoPreviewLayer : public ui::Layer {
 public:
  static std::shared_ptr<CaptureVideoPreviewLayer> layerWithSession(const std::shared_ptr<CaptureSession>& session);
  ~CaptureVideoPreviewLayer() override;

  std::string className() const override { return "CaptureVideoPreviewLayer"; }

  std::shared_ptr<CaptureSession> session() const { return session_.lock(); }

  const std::string& videoGravity() const { return contentsGravity; }
  // One of the kLayerVideoGravity names; another is refused with a debug line.
  void setVideoGravity(const std::string& gravity);

  // The preview's connection; disabling it freezes the picture.
  const std::shared_ptr<CaptureConnection>& connection() const { return connection_; }

  // Brings the picture up to date (the layer also does so every frame while
  // the session runs).
  void refresh();

 private:
  CaptureVideoPreviewLayer() = default;
  void StartFrames();
  void StopFrames();

  std::weak_ptr<CaptureSession> session_;
  std::shared_ptr<CaptureConnection> connection_ = std::make_shared<CaptureConnection>();
  ObserverToken started_;
  ObserverToken stopped_;
  uint64_t frameTimer_ = 0;
  std::filesystem::path shownPhoto_;
  std::filesystem::file_time_type shownTime_;
};

}  // namespace platform
