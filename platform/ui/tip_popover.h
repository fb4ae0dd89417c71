// Tip popovers: a rounded bubble holding a content view, with a pointer
// aimed at a target view. It sits below the target, pointing up, when it
// fits there inside the container, else above it, pointing down; sideways it
// is centred on the target and kept inside the container.
//
// With dismissTapAnywhere a clear catcher under the bubble covers the
// container: a tap on it (anywhere but the bubble) dismisses the popover and
// tells the delegate popTipViewWasDismissedByUser. dismissAnimated hides it
// in code and tells nobody. Pop-in scales the bubble up from nothing, slide
// fades it in; both take kTipPopoverAnimationSeconds.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/view.h"

namespace platform::ui {

class TipPopover;
class TouchCatcher;

inline constexpr double kTipPopoverAnimationSeconds = 0.15;

class TipPopoverDelegate {
 public:
  virtual ~TipPopoverDelegate() = default;
  virtual void popTipViewWasDismissedByUser(TipPopover& /*popover*/) {}
};

enum class TipPointDirection { kUp, kDown };
enum class TipAnimation { kSlide, kPop };

class TipPopover : public View {
 public:
  static constexpr double kPointerSize = 12, kPadding = 8, kCornerRadius = 10, kSideMargin = 4;

  explicit TipPopover(ViewRef contentView);
  ~TipPopover() override;
  std::string className() const override { return "TipPopover"; }

  std::weak_ptr<TipPopoverDelegate> delegate;
  Color bubbleColor = MakeColor(0.15, 0.4, 0.85);
  Color borderColor = BlackColor();
  double borderWidth = 1;
  bool dismissTapAnywhere = false;
  TipAnimation animation = TipAnimation::kSlide;

  const ViewRef& contentView() const { return content_; }
  // Shows the popover in `container`, aimed at `target` (a view inside it).
  void presentPointingAtView(const ViewRef& target, const ViewRef& container, bool animated);
  void dismissAnimated(bool animated);
  bool isShowing() const { return showing_; }
  TipPointDirection pointDirection() const { return direction_; }
  // The pointer's tip in the container's space.
  Point pointerTip() const { return tip_; }

  bool drawsContent() const override { return true; }
  void drawRect(BitmapContext& ctx, const Rect& rect) override;

 private:
  ViewRef content_;
  std::weak_ptr<TouchCatcher> catcher_;
  TipPointDirection direction_ = TipPointDirection::kUp;
  Point tip_;
  bool showing_ = false;
};

}  // namespace platform::ui
