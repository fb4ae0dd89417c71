/*
 * Keeps the process-wide list of shown windows and the key window, and delivers touch events to
 * views and gesture recognisers. Showing a window puts a weak entry with a rising order number in
 * the list; hiding takes it out, and VisibleWindows sorts what is left. Touch state is kept per
 * window from the first finger down to the last finger up. In each event the recognisers hear the
 * touches first, because one that recognises can take them away from the views.
 */
#include "platform/ui/window.h"

#include <algorithm>
#include <map>

#include "platform/foundation/main_loop.h"
#include "platform/ui/gesture.h"
#include "platform/ui/screen.h"

namespace platform::ui {

namespace {

struct WindowList {
  std::vector<std::weak_ptr<Window>> windows;
  std::weak_ptr<Window> key;
  // Only ever counts up, so a window that is hidden and shown again gets a higher number and comes
  // in front of others on its level.
  uint64_t order = 0;
};

WindowList& List() {
  static WindowList list;
  return list;
}

void Prune() {
  auto& w = List().windows;
  w.erase(std::remove_if(w.begin(), w.end(), [](const auto& p) { return p.expired(); }), w.end());
}

}  // namespace

// What one touch sequence (first finger down to last finger up) has found.
struct TouchSequence {
  // Keyed by touch identifier. Events and touch sets hold pointers into this map, so an entry must
  // stay until delivery has ended.
  std::map<int, Touch> touches;
  std::map<int, ViewRef> views;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
  std::map<const View*, bool> cancelled;  // views whose touches a recogniser took
};

namespace {
// Keyed by the window's address, so an entry must go when its window does, or a later window at
// the same address would inherit its touches.
std::map<const Window*, TouchSequence>& Sequences() {
  static std::map<const Window*, TouchSequence> sequences;
  return sequences;
}
}  // namespace

// Calls the base version, so a new window starts hidden without touching the list or telling a
// root screen.
Window::Window(const Rect& frame) : View(frame) { View::setHidden(true); }

Window::~Window() {
  Sequences().erase(this);
  // The weak entry has already expired once the destructor runs, so pruning drops this window.
  Prune();
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  makeKeyWindow();
}

void Window::makeKeyWindow() {
  auto self = std::static_pointer_cast<Window>(shared_from_this());
  List().key = self;
}

// An expired key locks to null, which never equals this window.
bool Window::isKeyWindow() const { return List().key.lock().get() == this; }

void Window::setHidden(bool hidden) {
  bool was = isHidden();
  View::setHidden(hidden);
  Prune();
  auto& list = List().windows;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.lock().get() == this; });
  // Showing a window that is already listed keeps its order number, so it does not move to the
  // front.
  if (!hidden && it == list.end()) {
    order_ = ++List().order;
    list.push_back(std::static_pointer_cast<Window>(shared_from_this()));
  } else if (hidden && it != list.end()) {
    list.erase(it);
    // No other window takes over: KeyWindow returns nullptr until some window is made key.
    if (isKeyWindow()) List().key.reset();
  }
  // Runs after the list is up to date, and only on a real change, so repeated calls do not repeat
  // the root screen's appearance calls.
  if (was != hidden) rootVisibilityChanged(!hidden);
}

WindowRef KeyWindow() { return List().key.lock(); }

std::vector<WindowRef> VisibleWindows() {
  Prune();
  std::vector<WindowRef> out;
  for (auto& w : List().windows) {
    if (auto win = w.lock(); win && !win->isHidden()) out.push_back(win);
  }
  std::stable_sort(out.begin(), out.end(), [](const WindowRef& a, const WindowRef& b) {
    // Level decides before order: a window at level 0 shown last still sits behind one at level
    // 1000 shown first.
    if (a->level_ != b->level_) return a->level_ < b->level_;
    return a->order_ < b->order_;
  });
  return out;
}

namespace {

bool IsPressGesture(const GestureRecognizer* g) {
  return dynamic_cast<const TapGestureRecognizer*>(g) || dynamic_cast<const LongPressGestureRecognizer*>(g);
}

// The recognisers that see touches on `hit`: its own and its ancestors',
// leaving a control's taps and presses to the control.
std::vector<std::shared_ptr<GestureRecognizer>> RecognizersFor(const ViewRef& hit) {
  std::vector<std::shared_ptr<GestureRecognizer>> out;
  bool passedControl = false;
  for (ViewRef v = hit; v; v = v->superview()) {
    for (const auto& g : v->gestureRecognizers()) {
      if (!g->isEnabled()) continue;
      if (passedControl && IsPressGesture(g.get())) continue;
      out.push_back(g);
    }
    // Set after this view's own recognisers were taken, so a control keeps its taps and presses;
    // only those of views above it are left out.
    if (v->isControl()) passedControl = true;
  }
  return out;
}

}  // namespace

void Window::sendTouches(const std::vector<Touch>& incoming) {
  // Holds the window until the call returns, so a handler that drops the last outside reference
  // cannot destroy it, and its touch state, midway.
  auto self = std::static_pointer_cast<Window>(shared_from_this());
  TouchSequence& seq = Sequences()[this];
  double now = MainLoop::main().now();

  // Update the touches and find the views of new ones.
  std::map<View*, TouchSet> byView;
  std::vector<std::pair<TouchPhase, View*>> order;
  Event event;
  event.timestamp = now;
  for (const Touch& in : incoming) {
    Touch& t = seq.touches[in.identifier];
    // A new touch has no earlier place and uses its own. One that began at (10, 10) and moved to
    // (10, 30) gets (10, 10) as previous.
    Point previous = in.phase == TouchPhase::kBegan ? in.locationInWindow : t.locationInWindow;
    t = in;
    t.previousLocationInWindow = previous;
    t.timestamp = now;
    t.window = self;
    if (in.phase == TouchPhase::kBegan) {
      ViewRef hit = hitTest(in.locationInWindow, nullptr);
      // The view hit at the start stays the target for the whole touch, even when the finger
      // leaves it.
      seq.views[in.identifier] = hit;
      // Later fingers do not change the recognisers once some were found, even if they land on
      // another view.
      if (hit && seq.recognizers.empty()) seq.recognizers = RecognizersFor(hit);
    }
    t.view = seq.views[in.identifier];
  }
  for (auto& [id, t] : seq.touches) event.allTouches.push_back(&t);

  // Recognisers first, grouped by phase.
  auto touchesIn = [&](TouchPhase phase) {
    TouchSet set;
    for (const Touch& in : incoming) {
      if (in.phase == phase) set.push_back(&seq.touches[in.identifier]);
    }
    return set;
  };
  TouchSet began = touchesIn(TouchPhase::kBegan), moved = touchesIn(TouchPhase::kMoved),
           ended = touchesIn(TouchPhase::kEnded), cancelled = touchesIn(TouchPhase::kCancelled);
  auto recognizers = seq.recognizers;
  for (auto& g : recognizers) {
    if (!began.empty()) g->touchesBegan(began);
    if (!moved.empty()) g->touchesMoved(moved);
    if (!ended.empty()) g->touchesEnded(ended);
    if (!cancelled.empty()) g->touchesCancelled(cancelled);
  }
  // A recogniser counts here only if it both recognised and asks for the views' touches to be
  // cancelled.
  bool taken = std::any_of(recognizers.begin(), recognizers.end(),
                           [](const auto& g) { return g->recognizedInSequence() && g->cancelsTouchesInView; });

  // Then the views.
  for (const Touch& in : incoming) {
    ViewRef view = seq.views[in.identifier];
    if (!view) continue;
    TouchSet one{&seq.touches[in.identifier]};
    // The flag belongs to the view, not the touch: once set, the view hears nothing more until the
    // sequence ends.
    bool& wasCancelled = seq.cancelled[view.get()];
    if (wasCancelled) continue;
    // A touch that begins in this same event is still delivered, so a view is not told of a cancel
    // before its began. A finger lifted as a tap is recognised reaches the view as cancelled, not
    // ended.
    if (taken && in.phase != TouchPhase::kBegan) {
      wasCancelled = true;
      view->touchesCancelled(one, event);
      continue;
    }
    switch (in.phase) {
      case TouchPhase::kBegan: view->touchesBegan(one, event); break;
      case TouchPhase::kMoved:
      case TouchPhase::kStationary: view->touchesMoved(one, event); break;
      case TouchPhase::kEnded: view->touchesEnded(one, event); break;
      case TouchPhase::kCancelled: view->touchesCancelled(one, event); break;
    }
  }

  // Forget finished touches; end the sequence when none is left.
  for (const Touch& in : incoming) {
    if (in.phase == TouchPhase::kEnded || in.phase == TouchPhase::kCancelled) {
      seq.touches.erase(in.identifier);
      seq.views.erase(in.identifier);
    }
  }
  // With two fingers down, lifting one keeps the recognisers and cancelled flags; they are reset
  // only when the second goes. The reference `seq` is dead after the erase.
  if (seq.touches.empty()) {
    for (auto& g : seq.recognizers) g->reset();
    Sequences().erase(this);
  }
}

}  // namespace platform::ui
