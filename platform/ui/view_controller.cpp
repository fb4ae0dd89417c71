/*
 * Loads a controller's view on first use, drives its layout and appearance callbacks, and keeps
 * the links between parent and child controllers. beginAppearanceTransition puts the controller in
 * a passing state and endAppearanceTransition settles it; both then go on to the children that
 * show. Children are held strongly and parents weakly, so these links form no ownership cycle.
 */
#include "platform/ui/view_controller.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/layout_registry.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace platform::ui {

ViewController::ViewController() = default;

ViewController::ViewController(std::string layoutName, std::shared_ptr<Bundle> bundle)
    : layoutName_(std::move(layoutName)), layoutBundle_(std::move(bundle)) {}

ViewController::~ViewController() = default;

// A loadView override that calls view() gets the current view_, possibly null, instead of
// recursing. loading_ is cleared before viewDidLoad, so that callback may use view() freely. After
// setView(nullptr) the next call loads again and repeats viewDidLoad.
ViewRef ViewController::view() {
  if (view_ || loading_) return view_;
  loading_ = true;
  loadView();
  if (!view_) view_ = std::make_shared<View>(ApplicationFrame());
  view_->setController(weak_from_this());
  loading_ = false;
  viewDidLoad();
  return view_;
}

void ViewController::setView(ViewRef view) {
  if (view_ && view_ != view) view_->setController({});
  view_ = std::move(view);
  if (view_) view_->setController(weak_from_this());
  // No real view measures -1 by -1, so the next layout pass runs the callbacks even if the new
  // view has the old one's size.
  laidOutSize_ = {-1, -1};
}

void ViewController::loadView() {
  if (layoutName_.empty()) {
    setView(std::make_shared<View>(ApplicationFrame()));
    return;
  }
  ViewRef fromOutlet;
  LayoutBinding base;
  base.outlet("view", &fromOutlet, true);
  auto objects = LoadLayout(layoutName_, layoutBundle_, this, std::move(base));
  if (fromOutlet) {
    setView(fromOutlet);
  } else if (!objects.empty()) {
    setView(objects.front());
  } else {
    setView(std::make_shared<View>(ApplicationFrame()));
  }
}

void ViewController::layoutViewIfNeeded() {
  if (!view_) return;
  Size size = view_->bounds().size;
  if (size == laidOutSize_ && !view_->needsLayout()) {
    view_->layoutIfNeeded();
    return;
  }
  // Records the size from before the callbacks: if one of them resizes the view, the next call
  // sees a difference and lays out again.
  laidOutSize_ = size;
  viewWillLayoutSubviews();
  view_->setNeedsLayout();
  view_->layoutIfNeeded();
  viewDidLayoutSubviews();
}

// The state changes before the callback, so a nested call in the same direction returns early. A
// reversal midway, from kAppearing to kDisappearing, is accepted, and the end call then sends
// viewDidDisappear without any viewDidAppear.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing) {
    if (appearState_ == AppearState::kAppeared || appearState_ == AppearState::kAppearing) return;
    view();
    appearState_ = AppearState::kAppearing;
    appearAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearState_ == AppearState::kDisappeared || appearState_ == AppearState::kDisappearing) return;
    appearState_ = AppearState::kDisappearing;
    appearAnimated_ = animated;
    viewWillDisappear(animated);
  }
  for (auto& child : appearanceChildren()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  if (appearState_ == AppearState::kAppearing) {
    appearState_ = AppearState::kAppeared;
    Application::shared().applyStatusBarPreference(prefersStatusBarHidden());
    viewDidAppear(appearAnimated_);
  } else if (appearState_ == AppearState::kDisappearing) {
    appearState_ = AppearState::kDisappeared;
    viewDidDisappear(appearAnimated_);
  }
  for (auto& child : appearanceChildren()) child->endAppearanceTransition();
}

NavigationItem& ViewController::navigationItem() {
  if (!navigationItem_) {
    navigationItem_ = std::make_unique<NavigationItem>();
    // The item gets the address of title, which stays valid for the item's whole life because the
    // controller owns the item and cannot be copied.
    navigationItem_->setOwnerTitle(&title);
  }
  return *navigationItem_;
}

void ViewController::addChildViewController(const ViewControllerRef& child) {
  if (!child || child.get() == this) return;
  if (auto old = child->parent_.lock(); old && old.get() != this) child->removeFromParentViewController();
  if (std::find(children_.begin(), children_.end(), child) == children_.end()) children_.push_back(child);
  child->parent_ = weak_from_this();
}

void ViewController::removeFromParentViewController() {
  auto parent = parent_.lock();
  parent_.reset();
  if (!parent) return;
  auto& list = parent->children_;
  // Erasing may drop the last strong reference to this controller, so no member is touched
  // afterwards.
  list.erase(std::remove_if(list.begin(), list.end(), [this](const ViewControllerRef& c) { return c.get() == this; }),
             list.end());
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  for (auto vc = std::const_pointer_cast<ViewController>(shared_from_this()); vc; vc = vc->parentViewController()) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc)) return nav;
  }
  return nullptr;
}

// Climbs the parents because presenting_ may be set on a container: a screen inside a presented
// navigation stack finds the stack's presenter.
ViewControllerRef ViewController::presentingViewController() const {
  for (auto vc = std::const_pointer_cast<ViewController>(shared_from_this()); vc; vc = vc->parentViewController()) {
    if (auto p = vc->presenting_.lock()) return p;
  }
  return nullptr;
}

ViewControllerRef ViewController::outermost() {
  ViewControllerRef vc = shared_from_this();
  while (auto parent = vc->parentViewController()) vc = parent;
  return vc;
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
  if (view_) {
    if (auto super = view_->superview()) return super;
  }
  return nullptr;
}

}  // namespace platform::ui
