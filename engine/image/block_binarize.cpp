// Binarisation of the text blocks.
//
//   Driver
//     BinarizeBlocks             every block of the context, last to first
//
//   Pre-processing
//     NormalizeBlockPolarity     dark-background blocks turned to dark text
//     StretchContrastPiecewise   contrast stretch in column tiles
//
//   Block binarisation
//     BinarizeHorizontalBlock    border polarity test over rows, bands, pieces
//     BinarizeVerticalBlock      the same across columns, strips, pieces
//
//   Threshold rule
//     ChooseThresholdPair
//
// A block's buffer holds its grey image five rows into the buffer and receives
// the binary image at its start. The pieces are classified into a separate
// class buffer that starts as kUnclassified, so that every grey read of the
// classification sees grey values and an unreached neighbour reads as
// undecided; the classes are copied to the buffer's start when the block is
// done.
#include "engine/image/block_binarize.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/image/band_segmentation.h"
#include "engine/image/binarize.h"
#include "engine/image/grey_image.h"
#include "engine/image/layout_records.h"
#include "engine/image/piece_classes.h"

namespace engine {
namespace {

// Rows of paper kept in front of a block's grey image.
constexpr int kSpareRows = 5;

// Tiles of the piecewise contrast stretch that share one dark level.
constexpr int kMaxStretchTiles = 64;
// A tile whose dark level lies this far below the median of the tiles' dark
// levels holds a solid mark (the levels of text tiles differ by about ten),
// when its paper level is within kPaperSpread of theirs (a tile in shadow has
// its paper darkened too).
constexpr int kMarkDarkness = 30;
constexpr int kPaperSpread = 15;
// A band of a wide block lower than this is left paper: one line of small
// print (a card photographed small, its contact lines 12 to 23 rows high)
// is a band of its own, and a floor of 24 rows left it blank.
constexpr int kLeastBandRows = 12;
// A tile whose grey spans less than a quarter of the widest span among the
// block's tiles holds no ink (blank paper, its grain alone).
constexpr int kBlankTileShare = 4;
// A block whose small lines are found tile by tile is normalised with an
// illumination sigma of at most kTileLinesSigma, or kSmallPrintSigma when
// those lines are at most a third of the block's height (note 6 of
// BinarizeBlocks). At 4 the image part's blur (a quarter of the sigma) is a
// whole pixel, and the contact lines of a row of icon-led entries in a soft
// phone photo came out with their counters closed; at 2 it is half a pixel.
// A taller line (a company line over a small one) keeps 4: the high-pass of
// sigma 2 hollowed its heavy strokes.
constexpr float kTileLinesSigma = 4.0f;
constexpr float kSmallPrintSigma = 2.0f;

// A block whose strokes are wider than a tenth of its height is heavy print
// (note 7 of BinarizeBlocks): a bold, condensed company line's strokes are an
// eighth to a ninth of its block; a name or a title of regular weight, a
// thirteenth or less. Such a block is normalised again with its sigma times
// kHeavySigmaFactor, so that the illumination estimate is wider than its
// strokes.
constexpr int kHeavyStrokeShare = 10;
constexpr float kHeavySigmaFactor = 2.0f;

std::unique_ptr<uint8_t[]> AllocateBytes(size_t n) {
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[n]);
}

inline int Grey(const BinarizationWork* work, int r, int c) {
  return work->grey[r * work->width + c];
}

void Invert(uint8_t* grey, size_t n) {
  for (size_t i = 0; i < n; ++i) grey[i] = static_cast<uint8_t>(255 - grey[i]);
}

void ClearProfiles(BinarizationWork* work) {
  std::fill(work->lineSum, work->lineSum + kProfileLength, 0);
  std::fill(work->lineStep, work->lineStep + kProfileLength, uint8_t{0});
  std::fill(work->lineDarkest, work->lineDarkest + kProfileLength, uint8_t{255});
  std::fill(work->lineBrightest, work->lineBrightest + kProfileLength, uint8_t{0});
}

// Profiles of the lines crossing a band (columns) or a strip (rows): for each
// line p of the count, the rounded mean, darkest and brightest grey of its
// pixels from + 1 .. to - 2 and the greatest difference of the two pixels either
// side of one of them.
// REQUIRES: count <= kProfileLength, to - from >= 3.
void ProfileCrossingLines(BinarizationWork* work, bool columns, int count, int from, int to) {
  auto at = [&](int p, int q) { return columns ? Grey(work, q, p) : Grey(work, p, q); };
  const int lines = to - from - 1;
  for (int p = 0; p < count; ++p) {
    int sum = 0;
    int darkest = 255;
    int brightest = 0;
    int step = 0;
    for (int q = from + 1; q <= to - 2; ++q) {
      const int v = at(p, q);
      sum += v;
      darkest = std::min(darkest, v);
      brightest = std::max(brightest, v);
      step = std::max(step, std::abs(at(p, q + 1) - at(p, q - 1)));
    }
    work->lineSum[p] = (sum + lines / 2) / lines;
    work->lineDarkest[p] = static_cast<uint8_t>(darkest);
    work->lineBrightest[p] = static_cast<uint8_t>(brightest);
    work->lineStep[p] = static_cast<uint8_t>(step);
  }
}

// Mean (rounded) and deviation of the grey values of rows top .. bottom - 1 and
// columns x0 .. x1 - 1. Sums are 64-bit: squared sums of a large piece pass
// 32 bits.
void PieceStatistics(const BinarizationWork* work, int x0, int x1, int top, int bottom,
                     int* mean, int* deviation) {
  int64_t sum = 0;
  int64_t squares = 0;
  for (int r = top; r < bottom; ++r) {
    const uint8_t* row = work->grey + static_cast<size_t>(r) * work->width;
    for (int c = x0; c < x1; ++c) {
      const int v = row[c];
      sum += v;
      squares += v * v;
    }
  }
  const int64_t n = static_cast<int64_t>(x1 - x0) * (bottom - top);
  if (n <= 0) {
    *mean = 0;
    *deviation = 0;
    return;
  }
  const int m = static_cast<int>((sum + n / 2) / n) & 0xFF;
  const int64_t variance = (squares + n / 2) / n - static_cast<int64_t>(m) * m;
  *mean = m;
  *deviation = IntSqrt(static_cast<uint32_t>(std::max<int64_t>(0, variance)));
}

// Rows of a low-contrast piece shrunk to the rows that hold its text: the
// bottom is two rows below the last row with two pixels darker than the mean,
// the top one row above the first such row.
void TrimPieceRows(const BinarizationWork* work, int x0, int x1, int t, int b, int mean,
                   int* top, int* bottom) {
  auto darkPixels = [&](int r) {
    int n = 0;
    for (int c = x0; c < x1 && n < 2; ++c) {
      if (Grey(work, r, c) < mean) ++n;
    }
    return n;
  };
  int newBottom = b;
  for (int r = b - 1; r > t; --r) {
    if (darkPixels(r) >= 2) {
      newBottom = std::min(r + 2, b);
      break;
    }
  }
  int newTop = t;
  for (int r = t; r < newBottom; ++r) {
    if (darkPixels(r) >= 2) {
      newTop = (r == t) ? t : r - 1;
      break;
    }
  }
  *top = newTop;
  *bottom = newBottom;
}

// Step (greatest |p(r, x) - p(r, x - 2)|) and sum (columns 2 .. w - 1) of every
// row of the block.
void RowBorderProfiles(BinarizationWork* work) {
  const int w = work->width;
  for (int r = 0; r < work->height; ++r) {
    int sum = 0;
    int step = 0;
    for (int x = 2; x < w; ++x) {
      const int v = Grey(work, r, x);
      sum += v;
      step = std::max(step, std::abs(v - Grey(work, r, x - 2)));
    }
    work->lineSum[r] = sum;
    work->lineStep[r] = static_cast<uint8_t>(std::min(step, 255));
  }
}

// Step (greatest |p(r + 1, c) - p(r - 1, c)|) and sum over rows 1 .. h - 2 of
// every column of the block.
void ColumnBorderProfiles(BinarizationWork* work) {
  const int h = work->height;
  for (int c = 0; c < work->width; ++c) {
    int sum = 0;
    int step = 0;
    for (int r = 1; r <= h - 2; ++r) {
      sum += Grey(work, r, c);
      step = std::max(step, std::abs(Grey(work, r + 1, c) - Grey(work, r - 1, c)));
    }
    work->lineSum[c] = sum;
    work->lineStep[c] = static_cast<uint8_t>(std::min(step, 255));
  }
}

// The border polarity test over lines 0 .. n - 1 of the profiles (rows of a wide
// block, columns of a tall one). True when the block is to be inverted: a blank
// outer line clearly darker than the lines inside it.
bool BorderSaysInverted(BinarizationWork* work, int n) {
  int* S = work->lineSum;
  uint8_t* A = work->lineStep;
  auto blank = [&](int i) { return A[i] < kBlankStep; };
  // Repair an outer line that carries a step from a blank line next to it.
  if (!blank(0)) {
    if (blank(1)) {
      A[0] = A[1];
      S[0] = S[1];
    } else if (blank(2)) {
      A[0] = A[2];
      S[0] = S[2];
    }
  }
  if (!blank(n - 1)) {
    if (blank(n - 2)) {
      A[n - 1] = A[n - 2];
      S[n - 1] = S[n - 2];
    } else if (blank(n - 3)) {
      A[n - 1] = A[n - 3];
      S[n - 1] = S[n - 3];
    }
  }
  if (blank(n - 1)) {
    for (int j = n - 2; j >= n - 11; --j) {
      if (blank(j) && S[n - 1] < 3 * S[j] / 4) return false;
    }
    return S[n - 1] < 3 * S[n - 12] / 4;
  }
  if (blank(0)) {
    for (int k = 1; k <= 11; ++k) {
      if (blank(k) && A[k] < (3 * A[0]) / 2 && S[0] < 3 * S[k] / 4) return false;
    }
    return S[0] < 3 * S[12] / 4;
  }
  return false;
}

void FinishClasses(BinarizationWork* work) {
  const size_t n = static_cast<size_t>(work->width) * work->height;
  for (size_t i = 0; i < n; ++i) {
    if (work->binary[i] != 0) work->binary[i] = kPaper;
  }
}

int CheckWork(const BinarizationWork* work) {
  if (work == nullptr || work->grey == nullptr || work->binary == nullptr) return -5;
  if (work->width < 1 || work->height < 1 || work->width > kProfileLength ||
      work->height > kProfileLength) {
    return -1;
  }
  return 1;
}

// Lines of the tallest run of inked lines of a w x h grey block (rows, or
// columns of a tall block): lines whose darkest pixel lies nearer the
// darkest line's than the lightest line's.
int TallestInkedRun(const uint8_t* grey, int w, int h, bool rows) {
  const int lines = rows ? h : w;
  std::vector<int> darkest(static_cast<size_t>(lines), 255);
  for (int r = 0; r < h; ++r) {
    const uint8_t* row = grey + static_cast<size_t>(r) * w;
    for (int c = 0; c < w; ++c) {
      int& d = darkest[static_cast<size_t>(rows ? r : c)];
      d = std::min(d, static_cast<int>(row[c]));
    }
  }
  const int lo = *std::min_element(darkest.begin(), darkest.end());
  const int hi = *std::max_element(darkest.begin(), darkest.end());
  int tallest = 0;
  int run = 0;
  for (int p = 0; p < lines; ++p) {
    run = 2 * darkest[static_cast<size_t>(p)] < lo + hi ? run + 1 : 0;
    tallest = std::max(tallest, run);
  }
  return tallest;
}

// Runs of inked rows of the cols x rows grey tile whose rows start stride
// bytes apart, inked as in TallestInkedRun: the tallest run, and in *count
// the runs of three rows or more.
int InkedRowRuns(const uint8_t* grey, int stride, int cols, int rows, int* count) {
  std::vector<int> darkest(static_cast<size_t>(rows), 255);
  for (int r = 0; r < rows; ++r) {
    const uint8_t* row = grey + static_cast<size_t>(r) * stride;
    int& d = darkest[static_cast<size_t>(r)];
    for (int c = 0; c < cols; ++c) d = std::min(d, static_cast<int>(row[c]));
  }
  const int lo = *std::min_element(darkest.begin(), darkest.end());
  const int hi = *std::max_element(darkest.begin(), darkest.end());
  int tallest = 0;
  int run = 0;
  *count = 0;
  for (int p = 0; p <= rows; ++p) {
    if (p < rows && 2 * darkest[static_cast<size_t>(p)] < lo + hi) {
      ++run;
      continue;
    }
    if (run >= 3) ++*count;
    tallest = std::max(tallest, run);
    run = 0;
  }
  return tallest;
}

// True when more than half of a wide w x h block's inked tiles (h columns
// each; a tile whose grey spans under 1 / kBlankTileShare of the widest
// tile's is bare paper) hold two lines or more, none taller than half the
// block: several lines of small print, whatever tall mark (an icon before a
// contact entry, a logo) stands beside them and spans them all.
// *tallestLine receives the tallest line of those tiles (0 when none).
bool SmallLinesInMostTiles(const uint8_t* grey, int w, int h, int* tallestLine) {
  *tallestLine = 0;
  if (h < 1) return false;
  std::vector<int> runs;
  std::vector<int> spans;
  std::vector<bool> small;
  for (int x0 = 0; x0 + h / 2 <= w && x0 < w; x0 += h) {
    const int cols = std::min(h, w - x0);
    int lo = 255;
    int hi = 0;
    for (int r = 0; r < h; ++r) {
      const uint8_t* row = grey + static_cast<size_t>(r) * w + x0;
      for (int c = 0; c < cols; ++c) {
        lo = std::min(lo, static_cast<int>(row[c]));
        hi = std::max(hi, static_cast<int>(row[c]));
      }
    }
    int lines = 0;
    const int tallest = InkedRowRuns(grey + x0, w, cols, h, &lines);
    spans.push_back(hi - lo);
    runs.push_back(tallest);
    small.push_back(lines >= 2 && 2 * tallest < h);
  }
  if (spans.empty()) return false;
  const int widest = *std::max_element(spans.begin(), spans.end());
  int inked = 0;
  int smallTiles = 0;
  for (size_t k = 0; k < spans.size(); ++k) {
    if (kBlankTileShare * spans[k] < widest) continue;
    ++inked;
    smallTiles += small[k] ? 1 : 0;
    if (small[k]) *tallestLine = std::max(*tallestLine, runs[k]);
  }
  return 2 * smallTiles > inked;
}

// A block's ink is heavy print when its mean stroke width (twice the ink
// over the ink's edge crossings along rows and columns) exceeds one
// kHeavyStrokeShare-th of the block's height (note 7 of BinarizeBlocks).
bool HeavyStrokes(const uint8_t* binary, int w, int h) {
  int64_t ink = 0;
  int64_t crossings = 0;
  for (int r = 0; r < h; ++r) {
    const uint8_t* row = binary + static_cast<size_t>(r) * w;
    const uint8_t* below = r + 1 < h ? row + w : nullptr;
    for (int c = 0; c < w; ++c) {
      const bool dark = row[c] == 0;
      ink += dark ? 1 : 0;
      if (c + 1 < w && dark != (row[c + 1] == 0)) ++crossings;
      if (below != nullptr && dark != (below[c] == 0)) ++crossings;
    }
  }
  return crossings > 0 && 2 * ink * kHeavyStrokeShare > static_cast<int64_t>(h) * crossings;
}

// Illumination normalisation of a block with sigma s; blocks whose short side is
// below `directSide` are worked on at twice their size. sharp: no smoothing
// after a direct normalisation (note 5 of BinarizeBlocks).
void EnhanceBlock(uint8_t* grey, int w, int h, int shortSide, int directSide, float s, bool sharp) {
  if (shortSide >= directSide) {
    EnhanceRetinex(grey, h, w, s);
    if (s > 4.0f && !sharp) GaussianBlur(grey, h, w, 1.0);
    return;
  }
  const size_t n = static_cast<size_t>(w) * h;
  std::unique_ptr<uint8_t[]> doubled = AllocateBytes(4 * n);
  if (!doubled) return;
  Upsample2x(grey, 2 * h, 2 * w, doubled.get());
  EnhanceRetinex(doubled.get(), 2 * h, 2 * w, 2.0f * s);
  GaussianBlur(doubled.get(), 2 * h, 2 * w, 1.0);
  Downsample2x(doubled.get(), h, w, grey);
}

// The start of a block's binarisation: the work checked, every pixel
// unclassified and light text on a dark ground inverted (note 1 of either
// block kind). rows: the border test runs over the top and bottom rows, else
// over the left and right columns. Returns CheckWork's answer.
int StartBlock(BinarizationWork* work, bool rows) {
  const int check = CheckWork(work);
  if (check < 0) return check;
  const int w = work->width;
  const int h = work->height;
  std::fill(work->binary, work->binary + static_cast<size_t>(w) * h, kUnclassified);

  ClearProfiles(work);
  if (rows) {
    RowBorderProfiles(work);
  } else {
    ColumnBorderProfiles(work);
  }
  const int across = rows ? h : w;
  if (across >= 13 && BorderSaysInverted(work, across)) Invert(work->grey, static_cast<size_t>(w) * h);
  return check;
}

// The piece to classify next and its threshold pair.
void SetPiece(BinarizationWork* work, int x0, int x1, int top, int bottom, int mean, int deviation, int reference) {
  int low;
  int high;
  ChooseThresholdPair(mean, deviation, reference, &low, &high);
  work->pieceX0 = x0;
  work->pieceX1 = x1;
  work->pieceTop = top;
  work->pieceBottom = bottom;
  work->lowThreshold = low;
  work->highThreshold = high;
}

// True when the mean grey of the block's outer frame (first and last row and
// column) lies below the block's mean: the ground of light text on a dark
// panel reaches the block's sides, while a line of heavy dark type, whose
// ink may cover more than half of a tightly cut block, has paper there
// (note 3 of NormalizeBlockPolarity).
bool FrameDarkerThanBlock(const uint8_t* grey, int rows, int cols) {
  uint64_t all = 0;
  for (size_t i = 0, n = static_cast<size_t>(rows) * cols; i < n; ++i) all += grey[i];
  uint64_t frame = 0;
  int64_t count = 0;
  for (int r = 0; r < rows; ++r) {
    const uint8_t* row = grey + static_cast<size_t>(r) * cols;
    if (r == 0 || r == rows - 1) {
      for (int c = 0; c < cols; ++c) frame += row[c];
      count += cols;
    } else {
      frame += row[0];
      count += 1;
      if (cols > 1) {
        frame += row[cols - 1];
        count += 1;
      }
    }
  }
  // frame / count < all / (rows * cols), in integers.
  return static_cast<uint64_t>(frame) * static_cast<uint64_t>(rows) * static_cast<uint64_t>(cols) <
         all * static_cast<uint64_t>(count);
}

}  // namespace

/*
 * ChooseThresholdPair
 *   mean       mean grey m of the piece
 *   deviation  its standard deviation d
 *   reference  the reference grey of its band (-1 or 0 when there is none)
 *   low, high  out: Tl and Th
 * Notes:
 *   1. High-contrast pieces threshold around m - d/4 .. m - d/2; medium ones
 *      take everything up to the mean (at most 220) as possible ink.
 *   2. Nearly flat pieces (d 1..10) take the band's reference when it is darker
 *      than the piece, so that a piece of background does not become ink.
 *   3. Tl ends within 45 .. 220 and Th within Tl .. 220.
 */
void ChooseThresholdPair(int mean, int deviation, int reference, int* low, int* high) {
  if (low == nullptr || high == nullptr) return;
  const int m = mean;
  const int d = deviation;
  int tl;
  int th;
  if (d >= 50) {
    th = m - d / 4;
    tl = m - d / 2;
  } else if (d >= 41) {
    th = std::min(m, 220);
    if (m >= 90) {
      tl = m <= 162 ? m - d / 4 - (162 - m) * d / 288 : m - d / 4;
    } else {
      tl = m - d / 2;
    }
  } else if (d >= 30) {
    th = std::min(m, 220);
    tl = m - d / 2;
  } else if (d >= 11) {
    th = m - d / 4;
    tl = m - d / 2;
  } else if (d >= 1) {
    const int c = (reference > 0 && reference < m) ? reference : m;
    th = c;
    tl = c - d / 4;
  } else {
    th = 0;
    tl = 0;
  }
  tl = std::max(std::min(tl, 220), 45);
  th = std::max(std::min(th, 220), tl);
  *low = tl;
  *high = th;
}

/*
 * NormalizeBlockPolarity
 *   grey  block image, rows x cols, inverted in place when needed
 * Notes:
 *   1. A thresholded copy (local mean, 3 x 3 median) with more than half of its
 *      pixels dark marks light text on a dark ground.
 *   2. Nothing happens when the copy cannot be allocated.
 *   3. A block is inverted only when its frame is darker than the block as a
 *      whole (FrameDarkerThanBlock): a company line set in a heavy black face
 *      and cut tight by layout is more than half ink in the thresholded copy,
 *      and was turned into light text on black, where no line was found.
 */
void NormalizeBlockPolarity(uint8_t* grey, int rows, int cols) {
  if (grey == nullptr || rows < 1 || cols < 1) return;
  const size_t n = static_cast<size_t>(rows) * cols;
  std::unique_ptr<uint8_t[]> copy = AllocateBytes(n);
  if (!copy) return;
  std::memcpy(copy.get(), grey, n);
  AdaptiveThreshold(copy.get(), rows, cols);
  MedianFilter3x3(copy.get(), cols, rows);
  size_t dark = 0;
  for (size_t i = 0; i < n; ++i) dark += copy[i] == 0;
  if (dark > n / 2 && FrameDarkerThanBlock(grey, rows, cols)) Invert(grey, n);
}

/*
 * StretchContrastPiecewise
 *   grey           block image, width x height
 * Notes:
 *   1. Only blocks more than 8 times wider than high: their illumination may
 *      change along the line. Tiles of width / (ratio / 3) columns are taken
 *      from the right edge; the remaining left part (one to two tiles wide) is
 *      the last tile.
 *   2. Each tile is stretched between its StretchLevels (0.01, 0.01).
 *   3. A solid mark in a tile (a logo square before a company name) would set
 *      the tile's dark level, and the text beside it would stay grey: the thin
 *      strokes of a heavy face (the horizontals of a bold serif) then fall
 *      under the thresholds while the same characters in the other tiles keep
 *      them. A tile's dark level below the median of the tiles' dark levels
 *      (the text's ink, which most tiles share) is raised to the median: the
 *      mark turns black and the text is stretched like the rest of the line.
 *      A tile in shadow, whose paper level has fallen with its dark level,
 *      keeps its own. Blocks of more than kMaxStretchTiles tiles keep every
 *      tile's own levels.
 *   4. A tile of bare paper beside a short line (a heading, a label with
 *      nothing after it) spans a few grey levels of paper grain; stretched
 *      between its own levels the grain turned into speckled ink, which cost
 *      the line its reading. A tile whose span is under a quarter of the
 *      widest tile's (kBlankTileShare) is bare: it is stretched from the
 *      inked tiles' median dark level, so its grain stays paper, and it takes
 *      no part in the medians of note 3. (Counted with them, bare tiles in
 *      the majority made the paper's level the median dark level, and every
 *      text tile, taken for a mark, was stretched from it: its blurred
 *      edges all turned black.)
 */
void StretchContrastPiecewise(uint8_t* grey, int width, int height) {
  if (grey == nullptr || width < 1 || height < 1) return;
  const int ratio = width / height;
  if (ratio <= 8) return;
  const int tile = width / (ratio / 3);
  if (tile < 1) return;
  std::unique_ptr<uint8_t[]> copy = AllocateBytes(static_cast<size_t>(2 * tile) * height);
  if (!copy) return;
  // The tiles, right to left: first column and width.
  std::array<int, kMaxStretchTiles> starts{};
  std::array<int, kMaxStretchTiles> widths{};
  int tiles = 0;
  bool tooMany = false;
  auto add = [&](int x0, int cols) {
    if (tiles == kMaxStretchTiles) {
      tooMany = true;
      return;
    }
    starts[static_cast<size_t>(tiles)] = x0;
    widths[static_cast<size_t>(tiles)] = cols;
    ++tiles;
  };
  auto load = [&](int x0, int cols) {
    for (int r = 0; r < height; ++r) {
      std::memcpy(copy.get() + static_cast<size_t>(r) * cols, grey + static_cast<size_t>(r) * width + x0, cols);
    }
  };
  auto stretch = [&](int x0, int cols, int lo, int hi) {
    load(x0, cols);
    StretchBetween(copy.get(), height, cols, lo, hi);
    for (int r = 0; r < height; ++r) {
      std::memcpy(grey + static_cast<size_t>(r) * width + x0, copy.get() + static_cast<size_t>(r) * cols, cols);
    }
  };
  auto levels = [&](int x0, int cols, int* lo, int* hi) {
    load(x0, cols);
    StretchLevels(copy.get(), height, cols, 0.01, 0.01, lo, hi);
  };
  int remaining = width;
  while (remaining >= 2 * tile) {
    add(remaining - tile, tile);
    remaining -= tile;
  }
  if (remaining > 0) add(0, remaining);
  if (tooMany) {
    // Every tile between its own levels.
    remaining = width;
    int lo = 0, hi = 255;
    while (remaining >= 2 * tile) {
      levels(remaining - tile, tile, &lo, &hi);
      stretch(remaining - tile, tile, lo, hi);
      remaining -= tile;
    }
    if (remaining > 0) {
      levels(0, remaining, &lo, &hi);
      stretch(0, remaining, lo, hi);
    }
    return;
  }
  std::array<int, kMaxStretchTiles> lows{};
  std::array<int, kMaxStretchTiles> highs{};
  for (int t = 0; t < tiles; ++t) {
    levels(starts[static_cast<size_t>(t)], widths[static_cast<size_t>(t)], &lows[static_cast<size_t>(t)],
           &highs[static_cast<size_t>(t)]);
  }
  // Blank tiles (note 4) take no part in the medians.
  int widest = 0;
  for (int t = 0; t < tiles; ++t) {
    widest = std::max(widest, highs[static_cast<size_t>(t)] - lows[static_cast<size_t>(t)]);
  }
  std::array<bool, kMaxStretchTiles> blank{};
  std::array<int, kMaxStretchTiles> inkedLows{};
  std::array<int, kMaxStretchTiles> inkedHighs{};
  int inked = 0;
  for (int t = 0; t < tiles; ++t) {
    const size_t k = static_cast<size_t>(t);
    blank[k] = kBlankTileShare * (highs[k] - lows[k]) < widest;
    if (blank[k]) continue;
    inkedLows[static_cast<size_t>(inked)] = lows[k];
    inkedHighs[static_cast<size_t>(inked)] = highs[k];
    ++inked;
  }
  auto median = [&](std::array<int, kMaxStretchTiles> v) {
    std::nth_element(v.begin(), v.begin() + inked / 2, v.begin() + inked);
    return v[static_cast<size_t>(inked / 2)];
  };
  const int medianLow = median(inkedLows);
  const int medianHigh = median(inkedHighs);
  for (int t = 0; t < tiles; ++t) {
    const size_t k = static_cast<size_t>(t);
    const bool mark = lows[k] < medianLow - kMarkDarkness && highs[k] >= medianHigh - kPaperSpread;
    stretch(starts[k], widths[k], mark || blank[k] ? medianLow : lows[k], highs[k]);
  }
}

/*
 * BinarizeHorizontalBlock
 *   work  current block: grey image and class buffer of width x height
 * Returns 1; -5 for a missing buffer; -1 for a side outside 1 .. kProfileLength.
 * Notes:
 *   1. Border polarity test: a blank, clearly dark bottom (else top) row means
 *      light text on a dark ground; the grey image is inverted. Blocks of fewer
 *      than 13 rows have no separate border lines and are not tested.
 *   2. Blocks higher than 48 rows and wider than 300 are cut into bands.
 *      Bands of fewer than 12 rows stay paper (kLeastBandRows: a band of one
 *      line of small print is read); a band at least 1.5 times wider
 *      than high is cut into pieces (SplitBandIntoPieces), another band is one
 *      piece.
 *   3. Pieces of low deviation are trimmed to their text rows before their
 *      statistics are taken, so that margins do not pull the mean up.
 *   4. Pixels no piece reached end as paper.
 */
int BinarizeHorizontalBlock(BinarizationWork* work) {
  const int check = StartBlock(work, true);
  if (check < 0) return check;
  const int w = work->width;
  const int h = work->height;

  int bandCount = 1;
  work->rowStart[0] = 0;
  work->rowEnd[0] = h;
  if (h > 48 && w > 300 && (w >= (3 * h) / 2 || h > 192)) {
    SplitBlockIntoBands(work, &bandCount);
  }

  for (int band = 0; band < bandCount; ++band) {
    const int t = work->rowStart[band];
    const int b = work->rowEnd[band];
    if (b - t < kLeastBandRows) continue;
    ClearProfiles(work);
    int pieceCount = 1;
    int reference = -1;
    work->columnStart[0] = 0;
    work->columnEnd[0] = w;
    if ((3 * (b - t)) / 2 <= w) {
      ProfileCrossingLines(work, true, w, t, b);
      SplitBandIntoPieces(work, &pieceCount, &reference, b - t);
      if (pieceCount == 0) continue;
    }

    for (int piece = pieceCount - 1; piece >= 0; --piece) {
      const int x0 = work->columnStart[piece];
      const int x1 = work->columnEnd[piece];
      if (x0 >= x1) continue;
      int m;
      int d;
      PieceStatistics(work, x0, x1, t, b, &m, &d);
      int top = t;
      int bottom = b;
      if (d < 40) {
        TrimPieceRows(work, x0, x1, t, b, m, &top, &bottom);
        PieceStatistics(work, x0, x1, top, bottom, &m, &d);
      }
      const int pieceHeight = bottom - top;
      int mPrime = m;
      if (x1 - x0 < pieceHeight / 8 && d < 30) mPrime = std::min(m, reference);
      SetPiece(work, x0, x1, top, bottom, mPrime, d, reference);
      const int a = std::max(reference, mPrime + d / 4);
      if (pieceHeight < 50) {
        BinarizeShortPiece(work, a);
      } else {
        BinarizeTallPiece(work, a);
      }
    }
  }
  FinishClasses(work);
  return 1;
}

/*
 * BinarizeVerticalBlock
 *   work  current block: grey image and class buffer of width x height
 * Returns 1; -5 for a missing buffer; -1 for a side outside 1 .. kProfileLength.
 * Notes:
 *   1. The border polarity test runs across columns (left and right edge);
 *      blocks of fewer than 13 columns are not tested.
 *   2. Blocks wider than 48 and higher than 240 are cut into strips; strips of
 *      at least 24 columns higher than 1.5 times their width are cut into
 *      pieces from the bottom up.
 *   3. A piece's own mean is its reference; no row trimming.
 */
int BinarizeVerticalBlock(BinarizationWork* work) {
  const int check = StartBlock(work, false);
  if (check < 0) return check;
  const int w = work->width;
  const int h = work->height;

  int stripCount = 1;
  work->columnStart[0] = 0;
  work->columnEnd[0] = w;
  if (w > 48 && h > 240 && (h >= (3 * w) / 2 || w > 192)) {
    SplitBlockIntoStrips(work, &stripCount);
  }

  for (int strip = 0; strip < stripCount; ++strip) {
    const int x0 = work->columnStart[strip];
    const int x1 = work->columnEnd[strip];
    if (x1 - x0 < 24) continue;
    int pieceCount = 1;
    work->rowStart[0] = 0;
    work->rowEnd[0] = h;
    if ((3 * (x1 - x0)) / 2 < h) {
      ClearProfiles(work);
      ProfileCrossingLines(work, false, h, x0, x1);
      SplitStripIntoPieces(work, &pieceCount, x1 - x0);
      if (pieceCount == 0) continue;
    }

    for (int piece = pieceCount - 1; piece >= 0; --piece) {
      const int t = work->rowStart[piece];
      const int b = work->rowEnd[piece];
      if (t >= b) continue;
      int m;
      int d;
      PieceStatistics(work, x0, x1, t, b, &m, &d);
      SetPiece(work, x0, x1, t, b, m, d, m);
      if (b - t < 50) {
        BinarizeShortPiece(work, m + d / 4);
      } else {
        BinarizeTallPiece(work, m);
      }
    }
  }
  FinishClasses(work);
  return 1;
}

/*
 * BinarizeBlocks
 *   context  block part: blocks, blockCount; the current-block fields and
 *            binarizationWork are written
 * Returns 1; -5 for a missing context or no blocks; -1 for a block count above
 * the block list's slots or a working copy that cannot be allocated.
 * Notes:
 *   1. Blocks are taken from the last to the first, so that the current-block
 *      fields end on the first block.
 *   2. Wide blocks get a tiled contrast stretch; all get an illumination
 *      normalisation whose sigma follows the short side (w / 15 or h / 15),
 *      on a doubled copy for blocks narrower than 40 (tall) or lower than 60
 *      (wide) pixels.
 *   3. Pixel classes go to a separate buffer and are copied to the start of the
 *      block's buffer at the end, then cleared of speckles.
 *   4. Blocks without pixels or with an empty box are left as they are; a block
 *      with a side longer than kProfileLength becomes all paper.
 *   5. A direct normalisation of sigma above 4 is smoothed by a 1.0 blur,
 *      except in a block of small print (lines at most half the block's
 *      height, or of a tall block's width: TallestInkedRun): a block of
 *      several contact lines of a card photographed small or out of focus,
 *      whose strokes are two or three pixels wide. There the blur merged
 *      neighbouring letters and closed the counters of e, a and o, and the
 *      lines were read as marks. A card standing upright in a landscape
 *      photo has its lines run down tall blocks; its small print is the same.
 *   6. The small lines of a wide block are also looked for tile by tile
 *      (SmallLinesInMostTiles): an icon or logo beside them that spans them
 *      all made the whole block's tallest inked run the mark's, and a row
 *      of contact entries led by icons was smoothed into word-sized blots.
 *      Such a block is normalised with a sigma of at most kTileLinesSigma,
 *      the scale of one small line rather than of the block (its quarter,
 *      the image part's blur, reached two pixels and closed the letters'
 *      one-pixel gaps). When the tiles' lines are at most a third of the
 *      block's height (rows of contact lines) the cap is kSmallPrintSigma:
 *      at 4 the image part's blur is still a pixel, and the counters of a
 *      soft photo's small print closed. A taller line among them (a
 *      company line over a small one) keeps 4, as the high-pass of sigma 2
 *      hollowed its heavy strokes.
 *   7. A wide block normalised and smoothed at its own scale (sigma above 4,
 *      not small print) whose binary strokes are wider than a tenth of its
 *      height (HeavyStrokes: a bold, condensed company line of a phone
 *      photo) is normalised again from its grey with twice the sigma and no
 *      smoothing, and binarised again. At its own scale the illumination
 *      estimate was no wider than the strokes, so the grain of their print
 *      was taken for paper and the strokes came out speckled with holes,
 *      and the line was read as marks. Only such blocks pay for the second
 *      pass; the others keep their first binary image.
 */
int BinarizeBlocks(RecognizerContext* context) {
  if (context == nullptr) return -5;
  const int n = context->blockCount;
  if (n <= 0) return -5;
  if (n > kTextBlockSlots) return -1;
  BinarizationWork* work = &context->binarizationWork;
  int vertical = 0;
  for (int i = n - 1; i >= 0; --i) {
    TextBlock* block = context->blocks[i];
    if (block == nullptr || block->pixels == nullptr) continue;
    const int w = block->x1 - block->x0 - 1;
    const int h = block->y1 - block->y0 - 1;
    if (w < 1 || h < 1) continue;
    uint8_t* buffer = block->pixels;
    uint8_t* grey = buffer + static_cast<size_t>(kSpareRows) * w;
    const size_t area = static_cast<size_t>(w) * h;

    context->curBlockX0 = block->x0;
    context->curBlockY0 = block->y0;
    context->curBlockWidth = w;
    context->curBlockHeight = h;
    context->curBlockImage = grey;
    context->curBlockBinary = buffer;
    std::memset(buffer, 255, static_cast<size_t>(kSpareRows) * w);
    if (h > w) ++vertical;
    if (w > kProfileLength || h > kProfileLength) {
      std::memset(buffer, 255, area);
      continue;
    }

    std::unique_ptr<uint8_t[]> classes = AllocateBytes(area);
    if (!classes) return -1;

    std::vector<uint8_t> unsmoothed;
    NormalizeBlockPolarity(grey, h, w);
    if (w < h) {
      float s = static_cast<float>(w / 15);
      if (s < 1.0f) s = 1.0f;
      // Lines at most half the block's width are small print (note 5).
      const bool smallLines = 2 * TallestInkedRun(grey, w, h, false) < w;
      EnhanceBlock(grey, w, h, w, 40, s, smallLines);
    } else {
      StretchContrastPiecewise(grey, w, h);
      // Lines at most half the block's height are small print (note 5).
      const bool tallestSmall = 2 * TallestInkedRun(grey, w, h, true) < h;
      int tileLine = 0;
      const bool smallLines = tallestSmall || SmallLinesInMostTiles(grey, w, h, &tileLine);
      // Lines of a third of the block or less take the finer cap (note 6).
      const float cap = 3 * tileLine <= h ? kSmallPrintSigma : kTileLinesSigma;
      const float s = smallLines && !tallestSmall ? std::min(static_cast<float>(h) / 15.0f, cap)
                                 : static_cast<float>(h) / 15.0f;
      // The grey before normalisation is kept where the smoothing applies,
      // for a heavy print's second binarisation (note 7).
      if (h >= 60 && s > 4.0f && !smallLines) unsmoothed.assign(grey, grey + area);
      EnhanceBlock(grey, w, h, h, 60, s, smallLines);
    }

    work->blockX0 = block->x0;
    work->blockY0 = block->y0;
    work->width = w;
    work->height = h;
    work->grey = grey;
    work->binary = classes.get();
    if (w < h) {
      BinarizeVerticalBlock(work);
    } else {
      BinarizeHorizontalBlock(work);
    }
    std::memcpy(buffer, classes.get(), area);
    work->binary = nullptr;
    RemoveSpeckles(buffer, w, h);
    // Heavy print is normalised again at twice the scale, unsmoothed (note 7).
    if (!unsmoothed.empty() && HeavyStrokes(buffer, w, h)) {
      std::memcpy(grey, unsmoothed.data(), area);
      EnhanceBlock(grey, w, h, h, 60, kHeavySigmaFactor * static_cast<float>(h) / 15.0f, true);
      work->binary = classes.get();
      BinarizeHorizontalBlock(work);
      std::memcpy(buffer, classes.get(), area);
      work->binary = nullptr;
      RemoveSpeckles(buffer, w, h);
    }
  }
  if (vertical > n / 2) TextOrientation = 90;
  return 1;
}

}  // namespace engine
