// Action sheets: a column of buttons at the bottom of a dimmed window of
// their own, under an optional title (see popup_view.h for showing,
// queueing and dismissing).
//
// Button indexes: the destructive button first (when given, drawn red), the
// other buttons in order, the cancel button last (drawn apart, below). The
// buttons are subviews of the sheet, and willPresentActionSheet runs after
// the layout and before the sheet shows, so a delegate may restyle them.
// Buttons may carry a handler of their own (the callback variant); a
// handler runs before the delegate hears of the click.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/popup_view.h"

namespace platform::ui {

class ActionSheet;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void actionSheetClickedButtonAtIndex(ActionSheet& /*sheet*/, int /*index*/) {}
  virtual void willPresentActionSheet(ActionSheet& /*sheet*/) {}
  virtual void didPresentActionSheet(ActionSheet& /*sheet*/) {}
  virtual void actionSheetWillDismissWithButtonIndex(ActionSheet& /*sheet*/, int /*index*/) {}
  virtual void actionSheetDidDismissWithButtonIndex(ActionSheet& /*sheet*/, int /*index*/) {}
};

class ActionSheet : public PopupView {
 public:
  using Handler = std::function<void()>;
  // Empty titles leave the title, cancel or destructive button out.
  ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate, const std::string& cancelButtonTitle,
              const std::string& destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles = {});
  // The callback variant: each button with its handler (none for the cancel
  // button's when null).
  static std::shared_ptr<ActionSheet> WithHandlers(std::string title, const std::string& cancelButtonTitle,
                                                   Handler cancelHandler, const std::string& destructiveButtonTitle,
                                                   Handler destructiveHandler,
                                                   const std::vector<std::pair<std::string, Handler>>& others = {});
  std::string className() const override { return "ActionSheet"; }

  std::string title;
  std::weak_ptr<ActionSheetDelegate> delegate;
  int destructiveButtonIndex() const { return destructiveIndex_; }
  int firstOtherButtonIndex() const;
  // Shows the sheet (over the whole screen, whichever view is named).
  void showInView(const ViewRef& view);

 protected:
  void buildLayout(const Rect& bounds) override;
  Rect appearFrom(const Rect& frame) const override;
  void willPresent() override;
  void didPresent() override;
  void clicked(int index) override;
  void willDismiss(int index) override;
  void didDismiss(int index) override;

 private:
  int destructiveIndex_ = -1;
};

}  // namespace platform::ui
