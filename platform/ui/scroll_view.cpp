/*
 * Scrolls by moving the origin of the view's bounds, and zooms by transforming the view that the
 * delegate names. A drag arrives in handlePan, which moves the content through setContentOffset
 * and on release asks settledOffset where it should rest. A pinch arrives in handlePinch, which
 * scales through applyZoom and then corrects the offset. Delayed endings are posted to the main
 * loop with this view as their target, so that a new drag or the destructor can cancel them.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/main_loop.h"

namespace platform::ui {

namespace {

// A swipe faster than this (points a second) moves a page on.
constexpr double kPageFlickVelocity = 200;
// How far momentum carries the content: velocity x this, in seconds.
constexpr double kMomentumSeconds = 0.25;

// lo wins when the range is inverted: Clamp(5, 0, -3) gives 0.
double Clamp(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

ScrollView::ScrollView(const Rect& frame)
    : View(frame),
      pan_(std::make_shared<PanGestureRecognizer>()),
      pinch_(std::make_shared<PinchGestureRecognizer>()) {
  pan_->maximumNumberOfTouches = 1;
  setClipsToBounds(true);
}

// shared_from_this needs an owning shared_ptr, which does not exist yet in the constructor, so the
// recognizers are attached on the first move into a superview or window.
void ScrollView::didMoveToSuperview() { attachRecognizers(); }
void ScrollView::didMoveToWindow() { attachRecognizers(); }

// The delayed blocks capture a bare this and must not run once the view is gone.
ScrollView::~ScrollView() { MainLoop::main().cancelAllForTarget(this); }

void ScrollView::attachRecognizers() {
  // Both hooks lead here, and again whenever the view moves; without the flag each pan would be
  // handled several times.
  if (recognizersAttached_) return;
  recognizersAttached_ = true;
  std::weak_ptr<View> weak = shared_from_this();
  pan_->addTarget(std::weak_ptr<void>(weak.lock()), [this](GestureRecognizer& g) { handlePan(g); });
  pinch_->addTarget(std::weak_ptr<void>(weak.lock()), [this](GestureRecognizer& g) { handlePinch(g); });
  addGestureRecognizer(pan_);
  addGestureRecognizer(pinch_);
  pan_->setEnabled(scrollEnabled_);
}

void ScrollView::setScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  pan_->setEnabled(enabled);
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// Never below the minimum, so content smaller than the view stays at its start. With no insets and
// a height of 568, content 1000 high gives 432, and content 300 high gives 0 rather than -268.
Point ScrollView::maximumContentOffset() const {
  Size size = bounds().size;
  Point lo = minimumContentOffset();
  return {std::max(lo.x, contentSize_.width + contentInset_.right - size.width),
          std::max(lo.y, contentSize_.height + contentInset_.bottom - size.height)};
}

// Takes the offset unclamped, which handlePan needs to pull the content past its ends. The
// delegate is told on every call, even when the offset stays the same.
void ScrollView::setContentOffset(const Point& offset, bool animated) {
  Rect b = bounds();
  bool moved = b.origin != offset;
  b.origin = offset;
  if (animated) {
    View::animate(kSettleSeconds, [&] { setBounds(b); });
  } else {
    setBounds(b);
  }
  // The origin alone does not mark layout; tables lay out their rows per offset.
  if (moved) setNeedsLayout();
  didChangeContentOffset();
  if (auto d = liveDelegate()) d->scrollViewDidScroll(*this);
  if (animated) {
    MainLoop::main().postDelayed(kSettleSeconds, [this] {
      if (auto d = liveDelegate()) d->scrollViewDidEndScrollingAnimation(*this);
    }, this);
  }
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  // Moves no further than needed: with height 400 and offset 100, a rect from 480 to 540 ends 40
  // below the visible 500, so the offset becomes 140.
  Rect b = bounds();
  Point o = b.origin;
  if (rect.origin.x < o.x) o.x = rect.origin.x;
  else if (rect.origin.x + rect.size.width > o.x + b.size.width) o.x = rect.origin.x + rect.size.width - b.size.width;
  if (rect.origin.y < o.y) o.y = rect.origin.y;
  else if (rect.origin.y + rect.size.height > o.y + b.size.height) o.y = rect.origin.y + rect.size.height - b.size.height;
  Point lo = minimumContentOffset(), hi = maximumContentOffset();
  o = {Clamp(o.x, lo.x, hi.x), Clamp(o.y, lo.y, hi.y)};
  if (o != b.origin) setContentOffset(o, animated);
}

Point ScrollView::settledOffset(const Point& offset, const Point& velocity) const {
  Point lo = minimumContentOffset(), hi = maximumContentOffset();
  Point target = offset;
  if (pagingEnabled) {
    Size page = bounds().size;
    // For pages of 320, a drag from 320 to 350 released slowly rounds back to page 1 (320);
    // released at -300 it goes to page 2 (640). A page size of 0 would divide by zero, so the
    // value is returned as it is.
    auto settle = [](double value, double start, double v, double pageSize) {
      if (pageSize <= 0) return value;
      double startPage = std::round(start / pageSize);
      double page = std::round(value / pageSize);
      // A flick moves one page on from where the drag began.
      if (v <= -kPageFlickVelocity) page = startPage + 1;
      if (v >= kPageFlickVelocity) page = startPage - 1;
      return page * pageSize;
    };
    // The velocity is the finger's: moving left (negative) shows the next page.
    target.x = settle(offset.x, dragStartOffset_.x, velocity.x, page.width);
    target.y = settle(offset.y, dragStartOffset_.y, velocity.y, page.height);
  } else {
    // The content moves against the offset: from 100, a finger speed of -400 carries it to 200.
    target.x -= velocity.x * kMomentumSeconds;
    target.y -= velocity.y * kMomentumSeconds;
  }
  // Also brings content that was pulled past an end back to that end.
  return {Clamp(target.x, lo.x, hi.x), Clamp(target.y, lo.y, hi.y)};
}

int ScrollView::addDragEndObserver(std::function<void(ScrollView&)> observer) {
  dragEndObservers_.emplace_back(++nextObserverId_, std::move(observer));
  return nextObserverId_;
}

void ScrollView::removeDragEndObserver(int id) {
  std::erase_if(dragEndObservers_, [id](const auto& entry) { return entry.first == id; });
}

void ScrollView::handlePan(GestureRecognizer& g) {
  auto delegate = liveDelegate();
  Point t = pan_->translationInView(this);
  switch (g.state()) {
    case GestureState::kBegan: {
      // Drops endings still pending from an earlier scroll or zoom; an old one would otherwise
      // clear decelerating_ or report an end in the middle of this drag.
      MainLoop::main().cancelAllForTarget(this);
      decelerating_ = false;
      dragging_ = true;
      dragStartOffset_ = contentOffset();
      lockedAxis_ = 0;
      // 1 keeps the drag horizontal and 2 vertical, fixed until the next drag begins; a tie goes
      // to horizontal.
      if (directionalLockEnabled) lockedAxis_ = std::fabs(t.x) >= std::fabs(t.y) ? 1 : 2;
      didBeginDrag();
      if (delegate) delegate->scrollViewWillBeginDragging(*this);
      [[fallthrough]];
    }
    case GestureState::kChanged: {
      Size size = bounds().size;
      bool canX = alwaysBounceHorizontal || contentSize_.width + contentInset_.left + contentInset_.right > size.width;
      bool canY = alwaysBounceVertical || contentSize_.height + contentInset_.top + contentInset_.bottom > size.height;
      if (lockedAxis_ == 1) canY = false;
      if (lockedAxis_ == 2) canX = false;
      Point lo = minimumContentOffset(), hi = maximumContentOffset();
      // Works from the offset at the drag's start and the whole translation, so the halving past
      // an end does not build up between calls. With low 0 and start 10, a finger moved by 50
      // gives v = -40 and an offset of -20.
      auto follow = [&](double start, double delta, double low, double high, bool can) {
        if (!can) return start;
        double v = start - delta;
        if (!bounces) return Clamp(v, low, high);
        // Past either end the content follows the finger at half speed.
        if (v < low) return low - (low - v) / 2;
        if (v > high) return high + (v - high) / 2;
        return v;
      };
      setContentOffset({follow(dragStartOffset_.x, t.x, lo.x, hi.x, canX),
                        follow(dragStartOffset_.y, t.y, lo.y, hi.y, canY)});
      break;
    }
    case GestureState::kEnded:
    case GestureState::kCancelled: {
      if (!dragging_) break;
      dragging_ = false;
      Point v = pan_->velocityInView(this);
      if (lockedAxis_ == 1) v.y = 0;
      if (lockedAxis_ == 2) v.x = 0;
      didEndDrag();
      // Loops over a copy, so an observer may add or remove observers, itself included.
      for (auto observers = dragEndObservers_; auto& [id, observer] : observers) observer(*this);
      Point target = settledOffset(contentOffset(), v);
      bool decelerate = target != contentOffset();
      if (delegate) delegate->scrollViewDidEndDragging(*this, decelerate);
      if (!decelerate) break;
      decelerating_ = true;
      setContentOffset(target, false);
      View::animate(kSettleSeconds, [] {});
      MainLoop::main().postDelayed(kSettleSeconds, [this] {
        decelerating_ = false;
        if (auto d = liveDelegate()) d->scrollViewDidEndDecelerating(*this);
      }, this);
      break;
    }
    default: break;
  }
}

void ScrollView::applyZoom(double scale) {
  auto delegate = liveDelegate();
  ViewRef view = delegate ? delegate->viewForZoomingInScrollView(*this) : nullptr;
  zoomScale_ = scale;
  if (!view) return;
  Size size = view->bounds().size;
  // The bounds keep the unscaled size, so repeated zooms do not compound. The centre at half the
  // scaled size keeps the top left corner at the content's origin: 200 x 100 at scale 2 is centred
  // at (200, 100) in content of 400 x 200.
  view->setTransform(MakeScale(scale, scale));
  view->setCenter({size.width * scale / 2, size.height * scale / 2});
  contentSize_ = {size.width * scale, size.height * scale};
  delegate->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(double scale, bool animated) {
  scale = Clamp(scale, minimumZoomScale, std::max(minimumZoomScale, maximumZoomScale));
  if (animated) {
    View::animate(kSettleSeconds, [&] { applyZoom(scale); });
    MainLoop::main().postDelayed(kSettleSeconds, [this] {
      auto d = liveDelegate();
      ViewRef view = d ? d->viewForZoomingInScrollView(*this) : nullptr;
      if (d) d->scrollViewDidEndZooming(*this, view.get(), zoomScale_);
    }, this);
  } else {
    applyZoom(scale);
  }
}

void ScrollView::zoomToRect(const Rect& rect, bool animated) {
  Size size = bounds().size;
  if (rect.size.width <= 0 || rect.size.height <= 0) return;
  // The smaller ratio fits the whole rect: 160 x 142 in a view of 320 x 568 gives 2 and 4, so 2.
  double scale = std::min(size.width / rect.size.width, size.height / rect.size.height);
  setZoomScale(scale, animated);
  // Read back because setZoomScale may have clamped the scale asked for.
  double s = zoomScale_;
  Point lo = minimumContentOffset(), hi = maximumContentOffset();
  Point o{(rect.origin.x + rect.size.width / 2) * s - size.width / 2,
          (rect.origin.y + rect.size.height / 2) * s - size.height / 2};
  setContentOffset({Clamp(o.x, lo.x, hi.x), Clamp(o.y, lo.y, hi.y)});
}

void ScrollView::handlePinch(GestureRecognizer& g) {
  auto delegate = liveDelegate();
  ViewRef view = delegate ? delegate->viewForZoomingInScrollView(*this) : nullptr;
  if (!view) return;
  switch (g.state()) {
    case GestureState::kBegan:
      zooming_ = true;
      pinchStartScale_ = zoomScale_;
      [[fallthrough]];
    case GestureState::kChanged: {
      // Keep the content point under the fingers where it is.
      Point inView = g.locationInView(this);
      Point offset = contentOffset();
      double old = zoomScale_;
      // The recognizer's scale is multiplied by the zoom at the pinch's start, not the current
      // one, which already contains it.
      applyZoom(Clamp(pinchStartScale_ * pinch_->scale, minimumZoomScale, std::max(minimumZoomScale, maximumZoomScale)));
      double ratio = old > 0 ? zoomScale_ / old : 1;
      Point local{inView.x - offset.x, inView.y - offset.y};
      // Read after applyZoom, which changes the content size. Going from scale 1 to 2 with offset
      // 100 and the fingers at content x 200, the point moves to 400 and the offset to 300, still
      // 100 from the edge.
      Point lo = minimumContentOffset(), hi = maximumContentOffset();
      setContentOffset({Clamp(inView.x * ratio - local.x, lo.x, hi.x), Clamp(inView.y * ratio - local.y, lo.y, hi.y)});
      break;
    }
    case GestureState::kEnded:
    case GestureState::kCancelled:
      if (!zooming_) break;
      zooming_ = false;
      delegate->scrollViewDidEndZooming(*this, view.get(), zoomScale_);
      break;
    default: break;
  }
}

}  // namespace platform::ui
