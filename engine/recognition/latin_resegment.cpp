// Latin word re-segmentation.
//
//   int   ResegmentLatinWords()
//   void  SplitUncertainCell()
//   int   SplitAtPairedNotches()
//   void  PeelTouchingLetters()
//
// After the first pass, Latin words whose letters touch or are broken are
// repaired: digit and dictionary words are protected, the contour re-cutting
// runs, a typical character width (pitch) is worked out per piece, and every
// uncertain cell is handed to the dispatcher, which tries the splitters of
// the touching-character, notch-pattern and this file's last-resort rules.

#include "engine/recognition/latin_resegment.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/cell_merge_split.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/chinese_names.h"
#include "engine/recognition/contour_recut.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/latin_word_fix.h"
#include "engine/recognition/line_table.h"
#include "engine/recognition/notch_split.h"
#include "engine/recognition/phone_numbers.h"
#include "engine/recognition/touching_split.h"
#include "engine/recognition/uncertain_code.h"

namespace engine {

namespace {

constexpr int kMaxSplitPieceCells = 31;
constexpr int kMaxPeels = 16;
constexpr int kMarkSlots = 64;  // cells of a piece looked at (pieces hold at most 40)

bool Reads(const CharCell& c, const char* set) { return IsIn(c.code[0], set); }
bool WideLetter(const CharCell& c) { return c.confidence >= 76 && IsIn(c.code[0], "MWmw"); }
bool AverageExcluded(const CharCell& c) { return IsIn(c.code[0], "(),.1Iil") || WideLetter(c); }
bool PitchExcluded(const CharCell& c) { return IsIn(c.code[0], "()1:Iil") || WideLetter(c); }

struct Profiles {
  const GlyphProfiles* g;
  int w;
  int T(int i) const { return i >= 0 && i < w && i < kProfileSlots ? g->topProfile[i] : 0; }
  int D(int i) const { return i >= 0 && i < w && i < kProfileSlots ? g->bottomProfile[i] : 0; }
};

void SetBox(CharCell& c, int x0, int x1, const TextBox& B) {
  c.x0 = static_cast<int16_t>(x0);
  c.x1 = static_cast<int16_t>(x1);
  c.y0 = B.y0;
  c.y1 = B.y1;
}

void Made(CharCell& c, uint16_t code, int confidence) {
  c.code[0] = code;
  for (int k = 1; k < kCellCandidates; ++k) c.code[k] = 0;
  c.confidence = static_cast<uint16_t>(confidence);
  c.count = 1;
}

// The left end of the valley floor of top notch t (columns whose top stays at
// least as deep); t itself when the walk reaches column 1.
int ValleyStart(const Profiles& pr, int t) {
  int x = t;
  while (x > 1 && pr.T(x - 1) >= pr.T(t)) --x;
  return x <= 1 ? t : x;
}
// The left end of the plateau of bottom notch b.
int PlateauStart(const Profiles& pr, int b) {
  int x = b;
  while (x > 1 && pr.D(x - 1) <= pr.D(b)) --x;
  return x <= 1 ? b : x;
}

bool IsColon(const CharCell& c) { return c.code[0] == ':' || c.code[0] == 0xFF1A; }
bool IsChineseReading(const CharCell& c) { return IsCjkUpTo(c.code[0], kLastCjkBlock); }

// True when cell i of the entry start .. end - 1 belongs to a Chinese label
// before the entry's colon: a run of at most two cells before a colon among
// the first three, one of them read as a Chinese character, and cell i about
// as wide as that character.
bool InChineseLabel(const CharCell* cells, int start, int end, int i) {
  int colon = -1;
  for (int k = start + 1; k < end && k <= start + 2; ++k) {
    if (IsColon(cells[k])) {
      colon = k;
      break;
    }
  }
  if (colon < 0 || i < start || i >= colon) return false;
  const int w = cells[i].x1 - cells[i].x0;
  for (int k = start; k < colon; ++k) {
    if (k == i || !IsChineseReading(cells[k])) continue;
    if (4 * w >= 3 * (cells[k].x1 - cells[k].x0)) return true;
  }
  return false;
}

// Cells i .. i + 2 read as w or W, the third followed by a full stop,
// opening the word or its value after a colon, and of even widths: the start
// of a web address, whose w the first pass reads weakly when they touch.
bool OpensWebAddress(const CharCell* cells, int start, int end, int i) {
  if (i + 3 >= end) return false;
  if (i > start && !IsColon(cells[i - 1])) return false;
  int lo = 0, hi = 0;
  for (int k = 0; k < 3; ++k) {
    if (!Reads(cells[i + k], "wW")) return false;
    const int w = cells[i + k].x1 - cells[i + k].x0;
    if (k == 0 || w < lo) lo = w;
    if (k == 0 || w > hi) hi = w;
  }
  return Reads(cells[i + 3], ".") && lo > 0 && 4 * hi <= 5 * lo;
}

// A fairly read m or w (40 or more) that the splitters cut into parts read
// worse on average than the whole is put back whole: hotmail stays hotmail
// rather than hotitlail. grown is the number of cells the split added.
void KeepWideLetterOverWeakerParts(RecognizerContext* context, int p, int grown, const CharCell& whole) {
  if (grown <= 0 || whole.confidence < 40 || !Reads(whole, "mw")) return;
  if (p + grown >= context->cellCount) return;
  int sum = 0;
  for (int k = p; k <= p + grown; ++k) sum += context->cells[k].confidence;
  if (sum >= whole.confidence * (grown + 1)) return;
  for (int k = 0; k < grown; ++k) RemoveCharCell(context, p + 1);
  context->cells[p] = whole;
}

// A scratch copy of cell p over columns x0 .. x1 (rows of B), read.
CharCell ReadPart(RecognizerContext* context, int p, int x0, int x1, const TextBox& B) {
  CharCell c = context->cells[p];
  SetBox(c, x0, x1, B);
  ReadCell(context, &c, 0);
  return c;
}

}  // namespace

/*
 * SplitAtPairedNotches
 *   context   the recognizer context
 *   B         the cell's box before it was last read
 *   p         the cell
 * Returns 1 when handled, -1 when not, 2 with a full table.
 * Notes:
 *   1. Each top notch with a bottom notch below it marks a join; the letters
 *      are peeled from the left, each part read and its right edge moved to
 *      the better of the notch columns.
 *   2. Two pairs with deep valleys on both sides are one "m".
 */
int SplitAtPairedNotches(RecognizerContext* context, TextBox B, int p) {
  if (context == nullptr || context->cells == nullptr || p < 0 || p >= context->cellCount) return -1;
  GlyphProfiles& prof = context->glyphResult.profiles;
  const int H = B.y1 - B.y0 - 1;
  const int w = B.x1 - B.x0 - 1;
  if (H <= 0 || w <= 0) return -1;
  Profiles pr{&prof, w};
  int n = prof.topNotchCount;
  if (n > kNotchSlots) n = kNotchSlots;
  if (prof.bottomNotchCount < n) n = prof.bottomNotchCount;
  int16_t* t = prof.topNotches;
  const int16_t* b = prof.bottomNotches;
  bool far = false;
  for (int i = 0; i < n; ++i) {
    const int tl = ValleyStart(pr, t[i]);
    if (std::abs(tl - b[i]) < std::abs(t[i] - b[i])) t[i] = static_cast<int16_t>(tl);
    if (std::abs(t[i] - b[i]) >= H / 5) {
      far = true;
      break;
    }
  }
  if (far) {
    if (n != 2) return -1;
    for (int j = 0; j < 2; ++j) {
      const int d = std::abs(t[j] - b[j]);
      if (d >= w / 12 && d >= H / 5) return -1;
    }
  }
  CharCell* cells = context->cells;
  if (n == 2 && pr.D(b[0]) > H - H / 5 && pr.D(b[1]) >= H - H / 5 && pr.T(t[0]) > 2 * H / 3 && pr.T(t[1]) > 2 * H / 3) {
    Made(cells[p], 'm', 80);
    return 1;
  }
  int tops[kNotchSlots], bottoms[kNotchSlots], thickTop[kNotchSlots], thickBottom[kNotchSlots];
  for (int i = 0; i < n; ++i) {
    tops[i] = t[i];
    bottoms[i] = b[i];
    thickTop[i] = std::abs(pr.D(t[i]) - pr.T(t[i]));
    thickBottom[i] = std::abs(pr.D(b[i]) - pr.T(b[i]));
  }
  int prev = 0;
  int inserted = 0;
  int i = 0;
  while (i < n) {
    int e = w;
    if (i < n - 1) {
      e = tops[i + 1] < bottoms[i + 1] && thickBottom[i + 1] > thickTop[i + 1] ? tops[i + 1] : bottoms[i + 1];
    }
    CharCell part = ReadPart(context, p + inserted, B.x0 + 1 + prev, B.x0 + 1 + e, B);
    bool drop = false;
    if (Reads(part, "HKk") && part.confidence >= 50) {
      drop = true;
    } else {
      e = bottoms[i];
      part = ReadPart(context, p + inserted, B.x0 + 1 + prev, B.x0 + 1 + e, B);
      if (tops[i] < bottoms[i] && thickTop[i] < thickBottom[i] && !(part.code[0] == 'n' && part.confidence == 100)) {
        e = tops[i];
        part = ReadPart(context, p + inserted, B.x0 + 1 + prev, B.x0 + 1 + e, B);
      }
    }
    if (e > prev) {
      if (context->cellCount >= kCellInsertLimit || InsertCharCell(context, p + inserted) < 0) return 2;
      cells[p + inserted] = part;
      ++inserted;
      prev = e;
    }
    if (drop) {
      for (int j = i; j + 1 < n; ++j) {
        tops[j] = tops[j + 1];
        bottoms[j] = bottoms[j + 1];
        thickTop[j] = thickTop[j + 1];
        thickBottom[j] = thickBottom[j + 1];
      }
      --n;
    } else {
      ++i;
    }
  }
  CharCell& rest = cells[p + inserted];
  if (B.x0 + 1 + prev < B.x1) {
    SetBox(rest, B.x0 + 1 + prev, B.x1, B);
    ReadCell(context, &rest, 0);
  }
  return 1;
}

namespace {

// What one round of PeelTouchingLetters works on: the rest of the cell from
// column L, cell rest, its notches (moved to the nearer valley or plateau
// start) and its profiles.
struct PeelRound {
  RecognizerContext* context;
  const TextBox& B;
  int H, u5, u10;
  int L;
  int rest;
  Profiles pr;
  const int* t;
  const int* b;
  int tn, bn;
};

// What a round gives when the peeling must end at once.
constexpr int kPeelStopped = -1;

// Note 1, first notches far apart: the first letter is read cut at the first
// bottom notch, at the first top notch and, for a wide letter, at a third
// notch; the reading that fits best is kept. Returns where the rest starts,
// or kPeelStopped when no cell is free.
int PeelAtFarNotches(const PeelRound& r) {
  RecognizerContext* context = r.context;
  const TextBox& B = r.B;
  const Profiles& pr = r.pr;
  const int H = r.H, u5 = r.u5, u10 = r.u10, L = r.L, rest = r.rest;
  const int t0 = r.t[0], b0 = r.b[0];
  int c3 = -1;
  if (r.tn >= 2 && r.bn >= 2) {
    const int t1 = r.t[1], b1 = r.b[1];
    if ((b0 >= t0 + u5 - 1 && t1 >= b0 + u10) ||
        (pr.T(t0) > H / 2 && pr.T(t1) > H / 2 && pr.D(b0) + u5 >= H && b1 >= t1 + u5 - 1)) {
      c3 = b1;
    } else if (t0 >= b0 + u10 && b1 >= t0 + u5 - 1 && t1 >= b1 + u5 - 1) {
      c3 = t1;
    }
  }
  const CharCell P1 = ReadPart(context, rest, L, L + 1 + b0, B);
  const CharCell P2 = ReadPart(context, rest, L, L + 1 + t0, B);
  if (context->cellCount >= kCellInsertLimit || InsertCharCell(context, rest) < 0) return kPeelStopped;
  CharCell P3{};
  int s3 = 0;
  if (c3 >= 0) {
    P3 = ReadPart(context, rest, L, L + 1 + c3, B);
    s3 = P3.confidence;
  }
  const CharCell* chosen = &P2;
  if (P1.confidence >= 75 && !Reads(P1, ":Ldr")) {
    chosen = (Reads(P1, "n") && c3 >= 0 && Reads(P3, "m") && s3 >= 51) ? &P3 : &P1;
  } else if (P2.confidence < 75 || Reads(P2, ":IVlr")) {
    if (c3 >= 0 && s3 > 25 && (Reads(P3, "MNm") || (Reads(P3, "W") && !Reads(P2, "y")))) {
      chosen = &P3;
    } else if (P2.confidence >= 25 && Reads(P2, "UVYy")) {
      chosen = &P2;
    } else if (Reads(P1, ")")) {
      chosen = &P2;
    } else if (Reads(P1, "ARh")) {
      chosen = &P1;
    } else if (P2.confidence <= P1.confidence && !Reads(P1, ":")) {
      chosen = &P1;
    } else {
      chosen = &P2;
    }
  }
  context->cells[rest] = *chosen;
  if (chosen == &P2) return t0 < b0 && b0 < t0 + u5 ? L + 1 + b0 : L + 1 + t0;
  return chosen->x1;
}

// Note 1, first notches close together: one notch of each kind cuts the cell
// once at the better column (and the peeling ends); otherwise the letter is
// cut at the second top or bottom notch when that reads surely, else at the
// first notch of the thinner stroke. Returns as PeelAtFarNotches.
int PeelAtNearNotches(const PeelRound& r) {
  RecognizerContext* context = r.context;
  const TextBox& B = r.B;
  const Profiles& pr = r.pr;
  const int L = r.L, rest = r.rest;
  const int t0 = r.t[0], b0 = r.b[0];
  if (r.tn == 1 && r.bn == 1) {
    const int lo = t0 < b0 ? t0 : b0, hi = t0 < b0 ? b0 : t0;
    const TextBox R{static_cast<int16_t>(L), B.x1, B.y0, B.y1};
    SplitCellAtBetterColumn(context, L + lo, L + hi, R, rest);
    return kPeelStopped;
  }
  if (context->cellCount >= kCellInsertLimit || InsertCharCell(context, rest) < 0) return kPeelStopped;
  const int c = std::abs(pr.D(b0) - pr.T(b0)) <= std::abs(pr.D(t0) - pr.T(t0)) ? b0 : t0;
  CharCell letter{};
  bool kept = false;
  if (r.tn >= 2) {
    letter = ReadPart(context, rest, L, L + 1 + r.t[1], B);
    kept = !IsUncertainCell(&letter) && !(Reads(letter, "d") && letter.confidence < 51);
  }
  if (!kept && r.bn >= 2) {
    letter = ReadPart(context, rest, L, L + 1 + r.b[1], B);
    kept = !IsUncertainCell(&letter);
  }
  if (!kept) letter = ReadPart(context, rest, L, L + 1 + c, B);
  context->cells[rest] = letter;
  return letter.x1;
}

enum class PeelNext { kStop, kNextRound, kFinal };

// Note 2: the rest rc, read again from column L, after a round that began with
// total notches: the peeling ends, goes on, or reads the rest a last time.
PeelNext JudgePeeledRest(RecognizerContext* context, const TextBox& B, int L, CharCell& rc, int total, int u5) {
  const int tn2 = context->glyphResult.profiles.topNotchCount;
  const int bn2 = context->glyphResult.profiles.bottomNotchCount;
  if (tn2 + bn2 >= total || !IsUncertainCell(&rc)) return PeelNext::kStop;
  if (rc.confidence < 26) return tn2 == 0 ? PeelNext::kFinal : PeelNext::kNextRound;
  if (tn2 == 1 && bn2 == 1) {
    if (Reads(rc, "HKX")) return PeelNext::kStop;
  } else if (tn2 == 0 || bn2 == 0) {
    return PeelNext::kStop;
  }
  if (tn2 == 2) {
    const GlyphProfiles& g = context->glyphResult.profiles;
    Profiles rp{&g, B.x1 - L - 1};
    int m = 0;
    for (int x = 0; x <= B.x1 - B.x0 - 2; ++x) {
      if (rp.D(x) > m) m = rp.D(x);
    }
    if (rp.T(g.topNotches[0]) > m / 2 && rp.T(g.topNotches[1]) > m / 2 && rp.D(g.bottomNotches[0]) >= m - u5) {
      Made(rc, 'm', 80);
      rc.x1 = B.x1;
      return PeelNext::kStop;
    }
  }
  return PeelNext::kNextRound;
}

// The last step: the rest from column L, cell at, is read; a poor rest is cut
// once more. No rest left: its cell is removed.
void ReadLastRest(RecognizerContext* context, const TextBox& B, int L, int at) {
  CharCell* cells = context->cells;
  if (L >= B.x1) {
    if (at < context->cellCount) RemoveCharCell(context, at);
    return;
  }
  CharCell& r = cells[at];
  SetBox(r, L, B.x1, B);
  ReadCell(context, &r, 0);
  if (r.confidence >= 25) return;
  const GlyphProfiles& g = context->glyphResult.profiles;
  const int n = g.topNotchCount > 0 ? g.topNotches[0] : (g.bottomNotchCount > 0 ? g.bottomNotches[0] : 0);
  const int m = B.x1 - L;
  const TextBox R2{static_cast<int16_t>(L), B.x1, B.y0, B.y1};
  if (n < m / 4 || n > 3 * m / 4) {
    if (g.topNotchCount + g.bottomNotchCount > 0) {
      const int before = context->cellCount;
      if (SplitAtProfileMinimum(context, R2, at, 0) != 1 && context->cellCount > before) {
        RemoveCharCell(context, at + 1);
        SetBox(cells[at], L, B.x1, B);
        ReadCell(context, &cells[at], 0);
      }
    }
  } else {
    SplitCellAtColumn(context, L + n + 1, R2, at);
  }
}

}  // namespace

/*
 * PeelTouchingLetters
 *   context   the recognizer context
 *   B         the cell's box before it was last read
 *   p         the cell
 * Notes:
 *   1. The first letter is cut at its first bottom or top notch (or a third
 *      notch for wide letters) and the reading that fits best is kept; the
 *      rest of the cell is read again and peeled further.
 *   2. Each round must lose notches; a round that does not, or a rest that
 *      reads well, ends the peeling (at most 16 letters).
 */
void PeelTouchingLetters(RecognizerContext* context, TextBox B, int p) {
  if (context == nullptr || context->cells == nullptr || p < 0 || p >= context->cellCount) return;
  CharCell* cells = context->cells;
  const int H = B.y1 - B.y0 - 1;
  if (H <= 0) return;
  const int u5 = H / 5, u10 = H / 10;
  int L = B.x0;
  int k = 0;
  for (int round = 0; round <= kMaxPeels; ++round) {
    const GlyphProfiles& prof = context->glyphResult.profiles;
    const int tn = prof.topNotchCount < kNotchSlots ? prof.topNotchCount : kNotchSlots;
    const int bn = prof.bottomNotchCount < kNotchSlots ? prof.bottomNotchCount : kNotchSlots;
    if (bn != 0 && tn != 0) {
      const Profiles pr{&prof, B.x1 - L - 1};
      int t[kNotchSlots], b[kNotchSlots];
      for (int i = 0; i < tn; ++i) t[i] = prof.topNotches[i];
      for (int i = 0; i < bn; ++i) b[i] = prof.bottomNotches[i];
      for (int i = 0; i < tn && i < bn; ++i) {
        const int tl = ValleyStart(pr, t[i]);
        if (std::abs(tl - b[i]) < std::abs(t[i] - b[i])) t[i] = tl;
        const int bl = PlateauStart(pr, b[i]);
        if (std::abs(bl - t[i]) < std::abs(b[i] - t[i])) b[i] = bl;
      }
      const int total = tn + bn;
      const PeelRound r{context, B, H, u5, u10, L, p + k, pr, t, b, tn, bn};
      int nextL = std::abs(t[0] - b[0]) >= u5 - 1 ? PeelAtFarNotches(r) : PeelAtNearNotches(r);
      if (nextL == kPeelStopped) return;
      if (nextL <= L) nextL = L + 1;
      L = nextL;
      CharCell& rest = cells[r.rest + 1];
      SetBox(rest, L, B.x1, B);
      ++k;
      ReadCell(context, &rest, 0);
      const PeelNext next = JudgePeeledRest(context, B, L, rest, total, u5);
      if (next == PeelNext::kStop) return;
      if (next == PeelNext::kNextRound) continue;
    }
    ReadLastRest(context, B, L, p + k);
    return;
  }
}

/*
 * SplitUncertainCell
 *   context   the recognizer context
 *   p         the cell
 *   P         the word's pitch
 * Notes:
 *   1. The cell is read whole first; its notch counts pick the splitter: no
 *      bottom notch the letter-shape splitter, no top notch the digit-shape
 *      splitter, one notch the one-cut rules, several the several-cut rules,
 *      then the profile minimum, the notch pairs and last the peeling.
 *   2. A narrow "Z", a well-formed "m" and wide letters no wider than the
 *      pitch are kept, with a confidence that marks them as checked.
 */
void SplitUncertainCell(RecognizerContext* context, int p, int P) {
  if (context == nullptr || context->cells == nullptr || p < 0 || p >= context->cellCount) return;
  CharCell* cells = context->cells;
  const TextBox B{cells[p].x0, cells[p].x1, cells[p].y0, cells[p].y1};
  const int W = B.x1 - B.x0;
  const int G = B.y1 - B.y0 - 1;
  ReadCell(context, &cells[p], 0);
  const GlyphProfiles& prof = context->glyphResult.profiles;
  if (W <= G && cells[p].code[0] == 'Z') {
    cells[p].confidence = 25;
    return;
  }
  const int tn = prof.topNotchCount, bn = prof.bottomNotchCount;
  if (tn == 0 && bn == 0) {
    if (cells[p].code[0] == 'L') SplitCellAtColumn(context, B.x1 - W / 4, B, p);
    return;
  }
  if (cells[p].code[0] == 'm' && tn == 2 && bn <= 1) {
    Profiles pr{&prof, W - 1};
    const int t0 = prof.topNotches[0], t1 = prof.topNotches[1];
    const bool plain = prof.leftNotchCount == 0 && prof.rightNotchCount == 0 && W <= 2 * P;
    if ((plain || W <= 3 * P / 2) && pr.T(t0) >= 2 * G / 3 && pr.T(t1) >= 2 * G / 3 && t0 < (W - 1) / 2 &&
        (W - 1) - t1 <= t1 - t0) {
      cells[p].confidence = 80;
      return;
    }
  }
  if (bn == 0) {
    SplitByLetterShape(context, B, p);
    return;
  }
  if (tn == 0) {
    if (SplitByDigitShape(context, B, p) >= 0) return;
  }
  if (prof.topNotchCount == 1 || prof.bottomNotchCount == 1) {
    if (SplitWithOneCut(context, B, p, P) > 0) return;
  }
  if (prof.topNotchCount >= 2 && prof.bottomNotchCount >= 2) {
    if (SplitWithSeveralCuts(context, B, p, P) > 0) return;
  }
  // The splitters above may have left the cell merged or unread: the last
  // splitters start again from the saved box.
  SetBox(cells[p], B.x0, B.x1, B);
  const CharCell saved = cells[p];
  const int before = context->cellCount;
  if (SplitAtProfileMinimum(context, B, p, P) == 1) return;
  if (context->cellCount > before) {
    RemoveCharCell(context, p + 1);
    cells[p] = saved;
    cells[p].x1 = B.x1;
  }
  ReadCell(context, &cells[p], 0);
  if (4 * W <= 5 * P && Reads(cells[p], "MWm")) {
    cells[p].confidence = 25;
    return;
  }
  if (context->glyphResult.profiles.topNotchCount == context->glyphResult.profiles.bottomNotchCount) {
    if (SplitAtPairedNotches(context, B, p) > 0) return;
  }
  PeelTouchingLetters(context, B, p);
}

namespace {

// The pieces of word numbered from cell cursor on; returns the cell after them.
int NumberPiecesFrom(TextWord* word, int cursor) {
  for (int p = 0; p < word->pieceCount && p < kPiecesPerWord; ++p) {
    word->pieces[p]->firstCell = cursor;
    cursor += word->pieces[p]->charCount;
  }
  return cursor;
}

// Notes 1 and 3: the narrow digits of a number entry (its cells start .. end
// - 1, entry of the line table) are confirmed at 75, and the three w opening
// a web address at 55, so that the splitters leave them alone.
void KeepNumbersAndWebPrefix(RecognizerContext* context, const TextWord* word, int entry, int start, int end) {
  CharCell* cells = context->cells;
  if (IsNumberField(word->fieldHint) ||
      IsNumberLikeRun(cells, start, end, context->lineTable.lineCharHeight[entry])) {
    for (int i = start; i < end; ++i) {
      CharCell& c = cells[i];
      if (c.confidence < 75 && c.x1 - c.x0 < 3 * (c.y1 - c.y0) / 4) c.confidence = 75;
    }
  }
  for (int i = start; i < end; ++i) {
    if (!OpensWebAddress(cells, start, end, i)) continue;
    for (int k = i; k < i + 3; ++k) {
      if (cells[k].confidence < 55) cells[k].confidence = 55;
    }
  }
}

// Note 1: the letters of a piece that reads as a dictionary word are
// confirmed at 75.
void KeepDictionaryWords(RecognizerContext* context, const TextWord* word) {
  CharCell* cells = context->cells;
  for (int p = 0; p < word->pieceCount && p < kPiecesPerWord; ++p) {
    const WordPiece* piece = word->pieces[p];
    const int n = piece->charCount;
    if (n < 4 || n > 19 || piece->firstCell + n > context->cellCount) continue;
    uint16_t codes[20];
    bool usable = true;
    for (int i = 0; i < n; ++i) {
      const CharCell& c = cells[piece->firstCell + i];
      if (c.confidence == 0 || (c.confidence < 25 && c.x1 - c.x0 > 2 * (c.y1 - c.y0))) usable = false;
      codes[i] = c.code[0];
    }
    if (usable && IsLatinDictionaryWord(&context->charModel, n, codes)) {
      for (int i = 0; i < n; ++i) {
        CharCell& c = cells[piece->firstCell + i];
        if (c.confidence < 76) c.confidence = 75;
      }
    }
  }
}

// Note 2: the average width of the certain, ordinary-width cells start .. end
// - 1, or -1 when there is none.
int AverageCertainWidth(const CharCell* cells, int start, int end) {
  int counted = 0, sum = 0;
  for (int i = start; i < end; ++i) {
    const CharCell& c = cells[i];
    if (IsUncertainCode(c.confidence, c.code[0]) || AverageExcluded(c)) continue;
    ++counted;
    sum += c.x1 - c.x0;
  }
  return counted == 0 ? -1 : sum / counted;
}

// Notes 3, 5 and 7: of the n cells of a piece from cell at (lastPiece: the
// word's last), in the entry start .. end - 1, those to be split are marked.
// Returns the pitch they are split at (the other cells' mean width, else
// average), or -1 when none is marked.
int MarkCellsToSplit(RecognizerContext* context, bool lastPiece, int start, int end, int at, int n, int average,
                     bool* marked) {
  CharCell* cells = context->cells;
  int c2 = 0, s2 = 0;
  bool any = false;
  for (int i = 0; i < n && at + i < context->cellCount; ++i) {
    const CharCell& c = cells[at + i];
    if (!lastPiece && i + 3 < n && at + i + 3 < context->cellCount && Reads(c, "wW") && Reads(cells[at + i + 1], "wW") &&
        Reads(cells[at + i + 2], "wW") && Reads(cells[at + i + 3], ".,")) {
      for (int j = 0; j < 4; ++j) cells[at + i + j].confidence = 75;
      i += 3;
      continue;
    }
    if (c.code[0] == 0 && c.count == 0 && ReadUnreadLetterCell(context, start, end, at + i) == 1) {
      continue;
    }
    if (IsUncertainCode(c.confidence, c.code[0]) && !InChineseLabel(cells, start, end, at + i)) {
      marked[i] = true;
      any = true;
      continue;
    }
    if (PitchExcluded(c)) continue;
    ++c2;
    s2 += c.x1 - c.x0;
  }
  if (!any) return -1;
  const int pitch = c2 > 1 ? s2 / c2 : s2;
  return pitch == 0 ? average : pitch;
}

// Note 6: the marked cells of piece, from cell at, are split at pitch; a
// fairly read m or w whose parts read worse is put back whole.
void SplitMarkedCells(RecognizerContext* context, WordPiece* piece, int at, int n, const bool* marked, int pitch) {
  int shift = 0;
  for (int i = 0; i < n; ++i) {
    if (!marked[i]) continue;
    if (piece->charCount >= kMaxSplitPieceCells) break;
    const int before = context->cellCount;
    const CharCell whole = context->cells[at + i + shift];
    SplitUncertainCell(context, at + i + shift, pitch);
    KeepWideLetterOverWeakerParts(context, at + i + shift, context->cellCount - before, whole);
    const int grown = context->cellCount - before;
    shift += grown;
    piece->charCount += grown;
  }
}

// The uncertain cells of word's pieces, the entry start .. end - 1, are
// split, the pieces numbered again from start. Returns the cell after the
// entry; *full when the cell table filled up (the walk ends).
int SplitUncertainCells(RecognizerContext* context, TextWord* word, int start, int end, int average, bool* full) {
  int at = start;
  *full = false;
  for (int p = 0; p < word->pieceCount && p < kPiecesPerWord && !*full; ++p) {
    WordPiece* piece = word->pieces[p];
    piece->firstCell = at;
    bool marked[kMarkSlots] = {};
    const int n = piece->charCount < kMarkSlots ? piece->charCount : kMarkSlots;
    const int pitch = MarkCellsToSplit(context, p == word->pieceCount - 1, start, end, at, n, average, marked);
    if (pitch >= 0) SplitMarkedCells(context, piece, at, n, marked, pitch);
    at += piece->charCount;
    if (context->cellCount > kCellInsertLimit - 1) *full = true;
  }
  return at;
}

}  // namespace

/*
 * ResegmentLatinWords
 *   context   the recognizer context (the current block's lines and cells)
 * Returns 1, or -1 when it stopped at the cell table's limit.
 * Notes:
 *   1. Phone-number words and words that read as numbers keep their narrow
 *      digits (confidence 75), and dictionary words their letters, so that
 *      the splitters leave them alone.
 *   2. A word none of whose cells is a certain, ordinary-width reading is
 *      dropped: every cell gets code 0 and confidence 0.
 *   3. The three w of a web address before its full stop are taken as read:
 *      in a piece before the last, and, before the contour re-cutting, when
 *      they open the word or its value after a colon and are evenly wide.
 *   4. Entries split off at labels stand before the word; they are passed
 *      over. A block holds at most 96 entries: the walk ends there.
 *   5. A weak or unread cell of a Chinese label before the colon (beside a
 *      cell read as a Chinese character and about as wide) is not cut into
 *      letters: the label repairs read it later.
 *   6. A fairly read m or w cut into parts that read worse on average is
 *      put back whole.
 *   7. An unread cell a letter wide with the shape of a small or descender
 *      letter takes that letter (ReadUnreadLetterCell) instead of being
 *      cut: a letter the classifier placed nowhere is not two letters.
 */
int ResegmentLatinWords(RecognizerContext* context) {
  if (context == nullptr || context->cells == nullptr) return -1;
  CharCell* cells = context->cells;
  LineTable& table = context->lineTable;
  table.curLine = 0;
  int cursor = 0;
  for (int l = 0; l < context->textLineCount && l < kTextLineSlots; ++l) {
    TextLine* line = context->textLines[l];
    if (line == nullptr) continue;
    for (int g = 0; g < line->wordCount && g < kWordsPerLine; ++g) {
      TextWord* word = line->words[g];
      const int entry = table.curLine;
      if (word == nullptr || entry < 0 || entry >= kMaxLineEntries) return 1;
      const int start = cursor;
      table.lineStart[entry] = cursor;
      cursor = NumberPiecesFrom(word, cursor);
      table.lineStart[entry + 1] = cursor;
      const bool latin = word->pieceCount > 0 && table.lineIsCjk[entry] == 0 && word->y1 - word->y0 <= word->x1 - word->x0;
      if (!latin) {
        table.curLine = entry + 1;
        continue;
      }
      int end = cursor < context->cellCount ? cursor : context->cellCount;
      KeepNumbersAndWebPrefix(context, word, entry, start, end);
      SplitTouchingCells(context, word, start);
      if (word->pieceCount <= 0) {
        table.lineStart[entry + 1] = start;
        cursor = start;
        table.curLine = entry + 1;
        continue;
      }
      cursor = NumberPiecesFrom(word, start);
      end = cursor < context->cellCount ? cursor : context->cellCount;
      KeepDictionaryWords(context, word);
      const int average = AverageCertainWidth(cells, start, end);
      if (average < 0) {  // note 2
        for (int i = start; i < end; ++i) {
          cells[i].code[0] = 0;
          cells[i].confidence = 0;
        }
        table.lineStart[entry + 1] = cursor;
        table.curLine = entry + 1;
        continue;
      }
      bool full = false;
      cursor = SplitUncertainCells(context, word, start, end, average, &full);
      table.lineStart[entry + 1] = cursor;
      if (full) return -1;
      const int r = SplitLineAtLabels(context);
      if (r >= 2) {
        table.curLine = entry + r;
        g += r - 1;
        continue;
      }
      if (word->fieldHint == kNoFieldHint && HasUsStateAndZip(word, cells, start)) word->fieldHint = kHintAddress;
      table.curLine = entry + 1;
    }
  }
  return 1;
}

}  // namespace engine
