// word_regrouping.cpp: rebuilding the pieces of the block's words from the
// recognised cells.
//
//   Regrouping
//     void        RegroupWords()
//     int         MergeWordPieces()
//   Splitting
//     void        SplitWordsAtSeparators()
//     void        SetPieceBoxFromCells()
//     WordPiece*  TakeFreeWordPiece()
//
// Line finding cut the words into pieces before any character was known.
// Once the cells are read, the gaps between them show which cuts were real:
// a word whose piece gaps are small or uneven is merged at its small gaps,
// and separator marks are set apart so that every piece of the block text is
// a word, a number or a mark.

#include "engine/recognition/word_regrouping.h"

#include <algorithm>

#include "engine/core/char_cell.h"
#include "engine/recognition/line_table_record.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

constexpr int kStatWords = kMaxLineEntries + 1;  // 96 measured words plus the one after
constexpr int kNoSmallestGap = 100;

// The block's words in order (lines in order, words in order).
struct WordList {
  TextWord* words[kTextLineSlots * kWordsPerLine];
  int count = 0;
};

void CollectWords(RecognizerContext* context, WordList* list) {
  list->count = 0;
  const int lines = std::min(context->textLineCount, kTextLineSlots);
  for (int l = 0; l < lines; ++l) {
    TextLine* line = context->textLines[l];
    if (line == nullptr) continue;
    const int n = std::min(line->wordCount, kWordsPerLine);
    for (int g = 0; g < n; ++g) {
      if (line->words[g] != nullptr) list->words[list->count++] = line->words[g];
    }
  }
}

int PieceCountOf(const TextWord* word) { return std::clamp(word->pieceCount, 0, kPiecesPerWord); }

// Gap between piece m and m + 1: first cell of m + 1 minus last cell of m.
// cells of both pieces are checked to lie in the array.
bool BoundaryCells(const RecognizerContext* context, const TextWord* word, int m, const CharCell** left,
                   const CharCell** right) {
  const WordPiece* a = word->pieces[m];
  const WordPiece* b = word->pieces[m + 1];
  const int last = a->firstCell + a->charCount - 1;
  const int next = b->firstCell;
  if (a->charCount < 1 || b->charCount < 1 || last < 0 || next < 0 || last >= kMaxCharCells ||
      next >= kMaxCharCells) {
    return false;
  }
  *left = &context->cells[last];
  *right = &context->cells[next];
  return true;
}

bool IsSplitMark(uint16_t code) { return IsSeparatorPunct(code) || code == '@'; }

}  // namespace

/*
 * MergeWordPieces
 *   word  the TextWord
 *   i     the piece that takes in piece i + 1
 * Returns 1 when merged, else 0.
 * Notes:
 *   1. Piece i keeps its x0 and firstCell; the cells of both follow one
 *      another in the array, so only the count grows.
 */
int MergeWordPieces(TextWord* word, int i) {
  if (word == nullptr || i < 0 || i + 1 >= PieceCountOf(word)) return 0;
  WordPiece* q = word->pieces[i];
  WordPiece* r = word->pieces[i + 1];
  if (q == nullptr || r == nullptr) return 0;
  if (r->x1 < q->x1) return 0;
  if (q->charCount + r->charCount > kBoxesPerPiece) return 0;
  q->x1 = r->x1;
  q->y0 = std::min(q->y0, r->y0);
  q->y1 = std::max(q->y1, r->y1);
  q->charCount += r->charCount;
  const int n = PieceCountOf(word);
  for (int k = i + 1; k + 1 < n; ++k) word->pieces[k] = word->pieces[k + 1];
  word->pieces[n - 1] = nullptr;
  word->pieceCount = n - 1;
  return 1;
}

/*
 * SetPieceBoxFromCells
 *   context  the cell array
 *   piece    the piece
 */
void SetPieceBoxFromCells(const RecognizerContext* context, WordPiece* piece) {
  if (context == nullptr || context->cells == nullptr || piece == nullptr || piece->charCount < 1) return;
  const int first = piece->firstCell;
  const int end = std::min(first + piece->charCount, kMaxCharCells);
  if (first < 0 || first >= end) return;
  const CharCell* c = context->cells;
  int16_t x0 = c[first].x0, x1 = c[first].x1, y0 = c[first].y0, y1 = c[first].y1;
  for (int k = first + 1; k < end; ++k) {
    x0 = std::min(x0, c[k].x0);
    x1 = std::max(x1, c[k].x1);
    y0 = std::min(y0, c[k].y0);
    y1 = std::max(y1, c[k].y1);
  }
  piece->x0 = x0;
  piece->x1 = x1;
  piece->y0 = y0;
  piece->y1 = y1;
}

/*
 * TakeFreeWordPiece
 *   context  the block part (its LineSet pool and words)
 * Returns a cleared record, or null.
 * Notes:
 *   1. Records are handed out after the highest-addressed piece held by any
 *      word and after the pool's next free record, so no record in use is
 *      ever handed out again. The pool ends below the cell array.
 */
WordPiece* TakeFreeWordPiece(RecognizerContext* context) {
  if (context == nullptr) return nullptr;
  LineSet& set = context->lineSet;
  if (set.piecePool == nullptr) return nullptr;
  WordPiece* const pool = set.piecePool;
  WordPiece* const poolEnd = pool + kWordPiecePool;
  WordPiece* next = (set.nextPiece != nullptr && set.nextPiece >= pool && set.nextPiece <= poolEnd)
                        ? set.nextPiece
                        : pool + std::clamp(set.piecesUsed, 0, kWordPiecePool);
  const int lines = std::min(context->textLineCount, kTextLineSlots);
  for (int l = 0; l < lines; ++l) {
    const TextLine* line = context->textLines[l];
    if (line == nullptr) continue;
    for (int g = 0; g < std::min(line->wordCount, kWordsPerLine); ++g) {
      const TextWord* word = line->words[g];
      if (word == nullptr) continue;
      for (int p = 0; p < PieceCountOf(word); ++p) {
        WordPiece* piece = word->pieces[p];
        if (piece >= pool && piece < poolEnd && piece + 1 > next) next = piece + 1;
      }
    }
  }
  if (next >= poolEnd) return nullptr;
  *next = WordPiece{};
  set.nextPiece = next + 1;
  set.piecesUsed = static_cast<int>(next + 1 - pool);
  return next;
}

namespace {

// Inserts piece at position at of word (later pieces move up one).
void InsertPiece(TextWord* word, int at, WordPiece* piece) {
  const int n = PieceCountOf(word);
  for (int k = n; k > at; --k) word->pieces[k] = word->pieces[k - 1];
  word->pieces[at] = piece;
  word->pieceCount = n + 1;
}

// A new piece of count cells from first, inserted at position at.
bool AddPiece(RecognizerContext* context, TextWord* word, int at, int first, int count) {
  WordPiece* piece = TakeFreeWordPiece(context);
  if (piece == nullptr) return false;
  piece->firstCell = first;
  piece->charCount = count;
  SetPieceBoxFromCells(context, piece);
  InsertPiece(word, at, piece);
  return true;
}

}  // namespace

/*
 * SplitWordsAtSeparators
 *   context  the block part
 * Notes:
 *   1. A piece opening with "(" loses it first; the rest is examined next, so
 *      "( a b )" becomes "(", "a b" and ")" in one call.
 *   2. At the first inner mark the piece becomes three; the third is not
 *      examined again in the same call ("a , b , c" gives "a", ",", "b , c").
 *   3. The piece limits (38 and 37 pieces before the split) keep a word within
 *      its 40 pieces; a split whose records the pool cannot give ends the
 *      splitting of the block.
 */
void SplitWordsAtSeparators(RecognizerContext* context) {
  if (context == nullptr || context->cells == nullptr) return;
  const CharCell* cells = context->cells;
  WordList words;
  WordList* list = &words;
  CollectWords(context, list);
  int a = 0;
  for (int w = 0; w < list->count; ++w) {
    TextWord* word = list->words[w];
    int m = 0;
    while (m < PieceCountOf(word)) {
      WordPiece* piece = word->pieces[m];
      if (piece == nullptr || piece->firstCell != a) {
        return;
      }
      const int count = piece->charCount;
      if (count < 2 || a + count > kMaxCharCells) {
        a += std::max(count, 0);
        ++m;
        continue;
      }
      const int n = PieceCountOf(word);
      // An opening bracket stands alone; the rest is examined next.
      if (cells[a].code[0] == '(' && n <= kPiecesPerWord - 2) {
        if (!AddPiece(context, word, m + 1, a + 1, count - 1)) break;
        piece->charCount = 1;
        piece->x1 = cells[a].x1;
        a += 1;
        ++m;
        continue;
      }
      // The first inner mark.
      int inner = -1;
      if (n <= kPiecesPerWord - 3) {
        for (int k = a + 1; k < a + count - 1; ++k) {
          if (IsSplitMark(cells[k].code[0])) {
            inner = k;
            break;
          }
        }
      }
      if (inner >= 0) {
        WordPiece* mark = TakeFreeWordPiece(context);
        WordPiece* rest = mark != nullptr ? TakeFreeWordPiece(context) : nullptr;
        if (rest == nullptr) break;
        mark->firstCell = inner;
        mark->charCount = 1;
        SetPieceBoxFromCells(context, mark);
        rest->firstCell = inner + 1;
        rest->charCount = a + count - inner - 1;
        SetPieceBoxFromCells(context, rest);
        piece->charCount = inner - a;
        piece->x1 = cells[inner - 1].x1;
        InsertPiece(word, m + 1, mark);
        InsertPiece(word, m + 2, rest);
        a += count;
        m += 3;
        continue;
      }
      // A trailing mark or closing bracket stands alone.
      const uint16_t last = cells[a + count - 1].code[0];
      if ((last == ')' || IsSplitMark(last)) && n <= kPiecesPerWord - 2) {
        if (!AddPiece(context, word, m + 1, a + count - 1, 1)) break;
        piece->charCount = count - 1;
        piece->x1 = cells[a + count - 2].x1;
        a += count;
        m += 2;
        continue;
      }
      a += count;
      ++m;
    }
    if (m < PieceCountOf(word)) break;  // the pool ran out
  }
}

/*
 * RegroupWords
 *   context  the block part after the first pass
 * Notes:
 *   1. Per word: the smallest, largest and mean of its counted gaps. A gap
 *      counts when it is positive, lies between two cells that are no
 *      separator marks, and is below both cells' heights.
 *   2. A word is merged when its gaps are uneven, or when they are even but
 *      wide against its next word's gaps and height; it is merged at gaps of
 *      at most a third of its character height and the threshold T.
 *   3. Pieces must follow on in the cell array; the first that does not ends
 *      the statistics or the merging at once (the splitting then is not run).
 *   4. Only the first 96 words are measured and merged.
 */
void RegroupWords(RecognizerContext* context) {
  if (context == nullptr || context->cells == nullptr) return;
  WordList words;
  WordList* list = &words;
  CollectWords(context, list);
  LineTable& table = context->lineTable;

  int smallest[kStatWords + 1];
  int largest[kStatWords + 1];
  int mean[kStatWords + 1];
  for (int k = 0; k <= kStatWords; ++k) {
    smallest[k] = kNoSmallestGap;
    largest[k] = 0;
    mean[k] = 0;
  }

  // 1. Gap statistics.
  int c = 0;
  int i = 0;
  for (; i < list->count; ++i) {
    const TextWord* word = list->words[i];
    const int n = PieceCountOf(word);
    if (n > 1 && i < kMaxLineEntries) {
      int sum = 0, counted = 0;
      for (int m = 0; m + 1 < n; ++m) {
        if (word->pieces[m] == nullptr || word->pieces[m + 1] == nullptr || word->pieces[m]->firstCell != c) {
          return;
        }
        c += word->pieces[m]->charCount;
        const CharCell* left = nullptr;
        const CharCell* right = nullptr;
        if (!BoundaryCells(context, word, m, &left, &right)) continue;
        const int gap = right->x0 - left->x1;
        if (gap <= 0 || IsSeparatorPunct(left->code[0]) || IsSeparatorPunct(right->code[0])) continue;
        if (gap >= left->y1 - left->y0 || gap >= right->y1 - right->y0) continue;
        smallest[i] = std::min(smallest[i], gap);
        largest[i] = std::max(largest[i], gap);
        sum += gap;
        ++counted;
      }
      c += word->pieces[n - 1]->charCount;
      mean[i] = counted > 0 ? (sum + counted / 2) / counted : 0;
    } else {
      for (int m = 0; m < n; ++m) c += word->pieces[m] != nullptr ? word->pieces[m]->charCount : 0;
    }
  }
  if (i < kStatWords) mean[i] = 0;
  if (i < kLineEntrySlots) table.lineCharHeight[i] = 0;

  // 2. Merging.
  c = 0;
  for (int l = 0; l < list->count; ++l) {
    TextWord* word = list->words[l];
    const int n = PieceCountOf(word);
    if (n == 0) continue;
    const bool last = l + 1 == list->count;
    bool leave = l >= kMaxLineEntries || last || n == 1 || mean[l] == 0 || n >= 10;
    int threshold = 0;
    const int H = l < kLineEntrySlots ? table.lineCharHeight[l] : 0;
    if (!leave) {
      const int d = mean[l], e = largest[l], f = smallest[l];
      const int dn = mean[l + 1];
      const int Hn = l + 1 < kLineEntrySlots ? table.lineCharHeight[l + 1] : 0;
      bool regroup = true;
      if (d >= e - f && (d / 2 >= e - f || (d >= dn && Hn * 5 / 4 >= H))) {
        if ((2 * dn / 3 < d || Hn >= H) && (d >= dn || 3 * Hn / 2 >= H)) regroup = false;
      }
      leave = !regroup;
      threshold = e;
      if ((smallest[l + 1] < 2 * e || dn == 0) && (2 * dn / 3 < d || Hn * 5 / 4 >= H)) {
        threshold = (d + f + 1) / 2;
      }
    }
    if (leave) {
      if (n == 1 || l >= kMaxLineEntries || last) {
        for (int m = 0; m < n; ++m) c += word->pieces[m] != nullptr ? word->pieces[m]->charCount : 0;
        continue;
      }
      for (int m = 0; m < n; ++m) {
        if (word->pieces[m] == nullptr || word->pieces[m]->firstCell != c) {
          return;
        }
        c += word->pieces[m]->charCount;
      }
      continue;
    }
    const int limit = std::min(H / 3, threshold);
    int m = 0;
    while (m < PieceCountOf(word)) {
      if (word->pieces[m] == nullptr || word->pieces[m]->firstCell != c) {
        return;
      }
      if (m + 1 < PieceCountOf(word)) {
        const CharCell* left = nullptr;
        const CharCell* right = nullptr;
        if (BoundaryCells(context, word, m, &left, &right)) {
          const int gap = right->x0 - left->x1;
          if (gap > 0 && gap <= limit && !IsSeparatorPunct(left->code[0]) && !IsSeparatorPunct(right->code[0]) &&
              MergeWordPieces(word, m) == 1) {
            continue;  // the merged piece meets its next neighbour
          }
        }
      }
      c += word->pieces[m]->charCount;
      ++m;
    }
  }
  SplitWordsAtSeparators(context);
}

}  // namespace engine
