// Pixel classification of one piece of a text block.
//
//   Piece classifiers
//     BinarizeShortPiece      pieces lower than 50 rows, radius 4
//     BinarizeTallPiece       pieces of 50 rows or more, radius 5
//
//   Neighbourhood measures of the current pixel
//     DirectionalMeanRange4 / DirectionalMeanRange5
//     ScanRays4 / ScanRays5
//     DecideFromNeighbours
//
// The grey image is read only; classes go to work->binary, which starts every
// block as kUnclassified. Keeping the classes apart from the grey image means
// that every grey read of the rules (means and rays of radius 5 above the pixel,
// the dark-line tests two and four rows away) sees grey values, whatever has
// been classified already, and that a neighbour no piece has reached yet reads
// as undecided rather than as a grey value.
#include "engine/image/piece_classes.h"

#include <algorithm>

namespace engine {
namespace {

inline int Grey(const BinarizationWork* work, int r, int c) {
  return work->grey[r * work->width + c];
}

inline int ClassAt(const BinarizationWork* work, int r, int c) {
  return work->binary[r * work->width + c];
}

inline void SetClass(BinarizationWork* work, int r, int c, uint8_t value) {
  work->binary[r * work->width + c] = value;
}

// The current pixel lies in the block.
inline bool CurrentPixelInBlock(const BinarizationWork* work) {
  return work->row >= 0 && work->row < work->height && work->column >= 0 &&
         work->column < work->width;
}

// True when row rr exists in the block and its pixel in column c is at least
// `base + 10`: the row two or four lines away is clearly brighter.
inline bool ClearlyBrighter(const BinarizationWork* work, int rr, int c, int base) {
  if (rr < 0 || rr >= work->height) return false;
  return Grey(work, rr, c) >= base + 10;
}

void MeanRange(BinarizationWork* work, int radius) {
  const int r = work->row;
  const int c = work->column;
  const int w = work->width;
  const int h = work->height;
  int low = 255;
  int high = 0;
  auto take = [&](int sum) {
    const int mean = (sum + 2) / radius;
    low = std::min(low, mean);
    high = std::max(high, mean);
  };
  const bool up = r >= radius;
  const bool down = r < h - radius;
  const bool left = c >= radius;
  const bool right = c < w - radius;
  if (up) {
    int sum = 0;
    for (int k = 1; k <= radius; ++k) sum += Grey(work, r - k, c);
    take(sum);
    if (left) {
      sum = 0;
      for (int k = 1; k <= radius; ++k) sum += Grey(work, r - k, c - k);
      take(sum);
    }
    if (right) {
      sum = 0;
      for (int k = 1; k <= radius; ++k) sum += Grey(work, r - k, c + k);
      take(sum);
    }
  }
  if (down) {
    int sum = 0;
    for (int k = 1; k <= radius; ++k) sum += Grey(work, r + k, c);
    take(sum);
    if (left) {
      sum = 0;
      for (int k = 1; k <= radius; ++k) sum += Grey(work, r + k, c - k);
      take(sum);
    }
    if (right) {
      sum = 0;
      for (int k = 1; k <= radius; ++k) sum += Grey(work, r + k, c + k);
      take(sum);
    }
  }
  if (right) {
    int sum = 0;
    for (int k = 1; k <= radius; ++k) sum += Grey(work, r, c + k);
    take(sum);
  }
  if (left) {
    int sum = 0;
    for (int k = 1; k <= radius; ++k) sum += Grey(work, r, c - k);
    take(sum);
  }
  work->meanLow = low;
  work->meanHigh = high;
}

void Rays(BinarizationWork* work, int radius) {
  static const int kStepRow[4] = {-1, 1, 0, 0};
  static const int kStepCol[4] = {0, 0, -1, 1};
  const int r = work->row;
  const int c = work->column;
  const int v = work->value;
  const int s = work->rayStep;
  const bool fits[4] = {r >= radius, r < work->height - radius, c >= radius,
                        c < work->width - radius};
  for (int d = 0; d < 4; ++d) {
    int darkest = v;
    int brightest = v;
    if (fits[d]) {
      for (int k = 1; k <= radius; ++k) {
        const int q = Grey(work, r + k * kStepRow[d], c + k * kStepCol[d]);
        const bool stop = q < brightest - s || q > darkest + s;
        darkest = std::min(darkest, q);
        brightest = std::max(brightest, q);
        if (stop) break;
      }
    }
    work->rayDarkest[d] = darkest;
    work->rayBrightest[d] = brightest;
  }
}

// Final rule of a pixel between the thresholds: a thin stroke (brighter on both
// sides across it) is ink, a thin gap (darker on both sides) is paper.
uint8_t RayVerdict(const BinarizationWork* work) {
  const int v = work->value;
  const int s = work->rayStep;
  bool bright[4];
  bool dark[4];
  for (int d = 0; d < 4; ++d) {
    bright[d] = work->rayBrightest[d] - v > s;
    dark[d] = v - work->rayDarkest[d] > s;
  }
  const bool brightVertical = bright[kRayUp] && bright[kRayDown];
  const bool brightHorizontal = bright[kRayLeft] && bright[kRayRight];
  const bool darkVertical = dark[kRayUp] && dark[kRayDown];
  const bool darkHorizontal = dark[kRayLeft] && dark[kRayRight];
  if (brightVertical && !darkHorizontal) return kInk;
  if (brightHorizontal && !darkVertical) return kInk;
  if ((darkHorizontal && !brightVertical) || (darkVertical && !brightHorizontal) ||
      v > work->midGrey) {
    return kPaper;
  }
  return kInk;
}

// Stop test of the dark-run walk at column q of row r.
bool DarkRunStops(const BinarizationWork* work, int r, int q) {
  const int pq = Grey(work, r, q);
  const int d = work->highThreshold - work->lowThreshold;
  if (pq >= work->highThreshold + d / 2) return true;
  if (r < work->pieceBottom - 2 && Grey(work, r + 1, q) <= pq + 1 &&
      Grey(work, r + 2, q) <= pq + 3) {
    return true;
  }
  if (r > work->pieceTop + 1 && Grey(work, r - 1, q) <= pq + 1 &&
      Grey(work, r - 2, q) <= pq + 3) {
    return true;
  }
  return false;
}

// Stop test of the light-run walk at column q of row r.
bool LightRunStops(const BinarizationWork* work, int r, int q) {
  const int tl = work->lowThreshold;
  if (Grey(work, r, q) < tl) return true;
  if (r < work->pieceBottom - 2 && Grey(work, r + 1, q) > tl && Grey(work, r + 2, q) > tl) {
    return true;
  }
  if (r > work->pieceTop + 1 && Grey(work, r - 1, q) > tl && Grey(work, r - 2, q) > tl) {
    return true;
  }
  return false;
}

// Dark-line rule of the short variant. True when the pixel became ink.
bool ShortDarkLine(BinarizationWork* work, int r, int c, int v) {
  const int top = work->pieceTop;
  const int bottom = work->pieceBottom;
  const int height = bottom - top;
  if (height < 16) return false;
  if (r < top + height / 4 &&
      (ClearlyBrighter(work, r + 2, c, v) || ClearlyBrighter(work, r + 4, c, v))) {
    return true;
  }
  if (r > bottom - 2 * (height / 4) &&
      (ClearlyBrighter(work, r - 2, c, v) || ClearlyBrighter(work, r - 4, c, v))) {
    return true;
  }
  return false;
}

// Three columns c, c-1, c-2 of row r all have a clearly brighter pixel two or
// four rows away in direction dir (+1 below, -1 above).
bool ThreeColumnsBrighter(const BinarizationWork* work, int r, int c, int dir) {
  for (int k = c; k >= c - 2; --k) {
    const int base = Grey(work, r, k);
    if (!ClearlyBrighter(work, r + 2 * dir, k, base) &&
        !ClearlyBrighter(work, r + 4 * dir, k, base)) {
      return false;
    }
  }
  return true;
}

// Dark-line rule of the tall variant. Returns the number of pixels made ink (0,
// 1 or 3), moving leftwards from c.
int TallDarkLine(BinarizationWork* work, int r, int c, int v) {
  const int x0 = work->pieceX0;
  const int top = work->pieceTop;
  const int bottom = work->pieceBottom;
  if (c >= work->pieceX1 - 1) return 0;
  if (ClassAt(work, r, c + 1) == kInk && Grey(work, r, c + 1) >= v) return 1;
  if (r > top && ClassAt(work, r - 1, c) == kInk && Grey(work, r - 1, c) >= v) return 1;
  const int e = (bottom - top) / 8;
  if (c - 2 < x0) return 0;
  if ((r < top + e && ThreeColumnsBrighter(work, r, c, +1)) ||
      (r > bottom - e && ThreeColumnsBrighter(work, r, c, -1))) {
    return 3;
  }
  return 0;
}

void ClassifyPiece(BinarizationWork* work, int a, bool tall) {
  const int radius = tall ? 5 : 4;
  // Keep the piece inside the block whatever the caller stored.
  const int x0 = std::max(work->pieceX0, 0);
  const int x1 = std::min(work->pieceX1, work->width);
  const int top = std::max(work->pieceTop, 0);
  const int bottom = std::min(work->pieceBottom, work->height);
  if (x0 >= x1 || top >= bottom) return;
  work->pieceX0 = x0;
  work->pieceX1 = x1;
  work->pieceTop = top;
  work->pieceBottom = bottom;

  const int tl = work->lowThreshold;
  const int th = work->highThreshold;
  work->midGrey = (tl + th) / 2;
  work->rayStep = std::min(th - tl, 20);

  for (int r = top; r < bottom; ++r) {
    int c = x1 - 1;
    while (c >= x0) {
      const int v = Grey(work, r, c);
      work->row = r;
      work->column = c;
      work->rowOffset = r * work->width;
      work->value = v;

      if (v <= tl) {
        SetClass(work, r, c, kInk);
        --c;
        continue;
      }
      if (v <= a) {
        if (!tall) {
          if (ShortDarkLine(work, r, c, v)) {
            SetClass(work, r, c, kInk);
            --c;
            continue;
          }
        } else {
          const int made = TallDarkLine(work, r, c, v);
          if (made > 0) {
            for (int k = 0; k < made; ++k) SetClass(work, r, c - k, kInk);
            c -= made;
            continue;
          }
        }
      }
      if (v >= th) {
        SetClass(work, r, c, kPaper);
        --c;
        continue;
      }

      // Dark run: a horizontal stroke reaching at least five pixels left.
      int q = c - 1;
      while (q >= x0 && !DarkRunStops(work, r, q)) --q;
      if (c - q >= 5) {
        for (int k = q + 1; k <= c; ++k) SetClass(work, r, k, kInk);
        c = q - 1;
        continue;
      }
      // Light run: a horizontal gap of at least five pixels.
      q = c - 1;
      while (q >= x0 && !LightRunStops(work, r, q)) --q;
      if (c - q >= 5) {
        for (int k = q + 1; k <= c; ++k) SetClass(work, r, k, kPaper);
        c = q - 1;
        continue;
      }

      if (DecideFromNeighbours(work)) {
        --c;
        continue;
      }

      MeanRange(work, radius);
      const int mn = work->meanLow;
      const int mx = work->meanHigh;
      uint8_t verdict;
      if (v <= mn) {
        verdict = kInk;
      } else if (v >= mx) {
        verdict = kPaper;
      } else {
        const int dl = v - mn;
        const int dh = mx - v;
        if (dl / 2 <= dh / 3) {
          verdict = kInk;
        } else if (dl / 3 >= dh / 2) {
          verdict = kPaper;
        } else {
          Rays(work, radius);
          verdict = RayVerdict(work);
        }
      }
      SetClass(work, r, c, verdict);
      --c;
    }
  }
}

}  // namespace

/*
 * BinarizeShortPiece / BinarizeTallPiece
 *   work  block, piece bounds (pieceX0..pieceX1-1, pieceTop..pieceBottom-1),
 *         lowThreshold and highThreshold set by the caller
 *   a     dark-line bound: pixels at or below it may be taken as ink by the
 *         dark-line rule near the piece's top and bottom
 * Notes:
 *   1. Rows are taken top to bottom and each row right to left, so the right
 *      and upper neighbours of a pixel are settled before it.
 *   2. Bounds outside the block are clipped to it; an empty piece does nothing.
 *   3. Reads two or four rows away that would leave the block are treated as
 *      "not brighter" rather than read.
 */
void BinarizeShortPiece(BinarizationWork* work, int a) {
  if (work == nullptr || work->grey == nullptr || work->binary == nullptr) return;
  ClassifyPiece(work, a, false);
}

void BinarizeTallPiece(BinarizationWork* work, int a) {
  if (work == nullptr || work->grey == nullptr || work->binary == nullptr) return;
  ClassifyPiece(work, a, true);
}

/*
 * DirectionalMeanRange4 / DirectionalMeanRange5
 *   Up to eight means of R grey values ((sum + 2) / R) along the vertical, the
 *   two diagonals and the row on either side of the pixel; a direction is used
 *   only when all its R pixels lie in the block. meanLow / meanHigh are the least
 *   and greatest mean, 255 and 0 when no direction fits.
 */
void DirectionalMeanRange4(BinarizationWork* work) {
  if (work == nullptr || work->grey == nullptr || !CurrentPixelInBlock(work)) return;
  MeanRange(work, 4);
}

void DirectionalMeanRange5(BinarizationWork* work) {
  if (work == nullptr || work->grey == nullptr || !CurrentPixelInBlock(work)) return;
  MeanRange(work, 5);
}

/*
 * ScanRays4 / ScanRays5
 *   Along up, down, left and right (when the ray's R pixels lie in the block)
 *   follow up to R pixels, keeping the darkest and brightest grey (both start at
 *   the pixel's value), and stop after the first pixel more than rayStep below
 *   the brightest or above the darkest seen before it.
 */
void ScanRays4(BinarizationWork* work) {
  if (work == nullptr || work->grey == nullptr || !CurrentPixelInBlock(work)) return;
  Rays(work, 4);
}

void ScanRays5(BinarizationWork* work) {
  if (work == nullptr || work->grey == nullptr || !CurrentPixelInBlock(work)) return;
  Rays(work, 5);
}

/*
 * DecideFromNeighbours
 *   Returns 1 when the current pixel was classified from its right neighbour or,
 *   failing that, its upper neighbour: an ink neighbour at least as bright makes
 *   it ink, a paper neighbour no brighter makes it paper. 0 otherwise.
 * Notes:
 *   1. Only for pixels left of the block's last column and below its first row.
 *   2. A neighbour still kUnclassified decides nothing.
 */
int DecideFromNeighbours(BinarizationWork* work) {
  if (work == nullptr || work->grey == nullptr || work->binary == nullptr ||
      !CurrentPixelInBlock(work)) {
    return 0;
  }
  const int r = work->row;
  const int c = work->column;
  const int v = work->value;
  if (c >= work->width - 1 || r < 1) return 0;
  const int nr[2] = {r, r - 1};
  const int nc[2] = {c + 1, c};
  for (int k = 0; k < 2; ++k) {
    const int cls = ClassAt(work, nr[k], nc[k]);
    const int grey = Grey(work, nr[k], nc[k]);
    if (cls == kInk && grey >= v) {
      SetClass(work, r, c, kInk);
      return 1;
    }
    if (cls == kPaper && v >= grey) {
      SetClass(work, r, c, kPaper);
      return 1;
    }
  }
  return 0;
}

}  // namespace engine
