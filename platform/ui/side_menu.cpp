/*
 * Slides a centre screen aside to uncover a left menu and keeps views, children and appearance
 * calls in step. setMenuState() records the new state first, animates the centre's frame, and lets
 * layoutMenu() settle the final places when the slide ends. While sliding_ is set, layout leaves
 * the centre alone and further state changes are dropped. Entry points that need the children call
 * adopt() first.
 */
#include "platform/ui/side_menu.h"

#include "platform/ui/screen.h"

namespace platform::ui {

namespace {

// Hands its layout to the controller, through a plain pointer because the controller already owns
// this view.
class MenuContainerView : public View {
 public:
  MenuContainerView(const Rect& frame, SideMenuContainerViewController* owner) : View(frame), owner_(owner) {}
  std::string className() const override { return "MenuContainerView"; }
  void layoutSubviews() override { owner_->layoutMenu(); }

 private:
  SideMenuContainerViewController* owner_;
};

// Covers the centre while the menu is open; a tap on it closes the menu.
class CenterTapCatcher : public View {
 public:
  explicit CenterTapCatcher(std::function<void()> onTap) : onTap_(std::move(onTap)) {}
  std::string className() const override { return "MenuTapCatcher"; }
  void touchesBegan(const TouchSet&, const Event&) override {}
  void touchesEnded(const TouchSet&, const Event&) override {
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

SideMenuContainerViewController::SideMenuContainerViewController(ViewControllerRef center, ViewControllerRef left)
    : center_(std::move(center)), left_(std::move(left)) {}

// Runs its work once. The constructor cannot do it, as no shared_ptr owns the object yet. The flag
// is set first, so a nested call returns at once.
void SideMenuContainerViewController::adopt() {
  if (adopted_) return;
  adopted_ = true;
  if (center_) addChildViewController(center_);
  if (left_) addChildViewController(left_);
}

ViewControllerRef SideMenuContainerViewController::centerViewController() {
  adopt();
  return center_;
}

ViewControllerRef SideMenuContainerViewController::leftMenuViewController() {
  adopt();
  return left_;
}

std::vector<ViewControllerRef> SideMenuContainerViewController::appearanceChildren() const {
  const_cast<SideMenuContainerViewController*>(this)->adopt();
  std::vector<ViewControllerRef> out;
  if (center_) out.push_back(center_);
  // state_ changes when a slide starts, so the menu is listed from the start of opening and
  // dropped from the start of closing.
  if (left_ && state_ == MenuState::kLeftMenuOpen) out.push_back(left_);
  return out;
}

void SideMenuContainerViewController::loadView() {
  adopt();
  auto view = std::make_shared<MenuContainerView>(MainScreenBounds(), this);
  view->setBackgroundColor(BlackColor());
  // Set before placeCenter(), which returns early while no view is loaded.
  setView(view);
  // Added before the centre, so the centre lies above the menu and covers it when closed.
  if (left_) view->addSubview(left_->view());
  // The controller holds the catcher, so a strong reference in its callback would be a cycle that
  // keeps both alive.
  std::weak_ptr<SideMenuContainerViewController> weak =
      std::static_pointer_cast<SideMenuContainerViewController>(shared_from_this());
  tapCatcher_ = std::make_shared<CenterTapCatcher>([weak] {
    if (auto self = weak.lock()) self->setMenuState(MenuState::kClosed);
  });
  tapCatcher_->setHidden(true);
  placeCenter();
}

void SideMenuContainerViewController::placeCenter() {
  if (!isViewLoaded() || !center_) return;
  ViewRef v = center_->view();
  if (v->superview() != view()) view()->addSubview(v);
  // Added after the centre, to lie over it and receive the taps.
  view()->addSubview(tapCatcher_);
  layoutMenu();
}

void SideMenuContainerViewController::layoutMenu() {
  adopt();
  if (!isViewLoaded()) return;
  Rect b = view()->bounds();
  if (left_) {
    left_->view()->setFrame(MakeRect(0, 0, kSideMenuWidth, b.size.height));
    // During a closing slide state_ is already kClosed; sliding_ keeps the menu visible until the
    // centre has covered it.
    left_->view()->setHidden(state_ == MenuState::kClosed && !sliding_);
    left_->layoutViewIfNeeded();
  }
  // A layout during the slide must not overwrite the animated frame. At rest with the menu open, a
  // container 320 wide has its centre at x = 270, leaving 50 points of it in view.
  if (center_ && !sliding_) {
    double x = state_ == MenuState::kLeftMenuOpen ? kSideMenuWidth : 0;
    center_->view()->setFrame(MakeRect(x, 0, b.size.width, b.size.height));
    center_->layoutViewIfNeeded();
    tapCatcher_->setFrame(center_->view()->frame());
    tapCatcher_->setHidden(state_ == MenuState::kClosed);
  }
}

void SideMenuContainerViewController::setCenterViewController(ViewControllerRef center) {
  adopt();
  if (center == center_) return;
  // The appearance calls are sent only if the container itself is on screen or coming on; each
  // begin below has its matching end under the same flag.
  bool live = isAppeared() || isAppearing();
  auto old = center_;
  if (old) {
    if (live) old->beginAppearanceTransition(false, false);
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    if (live) old->endAppearanceTransition();
    old->removeFromParentViewController();
  }
  center_ = std::move(center);
  // A null centre is allowed and leaves the container without one.
  if (!center_) return;
  addChildViewController(center_);
  if (live) center_->beginAppearanceTransition(true, false);
  placeCenter();
  if (live) center_->endAppearanceTransition();
}

void SideMenuContainerViewController::setMenuState(MenuState state, std::function<void()> completion) {
  adopt();
  // A request made during a slide is dropped, not queued, yet its completion still runs at once.
  if (state == state_ || sliding_) {
    if (completion) completion();
    return;
  }
  bool live = isAppeared() || isAppearing();
  state_ = state;
  bool opening = state == MenuState::kLeftMenuOpen;
  // With nothing to slide, the state is just recorded; layoutMenu() applies it once the view
  // loads.
  if (!isViewLoaded() || !center_) {
    if (completion) completion();
    return;
  }
  if (left_) {
    left_->view()->setHidden(false);
    if (live) left_->beginAppearanceTransition(opening, true);
  }
  sliding_ = true;
  // Hidden for the length of the slide; layoutMenu() brings it back if the menu ended up open.
  tapCatcher_->setHidden(true);
  // The strong reference held by the completion keeps the container alive until the slide ends.
  auto self = std::static_pointer_cast<SideMenuContainerViewController>(shared_from_this());
  ViewRef cv = center_->view();
  Rect b = view()->bounds();
  View::animate(kSideMenuSlideDuration, 0, kAnimationCurveEaseInOut, [&] {
    cv->setFrame(MakeRect(opening ? kSideMenuWidth : 0, 0, b.size.width, b.size.height));
  }, [self, live, completion](bool) {
    // Cleared first, as layoutMenu() would otherwise skip the centre and the tap catcher. The
    // caller's completion comes last, so it may start another slide.
    self->sliding_ = false;
    self->layoutMenu();
    if (self->left_ && live) self->left_->endAppearanceTransition();
    if (completion) completion();
  });
}

void SideMenuContainerViewController::toggleLeftSideMenuCompletion(std::function<void()> completion) {
  setMenuState(state_ == MenuState::kClosed ? MenuState::kLeftMenuOpen : MenuState::kClosed, std::move(completion));
}

// Starts at the controller itself, then climbs to the parent, or to the presenter where there is
// no parent. The controller must be owned by a shared_ptr.
std::shared_ptr<SideMenuContainerViewController> MenuContainerOf(const ViewController& controller) {
  for (auto vc = std::const_pointer_cast<ViewController>(controller.shared_from_this()); vc;) {
    if (auto menu = std::dynamic_pointer_cast<SideMenuContainerViewController>(vc)) return menu;
    auto next = vc->parentViewController();
    vc = next ? next : vc->presentingViewController();
  }
  return nullptr;
}

}  // namespace platform::ui
