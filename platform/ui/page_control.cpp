/*
 * Draws a centred row of dots for the pages and turns a tap into a step of one page, keeping the
 * current index within range throughout.
 */
#include "platform/ui/page_control.h"

#include <algorithm>

#include "platform/foundation/path.h"

namespace platform::ui {

namespace {
constexpr double kDot = 7, kPitch = 16;
}

void PageControl::setNumberOfPages(int pages) {
  pages_ = std::max(0, pages);
  // Setting the page again pulls it back into range when the count shrinks: page 4 of 5 becomes 2
  // when 3 pages remain.
  setCurrentPage(current_);
}

void PageControl::setCurrentPage(int page) {
  current_ = pages_ == 0 ? 0 : std::clamp(page, 0, pages_ - 1);
  setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages) {
  // Three pages take 2 * 16 + 7 = 39 points; the last dot has no gap after it.
  return {pages > 0 ? (pages - 1) * kPitch + kDot : 0, 37};
}

void PageControl::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  if (pages_ == 0 || (hidesForSinglePage && pages_ == 1)) return;
  Rect b = bounds();
  double width = sizeForNumberOfPages(pages_).width;
  double x = RectMidX(b) - width / 2, y = RectMidY(b) - kDot / 2;
  for (int i = 0; i < pages_; ++i) {
    Path dot;
    dot.addEllipseInRect(MakeRect(x + i * kPitch, y, kDot, kDot));
    FillPath(ctx, dot, i == current_ ? currentPageIndicatorTintColor : pageIndicatorTintColor);
  }
}

void PageControl::touchesEnded(const TouchSet& touches, const Event& event) {
  // Read before the base class handles the touch, since that may end tracking.
  bool tracking = isTracking();
  Control::touchesEnded(touches, event);
  if (!tracking || touches.empty() || !isEnabled()) return;
  Point p = touches.front()->locationInView(this);
  if (!RectContainsPoint(bounds(), p)) return;
  int page = current_ + (p.x < RectMidX(bounds()) ? -1 : 1);
  page = std::clamp(page, 0, std::max(0, pages_ - 1));
  // A tap past the first or last page sends no event.
  if (page == current_) return;
  setCurrentPage(page);
  sendActionsForControlEvents(kControlEventValueChanged);
}

}  // namespace platform::ui
