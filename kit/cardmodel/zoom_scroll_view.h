// MRZoomScrollView: the zoomable card image. A scroll view (its own scroll
// delegate) over a 320 x 192 root view holding an image view; it zooms
// between the scale at which the root fits the view and 2.0, by a double
// tap (1.5 times the present scale about the tap) or startAnimation, and
// tells its animationDelegate when a zoom has ended.
#pragma once

#include <memory>
#include <string>

#include "kit/cardmodel/card_content.h"
#include "platform/foundation/image.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image_view.h"
#include "platform/ui/scroll_view.h"

namespace kit {

class animationProcessDelegate {
 public:
  virtual ~animationProcessDelegate() = default;
  // A zoom of the zoomable card image has ended.
  virtual void onAnimationDone() {}
};

class MRZoomScrollView : public platform::ui::ScrollView, public platform::ui::ScrollViewDelegate {
 public:
  static constexpr float kMaxScale = 2.0f;

  // The view, its own scroll delegate (use this, not the constructor).
  static std::shared_ptr<MRZoomScrollView> Make(const platform::Rect& frame);
  // Out: a container just right of `frame` (x + width, y), as wide as it and
  // as high as "editcardimagebk" and "cardimagedisplayseperatorline"
  // together, holding both pictures and, over the first, a new zoomable card
  // image without scroll indicators, which is answered. Null out: nullptr.
  static std::shared_ptr<MRZoomScrollView> createZoomScrollView(platform::ui::ViewRef* container,
                                                                const platform::Rect& frame);

  explicit MRZoomScrollView(const platform::Rect& frame);
  std::string className() const override { return "MRZoomScrollView"; }

  // Stores the picture; a picture is shown in the image view, made visible.
  void setDisplayImage(platform::ImageRef image);
  const platform::ImageRef& displayImage() const { return displayImage_; }
  // Stores the card; a card hides the image view (nothing of it is drawn).
  void setEditCard(std::shared_ptr<cardContent> card);
  const std::shared_ptr<cardContent>& editCard() const { return editCard_; }
  // Zooms, animated, to the largest (YES) or smallest scale.
  void startAnimation(bool zoomIn);
  std::shared_ptr<animationProcessDelegate> animationDelegate() const { return animationDelegate_.lock(); }
  void setAnimationDelegate(std::weak_ptr<animationProcessDelegate> d) { animationDelegate_ = std::move(d); }

  float minScale() const { return minScale_; }
  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  const platform::ui::ViewRef& rootView() const { return root_; }
  // The double tap's zoom about `point` of the image view.
  void zoomAboutPoint(const platform::Point& point);

  // Scroll delegate.
  platform::ui::ViewRef viewForZoomingInScrollView(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidZoom(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view, double scale) override;

 private:
  platform::ui::ViewRef root_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
  float minScale_ = 1;
  platform::ImageRef displayImage_;
  std::shared_ptr<cardContent> editCard_;
  std::weak_ptr<animationProcessDelegate> animationDelegate_;
};

}  // namespace kit
