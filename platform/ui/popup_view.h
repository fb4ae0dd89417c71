// The common part of alerts and action sheets: a panel of buttons shown in a
// dimmed window of its own above everything else, which takes every touch
// while it shows. Panels show one at a time: one shown while another is up
// waits and shows when the other has gone.
//
// A tap on a button runs its handler (when it has one), then the panel's
// clicked call, then dismisses it with that button's index: will-dismiss at
// once, did-dismiss when the 0.2 s fade ends.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace platform::ui {

inline constexpr double kPopupAnimationDuration = 0.2;

class PopupView : public View {
 public:
  // Shows the panel now, or after the panels before it.
  void show();
  // Closes the panel as if button `index` had been chosen (no clicked call,
  // no handler); a waiting panel just leaves the queue.
  void dismissWithClickedButtonIndex(int index, bool animated);
  // Shows the panel and waits in a nested loop (modal_loop.h) until it is
  // dismissed. Returns the button index it was dismissed with, -1 when the
  // wait was given up.
  int runModal();
  bool isVisible() const;

  int numberOfButtons() const { return static_cast<int>(titles_.size()); }
  std::string buttonTitleAtIndex(int index) const;
  // Appends a button; returns its index.
  int addButtonWithTitle(const std::string& title, std::function<void()> handler = nullptr);
  int cancelButtonIndex() const { return cancelIndex_; }
  void setCancelButtonIndex(int index) { cancelIndex_ = index; }
  void setButtonHandler(int index, std::function<void()> handler);
  // The button views, by button index (after the panel has been laid out for showing).
  const std::vector<ViewRef>& buttonViews() const { return buttonViews_; }
  // The window the panel shows in (nullptr when not shown).
  const WindowRef& popupWindow() const { return window_; }

  // The panel showing now (nullptr when none).
  static std::shared_ptr<PopupView> visiblePopup();
  // Drops every panel, shown or waiting, without calls (tests).
  static void resetAll();

  // Runs button `index` as a tap would.
  void tapButton(int index);

 protected:
  explicit PopupView(const Rect& frame = {}) : View(frame) {}
  // Builds the panel's subviews and frame for a screen of `bounds`.
  virtual void buildLayout(const Rect& bounds) = 0;
  virtual void willPresent() {}
  virtual void didPresent() {}
  virtual void clicked(int /*index*/) {}
  virtual void willDismiss(int /*index*/) {}
  virtual void didDismiss(int /*index*/) {}
  // Where the panel comes from: its frame before the appear animation.
  virtual Rect appearFrom(const Rect& frame) const { return frame; }
  // A button view for `index`, which taps run through tapButton.
  ViewRef makeButton(int index, const Color& color, bool bold);

  std::vector<std::string> titles_;
  std::vector<ViewRef> buttonViews_;
  int cancelIndex_ = -1;

 private:
  void present();
  std::map<int, std::function<void()>> handlers_;
  WindowRef window_;
  std::weak_ptr<Window> previousKey_;
  bool dismissing_ = false;
  bool dismissed_ = false;
  int dismissedWith_ = -1;
};

}  // namespace platform::ui
