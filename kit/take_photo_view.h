// TakePhotoView: the camera screen's camera view. It stacks the host of the
// live preview, a control view with four corner marks framing the card and
// a static iris picture, and four arrow layers that pulse outward from the
// corners while the camera waits for the shot.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/image_view.h"
#include "platform/ui/layer.h"
#include "platform/ui/view.h"

namespace kit {

// The tag of the camera screen's backdrop inside the control view.
inline constexpr int kCameraBackdropTag = 200;

class TakePhotoView : public platform::ui::View {
 public:
  // A camera view with its subviews made (initSubControls).
  static std::shared_ptr<TakePhotoView> Make();
  explicit TakePhotoView(const platform::Rect& frame = {}) : View(frame) {}
  ~TakePhotoView() override;
  std::string className() const override { return "TakePhotoView"; }

  void initSubControls();
  // A new hidden layer (white border of width 0, clear background) already
  // added to this view's layer.
  platform::ui::LayerRef getLayer();
  // The origin of the top-left mark.
  platform::Point getLeftTopImagePosition() const;
  // Lays out the views, the marks (by screen height) and the arrows, and
  // gives the marks their waiting pictures.
  void createArrowIndicator();
  void layoutSubviews() override;
  // Shows the arrows and starts their pulse.
  void startAnimation();
  // Stops and hides the arrows; the marks show their "focused" pictures.
  void stopAnimation();
  // The pulse of one arrow toward `to`, under the key "position".
  void AddAnimationForLayer(platform::ui::Layer& layer, const platform::Point& to);

  bool takeCardImage() const { return takeCardImage_; }
  // NO hides the four marks and the four arrows.
  void setTakeCardImage(bool take);

  std::shared_ptr<platform::ui::View> cameraView;
  std::shared_ptr<platform::ui::View> controlView;
  std::shared_ptr<platform::ui::ImageView> staticCameraImageView;
  std::shared_ptr<platform::ui::ImageView> rightBottomImageView, rightTopImageView, leftBottomImageView,
      leftTopImageView;
  platform::ui::LayerRef pLeftTopArrow, pRightTopArrow, pLeftBottomArrow, pRightBottomArrow;

 private:
  bool takeCardImage_ = true;
};

}  // namespace kit
