// Command-line options of cardscan.
#pragma once

#include <string>
#include <vector>

namespace cardscan {

struct CardscanOptions {
  std::string photo;     // the photo file
  std::string home;      // --home DIR; empty: the platform's default home
  bool save = false;     // --save
  bool verbose = false;  // --verbose: the engine's diagnostic lines on standard error
  bool help = false;     // --help
};

// The usage text (several lines, ending in a line break).
std::string CardscanUsage();

// Parses args (without the program name). Returns true, or false with a
// one-line reason in *error for an unknown option, a missing value, no photo
// or more than one.
bool ParseCardscanOptions(const std::vector<std::string>& args, CardscanOptions* options, std::string* error);

}  // namespace cardscan
