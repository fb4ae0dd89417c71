// The `glyphs` command of the model tool.
#pragma once

#include <string>
#include <vector>

namespace modelgen {

// modelgen glyphs [--small N] [--threads N] [--out FILE] [--report FILE]
//   Builds the 404-feature classifier's tables (block B sub-block 4) into
//   FILE (default classifier-tables.bin) and writes their section of the model
//   report (default docs/model-report.md of the source tree). --small N: the
//   77 non-CJK classes and the N most frequent CJK characters, one font.
// Returns 0 done, 1 failed, 2 usage error.
int RunGlyphCommand(const std::vector<std::string>& args);

}  // namespace modelgen
