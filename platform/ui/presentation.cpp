// Presenting a screen over the whole window, and dismissing it.
#include "platform/ui/screen_transition.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace platform::ui {

namespace {

// Only a loaded view is asked for its window; a screen with no view, or one outside a window, gets
// the key window.
WindowRef WindowOf(const ViewControllerRef& vc) {
  if (vc && vc->isViewLoaded()) {
    if (auto w = vc->view()->window()) return w;
  }
  return KeyWindow();
}

// Moves `view` down by `from`, then slides it to `to` below its place over the
// transition's duration, then runs `done`.
void Slide(const ViewRef& view, double from, double to, std::function<void(bool)> done) {
  // Both offsets count from the centre read here. Presenting in a window 568 high passes 568 and
  // 0: a centre at y 284 starts at 852 and ends back at 284. Dismissing passes 0 and the height.
  Point c = view->center();
  view->setCenter({c.x, c.y + from});
  View::animate(kScreenTransitionDuration, 0, kAnimationCurveEaseInOut, [&] {
    view->setCenter({c.x, c.y + to});
  }, std::move(done));
}

}  // namespace

void ViewController::presentViewController(const ViewControllerRef& controller, bool animated,
                                           std::function<void()> completion) {
  if (!controller) return;
  auto self = shared_from_this();
  // The chain of screens is read inside the body, so it is the one in place when the transition
  // runs. Every path has to reach EndScreenTransition, either at the early return or through
  // finish.
  RunScreenTransition([self, controller, animated, completion] {
    // The new screen goes on top of the chain: if A presents B and B presents C, asking A to
    // present D makes C its presenter.
    auto presenter = self->outermost();
    while (presenter->presented_) presenter = presenter->presented_;
    // A screen already at the top or already presented is left as it is, and completion is not
    // called.
    if (controller == presenter || controller->presenting_.lock()) {
      EndScreenTransition();
      return;
    }
    WindowRef window = WindowOf(presenter);
    ViewRef pv = presenter->isViewLoaded() ? presenter->view() : nullptr;
    presenter->presented_ = controller;
    controller->presenting_ = presenter;
    // Appearance calls are made only when the presenter is itself on screen; finish uses the same
    // flag, so begin and end calls stay paired.
    bool live = window && (presenter->isAppeared() || presenter->isAppearing());
    if (live) presenter->beginAppearanceTransition(false, animated);
    if (window) {
      ViewRef cv = controller->view();
      cv->setFrame(window->bounds());
      window->addSubview(cv);
    }
    if (live) {
      controller->beginAppearanceTransition(true, animated);
      controller->layoutViewIfNeeded();
    }
    auto finish = [presenter, controller, pv, window, live, completion](bool) {
      // The covered view stays in the window until the slide ends, as it is visible until then,
      // and is taken out only if this presentation still holds.
      if (pv && window && pv->superview() == window && presenter->presented_ == controller) pv->removeFromSuperview();
      if (live) {
        presenter->endAppearanceTransition();
        controller->endAppearanceTransition();
      }
      if (completion) completion();
      EndScreenTransition();
    };
    if (animated && live) {
      Slide(controller->view(), window->bounds().size.height, 0, finish);
    } else {
      finish(true);
    }
  });
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
  auto self = shared_from_this();
  RunScreenTransition([self, animated, completion] {
    auto out = self->outermost();
    ViewControllerRef presenter, presented;
    // A screen that presents another dismisses that one; otherwise it dismisses itself. With A
    // presenting B, the call on either removes B. With C on top of B, the call on A removes both,
    // and the call on B removes only C.
    if (out->presented_) {
      presenter = out;
      presented = out->presented_;
    } else if (auto p = out->presenting_.lock()) {
      presenter = p;
      presented = out;
    } else {
      EndScreenTransition();
      return;
    }
    // Screens presented above the one dismissed go with it, unseen.
    for (auto above = presented->presented_; above; above = above->presented_) {
      if (above->isViewLoaded()) above->view()->removeFromSuperview();
      above->presenting_.reset();
    }
    // Comes after the walk above, which starts from this link and needs the chain intact.
    presented->presented_.reset();
    WindowRef window = WindowOf(presented);
    ViewRef cv = presented->isViewLoaded() ? presented->view() : nullptr;
    bool live = window && (presented->isAppeared() || presented->isAppearing());
    if (live) presented->beginAppearanceTransition(false, animated);
    if (window) {
      ViewRef pv = presenter->view();
      pv->setFrame(window->bounds());
      if (cv && cv->superview() == window) {
        // Goes below the leaving view, so the slide uncovers it.
        window->insertSubviewBelow(pv, cv.get());
      } else if (pv->superview() != window) {
        window->addSubview(pv);
      }
    }
    if (live) {
      presenter->beginAppearanceTransition(true, animated);
      LayoutVisibleScreens();
    }
    auto finish = [presenter, presented, cv, live, completion](bool) {
      if (cv) cv->removeFromSuperview();
      // The links are cut only here, so the pair still counts as presented during the slide; the
      // captured references keep both screens alive for the end calls.
      presenter->presented_.reset();
      presented->presenting_.reset();
      if (live) {
        presented->endAppearanceTransition();
        presenter->endAppearanceTransition();
      }
      if (completion) completion();
      EndScreenTransition();
    };
    if (animated && live && cv) {
      Slide(cv, 0, window->bounds().size.height, finish);
    } else {
      finish(true);
    }
  });
}

}  // namespace platform::ui
