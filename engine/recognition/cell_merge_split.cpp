// Repairs of the cells of a Chinese line entry, judged by reading again.
//
//   Line entry
//     void  RefineCjkLineCells()
//   Merging and splitting
//     void  MergeCellsWithClassifier()
//     void  SplitCellsWithClassifier()
//   Digit runs and Latin words
//     int   SplitMergedDigitCells()
//     int   SplitUnreadLetterCells()
//     int   RecutRepeatedLetterRuns()
//     int   ReadUnreadDescenderCells()
//     int   ReadUnreadLetterCell()
//     int   ReadRaisedDotsAsHyphens()
//     int   ReadNarrowWeakLetters()
//   Single cells
//     void  PromoteAddressCandidates()
//     void  CoerceCellToDigit()
//     int   IsAddressKeywordChar()

#include "engine/recognition/cell_merge_split.h"

#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/image/box_lookup.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/cjk_pair_recut.h"
#include "engine/recognition/label_words.h"
#include "engine/recognition/line_table.h"
#include "engine/recognition/look_alikes.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

// A part of a cut digit cell must read as a digit at least this well.
constexpr int kDigitPartConfidence = 40;
// An unread cell between digits is taken for the digit the digit classifier
// reads in it at least this well.
constexpr int kLostDigitConfidence = 50;
// Both parts of a cut unread cell must read as letters at least this well.
constexpr int kLetterPartConfidence = 50;
// The parts of a run cut again into one repeated letter must read as it at
// least this well on average.
constexpr int kRepeatedLetterMean = 40;
// A letter read below this confidence in a cell 1.3 letters wide is cut the
// same way.
constexpr int kWeakLetterConfidence = 30;
// A weak wide cell is also kept cut when both parts read at least this well
// and together at least three times as well as the whole.
constexpr int kFairLetterPartConfidence = 40;

// A descender letter taken from beside the no-character class keeps this
// confidence: a reading, but a weak one.
constexpr int kDescenderRunnerUpConfidence = 40;

constexpr char16_t kAddressKeywordChars[] = u"號路樓楼栋弄座市室区區号";

bool IsBracket(uint16_t c) { return c == '(' || c == ')'; }
// Field hints of phone, mobile, fax and other number entries.

// The width limit of a character of the entry under work: c = w + h / 4.
struct WidthLimits {
  int w;   // lineCharWidth
  int h;   // lineCharHeight
  int c;   // w + h / 4
  int c5;  // (5 * c) / 4
};

WidthLimits LimitsOf(const RecognizerContext* context) {
  int L = context->lineTable.curLine;
  if (L < 0 || L >= kLineEntrySlots) L = 0;
  WidthLimits m;
  m.w = context->lineTable.lineCharWidth[L];
  m.h = context->lineTable.lineCharHeight[L];
  m.c = m.w + m.h / 4;
  m.c5 = (5 * m.c) / 4;
  return m;
}

int Min(int a, int b) { return a < b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }

// A trial cell: a copy of cells[from] widened over cells from .. to, read by
// the 404-feature classifier.
CharCell JoinedTrial(RecognizerContext* context, int from, int to) {
  const CharCell* cells = context->cells;
  CharCell c = cells[from];
  c.x0 = cells[from].x0;
  c.x1 = cells[to].x1;
  int y0 = cells[from].y0, y1 = cells[from].y1;
  for (int k = from + 1; k <= to; ++k) {
    y0 = Min(y0, cells[k].y0);
    y1 = Max(y1, cells[k].y1);
  }
  c.y0 = static_cast<int16_t>(y0);
  c.y1 = static_cast<int16_t>(y1);
  ReadCellFull(context, &c, 0);
  return c;
}

// A trial cell over columns x0 .. x1 with the rows of cells from .. to.
CharCell CutTrial(RecognizerContext* context, int from, int to, int x0, int x1) {
  const CharCell* cells = context->cells;
  CharCell c = cells[from];
  int y0 = cells[from].y0, y1 = cells[from].y1;
  for (int k = from + 1; k <= to; ++k) {
    y0 = Min(y0, cells[k].y0);
    y1 = Max(y1, cells[k].y1);
  }
  c.x0 = static_cast<int16_t>(x0);
  c.x1 = static_cast<int16_t>(x1);
  c.y0 = static_cast<int16_t>(y0);
  c.y1 = static_cast<int16_t>(y1);
  ReadCellFull(context, &c, 0);
  return c;
}

// Cells i and i + 1 both read as no Chinese character, digit or bracket, with
// Chinese (or the entry's ends) on both sides: the two halves of one
// character (口 and 十 of 叶 read "P" and "+"), however confident each half
// is alone, rather than a Latin word.
bool StrayNonChinesePair(const CharCell* cells, int first, int i, int end) {
  if (i + 1 >= end) return false;
  for (int k = i; k <= i + 1; ++k) {
    const uint16_t c = cells[k].code[0];
    if (c == 0 || IsCjkOrAbove(c) || IsDigit(c) || IsBracket(c)) return false;
  }
  if (i > first && !IsCjkOrAbove(cells[i - 1].code[0])) return false;
  if (i + 2 < end && !IsCjkOrAbove(cells[i + 2].code[0])) return false;
  return i > first || i + 2 < end;
}

bool SplitCharacter(uint16_t c) { return c == 0x5317 || c == 0x5916; }  // 北 外

// A joined reading replaces the cells it covers: a character that is often
// printed in two halves, any fair reading, or one better than every part.
bool AcceptedOnFeedback(const CharCell& joined, int bestPart, bool mayBeatParts) {
  if (SplitCharacter(joined.code[0])) return true;
  if (joined.confidence > 25) return true;
  return mayBeatParts && joined.confidence > bestPart;
}

void Remove(RecognizerContext* context, WordPiece* piece, int p, int* end) {
  if (RemoveCharCell(context, p) == 1) {
    if (piece != nullptr && piece->charCount > 0) --piece->charCount;
    --*end;
  }
}

// Inserts a slot after p for a piece; false when the piece or the block is full.
bool Insert(RecognizerContext* context, WordPiece* piece, int p, int* end) {
  if (piece->charCount >= kBoxesPerPiece) return false;
  if (InsertCharCell(context, p) != 1) return false;
  ++piece->charCount;
  ++*end;
  return true;
}

bool IsNarrow(const CharCell& c, int w) { return c.x1 - c.x0 < w / 2 && !IsBracket(c.code[0]); }

// The median of n values (sorted in place).
int Median(int* v, int n) {
  for (int a = 1; a < n; ++a) {
    for (int b = a; b > 0 && v[b - 1] > v[b]; --b) {
      const int t = v[b];
      v[b] = v[b - 1];
      v[b - 1] = t;
    }
  }
  return v[n / 2];
}

// Cuts cell into n parts at the emptiest columns near its n - 1 pitch marks
// (the marks themselves when no block holds the cell; the marks moved by
// shift, when not 0, exactly) and reads every part,
// in a number entry by the digit classifier too when the letter classifier
// finds no fair digit. Returns true when every part reads as a digit with
// fair confidence.
bool CutIntoDigits(RecognizerContext* context, const CharCell& cell, int n, int pitch, bool number, int shift,
                   CharCell* parts) {
  const int w = cell.x1 - cell.x0;
  const bool image = FindBlockOfCell(context, &cell) == 1;
  int from = cell.x0;
  for (int k = 1; k <= n; ++k) {
    int cut = cell.x1;
    if (k < n) {
      const int mark = cell.x0 + (k * w) / n;
      cut = mark + shift;
      if (image && shift == 0) {
        const int reach = Max(1, pitch / 4);
        int best = 1 << 30;
        for (int d = 0; d <= reach; ++d) {
          for (int side = 0; side < (d == 0 ? 1 : 2); ++side) {
            const int x = side == 0 ? mark + d : mark - d;
            if (x - from < pitch / 2 || cell.x1 - x < ((n - k) * pitch) / 2) continue;
            const int ink = CurrentBlockColumnInk(context, x, cell.y0, cell.y1);
            if (ink < best) {
              best = ink;
              cut = x;
            }
          }
        }
      }
    }
    CharCell part = cell;
    part.x0 = static_cast<int16_t>(from);
    part.x1 = static_cast<int16_t>(cut);
    ReadCell(context, &part, 0);
    if (number && (!IsDigit(part.code[0]) || part.confidence < kDigitPartConfidence)) {
      CharCell digit = part;
      digit.x0 = static_cast<int16_t>(from);
      digit.x1 = static_cast<int16_t>(cut);
      digit.y0 = cell.y0;
      digit.y1 = cell.y1;
      ReadDigitCell(context, &digit, 0);
      if (IsDigit(digit.code[0]) && digit.confidence >= kLostDigitConfidence) part = digit;
    }
    if (!IsDigit(part.code[0]) || part.confidence < kDigitPartConfidence) return false;
    parts[k - 1] = part;
    from = cut;
  }
  return true;
}

}  // namespace

int IsAddressKeywordChar(uint16_t code) { return IsIn(code, kAddressKeywordChars) ? 1 : 0; }

/*
 * CoerceCellToDigit
 *   context   the recognizer context (cells)
 *   i         the cell
 * Notes:
 *   1. A digit or bracket among the later candidates is preferred; without
 *      one, the letters that look like digits are mapped (B 8; C D c o 0;
 *      I \ l 1; T 7; Z z 2).
 */
void CoerceCellToDigit(RecognizerContext* context, int i) {
  if (context == nullptr || context->cells == nullptr || i < 0 || i >= kMaxCharCells) return;
  CharCell& cell = context->cells[i];
  const int count = Min(cell.count, kCellCandidates);
  for (int k = 1; k < count; ++k) {
    const uint16_t c = cell.code[k];
    if (IsDigit(c) || IsBracket(c)) {
      cell.code[k] = cell.code[0];
      cell.code[0] = c;
      return;
    }
  }
  cell.code[0] = LetterAsDigit(cell.code[0]);
}

/*
 * PromoteAddressCandidates
 *   context   the recognizer context (cells)
 *   first     the entry's first cell (not touched)
 *   end       the cell after the entry
 */
void PromoteAddressCandidates(RecognizerContext* context, int first, int end) {
  if (context == nullptr || context->cells == nullptr) return;
  end = Min(end, kMaxCharCells);
  for (int i = end - 1; i >= first + 1 && i >= 0; --i) {
    CharCell& cell = context->cells[i];
    if (cell.code[0] < 256 || cell.confidence >= 50 || IsAddressKeywordChar(cell.code[0])) continue;
    const int count = Min(cell.count, kCellCandidates);
    for (int k = 1; k < count; ++k) {
      if (IsAddressKeywordChar(cell.code[k])) {
        const uint16_t c = cell.code[k];
        cell.code[k] = cell.code[0];
        cell.code[0] = c;
        break;
      }
    }
  }
}

/*
 * MergeCellsWithClassifier
 *   context   the recognizer context (cells, the entry's width limits)
 *   word      the TextWord of the entry
 *   first     the entry's first cell
 *   end       in: the cell after the entry; out: lowered per removed cell
 * Notes:
 *   1. Only words at least one and a half times as wide as high: a short
 *      word is mostly one or two characters already.
 *   2. Inside a piece, weak cells that together are no wider than a
 *      character are read joined (three, then two), then with the cell
 *      before; 北 and 外 fall apart into two halves so often that their
 *      reading is taken whatever its confidence. Two halves both read as
 *      Latin marks or letters between Chinese characters are tried joined
 *      however confident each is, and joined when the whole reads well.
 *   3. Across pieces, a one-cell piece and the first cell of the next piece
 *      closer than either's width (and than the following gap) are tried
 *      joined unless both already read as confident Chinese.
 */
void MergeCellsWithClassifier(RecognizerContext* context, TextWord* word, int first, int* end) {
  if (context == nullptr || word == nullptr || end == nullptr || context->cells == nullptr) return;
  if (word->x1 - word->x0 < (3 * (word->y1 - word->y0)) / 2) return;
  const WidthLimits m = LimitsOf(context);
  CharCell* cells = context->cells;
  const int pieces = Min(word->pieceCount, kPiecesPerWord);

  int i = first;
  for (int a = 0; a < pieces; ++a) {
    WordPiece* piece = word->pieces[a];
    if (piece == nullptr) return;
    if (piece->charCount <= 1) {
      i += Max(piece->charCount, 0);
      continue;
    }
    int k = 0;
    while (k < piece->charCount && i < *end) {
      CharCell& r = cells[i];
      const bool last = k == piece->charCount - 1 || i + 1 >= *end;
      if (r.confidence >= 26) {
        const bool closeNext = !last && cells[i + 1].x1 - r.x0 <= m.c;
        const bool closePrev = k > 0 && r.x1 - cells[i - 1].x0 <= m.c;
        if (!closeNext && !closePrev) {
          ++k, ++i;
          continue;
        }
        if (IsBracket(r.code[0])) {
          ++k, ++i;
          continue;
        }
        if (!last && IsBracket(cells[i + 1].code[0]) && cells[i + 1].confidence >= 26) {
          k += 2, i += 2;
          continue;
        }
      }
      bool merged = false;
      if (!last) {
        const CharCell& next = cells[i + 1];
        const int t = next.x1 - r.x0 - 1;
        if (t <= m.c || (t <= m.c5 && r.confidence <= 24 && next.confidence <= 24)) {
          if (k < piece->charCount - 2 && i + 2 < *end && cells[i + 2].x1 - 1 - r.x0 <= m.c) {
            const CharCell joined = JoinedTrial(context, i, i + 2);
            if (joined.confidence > 50) {
              cells[i] = joined;
              Remove(context, piece, i + 2, end);
              Remove(context, piece, i + 1, end);
              merged = true;
            }
          }
          const bool strayPair = StrayNonChinesePair(cells, first, i, *end);
          if (!merged && (r.confidence < 38 || next.confidence <= 37 || strayPair)) {
            const CharCell joined = JoinedTrial(context, i, i + 1);
            const int best = Max(r.confidence, next.confidence);
            const bool strong = r.confidence < 38 || next.confidence <= 37 || joined.confidence > 50;
            if (strong && AcceptedOnFeedback(joined, best, next.x1 - r.x0 <= m.c)) {
              cells[i] = joined;
              Remove(context, piece, i + 1, end);
              merged = true;
            }
          }
        }
      }
      if (merged) {
        ++k, ++i;
        continue;
      }
      if (k > 0) {
        const CharCell& prev = cells[i - 1];
        if (r.x1 - 1 - prev.x0 <= m.c && (r.confidence < 38 || prev.confidence <= 37)) {
          CharCell joined = JoinedTrial(context, i - 1, i);
          if (AcceptedOnFeedback(joined, Max(r.confidence, prev.confidence), true)) {
            if (joined.confidence < 26) joined.confidence = 26;
            cells[i - 1] = joined;
            Remove(context, piece, i, end);
            continue;
          }
        }
      }
      ++k, ++i;
    }
  }

  if (pieces < 2) return;
  int idx = first;
  for (int a = 0; a + 1 < pieces; ++a) {
    WordPiece* piece = word->pieces[a];
    WordPiece* nextPiece = word->pieces[a + 1];
    if (piece == nullptr || nextPiece == nullptr) return;
    if (piece->charCount == 1 && nextPiece->charCount >= 1 && idx + 1 < *end) {
      const CharCell& ca = cells[idx];
      const CharCell& cb = cells[idx + 1];
      const bool bothChinese =
          ca.confidence >= 25 && cb.confidence >= 25 && IsCjkOrAbove(ca.code[0]) && IsCjkOrAbove(cb.code[0]);
      if (!bothChinese) {
        const int gap = cb.x0 - ca.x1;
        const int after = idx < *end - 2 ? cells[idx + 2].x0 - cb.x1 : gap + 1;
        if (gap < ca.x1 - ca.x0 && gap < cb.x1 - cb.x0 && cb.x1 - ca.x0 < m.c && gap < (5 * after) / 4) {
          CharCell joined = JoinedTrial(context, idx, idx + 1);
          if (AcceptedOnFeedback(joined, Max(ca.confidence, cb.confidence), true)) {
            if (joined.confidence < 26) joined.confidence = 26;
            cells[idx] = joined;
            if (RemoveCharCell(context, idx + 1) == 1) {
              --*end;
              piece->charCount = 0;  // the joined cell opens the next piece
              continue;
            }
          }
        }
      }
    }
    idx += Max(piece->charCount, 0);
  }
}

namespace {

// What a step of SplitCellsWithClassifier returns: the cells passed, or
// kStopSplitting (note 3).
constexpr int kStopSplitting = 0;

// The word piece SplitCellsWithClassifier walks.
struct SplitWalk {
  RecognizerContext* context;
  WordPiece* piece;
  int* end;
  WidthLimits m;
  bool longWord;  // wider than twice its height
};

// Note 1: the wide fair cell a may be a bracket touching a character: its
// left quarter is read and, when it reads as a bracket, cut off.
int SplitOffBracket(const SplitWalk& s, int a) {
  CharCell* cells = s.context->cells;
  const CharCell& cell = cells[a];
  CharCell c = cell;
  c.x1 = static_cast<int16_t>(cell.x0 + (cell.x1 - cell.x0) / 4);
  ReadCell(s.context, &c, 0);
  if (!IsBracket(c.code[0])) return 1;
  CharCell d = cell;
  d.x0 = c.x1;
  ReadCellFull(s.context, &d, 0);
  if (!Insert(s.context, s.piece, a, s.end)) return kStopSplitting;
  cells[a] = c;
  cells[a + 1] = d;
  return 2;
}

// Note 2: the cell a, a little too wide (G its height), is re-cut with a
// narrow neighbour (or both) at the middle of the cells.
int RecutSlightlyWideCell(const SplitWalk& s, int a, int k, bool last, int G) {
  RecognizerContext* context = s.context;
  CharCell* cells = context->cells;
  const CharCell& cell = cells[a];
  const WidthLimits& m = s.m;
  const bool prevNarrow = k > 0 && IsNarrow(cells[a - 1], m.w);
  const int spanPrev = k > 0 ? cell.x1 - cells[a - 1].x0 : 0;
  if (prevNarrow && spanPrev > m.c && spanPrev < 2 * G) {
    const bool nextNarrow = !last && IsNarrow(cells[a + 1], m.w);
    const int spanBoth = !last ? cells[a + 1].x1 - cells[a - 1].x0 : 0;
    if (nextNarrow && spanBoth > m.c && spanBoth < 2 * G) {
      const int mid = (cells[a - 1].x0 + cells[a + 1].x1) / 2;
      const CharCell c = CutTrial(context, a - 1, a + 1, cells[a - 1].x0, mid);
      const CharCell d = CutTrial(context, a - 1, a + 1, mid, cells[a + 1].x1);
      if (c.confidence < 26 || d.confidence < 26) return kStopSplitting;
      CharCell& prev = cells[a - 1];
      prev.code[0] = 0;
      prev.confidence = 0;
      prev.x1 = prev.x0;
      cells[a] = c;
      cells[a + 1] = d;
      return 2;
    }
    const int mid = (cells[a - 1].x0 + cell.x1) / 2;
    const CharCell c = CutTrial(context, a - 1, a, cells[a - 1].x0, mid);
    const CharCell d = CutTrial(context, a - 1, a, mid, cell.x1);
    if (c.confidence < 26 || d.confidence < 26) return kStopSplitting;
    cells[a - 1] = c;
    cells[a] = d;
    return 1;
  }
  if (!last && IsNarrow(cells[a + 1], m.w)) {
    const int span = cells[a + 1].x1 - cell.x0;
    if (span > m.c && span <= 2 * G) {
      const int mid = (cell.x0 + cells[a + 1].x1) / 2;
      const CharCell c = CutTrial(context, a, a + 1, cell.x0, mid);
      const CharCell d = CutTrial(context, a, a + 1, mid, cells[a + 1].x1);
      if (c.confidence < 26 || d.confidence < 26) return kStopSplitting;
      cells[a] = c;
      cells[a + 1] = d;
      return 2;
    }
  }
  return 1;
}

// Note 2: the cell a, far too wide (g + 1 columns, G its height), is cut in
// three, re-cut with a weak neighbour, or halved, whichever reads better.
int SplitFarTooWideCell(const SplitWalk& s, int a, int k, bool last, int g, int G) {
  RecognizerContext* context = s.context;
  CharCell* cells = context->cells;
  const CharCell& cell = cells[a];
  const WidthLimits& m = s.m;
  if (g > (5 * G) / 2 && g > 2 * m.c) {
    const int x0 = cell.x0;
    const int x1 = cell.x1;
    const CharCell p1 = CutTrial(context, a, a, x0, x0 + g / 3);
    const CharCell p2 = CutTrial(context, a, a, x0 + g / 3, x0 + (2 * g) / 3);
    const CharCell p3 = CutTrial(context, a, a, x0 + (2 * g) / 3, x1);
    if (!Insert(context, s.piece, a, s.end)) return kStopSplitting;
    if (!Insert(context, s.piece, a, s.end)) {
      Remove(context, s.piece, a + 1, s.end);
      return kStopSplitting;
    }
    cells[a] = p1;
    cells[a + 1] = p2;
    cells[a + 2] = p3;
    return 3;
  }
  if (k > 0 && cells[a - 1].confidence <= 36) {
    const int span = cell.x1 - cells[a - 1].x0;
    if (span < 2 * m.c && span < 2 * G) {
      const int mid = (cells[a - 1].x0 + cell.x1) / 2;
      const CharCell left = CutTrial(context, a - 1, a, cells[a - 1].x0, mid);
      const CharCell right = CutTrial(context, a - 1, a, mid, cell.x1);
      if (left.confidence > 37) {
        cells[a - 1] = left;
        cells[a] = right;
        return 1;
      }
    }
  }
  if (!last && cells[a + 1].confidence <= 36) {
    const int span = cells[a + 1].x1 - cell.x0;
    if (span < 2 * m.c && span < 2 * G) {
      const int mid = (cell.x0 + cells[a + 1].x1) / 2;
      const CharCell left = CutTrial(context, a, a + 1, cell.x0, mid);
      const CharCell right = CutTrial(context, a, a + 1, mid, cells[a + 1].x1);
      if (left.confidence >= 38) {
        cells[a] = left;
        cells[a + 1] = right;
        return 2;
      }
    }
  }
  const int mid = cell.x0 + g / 2;
  const CharCell left = CutTrial(context, a, a, cell.x0, mid);
  const CharCell right = CutTrial(context, a, a, mid, cell.x1);
  if (left.confidence > cell.confidence && right.confidence > cell.confidence) {
    if (!Insert(context, s.piece, a, s.end)) return kStopSplitting;
    cells[a] = left;
    cells[a + 1] = right;
    return 2;
  }
  return 1;
}

// One cell a, the k-th of the piece (notes 1 and 2).
int SplitOneCell(const SplitWalk& s, int a, int k, bool last) {
  const CharCell& cell = s.context->cells[a];
  const WidthLimits& m = s.m;
  const int g = cell.x1 - cell.x0 - 1;
  const int G = cell.y1 - cell.y0 - 1;
  if (cell.confidence > 62 || (cell.confidence >= 38 && g <= m.c) || cell.code[0] == kFlatStroke) return 1;
  if (cell.confidence >= 26) {
    if (!(g > m.w && g > G)) return 1;
    if (cell.x1 - cell.x0 <= (3 * G) / 2) return SplitOffBracket(s, a);
  }
  if (!s.longWord) return 1;
  if (g <= m.c) return g <= m.w ? 1 : RecutSlightlyWideCell(s, a, k, last, G);
  return SplitFarTooWideCell(s, a, k, last, g, G);
}

}  // namespace

/*
 * SplitCellsWithClassifier
 *   context   the recognizer context (cells, the entry's width limits)
 *   word      the TextWord of the entry
 *   first     the entry's first cell
 *   end       in: the cell after the entry; out: raised per inserted cell
 * Notes:
 *   1. Confident cells and cells no wider than a character are left; a wide
 *      fair cell may be a bracket touching a character, tried by reading its
 *      left quarter.
 *   2. In a long word (wider than twice its height) a cell a little too wide
 *      beside a narrow neighbour is re-cut with it at the middle of the two;
 *      a cell far too wide is cut in three, re-cut with a weak neighbour, or
 *      halved, whichever reads better.
 *   3. A re-cut that reads badly ends the splitting of the word: the cells
 *      around it are no single characters either way. A split that would
 *      pass 40 cells in the piece or the block's insert limit ends it too.
 */
void SplitCellsWithClassifier(RecognizerContext* context, TextWord* word, int first, int* end) {
  if (context == nullptr || word == nullptr || end == nullptr || context->cells == nullptr) return;
  const int W = word->x1 - word->x0;
  const int H = word->y1 - word->y0;
  const WidthLimits m = LimitsOf(context);
  const int pieces = Min(word->pieceCount, kPiecesPerWord);
  int a = first;
  for (int pi = 0; pi < pieces; ++pi) {
    WordPiece* piece = word->pieces[pi];
    if (piece == nullptr) return;
    const SplitWalk s{context, piece, end, m, W > 2 * H};
    int k = 0;
    while (k < piece->charCount && a < *end) {
      const bool last = k == piece->charCount - 1 || a + 1 >= *end;
      const int passed = SplitOneCell(s, a, k, last);
      if (passed == kStopSplitting) return;
      k += passed;
      a += passed;
    }
  }
}

/*
 * SplitMergedDigitCells
 *   context   the recognizer context (cells, blocks)
 *   word      the entry's TextWord (its pieces own the entry's cells)
 *   first     the entry's first cell
 *   end       the cell after the entry
 * Returns the cells inserted (later entries move with them).
 * Notes:
 *   1. The digit pitch is the median width of the entry's well-read digits
 *      other than 1, at least three of them; their median height is the
 *      digit height.
 *   2. A cell of digit height beside a digit, 1.6 to 3.6 pitches wide, is two
 *      or three digits printed touching (44 read as W): it is cut at the
 *      emptiest column near each pitch mark, and the cut is kept when every
 *      part reads as a digit with fair confidence. The number of parts
 *      nearest its width is tried first; two parts that do not read are
 *      tried again with the cut an eighth and a quarter of a pitch to
 *      either side (a curve of one digit reaching over the emptiest column).
 *   3. In an entry typed as a number, after its label colon, any cell may
 *      hold touching digits: with fewer than three well-read digits the pitch
 *      is taken as 7/10 of the median height of the number's cells, and a
 *      part the letter classifier finds no fair digit in is read by the
 *      digit classifier.
 *   4. A piece of 40 cells, or a full cell array, takes no more parts.
 *   5. A cell of digit size left unread (the letter classifier found no
 *      character in it) between digits, or between a digit and a hyphen,
 *      bracket, plus, label colon or the entry's end, is read again by the
 *      digit classifier and takes a confident digit.
 *   6. In a number entry a letter of at most digit width between two digits
 *      (1 read as f), or weakly read beside one digit (5 read as S before
 *      another misread cell), is read again by the digit classifier the same
 *      way; x and p (extension and pause) and letters beside an x stay.
 */
int SplitMergedDigitCells(RecognizerContext* context, TextWord* word, int first, int end) {
  if (context == nullptr || word == nullptr || context->cells == nullptr || first < 0) return 0;
  end = Min(end, context->cellCount);
  if (end - first < 4) return 0;
  CharCell* cells = context->cells;
  constexpr int kSamples = 64;
  int widths[kSamples], heights[kSamples];
  int n = 0;
  for (int i = first; i < end && n < kSamples; ++i) {
    const CharCell& c = cells[i];
    if (!IsDigit(c.code[0]) || c.code[0] == '1' || c.confidence < 50) continue;
    widths[n] = c.x1 - c.x0;
    heights[n] = c.y1 - c.y0;
    ++n;
  }
  const bool number = IsNumberField(word->fieldHint);
  int from = first;
  if (number) {
    for (int i = first; i < end; ++i) {
      if (cells[i].code[0] == ':') {
        from = i + 1;
        break;
      }
    }
  }
  int pitch = 0, height = 0;
  if (n >= 3) {
    pitch = Median(widths, n);
    height = Median(heights, n);
  } else {
    if (!number) return 0;
    n = 0;
    for (int i = from; i < end && n < kSamples; ++i) {
      if (IsCjkOrAbove(cells[i].code[0]) || cells[i].code[0] == '-' || cells[i].code[0] == '+') continue;
      heights[n++] = cells[i].y1 - cells[i].y0;
    }
    if (n < 3) return 0;
    height = Median(heights, n);
    pitch = (7 * height) / 10;
  }
  if (pitch < 4 || height < 8) return 0;
  int inserted = 0;
  for (int i = first; i < end; ++i) {
    const CharCell& cell = cells[i];
    const int w = cell.x1 - cell.x0;
    const int h = cell.y1 - cell.y0;
    if (5 * h < 4 * height || 4 * h > 5 * height) continue;
    const uint16_t before = i > first ? cells[i - 1].code[0] : 0;
    const uint16_t after = i + 1 < end ? cells[i + 1].code[0] : 0;
    const bool digitBefore = IsDigit(before);
    const bool digitAfter = IsDigit(after);
    if (cell.code[0] == 0 && cell.count == 0 && 2 * w >= pitch && 5 * w <= 7 * pitch) {
      const bool closedBefore = digitBefore || before == '-' || before == '(' || before == '+' || before == ':';
      const bool closedAfter = digitAfter || after == '-' || after == ')' || i + 1 == end;
      if ((digitBefore || digitAfter) && closedBefore && closedAfter) {
        CharCell copy = cell;
        ReadDigitCell(context, &copy, 0);
        if (IsDigit(copy.code[0]) && copy.confidence >= kLostDigitConfidence) cells[i] = copy;
      }
      continue;
    }
    const uint16_t code = cell.code[0];
    const bool letter = IsLatinLetter(code);
    const bool weakReading = cell.confidence < kWeakLetterConfidence;
    const bool extension = IsIn(code, u"xXpP") || before == 'x' || before == 'X' || after == 'x' || after == 'X';
    const bool besideDigits = (digitBefore && digitAfter) || (weakReading && (digitBefore || digitAfter));
    if (number && i >= from && letter && !extension && besideDigits && 5 * w <= 7 * pitch) {
      CharCell copy = cell;
      ReadDigitCell(context, &copy, 0);
      if (IsDigit(copy.code[0]) && copy.confidence >= kLostDigitConfidence) cells[i] = copy;
      continue;
    }
    if (5 * w < 8 * pitch || 5 * w > 18 * pitch) continue;
    if (!digitBefore && !digitAfter && !(number && i >= from)) continue;
    WordPiece* piece = PieceOfCell(word, first, i);
    if (piece == nullptr) continue;
    const int nearest = Max(2, Min(3, (2 * w + pitch) / (2 * pitch)));
    const int other = 2 * w > 5 * pitch ? 2 : 3;
    const int tries[2] = {nearest, nearest == other ? 0 : other};
    CharCell parts[3];
    int made = 0;
    for (int t : tries) {
      if (t < 2 || 5 * w < 4 * pitch * t || w > 2 * pitch * t) continue;
      if (piece->charCount + t - 1 > kBoxesPerPiece) continue;
      if (CutIntoDigits(context, cell, t, pitch, number, 0, parts)) {
        made = t;
        break;
      }
    }
    if (made == 0 && nearest == 2 && piece->charCount + 1 <= kBoxesPerPiece) {
      const int step = Max(1, pitch / 8);
      const int shifts[4] = {-step, step, -2 * step, 2 * step};
      for (int shift : shifts) {
        if (CutIntoDigits(context, cell, 2, pitch, number, shift, parts)) {
          made = 2;
          break;
        }
      }
    }
    if (made == 0 || context->cellCount + made - 1 >= kCellInsertLimit) continue;
    const CharCell whole = cell;
    int placed = 1;
    for (; placed < made; ++placed) {
      int e = end;
      if (!Insert(context, piece, i + placed - 1, &e)) break;
    }
    for (int k = 0; k < placed; ++k) cells[i + k] = parts[k];
    if (placed < made) {
      cells[i + placed - 1] = whole;
      cells[i + placed - 1].x0 = parts[placed - 1].x0;
    }
    inserted += placed - 1;
    end += placed - 1;
    i += placed - 1;
  }
  return inserted;
}

namespace {

// The base, x-height top and typical width of the entry's small letters
// without ascender or descender read at least fairly; false with fewer than
// three of them or an x-height under 6 rows.
struct SmallLetterRows {
  int base, top, typical;
};
bool MeasureSmallLetters(const CharCell* cells, int first, int end, SmallLetterRows* rows) {
  constexpr int kSamples = 64;
  int feet[kSamples], tops[kSamples], widths[kSamples];
  int n = 0;
  for (int i = first; i < end && n < kSamples; ++i) {
    const CharCell& c = cells[i];
    if (c.confidence < 50 || c.code[0] == 0 || !IsIn(c.code[0], u"acemnorsuvwxz")) continue;
    feet[n] = c.y0;
    tops[n] = c.y1;
    widths[n] = c.x1 - c.x0;
    ++n;
  }
  if (n < 3) return false;
  rows->base = Median(feet, n);
  rows->top = Median(tops, n);
  rows->typical = Median(widths, n);
  return rows->top - rows->base >= 6;
}

// A cell (its box tightened to its ink) whose ink reaches a quarter of the
// x-height below the base (the short tail of some faces' g) and whose top stands at the x-height is a g, j, p,
// q or y. Unread, it takes the classifier's nearest of them after no
// character; read weakly (under 50) as another Latin code (g as 8), it takes
// one of them among its later candidates. The reading is kept weak (40).
// True when it did; the cell is unchanged otherwise.
bool TakeDescenderReading(RecognizerContext* context, CharCell* cell, const SmallLetterRows& rows) {
  const uint16_t first = cell->code[0];
  const bool unread = first == 0 && cell->count == 0;
  const bool weak = first != 0 && first < 128 && cell->confidence < 50 && !IsIn(first, u"gjpqy");
  if (!unread && !weak) return false;
  const int xHeight = rows.top - rows.base;
  if (4 * (rows.base - cell->y0) < xHeight) return false;
  const int rise = cell->y1 - rows.top;
  // A top standing a quarter to three quarters of the x-height above it is
  // the dot of a j; no other descender letter has one.
  const bool dotted = 4 * rise > xHeight && 4 * rise <= 3 * xHeight;
  if (!dotted && 4 * (rise < 0 ? -rise : rise) > xHeight) return false;
  const char16_t* letters = dotted ? u"j" : u"gjpqy";
  if (weak) {
    for (int k = 1; k < cell->count && k < kCellCandidates; ++k) {
      if (cell->code[k] == 0 || !IsIn(cell->code[k], letters)) continue;
      PromoteCellCandidate(*cell, k);
      cell->confidence = kDescenderRunnerUpConfidence;
      return true;
    }
    return false;
  }
  CharCell trial = *cell;
  const uint16_t code = ReadCellBesideNone(context, &trial, letters);
  if (code == 0 || !IsIn(code, letters)) return false;
  trial.code[0] = code;
  for (int k = 1; k < kCellCandidates; ++k) trial.code[k] = 0;
  trial.count = 1;
  trial.confidence = kDescenderRunnerUpConfidence;
  *cell = trial;
  return true;
}

// An unread cell whose ink stands on the line's base and reaches the
// x-height top, no higher (within a fifth and a quarter of the x-height),
// and that is at least two thirds of the typical small letter wide is a
// small letter without ascender or descender the classifier did not place:
// it takes the classifier's nearest of those after no character. The
// reading is kept weak (40). True when it did; the cell is unchanged
// otherwise.
bool TakeSmallLetterReading(RecognizerContext* context, CharCell* cell, const SmallLetterRows& rows) {
  if (cell->code[0] != 0 || cell->count != 0) return false;
  const int xHeight = rows.top - rows.base;
  const int foot = cell->y0 - rows.base;
  const int rise = cell->y1 - rows.top;
  if (5 * (foot < 0 ? -foot : foot) > xHeight || 4 * (rise < 0 ? -rise : rise) > xHeight) return false;
  const int w = cell->x1 - cell->x0;
  if (3 * w < 2 * rows.typical) return false;
  CharCell trial = *cell;
  const uint16_t code = ReadCellBesideNone(context, &trial, u"acemnorsuvwxz");
  if (code == 0 || !IsIn(code, u"acemnorsuvwxz")) return false;
  trial.code[0] = code;
  for (int k = 1; k < kCellCandidates; ++k) trial.code[k] = 0;
  trial.count = 1;
  trial.confidence = kDescenderRunnerUpConfidence;
  *cell = trial;
  return true;
}

}  // namespace

/*
 * SplitUnreadLetterCells
 *   context   the recognizer context (cells, blocks)
 *   word      the entry's TextWord (its pieces own the entry's cells)
 *   first     the entry's first cell
 *   end       the cell after the entry
 * Returns the cells inserted (later entries move with them).
 * Notes:
 *   1. A cell the letter classifier found no character in, standing between
 *      Latin letters or digits of an entry that is not Chinese (or between
 *      one and an address mark: . @ - _), is often two
 *      letters printed touching (il, ru): it is cut at the emptiest column of
 *      its middle half and kept cut when both parts read as letters or
 *      digits with fair confidence.
 *   2. A letter or mark read with little confidence (under 30) in a cell at
 *      least 1.3 letters wide is cut the same way; m and w, wide by nature,
 *      and the @ are not.
 *   3. The cell must be at least three quarters as wide as the entry's
 *      typical small letter (the median width of its well-read small
 *      letters, at least three) and as tall as half the letters beside it.
 *   4. A part of a cut unread cell with the shape of a descender letter (g
 *      and y touching, the g read as nothing or as 8) counts as read when it
 *      takes one as ReadUnreadDescenderCells does.
 *   5. A weak wide cell (note 2) is also kept cut when both parts read at
 *      least fairly (40) and together three times as well as the whole:
 *      two letters each read near half-way beat one read barely at all
 *      (in read as h at 25, its parts i and n near 45).
 *   6. When the cut at the emptiest column gives parts that fail, the other
 *      columns of the middle half nearly as empty (one ink pixel more at
 *      most) are tried, nearest first: the gap between two touching letters
 *      is often two or three columns wide, and its middle is not always the
 *      column that separates the letters best (il read i k).
 */
int SplitUnreadLetterCells(RecognizerContext* context, TextWord* word, int first, int end) {
  if (context == nullptr || word == nullptr || context->cells == nullptr || first < 0) return 0;
  end = Min(end, context->cellCount);
  if (end - first < 4) return 0;
  CharCell* cells = context->cells;
  constexpr int kSamples = 64;
  int widths[kSamples];
  int n = 0;
  for (int i = first; i < end && n < kSamples; ++i) {
    const uint16_t c = cells[i].code[0];
    if (c < 'a' || c > 'z' || cells[i].confidence < 50 || IsIn(c, u"fijlmrtw")) continue;
    widths[n++] = cells[i].x1 - cells[i].x0;
  }
  if (n < 3) return 0;
  const int typical = Median(widths, n);
  SmallLetterRows rows{};
  const bool measured = MeasureSmallLetters(cells, first, end, &rows);
  int inserted = 0;
  for (int i = first + 1; i + 1 < end; ++i) {
    const CharCell& cell = cells[i];
    const CharCell& before = cells[i - 1];
    const CharCell& after = cells[i + 1];
    auto joint = IsAddressUnit;
    if (!joint(before.code[0]) || !joint(after.code[0])) continue;
    if (!IsLatinOrDigit(before.code[0]) && !IsLatinOrDigit(after.code[0])) continue;
    const int w = cell.x1 - cell.x0;
    const int h = cell.y1 - cell.y0;
    const uint16_t code = cell.code[0];
    const bool unread = code == 0 && cell.count == 0;
    const bool weakWide = !unread && code < 256 && cell.confidence < kWeakLetterConfidence && !IsDigit(code) &&
                          !IsIn(code, u"mwMW@") && 10 * w >= 13 * typical;
    if (!unread && !weakWide) continue;
    if (4 * w < 3 * typical || 2 * h < Min(before.y1 - before.y0, after.y1 - after.y0)) continue;
    WordPiece* piece = PieceOfCell(word, first, i);
    if (piece == nullptr || piece->charCount >= kBoxesPerPiece || context->cellCount + 1 >= kCellInsertLimit) continue;
    int cut = (cell.x0 + cell.x1) / 2;
    int least = 1 << 30;
    const bool image = FindBlockOfCell(context, &cell) == 1;
    if (image) {
      for (int x = cell.x0 + w / 4; x <= cell.x1 - w / 4; ++x) {
        const int ink = CurrentBlockColumnInk(context, x, cell.y0, cell.y1);
        const int off = 2 * x - cell.x0 - cell.x1;
        const int bestOff = 2 * cut - cell.x0 - cell.x1;
        if (ink < least || (ink == least && (off < 0 ? -off : off) < (bestOff < 0 ? -bestOff : bestOff))) {
          least = ink;
          cut = x;
        }
      }
    }
    CharCell left = cell;
    CharCell right = cell;
    auto tryCut = [&](int x) {
      left = cell;
      right = cell;
      left.x1 = static_cast<int16_t>(x);
      right.x0 = static_cast<int16_t>(x);
      ReadCell(context, &left, 0);
      ReadCell(context, &right, 0);
      const bool leftTail = measured && unread && TakeDescenderReading(context, &left, rows);
      const bool rightTail = measured && unread && TakeDescenderReading(context, &right, rows);
      if (!IsLatinOrDigit(left.code[0]) || !IsLatinOrDigit(right.code[0])) return false;
      const bool fairPair = weakWide && left.confidence >= kFairLetterPartConfidence &&
                            right.confidence >= kFairLetterPartConfidence &&
                            left.confidence + right.confidence >= 3 * cell.confidence;
      return fairPair || ((left.confidence >= kLetterPartConfidence || leftTail) &&
                          (right.confidence >= kLetterPartConfidence || rightTail));
    };
    bool kept = tryCut(cut);
    // Other nearly as empty columns of the middle half, nearest first.
    for (int d = 1; !kept && image && d <= w / 4; ++d) {
      for (int side = -1; side <= 1; side += 2) {
        const int x = cut + side * d;
        if (kept || x < cell.x0 + w / 4 || x > cell.x1 - w / 4) continue;
        if (CurrentBlockColumnInk(context, x, cell.y0, cell.y1) > least + 1) continue;
        kept = tryCut(x);
      }
    }
    if (!kept) continue;
    int e = end;
    if (!Insert(context, piece, i, &e)) continue;
    cells[i] = left;
    cells[i + 1] = right;
    ++inserted;
    ++end;
    ++i;
  }
  return inserted;
}

/*
 * ReadUnreadDescenderCells
 *   context   the recognizer context (cells, blocks)
 *   first     the entry's first cell
 *   end       the cell after the entry
 * Returns the cells given a reading.
 * Notes:
 *   1. The g of several faces (its open tail, its ear) lies nearer the
 *      letter classifier's no-character class than any letter, and the
 *      address loses it (www.chan-chen-.cn). The class ranked next is
 *      often the right letter, but taken anywhere it would turn marks and
 *      stray ink into letters; it is taken only where the shape itself says
 *      descender letter: the cell's ink reaches below the line's base by a
 *      quarter of the x-height or more (some faces' g has a short tail),
 *      its top stands at the x-height (no
 *      ascender, no capital), and it is a letter wide (a half to one and a
 *      half of the typical small letter).
 *   2. The line's base and x-height top are the medians of the foot and top
 *      of well-read small letters without ascender or descender (a c e m n
 *      o r s u v w x z); at least three are needed, and the typical width is
 *      theirs too.
 *   3. The cell must stand beside a Latin letter or digit, with address
 *      marks (. @ - _) or letters on its other side; the next class must be
 *      g, j, p, q or y, which keeps the reading weak (40).
 *   4. A cell read weakly (under 50) as another Latin code with that shape
 *      (a g read as 8: no digit reaches below the base) takes a g, j, p, q
 *      or y among its later candidates the same way.
 *   5. An unread cell with the shape of a small letter without ascender or
 *      descender (its foot on the base, its top at the x-height, at least
 *      two thirds of the typical letter wide) takes the next class the same
 *      way when that is such a letter (a c e m n o r s u v w x z): the n of
 *      some serif faces is nearer no character than any letter (xi?.net).
 *   6. A descending cell whose top stands a quarter to three quarters of the
 *      x-height above the x-height top carries the dot of a j (jiahe read
 *      iiahe): it takes a j the same way, and no other letter.
 */
int ReadUnreadDescenderCells(RecognizerContext* context, int first, int end) {
  if (context == nullptr || context->cells == nullptr || first < 0) return 0;
  end = Min(end, context->cellCount);
  if (end - first < 4) return 0;
  CharCell* cells = context->cells;
  auto joint = IsAddressUnit;
  SmallLetterRows rows{};
  if (!MeasureSmallLetters(cells, first, end, &rows)) return 0;
  const int typical = rows.typical;
  int read = 0;
  for (int i = first; i < end; ++i) {
    CharCell& cell = cells[i];
    if (cell.code[0] >= 128 || (cell.code[0] != 0 && cell.confidence >= 50)) continue;
    const uint16_t before = i > first ? cells[i - 1].code[0] : 0;
    const uint16_t after = i + 1 < end ? cells[i + 1].code[0] : 0;
    if (!IsLatinOrDigit(before) && !IsLatinOrDigit(after)) continue;
    if ((before != 0 && !joint(before)) || (after != 0 && !joint(after))) continue;
    if (before == 0 && after == 0) continue;
    const int w = cell.x1 - cell.x0;
    if (2 * w < typical || 2 * w > 3 * typical) continue;
    if (TakeDescenderReading(context, &cell, rows) ||
        TakeSmallLetterReading(context, &cell, rows)) {
      ++read;
    }
  }
  return read;
}

/*
 * ReadUnreadLetterCell
 *   context   the recognizer context (cells, blocks)
 *   first     the entry's first cell
 *   end       the cell after the entry
 *   i         the cell
 * Returns 1 when unread cell i took a letter, else 0.
 * Notes:
 *   1. The shape rules of ReadUnreadDescenderCells (a descender letter, a
 *      j by its dot, a small letter without ascender or descender) for one
 *      cell of a Latin word about to be cut again: a letter-wide cell the
 *      classifier placed nowhere is read by its shape before a splitter
 *      cuts it into strokes (xin no longer reads xirw). No neighbour is
 *      asked for: the word is Latin already.
 */
int ReadUnreadLetterCell(RecognizerContext* context, int first, int end, int i) {
  if (context == nullptr || context->cells == nullptr || first < 0) return 0;
  end = Min(end, context->cellCount);
  if (i < first || i >= end) return 0;
  CharCell& cell = context->cells[i];
  if (cell.code[0] != 0 || cell.count != 0) return 0;
  SmallLetterRows rows{};
  if (!MeasureSmallLetters(context->cells, first, end, &rows)) return 0;
  const int w = cell.x1 - cell.x0;
  if (2 * w < rows.typical || 2 * w > 3 * rows.typical) return 0;
  return TakeDescenderReading(context, &cell, rows) || TakeSmallLetterReading(context, &cell, rows) ? 1 : 0;
}

/*
 * ReadRaisedDotsAsHyphens
 *   context   the recognizer context (cells)
 *   first     the entry's first cell
 *   end       the cell after the entry
 * Returns the dots read again as hyphens.
 * Notes:
 *   1. A short hyphen is as round as a dot and the mark reader takes it for
 *      one by its shape (guangyuan-ad read guangyuan.ad). A dot stands on
 *      the line's base; a mark whose foot stands a third of the x-height or
 *      more above the base (measured on the entry's small letters), no
 *      taller than wide, between two Latin letters or digits, is the hyphen.
 */
int ReadRaisedDotsAsHyphens(RecognizerContext* context, int first, int end) {
  if (context == nullptr || context->cells == nullptr || first < 0) return 0;
  end = Min(end, context->cellCount);
  if (end - first < 4) return 0;
  CharCell* cells = context->cells;
  SmallLetterRows rows{};
  if (!MeasureSmallLetters(cells, first, end, &rows)) return 0;
  const int xHeight = rows.top - rows.base;
  int changed = 0;
  for (int i = first + 1; i + 1 < end; ++i) {
    CharCell& cell = cells[i];
    if (cell.code[0] != '.' || !IsLatinOrDigit(cells[i - 1].code[0]) || !IsLatinOrDigit(cells[i + 1].code[0])) continue;
    if (cell.y1 - cell.y0 > cell.x1 - cell.x0) continue;
    if (3 * (cell.y0 - rows.base) < xHeight || cell.y1 > rows.top) continue;
    cell.code[0] = '-';
    for (int k = 1; k < kCellCandidates; ++k) cell.code[k] = 0;
    cell.count = 1;
    ++changed;
  }
  return changed;
}

/*
 * ReadNarrowWeakLetters
 *   context   the recognizer context (cells)
 *   first     the entry's first cell
 *   end       the cell after the entry
 * Returns the cells read again.
 * Notes:
 *   1. A thin letter (l, i) cut alone into a narrow cell is sometimes read
 *      weakly (under 30) as a wide letter (l as E: linda read Einda) with
 *      the thin letter among the classifier's later candidates. A letter
 *      that is not thin cannot fit in a cell under half the entry's typical
 *      small letter wide, so there the first thin candidate (i l I 1) is
 *      taken, kept weak (40).
 *   2. The cell must stand between Latin letters, digits, address marks
 *      (. @ - _) or a label's colon, with a letter or digit on one side, and
 *      be as tall as the x-height at least.
 */
int ReadNarrowWeakLetters(RecognizerContext* context, int first, int end) {
  if (context == nullptr || context->cells == nullptr || first < 0) return 0;
  end = Min(end, context->cellCount);
  if (end - first < 4) return 0;
  CharCell* cells = context->cells;
  auto joint = [](uint16_t c) { return IsAddressUnit(c) || c == ':'; };
  SmallLetterRows rows{};
  if (!MeasureSmallLetters(cells, first, end, &rows)) return 0;
  const int xHeight = rows.top - rows.base;
  int read = 0;
  for (int i = first; i < end; ++i) {
    CharCell& cell = cells[i];
    const uint16_t code = cell.code[0];
    if (!IsLatinOrDigit(code) || IsIn(code, u"fijlrtI1J") || cell.confidence >= kWeakLetterConfidence) continue;
    if (2 * (cell.x1 - cell.x0) >= rows.typical || cell.y1 - cell.y0 < xHeight) continue;
    const uint16_t before = i > first ? cells[i - 1].code[0] : 0;
    const uint16_t after = i + 1 < end ? cells[i + 1].code[0] : 0;
    if (!IsLatinOrDigit(before) && !IsLatinOrDigit(after)) continue;
    if ((before != 0 && !joint(before)) || (after != 0 && !joint(after))) continue;
    for (int k = 1; k < cell.count && k < kCellCandidates; ++k) {
      if (cell.code[k] == 0 || !IsIn(cell.code[k], u"ilI1")) continue;
      PromoteCellCandidate(cell, k);
      cell.confidence = kDescenderRunnerUpConfidence;
      ++read;
      break;
    }
  }
  return read;
}

/*
 * RecutRepeatedLetterRuns
 *   context   the recognizer context (cells, blocks)
 *   word      the entry's TextWord (its pieces own the entry's cells)
 *   first     the entry's first cell
 *   end       the cell after the entry
 * Returns the cells inserted (later entries move with them).
 * Notes:
 *   1. One letter printed several times with the letters touching (www) is
 *      often cut by the character boxes at the wrong places and read as a
 *      run of weak, different letters (W f W, M 3 n). Two to four
 *      neighbouring cells of one piece, Latin or unread, at least one of them
 *      weak (under 50), are joined and cut again into as many parts or more,
 *      each about as wide as high (half to one and a half times), at the
 *      emptiest column near each equal-share mark.
 *   2. The cut is kept when every part reads as the same letter, each fairly
 *      (26) and on average well (40); the first such run and number
 *      of parts, from the shortest run and the fewest parts, is taken.
 */
int RecutRepeatedLetterRuns(RecognizerContext* context, TextWord* word, int first, int end) {
  if (context == nullptr || word == nullptr || context->cells == nullptr || first < 0) return 0;
  end = Min(end, context->cellCount);
  CharCell* cells = context->cells;
  constexpr int kMaxParts = 5;
  int inserted = 0;
  for (int i = first; i + 1 < end; ++i) {
    WordPiece* piece = PieceOfCell(word, first, i);
    if (piece == nullptr) continue;
    bool done = false;
    for (int run = 2; run <= 4 && i + run <= end && !done; ++run) {
      bool usable = true, weak = false;
      int y0 = cells[i].y0, y1 = cells[i].y1;
      for (int k = i; k < i + run && usable; ++k) {
        const uint16_t c = cells[k].code[0];
        const bool unread = c == 0 && cells[k].count == 0;
        usable = (IsLatinOrDigit(c) || unread) && PieceOfCell(word, first, k) == piece &&
                 (k == i || cells[k].x0 - cells[k - 1].x1 <= 2);
        weak = weak || unread || cells[k].confidence < 50;
        y0 = Min(y0, cells[k].y0);
        y1 = Max(y1, cells[k].y1);
      }
      if (!usable || !weak) continue;
      CharCell whole = cells[i];
      whole.x1 = cells[i + run - 1].x1;
      whole.y0 = static_cast<int16_t>(y0);
      whole.y1 = static_cast<int16_t>(y1);
      const int dx = whole.x1 - whole.x0;
      const int dy = whole.y1 - whole.y0;
      if (dy < 8) continue;
      const bool image = FindBlockOfCell(context, &whole) == 1;
      for (int parts = run; parts <= kMaxParts && !done; ++parts) {
        if (2 * dx > 3 * dy * parts) continue;
        if (2 * dx < dy * parts) break;
        if (piece->charCount + parts - run > kBoxesPerPiece || context->cellCount + parts - run >= kCellInsertLimit) {
          break;
        }
        CharCell cut[kMaxParts];
        int from = whole.x0, sum = 0;
        bool same = true;
        for (int k = 1; k <= parts && same; ++k) {
          int to = whole.x1;
          if (k < parts) {
            const int mark = whole.x0 + (k * dx) / parts;
            to = mark;
            if (image) {
              const int reach = dx / (parts * 5);
              int least = 1 << 30;
              for (int d = -reach; d <= reach; ++d) {
                const int ink = CurrentBlockColumnInk(context, mark + d, whole.y0, whole.y1);
                if (ink < least || (ink == least && (d < 0 ? -d : d) < (to < mark ? mark - to : to - mark))) {
                  least = ink;
                  to = mark + d;
                }
              }
            }
          }
          CharCell c = whole;
          c.x0 = static_cast<int16_t>(from);
          c.x1 = static_cast<int16_t>(to);
          ReadCell(context, &c, 0);
          const uint16_t code = c.code[0];
          same = IsLatinLetter(code) && c.confidence >= 26 &&
                 (k == 1 || code == cut[0].code[0]);
          sum += c.confidence;
          cut[k - 1] = c;
          from = to;
        }
        if (!same || sum < kRepeatedLetterMean * parts) continue;
        bool room = true;
        for (int k = run; k < parts && room; ++k) {
          int e = end;
          room = Insert(context, piece, i + k - 1, &e);
          if (room) ++end;
        }
        if (!room) return inserted;
        for (int k = 0; k < parts; ++k) cells[i + k] = cut[k];
        inserted += parts - run;
        i += parts - 1;
        done = true;
      }
    }
  }
  return inserted;
}

/*
 * RefineCjkLineCells
 *   context   the recognizer context (cells, line table)
 *   word      the TextWord of the entry
 *   L         the line entry
 * Notes:
 *   1. A label colon standing apart marks a label line: its label is
 *      repaired, and without address characters the line is a number line,
 *      not Chinese text.
 *   2. Dashes among Chinese characters are the flat stroke 一; in vertical
 *      text every inner one is.
 *   3. Merging and splitting run on horizontal words only; removed and
 *      inserted cells move the later entries with them.
 *   4. Latin readings among Chinese are read again by the 404-feature
 *      classifier unless they stand among other Latin cells or read well
 *      ("+" is always read again: it is the usual misreading of 十).
 *   5. Weak letters are digits misread; address characters after digits
 *      (12号, 3室) type the line as an address.
 */
void RefineCjkLineCells(RecognizerContext* context, TextWord* word, int L) {
  if (context == nullptr || word == nullptr || context->cells == nullptr) return;
  if (L < 0 || L >= kLineEntrySlots) return;
  LineTable& table = context->lineTable;
  CharCell* cells = context->cells;
  const int first = table.lineStart[L];
  int end = table.lineStart[L + 1];
  if (first < 0 || end > context->cellCount || end > kMaxCharCells || first >= end) return;

  // Label colons.
  int colons = 0;
  if (word->fieldHint == kNoFieldHint && end - 3 > first) {
    for (int i = end - 3; i >= first + 1; --i) {
      if (cells[i].code[0] == ':' && cells[i].x1 < cells[i + 1].x0 - 1 && cells[i].x0 > cells[i - 1].x1 + 1) {
        ++colons;
        CorrectLabelWord(context, word, i);
      }
    }
    if (colons >= 1) {
      bool address = false;
      for (int i = first; i < end; ++i) address = address || IsAddressKeywordChar(cells[i].code[0]);
      if (!address) {
        table.lineIsCjk[L] = 0;
        return;
      }
    }
  }

  // Dashes for the flat stroke.
  auto dash = [](uint16_t c) { return c == '-' || c == '_'; };
  if (word->y1 - word->y0 > word->x1 - word->x0) {
    for (int i = first + 1; i <= end - 2; ++i) {
      if (dash(cells[i].code[0])) cells[i].code[0] = kFlatStroke;
    }
  } else {
    if (dash(cells[first].code[0])) cells[first].code[0] = kFlatStroke;
    if (end - 1 > first && cells[end - 1].code[0] == '-') cells[end - 1].code[0] = kFlatStroke;
    for (int i = first + 1; i <= end - 2; ++i) {
      if (dash(cells[i].code[0]) && cells[i - 1].code[0] >= 256 && cells[i + 1].code[0] >= 256) {
        cells[i].code[0] = kFlatStroke;
      }
    }
  }
  if (colons == 1) word->fieldHint = kHintAddress;

  // Merging and splitting (the cell edits move the later entries).
  if (word->x1 - word->x0 > word->y1 - word->y0) {
    MergeCellsWithClassifier(context, word, first, &end);
    SplitCellsWithClassifier(context, word, first, &end);
    RecutCjkCellPairs(context, word, first, &end, table.lineCharHeight[L]);
  }

  // Latin readings among Chinese cells.
  for (int i = end - 1; i >= first; --i) {
    CharCell& cell = cells[i];
    const uint16_t c = cell.code[0];
    if (IsCjkOrAbove(c)) continue;
    if (c == 'I' && i + 1 < context->cellCount && IsIn(cells[i + 1].code[0], u"业業程")) {
      cell.code[0] = 0x5DE5;  // 工
      continue;
    }
    if (cell.confidence >= 75 && c != '+') continue;
    if ((cell.confidence >= 26 && cell.confidence <= 74) || (c == '+' && cell.confidence >= 75)) {
      const bool latinPrev = i > first && !IsCjkOrAbove(cells[i - 1].code[0]) && cells[i - 1].confidence > 25;
      const bool latinNext = i < end - 1 && !IsCjkOrAbove(cells[i + 1].code[0]) && cells[i + 1].confidence > 25;
      if (latinPrev || latinNext) continue;
    }
    if ((c == '0' || c == 'D' || c == 'O' || c == 'o') && cell.confidence > 37) continue;
    CharCell copy = cell;
    ReadCellFull(context, &copy, 0);
    if (c == '+' || (copy.confidence >= 26 && copy.confidence > (3 * cell.confidence) / 4)) cell = copy;
  }

  // Weak letters for digits.
  for (int i = end - 1; i >= first; --i) {
    const uint16_t c = cells[i].code[0];
    if (IsLatinLetter(c) && cells[i].confidence <= 49) CoerceCellToDigit(context, i);
  }

  // Address evidence.
  int evidence = 0;
  for (int i = end - 1; i >= first + 1; --i) {
    const uint16_t c = cells[i].code[0];
    if (c == 0x8DEF) {  // 路
      ++evidence;
    } else if (IsIn(c, u"號号室层座弄栋楼樓")) {
      const CharCell& before = cells[i - 1];
      if ((IsDigit(before.code[0]) || IsUpperLatin(before.code[0])) && before.confidence > 25) ++evidence;
    }
  }
  if (evidence >= 2) word->fieldHint = kHintAddress;

  PromoteAddressCandidates(context, first, end);
}

}  // namespace engine
