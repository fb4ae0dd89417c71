// figure_wide_ones.cpp: a 1 as wide as the figures beside it.
//
//   int  ReadFigureWideOnesAgain()

#include "engine/fields/second_pass/figure_wide_ones.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_cell_readings.h"
#include "engine/fields/second_pass/narrow_sevens.h"
#include "engine/recognition/language_models.h"

namespace engine {

/*
 * ReadFigureWideOnesAgain
 *   ctx   the decoded line
 * Returns the codes changed, 0 for other lines, -1 for a null context.
 * Notes:
 *   1. A 1 is a stem, with a flag and in serif faces a foot: narrower than
 *      the other figures of its face (0.7 of them at most). A cell read as 1
 *      that is as wide as the figures beside it is another figure whose
 *      curve the line's reading missed ("7092" read "7091"): read among the
 *      digits alone, that figure comes first.
 *   2. A 1 wider than the figures is left alone: such a cell holds more
 *      than a figure (a bracket or mark run into it), and one figure's
 *      reading of it is no evidence.
 */
int ReadFigureWideOnesAgain(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (!IsNumberField(ctx->fieldCode) || ctx->lineImage.empty()) return 0;
  if (ctx->classifier == nullptr && ctx->classify == nullptr) return 0;
  int reference = -1;  // measured at the first 1
  int changed = 0;
  for (int k = 0; k < static_cast<int>(ctx->path.count); ++k) {
    S_Character& ch = ctx->path.items[k];
    if (ch.code != '1') continue;
    if (reference < 0) reference = MedianOtherDigitWidth(ctx, 0);
    if (reference <= 0) break;
    InkBox box{};
    if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) continue;
    if (10 * box.width < 8 * reference || box.width > reference) continue;
    CellReadings r;
    ReadColumnsIn(ctx, ch.startColumn, ch.endColumn, 4, kCharsetDigits, &r);
    if (r.count <= 0 || r.codes[0] == '1' || !IsDigit(r.codes[0]) || r.distances[0] > kTrustedDigitDistance) continue;
    ch.code = r.codes[0];
    ch.score = r.distances[0];
    ++changed;
  }
  return changed;
}

}  // namespace engine
