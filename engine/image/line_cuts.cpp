// line_cuts.cpp: character boxes along a line or column.
//
//   CutLineIntoCharBoxes     horizontal text: bridged columns make segments;
//                            underlines erased; large characters run together
//                            cut apart
//   CutColumnIntoCharBoxes   vertical text: blank rows make segments; broken
//                            characters merged
//   SplitStackedLinePart     two small lines stacked at a line's front or tail
//   AppendLineBox            the guarded append to the box list
//
// Segments are kept in the context's CharSegments in local coordinates of the
// current block; boxes go to the LineSet in region coordinates.

#include "engine/image/line_cuts.h"

#include "engine/image/ink_tighten.h"

namespace engine {

namespace {

struct Block {
  uint8_t* image;
  int W;
  int H;
  int x0;
  int y0;
  bool Ink(int x, int y) const { return image[static_cast<int64_t>(y) * W + x] == 0; }
  bool ColumnInk(int c, int r0, int r1) const {  // rows r0 .. r1 - 1
    for (int r = r0; r < r1; ++r)
      if (Ink(c, r)) return true;
    return false;
  }
  bool RowInk(int r, int c0, int c1) const {  // columns c0 .. c1 - 1
    for (int c = c0; c < c1; ++c)
      if (Ink(c, r)) return true;
    return false;
  }
  int RowInkCount(int r, int c0, int c1) const {
    int n = 0;
    for (int c = c0; c < c1; ++c) n += Ink(c, r);
    return n;
  }
};

Block CurrentBlock(const RecognizerContext* c) {
  return Block{c->curBlockImage, c->curBlockWidth, c->curBlockHeight, c->curBlockX0, c->curBlockY0};
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

TextBox Box(int x0, int x1, int y0, int y1) {
  return TextBox{static_cast<int16_t>(x0), static_cast<int16_t>(x1), static_cast<int16_t>(y0),
                 static_cast<int16_t>(y1)};
}

// Packs the alive boxes of [from, boxCount) to the front of that range.
void PackAlive(LineSet* set, int from) {
  int n = from;
  for (int i = from; i < set->boxCount; ++i) {
    if (!set->boxAlive[i]) continue;
    set->boxes[n] = set->boxes[i];
    set->boxAlive[n] = 1;
    ++n;
  }
  set->boxCount = n;
}

// The pieces of a line, in block coordinates.
struct LinePieces {
  int count;
  int left[kMaxLinePieces], right[kMaxLinePieces], top[kMaxLinePieces], bottom[kMaxLinePieces];
};

// The pieces of the line the candidate (or sub-line) index names, clamped to
// the block, into *p. Returns the piece count, or -1.
int ReadLinePieces(const RecognizerContext* context, const LineSet* set, int index, const Block& blk, LinePieces* p) {
  const PieceGrid* g = &context->pieceGrid;
  int pieces = 0;
  if (g->gridRows <= 1) {
    if (index < 0 || index >= set->boxCount) return -1;
    const TextBox& b = set->boxes[index];
    pieces = 1;
    p->left[0] = b.x0 - blk.x0;
    p->right[0] = b.x1 - blk.x0;
    p->top[0] = b.y0 - blk.y0;
    p->bottom[0] = b.y1 - blk.y0;
  } else {
    if (index < 0 || index >= kMaxSubLines) return -1;
    pieces = g->gridColumns;
    if (pieces < 1 || pieces > kMaxLinePieces) return -1;
    for (int i = 0; i < pieces; ++i) {
      p->left[i] = g->pieceStart[i];
      p->right[i] = g->pieceEnd[i];
      const bool has = index < g->subCount[i];
      p->top[i] = has ? g->subStart[i][index] : 0;
      p->bottom[i] = has ? g->subEnd[i][index] : 0;
    }
  }
  for (int i = 0; i < pieces; ++i) {
    p->left[i] = Clamp(p->left[i], 0, blk.W);
    p->right[i] = Clamp(p->right[i], 0, blk.W);
    p->top[i] = Clamp(p->top[i], 0, blk.H);
    p->bottom[i] = Clamp(p->bottom[i], 0, blk.H);
  }
  p->count = pieces;
  return pieces;
}

// Note 2 of CutLineIntoCharBoxes: whether the piece's ink is crossed like
// print: at most three times as wide as high, and its inked columns meet on
// average 5/2 runs of ink or more from top to bottom (the horizontal strokes
// of characters; a rule or a smear meets one or two).
bool CrossedLikePrint(const Block& blk, const LinePieces& p) {
  const int w = p.right[0] - p.left[0], h = p.bottom[0] - p.top[0];
  if (w > 3 * h || h < 3) return false;
  int columns = 0, runs = 0;
  for (int c = p.left[0]; c < p.right[0]; ++c) {
    int n = 0;
    bool before = false;
    for (int r = p.top[0]; r < p.bottom[0]; ++r) {
      const bool ink = blk.Ink(c, r);
      if (ink && !before) ++n;
      before = ink;
    }
    if (n == 0) continue;
    ++columns;
    runs += n;
  }
  return columns > 0 && 2 * runs >= 5 * columns;
}

// Cuts columns left..right - 1 of rows top..bottom - 1 into k pieces:
// cuts[0] is left and cut j (0 < j < k) the column of least ink within a
// quarter height of its even place, more than a quarter height past the cut
// before it and short of right.
void CutAtFaintestColumns(const Block& blk, int left, int right, int top, int bottom, int k, int* cuts) {
  const int w = right - left, h = bottom - top;
  cuts[0] = left;
  for (int j = 1; j < k; ++j) {
    const int even = left + j * w / k;
    int best = even, bestInk = -1;
    for (int c = even - h / 4; c <= even + h / 4; ++c) {
      if (c <= cuts[j - 1] + h / 4 || c >= right - h / 4) continue;
      int ink = 0;
      for (int r = top; r < bottom; ++r) ink += blk.Ink(c, r);
      if (bestInk < 0 || ink < bestInk) {
        best = c;
        bestInk = ink;
      }
    }
    cuts[j] = best;
  }
}

// Note 2 of CutLineIntoCharBoxes: the one segment of a piece crossed like
// print cut into as many characters as it is heights wide (rounded, two or
// three), each cut at the column of least ink within a quarter height of its
// even place. Returns the segments now in the context's CharSegments.
int CutBridgedCharacters(RecognizerContext* context, const Block& blk, const LinePieces& p) {
  CharSegments* seg = &context->charSegments;
  const int left = seg->segLeft[0], right = seg->segRight[0];
  const int top = p.top[0], bottom = p.bottom[0];
  const int w = right - left, h = bottom - top;
  const int k = (2 * w + h) / (2 * h);
  if (k < 2 || k > 3) return 1;
  int cuts[3] = {left, 0, 0};
  CutAtFaintestColumns(blk, left, right, top, bottom, k, cuts);
  const int segTop = seg->segTop[0], segBottom = seg->segBottom[0];
  for (int j = 0; j < k; ++j) {
    seg->segLeft[j] = cuts[j];
    seg->segRight[j] = j + 1 < k ? cuts[j + 1] : right;
    seg->segTop[j] = segTop;
    seg->segBottom[j] = segBottom;
  }
  return k;
}

// Note 1 of CutLineIntoCharBoxes: the segments between columns nothing
// bridges, into the context's CharSegments. Returns their number, or -1 at
// the segment limit.
int FindBridgedSegments(RecognizerContext* context, const Block& blk, const LinePieces& p) {
  CharSegments* seg = &context->charSegments;
  int ns = 0;
  int curLeft = p.left[0];
  int curRight = -1;
  int lastTop = p.top[0], lastBottom = p.bottom[0];
  for (int i = 0; i < p.count; ++i) {
    const int t = p.top[i], b = p.bottom[i];
    if (b - t < 2) continue;
    lastTop = t;
    lastBottom = b;
    for (int m = p.left[i] + 1; m <= p.right[i] - 2; ++m) {
      bool bridged = false;
      for (int r = t + 2; r <= b - 2 && !bridged; ++r) {
        if (!blk.Ink(m, r) || r - 1 < 0 || r + 1 >= blk.H) continue;
        const bool l = blk.Ink(m - 1, r - 1) || blk.Ink(m - 1, r) || blk.Ink(m - 1, r + 1);
        const bool rr = blk.Ink(m + 1, r - 1) || blk.Ink(m + 1, r) || blk.Ink(m + 1, r + 1);
        bridged = l && rr;
      }
      if (bridged) {
        curRight = m;
        continue;
      }
      const bool ink = blk.ColumnInk(m, t + 1, b);
      if (curRight < 0) {
        curLeft = ink ? m - 1 : m;
        continue;
      }
      if (ns >= kSegmentSlots - 1) return -1;
      const int end = (ink && !blk.ColumnInk(m + 1, t + 1, b)) ? m + 1 : m;
      seg->segLeft[ns] = curLeft;
      seg->segRight[ns] = end;
      seg->segTop[ns] = t;
      seg->segBottom[ns] = b;
      ++ns;
      curLeft = end;
      curRight = -1;
    }
  }
  if (curRight >= 0) {
    if (ns >= kSegmentSlots - 1) return -1;
    seg->segLeft[ns] = curLeft;
    seg->segRight[ns] = p.right[p.count - 1];
    seg->segTop[ns] = lastTop;
    seg->segBottom[ns] = lastBottom;
    ++ns;
  }
  return ns;
}

// Note 4 of CutLineIntoCharBoxes: the rows of an underline in box k (block
// coordinates lx0 .. lx1) are erased with their neighbours. Returns whether
// any were; box k's top moves below an underline in its top quarter.
bool EraseUnderline(const Block& blk, LineSet* set, int k) {
  TextBox b = set->boxes[k];
  const int h = b.y1 - b.y0;
  bool erased = false;
  const int lx0 = Clamp(b.x0 - blk.x0, 0, blk.W);
  const int lx1 = Clamp(b.x1 - blk.x0, 0, blk.W);
  const int ly0 = b.y0 - blk.y0;
  const int ly1 = b.y1 - blk.y0;
  const int width = lx1 - lx0;
  for (int r = ly0 + 2; r <= ly1 - 2; ++r) {
    if (r < 1 || r + 1 >= blk.H) continue;
    if (8 * blk.RowInkCount(r, lx0, lx1) < 7 * width) continue;
    for (int y = r - 1; y <= r + 1; ++y) {
      uint8_t* row = blk.image + static_cast<int64_t>(y) * blk.W;
      for (int c = lx0; c < lx1; ++c) row[c] = 255;
    }
    if (4 * (r - ly0) < h) b.y0 = static_cast<int16_t>(r + 2 + blk.y0);
    erased = true;
  }
  if (erased) set->boxes[k] = b;
  return erased;
}

// A detached speck over the top eighth of box k is left out.
void DropTopSpeck(const Block& blk, LineSet* set, int k) {
  const TextBox b = set->boxes[k];
  const int hb = b.y1 - b.y0;
  const int ly0 = b.y0 - blk.y0;
  const int lx0 = Clamp(b.x0 - blk.x0 + 1, 0, blk.W);
  const int lx1 = Clamp(b.x1 - blk.x0, 0, blk.W);
  for (int r = ly0 + hb / 8 - 1; r >= ly0 + 1; --r) {
    if (r >= 0 && r < blk.H && !blk.RowInk(r, lx0, lx1)) {
      set->boxes[k].y0 = static_cast<int16_t>(r + blk.y0);
      break;
    }
  }
}

// The alive boxes from `from` on packed and ordered left to right.
void PackAndOrderBoxes(LineSet* set, int from) {
  PackAlive(set, from);
  for (int k = from + 1; k < set->boxCount; ++k) {
    const TextBox b = set->boxes[k];
    if (b.x0 + b.x1 >= set->boxes[k - 1].x0 + set->boxes[k - 1].x1) continue;
    int to = from;
    for (int j = k - 1; j >= from; --j) {
      if (set->boxes[j].x1 <= b.x0) {
        to = j + 1;
        break;
      }
    }
    for (int j = k; j > to; --j) set->boxes[j] = set->boxes[j - 1];
    set->boxes[to] = b;
  }
}

}  // namespace

bool AppendLineBox(LineSet* set, const TextBox& box) {
  if (set->boxCount < 0 || set->boxCount >= kMaxLineBoxes) return false;
  set->boxes[set->boxCount] = box;
  set->boxAlive[set->boxCount] = 1;
  ++set->boxCount;
  return true;
}

// Note 3 of CutLineIntoCharBoxes: a flat segment of small print as tall as
// letters (at least half the page's text floor; a hyphen or a rule is
// thinner) and two or three letters wide (a letter of such a run about 5/4 of
// its height: "www", "com" whose letters touch) is cut into that many boxes,
// each cut at the column of least ink within a quarter height of its even
// place, and the boxes are appended. Two touching x-height letters ("rm" of
// "Chairman", "ua", "ug") make such a segment as well; dropping it lost the
// middle of the word and the line was read in two pieces. A run of two must
// be under 5/2 heights wide: a wider one is a hyphen bridged into letters
// ("-ma"), which the reading takes better without. Other flat segments are
// dropped. Returns false when the box list is full.
constexpr int kFlatRunMin = 2;
constexpr int kFlatRunMax = 3;
bool AppendFlatLetterRun(RecognizerContext* context, const Block& blk, LineSet* set, const TextBox& box) {
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  if (h <= 0 || 2 * h < set->textFloor) return true;
  const int k = (8 * w + 5 * h) / (10 * h);
  if (k < kFlatRunMin || k > kFlatRunMax) return true;
  if (k == 2 && 2 * w >= 5 * h) return true;
  const int left = box.x0 - blk.x0, right = box.x1 - blk.x0, top = box.y0 - blk.y0, bottom = box.y1 - blk.y0;
  if (left < 0 || right > blk.W || top < 0 || bottom > blk.H) return true;
  int cuts[kFlatRunMax + 1] = {left};
  CutAtFaintestColumns(blk, left, right, top, bottom, k, cuts);
  cuts[k] = right;
  for (int j = 0; j < k; ++j) {
    TextBox part = Box(cuts[j] + blk.x0, cuts[j + 1] + blk.x0, box.y0, box.y1);
    TightenBox(context, &part);
    if (part.x1 - part.x0 <= 2) continue;
    if (!AppendLineBox(set, part)) return false;
  }
  return true;
}

/*
 * CutLineIntoCharBoxes
 *   context  current block (the candidate's), pieceGrid, charSegments
 *   set      boxes are appended
 *   index    candidate index (one sub-line) or sub-line number
 * Notes:
 *   1. A column is bridged when an ink pixel of it has ink among its three
 *      left and three right neighbours: strokes running along the line join
 *      columns into one character; a column where nothing runs across ends
 *      it.
 *   2. A single segment over a line much wider than high is a rule or a
 *      smear, not text, unless its ink is crossed like print
 *      (CrossedLikePrint): two or three large bold characters set close
 *      touch and bridge into one segment (a name of two characters), and
 *      the whole line was lost. Such a segment is cut into as many
 *      characters as it is heights wide (CutBridgedCharacters), at the
 *      columns of least ink: a word needs two boxes or more.
 *   3. A segment at most 16 high and more than twice as wide as high is a
 *      stroke, not a character, unless it is as tall as small-print letters
 *      and two or three of them wide ("www", "rm" whose letters touch): that
 *      one is cut into its letter boxes (AppendFlatLetterRun).
 *   4. An underline (a box wider than a quarter of the block and more than
 *      ten times wider than high) has rows of ink across 7/8 of its width:
 *      they are erased with their neighbours and the word is cut again; the
 *      flat box stays and is dropped by the caller's filter.
 */
int CutLineIntoCharBoxes(RecognizerContext* context, LineSet* set, int index) {
  if (context == nullptr || set == nullptr || set->boxes == nullptr || set->boxAlive == nullptr) return -5;
  if (context->curBlockImage == nullptr) return -1;
  const Block blk = CurrentBlock(context);
  const bool single = context->pieceGrid.gridRows <= 1;
  LinePieces p;
  if (ReadLinePieces(context, set, index, blk, &p) < 0) return -1;
  int ns = FindBridgedSegments(context, blk, p);  // note 1
  if (ns < 0) return -1;
  if (ns == 1) {  // note 2
    if (p.count > 1) return -1;
    if (2 * (p.right[0] - p.left[0]) > 3 * (p.bottom[0] - p.top[0])) {
      if (!CrossedLikePrint(blk, p)) return -1;
      ns = CutBridgedCharacters(context, blk, p);
    }
  }
  const CharSegments* seg = &context->charSegments;
  const int m0 = set->boxCount;
  for (int s = 0; s < ns; ++s) {
    if (seg->segRight[s] - seg->segLeft[s] <= 2) continue;
    TextBox box = Box(seg->segLeft[s] + blk.x0, seg->segRight[s] + blk.x0, seg->segTop[s] + blk.y0,
                      seg->segBottom[s] + blk.y0);
    TightenBox(context, &box);
    const int w = box.x1 - box.x0;
    const int h = box.y1 - box.y0;
    if (h <= 16 && w > 2 * h) {  // note 3
      if (!AppendFlatLetterRun(context, blk, set, box)) return -1;
      continue;
    }
    if (!AppendLineBox(set, box)) return -1;
  }
  if (!single) return 1;

  const int newEnd = set->boxCount;
  for (int k = m0; k < newEnd; ++k) {
    const TextBox b = set->boxes[k];
    const int w = b.x1 - b.x0;
    const int h = b.y1 - b.y0;
    if (4 * w > blk.W && w > 10 * h && EraseUnderline(blk, set, k)) {  // note 4
      const int r = CutLineIntoCharBoxes(context, set, k);
      if (r < 0) return r;
    }
    DropTopSpeck(blk, set, k);
  }
  PackAndOrderBoxes(set, m0);
  return 1;
}

/*
 * CutColumnIntoCharBoxes
 *   context  current block (the candidate's), pieceGrid, charSegments
 *   set      boxes are appended
 *   j        sub-column number (0 the rightmost)
 * Notes:
 *   1. Blank rows across the sub-column separate segments, walked from the
 *      bottom of the column up.
 *   2. Small segments in the outer quarter of the column are specks or
 *      punctuation of a neighbouring column.
 *   3. Vertical text often breaks a character into stacked parts (a radical
 *      above its body): neighbours whose gap is small against the gaps around
 *      them, and that do not both look like whole characters, are merged.
 */
int CutColumnIntoCharBoxes(RecognizerContext* context, LineSet* set, int j) {
  if (context == nullptr || set == nullptr || set->boxes == nullptr || set->boxAlive == nullptr) return -5;
  if (context->curBlockImage == nullptr) return -1;
  const Block blk = CurrentBlock(context);
  const PieceGrid* g = &context->pieceGrid;
  const int pieces = g->gridRows;
  if (pieces < 1 || pieces > kMaxLinePieces || j < 0 || j >= kMaxSubLines) return -1;
  CharSegments* seg = &context->charSegments;
  int ns = 0;
  int curBottom = Clamp(g->pieceEnd[0], 0, blk.H);
  bool hasInk = false;
  int L = 0, R = 0;
  for (int i = 0; i < pieces; ++i) {
    if (j >= g->subCount[i]) continue;
    L = Clamp(g->subStart[i][j], 0, blk.W);
    R = Clamp(g->subEnd[i][j], 0, blk.W);
    const int r0 = Clamp(g->pieceStart[i], 0, blk.H);
    const int r1 = Clamp(g->pieceEnd[i], 0, blk.H);
    for (int r = r1 - 1; r >= r0; --r) {
      if (R - L >= 2 && blk.RowInk(r, L + 1, R)) {
        hasInk = true;
        continue;
      }
      if (hasInk) {
        if (ns >= kSegmentSlots - 1) return -1;
        seg->segLeft[ns] = L;
        seg->segRight[ns] = R;
        seg->segTop[ns] = r;
        seg->segBottom[ns] = curBottom;
        ++ns;
        hasInk = false;
      }
      curBottom = r;
    }
  }
  if (hasInk) {
    if (ns >= kSegmentSlots - 1) return -1;
    seg->segLeft[ns] = L;
    seg->segRight[ns] = R;
    seg->segTop[ns] = Clamp(g->pieceStart[pieces - 1], 0, blk.H);
    seg->segBottom[ns] = curBottom;
    ++ns;
  }

  // Tighten; drop slivers and specks in the outer quarters.
  TextBox boxes[kSegmentSlots];
  int n = 0;
  int e = 0;
  for (int s = 0; s < ns; ++s) {
    TextBox b = Box(seg->segLeft[s] + blk.x0, seg->segRight[s] + blk.x0, seg->segTop[s] + blk.y0,
                    seg->segBottom[s] + blk.y0);
    TightenBox(context, &b);
    const int h = b.y1 - b.y0;
    if (h < 3) continue;
    const int sl = seg->segLeft[s] + blk.x0, sr = seg->segRight[s] + blk.x0;
    const int quarter = (sr - sl) / 4;
    if (h < 24 && (b.x1 <= sl + quarter + 1 || b.x0 >= sr - quarter - 1)) continue;
    boxes[n++] = b;
    if (b.x1 - b.x0 > e) e = b.x1 - b.x0;
  }

  // Merge neighbours from the bottom up (boxes[0] is the lowest).
  if (n >= 3) {
    for (int s = 0; s + 1 < n;) {
      TextBox& a = boxes[s];
      const TextBox& b = boxes[s + 1];
      const bool bLast = s + 2 >= n;
      const int G = a.y0 - b.y1;
      const int wa = a.x1 - a.x0, wb = b.x1 - b.x0, ha = a.y1 - a.y0, hb = b.y1 - b.y0;
      const int P = a.y1 - b.y0;
      const int gapAbove = bLast ? -1 : b.y0 - boxes[s + 2].y1;
      const int gapBelow = s > 0 ? boxes[s - 1].y0 - a.y1 : -1;
      if (G >= 4 && !bLast && gapAbove <= 3) {
        ++s;
        continue;
      }
      if (wb < wa && G >= 3 && (ha < 2 * hb || 3 * hb < wb) && (8 * wa > 7 * e || (4 * wa > 3 * e && wa < 3 * ha)) &&
          (4 * hb < wb || 4 * P > 3 * e)) {
        ++s;
        continue;
      }
      bool apart = false;
      const bool significant = G > 2 || (gapAbove >= 0 && 2 * G >= gapAbove) || (gapBelow >= 0 && 2 * G >= gapBelow);
      if (significant) {
        const bool twoBySize = (8 * wa > 5 * e || 8 * wb > 5 * e || (3 * ha >= 2 * wa && 4 * wa > e) ||
                                (3 * hb >= 2 * wb && 4 * wb > e)) &&
                               ((wa > 12 && 8 * wa >= 3 * e) || (wb > 12 && 8 * wb >= 3 * e) || P >= e);
        if (twoBySize) {
          if (P > wa && P > wb) {
            bool favour;
            if (s > 0) {
              favour = gapBelow >= 0 && 2 * G < gapBelow &&
                       (bLast || 2 * G < gapAbove || 2 * (a.y1 - boxes[s + 2].y0) < 3 * wa);
            } else {
              favour = bLast || 2 * G < gapAbove;
            }
            apart = (2 * P >= 3 * wa && 2 * P >= 3 * wb) || !favour;
          } else {
            apart = ((wa < 13 || 8 * wa < 3 * e) && 3 * wa < 2 * ha) || (2 * hb < ha && 2 * hb < wb && wb < wa);
          }
        }
      }
      if (apart) {
        ++s;
        continue;
      }
      a.y0 = b.y0;
      if (b.x0 < a.x0) a.x0 = b.x0;
      if (b.x1 > a.x1) a.x1 = b.x1;
      for (int t = s + 1; t + 1 < n; ++t) boxes[t] = boxes[t + 1];
      --n;
      if (((wb < wa && wa > 12 && 8 * wa > 3 * e) || 2 * wa < wb) && s > 0) --s;
    }
  }
  if (n == 1) {
    const int firstLength = g->pieceEnd[0] - g->pieceStart[0];
    if (pieces > 1 || 3 * (R - L) < 2 * firstLength) return -1;
  }
  for (int s = 0; s < n; ++s) {
    if (boxes[s].y1 - boxes[s].y0 <= 3) continue;
    if (!AppendLineBox(set, boxes[s])) return -1;
  }
  return 1;
}

namespace {

// Inner width and height.
int IW(const TextBox& b) { return b.x1 - b.x0 - 1; }
int IH(const TextBox& b) { return b.y1 - b.y0 - 1; }

// An ink-free row over region columns [cx0, cx1) near region row o, tried at
// o, o + 1, o - 1, o + 2, ... for fewer than steps tries; -1 when none.
int FreeRowNear(const Block& blk, int o, int cx0, int cx1, int steps) {
  const int c0 = Clamp(cx0 - blk.x0, 0, blk.W);
  const int c1 = Clamp(cx1 - blk.x0, 0, blk.W);
  for (int k = 0; k < steps; ++k) {
    const int d = (k + 1) / 2;
    const int r = (k % 2 == 1) ? o + d : o - d;
    const int lr = r - blk.y0;
    if (lr < 0 || lr >= blk.H) continue;
    if (!blk.RowInk(lr, c0, c1)) return r;
  }
  return -1;
}

// Cuts the region box into its lower (rows F .. y1) and upper (y0 .. F) halves
// with CutLineIntoCharBoxes through entry `candidate`; the boundaries after
// each go to entries 101 and 102. The candidate's box is restored.
void CutHalves(RecognizerContext* context, LineSet* set, int candidate, TextBox line, int F) {
  const TextBox saved = set->boxes[candidate];
  const int before = set->boxCount;
  set->boxes[candidate] = Box(line.x0, line.x1, F, line.y1);
  TightenBox(context, &set->boxes[candidate]);
  CutLineIntoCharBoxes(context, set, candidate);
  set->wordBoxStart[101] = set->boxCount;
  set->boxes[candidate] = Box(line.x0, line.x1, line.y0, F);
  TightenBox(context, &set->boxes[candidate]);
  CutLineIntoCharBoxes(context, set, candidate);
  set->wordBoxStart[102] = set->boxCount;
  set->boxes[candidate] = saved;
  (void)before;
}

}  // namespace

/*
 * SplitStackedLinePart
 *   context   current block (the candidate's)
 *   set       the run starts at wordBoxStart[100] and ends at boxCount
 *   candidate index of the line's box
 * Returns 1 when part of the line was re-cut as two stacked lines, else 0.
 * Notes:
 *   1. Front: a run of narrow boxes, each taller than the front is wide,
 *      followed by a clearly wider character is two small lines stacked (a
 *      label in two rows before the larger text); with a blank row across the
 *      front near the line's middle they are cut apart there.
 *   2. Tail (tried when the front gives no cut): the last gap that is wide
 *      against every later gap separates a tail, cut the same way at a blank
 *      row.
 *   3. The set-aside boxes of the front case are kept in a local copy of at
 *      most 79 boxes (a longer run is never split).
 *   4. A tail cut whose upper or lower half gives no box was not two lines:
 *      a single large character with a blank row across its middle (亮, 合)
 *      after a wide gap looks like a tail. Its boxes are put back as they
 *      were and the run is left unsplit (the character used to be lost).
 */
int SplitStackedLinePart(RecognizerContext* context, LineSet* set, int candidate) {
  if (context == nullptr || set == nullptr || context->curBlockImage == nullptr) return 0;
  const int m0 = set->wordBoxStart[100];
  const int n = set->boxCount - m0;
  if (m0 < 0 || n < 2 || n > kMaxRunBoxes || candidate < 0 || candidate >= m0) return 0;
  const Block blk = CurrentBlock(context);
  TextBox* run = set->boxes + m0;
  int b = 0;
  int ymin = 0, ymax = 0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    if (IH(run[i]) > 3 * IW(run[i])) continue;
    if (IH(run[i]) > b) b = IH(run[i]);
    if (!any || run[i].y0 < ymin) ymin = run[i].y0;
    if (!any || run[i].y1 > ymax) ymax = run[i].y1;
    any = true;
  }
  if (!any) return 0;
  const int o = (ymin + ymax) / 2;
  const TextBox line = set->boxes[candidate];

  if (8 * IW(run[0]) <= 5 * b) {
    int f = IW(run[0]);
    int v = IH(run[0]);
    int found = -1;
    for (int j = 1; j < n - 1; ++j) {
      const int D = IW(run[j]);
      const int hj = IH(run[j]);
      if (2 * hj < 3 * D && 4 * v > 7 * f && 24 < f && 8 * f < 8 * D - b && 4 * f > 2 * D - b) {
        found = j;
        break;
      }
      if (8 * (D > f ? D - f : f - D) > b) break;
      if (D > f) f = D;
      if (hj > v) v = hj;
    }
    if (found >= 2) {
      if (b > 9) {
        const int F = FreeRowNear(blk, o, run[0].x0, run[found - 1].x1, b / 10);
        if (F >= 0) {
          TextBox aside[kMaxRunBoxes];
          const int keep = n - found;
          for (int i = 0; i < keep; ++i) aside[i] = run[found + i];
          set->boxCount = m0;
          TextBox front = line;
          front.x1 = run[found - 1].x1;
          CutHalves(context, set, candidate, front, F);
          for (int i = 0; i < keep; ++i) {
            if (!AppendLineBox(set, aside[i])) break;
          }
          return 1;
        }
      }
    }
  }
  // Tail.
  int j = -1;
  int maxAfter = 0;
  for (int k = n - 1; k >= 1; --k) {
    const int gap = run[k].x0 - run[k - 1].x1;
    if (4 * gap > b && gap > 2 * maxAfter) {
      j = k;
      break;
    }
    if (gap > maxAfter) maxAfter = gap;
  }
  if (j < 1 || b <= 7) return 0;
  const int F = FreeRowNear(blk, o, run[j].x0, run[n - 1].x1, b / 8);
  if (F < 0) return 0;
  TextBox tail = line;
  tail.x0 = run[j].x0;
  TextBox kept[kMaxRunBoxes];
  for (int i = j; i < n; ++i) kept[i - j] = run[i];
  set->boxCount = m0 + j;
  CutHalves(context, set, candidate, tail, F);
  // Note 4: two stacked lines leave boxes in both halves.
  const int lower = set->wordBoxStart[101] - (m0 + j);
  const int upper = set->wordBoxStart[102] - set->wordBoxStart[101];
  if (lower > 0 && upper > 0) return 1;
  set->boxCount = m0 + j;
  for (int i = j; i < n; ++i) {
    if (!AppendLineBox(set, kept[i - j])) break;
  }
  return 0;
}

}  // namespace engine
