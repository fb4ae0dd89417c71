// Touches and touch events as views and gesture recognisers receive them.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/geometry.h"

namespace platform::ui {

class View;
class Window;

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCancelled };

struct Touch {
  int identifier = 0;  // the same for one finger from down to up
  TouchPhase phase = TouchPhase::kBegan;
  Point locationInWindow;
  Point previousLocationInWindow;
  int tapCount = 1;
  double timestamp = 0;  // loop time
  std::weak_ptr<View> view;      // the view the touch began in
  std::weak_ptr<Window> window;

  // The location in `view`'s bounds space (nullptr: the window's).
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;
};

using TouchSet = std::vector<const Touch*>;

struct Event {
  TouchSet allTouches;
  double timestamp = 0;
};

}  // namespace platform::ui
