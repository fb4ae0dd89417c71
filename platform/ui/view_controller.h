// Screens: view controllers that own a view, load it on first access, and
// hear when it appears and disappears.
//
// Controllers live in shared pointers (std::make_shared). A controller holds
// its view strongly; the view names the controller as its next responder.
// Appearance callbacks come in pairs on the main loop's clock: will-appear
// when a transition starts, did-appear when it ends (0.35 s later when
// animated, within the same call when not). Containers (navigation stacks,
// the side menu, windows, presentation) send them; a subclass overrides the
// callbacks without calling the base.
//
// A transition asked for while another runs (push, pop, present, dismiss) is
// queued and starts when the running one ends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/bundle.h"
#include "platform/foundation/geometry.h"
#include "platform/ui/layout_owner.h"
#include "platform/ui/responder.h"
#include "platform/ui/view.h"

namespace platform::ui {

class ViewController;
class NavigationController;
class NavigationItem;
using ViewControllerRef = std::shared_ptr<ViewController>;

// Seconds an animated push, pop, present or dismiss takes.
inline constexpr double kScreenTransitionDuration = 0.35;

// Edges of the screen a controller's view may extend under (bars).
enum RectEdge : unsigned {
  kRectEdgeNone = 0,
  kRectEdgeTop = 1,
  kRectEdgeLeft = 2,
  kRectEdgeBottom = 4,
  kRectEdgeRight = 8,
  kRectEdgeAll = 15,
};

enum class StatusBarStyle { kDefault = 0, kLightContent = 1 };

class ViewController : public Responder, public LayoutOwner, public std::enable_shared_from_this<ViewController> {
 public:
  // A controller that builds its view in code (loadView makes a plain view
  // of the application frame).
  ViewController();
  // A controller whose view comes from layouts/`layoutName`.json of `bundle`
  // (nullptr: the main bundle); see layout_registry.h.
  ViewController(std::string layoutName, std::shared_ptr<Bundle> bundle);
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // The class name shown by DumpScreen.
  virtual std::string className() const { return "ViewController"; }

  // ---- The view ----
  // Loads the view on first access (loadView, then viewDidLoad once).
  ViewRef view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // Sets the view without loading (nullptr unloads it).
  void setView(ViewRef view);
  const std::string& nibName() const { return layoutName_; }
  const std::shared_ptr<Bundle>& nibBundle() const { return layoutBundle_; }

  // Makes the view: from the layout when one is named (its "view" outlet,
  // else its first object), else a plain view of the application frame.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void didReceiveMemoryWarning() {}

  // Runs viewWillLayoutSubviews, the view's layout and viewDidLayoutSubviews
  // when the view needs layout or its size changed since the last time.
  // Containers call it after placing the view.
  void layoutViewIfNeeded();

  // ---- Appearance ----
  bool isAppeared() const { return appearState_ == AppearState::kAppeared; }
  bool isAppearing() const { return appearState_ == AppearState::kAppearing; }
  bool isDisappearing() const { return appearState_ == AppearState::kDisappearing; }
  // For containers: starts or ends an appearance change of this controller
  // and the children it shows. Repeated calls in the same direction do nothing.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();

  // ---- Bars and status bar ----
  std::string title;
  NavigationItem& navigationItem();
  unsigned edgesForExtendedLayout = kRectEdgeAll;
  bool extendedLayoutIncludesOpaqueBars = false;
  bool automaticallyAdjustsScrollViewInsets = true;
  bool wantsFullScreenLayout = false;
  // A screen that prefers it hides the status bar when it has appeared (see
  // Application::applyStatusBarPreference).
  virtual bool prefersStatusBarHidden() const { return false; }
  virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::kDefault; }
  // Orientation value 1 is upright portrait.
  virtual bool shouldAutorotateToInterfaceOrientation(int orientation) const { return orientation == 1; }

  // ---- Family ----
  ViewControllerRef parentViewController() const { return parent_.lock(); }
  const std::vector<ViewControllerRef>& childViewControllers() const { return children_; }
  void addChildViewController(const ViewControllerRef& child);
  void removeFromParentViewController();
  // The nearest navigation stack holding this controller (itself when it is one).
  std::shared_ptr<NavigationController> navigationController() const;
  // The children whose views show and who hear appearance changes with this
  // controller (a navigation stack: its top screen).
  virtual std::vector<ViewControllerRef> appearanceChildren() const { return {}; }

  // ---- Presentation ----
  // Shows `controller` over the whole window, above the screen that presents
  // (the outermost container of this controller, or what it already
  // presents). `completion` runs when the transition ends.
  void presentViewController(const ViewControllerRef& controller, bool animated,
                             std::function<void()> completion = nullptr);
  // Dismisses what this controller presents, or this controller when it is
  // presented. Nothing happens when neither.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = nullptr);
  ViewControllerRef presentedViewController() const { return presented_; }
  ViewControllerRef presentingViewController() const;

  // Responder chain: the view's superview after the controller.
  std::shared_ptr<Responder> nextResponder() const override;

 private:
  enum class AppearState { kDisappeared, kAppearing, kAppeared, kDisappearing };
  friend class PresentationTransition;
  ViewControllerRef outermost();

  std::string layoutName_;
  std::shared_ptr<Bundle> layoutBundle_;
  ViewRef view_;
  bool loading_ = false;
  Size laidOutSize_{-1, -1};
  AppearState appearState_ = AppearState::kDisappeared;
  bool appearAnimated_ = false;
  std::unique_ptr<NavigationItem> navigationItem_;
  std::weak_ptr<ViewController> parent_;
  std::vector<ViewControllerRef> children_;
  ViewControllerRef presented_;
  std::weak_ptr<ViewController> presenting_;
};

// Lays out the screens of the visible windows: each navigation stack places
// its bar and top screen, and every screen that shows runs
// layoutViewIfNeeded (window_root.cpp).
void LayoutVisibleScreens();

}  // namespace platform::ui
