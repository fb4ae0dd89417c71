// The application: its delegate's life cycle, the status bar, and opening
// addresses.
//
// Nothing is ever launched: openURL records each address it accepts (see
// openedURLs) and hands it to the opened-URL handler, which cardapp uses to
// print it. An address that is not an absolute URI (a scheme, ":", then
// only characters allowed in a URI) opens nothing and answers false.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/value.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace platform::ui {

class Application;

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool applicationDidFinishLaunchingWithOptions(Application& /*app*/, const Value& /*options*/) { return true; }
  virtual void applicationDidBecomeActive(Application& /*app*/) {}
  virtual void applicationWillResignActive(Application& /*app*/) {}
  virtual void applicationDidEnterBackground(Application& /*app*/) {}
  virtual void applicationWillEnterForeground(Application& /*app*/) {}
  virtual void applicationWillTerminate(Application& /*app*/) {}
};

enum class StatusBarAnimation { kNone = 0, kFade = 1, kSlide = 2 };
enum class ApplicationState { kActive, kInactive, kBackground };

// Seconds the status bar takes to slide or fade.
inline constexpr double kStatusBarAnimationDuration = 0.35;

class Application {
 public:
  static Application& shared();

  // Launch: keeps the delegate, sends did-finish-launching and then
  // did-become-active. Returns what did-finish-launching answered.
  bool launch(std::shared_ptr<ApplicationDelegate> delegate, const Value& options = Value());
  const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
  ApplicationState applicationState() const { return state_; }
  // Resign active, then enter the background (and back).
  void enterBackground();
  void enterForeground();
  // Resign active, then will-terminate; the delegate is kept.
  void terminate();

  WindowRef keyWindow() const { return KeyWindow(); }
  std::vector<WindowRef> windows() const { return VisibleWindows(); }

  // ---- Status bar ----
  bool isStatusBarHidden() const;
  void setStatusBarHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimation::kNone);
  StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle style, bool animated = false);
  // Called when a screen has appeared: one that prefers the status bar
  // hidden hides it; one that does not shows it again when a preference had
  // hidden it (a status bar hidden by setStatusBarHidden stays hidden).
  void applyStatusBarPreference(bool prefersHidden);
  // The animation of the last status bar change (tests).
  StatusBarAnimation lastStatusBarAnimation() const { return lastAnimation_; }

  // ---- Addresses ----
  bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  const std::vector<std::string>& openedURLs() const { return opened_; }
  void setOpenedURLHandler(std::function<void(const std::string&)> handler) { onOpen_ = std::move(handler); }

  bool idleTimerDisabled = false;
  bool networkActivityIndicatorVisible = false;
  int applicationIconBadgeNumber = 0;

  // Forgets delegate, addresses and status bar settings (tests).
  void reset();

 private:
  Application() = default;
  std::shared_ptr<ApplicationDelegate> delegate_;
  ApplicationState state_ = ApplicationState::kInactive;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::kDefault;
  StatusBarAnimation lastAnimation_ = StatusBarAnimation::kNone;
  bool hiddenByPreference_ = false;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> onOpen_;
};

// True when `text` is an absolute URI: a scheme (a letter, then letters,
// digits, "+", "-", "."), ":", and then only characters a URI may hold
// (unreserved, reserved and "%" followed by two hex digits).
bool IsAbsoluteURI(const std::string& text);

}  // namespace platform::ui
