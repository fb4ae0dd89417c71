// Windows: root views that the screen shows, in window-level order.
//
// A window starts hidden; makeKeyAndVisible shows it and makes it the key
// window. The list of windows holds them weakly: whoever made a window
// keeps it alive.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/view.h"

namespace platform::ui {

class Window;
class ViewController;
using WindowRef = std::shared_ptr<Window>;

inline constexpr double kWindowLevelNormal = 0;
inline constexpr double kWindowLevelAlert = 2000;
inline constexpr double kWindowLevelStatusBar = 1000;

class Window : public View {
 public:
  explicit Window(const Rect& frame = {});
  ~Window() override;
  std::string className() const override { return "Window"; }

  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const;
  void setHidden(bool hidden) override;
  double windowLevel() const { return level_; }
  void setWindowLevel(double level) { level_ = level; }

  // Sends a touch event to the views (see touch_input.h for the way in).
  void sendTouches(const std::vector<Touch>& touches);

  // The screen whose view fills the window (window_root.cpp). Its view
  // replaces the previous root's; it appears when the window shows and
  // disappears when the window hides.
  const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
  void setRootViewController(std::shared_ptr<ViewController> root);

 private:
  void rootVisibilityChanged(bool visible);
  std::shared_ptr<ViewController> root_;
  double level_ = kWindowLevelNormal;
  uint64_t order_ = 0;
  friend std::vector<WindowRef> VisibleWindows();
};

// The key window, nullptr when none.
WindowRef KeyWindow();
// The visible windows, back to front (level, then the order they were shown).
std::vector<WindowRef> VisibleWindows();

}  // namespace platform::ui
