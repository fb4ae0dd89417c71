// char_boxes.cpp: character boxes of one run into a TextWord.
//
//   GroupLineBoxes      copy the run and build its word
//   MergeBrokenBoxes    join the halves of broken characters
//   BuildWordPieces     accept boxes, word-gap threshold, WordPieces
//   SplitWordByHeight   split the word where the character size changes
//   SplitWordOff        move a word's last pieces into a new word
//
// For a box, w = x1 - x0 and h = y1 - y0 (exclusive boxes). Every array of the
// LineSet has a fixed capacity; a step that would pass one fails with -1
// before it writes.

#include "engine/image/char_boxes.h"

#include <cstdlib>

namespace engine {

namespace {

int W(const TextBox& b) { return b.x1 - b.x0; }
int H(const TextBox& b) { return b.y1 - b.y0; }
int Mid(const TextBox& b) { return (b.y0 + b.y1) / 2; }
bool OverlapRows(const TextBox& a, const TextBox& b) { return a.y0 < b.y1 && b.y0 < a.y1; }

void Union(TextBox* a, const TextBox& b) {
  if (b.x0 < a->x0) a->x0 = b.x0;
  if (b.x1 > a->x1) a->x1 = b.x1;
  if (b.y0 < a->y0) a->y0 = b.y0;
  if (b.y1 > a->y1) a->y1 = b.y1;
}

void RemoveBoxes(TextBox* b, int* n, int at, int count) {
  for (int i = at; i + count < *n; ++i) b[i] = b[i + count];
  *n -= count;
}

// Gap before box i plus one (fallback for the first box).
int GapBefore(const TextBox* b, int i, int fallback) { return i > 0 ? b[i].x0 - b[i - 1].x1 + 1 : fallback; }
// Gap after box i plus one (fallback for the last box).
int GapAfter(const TextBox* b, int n, int i, int fallback) {
  return i + 1 < n ? b[i + 1].x0 - b[i].x1 + 1 : fallback;
}

}  // namespace

/*
 * MergeBrokenBoxes
 *   boxes  a horizontal run, left to right, merged in place
 *   count  in/out
 * Returns 1; -1 when no box gives line statistics or nothing usable remains.
 * Notes:
 *   1. H is the line's height from the boxes that are not tall and thin, o the
 *      mean width of the regular (character-sized) boxes; two or three narrow
 *      pieces no wider together than a character plus H/4 (t) with gaps that
 *      are small against their neighbours' are one broken character.
 *   2. Merges that would give a flat box (lower than 3H/4 and wider than 1.5
 *      times its height) or a box much taller than wide are refused.
 *   3. After a merge the walk steps back one box, so the merged box can join
 *      its left neighbour too.
 */
int MergeBrokenBoxes(TextBox* b, int* count) {
  if (b == nullptr || count == nullptr) return -1;
  int n = *count;
  if (n <= 0) return -1;
  int Hmax = 0, Ymax = 0, Ymin = 0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const int w = W(b[i]), h = H(b[i]);
    if (2 * (w - 1) < h - 1) continue;
    if (h - 1 > Hmax) Hmax = h - 1;
    if (!any || b[i].y1 > Ymax) Ymax = b[i].y1;
    if (!any || b[i].y0 < Ymin) Ymin = b[i].y0;
    any = true;
  }
  if (!any || Ymax == 0) return -1;
  int regular = 0, regularWidth = 0, narrow = 0;
  for (int i = 0; i < n; ++i) {
    const int w = W(b[i]), h = H(b[i]);
    if ((h - 1) / 2 >= w - 1) ++narrow;
    const bool spans = b[i].y0 - Ymin < Hmax / 4 && Ymax - b[i].y1 < Hmax / 4;
    const bool sized = 2 * (h - 1) >= w && h > 3 * Hmax / 4 && (h - 1) / 2 < w - 1;
    if (2 * Hmax >= w && w - 1 > Hmax / 2 && (spans || sized)) {
      ++regular;
      regularWidth += w - 1;
    }
  }
  const int o = (regular > 0 && 4 * narrow <= 3 * n) ? regularWidth / regular : Hmax / 2;
  const int v = Hmax / 8;
  const int u = 3 * Hmax / 4;
  const int t = Hmax / 4 + o;

  // First pass: pairs and triples of touching or nearly touching pieces.
  for (int A = 0; A + 1 < n; ++A) {
    const int g = b[A + 1].x0 - b[A].x1;
    const int P = b[A + 1].x1 - b[A].x0;
    if (!(g >= -1 && g < 2 * W(b[A]) && g < 2 * W(b[A + 1]))) continue;
    const int G = GapBefore(b, A, Hmax);
    if (A + 2 < n && b[A + 2].x1 - b[A].x0 < t) {
      const int g2 = b[A + 2].x0 - b[A + 1].x1;
      const int after = GapAfter(b, n, A + 2, 0);
      const bool last = A + 3 >= n;
      const bool small = P < o && b[A + 2].x1 - b[A + 1].x0 < o;
      const bool tight = 4 * (g + 1) < G && 4 * (g2 + 1) < G && (last || (4 * (g + 1) < after && 4 * (g2 + 1) < after));
      if (small || tight) {
        TextBox m = b[A];
        Union(&m, b[A + 1]);
        Union(&m, b[A + 2]);
        const int L = H(m);
        if (!(L < u && 3 * L < 2 * (W(m) - 1))) {
          b[A] = m;
          RemoveBoxes(b, &n, A + 1, 2);
          A = A > 0 ? A - 2 : -1;
          continue;
        }
      }
    }
    const int F = GapAfter(b, n, A + 1, Hmax);
    if (P <= t && (b[A + 1].y1 > 2 * b[A].y1 - b[A].y0 || F >= P) && g < v && g < G && g < F) {
      TextBox m = b[A];
      Union(&m, b[A + 1]);
      const int K = H(m);
      const bool flat = K < u && 3 * K < 2 * (P - 1);
      const bool tall = 2 * K > 3 * (P - 1);
      if (!flat && !tall) {
        b[A] = m;
        RemoveBoxes(b, &n, A + 1, 1);
        A = A > 0 ? A - 2 : -1;
      }
    }
  }

  // Second pass: a piece hanging below the middle of its right neighbour.
  for (int i = 0; i + 1 < n;) {
    if (b[i + 1].x0 < b[i].x1) {
      ++i;
      continue;
    }
    const int g = b[i + 1].x0 - b[i].x1;
    const int P = b[i + 1].x1 - b[i].x0;
    const int C = i > 0 ? b[i].x0 - b[i - 1].x1 : Hmax;
    const bool lastPair = i + 2 >= n;
    const int N = lastPair ? Hmax : b[i + 2].x0 - b[i + 1].x1;
    const bool candidate = P <= t || (i == 0 && g < N / 4) || ((g < N / 4 || lastPair) && g < C / 4);
    if (candidate && Mid(b[i + 1]) < b[i].y1) {
      bool alone = b[i + 1].y1 < b[i].y0 + 3 * H(b[i]) / 4 || C < g || g > v || N < g;
      if (!alone && i > 0) {
        const int e = W(b[i - 1]) - 1;
        if (5 * e / 4 < P && e > 3 * o / 4) alone = true;
      }
      if (!alone) {
        TextBox m = b[i];
        Union(&m, b[i + 1]);
        const int I = H(m);
        if (3 * (P - 1) >= 2 * I && ((P - 1 <= t && I >= u) || 3 * I >= 2 * (P - 1))) {
          b[i] = m;
          RemoveBoxes(b, &n, i + 1, 1);
          continue;
        }
      }
    }
    ++i;
  }
  *count = n;
  if (n <= 0) return -1;
  if (n > 1 || 2 * H(b[0]) >= W(b[0])) return 1;
  return -1;
}

namespace {

// Word-gap threshold T of a word whose box has inner height D0 (at most 60)
// from the gaps between its steady accepted boxes.
int WordGapThreshold(const TextBox* a, int n, int D0) {
  const int E = D0 / 2;
  uint8_t hist[32] = {};
  auto steady = [&](int i) {
    if (H(a[i]) < 13) return false;
    for (int d = -1; d <= 1; d += 2) {
      const int j = i + d;
      if (j < 0 || j >= n) continue;
      if (2 * H(a[i]) >= H(a[j]) && a[i].y1 >= Mid(a[j])) return true;
    }
    return false;
  };
  int k = 0;
  for (int i = 1; i < n; ++i) {
    if (!steady(i) || !steady(i - 1) || !OverlapRows(a[i], a[i - 1])) continue;
    const int g = a[i].x0 - a[i - 1].x1;
    if (g < 0) continue;
    ++hist[g < E ? g : E];
    ++k;
  }
  int T = 0;
  if (k < 2) {
    T = D0;
  } else {
    auto bin = [&](int b) { return b >= 0 && b <= 31 ? hist[b] : 0; };
    int remembered = -1;
    int sum = 0;
    for (int b = E - 1; b >= D0 / 10 + 1; --b) {
      sum += bin(b);
      if (sum > k / 3) break;
      if (sum >= k / 10 && sum >= 1 && bin(b) == 0 && bin(b - 1) == 0 && bin(b - 2) == 0) remembered = b;
    }
    if (remembered >= 0) {
      T = remembered;
    } else if (D0 < 2) {
      T = D0 / 4;
    } else {
      T = D0 / 4;
      int total = 0;
      for (int b = 0; b < E; ++b) {
        total += bin(b);
        if (total == k) {
          T = b + 1;
          break;
        }
        if (4 * total >= 3 * k && bin(b) == 0 && b > D0 / 8) {
          T = b;
          break;
        }
        if (2 * total > k && bin(b) == 0 && bin(b + 1) == 0 && b > D0 / 8) {
          T = b;
          break;
        }
      }
    }
  }
  if (T >= 25) T = D0 / 4;
  return T;
}

// True when box s is much smaller than box p.
bool MuchSmaller(const TextBox& s, const TextBox& p) { return 2 * H(s) < H(p) || s.y1 < Mid(p); }

}  // namespace

/*
 * BuildWordPieces
 *   set    the LineSet; words[wordCount] is built from groupBoxes
 *   count  boxes in groupBoxes
 * Returns 1; -1 when broken-box merging leaves nothing, fewer than two boxes
 * are accepted, a run passes 40 boxes, a word needs more than 40 pieces, a run
 * runs backward, the accepted boxes or the piece pool are full, or more than
 * 180 pieces are in use on the page.
 * Notes:
 *   1. Acceptance drops flat strokes, hair lines and boxes too large for a
 *      character (over 192 rows or 600 columns).
 *   2. The word gap T comes from a histogram of the gaps between steady boxes:
 *      the first empty stretch of bins above the character gaps, else the
 *      point where most gaps are counted, capped at a quarter of the height.
 *   3. A mark much lower than its neighbours (a dot, a comma) is a piece of its
 *      own, so that the first pass reads it alone.
 *   4. The pool's end is guarded piece by piece: a word begun near the end of
 *      the 200 pieces fails before it takes one past the pool; a failed word
 *      gives back the pieces it took.
 */
int BuildWordPieces(LineSet* set, int count) {
  if (set == nullptr || set->words == nullptr || set->groupBoxes == nullptr || set->acceptedBoxes == nullptr)
    return -5;
  if (set->wordCount < 0 || set->wordCount >= kTextWordSlots || count <= 0 || count > kMaxRunBoxes) return -1;
  TextBox* g = set->groupBoxes;
  TextWord* word = &set->words[set->wordCount];
  *word = TextWord{};
  word->fieldHint = kNoFieldHint;
  word->x0 = g[0].x0;
  word->x1 = g[count - 1].x1;
  word->y0 = g[0].y0;
  word->y1 = g[0].y1;
  for (int i = 1; i < count; ++i) {
    if (g[i].y0 < word->y0) word->y0 = g[i].y0;
    if (g[i].y1 > word->y1) word->y1 = g[i].y1;
  }
  if (word->x1 - word->x0 - 1 >= word->y1 - word->y0) {
    if (MergeBrokenBoxes(g, &count) < 0) return -1;
  }

  const int start = set->wordBoxStart[set->wordCount];
  if (start < 0 || start > kLineBoxSlots) return -1;
  int end = start;
  for (int i = 0; i < count; ++i) {
    const int w = W(g[i]), h = H(g[i]), D = h - 1;
    const bool ok = (12 * D >= w - 1 || h <= 4) && 16 * D >= w - 1 && D / 16 < w && h <= 192 && w <= 600 &&
                    static_cast<int64_t>(w - 1) * D < 65536;
    if (!ok) continue;
    if (end >= kLineBoxSlots) return -1;
    set->acceptedBoxes[end++] = g[i];
  }
  set->wordBoxStart[set->wordCount + 1] = end;
  const int n = end - start;
  if (n < 2) return -1;
  TextBox* a = set->acceptedBoxes + start;

  int D0 = word->y1 - word->y0 - 1;
  if (D0 > 60) D0 = 60;
  if (D0 < 0) D0 = 0;
  const int T = WordGapThreshold(a, n, D0);

  WordPiece* const firstPiece = set->nextPiece;
  const int usedBefore = set->piecesUsed;
  int pieceCount = 0;
  WordPiece* current = nullptr;
  bool failed = false;
  auto fail = [&]() {
    failed = true;
    set->nextPiece = firstPiece;
    set->piecesUsed = usedBefore;
    word->pieceCount = 0;
    return -1;
  };
  auto openPiece = [&]() -> WordPiece* {
    if (pieceCount >= kPiecesPerWord || set->piecesUsed >= kWordPiecePool || set->nextPiece == nullptr) return nullptr;
    WordPiece* p = set->nextPiece++;
    ++set->piecesUsed;
    *p = WordPiece{};
    word->pieces[pieceCount++] = p;
    return p;
  };
  auto append = [&](WordPiece* p, TextBox* box) {
    if (p->charCount >= kBoxesPerPiece) return false;
    if (p->charCount == 0) {
      p->x0 = box->x0;
      p->x1 = box->x1;
      p->y0 = box->y0;
      p->y1 = box->y1;
    } else {
      p->x1 = box->x1;
      if (box->y0 < p->y0) p->y0 = box->y0;
      if (box->y1 > p->y1) p->y1 = box->y1;
    }
    p->charBoxes[p->charCount++] = box;
    return true;
  };
  // Puts the boxes run[0 .. len - 1] into pieces.
  auto flush = [&](int first, int len) -> bool {
    if (len <= 0) return true;
    if (a[first].x0 >= a[first + len - 1].x1) return false;
    if (len == 1) {
      WordPiece* p = openPiece();
      return p != nullptr && append(p, &a[first]);
    }
    int top = a[first].y0, bottom = a[first].y1;
    for (int i = first; i < first + len; ++i) {
      if (a[i].y0 < top) top = a[i].y0;
      if (a[i].y1 > bottom) bottom = a[i].y1;
    }
    const int runHeight = bottom - top;
    current = nullptr;
    for (int i = first; i < first + len; ++i) {
      if (2 * H(a[i]) < runHeight) {
        WordPiece* p = openPiece();
        if (p == nullptr || !append(p, &a[i])) return false;
        current = nullptr;
        continue;
      }
      if (current == nullptr) {
        current = openPiece();
        if (current == nullptr) return false;
      }
      if (!append(current, &a[i])) return false;
    }
    current = nullptr;
    return true;
  };

  int runFirst = 0;
  int runLen = 1;
  for (int i = 1; i < n; ++i) {
    const TextBox& s = a[i];
    const TextBox& p = a[i - 1];
    const bool lastBox = i + 1 >= n;
    const bool alone = H(s) < 13 || (MuchSmaller(s, p) && (lastBox || MuchSmaller(s, a[i + 1])));
    const bool breaks = !OverlapRows(s, p) || s.x0 - p.x1 >= T;
    if (alone) {
      if (!flush(runFirst, runLen)) return fail();
      if (!flush(i, 1)) return fail();
      runFirst = i + 1;
      runLen = 0;
      continue;
    }
    if (breaks || runLen == 0) {
      if (!flush(runFirst, runLen)) return fail();
      runFirst = i;
      runLen = 1;
      continue;
    }
    if (runLen >= kBoxesPerPiece) return fail();
    ++runLen;
  }
  if (!flush(runFirst, runLen)) return fail();
  (void)failed;
  word->pieceCount = pieceCount;
  if (set->piecesUsed > kPagePieceLimit) return fail();
  return 1;
}

/*
 * GroupLineBoxes
 *   set    the LineSet
 *   first  first entry of boxes in the run
 *   end    one past its last
 * Returns 1; -1 when no word is made (see BuildWordPieces), for a run of more
 * than 79 boxes or an empty one, or when all 100 words are in use; -5 for a
 * missing set.
 * Notes:
 *   1. The word count is tested before anything is written: the word would be
 *      the 101st and has no slot.
 */
int GroupLineBoxes(LineSet* set, int first, int end) {
  if (set == nullptr || set->boxes == nullptr || set->groupBoxes == nullptr) return -5;
  if (set->wordCount < 0 || set->wordCount >= kTextWordSlots) return -1;
  const int n = end - first;
  if (first < 0 || end > kLineBoxSlots || n <= 0 || n > kMaxRunBoxes) return -1;
  for (int i = 0; i < n; ++i) set->groupBoxes[i] = set->boxes[first + i];
  return BuildWordPieces(set, n);
}

namespace {

int PieceBoxes(const WordPiece* p) { return p->charCount; }

// Largest box size of a piece: the larger side (vertical word) or height.
int PieceSize(const WordPiece* p, bool vertical) {
  int d = 0;
  for (int i = 0; i < p->charCount; ++i) {
    const TextBox& b = *p->charBoxes[i];
    int s = H(b);
    if (vertical && W(b) > s) s = W(b);
    if (s > d) d = s;
  }
  return d;
}

int PieceCentre(const WordPiece* p, bool vertical) { return vertical ? (p->x0 + p->x1) / 2 : (p->y0 + p->y1) / 2; }

int PieceGap(const WordPiece* prev, const WordPiece* p, bool vertical) {
  return vertical ? prev->y0 - p->y1 : p->x0 - prev->x1;
}

void DropFirstPiece(TextWord* w) {
  for (int i = 0; i + 1 < w->pieceCount; ++i) w->pieces[i] = w->pieces[i + 1];
  --w->pieceCount;
  w->pieces[w->pieceCount] = nullptr;
  if (w->pieceCount > 0) w->x0 = w->pieces[0]->x0;
}

}  // namespace

/*
 * SplitWordByHeight
 *   set  the LineSet; words[wordCount] has just been built
 * Returns 1; -1 when a split needs a word slot past the 100th (the word
 * built stays counted, unsplit); -5 for a missing set or word.
 * Notes:
 *   1. Only words with a character taller than 48 pixels are examined: text
 *      that large beside smaller text (a name, a logo glyph) is what this
 *      separates.
 *   2. A lone first glyph far ahead of a steady short word is dropped (a logo
 *      mark or bullet before the text).
 *   3. A gap of at least 5/4 of the mean gap between pieces where the size
 *      changes splits the word; so does a run of larger or smaller pieces off
 *      the line's centre.
 *   4. Every split tests the word slots first: the new word takes slot
 *      wordCount only while fewer than 100 are in use.
 *   5. A run of smaller pieces is split off where the size changed, not at
 *      its first piece off the centre: smaller text beside a large line (an
 *      e-mail address beside a company name in the other column) sits
 *      centred until its small letters ("com") sit lower, and the split
 *      there cut the address in two.
 */
int SplitWordByHeight(LineSet* set) {
  if (set == nullptr || set->words == nullptr) return -5;
  if (set->wordCount < 0 || set->wordCount >= kTextWordSlots) return -5;
  int cur = set->wordCount;
  TextWord* w = &set->words[cur];
  if (w->pieceCount <= 0) return -5;
  const bool vertical = w->y1 - w->y0 >= w->x1 - w->x0;
  const bool narrow = w->x1 - w->x0 < w->y1 - w->y0;

  int Bt = 0;
  int I = 0;
  bool steady = true;
  int k = 0;
  int S = 0;
  for (int l = 0; l < w->pieceCount; ++l) {
    const WordPiece* p = w->pieces[l];
    Bt += PieceBoxes(p);
    for (int i = 0; i < p->charCount; ++i) {
      const int h = H(*p->charBoxes[i]);
      if (l >= 1 && 4 * h < 3 * I) steady = false;
      if (h > I) I = h;
    }
    if (l >= 1 && p->y1 - p->y0 >= 18) {
      ++k;
      S += PieceGap(w->pieces[l - 1], p, vertical);
    }
  }
  ++set->wordCount;
  if (I <= 48) return 1;
  int K = k < 2 ? (S < (w->y1 - w->y0) / 2 ? S : (w->y1 - w->y0) / 2) : S / k;
  const int K5 = 5 * K / 4;

  // Lone first glyph.
  if (!vertical && steady && w->pieceCount >= 2 && (Bt == 3 || Bt == 4) && w->pieces[0]->charCount == 1) {
    const WordPiece* p1 = w->pieces[1];
    const int gap = PieceGap(w->pieces[0], p1, false);
    const int h1 = p1->y1 - p1->y0;
    if (gap > K5 && 7 * h1 / 4 < w->pieces[w->pieceCount - 1]->x1 - p1->x0 && h1 < gap) {
      DropFirstPiece(w);
    }
  }
  if (!(Bt > 3 && w->pieceCount >= 2)) return 1;

  int t = 0;
  int centre = 0;
  const WordPiece* p0 = w->pieces[0];
  if (vertical) {
    t = PieceSize(p0, true);
    centre = PieceCentre(p0, true);
  } else {
    if (Bt - 2 >= p0->charCount) {
      int passed = p0->charCount;
      int L = p0->y1 - p0->y0;
      bool split = false;
      for (int l = 1; l < w->pieceCount && passed <= Bt - 2; ++l) {
        const WordPiece* pl = w->pieces[l];
        const WordPiece* prev = w->pieces[l - 1];
        const int g = PieceGap(prev, pl, false);
        const int hl = pl->y1 - pl->y0;
        const bool wideStretch = prev->x1 - w->pieces[0]->x0 > 7 * L / 4;
        if (g >= K5 && passed > 1 && (narrow || wideStretch) && hl < g && hl > 24 &&
            (passed > 7 || g >= 2 * K || 8 * L > 9 * hl || 4 * L < 3 * hl)) {
          if (!SplitWordOff(set, cur, l)) return -1;
          cur = set->wordCount - 1;
          w = &set->words[cur];
          split = true;
          passed = 0;
          L = 0;
          l = 0;
          passed = w->pieces[0]->charCount;
          L = w->pieces[0]->y1 - w->pieces[0]->y0;
          continue;
        }
        passed += pl->charCount;
        if (hl > L) L = hl;
      }
      if (split) return 1;
    }
    t = PieceSize(p0, false);
    centre = PieceCentre(p0, false);
  }

  for (int l = 1; l < w->pieceCount; ++l) {
    const WordPiece* pl = w->pieces[l];
    const int D = PieceSize(pl, vertical);
    if (D <= 23) continue;
    const int gap = PieceGap(w->pieces[l - 1], pl, vertical);
    const int O = PieceCentre(pl, vertical);
    if (8 * gap <= D || (l + 1 == w->pieceCount && pl->charCount == 1)) {
      if (D > t) t = D;
      continue;
    }
    const int off = std::abs(O - centre);
    const bool smallerOff = 8 * D < 7 * t && (8 * off > D || off > 5);
    const bool muchSmaller = D > 24 && 2 * D < t;
    if (smallerOff || muchSmaller) {
      bool fullFollows = false;
      for (int m = l + 1; m < w->pieceCount; ++m) {
        const int Dm = PieceSize(w->pieces[m], vertical);
        if (Dm >= 24 && 16 * Dm >= 13 * t) {
          fullFollows = true;
          break;
        }
      }
      if (!fullFollows) {
        if (l == 1 && w->pieces[0]->charCount == 1) {
          DropFirstPiece(w);
          return 1;
        }
        // The smaller run starts where the size changed (note 5).
        int first = l;
        while (first > 1 && 8 * PieceSize(w->pieces[first - 1], vertical) < 7 * t) --first;
        if (!SplitWordOff(set, cur, first)) return -1;
        return 1;
      }
    } else if (w->pieceCount >= 3 && l >= 1) {
      int before = 0;
      for (int m = 0; m < l; ++m) before += w->pieces[m]->charCount;
      const bool larger = 4 * D >= 5 * t && (8 * off > t || off > 5 || narrow);
      if (before > 1 && larger) {
        int members = 0;
        int prevCentre = O;
        int m = l + 1;
        for (; m < w->pieceCount; ++m) {
          const int Dm = PieceSize(w->pieces[m], vertical);
          const int Om = PieceCentre(w->pieces[m], vertical);
          if (Dm <= 23 || 4 * Dm < 5 * t || 8 * std::abs(Om - prevCentre) > Dm) break;
          ++members;
          prevCentre = Om;
        }
        if (members >= 1 || m >= w->pieceCount) {
          if (!SplitWordOff(set, cur, l)) return -1;
          cur = set->wordCount - 1;
          w = &set->words[cur];
          t = D;
          centre = O;
          l = 0;
          continue;
        }
      }
    }
    if (D > t) t = D;
    centre = O;
  }
  return 1;
}

/*
 * SplitWordOff
 *   set    the LineSet
 *   from   the word to split
 *   at     its first piece to move
 * Returns false when all 100 words are in use (nothing changes).
 * Notes:
 *   1. The new word takes slot wordCount and the height of the word split;
 *      its accepted boxes are those of the word split, so the next word's
 *      boxes still start after them.
 */
bool SplitWordOff(LineSet* set, int from, int at) {
  if (set->wordCount >= kTextWordSlots) return false;
  TextWord* w = &set->words[from];
  TextWord* nw = &set->words[set->wordCount];
  *nw = TextWord{};
  nw->fieldHint = w->fieldHint;
  nw->pieceCount = w->pieceCount - at;
  for (int i = 0; i < nw->pieceCount; ++i) nw->pieces[i] = w->pieces[at + i];
  w->pieceCount = at;
  nw->x0 = nw->pieces[0]->x0;
  nw->x1 = w->x1;
  nw->y0 = w->y0;
  nw->y1 = w->y1;
  w->x1 = w->pieces[at - 1]->x1;
  const int end = set->wordBoxStart[from + 1];
  set->wordBoxStart[set->wordCount] = set->wordBoxStart[from];
  if (set->wordCount + 1 < kWordBoxStartSlots) set->wordBoxStart[set->wordCount + 1] = end;
  ++set->wordCount;
  return true;
}

}  // namespace engine
