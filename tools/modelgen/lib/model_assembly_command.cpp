// The "model" command of the model tool.
//
//   int  RunModelCommand()

#include "tools/modelgen/lib/model_assembly_command.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/modelgen/lib/glyph_fonts.h"
#include "tools/modelgen/lib/model_assembly.h"

namespace modelgen {

namespace {

// Turns command-line arguments into a finished model folder. RunModelCommand fills a
// ModelBuildOptions, BuildModelInputs uses it to read, build, train or substitute each part, and
// the assembly library then makes and writes the region. Bad arguments end in Usage with status 2
// before any of that work starts. Later steps share one error string, printed once with status 1.
int Usage(const std::string& why) {
  std::cerr << "modelgen model: " << why << "\n"
            << "usage: modelgen model --out DIR [--small] [--text DIR] [--classifier FILE]"
               " [--placeholder-glyph32] [--report FILE] [--threads N]\n";
  return 2;
}

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path.string();
    return false;
  }
  // The stream-buffer iterators copy raw bytes; formatted extraction would skip whitespace values.
  // An empty file gives an empty vector and still succeeds here.
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The text part from a folder `modelgen text` wrote.
bool ReadTextPart(const std::string& dir, ModelInputs* in, std::string* error) {
  const std::filesystem::path base(dir);
  return ReadFile(base / "chinese_words.bin", &in->chineseWords, error) &&
         ReadFile(base / "latin_words.bin", &in->latinWords, error) &&
         ReadFile(base / "ngram.bin", &in->ngram, error) && ReadTextItems(dir, &in->textItems, error);
}

}  // namespace

bool BuildModelInputs(const ModelBuildOptions& options, ModelInputs* in, std::string* error) {
  if (!options.textDir.empty()) {
    if (!ReadTextPart(options.textDir, in, error)) return false;
  } else {
    TextProducts text;
    // The small setting matters to the text part only on this path; text read from a folder is
    // taken as it is.
    if (!BuildTextProducts(options.small ? SmallTextOptions() : TextOptions(), &text, error)) return false;
    in->chineseWords = std::move(text.chineseWords);
    in->latinWords = std::move(text.latinWords);
    in->ngram = std::move(text.ngram);
    in->textItems = std::move(text.items);
  }
  if (!options.classifierFile.empty()) {
    if (!ReadFile(options.classifierFile, &in->classifierTables, error)) return false;
  } else {
    in->classifierTables = PlaceholderClassifierTables();
  }
  if (options.placeholderGlyph32) {
    in->glyph32 = PlaceholderGlyph32Tables();
    // Returning here skips training and evaluation, so no 32 x 32 section is printed or written,
    // even when a report file is given.
    return true;
  }
  const Glyph32TrainOptions train =
      options.small ? SmallGlyph32Options(options.threads) : FullGlyph32Options(options.threads);
  Glyph32TrainSummary summary;
  if (!TrainGlyph32Tables(train, &in->glyph32, &summary, error)) return false;
  // The evaluation serves only the report, so without a report file its cost is saved.
  if (options.reportFile.empty()) return true;
  Glyph32EvalOptions eval;
  eval.font = GlyphHeldOutFont();
  eval.threads = options.threads;
  if (options.small) {
    eval.degradedPerChar = 1;
    eval.cjkChars = 300;
  }
  Glyph32Evaluation evaluation;
  if (!EvaluateGlyph32Tables(in->glyph32, eval, &evaluation, error)) return false;
  const std::string section =
      Glyph32ReportSection(options.small ? "small" : "full", summary, evaluation, eval);
  std::cout << section;
  return WriteMarkedReportSection(options.reportFile, section, error);
}

int RunModelCommand(const std::vector<std::string>& args) {
  ModelBuildOptions options;
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but comes last fails its test and falls through to the final
    // else, which reports it as incomplete.
    const bool hasValue = i + 1 < args.size();
    if (a == "--small") {
      options.small = true;
    } else if (a == "--placeholder-glyph32") {
      options.placeholderGlyph32 = true;
    } else if (a == "--out" && hasValue) {
      out = args[++i];
    } else if (a == "--text" && hasValue) {
      options.textDir = args[++i];
    } else if (a == "--classifier" && hasValue) {
      options.classifierFile = args[++i];
    } else if (a == "--report" && hasValue) {
      options.reportFile = args[++i];
    } else if (a == "--threads" && hasValue) {
      // std::atoi gives 0 for text that does not start with a number, so "--threads x" is refused
      // by the same check as "--threads 0".
      options.threads = std::atoi(args[++i].c_str());
      if (options.threads < 1) return Usage("--threads takes a positive count");
    } else {
      return Usage("unknown or incomplete argument '" + a + "'");
    }
  }
  if (out.empty()) return Usage("--out DIR is required");

  ModelInputs in;
  ModelProducts products;
  std::string error;
  // The || chain stops at the first failure. The order matters: the region's report section needs
  // the summary filled in by AssembleModel, and it is written only once the model files are on
  // disk.
  if (!BuildModelInputs(options, &in, &error) || !AssembleModel(in, &products, &error) ||
      !WriteModelFiles(products, out, &error) ||
      (!options.reportFile.empty() &&
       !WriteMarkedReportSection(options.reportFile, ModelRegionReportSection(products), &error))) {
    std::cerr << "modelgen model: " << error << "\n";
    return 1;
  }
  std::cout << products.summary;
  return 0;
}

}  // namespace modelgen
