/*
 * Fits an image into a strip and, when it is too wide, slides it left on a main loop timer or lets
 * a finger drag it. Inside the clipping container sits a moving view whose x is the scroll
 * position, and the picture lies in that. Setting an image lays it out before starting the scroll,
 * because the width check reads the container and shownWidth_, which the layout sets. A touch
 * stops the timer, and only startAnimation makes a new one.
 */
#include "kit/cardmodel/loop_animation_view.h"

#include <algorithm>

#include "kit/cardmodel/kit_picture_size.h"
#include "kit/kit_resources.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/screen.h"

namespace kit {

namespace ui = platform::ui;

loopAnimationView::loopAnimationView(const platform::Rect& frame) : View(frame) {
  setClipsToBounds(true);
  setBackgroundColor(platform::ClearColor());
}

loopAnimationView::~loopAnimationView() { stopTimer(); }

void loopAnimationView::setBackGroundImage() {
  platform::ImageRef image =
      globalFunction::loadImage("cardedittitlebk", platform::EdgeInsets{2, 2, 2, 2}, kResizingModeStretch);
  const double h = KitPictureSize(image).height;
  auto view = std::make_shared<ui::ImageView>(platform::Rect{{0, (bounds().size.height - h) / 2}, {bounds().size.width, h}});
  view->setImage(image);
  insertSubview(view, 0);
}

void loopAnimationView::setImageShowing(platform::ImageRef image) {
  if (promptLabel_) promptLabel_->setHidden(true);
  imageShowing_ = std::move(image);
  layoutImage();
  startAnimation();
}

void loopAnimationView::layoutImage() {
  const platform::Size size = imageShowing_ ? imageShowing_->size() : platform::Size{0, 0};
  // Shrinks to 30 points high but never enlarges: a 300 x 60 image gets g 0.5 and becomes 150 x
  // 30, a 100 x 20 one keeps its size. Without an image the height is 0, and g is 1 instead of a
  // division by zero.
  float g = size.height > 0 ? 30.0f / static_cast<float>(size.height) : 1.0f;
  if (g >= 1) g = 1;
  const float sw = static_cast<float>(size.width) * g;
  const float sh = static_cast<float>(size.height) * g;
  const float m = bNeedFlagIndicator_ ? sideInset_ : 0;
  platform::DebugLogf("fOffset = %g,bNeedFlagIndicator = %d", static_cast<double>(m), bNeedFlagIndicator_ ? 1 : 0);
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const float a = static_cast<float>(w) - 2 * m;
  // With w 290 and m 5, a is 280: a 150-point image is centred at x 65, a 400-point one starts at
  // 0 so that its left end shows first.
  const double x = sw < a ? (a - sw) / 2 : 0;
  const double y = (h - sh) / 2;
  const platform::Rect frame{{x, y}, {sw, sh}};
  if (!container_) {
    container_ = std::make_shared<ui::View>(platform::Rect{{m, 0}, {w - 2 * m, h}});
    container_->setClipsToBounds(true);
    // Touches must land on the strip itself, whose touch methods do the dragging.
    container_->setUserInteractionEnabled(false);
    moving_ = std::make_shared<ui::View>(frame);
    moving_->setBackgroundColor(platform::ClearColor());
    moving_->setClipsToBounds(true);
    container_->addSubview(moving_);
    addSubview(container_);
  } else {
    // The views are made once and reused; the new frame also takes a scrolled strip back to its
    // start.
    moving_->setFrame(frame);
  }
  if (!picture_) {
    picture_ = std::make_shared<ui::ImageView>();
    picture_->setTag(kPictureTag);
    moving_->addSubview(picture_);
  }
  picture_->setFrame({{0, 0}, {sw, sh}});
  picture_->setImage(imageShowing_);
  shownWidth_ = sw;
}

// False until the first layout has made the container, so code behind this check can use moving_
// and container_ without testing them.
bool loopAnimationView::wider() const {
  return container_ && container_->bounds().size.width < shownWidth_;
}

void loopAnimationView::startAnimation() {
  // Cancelling first keeps a restart from leaving two timers moving the same view.
  stopTimer();
  if (!wider()) return;
  goingForward_ = true;
  // The callback holds the view weakly, so a running timer does not keep it alive.
  std::weak_ptr<View> weak = weak_from_this();
  timer_ = platform::MainLoop::main().scheduleRepeating(0.1, [weak] {
    if (auto self = std::static_pointer_cast<loopAnimationView>(weak.lock())) self->timerCB();
  }, this);
}

void loopAnimationView::stopTimer() {
  if (timer_ != 0) platform::MainLoop::main().cancel(timer_);
  timer_ = 0;
}

void loopAnimationView::timerCB() {
  if (!moving_) return;
  platform::Rect frame = moving_->frame();
  frame.origin.x += goingForward_ ? -2 : 2;
  moving_->setFrame(frame);
  // The x at which the right ends meet: a container of 280 and an image of 300 give -20, reached
  // after ten steps, about one second.
  const float end = static_cast<float>(container_->bounds().size.width) - shownWidth_;
  if (frame.origin.x <= end) {
    goingForward_ = false;
    stopTimer();
  }
}

void loopAnimationView::showPromptLabel() {
  if (!promptLabel_) {
    promptLabel_ = std::make_shared<ui::Label>(bounds());
    promptLabel_->setTextAlignment(platform::TextAlignment::kCenter);
    promptLabel_->setBackgroundColor(platform::ClearColor());
    promptLabel_->setText(RecognizeText("custom add item"));
    addSubview(promptLabel_);
  }
  // Only the image view is emptied; imageShowing_ keeps the last image.
  if (picture_) picture_->setImage(nullptr);
  promptLabel_->setHidden(false);
}

void loopAnimationView::touchesBegan(const ui::TouchSet& touches, const ui::Event& /*event*/) {
  if (!wider() || touches.empty()) return;
  // The timer must not move the picture under the finger.
  stopTimer();
  lastPoint_ = touches.front()->locationInView(this);
}

void loopAnimationView::touchesMoved(const ui::TouchSet& touches, const ui::Event& /*event*/) {
  if (!wider() || touches.empty()) return;
  // Measured in the strip, which stays still, since moving_ shifts with the drag.
  const platform::Point p = touches.front()->locationInView(this);
  platform::Rect frame = moving_->frame();
  // Not above 0 because wider() holds, as std::clamp needs its lower bound first; 280 and 300
  // allow x from -20 to 0.
  const double lowest = static_cast<float>(container_->bounds().size.width) - shownWidth_;
  frame.origin.x = std::clamp(frame.origin.x + (p.x - lastPoint_.x), lowest, 0.0);
  moving_->setFrame(frame);
  lastPoint_ = p;
}

// Lifting the finger leaves the picture where it was dragged; the scroll does not resume.
void loopAnimationView::touchesEnded(const ui::TouchSet& /*touches*/, const ui::Event& /*event*/) {}
void loopAnimationView::touchesCancelled(const ui::TouchSet& /*touches*/, const ui::Event& /*event*/) {}

namespace globalFunction {

std::shared_ptr<loopAnimationView> createLoopAnimationView(bool fullWidth) {
  const double m = fullWidth ? 0 : 15;
  const double w = ui::MainScreenBounds().size.width;
  auto view = std::make_shared<loopAnimationView>(platform::Rect{{m, 0}, {w - 2 * m, 66}});
  view->setClipsToBounds(true);
  // On a 320-point screen this strip is 290 wide. The full-width one gets no background but keeps
  // the flag's default of true, so its image is inset too.
  if (!fullWidth) {
    view->setBackGroundImage();
    view->setBNeedFlagIndicator(true);
  }
  return view;
}

}  // namespace globalFunction
}  // namespace kit
