// editHeadView: the card editor's head when a card is edited or typed in by
// hand: an avatar with a camera badge, the card holder's name, and, for a
// recognised card, a toggle that slides a zoomable picture of the card over
// the head (then zooms it in) and back (zoom out, then slide out).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/cardmodel/card_content.h"
#include "kit/cardmodel/zoom_scroll_view.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/view.h"

namespace kit {

class editHeadView : public platform::ui::View, public animationProcessDelegate {
 public:
  // Seconds the card picture takes to slide in or out.
  static constexpr double kSlideSeconds = 0.3;

  // Builds the head with a clear background.
  explicit editHeadView(const platform::Rect& frame);
  std::string className() const override { return "editHeadView"; }

  bool noNeedShowImageFunction() const { return noNeedShowImageFunction_; }
  // NO also adds the card picture toggle at the right edge.
  void setNoNeedShowImageFunction(bool value);
  // The name; YES (a by-hand placeholder) in grey italic 20, else black 20.
  void setName(const std::optional<std::string>& name, bool isHandItem);
  void setEditCard(std::shared_ptr<cardContent> card);
  const std::shared_ptr<cardContent>& editCard() const { return editCard_; }
  void setDisplayImage(platform::ImageRef image);
  const platform::ImageRef& displayImage() const { return displayImage_; }
  // The avatar button's picture ("socialavatar" for nullptr).
  void setAvatar(platform::ImageRef image);

  // The toggle's action: opens the card picture, or closes it when shown.
  void displayImage();
  // The end of the closing zoom: slides the picture out.
  void onAnimationDone() override;

  const std::shared_ptr<platform::ui::Button>& takeAvatar() const { return takeAvatar_; }
  const std::shared_ptr<platform::ui::Button>& camera() const { return camera_; }
  const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
  const std::shared_ptr<platform::ui::Button>& toggleButton() const { return toggle_; }
  const platform::ui::ViewRef& cardPictureContainer() const { return container_; }
  const std::shared_ptr<MRZoomScrollView>& displayImageView() const { return displayImageView_; }

 private:
  void setZoomImageViewContent(MRZoomScrollView* view);
  std::weak_ptr<editHeadView> weakSelf();

  std::shared_ptr<platform::ui::Button> takeAvatar_;
  std::shared_ptr<platform::ui::Button> camera_;
  std::shared_ptr<platform::ui::Label> label_;
  std::shared_ptr<platform::ui::Button> toggle_;
  platform::ui::ViewRef container_;
  std::shared_ptr<MRZoomScrollView> displayImageView_;
  bool noNeedShowImageFunction_ = false;
  platform::ImageRef displayImage_;
  std::shared_ptr<cardContent> editCard_;
};

}  // namespace kit
