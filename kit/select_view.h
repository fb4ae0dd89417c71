// SelectView: the card-shaped frame of the run screen. It clips a warp view
// (DHWarpView) that shows the photo and tells its delegate when the card
// view has been sized and when the warp has ended.
#pragma once

#include <memory>

#include "kit/dh_warp_view.h"
#include "platform/foundation/image.h"
#include "platform/ui/image_view.h"
#include "platform/ui/view.h"

namespace kit {

class SelectView;

// What the run screen hears of its card view.
class SelectViewDelegate {
 public:
  virtual ~SelectViewDelegate() = default;
  virtual void didAnimationStop(SelectView& /*view*/) {}
  virtual void didCardViewResizeAnimationStop(SelectView& /*view*/) {}
};

class SelectView : public platform::ui::View, public wrapAnimationStopDelegate {
 public:
  // initWithFrame:SelectImg: the view, its clipping maskView and the warp
  // view (black, the view's bounds) inside it; `photo` may be null.
  static std::shared_ptr<SelectView> Make(const platform::Rect& frame, platform::ImageRef photo);
  explicit SelectView(const platform::Rect& frame);
  std::string className() const override { return "SelectView"; }

  std::shared_ptr<platform::ui::ImageView> SelectImageView;  // never set
  platform::ImageRef displayImage;
  bool isNeedMask() const { return isNeedMask_; }
  void setIsNeedMask(bool on) { isNeedMask_ = on; }
  std::shared_ptr<platform::ui::View> maskView;
  std::weak_ptr<SelectViewDelegate> delegate;
  std::shared_ptr<DHWarpView> dhWrapView;

  // The photo becomes the warp view's layer content (stretched over it).
  void onMove2Window();
  // The card size for the main screen (W x W / 320 x 192, at least
  // 320 x 192) for maskView and the warp view, maskView centred, then
  // didCardViewResizeAnimationStop at once.
  void setImageCardViewSize();
  // maskView and the warp view 480 x 360, maskView centred.
  void restoreImagePreViewSize();
  void layoutSubviews() override;
  void updateView() {}

  // wrapAnimationStopDelegate: the warp's end goes on to the delegate.
  void animationStop() override;
  void animationStart() override {}

 private:
  void sizeCard(const platform::Size& size);
  bool isNeedMask_ = true;
};

}  // namespace kit
