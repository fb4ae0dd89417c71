// The "model" command of the model tool: assembles the ModelRegion file.
#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/lib/model_assembly.h"

namespace modelgen {

// Where the parts of the model come from.
struct ModelBuildOptions {
  bool small = false;           // the small configuration (tests and CI)
  std::string textDir;          // read the text part from here (else build it)
  std::string classifierFile;   // 404-feature classifier tables (else a placeholder)
  bool placeholderGlyph32 = false;  // the 32 x 32 tables that reject every glyph
  std::string reportFile;       // model report to write the 32 x 32 section into
  int threads = 4;
};

// Gathers every part of the model as the options say. Returns false (with
// *error set) when a part cannot be read or built.
bool BuildModelInputs(const ModelBuildOptions& options, ModelInputs* inputs, std::string* error);

// modelgen model --out DIR [--small] [--text DIR] [--classifier FILE]
//                [--placeholder-glyph32] [--report FILE] [--threads N]
//   Builds the text part (or reads it from the folder `modelgen text` wrote),
//   trains the 32 x 32 classifier (or takes the placeholder that rejects every
//   glyph), takes the 404-feature classifier's tables from FILE (`modelgen
//   glyphs --out FILE`; a minimal placeholder without it), and writes
//   model_region.bin and model_summary.txt into DIR; the 32 x 32 classifier's
//   section of the model report goes to FILE.
// args are the arguments after the command name. Returns the exit status: 0
// done, 1 a part could not be built or written, 2 a usage error.
int RunModelCommand(const std::vector<std::string>& args);

}  // namespace modelgen
