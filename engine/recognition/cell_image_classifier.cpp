// cell_image_classifier.cpp: the feature classifier on a cell's glyph.
//
//   PrepareCellGlyph              clean, trim, accept or reject by shape
//   ClassifyCellImage             CJK candidates and confidence of a cell
//   ClassifyCellImageRestricted   best code with a rescaled confidence
//   CellImageConfidence           margin and size factors
//
// The cell entry points (char_cells.h) put the cell's ink into the shared
// GlyphImage first.

#include "engine/recognition/cell_image_classifier.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/image/box_noise.h"
#include "engine/recognition/feature_classifier.h"
#include "engine/recognition/glyph32_features.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/language_models.h"

namespace engine {

namespace {

constexpr int kCellCandidateMax = 10;
constexpr int kResultClearBytes = 200;

bool SizeUsable(const GlyphImage* glyph) {
  return glyph != nullptr && glyph->pixels != nullptr && glyph->width >= 1 && glyph->width <= 255 &&
         glyph->height >= 1 && glyph->height <= 255;
}

// Prepares the glyph and reads it with the active classifier set to Chinese:
// *count receives the number of candidates written to codes and scores (at
// most kCellCandidateMax). False, with nothing read, when the glyph is
// rejected or no classifier is active.
bool ClassifyCjkGlyph(CharModel* model, GlyphImage* glyph, uint16_t* codes, int32_t* scores, int* count) {
  if (!PrepareCellGlyph(model, glyph)) return false;
  CharClassifier* classifier = ActiveCharClassifier;
  if (classifier == nullptr) return false;
  SetClassifierCharset(classifier, kCharsetCjk);
  *count = ClassifyCharImage(classifier, glyph->pixels, glyph->height, glyph->width, codes, scores,
                             kCellCandidateMax);
  return true;
}

}  // namespace

/*
 * PrepareCellGlyph
 *   model    featureImage cleared, smallGlyph possibly set
 *   glyph    cleaned and trimmed in place
 * Returns 1 usable, 0 rejected.
 * Notes:
 *   1. A glyph that loses more than half its height to trimming is a mark; it
 *      is accepted and flagged for the 32 x 32 classifier.
 *   2. Otherwise a glyph 2.5 times wider than high (or higher than wide) is
 *      no single character shape.
 */
int PrepareCellGlyph(CharModel* model, GlyphImage* glyph) {
  if (model == nullptr || glyph == nullptr || glyph->pixels == nullptr || glyph->width <= 0 ||
      glyph->height <= 0) {
    return 0;
  }
  std::memset(model->featureImage, 255, sizeof model->featureImage);
  if (glyph->width <= 256 && glyph->height <= 256) {
    CleanBoxNoise(glyph->pixels, glyph->width, glyph->height,
                  TextBox{0, static_cast<int16_t>(glyph->width), 0, static_cast<int16_t>(glyph->height)});
  }
  const int h0 = glyph->height;
  TrimGlyph(glyph->pixels, &glyph->width, &glyph->height);
  const int w = glyph->width, h = glyph->height;
  if (h < h0 / 2) {
    model->smallGlyph = 1;
    return 1;
  }
  return (w < (5 * h) / 2 && h < (5 * w) / 2) ? 1 : 0;
}

/*
 * CellImageConfidence
 *   first, second   the first two scores
 *   single          true when at most one candidate came back
 * Returns 0 .. 100.
 * Notes:
 *   1. e = 100 for a clear winner, else 50 plus the margin in per cent.
 *   2. f scales by how close the best class is: full up to 300, half at
 *      600, nothing from 900 on.
 */
int CellImageConfidence(int32_t first, int32_t second, bool single) {
  const int64_t c = first, d = second;
  int e;
  if (single || d >= (3 * c) / 2) {
    e = 100;
  } else {
    e = static_cast<uint8_t>(c == 0 ? 50 : ((d - c) * 100) / c + 50);
  }
  int64_t f;
  if (c <= 300) {
    f = 100;
  } else if (c <= 900) {
    f = ((900 - c) * 100) / 600;
  } else {
    f = 0;
  }
  return static_cast<uint8_t>((e * f) / 100);
}

/*
 * ClassifyCellImage
 *   model    working fields (featureImage, smallGlyph, resultCount)
 *   glyph    the cell's glyph; cleaned and trimmed in place
 *   result   codes, distances (8 x score), confidence, count field 10
 * Returns the number of candidates; 0 when it stops early.
 * Notes:
 *   1. The result starts with its first 200 bytes cleared, confidence 0 and
 *      count 1.
 *   2. A glyph wider than 2.5 times its height is taken for the flat stroke
 *      (一) with confidence 100 before any shape test.
 *   3. Without any candidate the codes stay 0 and the confidence is 100 (the
 *      single-candidate rule with a first score of 0).
 *   4. Distances saturate at 65535.
 */
int ClassifyCellImage(CharModel* model, GlyphImage* glyph, GlyphResult* result) {
  if (result == nullptr) return 0;
  std::memset(static_cast<void*>(result), 0, kResultClearBytes);
  result->confidence = 0;
  result->count = 1;
  if (model == nullptr || !SizeUsable(glyph)) return 0;
  if (glyph->width > (5 * glyph->height) / 2) {
    result->codes[0] = kFlatStroke;
    result->confidence = 100;
    return 0;
  }
  uint16_t codes[kCellCandidateMax];
  int32_t scores[kCellCandidateMax];
  int n = 0;
  if (!ClassifyCjkGlyph(model, glyph, codes, scores, &n)) return 0;
  model->resultCount = n;
  const int32_t c = n > 0 ? scores[0] : 0;
  const int32_t d = n > 1 ? scores[1] : 0;
  result->confidence = static_cast<uint16_t>(CellImageConfidence(c, d, n <= 1));
  result->count = kCellCandidateMax;
  for (int i = 0; i < n; ++i) {
    result->codes[i] = codes[i];
    const int64_t dist = 8 * static_cast<int64_t>(scores[i]);
    result->distances[i] = static_cast<uint16_t>(dist < 0 ? 0 : (dist > 65535 ? 65535 : dist));
  }
  return n;
}

/*
 * ClassifyCellImageRestricted
 *   model, glyph, result   as ClassifyCellImage
 *   allowed, n             the caller's allowed classes (only n is checked)
 * Returns the best code, or 0.
 * Notes:
 *   1. The confidence scaled is the one the result holds from the cell's
 *      previous classification: g = 100 up to a first score of 100, falling
 *      to 0 at 900.
 */
uint16_t ClassifyCellImageRestricted(CharModel* model, GlyphImage* glyph, GlyphResult* result,
                                     const uint16_t* /*allowed*/, int n) {
  if (model == nullptr || result == nullptr || !SizeUsable(glyph) || n <= 0) return 0;
  uint16_t codes[kCellCandidateMax];
  int32_t scores[kCellCandidateMax];
  int k = 0;
  if (!ClassifyCjkGlyph(model, glyph, codes, scores, &k) || k <= 0) return 0;
  const int64_t c = scores[0];
  int64_t g;
  if (c <= 100) {
    g = 100;
  } else if (c <= 900) {
    g = ((900 - c) * 100) / 800;
  } else {
    g = 0;
  }
  result->confidence = static_cast<uint8_t>((result->confidence * g) / 100);
  return codes[0];
}

}  // namespace engine
