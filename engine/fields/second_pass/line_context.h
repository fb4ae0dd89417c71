// The working record of the second-pass reading of one field line, and the
// measuring operations that every step of that reading shares.
//
//   Records
//     FieldLine            the line handed to the re-reading
//     InkBox               ink extent of a column range
//     CandidateList        codes and distances of the last classification
//     LineContext          everything known about the line being re-read
//   Context
//     InitLineContext(), ReleaseLineContext()
//     CopyColumnStrip(), MeasureInkBox(), MeasureInkBoxInRows(), ComputeColumnInk(), CountCutPositions()
//     JoinWithNextCharacter()
//   Character shapes
//     IsDescenderChar(), IsTallChar(), IsNarrowChar(), IsWideChar()
//
// Images are 8-bit grey, row-major; 0 is ink, anything else paper. Vertical
// positions in an InkBox and in the line geometry count upward: row r of an
// image of rows rows has the upward coordinate rows - 1 - r.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/language_models.h"
#include "engine/recognition/lexicon.h"
#include "engine/recognition/text_containers.h"

namespace engine {

struct CardWords;  // mail_web_host_company.h

inline constexpr int kLineTextUnits = 200;
inline constexpr int kMaxLineCandidates = 100;
inline constexpr int kMaxLineSamples = 200;
// Columns the cut flags covered when crops came only from a 1,600-column page;
// the flags are now sized by the crop, this stays their minimum.
inline constexpr int kMinCutFlagColumns = 1600;

// Cut flags: the cut after a column.
inline constexpr int kNoCut = 1;
inline constexpr int kFixedCut = 0;
inline constexpr int kTentativeCut = 2;

// One field line as the second step hands it over.
struct FieldLine {
  const uint8_t* pixels;  // rows x cols, owned by the caller
  int rows;
  int cols;
  uint16_t text[kLineTextUnits];  // first-pass text, zero-terminated
  int8_t FieldCode;               // written back on success
  int8_t firstStepCode;           // the first step's type of the line's slot, or 0 (a line read on trial)
  uint8_t scores[kLineTextUnits]; // first-pass confidence per character
  int32_t boxes[kLineTextUnits][4];  // {x, y, w, h} per character, crop-relative
  const CardWords* cardWords;        // the holder's and company's names (addresses), or null
  uint8_t latinCard;                 // 1 on a card of mostly Latin print (small print photographed), else 0
};

// Ink extent of a column range (seven ints in this order).
struct InkBox {
  int left;
  int lower;   // upward coordinate of the lowest ink row
  int right;
  int upper;   // upward coordinate of the highest ink row
  int width;   // right - left + 1
  int height;  // rows from the highest to the lowest ink row
  int centre;  // (left + right) / 2
};

// The output of one classification; copied whole into the samples.
struct CandidateList {
  uint16_t codes[kMaxLineCandidates];
  int32_t distances[kMaxLineCandidates];
  uint16_t leadingCode;
  InkBox box;
  int count;
};

// The classifier call the decoders make; ClassifyCharImage unless a test puts
// a scripted one in its place.
using LineClassifyFn = int (*)(CharClassifier* classifier, uint8_t* pixels, int height, int width,
                               uint16_t* codes, int32_t* scores, int maxCount);

struct LineContext {
  int stripHeight;
  std::vector<uint8_t> lineImage;  // rows x cols
  std::vector<uint8_t> workImage;  // rows x stripWidth (capacity rows x cols)
  int rows;
  int cols;
  int stripWidth;
  float bottomLine;
  float baseLine;
  float meanLine;
  float topLine;
  float lineSlope;
  std::vector<int> columnInk;  // cols + 10 entries
  std::vector<int> cutFlags;   // one per column of the crop, at least 1,600
  int decoderRuns;
  CharClassifier* classifier;
  CandidateList candidates;
  int lineHeight;
  int charHeight;
  int charPitch;
  int cjkCharHeight;
  Xiao_Shuzu<S_Character> path;
  // The first pass's reading as InitLine laid it on the columns; the path
  // above becomes each decoder's reading in turn.
  Xiao_Shuzu<S_Character> firstReading;
  CandidateList samples[kMaxLineSamples];
  uint64_t sampleCount;
  int cutsAdded;
  uint16_t resultText[kLineTextUnits];
  uint8_t fieldCode;
  // The line's firstStepCode (FieldLine): the type a later decoder gives back
  // when an earlier one's stray '@' made a web line an e-mail line.
  uint8_t firstStepCode;
  uint8_t isCjk;
  int textStart;
  int textEnd;
  const Lexicon* latinLexicon;
  const Lexicon* chineseLexicon;
  int gapWidth;
  LineClassifyFn classify;
  const CardWords* cardWords;  // from the line, or null
  uint8_t latinCard;           // from the line
};

// Sets the path and sample counts to 0, rows and cols from the line, stores the
// classifier and allocates the line and work images, the column ink (cols + 10)
// and the cut flags (max(cols, 1,600) + 1, all "no cut"). Returns 1, or -1 for a
// missing argument or a line without pixels (nothing allocated then).
int InitLineContext(LineContext* ctx, const FieldLine* line, CharClassifier* classifier);

// Frees the arrays. Safe to call more than once.
void ReleaseLineContext(LineContext* ctx);

// workImage := columns a..b of lineImage (clamped to the image); stripWidth set.
void CopyColumnStrip(LineContext* ctx, int a, int b);

// Ink box of columns first..last of lineImage (clamped). Returns 1, or 0 when
// the range holds no ink (box untouched).
int MeasureInkBox(const LineContext* ctx, int first, int last, InkBox* box);
// The same over image rows fromRow..toRow only (clamped; row 0 the top).
int MeasureInkBoxInRows(const LineContext* ctx, int first, int last, int fromRow, int toRow, InkBox* box);

// columnInk[c] := ink pixels of column c, for c < cols.
void ComputeColumnInk(LineContext* ctx);

// Index of column among the cut columns from textStart on, or their total when
// column is not a cut.
int CountCutPositions(const LineContext* ctx, int column);

// Cut flag of column c; columns outside the flags read as "no cut".
int CutFlagAt(const LineContext* ctx, int c);
// Sets the cut flag of column c when it lies inside the flags.
void SetCutFlag(LineContext* ctx, int c, int flag);
// Ink of column c; columns outside the image read as 0.
int ColumnInkAt(const LineContext* ctx, int c);

// Path character i takes code and the columns of character i + 1, with the
// better score of the two, and character i + 1 leaves the path.
// REQUIRES: i + 1 < ctx->path.count.
void JoinWithNextCharacter(LineContext* ctx, uint64_t i, uint16_t code);

bool IsDescenderChar(uint16_t c);  // g j p q y ( )
bool IsTallChar(uint16_t c);       // b d f h i j k l ( ) / \ @, A-Z, 0-9
bool IsNarrowChar(uint16_t c);     // - f t i l j I 1 , . : ; ( ) { } [ ] / \ .
bool IsWideChar(uint16_t c);       // w W M m @

}  // namespace engine
