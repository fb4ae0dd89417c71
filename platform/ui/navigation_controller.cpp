/*
 * Keeps a stack of screens and shows the last one under a navigation bar. Pushes, pops and
 * replacements pass a closure to RunScreenTransition(); it edits stack_ and then calls
 * transition(), which swaps the views, sends the appearance events and updates the bar. Each route
 * through such a closure has to reach EndScreenTransition(), also when there is nothing to do,
 * because queued operations wait for it. layoutStack() restores the resting arrangement and leaves
 * the screens' views alone while transitioning_ is set. These operations use shared_from_this(),
 * so a shared_ptr must own the controller.
 */
#include "platform/ui/navigation_controller.h"

#include <algorithm>

#include "platform/ui/screen.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/window.h"

namespace platform::ui {

namespace {

// The stack's view: lays the stack out whenever it is laid out.
class NavigationView : public View {
 public:
  NavigationView(const Rect& frame, NavigationController* owner) : View(frame), owner_(owner) {}
  std::string className() const override { return "NavigationView"; }
  void layoutSubviews() override { owner_->layoutStack(); }

 private:
  // A plain pointer, since the controller holds this view and a strong one back would form a
  // cycle. The view must not be laid out once its owner is gone.
  NavigationController* owner_;
};

}  // namespace

NavigationController::NavigationController()
    : bar_(std::make_shared<NavigationBar>(MakeRect(0, 20, MainScreenBounds().size.width, kNavigationBarHeight))),
      toolbar_(std::make_shared<Toolbar>(MakeRect(0, 0, MainScreenBounds().size.width, 44))) {
  toolbar_->setHidden(true);
}

NavigationController::NavigationController(ViewControllerRef root) : NavigationController() {
  if (root) stack_.push_back(std::move(root));
}

// Links the constructor's root screen to this stack. That has to wait for the first use because no
// shared_ptr owns the object yet while it is being constructed. The flag is set before the loop so
// that a nested call returns at once.
void NavigationController::adopt() {
  if (adopted_) return;
  adopted_ = true;
  for (auto& vc : stack_) addChildViewController(vc);
}

const std::vector<ViewControllerRef>& NavigationController::viewControllers() {
  adopt();
  return stack_;
}

ViewControllerRef NavigationController::topViewController() {
  adopt();
  return stack_.empty() ? nullptr : stack_.back();
}

ViewControllerRef NavigationController::visibleViewController() {
  auto top = topViewController();
  if (auto p = presentedViewController()) return p;
  return top;
}

// Reports the top screen alone, so covered screens are left out. The cast is there because this
// query may itself be the stack's first use.
std::vector<ViewControllerRef> NavigationController::appearanceChildren() const {
  const_cast<NavigationController*>(this)->adopt();
  if (stack_.empty()) return {};
  return {stack_.back()};
}

void NavigationController::loadView() {
  auto view = std::make_shared<NavigationView>(ApplicationFrame(), this);
  view->addSubview(bar_);
  view->addSubview(toolbar_);
  setView(view);
}

double NavigationController::barY() const {
  if (IsStatusBarHidden() || !isViewLoaded()) return 0;
  auto v = const_cast<NavigationController*>(this)->view();
  Point top = v->convertPointTo({0, 0}, nullptr);
  // Going on through the window's layer makes an offset of the window itself count too.
  if (auto w = v->window()) top = w->layer().pointToSuperlayer(top);
  // A stack whose view starts at y 0 gets 20; one already starting at y 20 gets 0, so the status
  // bar's height is not added twice.
  return top.y < 1 ? 20 : 0;
}

Rect NavigationController::contentFrameFor(const ViewController& controller) const {
  Rect b = const_cast<NavigationController*>(this)->view()->bounds();
  double top = 0, bottom = b.size.height;
  bool extendsTop = (controller.edgesForExtendedLayout & kRectEdgeTop) &&
                    (bar_->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars);
  // Reads the bar's actual frame, so the bar must be placed before this is called. In a view 320
  // by 568 with the bar at y 20, an opaque bar gives top 64 and height 504; a shown opaque toolbar
  // cuts that to 460.
  if (!barHidden_ && !extendsTop) top = RectMaxY(bar_->frame());
  bool extendsBottom = (controller.edgesForExtendedLayout & kRectEdgeBottom) && toolbar_->isTranslucent();
  if (!toolbarHidden_ && !extendsBottom) bottom -= 44;
  return MakeRect(0, top, b.size.width, std::max(0.0, bottom - top));
}

void NavigationController::layoutStack() {
  adopt();
  if (!isViewLoaded()) return;
  Rect b = view()->bounds();
  double y = barY();
  bar_->setBackgroundExtension(y);
  // A hidden bar keeps the frame setNavigationBarHidden() gave it; placing it here would undo a
  // slide-out in progress.
  if (!barHidden_) bar_->setFrame(MakeRect(0, y, b.size.width, kNavigationBarHeight));
  toolbar_->setFrame(MakeRect(0, b.size.height - 44, b.size.width, 44));
  // During a transition the screens' frames belong to the animation, so just the bars are placed.
  if (transitioning_ || stack_.empty()) return;
  auto top = stack_.back();
  ViewRef v = top->view();
  // Index 0 puts the screen beneath the bar and toolbar, which are subviews of the same view.
  if (v->superview() != view()) view()->insertSubview(v, 0);
  for (auto& vc : stack_) {
    // isViewLoaded() is asked first so that a covered screen does not load its view merely to be
    // checked.
    if (vc != top && vc->isViewLoaded() && vc->view()->superview() == view()) vc->view()->removeFromSuperview();
  }
  v->setFrame(contentFrameFor(*top));
  top->layoutViewIfNeeded();
  // Skipping the item already shown avoids rebuilding the bar's views on every layout.
  if (bar_->topItem() != &top->navigationItem()) showTopItem();
}

// `index` is the screen being shown, not the one below: in a stack of three, index 2 takes its
// title from stack_[1]. The root gets nullopt and so no back button. A custom back item's title is
// used even when empty.
std::optional<std::string> NavigationController::backTitleBelow(size_t index) const {
  if (index == 0 || index > stack_.size()) return std::nullopt;
  auto& below = stack_[index - 1];
  NavigationItem& item = below->navigationItem();
  if (item.backBarButtonItem()) return item.backBarButtonItem()->title;
  std::string title = item.title();
  return title.empty() ? std::string("Back") : title;
}

void NavigationController::showTopItem() {
  if (stack_.empty()) {
    bar_->showItem(nullptr, std::nullopt, nullptr);
    return;
  }
  // The bar is owned by this controller and keeps the callback, so a strong reference would be a
  // cycle.
  std::weak_ptr<NavigationController> weak = std::static_pointer_cast<NavigationController>(shared_from_this());
  bar_->showItem(&stack_.back()->navigationItem(), backTitleBelow(stack_.size() - 1), [weak] {
    if (auto nav = weak.lock()) nav->popViewControllerAnimated(true);
  });
}

// Expects stack_ to be changed already: the coming screen is read from its end, while `from` is
// the old top and may no longer be in it. A stack that is off screen, or whose top stays the same,
// is tidied up without appearance events. Otherwise `finish` completes the change, at once or when
// the animation ends.
void NavigationController::transition(const ViewControllerRef& from, bool animated, bool forward) {
  auto to = stack_.empty() ? nullptr : stack_.back();
  bool live = isAppeared() || isAppearing();
  if (!live || !isViewLoaded() || from == to) {
    if (isViewLoaded()) {
      if (from && from != to && from->isViewLoaded() && from->view()->superview() == view()) {
        from->view()->removeFromSuperview();
      }
    }
    if (from && std::find(stack_.begin(), stack_.end(), from) == stack_.end()) from->removeFromParentViewController();
    if (isViewLoaded()) {
      view()->setNeedsLayout();
      layoutStack();
    }
    EndScreenTransition();
    return;
  }
  transitioning_ = true;
  // Held by `finish`, this keeps the controller alive until the animation is over.
  auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
  if (from) from->beginAppearanceTransition(false, animated);
  ViewRef toView = to ? to->view() : nullptr;
  Rect b = view()->bounds();
  if (toView) {
    if (from && from->isViewLoaded() && from->view()->superview() == view()) {
      // A pushed screen slides in over the old one; on a pop the coming screen lies below and is
      // uncovered.
      if (forward) {
        view()->insertSubviewAbove(toView, from->view().get());
      } else {
        view()->insertSubviewBelow(toView, from->view().get());
      }
    } else {
      view()->insertSubview(toView, 0);
    }
    toView->setFrame(contentFrameFor(*to));
  }
  if (auto d = delegate.lock(); d && to) d->navigationControllerWillShowViewControllerAnimated(*this, *to, animated);
  if (to) to->beginAppearanceTransition(true, animated);
  showTopItem();
  if (to) to->layoutViewIfNeeded();

  auto finish = [self, from, to, animated](bool) {
    // Cleared first, because the layoutStack() call below would otherwise skip the screens.
    self->transitioning_ = false;
    if (from && from->isViewLoaded() && from != to) {
      ViewRef fv = from->view();
      if (fv->superview() == self->view()) fv->removeFromSuperview();
      fv->setTransform(AffineTransform{});
    }
    // Computed afresh because the bar may have been hidden or shown meanwhile, and
    // setNavigationBarHidden() leaves the screen's frame alone during a transition.
    if (to && to->isViewLoaded()) to->view()->setFrame(self->contentFrameFor(*to));
    if (from) from->endAppearanceTransition();
    if (to) to->endAppearanceTransition();
    auto& s = self->stack_;
    // After a push the old top is still on the stack and stays a child; after a pop it is not, and
    // is released here, once its disappearance has been reported.
    if (from && std::find(s.begin(), s.end(), from) == s.end()) from->removeFromParentViewController();
    if (auto d = self->delegate.lock(); d && to) d->navigationControllerDidShowViewControllerAnimated(*self, *to, animated);
    self->layoutStack();
    // Last, so that a waiting operation starts from a settled stack.
    EndScreenTransition();
  };
  if (!animated) {
    finish(true);
    return;
  }
  double w = b.size.width;
  ViewRef fromView = from && from->isViewLoaded() ? from->view() : nullptr;
  if (toView) {
    Point c = toView->center();
    // With w 320, a push starts the coming view 320 to the right and moves the old one 96 to the
    // left. A pop starts the coming view 96 to the left and moves the old one 320 to the right.
    toView->setCenter({c.x + (forward ? w : -w * 0.3), c.y});
  }
  View::animate(kScreenTransitionDuration, 0, kAnimationCurveEaseInOut, [&] {
    if (toView) {
      Point c = toView->center();
      toView->setCenter({c.x - (forward ? w : -w * 0.3), c.y});
    }
    if (fromView) {
      Point c = fromView->center();
      fromView->setCenter({c.x + (forward ? -w * 0.3 : w), c.y});
    }
  }, finish);
}

void NavigationController::pushViewController(const ViewControllerRef& controller, bool animated) {
  adopt();
  if (!controller) return;
  auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
  RunScreenTransition([self, controller, animated] {
    auto& s = self->stack_;
    // Checked inside the closure, since the stack may have changed while the push was queued.
    if (std::find(s.begin(), s.end(), controller) != s.end()) {
      EndScreenTransition();  // already on the stack
      return;
    }
    auto from = s.empty() ? nullptr : s.back();
    s.push_back(controller);
    self->addChildViewController(controller);
    self->transition(from, animated, true);
  });
}

ViewControllerRef NavigationController::popViewControllerAnimated(bool animated) {
  adopt();
  if (stack_.size() < 2) return nullptr;
  // Read before popTo(), because an unanimated pop changes the stack within that call.
  auto result = IsScreenTransitionRunning() ? nullptr : stack_.back();
  auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
  // The screen below the top when the pop runs, which may be later.
  popTo([self]() -> ViewControllerRef {
    auto& s = self->stack_;
    return s.size() < 2 ? nullptr : s[s.size() - 2];
  }, animated);
  return result;
}

std::vector<ViewControllerRef> NavigationController::popToViewController(const ViewControllerRef& controller,
                                                                          bool animated) {
  adopt();
  auto it = std::find(stack_.begin(), stack_.end(), controller);
  if (!controller || it == stack_.end()) return {};
  std::vector<ViewControllerRef> popped;
  // Copied before popTo() erases these entries: popping A, B, C, D to B answers C, D.
  if (!IsScreenTransitionRunning()) popped.assign(it + 1, stack_.end());
  popTo([controller] { return controller; }, animated);
  return popped;
}

void NavigationController::popTo(std::function<ViewControllerRef()> target, bool animated) {
  auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
  RunScreenTransition([self, target, animated] {
    auto& s = self->stack_;
    auto controller = target();
    auto pos = std::find(s.begin(), s.end(), controller);
    // The target may have left the stack or become its top by the time a queued pop runs; either
    // way nothing changes.
    if (!controller || pos == s.end() || pos + 1 == s.end()) {
      EndScreenTransition();
      return;
    }
    auto from = s.back();
    std::vector<ViewControllerRef> gone(pos + 1, s.end());
    s.erase(pos + 1, s.end());
    for (auto& vc : gone) {
      // Popping A, B, C, D to B unlinks C here, while D is left to transition().
      if (vc != from) vc->removeFromParentViewController();
    }
    // The leaving top screen stays a child until its transition ends.
    self->transition(from, animated, false);
  });
}

std::vector<ViewControllerRef> NavigationController::popToRootViewControllerAnimated(bool animated) {
  adopt();
  if (stack_.empty()) return {};
  // When the root is already on top, this finds nothing above it and answers an empty list.
  return popToViewController(stack_.front(), animated);
}

void NavigationController::setViewControllers(std::vector<ViewControllerRef> controllers, bool animated) {
  adopt();
  auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
  RunScreenTransition([self, controllers = std::move(controllers), animated] {
    auto& s = self->stack_;
    auto from = s.empty() ? nullptr : s.back();
    // A new top that was not on the stack comes in like a push: A, B to A, C. One that was already
    // there, as in A, B, C to A, comes back like a pop.
    bool forward = !controllers.empty() && std::find(s.begin(), s.end(), controllers.back()) == s.end();
    for (auto& vc : s) {
      if (vc != from && std::find(controllers.begin(), controllers.end(), vc) == controllers.end()) {
        vc->removeFromParentViewController();
      }
    }
    s = controllers;
    for (auto& vc : s) self->addChildViewController(vc);
    self->transition(from, animated, forward);
  });
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  if (hidden == barHidden_) return;
  barHidden_ = hidden;
  if (!isViewLoaded()) {
    bar_->setHidden(hidden);
    return;
  }
  Rect b = view()->bounds();
  double y = barY();
  Rect shown = MakeRect(0, y, b.size.width, kNavigationBarHeight);
  Rect gone = MakeRect(0, -kNavigationBarHeight, b.size.width, kNavigationBarHeight);
  auto top = stack_.empty() ? nullptr : stack_.back();
  auto place = [&] {
    bar_->setFrame(hidden ? gone : shown);
    // contentFrameFor() reads the bar's frame, so the bar has to be placed first.
    if (top && top->isViewLoaded() && !transitioning_) top->view()->setFrame(contentFrameFor(*top));
  };
  if (!hidden) {
    bar_->setHidden(false);
    // The slide-in starts from just above the view, at y -44.
    if (animated) bar_->setFrame(gone);
  }
  if (!animated) {
    place();
    bar_->setHidden(hidden);
  } else {
    std::weak_ptr<NavigationBar> bar = bar_;
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    View::animate(kNavigationBarHideDuration, place, [self](bool) {
      // Tests the current state rather than `hidden`, so a bar shown again during its slide-out is
      // not hidden when that ends.
      if (self->barHidden_) self->bar_->setHidden(true);
    });
  }
  if (top) top->layoutViewIfNeeded();
}

void NavigationController::setToolbarHidden(bool hidden, bool /*animated*/) {
  toolbarHidden_ = hidden;
  toolbar_->setHidden(hidden);
  if (isViewLoaded()) {
    view()->setNeedsLayout();
    // The toolbar's state changes the room left for the top screen, so its frame is worked out
    // again at once.
    layoutStack();
  }
}

}  // namespace platform::ui
