/*
 * Keeps the process-wide screen and device settings in one static object that every getter and
 * setter reaches through State(). Screen size and system version each come from an explicit
 * override first, then an environment variable, then a default. Only an orientation change posts a
 * notification.
 */
#include "platform/ui/screen.h"

#include <cstdlib>
#include <optional>

#include "platform/foundation/debug_log.h"
#include "platform/foundation/notification_center.h"

namespace platform::ui {

namespace {

struct Settings {
  std::optional<ScreenInfo> screen;  // set by a test
  std::optional<ScreenInfo> fromEnvironment;
  bool environmentRead = false;
  bool statusBarHidden = false;
  std::string systemVersion;  // set by a test
  Idiom idiom = Idiom::kPhone;
  DeviceOrientation orientation = DeviceOrientation::kPortrait;
};

Settings& State() {
  static Settings settings;
  return settings;
}

}  // namespace

bool ParseScreenSetting(const std::string& text, ScreenInfo* out) {
  // WIDTHxHEIGHT@SCALE: 2-4 digits, 2-4 digits, a scale of 1 to 3.
  int width = 0, height = 0, scale = 0;
  size_t at = 0;
  // Stops after maxDigits, so in "12345x568@2" the fifth digit meets expect('x') and fails. Four
  // digits at most also keep the int from overflowing.
  auto number = [&](int* out, size_t minDigits, size_t maxDigits) {
    size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < maxDigits) {
      *out = *out * 10 + (text[at++] - '0');
    }
    return at - start >= minDigits;
  };
  // Consumes the character even on a mismatch, which ends the parse anyway.
  auto expect = [&](char c) { return at < text.size() && text[at++] == c; };
  if (!number(&width, 2, 4) || !expect('x') || !number(&height, 2, 4) || !expect('@') || !number(&scale, 1, 1) ||
      at != text.size() || scale < 1 || scale > 3) {
    return false;
  }
  ScreenInfo info{{static_cast<double>(width), static_cast<double>(height)}, static_cast<double>(scale)};
  // A null `out` only checks the text.
  if (out) *out = info;
  return true;
}

ScreenInfo MainScreen() {
  Settings& s = State();
  if (s.screen) return *s.screen;
  if (!s.environmentRead) {
    // Set before parsing, so a malformed value is logged once and not on each call.
    s.environmentRead = true;
    if (const char* env = std::getenv("CARD_SCREEN"); env && *env) {
      ScreenInfo info;
      if (ParseScreenSetting(env, &info)) {
        s.fromEnvironment = info;
      } else {
        DebugLogf("CARD_SCREEN \"%s\" is not WIDTHxHEIGHT@SCALE; using 320x568@2", env);
      }
    }
  }
  return s.fromEnvironment.value_or(ScreenInfo{});
}

Rect MainScreenBounds() {
  Size size = MainScreen().size;
  return MakeRect(0, 0, size.width, size.height);
}

double MainScreenScale() { return MainScreen().scale; }

void SetMainScreen(const ScreenInfo& screen) {
  // A size or scale of zero or less drops the override, bringing back the environment's screen or
  // the default.
  if (screen.size.width <= 0 || screen.size.height <= 0 || screen.scale <= 0) {
    State().screen.reset();
  } else {
    State().screen = screen;
  }
}

// Also clears environmentRead, so the next MainScreen() without an override reads the variable
// again.
void ResetScreenSettings() { State() = Settings{}; }

bool IsStatusBarHidden() { return State().statusBarHidden; }
void SetStatusBarHidden(bool hidden) { State().statusBarHidden = hidden; }

Rect ApplicationFrame() {
  Rect b = MainScreenBounds();
  if (IsStatusBarHidden()) return b;
  // A 320x568 screen gives a frame 548 high, starting at y = 20.
  return MakeRect(0, 20, b.size.width, b.size.height - 20);
}

std::string SystemVersion() {
  if (!State().systemVersion.empty()) return State().systemVersion;
  // Read on each call, unlike CARD_SCREEN, so later changes to the variable show.
  const char* env = std::getenv("CARD_SYSTEM_VERSION");
  return env && *env ? env : "7.0";
}

void SetSystemVersion(const std::string& version) { State().systemVersion = version; }

double SystemMajorVersion() {
  std::string v = SystemVersion();
  size_t digits = 0;
  while (digits < v.size() && v[digits] >= '0' && v[digits] <= '9') ++digits;
  // "10.3.1" gives 10; text without leading digits gives 0, as do more than six, so std::stod only
  // sees a short run of digits.
  if (digits == 0 || digits > 6) return 0;
  return std::stod(v.substr(0, digits));
}

Idiom UserInterfaceIdiom() { return State().idiom; }
void SetUserInterfaceIdiom(Idiom idiom) { State().idiom = idiom; }

DeviceOrientation CurrentDeviceOrientation() { return State().orientation; }

void SetDeviceOrientation(DeviceOrientation orientation) {
  int value = static_cast<int>(orientation);
  // Mapped before the comparison, so a second out-of-range value in a row posts nothing.
  if (value < 0 || value > 6) orientation = DeviceOrientation::kUnknown;
  if (State().orientation == orientation) return;
  // Stored before posting, so observers that ask for the current orientation get the new one.
  State().orientation = orientation;
  NotificationCenter::defaultCenter().postNotification(kDeviceOrientationDidChangeNotification);
}

}  // namespace platform::ui
