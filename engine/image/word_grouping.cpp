// word_grouping.cpp: TextWords into TextLines.
//
//   GroupWordsIntoLines   size filter, first grouping, merging close lines,
//                         row regrouping
//   MergeTextLines        move the words of one line into another
//
// A word or line is horizontal when its height (y1 - y0) is less than its
// width; a line's orientation is that of its first word. Lines are moved by
// copying whole TextLine records between the fixed slots of the context.

#include "engine/image/word_grouping.h"

#include "engine/core/work_buffer.h"

namespace engine {

namespace {

// Lines may hold at most this many in the first grouping. A card with many
// short lines (an address block for each office) has more than a dozen; the
// rows made from them still fit the slots behind (SortLineIntoRows checks).
constexpr int kFirstGroupingLines = 24;

bool Horizontal(const TextWord* w) { return w->y1 - w->y0 < w->x1 - w->x0; }

template <typename A, typename B>
void Widen(A* a, const B& b) {
  if (b.x0 < a->x0) a->x0 = b.x0;
  if (b.x1 > a->x1) a->x1 = b.x1;
  if (b.y0 < a->y0) a->y0 = b.y0;
  if (b.y1 > a->y1) a->y1 = b.y1;
}

// Sets a word's box to the union of its pieces' boxes.
void BoxFromPieces(TextWord* w) {
  if (w->pieceCount <= 0 || w->pieces[0] == nullptr) return;
  const WordPiece* p = w->pieces[0];
  w->x0 = p->x0;
  w->x1 = p->x1;
  w->y0 = p->y0;
  w->y1 = p->y1;
  for (int i = 1; i < w->pieceCount; ++i) {
    if (w->pieces[i] != nullptr) Widen(w, *w->pieces[i]);
  }
}

// Index after which s goes in the ordered list (words, n), -1 for the front.
int OrderedPlace(TextWord* const* list, int n, const TextWord* s) {
  if (n <= 0) return -1;
  const bool horizontal = Horizontal(list[0]);
  const int hs = s->y1 - s->y0;
  const int ws = s->x1 - s->x0;
  for (int i = n - 1; i >= 0; --i) {
    const TextWord* w = list[i];
    if (horizontal) {
      if (w->y1 - hs / 2 >= s->y0 &&
          ((s->y1 <= w->y0 + hs / 2 && s->y1 <= (w->y0 + w->y1) / 2 && s->y0 < w->y0) || w->x0 <= s->x0)) {
        return i;
      }
    } else {
      if (w->x1 - ws / 2 >= s->x0 &&
          ((s->x1 <= w->x0 + ws / 2 && s->x1 <= (w->x0 + w->x1) / 2 && s->x0 < w->x0) || w->y1 >= s->y1)) {
        return i;
      }
    }
  }
  return -1;
}

// Puts s into line L by the word order rule; false when L is full.
bool InsertOrdered(TextLine* L, TextWord* s) {
  if (L->wordCount >= kWordsPerLine) return false;
  const int at = OrderedPlace(L->words, L->wordCount, s) + 1;
  for (int i = L->wordCount; i > at; --i) L->words[i] = L->words[i - 1];
  L->words[at] = s;
  ++L->wordCount;
  return true;
}

void StartLine(TextLine* L, TextWord* s) {
  *L = TextLine{};
  L->words[0] = s;
  L->wordCount = 1;
  L->x0 = s->x0;
  L->x1 = s->x1;
  L->y0 = s->y0;
  L->y1 = s->y1;
}

// True when word s is close to line L in the first grouping.
bool CloseToLine(const TextLine* L, const TextWord* s) {
  const TextWord* first = L->words[0];
  const TextWord* last = L->words[L->wordCount - 1];
  if (Horizontal(first) != Horizontal(s)) return false;
  if (Horizontal(s)) {
    const int hs = s->y1 - s->y0;
    if (s->y0 <= L->y1 && s->y1 >= L->y0) return true;
    if (s->y0 > L->y1) {
      const int gap = s->y0 - L->y1;
      return 3 * gap < 2 * (first->y1 - first->y0) && 3 * gap < 2 * hs && gap < 30;
    }
    const int gap = L->y0 - s->y1;
    return 3 * gap < 2 * (last->y1 - last->y0) && 3 * gap < 2 * hs && gap < 30;
  }
  const int ws = s->x1 - s->x0;
  if (s->x0 <= L->x1 && s->x1 >= L->x0) return true;
  if (s->x0 > L->x1) {
    const int gap = s->x0 - L->x1;
    return 3 * gap < 2 * (first->x1 - first->x0) && 3 * gap < 2 * ws && gap < 30;
  }
  const int gap = L->x0 - s->x1;
  return 3 * gap < 2 * (last->x1 - last->x0) && 3 * gap < 2 * ws && gap < 30;
}

bool RowsOverlap(const TextWord* a, const TextLine* b) { return a->y0 < b->y1 && b->y0 < a->y1; }
bool ColumnsOverlap(const TextWord* a, const TextLine* b) { return a->x0 < b->x1 && b->x0 < a->x1; }

// Company of a word from a row below it: the row overlaps the word's columns
// and its top lies less than 48 rows below the word's bottom while the row
// still reaches up into the word's rows. A row wholly below the word is a
// different text line, however close.
bool MeetsBelow(const TextWord* q, const TextLine* row) {
  return ColumnsOverlap(q, row) && row->y0 - q->y1 < 48 && row->y0 < q->y1 && q->y0 < row->y1;
}

}  // namespace

/*
 * MergeTextLines
 *   context  block part: textLines
 *   target   index of the line that receives the words
 *   source   index of the line whose words move (the caller removes it)
 * Returns 1; -1 when the target reaches 30 words (the rest stay behind), a
 * line is empty or missing, or an index is out of range.
 */
int MergeTextLines(RecognizerContext* context, int target, int source) {
  if (context == nullptr || target < 0 || source < 0 || target >= kTextLineSlots || source >= kTextLineSlots)
    return -1;
  TextLine* T = context->textLines[target];
  TextLine* S = context->textLines[source];
  if (T == nullptr || S == nullptr || T->wordCount <= 0 || S->wordCount <= 0) return -1;
  if (T->wordCount >= kWordsPerLine) return -1;
  for (int i = 0; i < S->wordCount; ++i) {
    if (!InsertOrdered(T, S->words[i])) return -1;
    Widen(T, *S->words[i]);
    if (T->wordCount >= kWordsPerLine) return i + 1 == S->wordCount ? 1 : -1;
  }
  return 1;
}

namespace {

void RemoveLine(RecognizerContext* c, int index, int* count) {
  for (int i = index; i + 1 < *count; ++i) *c->textLines[i] = *c->textLines[i + 1];
  --*count;
}

// Step 5.2: a single run spanning a line of short words in two columns is cut
// at its widest inner gap. wordTotal is the number of TextWord records in use.
void CutSpanningWord(TextLine* L, TextWord* words, int* wordTotal) {
  if (L->wordCount < 3 || L->wordCount >= kWordsPerLine) return;
  const int W = L->x1 - L->x0;
  int spanning = 0;
  int spanIndex = -1;
  int U = L->x1;
  int Q = L->x0;
  bool haveU = false;
  bool haveQ = false;
  for (int i = 0; i < L->wordCount; ++i) {
    const TextWord* w = L->words[i];
    const bool startsLeft = w->x0 - L->x0 < W / 4;
    const bool endsRight = L->x1 - w->x1 < W / 4;
    if (startsLeft && endsRight) {
      ++spanning;
      spanIndex = i;
    }
    if (endsRight && !startsLeft && (!haveU || w->x0 < U)) {
      U = w->x0;
      haveU = true;
    }
    if (!endsRight && (!haveQ || w->x1 > Q)) {
      Q = w->x1;
      haveQ = true;
    }
  }
  if (spanning != 1 || !haveU || !haveQ || !(L->x0 < Q && Q < U && U < L->x1)) return;
  TextWord* w = L->words[spanIndex];
  int best = -1;
  int bestGap = -1;
  for (int p = 1; p < w->pieceCount; ++p) {
    const int a = w->pieces[p - 1]->x1;
    const int b = w->pieces[p]->x0;
    if (a < Q || b > U) continue;
    if (b - a > bestGap) {
      bestGap = b - a;
      best = p;
    }
  }
  if (best < 0) return;
  const int h = w->y1 - w->y0;
  const int after = w->pieces[best]->x0;
  if (8 * bestGap < 3 * h || 4 * (after > U ? after - U : U - after) > h) return;
  if (*wordTotal >= kTextWordSlots) return;  // no free word record: the run stays whole
  TextWord* nw = &words[(*wordTotal)++];
  *nw = TextWord{};
  nw->fieldHint = w->fieldHint;
  nw->pieceCount = w->pieceCount - best;
  for (int i = 0; i < nw->pieceCount; ++i) nw->pieces[i] = w->pieces[best + i];
  w->pieceCount = best;
  BoxFromPieces(w);
  BoxFromPieces(nw);
  for (int i = L->wordCount; i > spanIndex + 1; --i) L->words[i] = L->words[i - 1];
  L->words[spanIndex + 1] = nw;
  ++L->wordCount;
}

void AppendToRow(TextLine* row, TextWord* q) {
  row->words[row->wordCount++] = q;
  Widen(row, *q);
}

}  // namespace

namespace {

// 2. Boxes from the pieces; words smaller than text are dropped (lower than
// floor, the page's TextHeightFloor: 16 at the usual scale, where a line of
// 7-point print is 16 to 23 high, ascenders to descenders; down to 12 on a
// page of small print). Returns the words kept, moved to the front.
int KeepTextSizedWords(TextWord* words, int wordCount, int floor) {
  int n = 0;
  for (int i = 0; i < wordCount; ++i) {
    TextWord* w = &words[i];
    BoxFromPieces(w);
    if (w->y1 - w->y0 < floor || w->x1 - w->x0 < 24) continue;
    if (n != i) words[n] = *w;
    ++n;
  }
  return n;
}

// 3. The first grouping of the n words into lines; returns their count, or -1
// (with the count so far in context->textLineCount) when a line fills up or
// one line too many is needed.
int GroupFirst(RecognizerContext* context, TextWord* words, int n) {
  TextLine** lines = context->textLines;
  int count = 1;
  StartLine(lines[0], &words[0]);
  for (int i = 1; i < n; ++i) {
    TextWord* s = &words[i];
    int joined = -1;
    for (int k = 0; k < count; ++k) {
      if (CloseToLine(lines[k], s)) {
        joined = k;
        break;
      }
    }
    if (joined >= 0) {
      TextLine* L = lines[joined];
      const bool full = L->wordCount >= kWordsPerLine - 1;
      bool absorbed = false;
      if (!Horizontal(s)) {
        const int ws = s->x1 - s->x0;
        for (int j = L->wordCount - 1; j >= 0 && !absorbed; --j) {
          TextWord* w = L->words[j];
          const int cx = (w->x0 + w->x1) / 2;
          const int dw = (w->x1 - w->x0) - ws;
          if (cx > s->x0 && cx < s->x1 && 4 * (dw < 0 ? -dw : dw) < ws) {
            for (int p = 0; p < s->pieceCount && w->pieceCount < kPiecesPerWord; ++p) {
              w->pieces[w->pieceCount++] = s->pieces[p];
            }
            Widen(w, *s);
            absorbed = true;
          }
        }
      }
      if (!absorbed) InsertOrdered(L, s);
      Widen(L, *s);
      if (full) {
        context->textLineCount = count;
        return -1;
      }
      continue;
    }
    if (count >= kFirstGroupingLines) {
      context->textLineCount = count;
      return -1;
    }
    int after = -1;
    for (int k = 0; k < count; ++k) {
      const TextWord* f = lines[k]->words[0];
      if (Horizontal(s) ? f->y1 >= s->y0 : f->x1 >= s->x0) after = k;
    }
    for (int k = count; k > after + 1; --k) *lines[k] = *lines[k - 1];
    StartLine(lines[after + 1], s);
    ++count;
  }
  return count;
}

// 4. Lines less than 24 pixels apart are merged.
void MergeCloseLines(RecognizerContext* context, int* count) {
  TextLine** lines = context->textLines;
  for (int k = 0; k + 1 < *count;) {
    const TextLine* a = lines[k];
    const TextLine* b = lines[k + 1];
    const bool ha = Horizontal(a->words[0]);
    const bool hb = Horizontal(b->words[0]);
    if ((ha && hb && a->y0 <= b->y1 + 24) || (!ha && !hb && a->x0 <= b->x1 + 24)) {
      MergeTextLines(context, k, k + 1);
      RemoveLine(context, k + 1, count);
      continue;
    }
    ++k;
  }
}

// 5.1 to 5.3: the row among lines[rowsBegin .. out) that word i of line L
// (of width W) joins, or -1.
int FindRow(TextLine** lines, const TextLine* L, int i, int rowsBegin, int out, int W) {
  const TextWord* q = L->words[i];
  int row = -1;
  // A row overlapping q's columns that reaches up to q, its top less than
  // 48 rows below q's bottom.
  for (int r = rowsBegin; r < out && row < 0; ++r) {
    if (MeetsBelow(q, lines[r])) row = r;
  }
  // A row ending left of q within 73 columns on q's rows.
  if (row < 0 && q->y1 - q->y0 <= 48 && 4 * (q->x1 - q->x0) <= W) {
    for (int r = out - 1; r >= rowsBegin && row < 0; --r) {
      const int gap = q->x0 - lines[r]->x1;
      if (gap >= 0 && gap < 73 && RowsOverlap(q, lines[r])) row = r;
    }
  }
  // A later word of the line overlapping q's columns that meets a row.
  if (row < 0) {
    for (int j = i + 1; j < L->wordCount && row < 0; ++j) {
      const TextWord* later = L->words[j];
      if (!(later->x0 < q->x1 && q->x0 < later->x1)) continue;
      for (int r = rowsBegin; r < out && row < 0; ++r) {
        if (MeetsBelow(later, lines[r])) row = r;
      }
    }
  }
  return row;
}

// 5.4 Rows whose boxes intersect are merged.
void MergeIntersectingRows(RecognizerContext* context, int rowsBegin, int* out) {
  TextLine** lines = context->textLines;
  for (int a = rowsBegin; a < *out; ++a) {
    for (int b = a + 1; b < *out;) {
      const TextLine* A = lines[a];
      const TextLine* B = lines[b];
      if (A->x0 < B->x1 && B->x0 < A->x1 && A->y0 < B->y1 && B->y0 < A->y1) {
        MergeTextLines(context, a, b);
        for (int r = b; r + 1 < *out; ++r) *lines[r] = *lines[r + 1];
        --*out;
        continue;
      }
      ++b;
    }
  }
}

// 5.5 One pass of swaps into bottom-up, left-to-right order.
void SwapRowsIntoOrder(TextLine** lines, int rowsBegin, int out) {
  for (int r = rowsBegin; r + 1 < out; ++r) {
    const TextLine* A = lines[r];
    const TextLine* B = lines[r + 1];
    const int midA = (A->y0 + A->y1) / 2;
    if (A->y1 < (B->y0 + B->y1) / 2 || (midA < B->y1 && B->x1 <= A->x0)) {
      const TextLine tmp = *lines[r];
      *lines[r] = *lines[r + 1];
      *lines[r + 1] = tmp;
    }
  }
}

// 5: the words of the horizontal line L sorted into rows appended at
// lines[*out ..]: each joins the row FindRow gives or starts one; then 5.4 and
// 5.5. False when a row or the line slots run out.
bool SortLineIntoRows(RecognizerContext* context, TextLine* L, TextWord* words, int* wordTotal, int* out) {
  TextLine** lines = context->textLines;
  CutSpanningWord(L, words, wordTotal);
  const int W = L->x1 - L->x0;
  const int rowsBegin = *out;
  for (int i = 0; i < L->wordCount; ++i) {
    TextWord* q = L->words[i];
    const int row = FindRow(lines, L, i, rowsBegin, *out, W);
    if (row >= 0) {
      if (lines[row]->wordCount >= kWordsPerLine - 1) return false;
      AppendToRow(lines[row], q);
      continue;
    }
    if (*out >= kTextLineSlots) return false;
    int at = *out;
    for (int r = rowsBegin; r < *out; ++r) {
      if (lines[r]->x0 >= q->x1 && (lines[r]->y0 + lines[r]->y1) / 2 < q->y1) {
        at = r;
        break;
      }
    }
    for (int r = *out; r > at; --r) *lines[r] = *lines[r - 1];
    StartLine(lines[at], q);
    ++*out;
  }
  MergeIntersectingRows(context, rowsBegin, out);
  SwapRowsIntoOrder(lines, rowsBegin, *out);
  return true;
}

}  // namespace

/*
 * GroupWordsIntoLines
 *   context    block part: textLines (50 records), textLineCount is written
 *   words      the TextWords of the page (kTextWordSlots records)
 *   wordCount  words in use
 * Returns 1; -1 for no words (or none left after the size filter), a line
 * reaching 30 words, a 25th line in the first grouping, or the line slots
 * running out in the row regrouping; -5 for a missing argument.
 * Notes:
 *   1. Runs lower than the page's floor (context->lineSet.textFloor, set by
 *      the line finder: 16 at the usual scale, down to 12 where the page's
 *      print is small; 16 when unset) or under 24 wide are not text lines.
 *   2. The first grouping takes a word into the first line of its orientation
 *      that it overlaps or that lies within 2/3 of both heights (and 30
 *      pixels); a new line goes after the last line reaching down to it, so
 *      the lines stay ordered from the bottom of the block upward.
 *   3. Lines less than 24 pixels apart are merged, and the words of each line
 *      are then sorted into rows: this joins the parts of one text line that
 *      the first grouping left apart and separates the rows of a merged line.
 *   4. Every array is tested before it is written: a line stops at 30 words,
 *      the 25th line of the first grouping fails, a cut of a spanning run
 *      needs a free word record and room in its line, and the rows need free
 *      line slots behind the lines.
 */
int GroupWordsIntoLines(RecognizerContext* context, TextWord* words, int wordCount) {
  if (context == nullptr || words == nullptr) return -5;
  if (wordCount <= 0) return -1;
  if (wordCount > kTextWordSlots) return -1;
  for (int i = 0; i < kTextLineSlots; ++i) {
    if (context->textLines[i] == nullptr) return -5;
  }
  context->textLineCount = 0;

  const int floor = context->lineSet.textFloor > 0 ? context->lineSet.textFloor : 16;
  const int n = KeepTextSizedWords(words, wordCount, floor);  // 2
  if (n == 0) return -1;
  int wordTotal = n;
  int count = GroupFirst(context, words, n);  // 3
  if (count < 0) return -1;
  MergeCloseLines(context, &count);  // 4

  // 5. Row regrouping into the slots behind the lines.
  TextLine** lines = context->textLines;
  int out = count;
  for (int k = 0; k < count; ++k) {
    TextLine* L = lines[k];
    // A line of one word, or a vertical one, is taken as one row.
    const bool sorted = L->wordCount != 1 && Horizontal(L->words[0]);
    const bool fits = sorted ? SortLineIntoRows(context, L, words, &wordTotal, &out) : out < kTextLineSlots;
    if (!fits) {
      context->textLineCount = count;
      return -1;
    }
    if (!sorted) *lines[out++] = *L;
  }

  // 6. The rows to the front.
  const int rows = out - count;
  for (int r = 0; r < rows; ++r) *lines[r] = *lines[count + r];
  context->textLineCount = rows;
  return 1;
}

}  // namespace engine
