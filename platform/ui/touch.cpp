/*
 * Maps a touch's window points into a view's own space; with no view, the window point comes back
 * as it is.
 */
#include "platform/ui/touch.h"

#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace platform::ui {

Point Touch::locationInView(const View* view) const {
  return view ? view->convertPointFrom(locationInWindow, nullptr) : locationInWindow;
}

Point Touch::previousLocationInView(const View* view) const {
  return view ? view->convertPointFrom(previousLocationInWindow, nullptr) : previousLocationInWindow;
}

}  // namespace platform::ui
