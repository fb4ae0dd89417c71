// Layout: block order, clean-up and text blocks.
//
//   Order        CompareBlocks, SortLayoutBlocks
//   Clean-up     CleanBlocks, ReviewBlock, DropThinBlockAbove, BoxGap
//   Output       EmitTextBlocks
#include "engine/image/block_order.h"

#include <cstdlib>

#include "engine/core/recognizer_context.h"
#include "engine/image/block_skew.h"
#include "engine/image/layout_lines.h"
#include "engine/image/stacked_lines.h"

namespace engine {

// ---------------------------------------------------------------------------
// Order
// ---------------------------------------------------------------------------

/*
 * CompareBlocks
 * Returns -1 when a comes before b, else 1.
 * Notes:
 *   1. Blocks of similar height are ordered by rows when one lies clearly below
 *      the other's middle, else by their left edge: words of one line come left
 *      to right even when their boxes differ a little in height.
 *   2. Blocks of clearly different heights are ordered by rows only when their
 *      row spans do not overlap.
 */
int CompareBlocks(const LayoutBlock* a, const LayoutBlock* b) {
  const int ha = a->y1 - a->y0;
  const int hb = b->y1 - b->y0;
  const int ma = (a->y0 + a->y1) / 2;
  const int mb = (b->y0 + b->y1) / 2;
  if (ha >= hb / 2 && hb >= ha / 2) {
    if (a->y0 > mb) return -1;
    if (a->y1 <= mb && ma <= b->y0 && a->y0 < b->y0) return 1;
    return a->x0 < b->x0 ? -1 : 1;
  }
  if (a->y0 >= b->y1) return -1;
  if (b->y0 >= a->y1) return 1;
  return a->x0 < b->x0 ? -1 : 1;
}

/*
 * SortLayoutBlocks
 * Notes:
 *   1. CompareBlocks answers 1 for a block against itself and is not transitive
 *      for every set of boxes, which a library sort may not be given (it can
 *      read outside the array). Insertion moves an entry down only while the
 *      comparator puts it first, so any answer keeps every index in range.
 */
void SortLayoutBlocks(LayoutBlock* list, int count) {
  if (list == nullptr) return;
  for (int i = 1; i < count; ++i) {
    const LayoutBlock key = list[i];
    int j = i - 1;
    while (j >= 0 && CompareBlocks(&key, &list[j]) < 0) {
      list[j + 1] = list[j];
      --j;
    }
    list[j + 1] = key;
  }
}

// ---------------------------------------------------------------------------
// Clean-up
// ---------------------------------------------------------------------------

int BoxGap(const LayoutBlock& a, const LayoutBlock& b) {
  int gx = 0;
  if (b.x1 < a.x0) {
    gx = a.x0 - b.x1;
  } else if (a.x1 < b.x0) {
    gx = b.x0 - a.x1;
  }
  int gy = 0;
  if (b.y1 < a.y0) {
    gy = a.y0 - b.y1;
  } else if (a.y1 < b.y0) {
    gy = b.y0 - a.y1;
  }
  return gx > gy ? gx : gy;
}

namespace {

struct Shape {
  int x0, x1, y0, y1;
  int w, h;    // width and height
  int iw, ih;  // inner width and height
};

Shape ShapeOf(const LayoutBlock& b) {
  Shape s;
  s.x0 = b.x0;
  s.x1 = b.x1;
  s.y0 = b.y0;
  s.y1 = b.y1;
  s.w = b.x1 - b.x0;
  s.h = b.y1 - b.y0;
  s.iw = s.w - 1;
  s.ih = s.h - 1;
  return s;
}

bool RowsOverlap(const LayoutBlock& a, const LayoutBlock& b) { return b.y0 < a.y1 && a.y0 < b.y1; }
bool ColumnsOverlap(const LayoutBlock& a, const LayoutBlock& b) { return b.x0 < a.x1 && a.x0 < b.x1; }

void Widen(LayoutBlock* b, const LayoutBlock& j, bool rows) {
  if (rows) {
    if (j.y0 < b->y0) b->y0 = j.y0;
    if (j.y1 > b->y1) b->y1 = j.y1;
  } else {
    if (j.x0 < b->x0) b->x0 = j.x0;
    if (j.x1 > b->x1) b->x1 = j.x1;
  }
}

// B takes entry k, which is marked dead: along a row B reaches k's right
// edge, along a column k's top, and the other axis widens to cover k.
void Absorb(LayoutWorkspace* ws, LayoutBlock* B, int k, bool alongRow) {
  const LayoutBlock& j = ws->blocks[k];
  if (alongRow) {
    B->x1 = j.x1;
  } else {
    B->y0 = j.y0;
  }
  Widen(B, j, alongRow);
  ws->valid[k] = 0;
}

// Rule 2: absorbs later entries that continue B's row. ix, iy, bw, bh are B's
// inner and outer sizes as B stood before the review.
bool AbsorbAlongRow(LayoutWorkspace* ws, int a, int ix, int iy, int bh) {
  LayoutBlock* B = &ws->blocks[a];
  const int bw = ix + 1;
  bool absorbed = false;
  int mid = (B->y0 + B->y1) / 2;
  for (int k = a + 1; k < ws->blockCount; ++k) {
    if (!ws->valid[k]) continue;
    const Shape j = ShapeOf(ws->blocks[k]);
    if (j.iw * 5 / 2 < j.ih) continue;
    const int dm = std::abs(mid - (j.y0 + j.y1) / 2);
    const int g = j.x0 - B->x1;
    const bool ruleA = dm <= j.ih / 8 && j.h >= 16 && std::abs(iy - j.ih) < iy / 4 && 2 * j.iw < ix &&
                       g < ix / 2 && j.iw * 3 / 2 >= j.h && (3 * j.ih) / 2 >= j.w;
    const int jmid = (j.y0 + j.y1) / 2;
    const bool ruleB = g > 0 && B->y0 < jmid && jmid < B->y1 && j.w < 15 && g < 7 && g < j.iw;
    bool ruleC = false;
    if (dm <= iy / 4 && dm <= j.ih / 4 && dm <= 4 && bw <= 35 && j.w <= 35) {
      const bool touching = g <= 3 && (5 * j.ih) / 8 < bh && j.ih >= (5 * iy) / 8;
      const bool similar = !((3 * j.ih) / 4 >= bh || j.ih < (3 * iy) / 4 || (3 * ix) / 4 >= j.w ||
                             ix < (3 * j.iw) / 4 || (2 * j.ih < j.iw && 2 * iy < ix));
      const bool near = g < (3 * iy) / 2 && g < (3 * j.ih) / 2 && (2 * j.ih >= j.iw || 2 * iy >= ix) &&
                        ((j.ih >= (3 * iy) / 4 && (3 * j.ih) / 4 < bh) ||
                         ((3 * ix) / 4 < j.w && !(ix < (3 * j.iw) / 4)));
      ruleC = touching || similar || near;
    }
    if (ruleA || ruleB || ruleC) {
      Absorb(ws, B, k, true);
      mid = (B->y0 + B->y1) / 2;
      absorbed = true;
      continue;
    }
    if (RowsOverlap(*B, ws->blocks[k])) break;
  }
  return absorbed;
}

// Rule 3: absorbs later entries that continue B's column upward.
bool AbsorbAlongColumn(LayoutWorkspace* ws, int a, int ix, int iy, int bh) {
  LayoutBlock* B = &ws->blocks[a];
  const int bw = ix + 1;
  bool absorbed = false;
  const int mid = (B->x0 + B->x1) / 2;
  for (int k = a + 1; k < ws->blockCount; ++k) {
    if (!ws->valid[k]) continue;
    const Shape j = ShapeOf(ws->blocks[k]);
    if (j.ih * 5 / 2 < j.iw) continue;
    const int dm = std::abs(mid - (j.x0 + j.x1) / 2);
    const int g = B->y0 - j.y1;
    const bool stacked = dm <= ix / 4 && dm <= j.iw / 4 && dm < 5 && g < iy && bw <= 35 && j.w <= 35 &&
                         (g < j.ih || j.h < 9) &&
                         (((3 * j.ih) / 4 < bh && j.ih >= (3 * iy) / 4) ||
                          ((3 * ix) / 4 < j.w && ix >= (3 * j.iw) / 4));
    const int jmid = (j.x0 + j.x1) / 2;
    const bool cap = j.y1 < B->y0 && g < j.ih && j.h <= 14 && g <= 6 && B->x0 < jmid && jmid < B->x1;
    if (stacked || cap) {
      Absorb(ws, B, k, false);
      absorbed = true;
      continue;
    }
    if (ColumnsOverlap(*B, ws->blocks[k])) break;
  }
  return absorbed;
}

// Rule 7: second absorption for a roughly square block.
bool AbsorbSquare(LayoutWorkspace* ws, int a, int ix, int iy, int bh) {
  LayoutBlock* B = &ws->blocks[a];
  const int bw = ix + 1;
  const bool widePage = ws->height < ws->width;
  bool absorbed = false;
  for (int k = a + 1; k < ws->blockCount; ++k) {
    if (!ws->valid[k]) continue;
    const Shape j = ShapeOf(ws->blocks[k]);
    const bool sizeOk = ((3 * j.ih) / 4 < bh && j.ih >= (3 * iy) / 4) ||
                        ((3 * ix) / 4 < j.w && ix >= (3 * j.w - 3) / 4);
    bool take = false;
    if (widePage) {
      const int dm = std::abs((B->x0 + B->x1) / 2 - (j.x0 + j.x1) / 2);
      if (dm <= ix / 4 && dm <= j.iw / 4 && dm < 5 && bw <= 35 && j.w <= 35) {
        const int g = B->y0 - j.y1;
        const bool pair = g < 2 * iy && g < 2 * j.ih && j.ih >= (3 * iy) / 4 && (3 * j.ih) / 4 < bh &&
                          (3 * ix) / 4 < j.w && ix >= (3 * j.w - 3) / 4;
        const bool close = g < iy && (j.h < 9 || g < j.ih) && sizeOk;
        take = pair || close;
      }
      if (take) {
        Absorb(ws, B, k, false);
        absorbed = true;
        continue;
      }
      if (ColumnsOverlap(*B, ws->blocks[k])) break;
    } else {
      const int dm = std::abs((B->y0 + B->y1) / 2 - (j.y0 + j.y1) / 2);
      const int g = j.x0 - B->x1;
      if (dm <= j.ih / 4 && dm <= iy / 4 && g < (3 * iy) / 2 && g < (3 * j.ih) / 2) {
        take = bw <= 35 && j.w <= 35 && dm <= 4 && sizeOk;
      }
      if (take) {
        Absorb(ws, B, k, true);
        absorbed = true;
        continue;
      }
      if (RowsOverlap(*B, ws->blocks[k])) break;
    }
  }
  return absorbed;
}

}  // namespace

/*
 * ReviewBlock
 *   ws: the workspace with the sorted list
 *   a:  the entry reviewed (B)
 * Returns 1 to drop B, 0 to keep it.
 * Notes:
 *   1. A small block far from everything in the upper half of the region is a
 *      stray mark.
 *   2. B first absorbs the later blocks that continue its row (on a landscape
 *      page) or its column: characters of one word cut apart by the passes.
 *   3. A large block of the wrong shape for text on this page is a picture.
 *      When its ink stands in several lines along its long side (contact
 *      lines of a card lying a quarter turned) it is counted, and kept when
 *      the workspace's keepLineStacks is set.
 *   4. Elongated or large blocks are kept; what remains is a roughly square
 *      block, a lone character: it is kept only when it is large, lies in the
 *      left half and nothing later shares its rows (a heading, a big name).
 */
int ReviewBlock(LayoutWorkspace* ws, int a) {
  if (a < 0 || a >= ws->blockCount) return 0;
  const int rw = ws->regionX1 - ws->regionX0;
  const int rh = ws->regionY1 - ws->regionY0;
  const Shape b = ShapeOf(ws->blocks[a]);
  const int ix = b.iw, iy = b.ih, bw = b.w, bh = b.h;

  if (b.y0 < (ws->regionY0 + ws->regionY1) / 2 && bw <= rw / 4 && bh <= rh / 4) {
    int d = rw;
    for (int k = 0; k < ws->blockCount; ++k) {
      if (k == a || !ws->valid[k]) continue;
      const int gap = BoxGap(ws->blocks[a], ws->blocks[k]);
      if (gap < d) d = gap;
    }
    if (d > rw / 4) return 1;
  }

  bool absorbed;
  if (ws->height < ws->width && iy < ix * 5 / 2) {
    absorbed = AbsorbAlongRow(ws, a, ix, iy, bh);
  } else if (ix < (5 * iy) / 2) {
    absorbed = AbsorbAlongColumn(ws, a, ix, iy, bh);
  } else {
    absorbed = false;
  }
  if (absorbed) return 0;

  if (bw > 36 && bh > 36) {
    const bool widePage = ws->height < ws->width;
    const bool wrongShape = widePage ? ix * 5 / 4 < iy && 2 * ix >= bh : (5 * iy) / 4 < ix && 2 * iy >= bw;
    if (wrongShape) {
      // Lines along the block's long side: a stack of lines running up the
      // page. It is counted, and kept when the driver asks for such stacks.
      if (!HasStackedTextLines(ws->page, ws->width, ws->blocks[a], widePage)) return 1;
      ++ws->droppedLineStacks;
      if (!ws->keepLineStacks) return 1;
      return 0;
    }
  }

  if ((5 * iy) / 4 < ix || ix * 5 / 4 < iy || bw > ws->width / 4 || bh > ws->height / 4) return 0;

  if (AbsorbSquare(ws, a, ix, iy, bh)) return 0;

  const LayoutBlock& B = ws->blocks[a];
  if (bh < 37 || B.x0 >= (ws->regionX0 + ws->regionX1) / 2) return 1;
  for (int k = a + 1; k < ws->blockCount; ++k) {
    if (ws->valid[k] && RowsOverlap(B, ws->blocks[k])) return 1;
  }
  if (bh < 51) return 1;
  return 0;
}

/*
 * DropThinBlockAbove
 * Notes:
 *   1. A dropped picture or mark is often underlined or framed by a thin rule
 *      of its own width just above it: that rule goes with it.
 */
void DropThinBlockAbove(LayoutBlock* list, int* valid, int dropped, int count) {
  if (list == nullptr || valid == nullptr || dropped < 0 || dropped >= count) return;
  const LayoutBlock& A = list[dropped];
  const int aw = A.x1 - A.x0;
  const int ah = A.y1 - A.y0;
  for (int k = dropped + 1; k < count; ++k) {
    if (!valid[k]) continue;
    const LayoutBlock& j = list[k];
    const int jh = j.y1 - j.y0;
    if (jh > 11) continue;
    const int jw = j.x1 - j.x0;
    const int wider = aw > jw ? aw : jw;
    const int lower = ah < jh ? ah : jh;
    const int slack = (wider - 1) / 4;
    if (std::abs(j.x0 - A.x0) <= slack && std::abs(j.x1 - A.x1) <= slack && std::abs(A.y0 - j.y1) <= lower - 1) {
      valid[k] = 0;
      return;
    }
    if (A.y0 - j.y1 > (lower - 1) / 2) return;
  }
}

namespace {

int Pixel(const LayoutWorkspace* ws, int x, int y) {
  if (x < 0 || y < 0 || x >= ws->width || y >= ws->height) return 255;
  return ws->page[y * ws->width + x];
}

// Shaves the grey corners (outside the page before its rotation) off a block.
void TrimGreyCorners(const LayoutWorkspace* ws, LayoutBlock* b) {
  int x0 = b->x0, x1 = b->x1, y0 = b->y0, y1 = b->y1;
  // Left corners: top, then bottom.
  for (int corner = 0; corner < 2; ++corner) {
    const bool top = corner == 0;
    const int edge = top ? y0 : y1;
    const int inside = top ? edge + 1 : edge - 1;
    if (Pixel(ws, x0, edge) != 128 || !(x0 < x1 - 6)) continue;
    int x = x0;
    while (true) {
      if (Pixel(ws, x, inside) != 128) {
        x0 = x;
        if (top) {
          ++y0;
        } else {
          --y1;
        }
        break;
      }
      if (Pixel(ws, x + 1, edge) == 128 && x + 1 < x1 - 6) {
        ++x;
        continue;
      }
      x0 = x + 1;
      break;
    }
  }
  // Right corners: top, then bottom, along the rows as they now stand.
  for (int corner = 0; corner < 2; ++corner) {
    const bool top = corner == 0;
    const int edge = top ? y0 : y1;
    const int inside = top ? edge + 1 : edge - 1;
    if (Pixel(ws, x1, edge) != 128 || !(x1 > x0 + 6)) continue;
    int x = x1;
    while (true) {
      if (Pixel(ws, x, inside) != 128) {
        x1 = x;
        if (top) {
          ++y0;
        } else {
          --y1;
        }
        break;
      }
      if (Pixel(ws, x - 1, edge) == 128 && x - 1 > x0 + 6) {
        --x;
        continue;
      }
      x1 = x - 1;
      break;
    }
  }
  b->x0 = static_cast<int16_t>(x0);
  b->x1 = static_cast<int16_t>(x1);
  b->y0 = static_cast<int16_t>(y0);
  b->y1 = static_cast<int16_t>(y1);
}

}  // namespace

/*
 * CleanBlocks
 * Notes:
 *   1. Entries are reviewed in reading order, so a block absorbs only what
 *      follows it.
 *   2. A block that covers more than three eighths of the page and half the
 *      region both ways is a photograph or a frame, not text.
 */
void CleanBlocks(LayoutWorkspace* ws) {
  const int rw = ws->regionX1 - ws->regionX0;
  const int rh = ws->regionY1 - ws->regionY0;
  for (int a = 0; a < ws->blockCount; ++a) {
    if (!ws->valid[a]) continue;
    if (ReviewBlock(ws, a)) {
      ws->valid[a] = 0;
      DropThinBlockAbove(ws->blocks, ws->valid, a, ws->blockCount);
      continue;
    }
    LayoutBlock* b = &ws->blocks[a];
    TrimGreyCorners(ws, b);
    const int w = b->x1 - b->x0;
    const int h = b->y1 - b->y0;
    if ((w < 7 && !IsStandingSmallPrintLine(w, h)) || (h < 7 && !IsSmallPrintLine(w, h)) ||
        (w > ws->width * 3 / 8 && h > ws->height * 3 / 8 && w > rw / 2 && h > rh / 2)) {
      ws->valid[a] = 0;
    }
  }
}

// ---------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------

/*
 * EmitTextBlocks
 *   page: the binary page the layout read, W x H
 *   ctx:  the block part; its layout workspace holds the cleaned list
 * Returns 1, or -1 when no entry is alive or more than 49 blocks would be
 * written (the block count then stays 0).
 * Notes:
 *   1. Every block starts with the page skew the driver applied; a large block
 *      (half the region long and more than 13 the other way) gets its own small
 *      correction on top when its turned corners stay on the page.
 *   2. The grown box of a turned block is kept only when it does not run into
 *      another block.
 *   3. A block skew outside -3 .. 3 (the 180 of an empty profile) is no
 *      correction: it would turn the block by a quarter.
 */
int EmitTextBlocks(const uint8_t* page, int W, int H, RecognizerContext* ctx) {
  if (ctx == nullptr) return -5;
  LayoutWorkspace* ws = &ctx->layout;
  const int rw = ws->regionX1 - ws->regionX0;
  const int rh = ws->regionY1 - ws->regionY0;
  ctx->blockCount = 0;
  int n = 0;
  for (int k = 0; k < ws->blockCount; ++k) {
    if (!ws->valid[k]) continue;
    if (n >= kMaxTextBlocks || ctx->blocks[n] == nullptr) return -1;
    TextBlock* t = ctx->blocks[n];
    t->x0 = ws->blocks[k].x0;
    t->x1 = ws->blocks[k].x1;
    t->y0 = ws->blocks[k].y0;
    t->y1 = ws->blocks[k].y1;
    t->angle = ctx->pageSkew;
    ++n;
  }
  if (n == 0) return -1;
  ctx->blockCount = n;

  for (int i = 0; i < n; ++i) {
    TextBlock* t = ctx->blocks[i];
    const int bw = t->x1 - t->x0;
    const int bh = t->y1 - t->y0;
    if (!((bw >= rw / 2 && bh > 13) || (bh >= rh / 2 && bw > 13))) continue;
    TextBox box{t->x0, t->x1, t->y0, t->y1};
    const int m = EstimateBlockSkew(page, box, W, H);
    if (m == 0 || m < -3 || m > 3) continue;
    if (!CheckRotatedBlockCorners(page, &box, W, H, m)) continue;
    bool overlaps = false;
    for (int j = 0; j < n && !overlaps; ++j) {
      if (j == i) continue;
      const TextBlock* o = ctx->blocks[j];
      overlaps = o->x0 + 1 < box.x1 && box.x0 < o->x1 - 1 && o->y0 + 1 < box.y1 && box.y0 < o->y1 - 1;
    }
    if (!overlaps) {
      t->x0 = box.x0;
      t->x1 = box.x1;
      t->y0 = box.y0;
      t->y1 = box.y1;
    }
    t->angle = m + ctx->pageSkew;
  }

  int ux0 = W, uy0 = H, ux1 = 0, uy1 = 0;
  for (int i = 0; i < n; ++i) {
    const TextBlock* t = ctx->blocks[i];
    if (t->x0 < ux0) ux0 = t->x0;
    if (t->y0 < uy0) uy0 = t->y0;
    if (t->x1 > ux1) ux1 = t->x1;
    if (t->y1 > uy1) uy1 = t->y1;
  }
  ws->regionX0 = ux0;
  ws->regionX1 = ux1;
  ws->regionY0 = uy0;
  ws->regionY1 = uy1;
  return 1;
}

}  // namespace engine
