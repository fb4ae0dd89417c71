// Popover menus: a dark panel of rows, each a title with an icon, 44 points
// high, shown in a view at the frame it was made with.
//
// showInView lays a clear catcher over the whole view and the menu on it,
// fading in over kPopoverMenuFadeSeconds. A tap on a row hides the menu and
// then reports the row's index to the delegate. A tap anywhere else in the
// view hides it and then tells the delegate menuPopoverDidDismiss, so a
// screen can clear its open flag. dismissMenuPopover hides it in code and
// tells nobody. A hidden menu is gone from the view once its fade ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/view.h"

namespace platform::ui {

class PopoverMenu;
class TouchCatcher;

inline constexpr double kPopoverMenuFadeSeconds = 0.2;

class PopoverMenuDelegate {
 public:
  virtual ~PopoverMenuDelegate() = default;
  virtual void menuPopoverDidSelectMenuItemAtIndex(PopoverMenu& /*menu*/, int /*index*/) {}
  virtual void menuPopoverDidDismiss(PopoverMenu& /*menu*/) {}
};

class PopoverMenu : public View {
 public:
  static constexpr double kRowHeight = 44;

  // `imageNames` gives the icon of each row by name ("" or missing: none).
  PopoverMenu(const Rect& frame, std::vector<std::string> menuItems, std::vector<std::string> imageNames = {});
  std::string className() const override { return "PopoverMenu"; }

  std::weak_ptr<PopoverMenuDelegate> delegate;

  const std::vector<std::string>& menuItems() const { return items_; }
  const std::vector<std::string>& imageNames() const { return images_; }
  // The row buttons, in order (made when first shown).
  const std::vector<std::shared_ptr<Button>>& rowButtons() const { return rows_; }

  // Shows the menu in `view` (again after a dismissal); nothing when showing.
  void showInView(const ViewRef& view);
  void dismissMenuPopover();
  bool isShowing() const { return showing_; }

  // Chooses row `index` as a tap would; false when not showing or out of range.
  bool selectRow(int index);

  void layoutSubviews() override;

 private:
  void buildRows();
  void hide();

  std::vector<std::string> items_;
  std::vector<std::string> images_;
  std::vector<std::shared_ptr<Button>> rows_;
  std::vector<ViewRef> separators_;
  std::weak_ptr<TouchCatcher> catcher_;  // the host view holds it; it holds the menu
  bool showing_ = false;
};

}  // namespace platform::ui
