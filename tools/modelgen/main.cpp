// modelgen: builds the engine's model data.
//
//   modelgen COMMAND [ARGS...]
//
// Each command is one line of kCommands; a command returns its exit status (0
// done, 1 failed, 2 usage error).

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/modelgen/lib/glyph_command.h"
#include "tools/modelgen/lib/model_assembly_command.h"
#include "tools/modelgen/lib/text_command.h"

namespace {

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
  const char* summary;
};

const Command kCommands[] = {
    {"text", modelgen::RunTextCommand, "word lists, n-gram model, pairs, variants, Latin dictionary"},
    {"glyphs", modelgen::RunGlyphCommand, "404-feature classifier tables and their report section"},
    {"model", modelgen::RunModelCommand, "character-model image, block B and the ModelRegion file"},
};

int Usage() {
  std::cerr << "usage: modelgen COMMAND [ARGS...]\ncommands:\n";
  for (const Command& c : kCommands) std::cerr << "  " << c.name << "  " << c.summary << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  for (const Command& c : kCommands) {
    if (std::strcmp(argv[1], c.name) == 0) return c.run(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::cerr << "modelgen: unknown command '" << argv[1] << "'\n";
  return Usage();
}
