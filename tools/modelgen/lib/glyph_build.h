// The glyph part of the model tool: choose the classes, render and measure
// the training glyphs, train the 404-feature classifier's tables, measure them
// on the held-out font and describe the result for the model report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/modelgen/lib/classifier_trainer.h"
#include "tools/modelgen/lib/glyph_evaluation.h"
#include "tools/modelgen/lib/glyph_samples.h"

namespace modelgen {

struct GlyphBuildConfig {
  std::string name = "full";      // shown in the report
  int cjkClasses = 8853;          // after the 77 non-CJK classes
  bool frequentOnly = false;      // the most frequent CJK characters only (small builds)
  std::string jiebaDict = "/usr/lib/python3/dist-packages/jieba/dict.txt";
  GlyphSampleOptions training;    // fonts, sizes, degradations of the training glyphs
  GlyphSampleOptions validation;  // fresh training-font glyphs for the distance tuning
  TrainerOptions trainer;
  GlyphEvaluationOptions heldOut; // the held-out font's glyphs
  bool evaluate = true;
};

// The full configuration: 77 + 8,853 classes, every training font.
GlyphBuildConfig FullGlyphConfig(int threads);
// A small configuration: the 77 non-CJK classes and the `cjk` most frequent
// CJK characters, one training font, fewer glyphs.
GlyphBuildConfig SmallGlyphConfig(int cjk, int threads);

struct GlyphBuildResult {
  std::vector<uint16_t> codes;
  ClassifierTables tables;
  std::vector<uint8_t> tableBytes;  // sub-block 4
  TrainerSummary summary;
  GlyphEvaluation evaluation;
  double seconds = 0;               // wall time of the whole build
  std::string heldOutFont;
  std::vector<std::string> trainingFonts;
};

// Runs the build. Returns false (with *error) on a missing source or font.
bool RunGlyphBuild(const GlyphBuildConfig& config, GlyphBuildResult* result, std::string* error);

// The report section (Markdown) of a build.
std::string GlyphReportSection(const GlyphBuildConfig& config, const GlyphBuildResult& result);

// Replaces the section between this tool's markers in the report file (or
// appends it; the file is created when missing). Returns false when the file
// cannot be written.
bool WriteReportSection(const std::string& path, const std::string& section, std::string* error);

// 64-bit FNV-1a of bytes (to compare builds).
uint64_t Fingerprint(const std::vector<uint8_t>& bytes);

}  // namespace modelgen
