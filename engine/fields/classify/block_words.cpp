// The words of the block text and the slot-writing rule.
//
//   Words
//     int        BlockWordCount()
//     TextWord*  BlockWord()
//     int        LineOfWord(), FirstWordOfLine(), LineWords()
//     int        WordStart(), WordEnd(), WordSize(), WordHint()
//     bool       WordIsCjk()
//     void       SetWordHint()
//   Slots
//     int        CopyTextToSlot(), AppendUnitToSlot(), WriteWordSlot()
//     void       SetSlotRectFromWord(), ClearSlot()

#include "engine/fields/classify/block_words.h"

#include <cstring>



namespace engine {

namespace {

int ClampPosition(int p) {
  if (p < 0) return 0;
  if (p > kBlockTextUnits - 1) return kBlockTextUnits - 1;
  return p;
}

// Line index and position in the line of word k; false when out of range.
bool LocateWord(const RecognizerContext* ctx, int k, int* line, int* pos) {
  if (ctx == nullptr || k < 0 || k >= kMaxBlockWords) return false;
  int n = 0;
  const int lines = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  for (int l = 0; l < lines; ++l) {
    const TextLine* tl = ctx->textLines[l];
    if (tl == nullptr) continue;
    const int wc = tl->wordCount < kWordsPerLine ? tl->wordCount : kWordsPerLine;
    if (k < n + wc) {
      *line = l;
      *pos = k - n;
      return true;
    }
    n += wc;
  }
  return false;
}

}  // namespace

int BlockWordCount(const RecognizerContext* ctx) {
  if (ctx == nullptr) return 0;
  int n = 0;
  const int lines = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  for (int l = 0; l < lines; ++l) {
    const TextLine* tl = ctx->textLines[l];
    if (tl == nullptr || tl->wordCount <= 0) continue;
    n += tl->wordCount < kWordsPerLine ? tl->wordCount : kWordsPerLine;
  }
  return n < kMaxBlockWords ? n : kMaxBlockWords;
}

TextWord* BlockWord(const RecognizerContext* ctx, int k) {
  int line = 0, pos = 0;
  if (!LocateWord(ctx, k, &line, &pos)) return nullptr;
  return ctx->textLines[line]->words[pos];
}

int LineOfWord(const RecognizerContext* ctx, int k) {
  int line = 0, pos = 0;
  return LocateWord(ctx, k, &line, &pos) ? line : -1;
}

int FirstWordOfLine(const RecognizerContext* ctx, int l) {
  if (ctx == nullptr || l < 0 || l >= ctx->textLineCount || l >= kTextLineSlots) return -1;
  int n = 0;
  for (int i = 0; i < l; ++i) {
    const TextLine* tl = ctx->textLines[i];
    if (tl == nullptr || tl->wordCount <= 0) continue;
    n += tl->wordCount < kWordsPerLine ? tl->wordCount : kWordsPerLine;
  }
  const TextLine* tl = ctx->textLines[l];
  if (tl == nullptr || tl->wordCount <= 0 || n >= kMaxBlockWords) return -1;
  return n;
}

int LineWords(const RecognizerContext* ctx, int l) {
  const TextLine* tl = ctx->textLines[l];
  const int first = FirstWordOfLine(ctx, l);
  if (tl == nullptr || first < 0) return 0;
  int wc = tl->wordCount < kWordsPerLine ? tl->wordCount : kWordsPerLine;
  const int n = BlockWordCount(ctx);
  if (first + wc > n) wc = n - first;
  return wc;
}

int WordStart(const RecognizerContext* ctx, int k) { return ClampPosition(ctx->lineTable.lineStart[k]); }

int WordEnd(const RecognizerContext* ctx, int k) {
  const int s = WordStart(ctx, k);
  const int e = ClampPosition(ctx->lineTable.lineStart[k + 1]);
  return e < s ? s : e;
}

int WordSize(const RecognizerContext* ctx, int k) { return ctx->lineTable.lineCharHeight[k]; }

bool WordIsCjk(const RecognizerContext* ctx, int k) { return ctx->lineTable.lineIsCjk[k] != 0; }

int WordHint(const RecognizerContext* ctx, int k) {
  const TextWord* w = BlockWord(ctx, k);
  return w == nullptr ? kNoFieldHint : w->fieldHint;
}

void SetWordHint(RecognizerContext* ctx, int k, int hint) {
  TextWord* w = BlockWord(ctx, k);
  if (w != nullptr) w->fieldHint = hint;
}

int AppendUnitToSlot(RecognizerContext* ctx, int slot, int* length, uint16_t c, int pos) {
  RecognitionResult* r = ctx->result;
  if (*length >= kSlotTextMax) return 0;
  const int i = *length;
  const TextBox& b = ctx->blockCharBox[ClampPosition(pos)];
  r->text[slot][i] = c;
  r->charInfo[slot][i] = ctx->blockCharInfo[ClampPosition(pos)];
  r->charRect[slot][i] = SlotRect{b.x0, b.y0, b.x1 - b.x0 - 1, b.y1 - b.y0 - 1};
  *length = i + 1;
  r->text[slot][i + 1] = 0;
  return 1;
}

/*
 * CopyTextToSlot
 *   ctx        context with the block text and the result
 *   from, to   block-text range
 *   cjk        the word was read as Chinese
 *   slot       destination slot
 * Returns the number of units copied.
 * Notes:
 *   1. Chinese text keeps no spaces or line ends; Latin text keeps its word
 *      spaces but not the ones the first pass left before closing marks and
 *      after an opening parenthesis.
 *   2. The text is cut at 199 units so that it always ends with a zero.
 */
int CopyTextToSlot(RecognizerContext* ctx, int from, int to, bool cjk, int slot) {
  RecognitionResult* r = ctx->result;
  r->text[slot][0] = 0;
  int n = 0;
  from = ClampPosition(from);
  if (to > kBlockTextUnits - 1) to = kBlockTextUnits - 1;
  for (int p = from; p < to; ++p) {
    const uint16_t c = ctx->blockText[p];
    if (cjk) {
      if (c <= 32) continue;
    } else if (c == ' ') {
      const uint16_t next = ctx->blockText[p + 1];
      if (next == ')' || next == ',' || next == '.' || next == ':') continue;
      if (p > 0 && ctx->blockText[p - 1] == '(') continue;
    }
    if (!AppendUnitToSlot(ctx, slot, &n, c, p)) break;
  }
  r->text[slot][n] = 0;
  return n;
}

void SetSlotRectFromWord(RecognizerContext* ctx, int slot, int w) {
  const TextWord* tw = BlockWord(ctx, w);
  if (tw == nullptr) return;
  ctx->result->rect[slot] = SlotRect{tw->x0, tw->y0, tw->x1 - tw->x0, tw->y1 - tw->y0};
}

/*
 * WriteWordSlot
 *   ctx    context
 *   w      word index
 *   code   the decided FieldCode
 * Returns the slot written, or -1 when the record already holds 28 slots.
 */
int WriteWordSlot(RecognizerContext* ctx, int w, int code) {
  RecognitionResult* r = ctx->result;
  if (r->count > kResultSlots - 1) return -1;
  const int slot = r->count;
  CopyTextToSlot(ctx, WordStart(ctx, w), WordEnd(ctx, w) - 1, WordIsCjk(ctx, w), slot);
  SetSlotRectFromWord(ctx, slot, w);
  r->FieldCode[slot] = code;
  r->count = slot + 1;
  return slot;
}

void ClearSlot(RecognitionResult* result, int slot) {
  std::memset(result->text[slot], 0, sizeof result->text[slot]);
  std::memset(result->charInfo[slot], 0, sizeof result->charInfo[slot]);
  std::memset(result->charRect[slot], 0, sizeof result->charRect[slot]);
  result->numberLabel[slot] = kNoNumberLabel;
}

}  // namespace engine
