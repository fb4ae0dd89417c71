// The glyph part of the model tool.
//
//   Configurations:  FullGlyphConfig, SmallGlyphConfig
//   Build:           RunGlyphBuild
//   Report:          GlyphReportSection, WriteReportSection, Fingerprint

#include "tools/modelgen/lib/glyph_build.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/modelgen/lib/glyph_charset.h"
#include "tools/modelgen/lib/glyph_fonts.h"

namespace modelgen {
namespace {

// Turns a configuration into trained classifier tables, then into a Markdown section spliced into
// a report file. RunGlyphBuild fills one GlyphBuildResult step by step: class codes, rendered
// features, tables, their serialized bytes and, if asked, the evaluation of those bytes.
// GlyphReportSection reads the result beside its configuration, so the two must belong to the same
// build. The code list is the shared key, since a class index is a position in it. The markers
// below frame the section so that WriteReportSection can find and replace an earlier one.
const char kGlyphsBegin[] = "<!-- modelgen glyphs: begin -->";
const char kGlyphsEnd[] = "<!-- modelgen glyphs: end -->";

// GlyphPercent(97, 100) gives "97.00% (97 of 100)". A whole of 0, as when no degraded glyph was
// measured, gives "n/a" instead of a division by zero.
std::string GlyphPercent(int64_t part, int64_t whole) {
  if (whole <= 0) return "n/a";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f%% (%lld of %lld)", 100.0 * static_cast<double>(part) / static_cast<double>(whole),
                static_cast<long long>(part), static_cast<long long>(whole));
  return buf;
}

std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// "/a/b/c.ttf" becomes "c.ttf"; a path without a slash is returned whole.
std::string FontName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SizeList(const std::vector<int>& sizes) {
  std::string s;
  for (size_t i = 0; i < sizes.size(); ++i) s += (i ? ", " : "") + std::to_string(sizes[i]);
  return s;
}

}  // namespace

GlyphBuildConfig FullGlyphConfig(int threads) {
  GlyphBuildConfig c;
  c.name = "full";
  c.training.cjkFonts = GlyphCjkFonts();
  c.training.latinFonts = GlyphLatinFonts();
  c.training.threads = threads;
  // Twelve degraded glyphs per font and class rather than eight: the held-out
  // font's first candidates and the card photos' e-mails both read better.
  c.training.degradedPerFont = 12;
  // Fresh glyphs drawn like the held-out ones: a clean size and a degraded one.
  c.validation = c.training;
  // Only the validation copy changes here. Its fonts, thread count and other options stay those
  // set for training above, so training must be filled in before the copy is made.
  c.validation.cleanSizes = {28};
  c.validation.degradedPerFont = 1;
  c.validation.seed = 1001;
  c.trainer.threads = threads;
  // An index into training.cjkFonts, which GlyphReportSection also uses to name the font.
  // Reordering the list behind GlyphCjkFonts changes which font is meant.
  c.trainer.tuningFont = 4;  // WenQuanYi Zen Hei
  c.heldOut.font = GlyphHeldOutFont();
  c.validation.sizes = c.heldOut.sizes;
  c.heldOut.threads = threads;
  return c;
}

GlyphBuildConfig SmallGlyphConfig(int cjk, int threads) {
  GlyphBuildConfig c = FullGlyphConfig(threads);
  c.name = "small";
  c.cjkClasses = cjk;
  c.frequentOnly = true;
  // Keeps just the first CJK font; with the Latin list emptied below, it draws every training
  // glyph, non-CJK classes included.
  c.training.cjkFonts = {GlyphCjkFonts().front()};
  c.training.latinFonts = {};
  c.training.degradedPerFont = 12;
  // Copied again because the validation options from FullGlyphConfig still list all the fonts. The
  // copy also overwrites the clean sizes, degraded count and seed, which are therefore set anew,
  // and leaves the degraded sizes equal to the training ones.
  c.validation = c.training;
  c.validation.cleanSizes = {28, 36};
  c.validation.degradedPerFont = 2;
  c.validation.seed = 1001;
  // About one cluster per 11 classes: cjk = 300 gives 377 / 11 = 34. The lower bound of 1 keeps
  // the count positive.
  c.trainer.clusters = std::max(1, (77 + cjk) / 11);
  c.trainer.tuningFont = -1;  // one font: tuned on its fresh glyphs
  return c;
}

// The xor comes before the multiplication, and the product wraps modulo 2^64. Each step depends on
// the last, so byte order matters; an empty vector returns the starting value. Changing either
// constant makes new fingerprints incomparable with those in existing reports.
uint64_t Fingerprint(const std::vector<uint8_t>& bytes) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001B3ull;
  }
  return h;
}

// The steps stop at the first failure, and the result then holds whatever was filled in so far.
// Callers should use it only after true is returned.
bool RunGlyphBuild(const GlyphBuildConfig& config, GlyphBuildResult* r, std::string* error) {
  auto start = std::chrono::steady_clock::now();
  *r = GlyphBuildResult();
  // The non-CJK codes come first and the CJK codes follow in ascending order, so CJK class indexes
  // start at 77. Rendering, training and evaluation all receive this same list; reordering it
  // between steps would attach glyphs to the wrong classes.
  r->codes = NonCjkClassCodes();
  std::vector<uint16_t> cjk;
  bool ok = config.frequentOnly ? MostFrequentCjk(config.cjkClasses, config.jiebaDict, &cjk, error)
                                : SelectCjkClasses(config.cjkClasses, config.jiebaDict, &cjk, error);
  if (!ok) return false;
  r->codes.insert(r->codes.end(), cjk.begin(), cjk.end());
  r->trainingFonts = config.training.cjkFonts;
  r->trainingFonts.insert(r->trainingFonts.end(), config.training.latinFonts.begin(), config.training.latinFonts.end());
  r->heldOutFont = config.heldOut.font;
  // A held-out font that was also trained on would make the measured accuracy meaningless. The
  // check compares path strings exactly and runs before the rendering, so a bad configuration
  // fails early.
  for (const std::string& f : r->trainingFonts) {
    if (f == config.heldOut.font) {
      if (error != nullptr) *error = "the held-out font is among the training fonts";
      return false;
    }
  }

  // Training glyphs shape the classes, validation glyphs serve the tuning. Both are rendered from
  // the same code list so that their class indexes agree.
  ClassFeatures train, validation;
  if (!RenderClassFeatures(r->codes, config.training, &train, error)) return false;
  if (!RenderClassFeatures(r->codes, config.validation, &validation, error)) return false;
  if (!TrainClassifierTables(r->codes, train, validation, config.trainer, &r->tables, &r->summary, error)) return false;
  if (!WriteClassifierTables(r->tables, &r->tableBytes, error)) return false;
  if (config.evaluate) {
    // The configuration is const, so the weights go into a copy. They run parallel to the codes,
    // one weight per class. With evaluate off, the evaluation keeps its default values.
    GlyphEvaluationOptions heldOut = config.heldOut;
    if (!CjkFrequencies(r->codes, config.jiebaDict, &heldOut.classWeights, error)) return false;
    // Measures the serialized bytes rather than the in-memory tables, so the figures describe
    // exactly what the caller writes to disk.
    if (!EvaluateClassifierTables(r->tableBytes, r->codes, heldOut, &r->evaluation, error)) return false;
  }
  r->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return true;
}

std::string GlyphReportSection(const GlyphBuildConfig& config, const GlyphBuildResult& r) {
  const GlyphEvaluation& e = r.evaluation;
  const TrainerSummary& s = r.summary;
  std::ostringstream o;
  int nonCjk = 0;
  // 0x4E00 is the lowest CJK code that the class selection admits, so everything below it is a
  // non-CJK class.
  for (uint16_t c : r.codes) nonCjk += c < 0x4E00 ? 1 : 0;
  o << kGlyphsBegin << "\n";
  o << "## 404-feature classifier (block B, sub-block 4)\n\n";
  // The stream must return to std::dec after the fingerprint: left in hex, a later count such as
  // 16 threads would print as 10.
  o << "Written by `modelgen glyphs` (configuration \"" << config.name << "\"): " << r.codes.size() << " classes ("
    << nonCjk << " non-CJK, " << r.codes.size() - nonCjk << " CJK), " << s.trainingSamples
    << " training glyphs, " << r.tables.clusterSizes.size() << " clusters; tables of " << r.tableBytes.size()
    << " bytes, fingerprint " << std::hex << Fingerprint(r.tableBytes) << std::dec << "; built in "
    << Fixed(r.seconds, 0) << " s on " << config.trainer.threads << " threads.\n\n";
  o << "Training fonts:";
  for (const std::string& f : r.trainingFonts) o << " " << FontName(f);
  o << ". Per font and class: clean glyphs at " << SizeList(config.training.cleanSizes) << " px and "
    << config.training.degradedPerFont << " degraded ones (sizes " << SizeList(config.training.sizes)
    << " px; rotation within 1 degree, sub-pixel offsets, stroke thickness, blur, grey noise, threshold), "
    << "flipped top to bottom and cut to the ink box as the first pass cuts a cell.\n\n";
  o << "### Held-out font: " << FontName(r.heldOutFont) << "\n\n";
  o << "Never used in training. Per class: clean glyphs at " << SizeList(config.heldOut.cleanSizes) << " px and "
    << config.heldOut.degradedPerClass << " degraded glyph(s); CJK glyphs read through `ClassifyCellImage` (charset "
    << "CJK), the others through `ClassifyCharImage` with digits, punctuation and Latin letters.";
  if (e.missingGlyphs > 0) o << " The font draws no glyph for " << e.missingGlyphs << " classes.";
  o << "\n\n";
  o << "| measure | value | goal |\n|---|---|---|\n";
  o << "| CJK first candidate right | " << GlyphPercent(e.cjkCorrect, e.cjkGlyphs) << " | >= 97% |\n";
  // Without class weights the total is 0; the row is then left out, which also avoids dividing by
  // it.
  if (e.weightedTotal > 0) {
    o << "| CJK first candidate right, glyphs weighted by character frequency | "
      << Fixed(100.0 * e.weightedCorrect / e.weightedTotal, 2) << "% | |\n";
  }
  o << "| pre-selection top-10 recall (CJK) | " << GlyphPercent(e.preselectTop10, e.preselectGlyphs) << " | >= 99.5% |\n";
  o << "| pre-selection top-100 recall (CJK) | " << GlyphPercent(e.preselectTop100, e.preselectGlyphs) << " | |\n";
  o << "| longest pre-selection list | " << e.maxPreselected << " | <= 1600 |\n";
  o << "| degraded glyphs alone: CJK first candidate right | " << GlyphPercent(e.degradedCorrect, e.degradedGlyphs)
    << " | |\n";
  o << "| degraded glyphs alone: pre-selection top-10 recall | " << GlyphPercent(e.degradedTop10, e.degradedPreselected)
    << " | |\n";
  // No separate clean counters exist: clean is all minus degraded. With 950 of 1000 right overall
  // and 460 of 500 degraded ones right, the clean row shows 490 of 500. This holds only while the
  // evaluation counts every degraded glyph in the overall figures too.
  o << "| clean glyphs alone: CJK first candidate right | "
    << GlyphPercent(e.cjkCorrect - e.degradedCorrect, e.cjkGlyphs - e.degradedGlyphs) << " | |\n";
  o << "| clean glyphs alone: pre-selection top-10 recall | "
    << GlyphPercent(e.preselectTop10 - e.degradedTop10, e.preselectGlyphs - e.degradedPreselected) << " | |\n";
  o << "| CJK glyphs refused by the cell preparation | " << GlyphPercent(e.cjkRejected, e.cjkGlyphs) << " | |\n";
  o << "| non-CJK first candidate right | " << GlyphPercent(e.latinCorrect, e.latinGlyphs) << " | |\n";
  o << "| non-CJK right among the first three | " << GlyphPercent(e.latinTop3, e.latinGlyphs) << " | |\n\n";
  o << "### Confidence calibration (CJK, cell classifier)\n\n";
  o << "| confidence | correct reads | errors | clean glyphs: correct | clean glyphs: errors | degraded glyphs: "
       "correct | degraded glyphs: errors |\n|---|---|---|---|---|---|---|\n";
  // The labels follow the bin numbers of ConfidenceBin, so the limits there and the texts here
  // must change together.
  const char* bins[4] = {"0..25", "26..50", "51..74", "75..100"};
  int64_t correct[4], wrong[4];
  for (int b = 0; b < 4; ++b) {
    correct[b] = e.correctByConfidence[b] - e.degradedCorrectByConfidence[b];
    wrong[b] = e.wrongByConfidence[b] - e.degradedWrongByConfidence[b];
  }
  // The order must match the table header above: all glyphs, clean, degraded, each as a pair of
  // correct and wrong.
  const int64_t* columns[6] = {e.correctByConfidence, e.wrongByConfidence, correct, wrong,
                               e.degradedCorrectByConfidence, e.degradedWrongByConfidence};
  for (int b = 0; b < 4; ++b) {
    o << "| " << bins[b];
    for (const int64_t* column : columns) {
      // Each cell is a share of its own column, not of the row. A column of 10, 20, 30 and 140
      // reads 5%, 10%, 15% and 70%, so the four confidence bands of correct reads add up to 100%.
      o << " | " << GlyphPercent(column[b], column[0] + column[1] + column[2] + column[3]);
    }
    o << " |\n";
  }
  o << "\nGoal: most correct reads at 75 or more, most errors at 25 or less.\n\n";
  o << "### Training figures\n\n";
  o << "- Projection: discriminant directions";
  if (config.trainer.projectionEpochs > 0) {
    o << ", refined over " << config.trainer.projectionEpochs
      << " passes so that more training glyphs lie nearer their own class mean than the nearest other (each non-CJK "
         "glyph visited "
      << config.trainer.projectionOtherVisits << " times a pass),";
  }
  o << " times " << Fixed(s.projectionScale, 1)
    << " (every row's absolute sum at most 2056, so the int16 projected values cannot overflow); mean within-class "
    << "deviation of a fine-model input " << Fixed(s.withinStdX, 2) << " units.\n";
  // The shift by 5 divides by 32. With G = 2, B = -100 and nothing subtracted for the class's own
  // glyphs, a quadratic part of 50 gives 0 and one of 66 gives (132 - 100) >> 5 = 1.
  o << "- Distance = (G x (quadratic part - " << Fixed(s.ownShare, 2)
    << " x the smallest part of the class's own training glyphs) + B) >> 5 with G = " << Fixed(s.distanceScale, 3)
    << ", B = "
    << Fixed(s.distanceOffset, 1) << ": a quadratic part of " << Fixed(s.offsetQuadratic, 1)
    << " maps to 0, and the smallest part met on the tuning glyphs was " << Fixed(s.smallestQuadratic, 1)
    << " (the classifier sums in unsigned 32 bits: a sum below 0 would wrap to a huge distance).\n";
  // This branch looks up the left-out font by tuningFont, so that index must be valid in cjkFonts.
  // The validation samples include the left-out ones, hence the subtraction for the remaining
  // fonts' count.
  if (s.tunedOnLeftOutFont) {
    o << "- Tuning glyphs: " << s.leftOutSamples << " fresh CJK glyphs of "
      << FontName(config.training.cjkFonts[config.trainer.tuningFont])
      << " read by a trial model trained without that font (its pre-selection top-10 recall "
      << Fixed(100 * s.validationTop10, 2) << "%), and " << s.validationSamples - s.leftOutSamples
      << " fresh glyphs of the training fonts read by the final model";
  } else {
    o << "- Tuning glyphs: " << s.validationSamples << " fresh CJK glyphs of the training fonts (pre-selection top-10 "
      << Fixed(100 * s.validationTop10, 2) << "%)";
  }
  // These summary figures are fractions, so they are multiplied by 100 here, unlike the evaluation
  // counts that go through GlyphPercent.
  o << ". On them (emulated): first candidate " << Fixed(100 * s.validationTop1, 2) << "%, correct at >= 75: "
    << Fixed(100 * s.validationHighCorrect, 2) << "%, errors at <= 25: " << Fixed(100 * s.validationLowErrors, 2)
    << "%.\n";
  o << "- Largest sum of (16x - 2 mean)^2 met in validation: " << s.largestResidualSum
    << " (the classifier sums in 32 bits: limit 4294967295).\n";
  o << kGlyphsEnd << "\n";
  return o.str();
}

bool WriteReportSection(const std::string& path, const std::string& section, std::string* error) {
  std::string text;
  {
    // The inner scope closes the input before the same path is opened for truncation below. A file
    // that cannot be opened leaves the text empty.
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream ss;
      ss << in.rdbuf();
      text = ss.str();
    }
  }
  // A missing file and an empty one are treated alike: both get the title before the section.
  if (text.empty()) text = "# Model report\n\nFigures of the built model data, written by the model tool.\n\n";
  size_t b = text.find(kGlyphsBegin);
  size_t e = text.find(kGlyphsEnd);
  // Replacement needs both markers in the right order. With one missing, or the end before the
  // beginning, the old text is kept whole and the section is appended.
  if (b != std::string::npos && e != std::string::npos && e > b) {
    size_t end = e + std::string(kGlyphsEnd).size();
    // The section ends with its own newline, so the one after the old end marker is swallowed;
    // otherwise each rebuild would add a blank line.
    if (end < text.size() && text[end] == '\n') ++end;
    text.replace(b, end - b, section);
  } else {
    if (!text.empty() && text.back() != '\n') text += "\n";
    text += section;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    if (error != nullptr) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace modelgen
