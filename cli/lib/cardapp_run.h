// cardapp: the application on Linux, driven by a script.
//
//   cardapp [--home DIR] [--script FILE] [--shots DIR] [--window] [--kit-editor SOURCE [--kit-edit]]
//
// The script (platform/ui/script.h) comes from FILE, else from standard
// input (not with --window), and is read and checked whole before the
// application launches.
// Pictures go to the shots folder (the current folder without --shots).
// Addresses the application opens are printed as "opened <url>" lines.
//
// The preferred language ("AppleLanguages") follows CARD_LANGUAGES when set,
// else the machine's locale: LC_ALL, else LANG, beginning with "zh" gives
// zh-Hans, anything else English.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace cardapp {

inline constexpr int kExitDone = 0;
inline constexpr int kExitStepFailed = 1;
inline constexpr int kExitUsage = 2;

// The real window of --window, which the cardapp program supplies
// (cli/cardapp_window.cpp) so that this library stays headless.
struct WindowHooks {
  // Opens the window showing the screen picture, its keyboard typing into
  // the screens; false with a reason in *error (no display...).
  std::function<bool(std::string* error)> open;
  // Shows the screens until the window is closed.
  std::function<void()> runUntilClosed;
};

// Runs cardapp with args (without the program name): 0 when every step ran;
// 1 with "line N: ..." on err when a step failed; 2 with a message on err
// for a usage error or a bad or unreadable script, before anything runs.
//
// With --window (`window` must then be given, else it is a usage error) the
// screens run on the real clock (a script's "wait" is real seconds) in the
// window: the script's steps run in it, then it stays until closed (exit 0);
// a failing step ends it at once with 1.
// Without a display it exits 2 with the window's reason.
int RunCardapp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
               const WindowHooks* window = nullptr);

// The language list for a locale text such as "zh_CN.UTF-8" or "C".
std::vector<std::string> LanguagesForLocale(const std::string& locale);

}  // namespace cardapp
