// mail_user_marks.cpp: the marks of an e-mail address's user part read from
// their ink.
//
//   int   ReadUserPartMarks()
//   int   DropSerifStops()

#include "engine/fields/second_pass/mail_user_marks.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_text_finish.h"
#include "engine/fields/second_pass/raised_stop_hyphens.h"
#include "engine/fields/second_pass/underscore_cuts.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

bool IsUserNameUnit(uint16_t c) { return IsLatinLetter(c) || IsDigit(c); }

// The widest ink, in x-heights, a stop cut off a letter may have.
constexpr float kSerifStopWidth = 0.2f;

// The image rows holding ink in column c: false when none.
bool ColumnInkRows(const LineContext* ctx, int c, int* top, int* bottom) {
  *top = -1;
  *bottom = -1;
  if (c < 0 || c >= ctx->cols) return false;
  for (int r = 0; r < ctx->rows; ++r) {
    if (ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] != 0) continue;
    if (*top < 0) *top = r;
    *bottom = r;
  }
  return *top >= 0;
}

// Whether the cell's ink is a sliver joined to the ink before it: ink from
// its first column on, running on from the column before (their rows
// overlapping), ending within kSerifStopWidth x-heights.
bool IsSliverOfLetterBefore(const LineContext* ctx, const S_Character& ch) {
  const float xh = ctx->meanLine - ctx->baseLine;
  if (!(xh > 2.0f)) return false;
  int top = 0, bottom = 0, beforeTop = 0, beforeBottom = 0;
  if (!ColumnInkRows(ctx, ch.startColumn, &top, &bottom)) return false;
  if (!ColumnInkRows(ctx, ch.startColumn - 1, &beforeTop, &beforeBottom)) return false;
  if (top > beforeBottom || bottom < beforeTop) return false;
  int last = ch.startColumn;
  for (int c = ch.startColumn + 1; c <= ch.endColumn && c < ctx->cols; ++c) {
    if (ColumnInkAt(ctx, c) > 0) last = c;
  }
  return static_cast<float>(last - ch.startColumn + 1) < kSerifStopWidth * xh;
}

}  // namespace

/*
 * ReadUserPartMarks
 * Notes:
 *   1. Only a cell between a letter or digit on each side: a mark never
 *      opens or closes the user part, and two marks never stand together.
 *   2. The cell's own ink decides (StrokeMarkOf): a blank cell holding no
 *      ink, or a letter's ink, stays as read.
 *   3. The line's estimated bands may stand a few rows off the letters
 *      beside the cell (a baseline taken high by capitals or digits), and a
 *      hyphen's bar then falls outside the middle band StrokeMarkOf asks
 *      for. A long thin bar raised off its neighbours' own foot and under
 *      their top (IsRaisedBarBetweenLetters) is '-'.
 */
int ReadUserPartMarks(LineContext* ctx) {
  if (ctx == nullptr || ctx->fieldCode != kHintMail || ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int at = -1;
  for (int i = 0; i < n && at < 0; ++i) {
    if (ctx->path.items[i].code == '@') at = i;
  }
  if (at <= 0) return 0;
  int changed = 0;
  for (int i = EmailStart(ctx) + 1; i + 1 < at; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (IsUserNameUnit(ch.code) || IsAddressMark(ch.code)) continue;
    if (!IsUserNameUnit(ctx->path.items[i - 1].code) || !IsUserNameUnit(ctx->path.items[i + 1].code)) continue;
    uint16_t mark = StrokeMarkOf(ctx, ch.startColumn, ch.endColumn);
    if (mark == 0 && IsRaisedBarBetweenLetters(ctx, i)) mark = '-';  // note 3
    if (mark == 0) continue;
    ch.code = mark;
    ++changed;
  }
  return changed;
}

/*
 * DropSerifStops
 * Notes:
 *   1. A serif face's foot serif (of m, l, n) reaches past the cut after
 *      its letter, and the sliver cut off reads as a full stop
 *      ("jane.sample" of "janesample", "acme.co" of "acmeco"): a printed
 *      stop stands apart from the letter before it, with blank columns
 *      between, and is as wide as it is high.
 *   2. Only between a letter or digit on each side, in the user part; the
 *      sliver's columns go to the letter before.
 */
int DropSerifStops(LineContext* ctx) {
  if (ctx == nullptr || ctx->fieldCode != kHintMail || ctx->isCjk || ctx->lineImage.empty()) return 0;
  int at = -1;
  for (int i = 0; i < static_cast<int>(ctx->path.count) && at < 0; ++i) {
    if (ctx->path.items[i].code == '@') at = i;
  }
  if (at <= 0) return 0;
  int dropped = 0;
  for (int i = EmailStart(ctx) + 1; i + 1 < at; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (ch.code != '.' || !IsUserNameUnit(ctx->path.items[i - 1].code)) continue;
    if (!IsUserNameUnit(ctx->path.items[i + 1].code) || !IsSliverOfLetterBefore(ctx, ch)) continue;
    ctx->path.items[i - 1].endColumn = ch.endColumn;
    for (int k = i; k + 1 < static_cast<int>(ctx->path.count); ++k) ctx->path.items[k] = ctx->path.items[k + 1];
    --ctx->path.count;
    --at;
    --i;
    ++dropped;
  }
  return dropped;
}

}  // namespace engine
