// comma_tails.cpp: commas of a Latin line read as full stops.
//
//   Repair
//     int   ReadTailedStopsAsCommas()

#include "engine/fields/second_pass/comma_tails.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

/*
 * ReadTailedStopsAsCommas
 *   ctx   the decoded line
 * Returns the codes changed, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. In small print a comma's tail is a few pixels, and the reading takes
 *      the mark for a stop, most of all after a digit ("3-11-25." for
 *      "3-11-25,"). The tail shows in the ink: a stop is a dot as wide as
 *      high sitting on the line; a comma is higher than wide and hangs below
 *      it. The line's image lies as the page does, its rows counting upward
 *      (row 0 is the line's foot).
 *   2. The foot is that of the letter or digit just before the mark; a
 *      letter with a descender (g j p q y) or a mark there gives no foot and
 *      the mark is left as read.
 *   3. A stop and a comma read as one mark are as wide as high and stay a
 *      stop here ("Co.,Ltd" has its own repair).
 *   4. A mark with a small letter right after it is a host name's stop
 *      ("acme.com" in a web line read as a note): an address's comma is
 *      followed by a blank, a capital or a digit.
 */
int ReadTailedStopsAsCommas(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintCompany && f != kHintAddress && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int depth = ctx->charHeight / 10 > 2 ? ctx->charHeight / 10 : 2;
  int changed = 0;
  for (int k = 1; k < static_cast<int>(ctx->path.count); ++k) {
    S_Character& mark = ctx->path.items[k];
    const S_Character& before = ctx->path.items[k - 1];
    if (mark.code != '.' || IsDescenderChar(before.code)) continue;
    const int next = k + 1;
    if (next < static_cast<int>(ctx->path.count) && IsLowerLatin(ctx->path.items[next].code)) continue;
    if (!IsLatinLetter(before.code) && !IsDigit(before.code)) continue;
    InkBox own{}, letter{};
    if (MeasureInkBox(ctx, mark.startColumn, mark.endColumn, &own) == 0 ||
        MeasureInkBox(ctx, before.startColumn, before.endColumn, &letter) == 0) {
      continue;
    }
    const int ownFoot = ctx->rows - 1 - own.upper;  // the lowest ink row
    const int letterFoot = ctx->rows - 1 - letter.upper;
    if (10 * own.height >= 12 * own.width && ownFoot <= letterFoot - depth) {
      mark.code = ',';
      ++changed;
    }
  }
  return changed;
}

}  // namespace engine
