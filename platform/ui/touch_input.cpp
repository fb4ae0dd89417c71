/*
 * Makes touches out of screen points, sends them to a window and runs the main loop between them.
 * Each gesture picks its window once, at its first point, and keeps sending there even when later
 * points leave that window. PressDown, PressMove and PressUp span separate calls, so they share a
 * map from finger id to window. ScrollAt sends no touches and sets the content offset itself,
 * while TapTitle searches with FindViewsByTitle and then goes through TapAt.
 */
#include "platform/ui/touch_input.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/main_loop.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/window.h"

#include <map>

namespace platform::ui {

namespace {

constexpr double kTapSeconds = 0.05;

// Ids start at 1, which leaves 0 free as PressDown's answer for no window.
int NextTouchId() {
  static int id = 0;
  return ++id;
}

// The frontmost visible window containing `screenPoint`, and the point in its space.
WindowRef WindowAt(const Point& screenPoint, Point* inWindow) {
  auto windows = VisibleWindows();
  // Walks from the last window back, so the last one listed wins. A window with interaction off is
  // passed over and the one behind it may take the point.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    Point p = (*it)->layer().pointFromSuperlayer(screenPoint);
    if (!(*it)->isUserInteractionEnabled() || !RectContainsPoint((*it)->bounds(), p)) continue;
    *inWindow = p;
    return *it;
  }
  return nullptr;
}

Touch MakeTouch(int id, TouchPhase phase, const WindowRef& window, const Point& screenPoint, int tapCount) {
  Touch t;
  t.identifier = id;
  t.phase = phase;
  t.locationInWindow = window->layer().pointFromSuperlayer(screenPoint);
  t.tapCount = tapCount;
  return t;
}

// Moves the clock as a finger would take, running what falls due.
void Wait(double seconds) {
  // Work that is already due runs before the clock moves, so the effects of the touch just sent
  // come ahead of any timers.
  MainLoop::main().runUntilIdle();
  if (seconds > 0) MainLoop::main().advance(seconds);
}

bool Tap(const Point& point, int tapCount) {
  Point local;
  WindowRef window = WindowAt(point, &local);
  if (!window) return false;
  int id = NextTouchId();
  window->sendTouches({MakeTouch(id, TouchPhase::kBegan, window, point, tapCount)});
  Wait(kTapSeconds);
  window->sendTouches({MakeTouch(id, TouchPhase::kEnded, window, point, tapCount)});
  MainLoop::main().runUntilIdle();
  return true;
}

std::string LastPathComponent(const std::string& name) {
  auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool Matches(const View& view, const std::string& title) {
  if (view.displayedText() == title) return true;
  std::string image = view.displayedImageName();
  // An image named "icons/close" matches both that name and "close". The empty check keeps a view
  // without an image from matching an empty title here.
  return !image.empty() && (image == title || LastPathComponent(image) == title);
}

bool Visible(const View& view) {
  for (auto v = view.shared_from_this(); v; v = v->superview()) {
    if (v->isHidden() || v->alpha() < 0.01) return false;
  }
  return true;
}

void Collect(const ViewRef& view, const std::string& title, std::vector<ViewRef>* out) {
  // Leaving here skips the whole subtree, since nothing inside a hidden or nearly clear view can
  // be seen.
  if (view->isHidden() || view->alpha() < 0.01) return;
  if (Matches(*view, title)) out->push_back(view);
  for (const auto& sub : view->subviews()) Collect(sub, title, out);
}

// The screen point at the centre of `view`.
Point ScreenCentre(const View& view) {
  Rect b = view.bounds();
  Point inWindow = view.convertPointTo({RectMidX(b), RectMidY(b)}, nullptr);
  auto window = view.window();
  return window ? window->layer().pointToSuperlayer(inWindow) : inWindow;
}

}  // namespace

bool TapAt(const Point& point) { return Tap(point, 1); }

bool DoubleTapAt(const Point& point) {
  if (!Tap(point, 1)) return false;
  Wait(0.1);
  // The second tap has a new touch id and a tap count of 2, and looks up its window again because
  // the first may have changed what is in front.
  return Tap(point, 2);
}

bool LongPressAt(const Point& point, double seconds) {
  Point local;
  WindowRef window = WindowAt(point, &local);
  if (!window) return false;
  int id = NextTouchId();
  window->sendTouches({MakeTouch(id, TouchPhase::kBegan, window, point, 1)});
  Wait(std::max(0.0, seconds));
  window->sendTouches({MakeTouch(id, TouchPhase::kEnded, window, point, 1)});
  MainLoop::main().runUntilIdle();
  return true;
}

bool DragFrom(const Point& from, const Point& to, double seconds) {
  Point local;
  WindowRef window = WindowAt(from, &local);
  if (!window) return false;
  const int steps = 10;
  int id = NextTouchId();
  window->sendTouches({MakeTouch(id, TouchPhase::kBegan, window, from, 1)});
  for (int i = 1; i <= steps; ++i) {
    Wait(std::max(0.0, seconds) / steps);
    // A drag from x 0 to 100 moves to 10, 20 and so on up to 100, so the finger is already at its
    // goal when it lifts. At 0.3 s each step waits 0.03 s first.
    Point p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    window->sendTouches({MakeTouch(id, TouchPhase::kMoved, window, p, 1)});
  }
  window->sendTouches({MakeTouch(id, TouchPhase::kEnded, window, to, 1)});
  MainLoop::main().runUntilIdle();
  return true;
}

bool PinchAt(const Point& center, double scale, double seconds, double startDistance) {
  Point local;
  WindowRef window = WindowAt(center, &local);
  if (!window) return false;
  const int steps = 10;
  int a = NextTouchId(), b = NextTouchId();
  // Both fingers travel in one sendTouches call and keep their ids throughout, each half the
  // distance from the centre along the x axis.
  auto pair = [&](double distance, TouchPhase phase) {
    Point pa{center.x - distance / 2, center.y}, pb{center.x + distance / 2, center.y};
    window->sendTouches({MakeTouch(a, phase, window, pa, 1), MakeTouch(b, phase, window, pb, 1)});
  };
  pair(startDistance, TouchPhase::kBegan);
  for (int i = 1; i <= steps; ++i) {
    Wait(std::max(0.0, seconds) / steps);
    // The distance grows evenly: from 100 with scale 2 it goes 110, 120 and so on to 200.
    pair(startDistance * (1 + (scale - 1) * i / steps), TouchPhase::kMoved);
  }
  pair(startDistance * scale, TouchPhase::kEnded);
  MainLoop::main().runUntilIdle();
  return true;
}

namespace {

// The windows the held fingers went down in.
std::map<int, std::weak_ptr<Window>>& HeldFingers() {
  // The references are weak, so a held finger does not keep a closed window alive.
  static std::map<int, std::weak_ptr<Window>> fingers;
  return fingers;
}

void SendHeld(int finger, TouchPhase phase, const Point& point) {
  auto& fingers = HeldFingers();
  auto it = fingers.find(finger);
  if (it == fingers.end()) return;
  WindowRef window = it->second.lock();
  // The finger is forgotten before its lift is delivered, and also when its window is gone, so a
  // second lift does nothing.
  if (phase == TouchPhase::kEnded) fingers.erase(it);
  if (!window) return;
  window->sendTouches({MakeTouch(finger, phase, window, point, 1)});
  MainLoop::main().runUntilIdle();
}

}  // namespace

int PressDown(const Point& point) {
  Point local;
  WindowRef window = WindowAt(point, &local);
  if (!window) return 0;
  int id = NextTouchId();
  HeldFingers()[id] = window;
  window->sendTouches({MakeTouch(id, TouchPhase::kBegan, window, point, 1)});
  MainLoop::main().runUntilIdle();
  return id;
}

void PressMove(int finger, const Point& point) { SendHeld(finger, TouchPhase::kMoved, point); }

void PressUp(int finger, const Point& point) { SendHeld(finger, TouchPhase::kEnded, point); }

bool ScrollAt(const Point& point, double dx, double dy) {
  Point local;
  WindowRef window = WindowAt(point, &local);
  if (!window) return false;
  for (ViewRef v = window->hitTest(local, nullptr); v; v = v->superview()) {
    auto scroll = std::dynamic_pointer_cast<ScrollView>(v);
    // A scroll view with scrolling off is passed over in favour of one further out.
    if (!scroll || !scroll->isScrollEnabled()) continue;
    Point lo = scroll->minimumContentOffset(), hi = scroll->maximumContentOffset();
    Point from = scroll->contentOffset();
    // The upper limit can lie below the lower one, and std::clamp needs them in order: limits of 0
    // and -50 are taken as 0 and 0.
    Point to{std::clamp(from.x + dx, lo.x, std::max(lo.x, hi.x)), std::clamp(from.y + dy, lo.y, std::max(lo.y, hi.y))};
    // The search ends at this scroll view even when it cannot move; an outer one is not tried.
    if (to.x == from.x && to.y == from.y) return false;
    scroll->setContentOffset(to);
    MainLoop::main().runUntilIdle();
    return true;
  }
  return false;
}

std::vector<ViewRef> FindViewsByTitle(const std::string& title) {
  std::vector<ViewRef> found;
  auto windows = VisibleWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    std::vector<ViewRef> inWindow;
    Collect(*it, title, &inWindow);
    for (auto& v : inWindow) {
      if (!Visible(*v)) continue;
      // Only views a finger at their centre would reach (or reach through a subview).
      Point centre = ScreenCentre(*v);
      Point local;
      WindowRef top = WindowAt(centre, &local);
      // Another window in front of the centre hides the view from a finger.
      if (top != *it) continue;
      ViewRef hit = top->hitTest(local, nullptr);
      // The hit may be a part inside the view, or a container that takes touches for it, as when a
      // label has interaction off.
      if (!hit || !(hit->isDescendantOf(v.get()) || v->isDescendantOf(hit.get()))) continue;
      found.push_back(v);
    }
  }
  // Centres within half a point in height count as one row and go by x. Full ties keep the order
  // found, with a parent ahead of its subviews.
  std::stable_sort(found.begin(), found.end(), [](const ViewRef& a, const ViewRef& b) {
    Point pa = ScreenCentre(*a), pb = ScreenCentre(*b);
    if (std::fabs(pa.y - pb.y) > 0.5) return pa.y < pb.y;
    return pa.x < pb.x;
  });
  return found;
}

bool TapTitle(const std::string& title, size_t index) {
  auto views = FindViewsByTitle(title);
  if (index >= views.size()) return false;
  return TapAt(ScreenCentre(*views[index]));
}

}  // namespace platform::ui
