// The 60-class model of the 32 x 32 glyph classifier: its classes, its tables
// as the character-model image stores them, a placeholder that rejects every
// glyph, and the trainer that builds them from rendered glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/modelgen/lib/char_model_writer.h"

namespace modelgen {

// The classifier's items of the character-model image.
struct Glyph32Tables {
  std::vector<uint16_t> classCodes;                      // item 16: 60 codes
  std::vector<std::array<uint8_t, 22>> attributeRecords;  // item 29: notch bounds
  GlyphClusterTable clusters;                            // items 30, 31
  std::array<std::vector<std::array<uint8_t, 20>>, 60> coarse;  // items 34, 35
  std::array<std::vector<std::array<uint8_t, 84>>, 60> fine;    // items 36, 37
};

// The 60 class codes: class 0 the reject class (code "?"), "(" ")" "+" "/" "&"
// at 1 .. 5, the digits "0" .. "9" at 6 .. 15, then the upper-case letters
// without "O" (read as "0"), the lower-case letters whose shape differs from
// their capital, "@" and "#".
std::vector<uint16_t> Glyph32ClassCodes();

// The class a character is trained as: its own class, or the class of the
// capital (or digit) it cannot be told apart from at 32 x 32 ("o" -> "0",
// "O" -> "0", "c" -> "C", ...). -1 for a character outside the classes.
int Glyph32ClassOfChar(char32_t c);

// The characters drawn for a class (its code and the case-alike letters
// folded into it).
std::vector<char32_t> Glyph32ClassChars(int classIndex);

// One attribute record: the notch-count bounds of a class as ASCII digits
// (least and greatest top, bottom, left and right notch counts, each 0 .. 9).
std::array<uint8_t, 22> Glyph32AttributeRecord(const int least[4], const int greatest[4]);

// Tables that reject every glyph: class 0 alone has prototypes, all in one
// cluster; bounds 0 .. 8 for every class.
Glyph32Tables PlaceholderGlyph32Tables();

// Puts the tables into the character-model contents (items 16, 29 to 31 and
// 34 to 37; cluster table B is a copy of table A).
void ApplyGlyph32Tables(const Glyph32Tables& tables, CharModelContents* contents);

// ---- Training (glyph32_trainer.cpp) ----

struct Glyph32TrainOptions {
  std::vector<std::string> fonts;     // draw every class (the held-out font never)
  std::vector<std::string> cjkFonts;  // draw the reject class's CJK glyphs
  std::vector<int> cleanSizes = {16, 24, 36, 52};
  std::vector<int> sizes = {14, 16, 18, 20, 24, 28, 32, 36, 40, 48, 56, 64, 72};
  int degradedPerFont = 12;   // degraded glyphs of each character and font
  // More degraded glyphs drawn between neighbours and cut with their slivers.
  // Off: on the held-out font's card photos it mended some "l" read as "f"
  // but let touching letters pass as one and stray marks as letters, and
  // read no more cards right in all.
  int neighbouredPerFont = 0;
  int cjkChars = 800;         // CJK characters of the reject class (spread over GB2312)
  int cjkPerFont = 2;         // glyphs of each CJK character and font
  int finePerClass = 32;      // fine prototypes per class at most
  int kmeansRounds = 12;
  int sharpenEpochs = 16;      // passes of the coarse prototypes' sharpening
  double cjkRadiusQuantile = 0.01;  // CJK glyphs nearer than this share get some confidence
  uint64_t seed = 11;
  int threads = 4;
};

// The full configuration (every training font) and a small one (two fonts,
// fewer glyphs) for tests and CI.
Glyph32TrainOptions FullGlyph32Options(int threads);
Glyph32TrainOptions SmallGlyph32Options(int threads);

struct Glyph32TrainSummary {
  int64_t latinSamples = 0;  // glyphs of classes 1 .. 59 measured
  int64_t cjkSamples = 0;    // glyphs of the reject class measured
  int64_t skipped = 0;       // glyphs the features refused (marks, too wide)
  int64_t neighbouredSamples = 0;  // Latin glyphs drawn between neighbours
  int fonts = 0;
};

// Renders the glyphs, measures them with the engine's own feature extraction
// and contour profiles, and builds the tables: 12 coarse prototypes per class
// (k-medians), fine prototypes with radii (k-means), notch bounds, 64 cluster
// centres and the member list. Deterministic for any thread count. Returns
// false (with *error set) when a font cannot be opened or a class gets no glyph.
bool TrainGlyph32Tables(const Glyph32TrainOptions& options, Glyph32Tables* tables,
                        Glyph32TrainSummary* summary, std::string* error);

struct Glyph32EvalOptions {
  std::string font;  // the held-out font
  // Em sizes in pixels; card text on the 1600-column page is about 24 to 60.
  std::vector<int> cleanSizes = {24, 32, 48};
  std::vector<int> sizes = {20, 24, 28, 32, 40, 48, 56, 64};
  int degradedPerChar = 16;
  int cjkChars = 3000;  // CJK characters measured (spread over GB2312)
  uint64_t seed = 29;
  int threads = 4;
};

struct Glyph32Evaluation {
  int64_t latinGlyphs = 0;
  int64_t latinCorrect = 0;        // first code is the glyph's class code
  int64_t latinCorrectFolded = 0;  // the same, with case-alike letters folded
  int64_t latinNoResult = 0;
  int64_t cjkGlyphs = 0;
  int64_t cjkNoResult = 0;   // no candidate (the reject class nearest, or unreadable)
  int64_t cjkUncertain = 0;  // no result or a doubtful reading (IsUncertainCode)
  // Most frequent errors, "truth->reading count" (Latin) and "reading count"
  // (codes CJK glyphs were read as with confidence), most frequent first.
  std::vector<std::string> latinConfusions;
  std::vector<std::string> cjkReadings;
};

// Reads glyphs of the evaluation font through the engine's ClassifyGlyph32 on
// a character model holding the tables. Returns false (with *error set) when
// the model does not load or the font cannot be opened.
bool EvaluateGlyph32Tables(const Glyph32Tables& tables, const Glyph32EvalOptions& options,
                           Glyph32Evaluation* out, std::string* error);

// The report section (Markdown) of a training and its evaluation.
std::string Glyph32ReportSection(const std::string& configuration, const Glyph32TrainSummary& summary,
                                 const Glyph32Evaluation& evaluation, const Glyph32EvalOptions& heldOut);

// Writes a report section whose first and last lines are its begin and end
// markers: replaces the text between those markers in the report file, or
// appends the section when they are absent (the file is created when missing;
// other sections are kept). Returns false (with *error set) when the section
// has no markers or the file cannot be written.
bool WriteMarkedReportSection(const std::string& path, const std::string& section, std::string* error);

}  // namespace modelgen
