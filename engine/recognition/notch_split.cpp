// Notch-pattern splitting of wide Latin cells.
//
//   int  SplitWithSeveralCuts()
//   int  SplitWithOneCut()
//
// Touching Latin letters leave a pattern of notches in the glyph's outline:
// a top notch where the ink starts clearly deeper than on both sides, a bottom
// notch where it ends clearly higher. The patterns of "w", "y", "m", "M", "N",
// "H", "X" and "K" are known; a cell showing one of them is cut where the
// letters meet, or confirmed as the wide letter it is.
//
// Notation: T and D the top and bottom profiles, t0.. and b0.. the top and
// bottom notches, W = B.x1 - B.x0, w = W - 1 (glyph width), H = B.y1 - B.y0 - 1.

#include "engine/recognition/notch_split.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/line_table.h"
#include "engine/recognition/touching_split.h"
#include "engine/recognition/uncertain_code.h"

namespace engine {

namespace {

constexpr int kMadeConfidence = 80;

// What both splits start from (notation above): the cell's profiles, W, w, H
// and the notch counts the profiles hold.
struct NotchCell {
  GlyphProfiles* prof;
  int W, w, H;
  int tn, bn;
};

// False for a missing context or cell, or a box without width or height.
bool MeasureNotchCell(RecognizerContext* context, const TextBox& B, int p, NotchCell* m) {
  if (context == nullptr || context->cells == nullptr || p < 0 || p >= context->cellCount) return false;
  GlyphProfiles& prof = context->glyphResult.profiles;
  m->prof = &prof;
  m->W = B.x1 - B.x0;
  m->w = m->W - 1;
  m->H = B.y1 - B.y0 - 1;
  m->tn = prof.topNotchCount < kNotchSlots ? prof.topNotchCount : kNotchSlots;
  m->bn = prof.bottomNotchCount < kNotchSlots ? prof.bottomNotchCount : kNotchSlots;
  return m->w > 0 && m->H > 0;
}

struct Glyph {
  const GlyphProfiles* g;
  int w;
  int T(int i) const { return i >= 0 && i < w && i < kProfileSlots ? g->topProfile[i] : 0; }
  int D(int i) const { return i >= 0 && i < w && i < kProfileSlots ? g->bottomProfile[i] : 0; }
  int e(int i) const { return std::abs(D(i) - T(i)); }
  int MaxD(int from, int to) const {  // over from .. to inclusive; 0 when empty
    int m = 0;
    for (int i = from; i <= to; ++i) {
      if (D(i) > m) m = D(i);
    }
    return m;
  }
  int MinT(int from, int to, int cap) const {  // min(cap, min T over from .. to)
    int m = cap;
    for (int i = from; i <= to; ++i) {
      if (T(i) < m) m = T(i);
    }
    return m;
  }
};

bool CanInsert(const RecognizerContext* context, int n) { return context->cellCount + n <= kCellInsertLimit; }

void Made(CharCell& c, uint16_t code, int confidence = kMadeConfidence) {
  c.code[0] = code;
  for (int k = 1; k < kCellCandidates; ++k) c.code[k] = 0;
  c.confidence = static_cast<uint16_t>(confidence);
  c.count = 1;
}

void SetCols(CharCell& c, int x0, int x1) {
  c.x0 = static_cast<int16_t>(x0);
  c.x1 = static_cast<int16_t>(x1);
}

void SetRows(CharCell& c, const TextBox& B, int top, int bottom) {
  c.y0 = static_cast<int16_t>(B.y0 + top);
  c.y1 = static_cast<int16_t>(B.y0 + 2 + bottom);
}

bool Reads(const CharCell& c, uint16_t code) { return c.code[0] == code; }
bool ReadsOneOf(const CharCell& c, const char* set) { return IsIn(c.code[0], set); }

// Splits cell p (box B) into n cells at the glyph columns cuts[0..n-2];
// cells keep the rows of B. Returns false (nothing changed) with a full table.
bool CutInto(RecognizerContext* context, const TextBox& B, int p, const int* cuts, int n) {
  if (!CanInsert(context, n - 1)) return false;
  for (int k = 0; k < n - 1; ++k) InsertCharCell(context, p);
  CharCell* cells = context->cells;
  for (int k = 0; k < n; ++k) {
    CharCell& c = cells[p + k];
    const int x0 = k == 0 ? B.x0 : B.x0 + cuts[k - 1] + 1;
    const int x1 = k == n - 1 ? B.x1 : B.x0 + cuts[k] + 1;
    SetCols(c, x0, x1);
    c.y0 = B.y0;
    c.y1 = B.y1;
  }
  return true;
}

// Notches strictly alternate in the given order, each at least gap after the
// one before.
bool Alternate(const int* seq, int n, int gap) {
  for (int k = 1; k < n; ++k) {
    if (seq[k] < seq[k - 1] + gap) return false;
  }
  return true;
}

// A.8: parts left to recognise (confidence 0) are cut once more at a top
// notch of the glyph last classified, or recognised as they are.
int FinishParts(RecognizerContext* context, int p, int k, int f) {
  CharCell* cells = context->cells;
  for (int j = 0; j < k; ++j) {
    CharCell& c = cells[p + j];
    if (c.confidence != 0) continue;
    const GlyphProfiles& g = context->glyphResult.profiles;
    int notch = -1;
    for (int i = 0; i < g.topNotchCount && i < kNotchSlots; ++i) {
      const int n = g.topNotches[i];
      if (f < n && n < (c.x1 - c.x0) - 1 - f) {
        notch = n;
        break;
      }
    }
    if (notch < 0) {
      ReadCell(context, &c, 0);
      continue;
    }
    if (!CanInsert(context, 1)) return 2;
    InsertCharCell(context, p + j);
    const int at = c.x0 + notch + 1;
    CharCell& left = cells[p + j];
    CharCell& right = cells[p + j + 1];
    right.x0 = static_cast<int16_t>(at);
    left.x1 = static_cast<int16_t>(at);
    ReadCell(context, &left, 0);
    ReadCell(context, &right, 0);
    ++k;
    ++j;  // the new right cell is not examined again
  }
  return 0;
}

// A.9: a leading part followed by a "w": a profile split of the whole box may
// read better ("H" or "N" before the rest).
int LeadingWCheck(RecognizerContext* context, const TextBox& B, int p, int P) {
  CharCell* cells = context->cells;
  const CharCell first = cells[p];
  RemoveCharCell(context, p + 1);
  SetCols(cells[p], B.x0, B.x1);
  cells[p].y0 = B.y0;
  cells[p].y1 = B.y1;
  const int before = context->cellCount;
  const int accepted = SplitAtProfileMinimum(context, B, p, P);
  if (accepted == 1 && ReadsOneOf(cells[p], "HN")) return 4;
  if (context->cellCount == before && InsertCharCell(context, p) < 0) {
    cells[p] = first;
    return 3;
  }
  cells[p] = first;
  cells[p].x0 = B.x0;
  CharCell& second = cells[p + 1];
  second = first;
  SetCols(second, first.x1, B.x1);
  Made(second, 'w');
  return 3;
}

// What the rules of SplitWithSeveralCuts share: the cell, its notches and
// the measures they are judged by.
struct SeveralCuts {
  RecognizerContext* context;
  TextBox B;
  int p;
  GlyphProfiles* prof;
  Glyph G;
  int W, w, H;
  int f, g, t, o, u, v;
  int tn, bn;
  const int16_t* tt;
  int16_t* bb;
};

// Note 1: three top and four bottom notches alternating, the middle top notch
// at the middle: "ww", cut there. Returns 1, or 0 when the notches differ.
int CutDoubleW(const SeveralCuts& s) {
  const int16_t* tt = s.tt;
  const int16_t* bb = s.bb;
  const Glyph& G = s.G;
  const int seq[7] = {bb[0], tt[0], bb[1], tt[1], bb[2], tt[2], bb[3]};
  if (!(std::abs(tt[1] - s.w / 2) < s.w / 8 && Alternate(seq, 7, s.g) && G.T(tt[1]) >= s.o && G.D(tt[0]) > s.o &&
        G.D(tt[2]) > s.o)) {
    return 0;
  }
  CharCell* cells = s.context->cells;
  const int cut = tt[1];
  if (CutInto(s.context, s.B, s.p, &cut, 2)) {
    Made(cells[s.p], 'w');
    Made(cells[s.p + 1], 'w');
  }
  return 1;
}

// Note 2: of many bottom notches, those at the foot of a stroke or under a
// top notch of a "w" are dropped.
void ThinBottomNotches(SeveralCuts& s) {
  const int16_t* tt = s.tt;
  int16_t* bb = s.bb;
  const int tn = s.tn, bn = s.bn, g = s.g, o = s.o;
  int kept = 0;
  int16_t list[kNotchSlots];
  for (int i = 0; i < bn; ++i) {
    const int b = bb[i];
    const bool drop = (i == 2 && tn > 1 && std::abs(b - tt[1]) <= g && s.G.D(b) > o) ||
                      (i == bn - 3 && tn >= 2 && std::abs(b - tt[tn - 2]) <= g && s.G.D(b) > o) ||
                      s.G.D(b) >= s.H - g;
    if (!drop) list[kept++] = static_cast<int16_t>(b);
  }
  for (int i = 0; i < kept; ++i) bb[i] = list[i];
  s.prof->bottomNotchCount = static_cast<uint8_t>(kept);
  s.bn = kept;
}

// Note 1: "www", "/ww" and "/www" from their notches. Returns 1 or 2 (see
// the header) when one was recognised, else 0.
int CutRunsOfW(const SeveralCuts& s) {
  RecognizerContext* context = s.context;
  CharCell* cells = context->cells;
  const TextBox& B = s.B;
  const Glyph& G = s.G;
  const int16_t* tt = s.tt;
  const int16_t* bb = s.bb;
  const int tn = s.tn, bn = s.bn, p = s.p, w = s.w, H = s.H, g = s.g, t = s.t, u = s.u, v = s.v;
  if (tn == 5 && bn >= 5) {
    const bool a = G.T(tt[1]) >= u && G.T(tt[3]) >= u && std::abs(G.D(tt[0]) - H) < g && std::abs(G.D(tt[2]) - H) < g &&
                   std::abs(G.D(tt[4]) - H) < g && std::abs(G.D(tt[0]) - G.D(tt[1])) < g &&
                   std::abs(G.D(tt[1]) - G.D(tt[2])) < g && std::abs(G.D(tt[2]) - G.D(tt[3])) < g &&
                   std::abs(G.D(tt[3]) - G.D(tt[4])) < g;
    bool b = false;
    if (!a && bn == 6) {
      const int seq[11] = {bb[0], tt[0], bb[1], tt[1], bb[2], tt[2], bb[3], tt[3], bb[4], tt[4], bb[5]};
      b = std::abs(tt[1] - w / 3) < w / 12 && std::abs(tt[3] - 2 * w / 3) < w / 12 && Alternate(seq, 11, g) &&
          G.T(tt[1]) >= u && G.T(tt[3]) >= u;
    }
    if (a || b) {
      const int cuts[2] = {tt[1], tt[3]};
      if (CutInto(context, B, p, cuts, 3)) {
        for (int k = 0; k < 3; ++k) Made(cells[p + k], 'w');
      }
      return 2;
    }
  }
  if (tn == 4 && bn == 4) {
    const int sw = w - tt[0];
    const int seq[7] = {bb[0], tt[1], bb[1], tt[2], bb[2], tt[3], bb[3]};
    if (std::abs(tt[2] - tt[0] - sw / 2) < sw / 8 && Alternate(seq, 7, t) && G.T(tt[2]) > u) {
      const int cuts[2] = {tt[0], tt[2]};
      if (CutInto(context, B, p, cuts, 3)) {
        Made(cells[p], '/');
        Made(cells[p + 1], 'w');
        Made(cells[p + 2], 'w');
      }
      return 1;
    }
  }
  if (tn == 6 && bn == 6) {
    const int sw = w - tt[0];
    const int seq[11] = {bb[0], tt[1], bb[1], tt[2], bb[2], tt[3], bb[3], tt[4], bb[4], tt[5], bb[5]};
    if (std::abs(tt[2] - tt[0] - (sw + 1) / 3) < sw / 12 && std::abs(tt[4] - tt[0] - (2 * sw + 1) / 3) < sw / 12 &&
        Alternate(seq, 11, t) && G.T(tt[2]) > v && G.T(tt[4]) > v) {
      const int cuts[3] = {tt[0], tt[2], tt[4]};
      if (CutInto(context, B, p, cuts, 4)) {
        Made(cells[p], '/');
        for (int k = 1; k < 4; ++k) Made(cells[p + k], 'w');
      }
      return 2;
    }
  }
  return 0;
}

// What the cuts at an end give: the parts made, none, or a failed cut.
constexpr int kEndCutFailed = -1;

// Note 3: a leading "w" or "y" from the first two bottom and top notches.
// Returns the parts made (2 or 3), 0 when the notches show none, or
// kEndCutFailed.
int CutLeadingWOrY(const SeveralCuts& s) {
  CharCell* cells = s.context->cells;
  const TextBox& B = s.B;
  const Glyph& G = s.G;
  const int p = s.p, H = s.H, t = s.t, o = s.o, u = s.u, v = s.v;
  const int b0 = s.bb[0], b1 = s.bb[1], t0 = s.tt[0], t1 = s.tt[1];
  const bool leading = b0 >= t && b1 - b0 > b0 && t0 >= b0 + t && b1 >= t0 + t && t1 >= b1 + t && t1 <= 3 * H / 2 &&
                       G.T(t0) >= v && G.T(t1) >= u && G.T(0) >= v && G.T(0) - G.T(1) <= v && G.D(b0) <= o &&
                       G.D(b1) <= o && G.T(b0) <= v && G.T(b1) <= v && G.D(t0) >= o && G.D(t1) >= o;
  if (!leading) return 0;
  const int A = G.MaxD(0, b0 - 1), Bm = G.MaxD(b0 + 1, b1 - 1);
  const int C = G.MinT(0, t0 - 1, H), E = G.MinT(t0 + 1, t1 - 1, H);
  if (Bm - A > t) {
    const int cuts[2] = {t0, b1};
    if (!CutInto(s.context, B, p, cuts, 3)) return kEndCutFailed;
    SetRows(cells[p], B, C, A);
    SetRows(cells[p + 1], B, E, Bm);
    for (int j = 0; j < 3; ++j) cells[p + j].confidence = 0;
    return 3;
  }
  if (E - C >= t || std::abs(C - E) < t) {
    const bool y = E - C >= t;
    const int cut = y ? t0 : t1;
    if (!CutInto(s.context, B, p, &cut, 2)) return kEndCutFailed;
    Made(cells[p], y ? 'y' : 'w');
    cells[p + 1].confidence = 0;
    return 2;
  }
  const int cuts[2] = {t0, t1};
  if (!CutInto(s.context, B, p, cuts, 3)) return kEndCutFailed;
  SetRows(cells[p], B, C, A);
  cells[p].confidence = 0;
  Made(cells[p + 1], 'y');
  cells[p + 2].confidence = 0;
  return 3;
}

// Note 3: a trailing "w" or "y" from the last two bottom and top notches;
// returns as CutLeadingWOrY.
int CutTrailingWOrY(const SeveralCuts& s) {
  CharCell* cells = s.context->cells;
  const TextBox& B = s.B;
  const Glyph& G = s.G;
  const int p = s.p, W = s.W, w = s.w, H = s.H, t = s.t, o = s.o, u = s.u, v = s.v;
  const int bL = s.bb[s.bn - 1], bL2 = s.bb[s.bn - 2], tL = s.tt[s.tn - 1], tL2 = s.tt[s.tn - 2];
  const bool trailing = bL <= w - t && (w - bL) + bL2 < bL && tL <= bL - t && bL2 <= tL - t && tL2 <= bL2 - t &&
                        w - tL2 <= 3 * H / 2 && G.T(tL) >= H / 4 && G.T(tL2) >= u && G.T(W - 2) >= v &&
                        G.T(W - 2) - G.T(W - 3) <= v && G.D(bL) <= o && G.D(bL2) <= o && G.T(bL) <= v &&
                        G.T(bL2) <= v && G.D(tL) > u && G.D(tL2) > u;
  if (!trailing) return 0;
  const int A = G.MaxD(bL + 1, W - 2), Bm = G.MaxD(bL2 + 1, bL - 1);
  const int C = G.MinT(tL + 1, W - 2, H), E = G.MinT(tL2 + 1, tL - 1, H);
  if (Bm - A > t) {
    const int cuts[2] = {bL2, tL};
    if (!CutInto(s.context, B, p, cuts, 3)) return kEndCutFailed;
    SetRows(cells[p + 1], B, E, Bm);
    SetRows(cells[p + 2], B, C, A);
    for (int j = 0; j < 3; ++j) cells[p + j].confidence = 0;
    return 3;
  }
  if (E - C >= t || std::abs(C - E) < t) {
    const bool y = E - C >= t;
    const int cut = y ? tL : tL2;
    if (!CutInto(s.context, B, p, &cut, 2)) return kEndCutFailed;
    cells[p].confidence = 0;
    Made(cells[p + 1], y ? 'y' : 'w');
    return 2;
  }
  const int cuts[2] = {tL2, tL};
  if (!CutInto(s.context, B, p, cuts, 3)) return kEndCutFailed;
  cells[p].confidence = 0;
  Made(cells[p + 1], 'y');
  SetRows(cells[p + 2], B, C, A);
  cells[p + 2].confidence = 0;
  return 3;
}

}  // namespace

/*
 * SplitWithSeveralCuts
 *   context   the recognizer context
 *   B         the cell's box before it was last read
 *   p         the cell
 *   P         the word's pitch
 * Returns -1, or 1 .. 4 (see the header).
 * Notes:
 *   1. "ww", "www", "/ww" and "/www" are recognised from the alternation and
 *      spacing of their notches and cut at the middle top notches.
 *   2. Many bottom notches (serifs) are thinned out first, dropping those
 *      that sit at the foot of a stroke or under a top notch of a "w".
 *   3. A leading or trailing "w" or "y" is recognised from the two notches at
 *      that end; the parts left over are read (and cut once more at a notch).
 */
int SplitWithSeveralCuts(RecognizerContext* context, TextBox B, int p, int P) {
  NotchCell cell;
  if (!MeasureNotchCell(context, B, p, &cell)) return -1;
  GlyphProfiles& prof = *cell.prof;
  const int H = cell.H;
  const int f = H / 5;
  SeveralCuts s{context, B, p, &prof, Glyph{&prof, cell.w}, cell.W, cell.w, H,
                f, f >= 3 ? f - 1 : 2, f >= 5 ? f - 2 : 3, 2 * H / 3, H / 2, H / 3,
                cell.tn, cell.bn, prof.topNotches, prof.bottomNotches};
  if (s.tn == 3 && s.bn == 4) {
    if (CutDoubleW(s) == 1) return 1;
  } else if (s.bn > 6) {
    ThinBottomNotches(s);
  }
  const int runs = CutRunsOfW(s);
  if (runs != 0) return runs;
  int k = s.tn >= 2 && s.bn >= 2 ? CutLeadingWOrY(s) : 0;
  if (k == 0) {
    if (s.tn < 2 || s.bn < 2) return -1;
    k = CutTrailingWOrY(s);
    if (k == 0) return -1;
  }
  if (k == kEndCutFailed) return 2;
  CharCell* cells = context->cells;
  const int before = context->cellCount;
  if (FinishParts(context, p, k, f) == 2) return 2;
  k += context->cellCount - before;
  if (k == 2 && Reads(cells[p + 1], 'w')) return LeadingWCheck(context, B, p, P);
  return 3;
}

namespace {

// What the rules of SplitWithOneCut share: the cell, its box before it was
// last read, its profiles and notch counts (see the file notation), and the
// rules of its notes for a cell the first rule did not settle.
struct OneCut {
  RecognizerContext* context;
  TextBox B;
  int p, P;
  GlyphProfiles& prof;
  int W, w, H;
  Glyph G;
  int q;  // a fifth of the height, rounded up
  int o;  // two thirds of the height
  CharCell* cells;
  uint16_t c;  // the cell's reading
  int s;       // and its confidence
  int tn, bn;

  void cutAt(int i) const { SplitCellAtColumn(context, B.x0 + i + 1, B, p); }
  void three(int a, int b) const {
    const int lo = a < b ? a : b, hi = a < b ? b : a;
    SplitCellInThree(context, B.x0 + 1 + lo, B.x0 + 1 + hi, B, p);
  }
  // Removes any cell a splitter inserted after p and gives p back its box.
  void undoInsert(int countBefore) const {
    while (context->cellCount > countBefore) RemoveCharCell(context, p + 1);
    cells[p].x0 = B.x0;
    cells[p].x1 = B.x1;
  }

  int UnderTopNotches();
  int OverBottomNotches();
  int NarrowCrossing();
};

// Note 2 of SplitWithOneCut: several top notches over one bottom notch.
int OneCut::UnderTopNotches() {
  const int b0 = prof.bottomNotches[0];
  if (tn == 2 && c == 'M' && w > P && s >= 18 && 2 * P >= W && b0 >= prof.topNotches[0] + H / 8 &&
      prof.topNotches[1] >= b0 + H / 8) {
    cells[p].confidence = 75;
    return 1;
  }
  int n = prof.topNotches[0];
  for (int i = 1; i < tn; ++i) {
    if (std::abs(prof.topNotches[i] - b0) < std::abs(n - b0)) n = prof.topNotches[i];
  }
  int cut = b0;
  if (std::abs(n - b0) <= q && G.e(n) < G.e(b0)) cut = n;
  int16_t topCopy[kProfileSlots], bottomCopy[kProfileSlots], notchCopy[kNotchSlots];
  std::memcpy(topCopy, prof.topProfile, sizeof topCopy);
  std::memcpy(bottomCopy, prof.bottomProfile, sizeof bottomCopy);
  std::memcpy(notchCopy, prof.topNotches, sizeof notchCopy);
  const uint8_t countCopy = prof.topNotchCount;
  const int before = context->cellCount;
  cutAt(cut);
  const bool split = context->cellCount > before;
  if (split && cells[p].confidence > 25 && cells[p + 1].confidence > 25 && !Reads(cells[p + 1], '(')) return 1;
  cells[p].y0 = B.y0;
  cells[p].y1 = B.y1;
  std::memcpy(prof.topProfile, topCopy, sizeof topCopy);
  std::memcpy(prof.bottomProfile, bottomCopy, sizeof bottomCopy);
  std::memcpy(prof.topNotches, notchCopy, sizeof notchCopy);
  prof.topNotchCount = countCopy;
  int kept[kNotchSlots];
  int tk = 0;
  for (int i = 0; i < tn; ++i) {
    if (G.T(prof.topNotches[i]) >= q) kept[tk++] = prof.topNotches[i];
  }
  auto merge = [&]() {
    if (split) {
      cells[p].x1 = cells[p + 1].x1;
      RemoveCharCell(context, p + 1);
    }
  };
  auto removeRight = [&]() {
    if (split) RemoveCharCell(context, p + 1);
    cells[p].x1 = B.x1;
  };
  if (tk == 0) {
    merge();
    return -1;
  }
  const int t0 = kept[0];
  if (tk == 1) {
    if (std::abs(b0 - t0) < q && split) return 1;
    merge();
    const int m = cells[p].x1 - cells[p].x0;
    if (cells[p].y1 - cells[p].y0 < m || b0 - t0 < q || b0 <= m / 2 || t0 >= m / 2 || G.T(t0) < G.D(b0)) {
      three(t0, b0);
    } else {
      const int A = G.MaxD(0, b0 - 1), Bm = G.MaxD(b0 + 1, m - 2);
      if (std::abs(A - Bm) >= q) {
        three(t0, b0);
      } else {
        Made(cells[p], 'N');
      }
    }
    return 1;
  }
  const int t1 = kept[1];
  if (tk == 2) {
    const int A = G.MaxD(0, t0 - 1), Bm = G.MaxD(t0 + 1, t1 - 1), Cm = G.MaxD(t1 + 1, w - 1);
    if (2 * P < W || b0 < t0 + q - 1 || t1 <= b0 + 2 || G.D(b0) > o || std::abs(A - Bm) >= q || std::abs(Bm - Cm) >= q) {
      removeRight();
      if (b0 <= t1 + q || w - b0 < H / 2) {
        int second = B.x0 + 1 + t1;
        if (b0 < t1) {
          CharCell probe = cells[p];
          SetCols(probe, B.x0 + 1 + b0, B.x1);
          probe.y0 = B.y0;
          probe.y1 = B.y1;
          ReadCell(context, &probe, 0);
          if (!IsUncertainCell(&probe)) second = B.x0 + 1 + b0;
        }
        SplitCellInThree(context, B.x0 + 1 + t0, second, B, p);
      } else {
        SplitCellAtColumn(context, B.x0 + 1 + b0, B, p);
      }
    } else {
      removeRight();
      Made(cells[p], 'M', 50);
    }
    return 1;
  }
  if (!split) return 1;
  const CharCell& left = cells[p];
  const CharCell& right = cells[p + 1];
  auto cutThree = [&](int a, int b) {
    RemoveCharCell(context, p + 1);
    const int cuts[2] = {a, b};
    if (CutInto(context, B, p, cuts, 3)) {
      for (int j = 0; j < 3; ++j) ReadCell(context, &cells[p + j], 0);
    } else {
      cells[p].x1 = B.x1;
      ReadCell(context, &cells[p], 0);
    }
  };
  if (left.confidence > 25 && !ReadsOneOf(left, ")1Iil") && !Reads(right, '(')) {
    const int tL = kept[tk - 1];
    if (G.T(tL) > H / 2 && b0 + q < tL) cutThree(b0, tL);
  } else if (right.confidence < 26 || ReadsOneOf(right, "(/")) {
    removeRight();
    SplitCellInThree(context, B.x0 + 1 + t0, B.x0 + 1 + t1, B, p);
  } else if (G.T(t0) > H / 2 && t0 < b0 - q && (!Reads(left, 'm') || b0 - q < t1)) {
    cutThree(t0, b0);
  }
  return 1;
}

// Note 3 of SplitWithOneCut: one top notch over several bottom notches.
int OneCut::OverBottomNotches() {
  const int t0 = prof.topNotches[0];
  if (bn == 2 && G.T(t0) >= 3 * H / 8 && (c == 'w' || c == 'W') && prof.bottomNotches[0] < t0 &&
      t0 < prof.bottomNotches[1]) {
    const int before = context->cellCount;
    if (SplitAtProfileMinimum(context, B, p, P) != 1) {
      undoInsert(before);
      Made(cells[p], 'W', 50);
    }
    return 1;
  }
  if (G.T(t0) >= H / 2) {
    int kept[kNotchSlots];
    int kb = 0;
    for (int i = 0; i < bn; ++i) {
      const int bi = prof.bottomNotches[i];
      const int segStart = i == 0 ? 0 : prof.bottomNotches[i - 1];
      const int segEnd = i + 1 < bn ? prof.bottomNotches[i + 1] : w;
      const int before = G.MaxD(segStart, bi - 1);
      const int after = G.MaxD(bi, segEnd - 1);
      if (before - G.D(bi) > q && after - G.D(bi) > q) kept[kb++] = bi;
    }
    switch (kb) {
      case 0:
        cutAt(t0);
        return 1;
      case 1: {
        const int b0 = kept[0];
        if (std::abs(b0 - t0) < q) {
          cutAt(b0);
        } else {
          const int before = context->cellCount;
          if (SplitAtProfileMinimum(context, B, p, P) != 1) {
            undoInsert(before);
            three(t0, b0);
          }
        }
        return 1;
      }
      case 2: {
        const int b0 = kept[0], b1 = kept[1];
        three(b0 < t0 && t0 < b1 ? t0 : b0, b1);
        return 1;
      }
      case 3: {
        if (kept[1] > t0) return -1;
        const int cuts[2] = {kept[1], kept[2]};
        if (!CutInto(context, B, p, cuts, 3)) return 2;
        for (int j = 0; j < 3; ++j) ReadCell(context, &cells[p + j], 0);
        return 1;
      }
      default:
        return -1;
    }
  }
  if (bn == 2) {
    const int before = context->cellCount;
    if (SplitAtProfileMinimum(context, B, p, P) != 1) {
      undoInsert(before);
      three(prof.bottomNotches[0], prof.bottomNotches[1]);
    }
    return 1;
  }
  return -1;
}

// Note 1 of SplitWithOneCut on a cell not wide enough to be cut between the
// notches at once: an X, H, N or K + i, else a cut at or between the notches.
int OneCut::NarrowCrossing() {
  int t0 = prof.topNotches[0];
  const int b0 = prof.bottomNotches[0];
  const int d = std::abs(t0 - b0);
  if (d <= q) {
    const bool sideNotches = prof.leftNotchCount == 1 && prof.rightNotchCount == 1 &&
                             std::abs(prof.leftNotches[0] - H / 2) <= q && std::abs(prof.rightNotches[0] - H / 2) <= q;
    if (W <= H && (c == 'X' || sideNotches)) {
      Made(cells[p], 'X', 25);
      return 1;
    }
    if (G.T(t0) <= G.D(t0) && G.T(b0) <= G.D(b0)) {
      if (3 * b0 < w && prof.rightNotchCount == 1) {
        const int r = prof.rightNotches[0];
        const int reach = r >= 0 && r < kProfileSlots ? prof.rightProfile[r] : 0;
        if (r > 2 * H / 3 && reach > w / 2) {
          if (!CanInsert(context, 1)) return 2;
          InsertCharCell(context, p);
          const int at = B.x0 + reach + 1;
          cells[p].x1 = static_cast<int16_t>(at);
          cells[p + 1].x0 = static_cast<int16_t>(at);
          cells[p].code[0] = 'K';
          cells[p + 1].code[0] = 'i';
          return 1;
        }
      }
    } else {
      cutAt(b0);
      return 1;
    }
  }
  int tl = t0;
  for (int i = t0; i > 1 && G.T(i - 1) >= G.T(t0); --i) tl = i - 1;
  if (tl <= 1) tl = t0;
  int bl = b0;
  for (int i = b0; i > 1 && G.D(i - 1) <= G.D(b0); --i) bl = i - 1;
  if (bl <= 1) bl = b0;
  if (s >= 12 && (c == 'H' || c == 'N')) {
    const int m = cells[p].x1 - cells[p].x0;
    const int k = cells[p].y1 - cells[p].y0;
    const int A = G.MaxD(0, b0 - 1), Bm = G.MaxD(b0 + 1, m - 2);
    if (std::abs(A - Bm) < q && k >= m && b0 > m / 2) {
      const int unit = (H + 4) / 10;
      if (t0 > m / 2 && tl < m / 2 && bl < m / 2 && G.T(t0) <= k / 2 && G.T(tl) <= k / 2 && d < q - 1 &&
          std::abs(tl - bl) < q - 1 && std::abs(t0 - tl) > unit && std::abs(b0 - bl) > unit &&
          (std::abs(t0 - tl) >= q - 1 || std::abs(b0 - bl) >= q - 1)) {
        Made(cells[p], 'H');
        return 1;
      }
      if (b0 - t0 >= q && t0 < m / 2 && G.T(t0) >= G.D(b0)) {
        Made(cells[p], 'N');
        return 1;
      }
    }
  }
  if (std::abs(tl - b0) < d) {
    t0 = tl;
    prof.topNotches[0] = static_cast<int16_t>(tl);
  }
  const int d2 = std::abs(t0 - b0);
  const int a = G.D(b0), cT = G.T(t0), mid = H / 2;
  if (d2 > q && d2 > w / 8) {
    if (a <= mid && cT >= mid) {
      three(t0, b0);
    } else if (a < mid) {
      cutAt(b0);
    } else if (cT > mid) {
      cutAt(t0);
    } else {
      three(t0, b0);
    }
  } else {
    const int lo = t0 < b0 ? t0 : b0, hi = t0 < b0 ? b0 : t0;
    int best = lo;
    for (int i = lo + 1; i <= hi; ++i) {
      if (G.e(i) < G.e(best)) best = i;
    }
    cutAt(best);
  }
  return 1;
}

}  // namespace

/*
 * SplitWithOneCut
 *   context   the recognizer context
 *   B         the cell's box before it was last read
 *   p         the cell
 *   P         the word's pitch
 * Returns a value above 0 when the cell was dealt with, else -1.
 * Notes:
 *   1. One top and one bottom notch on a wide cell: the letters meet between
 *      them; on a narrower cell they may be an X, an H, an N or a K + i.
 *   2. Several top notches over one bottom notch: an M, or an m / rn joined
 *      to its neighbour; a trial cut at the bottom notch is judged by the
 *      readings of its parts.
 *   3. One top notch over several bottom notches: a W, or serifs; the bottom
 *      notches standing between two clearly deeper segments are kept.
 */
int SplitWithOneCut(RecognizerContext* context, TextBox B, int p, int P) {
  NotchCell cell;
  if (!MeasureNotchCell(context, B, p, &cell)) return -1;
  GlyphProfiles& prof = *cell.prof;
  const int W = cell.W, w = cell.w, H = cell.H;
  CharCell* cells = context->cells;
  const int tn = cell.tn, bn = cell.bn;
  if (tn == 1 && bn == 1 && 8 * W > 9 * H && w <= 3 * H / 2) {
    const int t0 = prof.topNotches[0], b0 = prof.bottomNotches[0];
    if (std::abs(t0 - b0) > w / 8) {
      const int lo = t0 < b0 ? t0 : b0, hi = t0 < b0 ? b0 : t0;
      SplitCellInThree(context, B.x0 + lo, B.x0 + hi, B, p);
    } else {
      const int n = std::abs(t0 - w / 2) < std::abs(b0 - w / 2) ? t0 : b0;
      SplitCellAtColumn(context, B.x0 + n, B, p);
    }
    return 1;
  }
  if (tn != 1 && bn != 1) {
    cells[p].confidence = 0;
    return -1;
  }
  OneCut one{context, B, p, P, prof, W, w, H, Glyph{&prof, w}, (H + 4) / 5, 2 * H / 3,
             cells, cells[p].code[0], cells[p].confidence, tn, bn};
  if (tn >= 2 && bn == 1) return one.UnderTopNotches();  // note 2
  if (tn == 1 && bn >= 2) return one.OverBottomNotches();  // note 3
  if (tn != 1 || bn != 1) return -1;
  return one.NarrowCrossing();  // note 1
}

}  // namespace engine
