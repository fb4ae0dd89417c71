// lone_brackets.cpp: the digit one read as a closing bracket standing alone.
//
//   Measures
//     int   LoneFootRow()
//   Repair
//     int   ReadLoneBracketsAsOnes()

#include "engine/fields/second_pass/lone_brackets.h"

#include <cstdlib>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The lowest image row of path item k's ink (rows count upward: row 0 is the
// line's foot), -1 without ink.
int LoneFootRow(const LineContext* ctx, int k) {
  InkBox box{};
  const S_Character& ch = ctx->path.items[k];
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return -1;
  return ctx->rows - 1 - box.upper;
}

bool EndsLoneWord(uint16_t c) { return c == ' ' || c == '.' || c == ','; }

}  // namespace

/*
 * ReadLoneBracketsAsOnes
 *   ctx   the decoded line
 * Returns the codes changed, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. The 1 of many sans faces has a flag and, in small print, a slight
 *      bend: both readings take it for ')', and the clean-up then blanks the
 *      bracket, which closes nothing, so a district or house number is lost
 *      ("Blk 1.," became "Blk .,"). A bracket closes a note opened before
 *      it and stands right after its last word, never as a word of its own.
 *   2. The mark must stand on the line: its foot within a tenth of the
 *      letter height (two rows at least) of the foot of the letter or digit
 *      before the blank. A bracket drawn as such reaches below the line.
 *   3. A letter with a descender before the blank gives no foot, and the
 *      mark is left as read.
 */
int ReadLoneBracketsAsOnes(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintAddress && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  const int depth = ctx->charHeight / 10 > 2 ? ctx->charHeight / 10 : 2;
  int open = 0, changed = 0;
  for (int k = 0; k < n; ++k) {
    S_Character& ch = ctx->path.items[k];
    if (ch.code == '(') ++open;
    if (ch.code != ')') continue;
    if (open > 0) {
      --open;
      continue;
    }
    if (k < 2 || ctx->path.items[k - 1].code != ' ') continue;
    if (k + 1 < n && !EndsLoneWord(ctx->path.items[k + 1].code)) continue;
    const uint16_t before = ctx->path.items[k - 2].code;
    if ((!IsLatinLetter(before) && !IsDigit(before)) || IsDescenderChar(before)) continue;
    const int own = LoneFootRow(ctx, k), foot = LoneFootRow(ctx, k - 2);
    if (own < 0 || foot < 0 || std::abs(own - foot) > depth) continue;
    ch.code = '1';
    ++changed;
  }
  return changed;
}

}  // namespace engine
