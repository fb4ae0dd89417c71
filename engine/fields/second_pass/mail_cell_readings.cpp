// mail_cell_readings.cpp: the classifier's readings of a stretch of an
// address line.
//
//   void  ReadColumns()
//   void  ReadColumnsIn()

#include "engine/fields/second_pass/mail_cell_readings.h"

#include <algorithm>

#include "engine/recognition/feature_classifier.h"
#include "engine/recognition/language_models.h"

namespace engine {

namespace {

// The classifier's charset of a Latin line: letters, digits and marks.
constexpr int kLatinLineCharset = kCharsetLatin | kCharsetDigits | kCharsetPunct;

}  // namespace

/*
 * ReadColumns
 *   See ReadColumnsIn; the charset is that of a Latin line.
 */
void ReadColumns(LineContext* ctx, int first, int last, int max, CellReadings* out) {
  ReadColumnsIn(ctx, first, last, max, kLatinLineCharset, out);
}

/*
 * ReadColumnsIn
 * Notes:
 *   1. The strip is the columns' full height, as the decoders classify a
 *      cell; a test's scripted classifier call (ctx->classify) stands in for
 *      the classifier.
 *   2. The classifier is shared with the decoders, which set its charset by
 *      the line's field: the charset is put back.
 */
void ReadColumnsIn(LineContext* ctx, int first, int last, int max, int charset, CellReadings* out) {
  out->count = 0;
  if (ctx->classifier == nullptr && ctx->classify == nullptr) return;
  max = std::clamp(max, 1, kMaxCellReadings);
  const int before = ctx->classifier != nullptr ? ctx->classifier->charset : 0;
  SetClassifierCharset(ctx->classifier, charset);
  CopyColumnStrip(ctx, first, last);
  if (ctx->stripWidth > 0) {
    const LineClassifyFn classify = ctx->classify != nullptr ? ctx->classify : ClassifyCharImage;
    out->count = std::clamp(
        classify(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, out->codes, out->distances, max),
        0, max);
  }
  SetClassifierCharset(ctx->classifier, before);
}

}  // namespace engine
