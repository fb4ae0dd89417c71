// bracket_j.cpp: closing brackets that are letters or digits misread: the
// letter j inside a word, the digit 1 standing alone.
//
//   int   PathItemFootRow()
//   Tests
//     bool  ReachesBelowTheLine()
//     bool  EndsLoneWord()
//     std::vector<int>  UnopenedClosingBrackets()
//   Repairs
//     int   ReadBracketsInWordsAsJ()
//     int   ReadLoneBracketsAsOnes()

#include "engine/fields/second_pass/bracket_j.h"

#include <cstdlib>
#include <vector>

#include "engine/core/text_vocabulary.h"

namespace engine {

/*
 * PathItemFootRow
 * See the header.
 */
int PathItemFootRow(const LineContext* ctx, int k) {
  InkBox box{};
  const S_Character& ch = ctx->path.items[k];
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return -1;
  return ctx->rows - 1 - box.upper;
}

namespace {

// Whether the ink of path item k reaches below the foot of its neighbours'
// ink (those without descenders) by a tenth of the letter height, two rows
// at least: the j's tail.
bool ReachesBelowTheLine(const LineContext* ctx, int k) {
  const int own = PathItemFootRow(ctx, k);
  int foot = -1;  // the neighbours' lowest ink
  for (int j : {k - 1, k + 1}) {
    if (IsDescenderChar(ctx->path.items[j].code)) continue;
    const int row = PathItemFootRow(ctx, j);
    if (row >= 0 && (foot < 0 || row < foot)) foot = row;
  }
  const int depth = ctx->charHeight / 10 > 2 ? ctx->charHeight / 10 : 2;
  return own >= 0 && foot >= 0 && own <= foot - depth;
}

bool EndsLoneWord(uint16_t c) { return c == ' ' || c == '.' || c == ','; }

// The path indices of the ')' that close nothing: no '(' open before them on
// the line.
std::vector<int> UnopenedClosingBrackets(const LineContext* ctx) {
  std::vector<int> found;
  int open = 0;
  for (int k = 0; k < static_cast<int>(ctx->path.count); ++k) {
    const uint16_t c = ctx->path.items[k].code;
    if (c == '(') ++open;
    if (c != ')') continue;
    if (open > 0) {
      --open;
    } else {
      found.push_back(k);
    }
  }
  return found;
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
  int changed = 0;
  for (int k : UnopenedClosingBrackets(ctx)) {
    S_Character& ch = ctx->path.items[k];
    if (k > 0 && k + 1 < n && IsLowerLatin(ctx->path.items[k - 1].code) &&
        IsLatinLetter(ctx->path.items[k + 1].code) && ReachesBelowTheLine(ctx, k)) {
      ch.code = 'j';
      ++changed;
    }
  }
  return changed;
}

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
  int changed = 0;
  for (int k : UnopenedClosingBrackets(ctx)) {
    S_Character& ch = ctx->path.items[k];
    if (k < 2 || ctx->path.items[k - 1].code != ' ') continue;
    if (k + 1 < n && !EndsLoneWord(ctx->path.items[k + 1].code)) continue;
    const uint16_t before = ctx->path.items[k - 2].code;
    if ((!IsLatinLetter(before) && !IsDigit(before)) || IsDescenderChar(before)) continue;
    const int own = PathItemFootRow(ctx, k), foot = PathItemFootRow(ctx, k - 2);
    if (own < 0 || foot < 0 || std::abs(own - foot) > depth) continue;
    ch.code = '1';
    ++changed;
  }
  return changed;
}

}  // namespace engine
