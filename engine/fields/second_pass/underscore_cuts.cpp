// Cuts around an underscore that touches the letters beside it.
//
//   Underscore shape
//     int   UnderscoreRows()
//     bool  UnderscoreFoot()
//   Cuts
//     int   AddUnderscoreCuts()

#include "engine/fields/second_pass/underscore_cuts.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// True when column c holds ink and all of it is one stroke of at most
// `thick` rows lying at the letters' foot (UnderscoreFoot).
bool FootOnlyColumn(const LineContext* ctx, int c, int thick) {
  int top = -1, bottom = -1;
  for (int r = 0; r < ctx->rows; ++r) {
    if (ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] != 0) continue;
    if (top < 0) top = r;
    bottom = r;
  }
  if (top < 0 || bottom - top + 1 > thick) return false;
  const float upper = static_cast<float>(ctx->rows - 1 - top);
  const float lower = static_cast<float>(ctx->rows - 1 - bottom);
  return UnderscoreFoot(ctx, static_cast<float>(c), lower, upper);
}

}  // namespace

/*
 * UnderscoreRows
 * Notes:
 *   1. A third of the character height, halved, as the segment check always
 *      allowed, or 0.35 x-heights: a bold face's underscore is as thick as
 *      its stems.
 */
int UnderscoreRows(const LineContext* ctx) {
  const int mark = std::max(7, static_cast<int>(0.33 * ctx->charHeight)) / 2 + 1;
  return std::max(mark, static_cast<int>(0.35f * (ctx->meanLine - ctx->baseLine)));
}

/*
 * UnderscoreFoot
 * Notes:
 *   1. The line image is stored upside down, so in the upward metrics the
 *      letters' foot is the mean line: full stops sit on it and descenders
 *      run on past it. An underscore lies from a quarter x-height inside it
 *      to 0.6 x-heights past it.
 */
bool UnderscoreFoot(const LineContext* ctx, float x, float lower, float upper) {
  const float foot = ctx->meanLine + ctx->lineSlope * x;
  const float xh = ctx->meanLine - ctx->baseLine;
  return lower >= foot - 0.25f * xh && upper <= foot + 0.6f * xh;
}

/*
 * AddUnderscoreCuts
 * Notes:
 *   1. An underscore spans its glyph's whole advance, so in most faces it
 *      touches the feet of the letters beside it ("robert_xiao"): no blank
 *      column parts it from them, the first pass reads the three as two
 *      cells ("2d", "jt") and the decoders never see the stroke alone.
 *      Columns holding nothing but a thin stroke at the foot are such a
 *      stroke; cut around them, the segment check reads the cell as '_'.
 *   2. Half the x-height keeps out a letter's foot serifs (two touching
 *      serifs are a fifth of it) and the hooks of descenders.
 *   3. The stroke's place and thickness are the segment check's
 *      (UnderscoreFoot, UnderscoreRows), which then reads the cell as '_'.
 */
int AddUnderscoreCuts(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->fieldCode != kHintMail || ctx->lineImage.empty()) return 0;
  const float xh = ctx->meanLine - ctx->baseLine;
  if (!(xh > 2.0f)) return 0;
  const int thick = UnderscoreRows(ctx);
  const int minWidth = std::max(3, static_cast<int>(0.5f * xh + 0.5f));
  int runs = 0;
  const int from = std::max(ctx->textStart, 0);
  for (int c = from; c < ctx->cols;) {
    if (!FootOnlyColumn(ctx, c, thick)) {
      ++c;
      continue;
    }
    int end = c;
    while (end + 1 < ctx->cols && FootOnlyColumn(ctx, end + 1, thick)) ++end;
    const bool touching = ColumnInkAt(ctx, c - 1) > 0 || ColumnInkAt(ctx, end + 1) > 0;
    if (touching && end - c + 1 >= minWidth && c > from) {
      for (int k = c; k < end; ++k) SetCutFlag(ctx, k, kNoCut);
      SetCutFlag(ctx, c - 1, kFixedCut);
      SetCutFlag(ctx, end, kFixedCut);
      ++runs;
    }
    c = end + 1;
  }
  return runs;
}

}  // namespace engine
