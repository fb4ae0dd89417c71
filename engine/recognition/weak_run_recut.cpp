// Runs of weak Latin cells cut again where the classifier reads them best.
//
//   int  RecutWeakLetterRuns()

#include "engine/recognition/weak_run_recut.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/image/box_lookup.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/line_table.h"

namespace engine {

namespace {

// A Latin cell read under this confidence is weak.
constexpr int kWeakConfidence = 50;
// Every part of a new cut must read at least this well.
constexpr int kFairPart = 45;
// The new cut's width-weighted mean confidence must beat the old one's by this.
constexpr int kMeanGain = 12;
// The digits beside a hyphen cut off one must read at least this well.
constexpr int kFairDigit = 60;
constexpr int kMaxRunCells = 6;
constexpr int kMaxNodes = 16;  // the run's two ends and its cut candidates

struct Cut {
  int leftEnd;     // x1 of the part before the cut
  int rightStart;  // x0 of the part after it
  bool present;    // an edge of the present cells
};

struct Part {
  CharCell cell;
  bool fits;  // read as a letter or digit, or a stop or hyphen in its place
  int score;  // confidence times inner width; -1 when not fair or not fitting
};

bool RunCellUnread(const CharCell& c) { return c.code[0] == 0; }
bool WeakRunCell(const CharCell& c) { return RunCellUnread(c) || (IsLatinOrDigit(c.code[0]) && c.confidence < kWeakConfidence); }
bool RunJoinable(const CharCell& c) { return RunCellUnread(c) || IsLatinOrDigit(c.code[0]); }
bool RunTouching(const CharCell& a, const CharCell& b) { return b.x0 - a.x1 <= 1; }
// A neighbour of the run joins it when it is a letter touching it, or any
// Latin reading that shares an edge with it (a serif's hook read as a comma).
bool JoinsRun(const CharCell& run, const CharCell& c, bool after) {
  const int gap = after ? c.x0 - run.x1 : run.x0 - c.x1;
  if (RunJoinable(c)) return gap <= 1;
  return c.code[0] < 128 && gap <= 0;
}

// Whether part p of a run whose foot is base and height h reads as a letter
// or digit, or as a stop on the foot or a hyphen off it, no taller than a
// third of the height (y grows upwards). The mark reader takes a short
// hyphen for a stop by its shape: a flat "stop" standing off the foot is
// read as the hyphen here.
bool FitsRun(CharCell& p, int base, int h) {
  const uint16_t c = p.code[0];
  if (IsLatinOrDigit(c)) return true;
  if (c != '.' && c != '-') return false;
  if (3 * (p.y1 - p.y0) > h) return false;
  const bool raised = 5 * (p.y0 - base) >= h;
  if (c == '.' && raised && p.y1 - p.y0 <= p.x1 - p.x0) {
    p.code[0] = '-';
    return true;
  }
  return c == '.' ? 3 * (p.y1 - base) <= h : raised;
}

// Adds cut c to the list sorted by place; a cut within two columns of one
// listed is dropped unless it is a present edge (which then replaces it).
bool AddRunCut(Cut* cuts, int* n, const Cut& c) {
  for (int k = 0; k < *n; ++k) {
    if (c.leftEnd - cuts[k].leftEnd <= 2 && cuts[k].leftEnd - c.leftEnd <= 2) {
      if (c.present && !cuts[k].present) cuts[k] = c;
      return true;
    }
  }
  if (*n >= kMaxNodes - 2) return false;
  int at = *n;
  while (at > 0 && cuts[at - 1].leftEnd > c.leftEnd) {
    cuts[at] = cuts[at - 1];
    --at;
  }
  cuts[at] = c;
  ++*n;
  return true;
}

// The cut candidates inside whole: the present cell edges of cells a .. b,
// the blank gaps, and the columns of least ink (no more than a quarter of
// the height h inked, fewer than on both sides), all at least minWidth from
// the run's ends. Returns their number, or -1 when there are too many.
int FindRunCuts(const RecognizerContext* context, const CharCell* cells, int a, int b, const CharCell& whole, int h,
             int minWidth, Cut* cuts) {
  int n = 0;
  for (int k = a + 1; k <= b; ++k) {
    if (!AddRunCut(cuts, &n, Cut{cells[k - 1].x1, cells[k].x0, true})) return -1;
  }
  const int lo = whole.x0 + minWidth + 1, hi = whole.x1 - minWidth - 1;
  const int limit = std::max(2, h / 4);
  int x = lo;
  while (x <= hi) {
    const int v = CurrentBlockColumnInk(context, x, whole.y0, whole.y1);
    int e = x;
    while (e + 1 <= hi && CurrentBlockColumnInk(context, e + 1, whole.y0, whole.y1) == v) ++e;
    if (v == 0) {
      if (!AddRunCut(cuts, &n, Cut{x, e, false})) return -1;
    } else if (v <= limit && CurrentBlockColumnInk(context, x - 1, whole.y0, whole.y1) > v &&
               CurrentBlockColumnInk(context, e + 1, whole.y0, whole.y1) > v) {
      const int m = (x + e) / 2;
      if (!AddRunCut(cuts, &n, Cut{m, m, false})) return -1;
    }
    x = e + 1;
  }
  return n;
}

// The best way through the nodes (the run's start, the cuts, its end): the
// parts whose confidence times width sums highest. Fills path with the node
// numbers from 0 to n - 1 and returns their count.
int BestRunPath(Part parts[kMaxNodes][kMaxNodes], int n, int* path) {
  int best[kMaxNodes], from[kMaxNodes];
  best[0] = 0;
  from[0] = -1;
  for (int j = 1; j < n; ++j) {
    best[j] = -1;
    from[j] = -1;
    for (int i = 0; i < j; ++i) {
      if (best[i] < 0 || parts[i][j].score < 0) continue;
      const int s = best[i] + parts[i][j].score;
      if (s > best[j]) {
        best[j] = s;
        from[j] = i;
      }
    }
  }
  if (best[n - 1] < 0) return 0;
  int reversed[kMaxNodes], count = 0;
  for (int j = n - 1; j >= 0; j = from[j]) reversed[count++] = j;
  for (int k = 0; k < count; ++k) path[k] = reversed[count - 1 - k];
  return count;
}

// Whether the parts along path read as one letter two times or more (either
// case), a stop or hyphen at most closing them: the parts that read so
// strongly are most likely right (www); other mixtures, and thin letters
// (f i j l r t), are the classifier's guesses on slices of ink.
bool OneLetterRepeated(Part parts[kMaxNodes][kMaxNodes], const int* path, int count) {
  uint16_t letter = 0;
  int letters = 0;
  for (int k = 0; k + 1 < count; ++k) {
    const uint16_t c = parts[path[k]][path[k + 1]].cell.code[0];
    if (!IsLatinLetter(c)) {
      if (k + 2 != count) return false;
      continue;
    }
    const uint16_t lower = IsUpperLatin(c) ? static_cast<uint16_t>(c + 32) : c;
    if ((letters > 0 && lower != letter) || IsIn(lower, "fijlrt")) return false;
    letter = lower;
    ++letters;
  }
  return letters >= 2;
}

// Whether the parts along path are digits with one hyphen among them and
// the present cells of a .. b read no hyphen: a hyphen touching a digit
// and read with part of it as another digit (652-8436 read 65248436).
bool HyphenCutFromDigits(Part parts[kMaxNodes][kMaxNodes], const int* path, int count, const CharCell* cells, int a,
                         int b) {
  for (int k = a; k <= b; ++k) {
    if (cells[k].code[0] == '-') return false;
  }
  int hyphens = 0, digits = 0;
  for (int k = 0; k + 1 < count; ++k) {
    const CharCell& c = parts[path[k]][path[k + 1]].cell;
    if (c.code[0] == '-') {
      ++hyphens;
    } else if (IsDigit(c.code[0]) && c.confidence >= kFairDigit) {
      ++digits;
    } else {
      return false;
    }
  }
  return hyphens == 1 && digits >= 1;
}

// Whether the run could hold a kept cut: two wide letters' room for a
// repeated letter, or a digit read among its cells for a hyphen cut off one.
bool RoomForAKeptCut(const CharCell* cells, int a, int b, const CharCell& whole, int h) {
  if (2 * (whole.x1 - whole.x0) >= 3 * h) return true;
  for (int k = a; k <= b; ++k) {
    if (IsDigit(cells[k].code[0])) return true;
  }
  return false;
}

// Width-weighted mean confidence of the parts along path.
int RunPathMean(Part parts[kMaxNodes][kMaxNodes], const int* path, int count) {
  int score = 0, width = 0;
  for (int k = 0; k + 1 < count; ++k) {
    const Part& p = parts[path[k]][path[k + 1]];
    const int w = p.cell.x1 - p.cell.x0 - 1;
    if (p.score < 0 || w <= 0) return 0;
    score += p.score;
    width += w;
  }
  return width > 0 ? score / width : 0;
}

// Cells a .. b of piece (entry end *end) replaced by the parts along path.
// Returns the cells inserted less those removed, or 0 when the table is full.
int ReplaceRunCells(RecognizerContext* context, WordPiece* piece, int a, int b, Part parts[kMaxNodes][kMaxNodes],
                    const int* path, int count, int* end) {
  const int had = b - a + 1, want = count - 1;
  if (want > had && (piece->charCount + want - had > kBoxesPerPiece ||
                     context->cellCount + want - had >= kCellInsertLimit)) {
    return 0;
  }
  for (int k = had; k < want; ++k) {
    if (InsertCharCell(context, a) != 1) return 0;
    ++piece->charCount;
    ++*end;
  }
  for (int k = want; k < had; ++k) {
    if (RemoveCharCell(context, a) != 1) return 0;
    --piece->charCount;
    --*end;
  }
  for (int k = 0; k < want; ++k) context->cells[a + k] = parts[path[k]][path[k + 1]].cell;
  return want - had;
}

}  // namespace

/*
 * RecutWeakLetterRuns
 *   context   the recognizer context (cells, blocks, the entry's height)
 *   word      the entry's TextWord (its pieces own the entry's cells)
 *   first     the entry's first cell
 *   end       the cell after the entry
 * Returns the cells inserted or removed.
 * Notes:
 *   1. A run is a row of touching cells of one piece, Latin or unread, that
 *      holds a weak cell (unread, or under 50): the weak cells with one
 *      touching neighbour on each side, at most six cells.
 *      A lone weak cell is a run when it is three quarters of the line's
 *      height wide or more (two letters may touch in it).
 *   2. Its cut candidates are the present cell edges, the blank gaps inside
 *      it and the columns where its ink thins to a local least of at most a
 *      quarter of the height: serifs that touch join there.
 *   3. Every part between two candidates that is at least a stroke and at
 *      most 8/5 heights wide is read; the cuts whose parts' confidences,
 *      each weighted by its width, sum highest win (a confident thin part
 *      cannot carry a weak wide one).
 *   4. They are taken when they differ from the present edges and every
 *      part reads as a letter, digit, stop or hyphen at least fairly (45),
 *      and either the parts read as one letter repeated (www; not a thin
 *      letter, the classifier's usual guess on a slice of ink) with a
 *      width-weighted mean confidence 12 over the present cells' (read the
 *      same way), or they are digits (60 or more) with one hyphen cut off
 *      them, where the present cells read none, at no lower a mean: a short
 *      flat mark standing off the foot stays a hyphen, not part of a digit.
 */
int RecutWeakLetterRuns(RecognizerContext* context, TextWord* word, int first, int end) {
  if (context == nullptr || word == nullptr || context->cells == nullptr || first < 0) return 0;
  end = std::min(end, context->cellCount);
  CharCell* cells = context->cells;
  const int L = context->lineTable.curLine;
  const int lineHeight = (L >= 0 && L < kLineEntrySlots) ? context->lineTable.lineCharHeight[L] : 0;
  int changed = 0;
  Part parts[kMaxNodes][kMaxNodes];
  for (int i = first; i < end; ++i) {
    if (!WeakRunCell(cells[i])) continue;
    WordPiece* piece = PieceOfCell(word, first, i);
    if (piece == nullptr) continue;
    int b = i;
    while (b + 1 < end && b - i + 1 < kMaxRunCells && WeakRunCell(cells[b + 1]) && RunTouching(cells[b], cells[b + 1]) &&
           PieceOfCell(word, first, b + 1) == piece) {
      ++b;
    }
    int a = i;
    if (a > first && JoinsRun(cells[a], cells[a - 1], false) && PieceOfCell(word, first, a - 1) == piece &&
        b - a + 1 < kMaxRunCells) {
      --a;
    }
    if (b + 1 < end && JoinsRun(cells[b], cells[b + 1], true) && PieceOfCell(word, first, b + 1) == piece &&
        b - a + 1 < kMaxRunCells) {
      ++b;
    }
    const int next = b;
    if (b == a && !RunCellUnread(cells[a]) && 4 * (cells[a].x1 - cells[a].x0) < 3 * lineHeight) {
      i = next;
      continue;
    }
    CharCell whole = cells[a];
    whole.x1 = cells[b].x1;
    for (int k = a; k <= b; ++k) {
      whole.y0 = static_cast<int16_t>(std::min(whole.y0, cells[k].y0));
      whole.y1 = static_cast<int16_t>(std::max(whole.y1, cells[k].y1));
    }
    const int h = std::max(whole.y1 - whole.y0 - 1, lineHeight);
    // Only two kinds of cut are kept; a run with room for neither is not
    // read part by part.
    if (h < 10 || !RoomForAKeptCut(cells, a, b, whole, h) || FindBlockOfCell(context, &whole) != 1) {
      i = next;
      continue;
    }
    const int minWidth = std::max(2, h / 5), maxWidth = (6 * h) / 5;
    Cut cuts[kMaxNodes];
    const int nc = FindRunCuts(context, cells, a, b, whole, h, minWidth, cuts);
    if (nc < 0) {
      i = next;
      continue;
    }
    // Nodes: the run's start, the cuts, the run's end.
    Cut nodes[kMaxNodes];
    nodes[0] = Cut{whole.x0, whole.x0, true};
    for (int k = 0; k < nc; ++k) nodes[k + 1] = cuts[k];
    nodes[nc + 1] = Cut{whole.x1, whole.x1, true};
    const int n = nc + 2;
    for (int u = 0; u < n; ++u) {
      for (int v = u + 1; v < n; ++v) {
        Part& p = parts[u][v];
        p.score = -1;
        p.fits = false;
        const int x0 = nodes[u].rightStart, x1 = nodes[v].leftEnd;
        const int w = x1 - x0 - 1;
        if (w < minWidth || w > maxWidth) continue;
        p.cell = whole;
        p.cell.x0 = static_cast<int16_t>(x0);
        p.cell.x1 = static_cast<int16_t>(x1);
        ReadCell(context, &p.cell, 0);
        p.fits = FitsRun(p.cell, whole.y0, h);
        p.score = p.fits && p.cell.confidence >= kFairPart ? p.cell.confidence * w : -1;
      }
    }
    int path[kMaxNodes];
    const int count = BestRunPath(parts, n, path);
    bool fair = count >= 2;
    bool same = true;
    for (int k = 1; k + 1 < count; ++k) same = same && nodes[path[k]].present;
    same = same && count - 2 == b - a;
    for (int k = 0; k + 1 < count && fair; ++k) {
      const Part& p = parts[path[k]][path[k + 1]];
      fair = p.score > 0;
    }
    const bool repeated = fair && OneLetterRepeated(parts, path, count);
    const bool hyphen = fair && !repeated && HyphenCutFromDigits(parts, path, count, cells, a, b);
    if (!fair || same || !(repeated || hyphen)) {
      i = next;
      continue;
    }
    // The present cells read the same way, for the comparison of note 4.
    int present[kMaxNodes], pc = 0;
    for (int k = 0; k < n; ++k) {
      if (nodes[k].present) present[pc++] = k;
    }
    bool presentValid = pc == b - a + 2;
    int presentScore = 0, presentWidth = 0;
    for (int k = 0; k + 1 < pc && presentValid; ++k) {
      const Part& p = parts[present[k]][present[k + 1]];
      const int w = nodes[present[k + 1]].leftEnd - nodes[present[k]].rightStart - 1;
      presentScore += p.fits && w > 0 ? p.cell.confidence * w : 0;
      presentWidth += std::max(w, 0);
    }
    const int presentMean = presentWidth > 0 ? presentScore / presentWidth : 0;
    if (RunPathMean(parts, path, count) < presentMean + (repeated ? kMeanGain : 0)) {
      i = next;
      continue;
    }
    const int grown = ReplaceRunCells(context, piece, a, b, parts, path, count, &end);
    changed += grown < 0 ? -grown : grown;
    i = b + grown;
  }
  return changed;
}

}  // namespace engine
