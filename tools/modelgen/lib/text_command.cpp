// The "text" command of the model tool.
//
//   int  RunTextCommand()

#include "tools/modelgen/lib/text_command.h"

#include <chrono>
#include <iostream>

#include "tools/modelgen/lib/text_model.h"

namespace modelgen {

namespace {

// Parses the command line into a TextOptions, then runs BuildTextProducts and WriteTextProducts
// and turns the outcome into an exit status. Both steps report through one error string, so a
// failure of either prints one message. The summary and the elapsed time go to standard output,
// complaints to standard error.
int Usage(const std::string& why) {
  std::cerr << "modelgen text: " << why << "\n"
            << "usage: modelgen text --out DIR [--small] [--jieba FILE] [--unihan DIR] [--words FILE]\n";
  return 2;
}

}  // namespace

int RunTextCommand(const std::vector<std::string>& args) {
  TextOptions options;
  std::string out;
  bool small = false;
  TextSourcePaths paths;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option in last place has no value, so it ends in the usage error instead of reading past
    // args.
    const bool hasValue = i + 1 < args.size();
    if (a == "--small") {
      small = true;
    } else if (a == "--out" && hasValue) {
      out = args[++i];
    } else if (a == "--jieba" && hasValue) {
      paths.jiebaDict = args[++i];
    } else if (a == "--unihan" && hasValue) {
      paths.unihanDir = args[++i];
    } else if (a == "--words" && hasValue) {
      paths.wordList = args[++i];
    } else {
      return Usage("unknown or incomplete argument '" + a + "'");
    }
  }
  if (out.empty()) return Usage("--out DIR is required");
  // This replaces the whole struct, so the paths are stored only afterwards; in the other order
  // they would be lost.
  if (small) options = SmallTextOptions();
  options.paths = paths;

  const auto start = std::chrono::steady_clock::now();
  TextProducts products;
  std::string error;
  if (!BuildTextProducts(options, &products, &error) || !WriteTextProducts(products, out, &error)) {
    std::cerr << "modelgen text: " << error << "\n";
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << products.summary << "seconds " << seconds << "\n";
  return 0;
}

}  // namespace modelgen
