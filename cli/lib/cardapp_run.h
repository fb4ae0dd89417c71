// cardapp: the application on Linux, driven by a script.
//
//   cardapp [--home DIR] [--script FILE] [--shots DIR]
//
// The script (platform/ui/script.h) comes from FILE, else from standard
// input, and is read and checked whole before the application launches.
// Pictures go to the shots folder (the current folder without --shots).
// Addresses the application opens are printed as "opened <url>" lines.
//
// The preferred language ("AppleLanguages") follows CARD_LANGUAGES when set,
// else the machine's locale: LC_ALL, else LANG, beginning with "zh" gives
// zh-Hans, anything else English.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace cardapp {

inline constexpr int kExitDone = 0;
inline constexpr int kExitStepFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs cardapp with args (without the program name): 0 when every step ran;
// 1 with "line N: ..." on err when a step failed; 2 with a message on err
// for a usage error or a bad or unreadable script, before anything runs.
int RunCardapp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The language list for a locale text such as "zh_CN.UTF-8" or "C".
std::vector<std::string> LanguagesForLocale(const std::string& locale);

}  // namespace cardapp
