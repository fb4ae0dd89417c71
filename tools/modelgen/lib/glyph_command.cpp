// The `glyphs` command of the model tool: RunGlyphCommand.

#include "tools/modelgen/lib/glyph_command.h"

#include <fstream>
#include <iostream>

#include "tools/modelgen/lib/glyph_build.h"
#include "card_build_paths.h"

namespace modelgen {
namespace {

// Runs the command from argument parsing to written files: option values pick a configuration,
// RunGlyphBuild produces the tables, and these go to disk before the report section is written and
// printed. Failures are reported on standard error and end the run at that step.
int Usage() {
  std::cerr << "usage: modelgen glyphs [--small N] [--threads N] [--out FILE] [--report FILE]\n";
  return 2;
}

bool ParseInt(const std::string& s, int lo, int hi, int* v) {
  try {
    size_t used = 0;
    // The used count rejects trailing text such as "12x". An empty string or a value beyond long
    // throws and ends in the catch; *v changes only on success.
    long x = std::stol(s, &used);
    if (used != s.size() || x < lo || x > hi) return false;
    *v = static_cast<int>(x);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

int RunGlyphCommand(const std::vector<std::string>& args) {
  int threads = 8, small = 0;
  std::string out = "classifier-tables.bin";
  std::string report = std::string(CARD_SOURCE_DIR) + "/docs/model-report.md";
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Every option takes a value, so a name standing last is a usage error.
    if (i + 1 >= args.size()) return Usage();
    const std::string& v = args[++i];
    if (a == "--small") {
      if (!ParseInt(v, 1, 8853, &small)) return Usage();
    } else if (a == "--threads") {
      if (!ParseInt(v, 1, 256, &threads)) return Usage();
    } else if (a == "--out") {
      out = v;
    } else if (a == "--report") {
      report = v;
    } else {
      return Usage();
    }
  }
  // small stays 0 unless --small was given, which selects the full build.
  GlyphBuildConfig config = small > 0 ? SmallGlyphConfig(small, threads) : FullGlyphConfig(threads);
  GlyphBuildResult result;
  std::string error;
  if (!RunGlyphBuild(config, &result, &error)) {
    std::cerr << "modelgen glyphs: " << error << "\n";
    return 1;
  }
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(result.tableBytes.data()), static_cast<std::streamsize>(result.tableBytes.size()));
  if (!file) {
    std::cerr << "modelgen glyphs: cannot write " << out << "\n";
    return 1;
  }
  std::string section = GlyphReportSection(config, result);
  // An empty --report value skips the report file. If writing it fails, the tables file is already
  // in place although the command returns 1.
  if (!report.empty() && !WriteReportSection(report, section, &error)) {
    std::cerr << "modelgen glyphs: " << error << "\n";
    return 1;
  }
  std::cout << section;
  return 0;
}

}  // namespace modelgen
