// loopAnimationView: the field image strip. It shows one field's recognised
// image at most 30 points high; an image wider than the strip scrolls left
// once, 2 points every 0.1 seconds on the main loop, until its right end
// meets the strip's right edge, and the user can drag it while it is wider.
// Instead of an image it can show the prompt "custom add item".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/image.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/view.h"

namespace kit {

class loopAnimationView : public platform::ui::View {
 public:
  // The moving picture's image view tag.
  static constexpr int kPictureTag = 100;

  // Clips its content, clear background, going forward, flag indicator on,
  // side inset 5.
  explicit loopAnimationView(const platform::Rect& frame);
  ~loopAnimationView() override;
  std::string className() const override { return "loopAnimationView"; }

  // The stretched "cardedittitlebk" behind everything, full width, as high
  // as the picture, vertically centred.
  void setBackGroundImage();
  bool bNeedFlagIndicator() const { return bNeedFlagIndicator_; }
  // Whether the 5-point side insets apply to the next layout.
  void setBNeedFlagIndicator(bool value) { bNeedFlagIndicator_ = value; }

  // Hides the prompt, keeps the image, lays it out and starts scrolling.
  void setImageShowing(platform::ImageRef image);
  const platform::ImageRef& imageShowing() const { return imageShowing_; }
  // Stops the timer; when the container is narrower than the shown image,
  // starts a repeating 0.1-second timer and goes forward.
  void startAnimation();
  void stopTimer();
  bool timerRunning() const { return timer_ != 0; }
  // The prompt label over the strip (made once); the picture is emptied.
  void showPromptLabel();
  const std::shared_ptr<platform::ui::Label>& promptLabel() const { return promptLabel_; }

  // What tests look at.
  const platform::ui::ViewRef& containerView() const { return container_; }
  const platform::ui::ViewRef& movingView() const { return moving_; }
  float shownImageWidth() const { return shownWidth_; }

  void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
  void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
  void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
  void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

 private:
  void layoutImage();
  void timerCB();
  bool wider() const;

  uint64_t timer_ = 0;
  platform::ui::ViewRef container_;
  platform::ui::ViewRef moving_;
  std::shared_ptr<platform::ui::ImageView> picture_;
  platform::Point lastPoint_;
  float shownWidth_ = 0;
  bool goingForward_ = true;
  bool bNeedFlagIndicator_ = true;
  float sideInset_ = 5.0f;
  platform::ImageRef imageShowing_;
  std::shared_ptr<platform::ui::Label> promptLabel_;
};

namespace globalFunction {

// A strip of frame (m, 0, screen width - 2m, 66), m 0 when `fullWidth`,
// else 15 with its background image and flag indicator.
std::shared_ptr<loopAnimationView> createLoopAnimationView(bool fullWidth);

}  // namespace globalFunction
}  // namespace kit
