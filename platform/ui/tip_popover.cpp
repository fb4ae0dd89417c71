/*
 * Shows a bubble whose pointer touches a target view, and fades or removes it again. Presenting
 * picks the side of the target, places the frame and the content, and adds first an optional touch
 * catcher, then the popover, to the container. It also records direction_ and tip_, which drawRect
 * needs later to shape the pointer. showing_ guards both ways: presenting while shown and
 * dismissing while hidden do nothing.
 */
#include "platform/ui/tip_popover.h"

#include <algorithm>

#include "platform/foundation/path.h"
#include "platform/ui/touch_catcher.h"

namespace platform::ui {

TipPopover::TipPopover(ViewRef contentView) : content_(std::move(contentView)) {
  // A null content becomes an empty view, so the other methods can use content_ unchecked.
  if (!content_) content_ = std::make_shared<View>();
  setBackgroundColor(ClearColor());
}

TipPopover::~TipPopover() {
  if (auto catcher = catcher_.lock()) catcher->onTap = nullptr;
}

void TipPopover::presentPointingAtView(const ViewRef& target, const ViewRef& container, bool animated) {
  if (!target || !container || showing_) return;
  Size content = content_->bounds().size;
  Size bubble{content.width + 2 * kPadding, content.height + 2 * kPadding};
  Rect area = container->bounds();
  // The popover becomes a child of the container, so the target's rectangle is needed in the
  // container's coordinates.
  Rect aim = target->convertRectTo(target->bounds(), container.get());

  double tipX = aim.origin.x + aim.size.width / 2;
  double below = RectMaxY(area) - RectMaxY(aim);
  // The place below the target, with the pointer up, wins whenever bubble, pointer and margin fit.
  // Otherwise the bubble goes above, without measuring the room there.
  direction_ = bubble.height + kPointerSize + kSideMargin <= below ? TipPointDirection::kUp : TipPointDirection::kDown;
  double tipY = direction_ == TipPointDirection::kUp ? RectMaxY(aim) : aim.origin.y;
  tip_ = {tipX, tipY};

  double x = tipX - bubble.width / 2;
  // std::clamp needs its upper bound not below its lower one; the inner max ensures this, and pins
  // a bubble too wide for the container to the left margin. In a container 320 wide, a 100 wide
  // bubble aimed at 300 would start at 250 and moves to 220 - kSideMargin.
  x = std::clamp(x, area.origin.x + kSideMargin, std::max(area.origin.x + kSideMargin, RectMaxX(area) - kSideMargin - bubble.width));
  double height = bubble.height + kPointerSize;
  double y = direction_ == TipPointDirection::kUp ? tipY : tipY - height;
  // Reset before setFrame, so that a scale left from an earlier pop does not affect the new frame.
  setTransform(AffineIdentity());
  setFrame(MakeRect(x, y, bubble.width, height));
  // A pointer on top takes up the first kPointerSize of the height, so the content moves down by
  // as much.
  double contentTop = (direction_ == TipPointDirection::kUp ? kPointerSize : 0) + kPadding;
  content_->setFrame(MakeRect(kPadding, contentTop, content.width, content.height));
  if (content_->superview().get() != this) addSubview(content_);

  if (auto old = catcher_.lock()) old->removeFromSuperview();
  if (dismissTapAnywhere) {
    auto catcher = std::make_shared<TouchCatcher>(area);
    // Weak, so that the catcher in the container does not keep the popover alive.
    std::weak_ptr<View> weak = shared_from_this();
    catcher->onTap = [weak] {
      auto self = std::static_pointer_cast<TipPopover>(weak.lock());
      if (!self || !self->showing_) return;
      self->dismissAnimated(true);
      // Told only for a tap on the catcher; a dismissal from code does not reach the delegate.
      if (auto d = self->delegate.lock()) d->popTipViewWasDismissedByUser(*self);
    };
    container->addSubview(catcher);
    catcher_ = catcher;
  }
  // Added after the catcher to lie above it; the other way round, the catcher would cover the
  // bubble.
  container->addSubview(shared_from_this());
  showing_ = true;
  setNeedsDisplay();
  if (!animated) return;
  if (animation == TipAnimation::kPop) {
    setTransform(MakeScale(0.01, 0.01));
    View::animate(kTipPopoverAnimationSeconds, [this] { setTransform(AffineIdentity()); });
  } else {
    setAlpha(0);
    View::animate(kTipPopoverAnimationSeconds, [this] { setAlpha(1); });
  }
}

void TipPopover::dismissAnimated(bool animated) {
  if (!showing_) return;
  // Cleared before the fade starts, so a second dismissal during it returns early.
  showing_ = false;
  if (auto catcher = catcher_.lock()) catcher->removeFromSuperview();
  catcher_.reset();
  if (!animated) {
    removeFromSuperview();
    return;
  }
  std::weak_ptr<View> weak = shared_from_this();
  setUserInteractionEnabled(false);
  View::animate(kTipPopoverAnimationSeconds, [this] { setAlpha(0); }, [weak](bool) {
    auto self = std::static_pointer_cast<TipPopover>(weak.lock());
    // Shown again during the fade, the popover must stay in the container, so the old completion
    // does nothing.
    if (!self || self->showing_) return;
    self->removeFromSuperview();
    // Undoes the fade's changes so that the same popover can be presented again.
    self->setAlpha(1);
    self->setUserInteractionEnabled(true);
  });
}

void TipPopover::drawRect(BitmapContext& ctx, const Rect&) {
  Rect b = bounds();
  bool up = direction_ == TipPointDirection::kUp;
  Rect bubble = MakeRect(0, up ? kPointerSize : 0, b.size.width, b.size.height - kPointerSize);
  // The pointer's tip relative to the bubble, kept clear of the corners.
  double tipX = std::clamp(tip_.x - frame().origin.x, kCornerRadius + kPointerSize,
                           std::max(kCornerRadius + kPointerSize, b.size.width - kCornerRadius - kPointerSize));
  Path shape;
  // A stroke is centred on its path; the inset of half its width keeps the outer half inside the
  // bounds.
  shape.addRoundedRect(RectInset(bubble, borderWidth / 2, borderWidth / 2), kCornerRadius);
  Path pointer;
  // The base lies a border's width inside the bubble, so the two shapes overlap without a gap.
  double base = up ? bubble.origin.y + borderWidth : RectMaxY(bubble) - borderWidth;
  double apex = up ? borderWidth / 2 : b.size.height - borderWidth / 2;
  pointer.moveTo({tipX - kPointerSize, base});
  pointer.lineTo({tipX, apex});
  pointer.lineTo({tipX + kPointerSize, base});
  pointer.closePath();
  if (borderWidth > 0) {
    StrokePath(ctx, shape, borderColor, borderWidth);
    StrokePath(ctx, pointer, borderColor, borderWidth);
  }
  // Both fills come after both strokes: they cover the border lines where pointer and bubble meet,
  // leaving a single outline around the joined shape.
  FillPath(ctx, shape, bubbleColor);
  FillPath(ctx, pointer, bubbleColor);
}

}  // namespace platform::ui
