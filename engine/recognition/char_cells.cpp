// char_cells.cpp: classifying character cells.
//
//   Cropping
//     CropCellGlyph             cell pixels into the glyph image, turned
//   Entry points
//     RecognizeCell             32 x 32 classifier (marks by shape)
//     RecognizeDigitCell        32 x 32 classifier, digits only
//     RecognizeCellBesideNone   32 x 32 classifier, next class after no character
//     RecognizeCellFull         404-feature classifier
//     RecognizeCellRestricted   404-feature classifier, best code only
//     RecognizeMarkCell         small marks against a reference character
//     MeasureCellCodeDistances  404-feature distances to given codes
//
// Dozens of passes depend on what each entry point clears, reads and writes;
// the contracts in char_cells.h are kept exactly. The glyph image and result
// are shared buffers of the context: one classification at a time.

#include "engine/recognition/char_cells.h"

#include <cstring>

#include "engine/image/box_lookup.h"
#include "engine/image/ink_tighten.h"
#include "engine/recognition/cell_image_classifier.h"
#include "engine/recognition/cjk_code_distance.h"
#include "engine/recognition/glyph32_classifier.h"
#include "engine/recognition/glyph32_features.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/mark_height_gate.h"

namespace engine {

namespace {

constexpr uint16_t kDot = 0x2E;
constexpr uint16_t kDash = 0x2D;
constexpr uint16_t kUnderscore = 0x5F;
constexpr int kMarkMaxHeight = 48;
constexpr int kMarkMaxWidth = 120;

bool AngleValid(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

CharModel* CellModel(RecognizerContext* context) {
  return context->charModelRef != nullptr ? context->charModelRef : &context->charModel;
}

void ClearCell(CharCell* cell) {
  for (int i = 0; i < kCellCandidates; ++i) cell->code[i] = 0;
  cell->confidence = 0;
  cell->count = 0;
}

// Clears the cell and the reading held in the context's glyph result (first
// code, confidence, count) before a classification; returns that result.
GlyphResult& StartCellReading(RecognizerContext* context, CharCell* cell) {
  ClearCell(cell);
  GlyphResult& result = context->glyphResult;
  result.codes[0] = 0;
  result.confidence = 0;
  result.count = 0;
  return result;
}

bool InnerSizeWithin(const CharCell* cell, int maxWidth, int maxHeight) {
  const int w = cell->x1 - cell->x0 - 1, h = cell->y1 - cell->y0 - 1;
  return w >= 1 && w <= maxWidth && h >= 1 && h <= maxHeight;
}

// Candidates 0 .. count - 1 (at most 4), the confidence and the count.
void CopyBack(const GlyphResult& result, CharCell* cell) {
  int n = result.count;
  if (n > kCellCandidates) n = kCellCandidates;
  for (int i = 0; i < kCellCandidates; ++i) cell->code[i] = i < n ? result.codes[i] : 0;
  cell->confidence = result.confidence;
  cell->count = static_cast<uint16_t>(n);
}

// The 32 x 32 entry points share everything but the classifier.
void RecognizeCellWith(RecognizerContext* context, CharCell* cell, int angle, bool digits) {
  if (context == nullptr || cell == nullptr) return;
  GlyphResult& result = StartCellReading(context, cell);
  result.profiles.topNotchCount = result.profiles.bottomNotchCount = 0;
  result.profiles.leftNotchCount = result.profiles.rightNotchCount = 0;
  if (!InnerSizeWithin(cell, kMaxCellInnerWidth, kMaxCellInnerHeight)) return;
  if (!FindBlockOfCell(context, cell)) return;
  if (!AngleValid(angle)) return;
  GlyphImage& glyph = context->glyphImage;
  if (CropCellGlyph(context, cell, angle, &glyph) != 1) return;
  CharModel* model = CellModel(context);
  if (digits) {
    ClassifyDigitGlyph(model, &glyph, &result);
  } else if (ReadGlyphAsMarkOnly(&glyph, angle == 0 ? LineHeightOfCell(context, cell) : 0)) {
    result.codes[0] = ClassifyMarkGlyph(model, &glyph, &result);
  } else {
    ClassifyGlyph32(model, &glyph, &result);
  }
  CopyBack(result, cell);
  TightenCellBox(context, cell);
}

}  // namespace

/*
 * CropCellGlyph
 *   context  current block (curBlockX0, curBlockY0, curBlockWidth, curBlockImage)
 *   cell     the cell; its inner pixels are columns x0 + 1 .. x1 - 1, rows
 *            y0 + 1 .. y1 - 1
 *   angle    0, 90 (quarter clockwise), 180, 270 (quarter anticlockwise)
 *   glyph    receives the turned glyph and its size
 * Returns 1, or -1 for a missing buffer, a bad angle, or a cell that is empty,
 * larger than the glyph buffer or not inside the current block.
 * Notes:
 *   1. Pixel (y, x) of the W x H cell goes to (x, H - 1 - y) at 90,
 *      (H - 1 - y, W - 1 - x) at 180 and (W - 1 - x, y) at 270.
 */
int CropCellGlyph(const RecognizerContext* context, const CharCell* cell, int angle, GlyphImage* glyph) {
  if (context == nullptr || cell == nullptr || glyph == nullptr || glyph->pixels == nullptr ||
      context->curBlockImage == nullptr || !AngleValid(angle)) {
    return -1;
  }
  const int w = cell->x1 - cell->x0 - 1, h = cell->y1 - cell->y0 - 1;
  if (w <= 0 || h <= 0 || w * h > kGlyphImageBytes) return -1;
  const int left = cell->x0 + 1 - context->curBlockX0;
  const int top = cell->y0 + 1 - context->curBlockY0;
  if (left < 0 || top < 0 || left + w > context->curBlockWidth || top + h > context->curBlockHeight) {
    return -1;
  }
  const uint8_t* block = context->curBlockImage;
  const int stride = context->curBlockWidth;
  uint8_t* dst = glyph->pixels;
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = block + static_cast<int64_t>(top + y) * stride + left;
    for (int x = 0; x < w; ++x) {
      switch (angle) {
        case 0:
          dst[y * w + x] = src[x];
          break;
        case 90:
          dst[x * h + (h - 1 - y)] = src[x];
          break;
        case 180:
          dst[(h - 1 - y) * w + (w - 1 - x)] = src[x];
          break;
        default:
          dst[(w - 1 - x) * h + y] = src[x];
          break;
      }
    }
  }
  const bool quarter = angle == 90 || angle == 270;
  glyph->width = quarter ? h : w;
  glyph->height = quarter ? w : h;
  return 1;
}

/*
 * RecognizeCell
 *   context  block part, glyph image and result, character model
 *   cell     cleared, then candidates, confidence, count; box tightened
 *   angle    0, 90, 180 or 270
 * Notes:
 *   1. The 12-row limit for marks is taken on the turned glyph: a wide flat
 *      cell read at 90 or 270 degrees reaches the shape classifier.
 *   2. A glyph at most 12 rows high at angle 0 is still read as a letter when
 *      it is not small against its text line (ReadAsMarkOnly): the letters
 *      of small-print lines are that small, and its ink looks like a
 *      letter's (ReadGlyphAsMarkOnly): specks stay marks.
 *   3. The box is tightened after the classification, so that later passes
 *      measure the ink rather than the cut.
 */
void RecognizeCell(RecognizerContext* context, CharCell* cell, int angle) {
  RecognizeCellWith(context, cell, angle, false);
}

/*
 * RecognizeDigitCell
 *   as RecognizeCell, with the digit classifier whatever the glyph's height.
 */
void RecognizeDigitCell(RecognizerContext* context, CharCell* cell, int angle) {
  RecognizeCellWith(context, cell, angle, true);
}

/*
 * RecognizeCellBesideNone
 *   context  block part, glyph image and result, character model
 *   cell     read as by RecognizeCell at angle 0
 *   wanted   the codes the caller can take, 0-terminated
 * Returns the code of the best-ranked of the three classes after the
 * no-character class that is in wanted, when the glyph was nearest that
 * class; 0 when it was read, refused, read as a mark, or none is wanted.
 * Notes:
 *   1. The ranked classes are cleared first, so that a glyph refused before
 *      the class search leaves no ranking of an earlier glyph behind.
 *   2. The caller decides whether the shape and place of the cell allow the
 *      runner-up; the cell itself keeps no reading.
 */
uint16_t RecognizeCellBesideNone(RecognizerContext* context, CharCell* cell, const char16_t* wanted) {
  if (context == nullptr || cell == nullptr || wanted == nullptr) return 0;
  CharModel* model = CellModel(context);
  std::memset(model->candidates, 0, sizeof model->candidates);
  RecognizeCellWith(context, cell, 0, false);
  if (cell->count != 0 || cell->code[0] != 0) return 0;
  if (model->candidates[0].classIndex != 0) return 0;
  for (int k = 1; k <= 3 && k < kGlyph32Candidates; ++k) {
    const Glyph32Candidate& c = model->candidates[k];
    if (c.classIndex == 0) return 0;
    for (const char16_t* w = wanted; *w != 0; ++w) {
      if (static_cast<uint16_t>(*w) == c.code) return c.code;
    }
  }
  return 0;
}

/*
 * RecognizeCellFull
 *   context  block part, glyph image and result, character model
 *   cell     cleared, box tightened, then 4 candidates, confidence, count 4
 *   angle    0, 90, 180 or 270
 * Notes:
 *   1. The box is tightened before the size tests: the feature classifier
 *      wants the ink alone, and a refused cell keeps the tightened box.
 *   2. Cells 2.5 times wider than high or higher than wide are no single
 *      Chinese character.
 */
void RecognizeCellFull(RecognizerContext* context, CharCell* cell, int angle) {
  if (context == nullptr || cell == nullptr) return;
  GlyphResult& result = StartCellReading(context, cell);
  if (!FindBlockOfCell(context, cell)) return;
  TightenCellBox(context, cell);
  if (!InnerSizeWithin(cell, kMaxCellInnerHeight, kMaxCellInnerHeight)) return;
  const int w = cell->x1 - cell->x0 - 1, h = cell->y1 - cell->y0 - 1;
  if (!(cell->x1 - cell->x0 <= (5 * h) / 2 && h < (5 * w) / 2)) return;
  if (!AngleValid(angle)) return;
  GlyphImage& glyph = context->glyphImage;
  if (CropCellGlyph(context, cell, angle, &glyph) != 1) return;
  ClassifyCellImage(CellModel(context), &glyph, &result);
  for (int i = 0; i < kCellCandidates; ++i) cell->code[i] = result.codes[i];
  cell->confidence = result.confidence;
  cell->count = kCellCandidates;
}

/*
 * RecognizeCellRestricted
 *   context  block part, glyph image and result, character model
 *   cell     read only
 *   allowed, n   handed on to the restricted classifier
 * Returns the best code, 0 when refused.
 * Notes:
 *   1. The callers store the result themselves; the cell is never written.
 */
uint16_t RecognizeCellRestricted(RecognizerContext* context, const CharCell* cell,
                                 const uint16_t* allowed, int n) {
  if (context == nullptr || cell == nullptr) return 0;
  if (!FindBlockOfCell(context, cell)) return 0;
  if (!InnerSizeWithin(cell, kMaxCellInnerHeight, kMaxCellInnerHeight)) return 0;
  GlyphImage& glyph = context->glyphImage;
  if (CropCellGlyph(context, cell, 0, &glyph) != 1) return 0;
  return ClassifyCellImageRestricted(CellModel(context), &glyph, &context->glyphResult, allowed, n);
}

/*
 * RecognizeMarkCell
 *   context  block part, glyph image and result, character model
 *   cell     cleared, then the mark with confidence 100 and count 1
 *   top      the reference character's y0
 *   step     b: the reference's (y1 - y0) / 5 - 1
 * Notes:
 *   1. Small, roundish marks are read by their shape (dot, comma, colon).
 *   2. Flat marks are placed by height: level with the reference's top (the
 *      stored page is flipped, so its foot) a dot or "_", higher a "-", and
 *      from 4 steps on nothing.
 */
void RecognizeMarkCell(RecognizerContext* context, CharCell* cell, int top, int step) {
  if (context == nullptr || cell == nullptr) return;
  GlyphResult& result = StartCellReading(context, cell);
  if (!FindBlockOfCell(context, cell)) return;
  if (!InnerSizeWithin(cell, kMaxCellInnerWidth, kMaxCellInnerWidth)) return;
  GlyphImage& glyph = context->glyphImage;
  if (CropCellGlyph(context, cell, 0, &glyph) != 1) return;
  TrimGlyph(glyph.pixels, &glyph.width, &glyph.height);
  const int w = glyph.width, h = glyph.height;
  if (!(h <= kMarkMaxHeight && w < kMarkMaxWidth)) return;
  const int t = cell->y0 - top;
  const int b = step;
  if (w < 2 * h && ((h < b && t < b) || w < (3 * h) / 2)) {
    result.codes[0] = ClassifyMarkGlyph(CellModel(context), &glyph, &result);
  } else {
    if (t >= 4 * b) return;
    if (t < b) {
      result.codes[0] = w < 2 * h ? kDot : kUnderscore;
    } else {
      result.codes[0] = kDash;
    }
    result.count = 1;
    result.confidence = 100;
  }
  CopyBack(result, cell);
}

/*
 * MeasureCellCodeDistances
 *   context     block part, glyph image
 *   cell        read only, its box as it stands (a full reading tightened it)
 *   codes, n    the characters to measure the glyph against
 *   distances   receives one distance per code
 * Returns n, or 0 when nothing was measured (no block, a box too large or
 * empty, no classifier).
 * Notes:
 *   1. The distances are the feature classifier's (MeasureCodeDistances): a
 *      caller compares a code's distance with the reading's own, measured in
 *      the same call, never with a confidence.
 */
int MeasureCellCodeDistances(RecognizerContext* context, const CharCell* cell, const uint16_t* codes, int n,
                             int32_t* distances) {
  if (context == nullptr || cell == nullptr || codes == nullptr || distances == nullptr || n <= 0) return 0;
  if (!FindBlockOfCell(context, cell)) return 0;
  if (!InnerSizeWithin(cell, kMaxCellInnerHeight, kMaxCellInnerHeight)) return 0;
  GlyphImage& glyph = context->glyphImage;
  if (CropCellGlyph(context, cell, 0, &glyph) != 1) return 0;
  return MeasureCodeDistances(ActiveCharClassifier, glyph.pixels, glyph.height, glyph.width, codes, n, distances);
}

}  // namespace engine
