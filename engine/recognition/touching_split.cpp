// Taking apart cells that hold two or three touching characters.
//
//   Primitives
//     void  SplitCellAtColumn()
//     void  SplitCellAtBetterColumn()
//     void  SplitCellInThree()
//   Splitters
//     int   SplitAtProfileMinimum()
//     int   SplitByLetterShape()
//     int   SplitByDigitShape()

#include "engine/recognition/touching_split.h"

#include "engine/recognition/glyph_records.h"
#include "engine/recognition/line_table.h"
#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/uncertain_code.h"

namespace engine {

namespace {

// Cells in use from which no cell is inserted any more.
constexpr int kMaxCellsBeforeInsert = kCellInsertLimit - 1;

bool CanInsert(const RecognizerContext* context) {
  return context->cellCount >= 0 && context->cellCount <= kMaxCellsBeforeInsert;
}

bool CellValid(const RecognizerContext* context, int p) {
  return context != nullptr && context->cells != nullptr && p >= 0 && p < context->cellCount &&
         p < kMaxCharCells;
}

bool ReadsChar(const CharCell& cell, char c) { return cell.code[0] == static_cast<uint16_t>(c); }

bool ReadsOneOf(const CharCell& cell, const char* set) { return IsIn(cell.code[0], set); }

bool IsThin(const CharCell& cell) { return ReadsOneOf(cell, "()1:Iil"); }

void SetColumns(CharCell& cell, int x0, int x1) {
  cell.x0 = static_cast<int16_t>(x0);
  cell.x1 = static_cast<int16_t>(x1);
}

void SetSplitBox(CharCell& cell, int x0, int x1, const TextBox& B) {
  SetColumns(cell, x0, x1);
  cell.y0 = B.y0;
  cell.y1 = B.y1;
}

// Gives left the columns B.x0 .. cut and right cut .. B.x1, both with B's rows,
// and reads both (left first).
void CutAndReadPair(RecognizerContext* context, CharCell* left, CharCell* right, int cut, const TextBox& B) {
  SetSplitBox(*left, B.x0, cut, B);
  SetSplitBox(*right, cut, B.x1, B);
  ReadCell(context, left, 0);
  ReadCell(context, right, 0);
}

// A reading written by a rule: one candidate.
void SetReading(CharCell& cell, uint16_t code, int confidence) {
  cell.code[0] = code;
  for (int k = 1; k < kCellCandidates; ++k) cell.code[k] = 0;
  cell.confidence = static_cast<uint16_t>(confidence);
  cell.count = 1;
}

// A profile entry; outside the glyph (0 .. width - 1) it reads 0.
struct Profile {
  const int16_t* v;
  int width;
  int operator[](int i) const { return (i < 0 || i >= width || i >= kProfileSlots) ? 0 : v[i]; }
};

}  // namespace

/*
 * SplitCellAtColumn
 *   context   the recognizer context (cells)
 *   c         the cut column: the shared edge of the two parts
 *   B         the cell's box before it was last read
 *   p         the cell's index
 * Notes:
 *   1. Both parts keep the rows the cell had; each is read on its own.
 *   2. A right part starting below the left part's middle row is a
 *      descender or a mark, not a second character: the cut is undone.
 *   3. A ")" followed by a weak part is usually the left bow of a round
 *      letter: the cut moves to twice the left part's width.
 *   4. "0" + "D" is the usual misreading of "co" (as in ".com") unless a digit
 *      or a digit-like letter comes before it.
 */
void SplitCellAtColumn(RecognizerContext* context, int c, TextBox B, int p) {
  if (!CellValid(context, p) || !(B.x0 < c && c < B.x1) || !CanInsert(context)) return;
  if (InsertCharCell(context, p) != 1) return;
  CharCell* cells = context->cells;
  SetColumns(cells[p], B.x0, c);
  ReadCell(context, &cells[p], 0);
  SetColumns(cells[p + 1], c, B.x1);
  ReadCell(context, &cells[p + 1], 0);

  if (cells[p + 1].y0 > (cells[p].y0 + cells[p].y1) / 2) {
    cells[p].x1 = B.x1;
    cells[p].y0 = B.y0;
    cells[p].y1 = B.y1;
    ReadCell(context, &cells[p], 0);
    RemoveCharCell(context, p + 1);
    return;
  }
  if (ReadsChar(cells[p], ')') && cells[p + 1].confidence <= 50) {
    const int c2 = 2 * c - B.x0 - 1;
    if (c2 < B.x1) {
      SetColumns(cells[p], B.x0, c2);
      ReadCell(context, &cells[p], 0);
      SetColumns(cells[p + 1], c2, B.x1);
      ReadCell(context, &cells[p + 1], 0);
    }
  }
  if (ReadsChar(cells[p], '0') && ReadsChar(cells[p + 1], 'D')) {
    const bool digitBefore =
        p > 0 && ((cells[p - 1].code[0] >= '0' && cells[p - 1].code[0] <= '9') || ReadsOneOf(cells[p - 1], "Ilt"));
    if (!digitBefore) {
      cells[p].code[0] = 'c';
      cells[p + 1].code[0] = 'o';
    }
  }
}

/*
 * SplitCellAtBetterColumn
 *   context   the recognizer context (cells)
 *   a, b      two candidate cut columns
 *   B         the cell's box before it was last read
 *   p         the cell's index
 * Notes:
 *   1. Both cuts are read; the cut at a wins only with a strictly higher sum
 *      of confidences, so a tie keeps the cut at b.
 */
void SplitCellAtBetterColumn(RecognizerContext* context, int a, int b, TextBox B, int p) {
  if (!CellValid(context, p) || !(B.x0 < a && a < B.x1) || !(B.x0 < b && b < B.x1) || !CanInsert(context)) {
    return;
  }
  CharCell* cells = context->cells;
  CharCell s1 = cells[p];
  CharCell s2 = cells[p];
  CutAndReadPair(context, &s1, &s2, a, B);
  if (InsertCharCell(context, p) != 1) return;
  CutAndReadPair(context, &cells[p], &cells[p + 1], b, B);
  if (s1.confidence + s2.confidence > cells[p].confidence + cells[p + 1].confidence) {
    cells[p] = s1;
    cells[p + 1] = s2;
  }
}

/*
 * SplitCellInThree
 *   context   the recognizer context (cells)
 *   a, b      the two cut columns, a < b
 *   B         the cell's box before it was last read
 *   p         the cell's index
 * Notes:
 *   1. A right part at a reading as 4, V, Y or y (a stroke touching one of
 *      these) is taken at once when it or the left part reads well.
 *   2. A left part at b reading as K, U, V or k well is kept with its right
 *      part.
 *   3. Otherwise the single cut whose parts both read fairly (26 or more)
 *      wins; when neither does, the cell is cut at both columns, table room
 *      permitting.
 */
void SplitCellInThree(RecognizerContext* context, int a, int b, TextBox B, int p) {
  if (!CellValid(context, p) || !(B.x0 < a && a < b && b < B.x1) || !CanInsert(context)) return;
  CharCell* cells = context->cells;
  CharCell s1 = cells[p];
  CharCell s2 = cells[p];
  CutAndReadPair(context, &s1, &s2, a, B);
  if (InsertCharCell(context, p) != 1) return;

  if (ReadsOneOf(s2, "4VYy") && (s2.confidence > 50 || s1.confidence >= 76)) {
    cells[p] = s1;
    cells[p + 1] = s2;
    return;
  }
  CutAndReadPair(context, &cells[p], &cells[p + 1], b, B);
  const CharCell& l = cells[p];
  const CharCell& r = cells[p + 1];
  if (l.confidence > 50 && ReadsOneOf(l, "KUVk")) return;
  const bool singleFair = s1.confidence >= 26 && s2.confidence >= 26;
  if (l.confidence >= 26 && r.confidence >= 26) {
    if (singleFair && s1.confidence + s2.confidence > l.confidence + r.confidence) {
      cells[p] = s1;
      cells[p + 1] = s2;
    }
    return;
  }
  if (singleFair) {
    cells[p] = s1;
    cells[p + 1] = s2;
    return;
  }
  if (!CanInsert(context) || InsertCharCell(context, p + 1) != 1) return;
  SetSplitBox(cells[p], B.x0, a, B);
  SetSplitBox(cells[p + 1], a, b, B);
  SetSplitBox(cells[p + 2], b, B.x1, B);
  ReadCell(context, &cells[p], 0);
  ReadCell(context, &cells[p + 1], 0);
  ReadCell(context, &cells[p + 2], 0);
}

/*
 * SplitAtProfileMinimum
 *   context   the recognizer context (cells, glyph profiles of the cell)
 *   B         the cell's box before it was last read
 *   p         the cell's index
 *   P         the word's pitch (typical character width)
 * Returns 1 when the cut is accepted, else 0.
 * Notes:
 *   1. The cut column is a notch of the top or bottom contour at the middle
 *      of the box or within two columns of it (the shallower ink wins between
 *      two), else a column near the middle whose ink is less than half the
 *      box height.
 *   2. A box wider than the pitch is expected to hold two characters; a
 *      narrow one is split only into two thin characters or into "t" "i".
 *      Two "V" halves are a "W" and a doubtful half refutes the cut.
 */
int SplitAtProfileMinimum(RecognizerContext* context, TextBox B, int p, int P) {
  if (!CellValid(context, p)) return 0;
  const int W = B.x1 - B.x0;
  const GlyphProfiles& g = context->glyphResult.profiles;
  const Profile T{g.topProfile, W - 1};
  const Profile D{g.bottomProfile, W - 1};
  auto e = [&](int i) { return D[i] - T[i]; };
  auto bottomDip = [&](int i) {
    return (D[i] < D[i - 1] && D[i] < D[i - 2] - 1 && D[i] <= D[i + 1] && D[i] <= D[i + 2]) ||
           (D[i] <= D[i - 1] && D[i] <= D[i - 2] && D[i] < D[i + 1] && D[i] < D[i + 2] - 1);
  };
  auto topDip = [&](int i) {
    return (T[i] > T[i - 1] && T[i] > T[i - 2] + 1 && T[i] >= T[i + 1] && T[i] >= T[i + 2]) ||
           (T[i] >= T[i - 1] && T[i] >= T[i - 2] && T[i] > T[i + 1] && T[i] > T[i + 2] + 1);
  };
  auto notch = [&](int i) { return bottomDip(i) || topDip(i); };

  const int m = (B.x0 + B.x1) / 2 - B.x0;
  const int k = m - 1;
  int h = -1;
  if (notch(k) && k >= 1) {
    h = k;
  } else {
    if (notch(k)) h = k;
    for (int t = 0; t <= 1; ++t) {
      if (t == 1 && h >= 1) break;
      const int left = k - 1 - t;
      const int right = k + 1 + t;
      if (notch(left)) h = left;
      if (notch(right)) {
        if (h < 1 || e(h) > e(right)) h = right;
      }
    }
    if (h < 0) {
      const int half = (B.y1 - B.y0) / 2;
      if (e(k) < half) {
        h = k;
      } else {
        for (int i = 0; i <= 1; ++i) {
          if (i == 1 && h >= 1) break;
          if (e(k - i) < half) h = k - i;
          const int r = k + 2 + i;
          if (e(r) < half && (h < 1 || e(h) > e(r))) h = r;
        }
      }
    }
  }
  if (h < 1) return 0;

  SplitCellAtColumn(context, B.x0 + h + 1, B, p);
  if (p + 1 >= context->cellCount) return 0;
  const CharCell& l = context->cells[p];
  const CharCell& r = context->cells[p + 1];
  const bool wide = W > P + 1;
  if (ReadsChar(l, 'V') && ReadsChar(r, 'V')) return 0;
  if (!wide && ReadsChar(l, 't') && ReadsChar(r, 'i')) return 1;
  if (IsUncertainCell(&l) || IsUncertainCell(&r)) return 0;
  if (wide) return 1;
  return IsThin(l) && IsThin(r) ? 1 : 0;
}

/*
 * SplitByLetterShape
 *   context   the recognizer context (cells, glyph profiles of the cell)
 *   B         the cell's box before it was last read
 *   p         the cell's index
 * Returns 1 when the cell was split, else 0.
 * Notes:
 *   1. One top notch: an "h" or "n" whose left leg reaches clearly lower
 *      than its right is an "h"; an "X" whose notch is deep is confirmed; a
 *      shallow notch in a tall or narrow cell is no join at all. Otherwise
 *      the cell is cut at the notch, and an "n" that comes apart as "r" + "l"
 *      stays "n".
 *   2. Three top notches in a wide cell: "m" joined to a letter; the cut
 *      leaves the "m" whole on the side with more room.
 *   3. Two top notches: a narrow "m" with deep, well placed notches is an "m";
 *      a "T" is left; anything else is tried at one or both notches.
 *   4. Four or more notches: nothing sensible can be read; the confidence is
 *      cleared so that later passes treat the cell as unread.
 *   5. The profiles are copied at the start: reading the parts replaces them.
 */
int SplitByLetterShape(RecognizerContext* context, TextBox B, int p) {
  if (!CellValid(context, p)) return 0;
  const GlyphProfiles g = context->glyphResult.profiles;
  CharCell* cells = context->cells;
  const int W = B.x1 - B.x0;
  const int w = W - 1;
  const int H = B.y1 - B.y0 - 1;
  const int d = H / 2;
  const Profile T{g.topProfile, w};
  const Profile Bp{g.bottomProfile, w};
  const int n = g.topNotchCount;
  const int t0 = g.topNotches[0];
  const int t1 = g.topNotches[1];
  const int t2 = g.topNotches[2];
  const bool noSideNotches = g.leftNotchCount == 0 && g.rightNotchCount == 0;

  if (n == 1) {
    CharCell& cell = cells[p];
    bool F = false;
    if (ReadsChar(cell, 'h') || ReadsChar(cell, 'n') || (cell.count >= 2 && cell.code[1] == 'h')) {
      int g1 = 0, g2 = 0;
      for (int c = 0; c <= t0 - 1; ++c) g1 = Bp[c] > g1 ? Bp[c] : g1;
      for (int c = t0 + 2; c <= W - 2; ++c) g2 = Bp[c] > g2 ? Bp[c] : g2;
      if (g1 >= g2 + H / 5) {
        SetReading(cell, 'h', 50);
        return 0;
      }
      F = g2 >= g1 + H / 5;
    }
    const bool readsX = ReadsChar(cell, 'X');
    const bool secondX = !ReadsOneOf(cell, "hnX") && cell.count >= 2 && cell.code[1] == 'X';
    if (H >= W && (readsX || secondX)) {
      if (T[t0] > H / 4 || Bp[t0] - T[t0] >= d) {
        cell.code[0] = 'X';
        cell.confidence = 50;
        return 0;
      }
    }
    if (T[t0] < d && (B.y1 - B.y0 > 48 || (3 * H) / 4 >= W)) return 0;
    const bool wasN = ReadsChar(cell, 'n');
    const int before = context->cellCount;
    SplitCellAtColumn(context, B.x0 + t0 + 1, B, p);
    if (context->cellCount == before) return 0;
    if (wasN && !F && H >= W && noSideNotches && ReadsOneOf(cells[p], "(r") && ReadsOneOf(cells[p + 1], "1Iil")) {
      cells[p].code[0] = 'n';
      cells[p].confidence = 80;
      cells[p + 1].code[0] = 0;
      cells[p + 1].confidence = 0;
    }
    return 1;
  }
  if (n == 3) {
    if (H >= w) {
      cells[p].confidence = 0;
      return 0;
    }
    if (!CanInsert(context) || InsertCharCell(context, p) != 1) return 0;
    if (t1 - t0 < w - t2) {
      const int cut = B.x0 + t2 + 1;
      CutAndReadPair(context, &cells[p], &cells[p + 1], cut, B);
    } else {
      const int cut = B.x0 + t0 + 1;
      SetSplitBox(cells[p], B.x0, cut, B);
      SetSplitBox(cells[p + 1], cut, B.x1, B);
      ReadCell(context, &cells[p], 0);
      SetReading(cells[p + 1], 'm', 80);
    }
    return 1;
  }
  if (n == 2) {
    CharCell& cell = cells[p];
    if (W <= 37 && ReadsChar(cell, 'm') && t0 < w / 2 && t1 > (2 * w) / 3 && T[t0] > d && T[t1] > d && noSideNotches) {
      SetReading(cell, 'm', 50);
      return 0;
    }
    if (ReadsChar(cell, 'T')) return 0;
    const int before = context->cellCount;
    SplitCellInThree(context, B.x0 + t0 + 1, B.x0 + t1 + 1, B, p);
    return context->cellCount != before ? 1 : 0;
  }
  if (n >= 4) cells[p].confidence = 0;
  return 0;
}

/*
 * SplitByDigitShape
 *   context   the recognizer context (cells, glyph profiles of the cell)
 *   B         the cell's box before it was last read
 *   p         the cell's index
 * Returns -1 when the cell is not handled, 0 .. 2 when handled (2: several
 * cuts, or a full table).
 * Notes:
 *   1. A shallow bottom notch (less than a sixth of the height) is part of
 *      one character.
 *   2. A "4" with a notch is a dash touching a 4; an "&" whose right part
 *      stays low is an ampersand.
 *   3. Otherwise the cell is cut at the notch; a "U"/"V" that falls apart
 *      into two strokes stays what it was.
 *   4. Two to seven notches cut the cell at each; eight clear the confidence.
 *   5. The profiles are copied at the start: reading the parts replaces them.
 */
int SplitByDigitShape(RecognizerContext* context, TextBox B, int p) {
  if (!CellValid(context, p)) return -1;
  const GlyphProfiles g = context->glyphResult.profiles;
  CharCell* cells = context->cells;
  const int W = B.x1 - B.x0;
  const int H = B.y1 - B.y0 - 1;
  const Profile Bp{g.bottomProfile, W - 1};
  const int n = g.bottomNotchCount;
  const bool noSideNotches = g.leftNotchCount == 0 && g.rightNotchCount == 0;

  if (n == 1) {
    const int b0 = g.bottomNotches[0];
    if (H - Bp[b0] < H / 6) return 0;
    const int cut = B.x0 + b0 + 1;
    if (ReadsChar(cells[p], '4')) {
      if (!CanInsert(context) || InsertCharCell(context, p) != 1) return 2;
      SetSplitBox(cells[p], B.x0, cut, B);
      SetSplitBox(cells[p + 1], cut, B.x1, B);
      SetReading(cells[p], '-', 80);
      SetReading(cells[p + 1], '4', 80);
      return 1;
    }
    if (ReadsChar(cells[p], '&')) {
      int low = 0;
      for (int c = b0; c <= W - 2; ++c) low = Bp[c] > low ? Bp[c] : low;
      if (low < (2 * H) / 3) return 1;
    }
    const uint16_t ch = cells[p].code[0];
    const int before = context->cellCount;
    SplitCellAtColumn(context, cut, B, p);
    if (context->cellCount != before && (ch == 'U' || ch == 'V' || ch == 'u' || ch == 'v') && H >= W &&
        noSideNotches && ReadsOneOf(cells[p], "1IL\\il") && ReadsOneOf(cells[p + 1], "1IJLijl")) {
      cells[p].code[0] = ch;
      cells[p].confidence = 80;
      cells[p + 1].code[0] = 0;
      cells[p + 1].confidence = 0;
    }
    return 1;
  }
  if (n >= 2 && n <= 7) {
    int notches[kNotchSlots];
    for (int k = 0; k < n; ++k) notches[k] = g.bottomNotches[k];
    int j = p;
    cells[p].x0 = B.x0;
    cells[p].x1 = B.x1;
    for (int k = 0; k < n; ++k) {
      if (!CanInsert(context) || InsertCharCell(context, j) != 1) return 2;
      const int cut = B.x0 + notches[k] + 1;
      cells[j].x1 = static_cast<int16_t>(cut);
      cells[j].y0 = B.y0;
      cells[j].y1 = B.y1;
      cells[j + 1].x0 = static_cast<int16_t>(cut);
      cells[j + 1].x1 = B.x1;
      cells[j + 1].y0 = B.y0;
      cells[j + 1].y1 = B.y1;
      ReadCell(context, &cells[j], 0);
      ++j;
    }
    ReadCell(context, &cells[j], 0);
    return 2;
  }
  if (n >= 8) {
    cells[p].confidence = 0;
    return -1;
  }
  return -1;
}

}  // namespace engine
