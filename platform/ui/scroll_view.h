// Scroll views: a view whose bounds origin is the content offset, moved by a
// drag (its pan recogniser) or in code, and whose content may zoom (its
// pinch recogniser, or setZoomScale / zoomToRect).
//
// A drag tells the delegate, in order: will-begin-dragging, did-scroll for
// each move, did-end-dragging (with whether it will decelerate), then, after
// the settling animation (kSettleSeconds on the loop's clock), did-end-
// decelerating. The settled offset lies within the scrollable range; with
// paging it is a whole page. Animated changes take their end values at once
// and report their end after kSettleSeconds.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/gesture.h"
#include "platform/ui/view.h"

namespace platform::ui {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
  virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
  virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) {}
  // The view that zooms; nullptr (the default) turns zooming off.
  virtual ViewRef viewForZoomingInScrollView(ScrollView& /*scrollView*/) { return nullptr; }
  virtual void scrollViewDidZoom(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndZooming(ScrollView& /*scrollView*/, View* /*view*/, double /*scale*/) {}
};

class ScrollView : public View {
 public:
  // How long settling, animated offsets and animated zooms take.
  static constexpr double kSettleSeconds = 0.3;

  explicit ScrollView(const Rect& frame = {});
  ~ScrollView() override;
  std::string className() const override { return "ScrollView"; }
  // The recognisers join the view once it is in a tree; subclasses that
  // override these call them.
  void didMoveToSuperview() override;
  void didMoveToWindow() override;

  std::weak_ptr<ScrollViewDelegate> delegate;

  // ---- Content ----
  Size contentSize() const { return contentSize_; }
  void setContentSize(const Size& size) { contentSize_ = size; }
  Point contentOffset() const { return bounds().origin; }
  // Moves the content (no clamping) and tells the delegate did-scroll. Animated:
  // records a "bounds" animation and reports did-end-scrolling-animation later.
  void setContentOffset(const Point& offset, bool animated = false);
  EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& inset) { contentInset_ = inset; }
  // The offsets a drag settles between (inset included).
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  // Scrolls the least so that `rect` (content space) is visible.
  void scrollRectToVisible(const Rect& rect, bool animated);

  // ---- Behaviour ----
  bool bounces = true;
  bool alwaysBounceVertical = false;
  bool alwaysBounceHorizontal = false;
  bool pagingEnabled = false;
  bool directionalLockEnabled = false;
  bool showsHorizontalScrollIndicator = true;
  bool showsVerticalScrollIndicator = true;
  bool scrollsToTop = true;
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);
  // Records a flash of the indicators (the count is what tests see).
  void flashScrollIndicators() { ++flashCount_; }
  int scrollIndicatorFlashCount() const { return flashCount_; }

  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }

  // ---- Zoom ----
  double minimumZoomScale = 1;
  double maximumZoomScale = 1;
  double zoomScale() const { return zoomScale_; }
  // Clamps to the limits, scales the zooming view about its top left corner
  // and makes the content its scaled size; tells the delegate did-zoom, and,
  // when animated, did-end-zooming after kSettleSeconds.
  void setZoomScale(double scale, bool animated = false);
  // Zooms so that `rect` (in the zooming view's unscaled space) fills the
  // view, within the limits, and centres it.
  void zoomToRect(const Rect& rect, bool animated);
  bool isZooming() const { return zooming_; }

  // Observers of a drag being let go, called before the delegate hears it
  // and before the content settles (the offset may still lie past an end).
  // Returns an id for removeDragEndObserver.
  int addDragEndObserver(std::function<void(ScrollView&)> observer);
  void removeDragEndObserver(int id);

  const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
  const std::shared_ptr<PinchGestureRecognizer>& pinchGestureRecognizer() const { return pinch_; }

 protected:
  // Called after each change of the offset (before the delegate hears it).
  virtual void didChangeContentOffset() {}
  // Called when a drag begins, and when it is let go (before settling).
  virtual void didBeginDrag() {}
  virtual void didEndDrag() {}

 private:
  void handlePan(GestureRecognizer& g);
  void handlePinch(GestureRecognizer& g);
  Point settledOffset(const Point& offset, const Point& velocity) const;
  std::shared_ptr<ScrollViewDelegate> liveDelegate() const { return delegate.lock(); }
  void applyZoom(double scale);
  void attachRecognizers();

  Size contentSize_;
  EdgeInsets contentInset_;
  bool scrollEnabled_ = true;
  int flashCount_ = 0;
  bool dragging_ = false;
  bool decelerating_ = false;
  bool zooming_ = false;
  double zoomScale_ = 1;
  double pinchStartScale_ = 1;
  Point dragStartOffset_;
  int lockedAxis_ = 0;  // 0 none, 1 horizontal, 2 vertical
  std::vector<std::pair<int, std::function<void(ScrollView&)>>> dragEndObservers_;
  int nextObserverId_ = 0;
  std::shared_ptr<PanGestureRecognizer> pan_;
  std::shared_ptr<PinchGestureRecognizer> pinch_;
  bool recognizersAttached_ = false;
};

}  // namespace platform::ui
