// cardscan_options.cpp: the command line of cardscan.

#include "cli/lib/cardscan_options.h"

namespace cardscan {

// The statuses named in this text must stay in step with the kExit constants of cardscan_run.h.
std::string CardscanUsage() {
  return "usage: cardscan [--home DIR] [--save] [--verbose] PHOTO\n"
         "  Recognises the business card in PHOTO (JPEG or PNG) and prints its fields\n"
         "  as JSON: {\"fields\": {\"<FieldCode>\": [texts...]}, \"upsideDown\": false}.\n"
         "  --home DIR   the application's home folder\n"
         "  --save       store the card in the local card database\n"
         "  --verbose    show the engine's diagnostic lines on standard error\n"
         "Exit status: 0 recognised, 1 no card recognised (JSON with \"error\"),\n"
         "2 usage error or unreadable photo.\n";
}

// *options is reset first, so nothing from an earlier call remains; on false it may be partly
// filled.
bool ParseCardscanOptions(const std::vector<std::string>& args, CardscanOptions* options, std::string* error) {
  *options = CardscanOptions{};
  bool photoSeen = false;
  bool onlyFiles = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // After "--" each argument is a photo name, so "-- --save" reads a file called "--save".
    if (!onlyFiles && a == "--") {
      onlyFiles = true;
    } else if (!onlyFiles && (a == "--help" || a == "-h")) {
      options->help = true;
    } else if (!onlyFiles && a == "--save") {
      options->save = true;
    } else if (!onlyFiles && a == "--verbose") {
      // The "=" is part of the prefix, so "--homework" is an unknown option.
      options->verbose = true;
    } else if (!onlyFiles && (a == "--home" || a.rfind("--home=", 0) == 0)) {
      std::string value;
      if (a == "--home") {
        if (i + 1 >= args.size()) {
          *error = "--home needs a folder";
          return false;
        }
        value = args[++i];
      } else {
        // 7 is the length of "--home=": "--home=/tmp/x" gives "/tmp/x".
        value = a.substr(7);
      }
      if (value.empty()) {
        *error = "--home needs a folder";
        return false;
      }
      options->home = value;
    } else if (!onlyFiles && a.size() > 1 && a[0] == '-') {
      *error = "unknown option " + a;
      return false;
    } else {
      // A flag rather than photo.empty(), since an empty argument also lands here and counts as
      // the photo. So does a lone "-", which the size test above lets through.
      if (photoSeen) {
        *error = "only one photo can be given";
        return false;
      }
      options->photo = a;
      photoSeen = true;
    }
  }
  // --help lifts the need for a photo, but does not stop the parsing: an unknown option after it
  // still fails.
  if (!photoSeen && !options->help) {
    *error = "no photo given";
    return false;
  }
  return true;
}

}  // namespace cardscan
