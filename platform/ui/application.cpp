/*
 * Drives the delegate's life cycle, keeps the status bar settings and checks the addresses to be
 * opened. Life-cycle methods set state_ before the matching delegate call, so a delegate reading
 * applicationState() sees the stage being announced. Status bar visibility lives outside this
 * class, and hiddenByPreference_ records whether a screen's preference caused the hiding. openURL
 * and canOpenURL share IsAbsoluteURI, so they accept the same addresses.
 */
#include "platform/ui/application.h"

#include <cctype>
#include <cstring>

#include "platform/ui/screen.h"

namespace platform::ui {

Application& Application::shared() {
  // Never destroyed: the delegate's windows must not outlive the window list at exit.
  static auto* app = new Application();
  return *app;
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate, const Value& options) {
  delegate_ = std::move(delegate);
  bool ok = true;
  // The delegate's answer is passed back but does not stop the launch: the state still becomes
  // active and did-become-active is still sent.
  if (delegate_) ok = delegate_->applicationDidFinishLaunchingWithOptions(*this, options);
  state_ = ApplicationState::kActive;
  if (delegate_) delegate_->applicationDidBecomeActive(*this);
  return ok;
}

void Application::enterBackground() {
  if (state_ == ApplicationState::kBackground) return;
  state_ = ApplicationState::kInactive;
  if (delegate_) delegate_->applicationWillResignActive(*this);
  state_ = ApplicationState::kBackground;
  if (delegate_) delegate_->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
  if (state_ != ApplicationState::kBackground) return;
  state_ = ApplicationState::kInactive;
  if (delegate_) delegate_->applicationWillEnterForeground(*this);
  state_ = ApplicationState::kActive;
  if (delegate_) delegate_->applicationDidBecomeActive(*this);
}

void Application::terminate() {
  // From the background no second resign call is sent, as enterBackground has already made it.
  if (state_ == ApplicationState::kActive) {
    state_ = ApplicationState::kInactive;
    if (delegate_) delegate_->applicationWillResignActive(*this);
  }
  if (delegate_) delegate_->applicationWillTerminate(*this);
}

bool Application::isStatusBarHidden() const { return IsStatusBarHidden(); }

void Application::setStatusBarHidden(bool hidden, StatusBarAnimation animation) {
  lastAnimation_ = animation;
  // Cleared ahead of the early return on purpose of order: an explicit hide while a preference
  // already hides the bar takes it over, and later screens no longer show it again.
  hiddenByPreference_ = false;
  if (hidden == IsStatusBarHidden()) return;
  SetStatusBarHidden(hidden);
  LayoutVisibleScreens();
}

void Application::applyStatusBarPreference(bool prefersHidden) {
  if (prefersHidden && !IsStatusBarHidden()) {
    setStatusBarHidden(true);
    // Set after the call, because setStatusBarHidden clears the flag.
    hiddenByPreference_ = true;
  } else if (!prefersHidden && hiddenByPreference_) {
    setStatusBarHidden(false);
  }
}

void Application::setStatusBarStyle(StatusBarStyle style, bool /*animated*/) { statusBarStyle_ = style; }

bool IsAbsoluteURI(const std::string& text) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = text[i];
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  static const char* kAllowed = "-._~:/?#[]@!$&'()*+,;=";
  for (size_t i = colon + 1; i < text.size(); ++i) {
    unsigned char c = text[i];
    if (c == '%') {
      // Both hex digits must lie inside the text: in "a:%4" i is 2 and i + 2 equals the size 4, so
      // it fails, while "a:%41" passes.
      if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
        return false;
      }
      i += 2;
      continue;
    }
    // The zero test is needed because strchr also finds the terminator of kAllowed, which would
    // let an embedded null through.
    if (c == 0 || c >= 0x80 || !(std::isalnum(c) || std::strchr(kAllowed, c))) return false;
  }
  return true;
}

bool Application::canOpenURL(const std::string& url) const { return IsAbsoluteURI(url); }

bool Application::openURL(const std::string& url) {
  if (!IsAbsoluteURI(url)) return false;
  // Recorded before the handler runs, so the handler already finds the address in openedURLs().
  opened_.push_back(url);
  if (onOpen_) onOpen_(url);
  return true;
}

void Application::reset() {
  delegate_.reset();
  state_ = ApplicationState::kInactive;
  statusBarStyle_ = StatusBarStyle::kDefault;
  lastAnimation_ = StatusBarAnimation::kNone;
  hiddenByPreference_ = false;
  opened_.clear();
  onOpen_ = nullptr;
  idleTimerDisabled = false;
  networkActivityIndicatorVisible = false;
  applicationIconBadgeNumber = 0;
}

}  // namespace platform::ui
