// The device's version, idiom and main screen.
//
//   SystemVersion, SetSystemVersion, SystemVersionNumber, SystemMajorVersion,
//   InterfaceIdiom, SetInterfaceIdiom, MainScreenSize, MainScreenScale,
//   SetMainScreen, ResetDeviceSettings
//
// Notes:
//  1. The environment is read on every call that has no test choice, so a
//     malformed CARD_SCREEN simply gives the default screen.
#include "platform/foundation/device_settings.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform {

namespace {

// Answers questions about the device by trying a stored choice first, then an environment
// variable, then a built-in default; the idiom has no environment step. The setters fill optional
// globals, and an empty optional is what makes a getter fall through to the next source. One
// non-recursive mutex guards these globals, so code that holds it must not call another function
// here that takes it. Both numeric version readers work on the text SystemVersion returns, and the
// size and scale getters share CurrentScreen.
constexpr const char* kDefaultVersion = "7.0";
constexpr Size kDefaultScreen{320, 568};
constexpr double kDefaultScale = 2;

std::mutex g_mu;
std::optional<std::string> g_version;
std::optional<UserInterfaceIdiom> g_idiom;
std::optional<Size> g_screen;
// Meaningful only while g_screen holds a value; the two are set and cleared together under the
// lock.
double g_scale = 0;

// "WxH@S" with positive numbers; false for anything else.
bool ParseScreen(const char* text, Size* size, double* scale) {
  double w = 0, h = 0, s = 0;
  int used = 0;
  // %n is not counted in the result, so 3 means full success, and `used` then marks where reading
  // stopped: "320x480@1" ends at the terminator, while "320x480@1x" leaves an 'x' and is refused.
  if (std::sscanf(text, "%lfx%lf@%lf%n", &w, &h, &s, &used) != 3 || text[used] != '\0') return false;
  // The negated form also refuses NaN, which %lf can read; the upper limits refuse infinity.
  if (!(w > 0 && h > 0 && s > 0) || w > 10000 || h > 10000 || s > 10) return false;
  *size = Size{w, h};
  *scale = s;
  return true;
}

struct Screen {
  Size size = kDefaultScreen;
  double scale = kDefaultScale;
};

Screen CurrentScreen() {
  std::lock_guard<std::mutex> lock(g_mu);
  if (g_screen) return Screen{*g_screen, g_scale};
  Screen screen;
  const char* env = std::getenv("CARD_SCREEN");
  if (env != nullptr && *env != '\0') {
    Size s;
    double k = 0;
    if (ParseScreen(env, &s, &k)) screen = Screen{s, k};
  }
  return screen;
}

}  // namespace

std::string SystemVersion() {
  std::lock_guard<std::mutex> lock(g_mu);
  if (g_version) return *g_version;
  const char* env = std::getenv("CARD_SYSTEM_VERSION");
  if (env != nullptr && *env != '\0') return env;
  return kDefaultVersion;
}

void SetSystemVersion(const std::string& version) {
  std::lock_guard<std::mutex> lock(g_mu);
  if (version.empty()) {
    g_version.reset();
  } else {
    g_version = version;
  }
}

double SystemVersionNumber() {
  const std::string text = SystemVersion();
  // The leading "digits[.digits]" only: "7.0.3" must not be read as more.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t end = i;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  }
  // For "7.0.3" the range runs from 0 to 3 and gives "7.0"; for "beta" it is empty and the result
  // is 0.
  const std::string number = text.substr(i, end - i);
  if (number.empty() || number == ".") return 0;
  return std::strtod(number.c_str(), nullptr);
}

int SystemMajorVersion() {
  const std::string text = SystemVersion();
  int major = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    major = major * 10 + (c - '0');
    // Stopping here keeps a long digit run from overflowing int: the largest possible result is
    // 1000009.
    if (major > 100000) break;
  }
  return major;
}

UserInterfaceIdiom InterfaceIdiom() {
  std::lock_guard<std::mutex> lock(g_mu);
  return g_idiom.value_or(UserInterfaceIdiom::kPhone);
}

void SetInterfaceIdiom(UserInterfaceIdiom idiom) {
  std::lock_guard<std::mutex> lock(g_mu);
  g_idiom = idiom;
}

Size MainScreenSize() { return CurrentScreen().size; }

double MainScreenScale() { return CurrentScreen().scale; }

void SetMainScreen(const Size& size, double scale) {
  std::lock_guard<std::mutex> lock(g_mu);
  // Negated so that a NaN also clears the choice.
  if (!(size.width > 0 && size.height > 0 && scale > 0)) {
    g_screen.reset();
    g_scale = 0;
    return;
  }
  g_screen = size;
  g_scale = scale;
}

void ResetDeviceSettings() {
  std::lock_guard<std::mutex> lock(g_mu);
  g_version.reset();
  g_idiom.reset();
  g_screen.reset();
  g_scale = 0;
}

}  // namespace platform
