// bracket_j.cpp: the letter j read as a closing bracket inside a word.
//
//   Tests
//     int   FootRow()
//     bool  ReachesBelowTheLine()
//   Repair
//     int   ReadBracketsInWordsAsJ()

#include "engine/fields/second_pass/bracket_j.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// The first image row of path item k's ink, -1 without ink. The line's image
// lies as the page does, its rows counting upward: row 0 is the line's foot.
int FootRow(const LineContext* ctx, int k) {
  InkBox box{};
  const S_Character& ch = ctx->path.items[k];
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return -1;
  return ctx->rows - 1 - box.upper;
}

// Whether the ink of path item k reaches below the foot of its neighbours'
// ink (those without descenders) by a tenth of the letter height, two rows
// at least: the j's tail.
bool ReachesBelowTheLine(const LineContext* ctx, int k) {
  const int own = FootRow(ctx, k);
  int foot = -1;  // the neighbours' lowest ink
  for (int j : {k - 1, k + 1}) {
    if (IsDescenderChar(ctx->path.items[j].code)) continue;
    const int row = FootRow(ctx, j);
    if (row >= 0 && (foot < 0 || row < foot)) foot = row;
  }
  const int depth = ctx->charHeight / 10 > 2 ? ctx->charHeight / 10 : 2;
  return own >= 0 && foot >= 0 && own <= foot - depth;
}

}  // namespace

/*
 * ReadBracketsInWordsAsJ
 *   ctx   the decoded line
 * Returns the codes changed, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. A j without its dot (lost in small print, or cut off as a speck) is a
 *      stroke that reaches below the line and bends back, the lower half of
 *      a closing bracket; the readings of both passes take it for ')'. A
 *      bracket closes something opened before it and stands after a word,
 *      never between the letters of one, so there it is the j; the clean-up
 *      would otherwise blank it as an unbalanced bracket.
 *   2. The letter before must be small (a word's inside, not an initialism);
 *      the one after may be any letter. The mark must reach below the foot
 *      of its neighbours as the j's tail does: a dotless i read as ')'
 *      stands on the line.
 */
int ReadBracketsInWordsAsJ(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintCompany && f != kHintAddress && f != kHintUndecided) return 0;
  if (ctx->isCjk) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int open = 0, changed = 0;
  for (int k = 0; k < n; ++k) {
    S_Character& ch = ctx->path.items[k];
    if (ch.code == '(') ++open;
    if (ch.code != ')') continue;
    if (open > 0) {
      --open;
      continue;
    }
    if (k > 0 && k + 1 < n && IsLowerLatin(ctx->path.items[k - 1].code) &&
        IsLatinLetter(ctx->path.items[k + 1].code) && ReachesBelowTheLine(ctx, k)) {
      ch.code = 'j';
      ++changed;
    }
  }
  return changed;
}

}  // namespace engine
