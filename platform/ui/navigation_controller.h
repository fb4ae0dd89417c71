// Navigation stacks: a stack of screens with a navigation bar, and a toolbar
// that is hidden unless asked for.
//
// The top screen's view fills the stack's view when the bar is hidden, or
// when the screen extends under the top edge (the default) and the bar is
// translucent (the default): content then starts under the bar, at y 64 on
// a full-screen stack. Otherwise the view takes the area below the bar. The
// bar sits at y 20 (under the status bar) when the status bar shows and the
// stack's view starts at the top of the screen, else at y 0.
//
// Pushes and pops take 0.35 s when animated: the leaving screen hears
// will-disappear and the coming one loads and hears will-appear at once; at
// the end the leaving one hears did-disappear, the coming one did-appear,
// and only the coming one's view stays. Unanimated ones end within the call.
// An operation asked for during a running transition is queued and runs
// after it; it then answers no popped screens.
//
// Make stacks with std::make_shared. The screens learn their stack on the
// stack's first use.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/navigation_bar.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/view_controller.h"

namespace platform::ui {

class NavigationController;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void navigationControllerWillShowViewControllerAnimated(NavigationController& /*nav*/,
                                                                  ViewController& /*shown*/, bool /*animated*/) {}
  virtual void navigationControllerDidShowViewControllerAnimated(NavigationController& /*nav*/,
                                                                 ViewController& /*shown*/, bool /*animated*/) {}
};

// Seconds the bar takes to slide in or out when hidden or shown animated.
inline constexpr double kNavigationBarHideDuration = 0.2;

class NavigationController : public ViewController {
 public:
  NavigationController();
  explicit NavigationController(ViewControllerRef root);
  std::string className() const override { return "NavigationController"; }

  const std::vector<ViewControllerRef>& viewControllers();
  ViewControllerRef topViewController();
  // The top screen, or what it presents.
  ViewControllerRef visibleViewController();

  void pushViewController(const ViewControllerRef& controller, bool animated);
  // The popped screen; nullptr when only the root is left.
  ViewControllerRef popViewControllerAnimated(bool animated);
  // The popped screens, bottom to top; none (and no change) when `controller`
  // is not on the stack.
  std::vector<ViewControllerRef> popToViewController(const ViewControllerRef& controller, bool animated);
  std::vector<ViewControllerRef> popToRootViewControllerAnimated(bool animated);
  // Replaces the stack; the old top disappears when it is no longer on top.
  void setViewControllers(std::vector<ViewControllerRef> controllers, bool animated = false);

  const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);
  const std::shared_ptr<Toolbar>& toolbar() const { return toolbar_; }
  bool isToolbarHidden() const { return toolbarHidden_; }
  void setToolbarHidden(bool hidden, bool animated = false);

  std::weak_ptr<NavigationControllerDelegate> delegate;

  // The frame the top screen's view takes in the stack's view.
  Rect contentFrameFor(const ViewController& controller) const;

  void loadView() override;
  std::vector<ViewControllerRef> appearanceChildren() const override;
  // Places the bar, the toolbar and the top screen's view (called by the
  // stack's view on layout).
  void layoutStack();

 private:
  void adopt();
  void popTo(std::function<ViewControllerRef()> target, bool animated);
  void showTopItem();
  std::optional<std::string> backTitleBelow(size_t index) const;
  // Moves from `from` (may be null) to the current top.
  void transition(const ViewControllerRef& from, bool animated, bool forward);
  double barY() const;

  std::vector<ViewControllerRef> stack_;
  std::shared_ptr<NavigationBar> bar_;
  std::shared_ptr<Toolbar> toolbar_;
  bool barHidden_ = false;
  bool toolbarHidden_ = true;
  bool transitioning_ = false;
  bool adopted_ = false;
};

}  // namespace platform::ui
