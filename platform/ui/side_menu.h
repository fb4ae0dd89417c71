// The side menu: a container of a centre screen (usually a navigation stack)
// above a left menu screen that shows when the centre slides aside.
//
// Opening slides the centre 270 points right in 0.2 s and then runs the
// completion; closing slides it back the same way. The left menu's view is
// hidden while the menu is closed and hears will/did-appear when the menu
// opens and will/did-disappear when it closes. While the menu is open a tap
// on the centre closes it. Screens inside find the container with
// MenuContainerOf.
//
// Make containers with std::make_shared; the screens learn their container
// on its first use.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/view_controller.h"

namespace platform::ui {

enum class MenuState { kClosed, kLeftMenuOpen };

inline constexpr double kSideMenuWidth = 270;
inline constexpr double kSideMenuSlideDuration = 0.2;

class SideMenuContainerViewController : public ViewController {
 public:
  SideMenuContainerViewController(ViewControllerRef center, ViewControllerRef left);
  std::string className() const override { return "SideMenuContainerViewController"; }

  ViewControllerRef centerViewController();
  // Replaces the centre screen (the menu state is kept).
  void setCenterViewController(ViewControllerRef center);
  ViewControllerRef leftMenuViewController();

  MenuState menuState() const { return state_; }
  // Opens or closes the menu, animated; `completion` runs when the slide ends
  // (at once when the state does not change).
  void setMenuState(MenuState state, std::function<void()> completion = nullptr);
  void toggleLeftSideMenuCompletion(std::function<void()> completion = nullptr);

  void loadView() override;
  std::vector<ViewControllerRef> appearanceChildren() const override;
  // Places the two views (called by the container's view on layout).
  void layoutMenu();

 private:
  void adopt();
  void placeCenter();

  ViewControllerRef center_, left_;
  MenuState state_ = MenuState::kClosed;
  bool adopted_ = false;
  bool sliding_ = false;
  ViewRef tapCatcher_;
};

// The side menu holding `controller` (through its parents and presenters),
// nullptr when none.
std::shared_ptr<SideMenuContainerViewController> MenuContainerOf(const ViewController& controller);

}  // namespace platform::ui
