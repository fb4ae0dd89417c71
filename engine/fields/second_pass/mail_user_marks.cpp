// mail_user_marks.cpp: the marks of an e-mail address's user part read from
// their ink.
//
//   int   ReadUserPartMarks()

#include "engine/fields/second_pass/mail_user_marks.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_text_finish.h"
#include "engine/fields/second_pass/underscore_cuts.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

bool IsUserNameUnit(uint16_t c) { return IsLatinLetter(c) || IsDigit(c); }

}  // namespace

/*
 * ReadUserPartMarks
 * Notes:
 *   1. Only a cell between a letter or digit on each side: a mark never
 *      opens or closes the user part, and two marks never stand together.
 *   2. The cell's own ink decides (StrokeMarkOf): a blank cell holding no
 *      ink, or a letter's ink, stays as read.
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
    const uint16_t mark = StrokeMarkOf(ctx, ch.startColumn, ch.endColumn);
    if (mark == 0) continue;
    ch.code = mark;
    ++changed;
  }
  return changed;
}

}  // namespace engine
