// Card corner detection.
//
//   Entry
//     int DetectCardCorners()     reset, search, keep the corners for the warp
//     int FindCardQuad()          reduction, segmentation, edge maps, four passes
//
//   Helpers
//     int ResampleColorNearest()  nearest-neighbour resampling of a colour image
//     int MaskCardRegion()        keeps the regions seen in the middle of the image
//     int MarkFrameEdges()        sides along the frame for a card running past it
//     int RefineCardSides()       each side onto the preview's own border, to a fraction of a pixel
//
// The search works on a copy of the preview reduced to 160 columns. The
// segmentation turns the card into one or a few flat regions, so its outline
// gives clean edges; the photograph's own edges (the reference map) then pull
// each side onto the real border of the card.

#include "engine/image/card_corners.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/image/card_quad.h"
#include "engine/image/colour_segmentation.h"
#include "engine/image/edges.h"
#include "engine/image/grey_image.h"

namespace engine {

namespace {

// scale = kScaleNumerator / cols reduces to 160 columns in 10-bit fixed point.
constexpr int kScaleNumerator = 163840;
constexpr int kMinReducedRows = 5;
constexpr int kSideMargin = 4;

// Segmentation parameters for the 160-column copy.
constexpr float kSegmentK = 30.0f;
constexpr int kSegmentMinSize = 50;
constexpr float kSegmentSigma = 0.6f;

// A side of the last pass that runs along the frame marks (rows 1 and R - 2,
// columns 1 and 158: both its corners within 1.5 pixels of the mark on
// average) is moved onto the frame's outermost pixels, the nearest place to the
// unseen border of a card running past the preview.
// Returns the sides moved as bits (1 top, 2 right, 4 bottom, 8 left).
unsigned SnapFrameSides(cardCornerPoints* corners, int R, int cols, int rows) {
  float* v = corners->v;
  const float left = -0.5f * kQuadCols / cols;
  const float right = (cols - 0.5f) * kQuadCols / cols;
  const float top = -0.5f * R / rows;
  const float bottom = (rows - 0.5f) * R / rows;
  unsigned snapped = 0;
  // Sides as corner pairs (top-left, top-right, bottom-right, bottom-left).
  if ((v[1] + v[3]) / 2 <= 2.5f) v[1] = v[3] = top, snapped |= 1u;
  if ((v[5] + v[7]) / 2 >= R - 3.5f) v[5] = v[7] = bottom, snapped |= 4u;
  if ((v[0] + v[6]) / 2 <= 2.5f) v[0] = v[6] = left, snapped |= 8u;
  if ((v[2] + v[4]) / 2 >= kQuadCols - 3.5f) v[2] = v[4] = right, snapped |= 2u;
  return snapped;
}

// Least share of a side, in percent, that lies on the reference edges.
constexpr int kMinReferenceSupport = 50;
// Among quadrilaterals short of that share, how much more of its weakest side
// a later pass's must have on the edges to replace an earlier pass's.
constexpr int kCloserSupport = 10;
// The faint edges: hysteresis from this share of the strongest gradient, low
// enough to hold the border of a white card on a pale table beside bold print.
constexpr float kFaintEdgeFactor = 0.1f;
// A later pass's quadrilateral, no worse on the reference edges, replaces an
// earlier one whose weakest side lies on the faint edges for less than
// kFaintOffEdges percent of its length when its own lies there for
// kFaintOnEdges percent or more.
constexpr int kFaintOffEdges = 50;
constexpr int kFaintOnEdges = 90;

// The share (percent) of the weakest side of the quadrilateral (corners in the
// reduced frame) that the photograph's own edges support.
int WeakestSideSupport(const uint8_t* reference, int R, const cardCornerPoints& c) {
  int weakest = 100;
  for (int side = 0; side < 4; ++side) {
    const int a = side;
    const int b = (side + 1) % 4;
    const PixelPoint p{static_cast<int>(c.v[2 * a] + 0.5f), static_cast<int>(c.v[2 * a + 1] + 0.5f)};
    const PixelPoint q{static_cast<int>(c.v[2 * b] + 0.5f), static_cast<int>(c.v[2 * b + 1] + 0.5f)};
    const bool horizontal = side % 2 == 0;  // top and bottom
    const int length = (horizontal ? std::abs(q.x - p.x) : std::abs(q.y - p.y)) + 1;
    int gaps = 0;
    const int hits = MeasureSideSupport(reference, R, kQuadCols, p, q, horizontal, &gaps);
    weakest = std::min(weakest, 100 * hits / length);
  }
  return weakest;
}

// Refinement of the sides on the preview (RefineCardSides).
constexpr int kRefineReach = 12;
constexpr int kRefineMinStep = 24;
constexpr int kRefineMinPlaces = 8;
constexpr double kRefineEndShare = 0.1;
constexpr double kRefineOutlier = 1.5;

// Least-squares line cross = a + b * walked; false when the places do not
// spread along the side.
bool FitSideLine(const std::vector<double>& walked, const std::vector<double>& cross, double* a, double* b) {
  const size_t n = walked.size();
  if (n < 2) return false;
  double mw = 0.0, mc = 0.0;
  for (size_t i = 0; i < n; ++i) mw += walked[i], mc += cross[i];
  mw /= static_cast<double>(n);
  mc /= static_cast<double>(n);
  double sww = 0.0, swc = 0.0;
  for (size_t i = 0; i < n; ++i) {
    sww += (walked[i] - mw) * (walked[i] - mw);
    swc += (walked[i] - mw) * (cross[i] - mc);
  }
  if (sww < 1.0) return false;
  *b = swc / sww;
  *a = mc - *b * mw;
  return true;
}

void PrintPass(int pass) {
  std::printf("%d detect!\n", pass + 1);
  std::fflush(stdout);
}

}  // namespace

/*
 * ResampleColorNearest
 *   src, srcCols, srcRows   3-byte source image
 *   dst, dstCols, dstRows   3-byte destination image
 * Returns 1; 0 when a buffer is missing or a size is not positive.
 *
 * Notes:
 *   1. Destination pixel (j, i) takes source column trunc((srcCols / dstCols) * j)
 *      and row trunc((srcRows / dstRows) * i), the ratios in single precision.
 *   2. A source position outside the image is skipped; the destination pixel
 *      keeps its value.
 */
int ResampleColorNearest(const uint8_t* src, uint8_t* dst, int srcCols, int srcRows,
                         int dstCols, int dstRows) {
  if (src == nullptr || dst == nullptr) return 0;
  if (srcCols <= 0 || srcRows <= 0 || dstCols <= 0 || dstRows <= 0) return 0;
  const float colRatio = static_cast<float>(srcCols) / static_cast<float>(dstCols);
  const float rowRatio = static_cast<float>(srcRows) / static_cast<float>(dstRows);
  for (int i = 0; i < dstRows; ++i) {
    const int sy = static_cast<int>(rowRatio * static_cast<float>(i));
    if (sy < 0 || sy >= srcRows) continue;
    for (int j = 0; j < dstCols; ++j) {
      const int sx = static_cast<int>(colRatio * static_cast<float>(j));
      if (sx < 0 || sx >= srcCols) continue;
      const uint8_t* s = src + 3 * (static_cast<size_t>(sy) * srcCols + sx);
      uint8_t* d = dst + 3 * (static_cast<size_t>(i) * dstCols + j);
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  }
  return 1;
}

/*
 * MaskCardRegion
 *   image       grey segmentation image, rows x cols, changed in place
 *   mode        0: clear values absent from the central box; 1: clear nothing;
 *               2: as 0, but never clear the whole image
 * Returns 1; -5 missing image; -1 bad size or mode.
 *
 * Notes:
 *   1. The card fills the middle of the preview: a region never seen in the
 *      central box (rows rows/4 .. 3rows/4, columns cols/4 .. 3cols/4) is
 *      background, and clearing it leaves the card's outline as the main edge.
 *   2. The border histogram counts the first and last pixel of every row and
 *      every pixel of the first and last rows (corner pixels twice). When fewer
 *      than a twentieth of the pixels carry values rare on the border, nothing
 *      sets the card apart from its surroundings and the whole image is
 *      cleared, so the pass finds no edges.
 *   3. Mode 2 serves the pass that looks for a card running past the frame:
 *      such a card's own value is common on the border, so the rule of note 2
 *      would clear exactly the image that pass exists for.
 */
int MaskCardRegion(uint8_t* image, int rows, int cols, int mode) {
  if (image == nullptr) return -5;
  if (rows <= 0 || cols <= 0 || static_cast<int64_t>(rows) * cols > 0x7fffffff / 4) return -1;
  if (mode < 0 || mode > 2) return -1;
  int centre[256] = {};
  int border[256] = {};
  for (int y = rows / 4; y <= 3 * rows / 4; ++y)
    for (int x = cols / 4; x <= 3 * cols / 4; ++x) ++centre[image[y * cols + x]];
  for (int y = 0; y < rows; ++y) {
    ++border[image[y * cols]];
    ++border[image[y * cols + cols - 1]];
  }
  for (int x = 0; x < cols; ++x) {
    ++border[image[x]];
    ++border[image[(rows - 1) * cols + x]];
  }
  const int n = rows * cols;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (mode != 1 && centre[image[i]] == 0) {
      image[i] = 0;
      continue;
    }
    if (border[image[i]] <= rows / 10) ++count;
  }
  if (mode != 2 && count < n / 20) std::memset(image, 0, static_cast<size_t>(n));
  return 1;
}

/*
 * MarkFrameEdges
 *   segmentation  masked grey segmentation image, rows x cols
 *   edgeMap       edge map of the same size, changed in place
 * Returns 1; -5 missing buffer; -1 bad size.
 *
 * Notes:
 *   1. A card running past the preview's border has no edge there; marking
 *      the card's pixels one pixel inside the frame gives it a side along it.
 */
int MarkFrameEdges(const uint8_t* segmentation, uint8_t* edgeMap, int rows, int cols) {
  if (segmentation == nullptr || edgeMap == nullptr) return -5;
  if (rows < 3 || cols < 3) return -1;
  auto mark = [&](int x, int y) {
    const int p = y * cols + x;
    if (segmentation[p] != 0) edgeMap[p] = 0;
  };
  for (int x = 0; x < cols; ++x) {
    mark(x, 1);
    mark(x, rows - 2);
  }
  for (int y = 0; y < rows; ++y) {
    mark(1, y);
    mark(cols - 2, y);
  }
  return 1;
}

/*
 * RefineCardSides
 *   preview     colour preview, rows x cols x 3 bytes
 *   fixedSides  sides to keep as they are, as bits (1 top, 2 right, 4 bottom,
 *               8 left): those placed on the frame for a card running past it
 *   corners     in: the corners found in the reduced copy, in preview pixels;
 *               out: the corners of the refined sides
 * Returns the number of sides refined (0 .. 4); -5 for a missing buffer; -1
 * for a bad size.
 *
 * Notes:
 *   1. One pixel of the 160-column copy is six preview pixels, and its edge
 *      maps mark the border on whole pixels of one side of the step: a side
 *      found there is off by up to three preview pixels, and the rounding does
 *      not cancel between opposite sides, so a card photographed upside down
 *      lands on a page shifted against the same card upright. The preview
 *      itself holds the border to a fraction of a pixel.
 *   2. Across every preview column (row) of a side, leaving out a tenth of its
 *      length at either end, the strongest step between neighbouring pixels
 *      within 12 pixels of the side (summed over the three channels, at least
 *      24) marks the border; a parabola through the step and its neighbours
 *      places it between the two pixels, pixel centres at whole coordinates.
 *   3. A straight line is fitted to those places by least squares, then
 *      fitted again without the places more than 6 pixels off it, and once
 *      more without those more than 1.5 pixels off (text, a printed stripe or
 *      a table pattern near the border). A side with places at fewer than a third of
 *      its positions (or fewer than 8), or whose new line leaves the searched
 *      reach where it was measured, keeps its line.
 *   4. The corners are the crossings of the four sides; when two meeting sides
 *      would not cross cleanly nothing changes.
 *   5. FindCardQuad does not run it: the later stages read the page the
 *      reduced search's corners give. A caller that wants the border to a
 *      fraction of a pixel runs it on FindCardQuad's corners.
 */
int RefineCardSides(const uint8_t* preview, int rows, int cols, unsigned fixedSides,
                    cardCornerPoints* corners) {
  if (preview == nullptr || corners == nullptr) return -5;
  if (rows < 3 || cols < 3 || static_cast<int64_t>(rows) * cols > 0x7fffffff / 3) return -1;
  float* v = corners->v;
  for (int i = 0; i < 8; ++i)
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e6f) return 0;
  // Sides (top, right, bottom, left) as their two corners.
  const int ends[4][2] = {{0, 1}, {1, 2}, {3, 2}, {0, 3}};
  // Each side as cross = a + b * walked (y over x for top and bottom, x over y
  // for the left and right sides).
  double lineA[4], lineB[4];
  int refined = 0;
  std::vector<double> walked, cross;
  std::vector<int> steps(2 * kRefineReach + 2);
  double lo[4], hi[4];
  for (int side = 0; side < 4; ++side) {
    const bool horizontal = side % 2 == 0;
    const int p = ends[side][0], q = ends[side][1];
    const double wp = horizontal ? v[2 * p] : v[2 * p + 1], cp = horizontal ? v[2 * p + 1] : v[2 * p];
    const double wq = horizontal ? v[2 * q] : v[2 * q + 1], cq = horizontal ? v[2 * q + 1] : v[2 * q];
    if (std::fabs(wq - wp) < 8.0) return 0;  // not a card-shaped quadrilateral
    lineB[side] = (cq - cp) / (wq - wp);
    lineA[side] = cp - lineB[side] * wp;
    lo[side] = std::min(wp, wq);
    hi[side] = std::max(wp, wq);
  }
  for (int side = 0; side < 4; ++side) {
    if ((fixedSides >> side) & 1u) continue;
    const bool horizontal = side % 2 == 0;
    const int walkLimit = horizontal ? cols : rows;
    const int crossLimit = horizontal ? rows : cols;
    const double skip = (hi[side] - lo[side]) * kRefineEndShare;
    const int from = std::max(0, static_cast<int>(std::ceil(lo[side] + skip)));
    const int to = std::min(walkLimit - 1, static_cast<int>(std::floor(hi[side] - skip)));
    walked.clear();
    cross.clear();
    int positions = 0;
    for (int w = from; w <= to; ++w) {
      const int k0 = static_cast<int>(std::floor(lineA[side] + lineB[side] * w + 0.5));
      const int first = k0 - kRefineReach - 1;  // steps first .. k0 + reach: between k and k + 1
      if (first < 0 || k0 + kRefineReach + 1 >= crossLimit) continue;
      ++positions;
      for (int i = 0; i < 2 * kRefineReach + 2; ++i) {
        const int k = first + i;
        const size_t a = horizontal ? (static_cast<size_t>(k) * cols + w) * 3 : (static_cast<size_t>(w) * cols + k) * 3;
        const size_t b = horizontal ? a + static_cast<size_t>(cols) * 3 : a + 3;
        steps[i] = std::abs(preview[a] - preview[b]) + std::abs(preview[a + 1] - preview[b + 1]) +
                   std::abs(preview[a + 2] - preview[b + 2]);
      }
      int best = 1;
      for (int i = 2; i <= 2 * kRefineReach; ++i)
        if (steps[i] > steps[best]) best = i;
      if (steps[best] < kRefineMinStep) continue;
      const double m0 = steps[best - 1], m1 = steps[best], m2 = steps[best + 1];
      const double den = m0 - 2.0 * m1 + m2;
      double offset = den < 0.0 ? 0.5 * (m0 - m2) / den : 0.0;
      offset = std::clamp(offset, -0.5, 0.5);
      walked.push_back(w);
      cross.push_back(first + best + 0.5 + offset);
    }
    const int needed = std::max(kRefineMinPlaces, (positions + 2) / 3);
    double a = 0.0, b = 0.0;
    if (static_cast<int>(walked.size()) < needed || !FitSideLine(walked, cross, &a, &b)) continue;
    bool fitted = true;
    size_t kept = walked.size();
    for (const double outlier : {4.0 * kRefineOutlier, kRefineOutlier}) {
      kept = 0;
      for (size_t i = 0; i < walked.size(); ++i) {
        if (std::fabs(cross[i] - (a + b * walked[i])) > outlier) continue;
        walked[kept] = walked[i];
        cross[kept] = cross[i];
        ++kept;
      }
      walked.resize(kept);
      cross.resize(kept);
      if (static_cast<int>(kept) < needed || !FitSideLine(walked, cross, &a, &b)) {
        fitted = false;
        break;
      }
    }
    if (!fitted) continue;
    const double firstPlace = *std::min_element(walked.begin(), walked.end());
    const double lastPlace = *std::max_element(walked.begin(), walked.end());
    const double moveFrom = (a + b * firstPlace) - (lineA[side] + lineB[side] * firstPlace);
    const double moveTo = (a + b * lastPlace) - (lineA[side] + lineB[side] * lastPlace);
    if (std::fabs(moveFrom) > kRefineReach + 1 || std::fabs(moveTo) > kRefineReach + 1) continue;
    lineA[side] = a;
    lineB[side] = b;
    ++refined;
  }
  if (refined == 0) return 0;
  // Corners: top-left = top x left, top-right = top x right, bottom-right =
  // bottom x right, bottom-left = bottom x left.
  const int meet[4][2] = {{0, 3}, {0, 1}, {2, 1}, {2, 3}};
  float out[8];
  for (int i = 0; i < 4; ++i) {
    const int h = meet[i][0], u = meet[i][1];
    // y = ah + bh x and x = au + bu y.
    const double den = 1.0 - lineB[u] * lineB[h];
    if (std::fabs(den) < 0.1) return 0;
    const double x = (lineA[u] + lineB[u] * lineA[h]) / den;
    const double y = lineA[h] + lineB[h] * x;
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    out[2 * i] = static_cast<float>(x);
    out[2 * i + 1] = static_cast<float>(y);
  }
  std::copy(out, out + 8, v);
  return refined;
}

/*
 * FindCardQuad
 *   preview     colour preview, rows x cols x 3 bytes
 *   corners     receives the corners in preview pixels
 * Returns 1 found; -1 not found or a size the search cannot take; -5 for a
 * missing buffer.
 *
 * Notes:
 *   1. scale = 163840 / cols and R = (scale * rows) >> 10 reduce the preview
 *      to 160 columns and R rows (119 for 960 x 720). Previews wider than
 *      163,840 columns (scale 0) and those whose reduced height falls outside
 *      5 .. 160 rows (taller than wide, or too flat to hold a card) are refused.
 *   2. Passes, each printing its number ("1 detect!" .. "4 detect!"):
 *      0: regions seen in the middle, strict side support;
 *      1: all regions, provided some are rare on the border, each side supported;
 *      2: all regions unmasked, wider bands, every side supported;
 *      3: regions seen in the middle (mode 2: never blanked), with sides
 *         along the frame where the card runs past it; those sides are placed
 *         on the frame's outermost pixels, the nearest place to the unseen
 *         border of the card.
 *   3. A corner (x, y) found in the reduced frame is returned as
 *      (x * cols / 160, y * rows / R) preview pixels: reduced pixel (j, i) was
 *      sampled from preview pixel (trunc(j * cols / 160), trunc(i * rows / R)),
 *      so the same ratios map it back. (The fixed-point scale alone would
 *      stretch both axes by 1024 / scale, off by up to 3.5 preview pixels at
 *      the far edges for 960 x 720, and adding a whole reduced pixel would
 *      push every corner 6 pixels toward the bottom right.)
 *   4. A quadrilateral of passes 0 .. 2 is taken only when every side lies
 *      for at least half its length on the photograph's own edges: on a
 *      mottled table a pass may close a quadrilateral over the table's
 *      patches, and a later pass then still finds the card. When no pass
 *      gives such a quadrilateral, the best supported one is taken, a later
 *      pass's only when its weakest side lies on the edges for
 *      kCloserSupport percent more of its length than the earlier one's
 *      (pass 0 may close a quadrilateral across rows of text where a band
 *      of colour along the card's side meets a table of like brightness,
 *      its weakest side 0 to 8% on the edges, and pass 1 find the card's own
 *      sides at 40%; a few percent either way is no evidence). A later pass's
 *      quadrilateral no worse on those edges replaces the earlier one too
 *      when the faint edges (kFaintEdgeFactor of the strongest gradient) hold
 *      its weakest side for kFaintOnEdges percent of its length or more and
 *      the earlier one's for less than kFaintOffEdges: a white card on a
 *      pale table beside bold print leaves no border on the reference edges
 *      at all, every pass ties at 0, and pass 0 may close its bottom side
 *      across the last rows of text while pass 1 finds the card's border,
 *      which the faint edges hold nearly whole. Pass 3, whose sides may run
 *      along the frame where no edge is, runs only when the others found
 *      nothing.
 *   5. When no pass finds a card, pass 2's map is searched once more with
 *      every side looked for up to half way in (a card lying off the centre
 *      of a mottled table); its quadrilateral has passed pass 2's rule, every
 *      side supported, and beats the warp's default inset.
 *   6. When passes 0 .. 2 find nothing at all, the turned search (pass 5 of
 *      SearchCardQuad, on pass 2's map) looks for a card turned in the plane
 *      by 25 to 45 degrees before pass 3 gives a card running past the frame:
 *      on a plain table pass 3 would otherwise close the frame itself around
 *      such a card. Its quadrilateral has passed pass 2's rule.
 */
int FindCardQuad(const uint8_t* preview, int rows, int cols, cardCornerPoints* corners) {
  if (preview == nullptr || corners == nullptr) return -5;
  if (rows <= 0 || cols <= 0) return -1;
  const int scale = kScaleNumerator / cols;
  if (scale <= 0) return -1;
  const int64_t reduced = (static_cast<int64_t>(scale) * rows) >> 10;
  if (reduced < kMinReducedRows || reduced > kQuadCols) return -1;
  const int R = static_cast<int>(reduced);
  PreviewRows = rows;
  const int topMargin = static_cast<int>(R * 0.12);
  const int n = R * kQuadCols;

  std::vector<uint8_t> small(3 * static_cast<size_t>(n), 0);
  ResampleColorNearest(preview, small.data(), cols, rows, kQuadCols, R);
  std::unique_ptr<uint8_t[]> segmentation =
      SegmentImageGraph(small.data(), kQuadCols, R, kSegmentK, kSegmentMinSize, kSegmentSigma);
  if (segmentation == nullptr) return -1;
  ConvertBgrToGray(segmentation.get(), R, kQuadCols);
  ConvertBgrToGray(small.data(), R, kQuadCols);
  uint8_t* seg = segmentation.get();

  // The photograph's own edges, for the refinement of the sides.
  std::vector<uint8_t> reference(6 * static_cast<size_t>(n), 0);
  std::memcpy(reference.data(), small.data(), static_cast<size_t>(n));
  BinarizeByGradient(reference.data(), kQuadCols, R, 0.4f, 0.1f);
  RemoveSmallEdgeComponents(reference.data(), kQuadCols, R, 10);

  // The faint edges, made only when a later pass's quadrilateral is no worse
  // on the reference edges than the one kept (note 4).
  std::vector<uint8_t> faint;
  auto faintSupport = [&](const cardCornerPoints& quad) {
    if (faint.empty()) {
      faint.assign(6 * static_cast<size_t>(n), 0);
      std::memcpy(faint.data(), small.data(), static_cast<size_t>(n));
      BinarizeByGradient(faint.data(), kQuadCols, R, kFaintEdgeFactor, 0.4f);
      RemoveSmallEdgeComponents(faint.data(), kQuadCols, R, 10);
    }
    return WeakestSideSupport(faint.data(), R, quad);
  };

  std::vector<uint8_t> work(6 * static_cast<size_t>(n), 0);
  const std::vector<uint8_t> unmasked(seg, seg + n);  // pass 3 masks seg itself
  int foundPass = -1;
  // The best supported quadrilateral short of kMinReferenceSupport (note 4).
  cardCornerPoints weak{};
  int weakPass = -1;
  int weakSupport = -1;
  // Pass 2's map, of the unmasked segmentation, searched as pass 4 or 5.
  auto searchPassTwoMap = [&](int pass) {
    std::memcpy(work.data(), unmasked.data(), static_cast<size_t>(n));
    BinarizeByGradient(work.data(), kQuadCols, R, 0.02f, 0.4f);
    RemoveSmallEdgeComponents(work.data(), kQuadCols, R, 20);
    cardCornerPoints found{};
    if (SearchCardQuad(work.data(), reference.data(), R, kSideMargin, topMargin, pass, &found) != 1)
      return false;
    *corners = found;
    foundPass = pass;
    return true;
  };
  for (int pass = 0; pass < 4 && foundPass < 0; ++pass) {
    if (pass == 3 && weakPass >= 0) break;  // note 4
    // Note 6: a card turned by 25 to 45 degrees, before the frame's sides.
    if (pass == 3 && searchPassTwoMap(5)) break;
    PrintPass(pass);
    if (pass == 3) MaskCardRegion(seg, R, kQuadCols, 2);
    std::memcpy(work.data(), seg, static_cast<size_t>(n));
    if (pass == 0) MaskCardRegion(work.data(), R, kQuadCols, 0);
    if (pass == 1) MaskCardRegion(work.data(), R, kQuadCols, 1);
    BinarizeByGradient(work.data(), kQuadCols, R, 0.02f, 0.4f);
    if (pass == 3) MarkFrameEdges(seg, work.data(), R, kQuadCols);
    RemoveSmallEdgeComponents(work.data(), kQuadCols, R, 20);
    cardCornerPoints found{};
    if (SearchCardQuad(work.data(), reference.data(), R, kSideMargin, topMargin, pass, &found) != 1)
      continue;
    const int support = pass == 3 ? 100 : WeakestSideSupport(reference.data(), R, found);
    if (support >= kMinReferenceSupport) {
      *corners = found;
      foundPass = pass;
    } else if (weakPass < 0 || support >= weakSupport + kCloserSupport ||
               (support >= weakSupport && faintSupport(weak) < kFaintOffEdges &&
                faintSupport(found) >= kFaintOnEdges)) {
      weak = found;
      weakPass = pass;
      weakSupport = support;
    }
  }
  if (foundPass < 0 && weakPass >= 0) {
    *corners = weak;
    foundPass = weakPass;
  }
  // Last resort (note 5): pass 2's map searched half way in on every side.
  if (foundPass < 0) searchPassTwoMap(4);
  if (foundPass < 0) return -1;
  if (foundPass == 3) SnapFrameSides(corners, R, cols, rows);
  const float colRatio = static_cast<float>(cols) / static_cast<float>(kQuadCols);
  const float rowRatio = static_cast<float>(rows) / static_cast<float>(R);
  for (int i = 0; i < 4; ++i) {
    corners->v[2 * i] *= colRatio;
    corners->v[2 * i + 1] *= rowRatio;
  }
  return 1;
}

/*
 * DetectCardCorners
 *   preview     colour preview from the kit, 3 bytes per pixel, rows mirrored
 *   rows, cols  its size, passed by pointer
 *   corners     receives the corners in preview pixels
 * Returns 1 found; -1 not found or a size the search cannot take; 0 when the
 * preview, a size pointer or the corner record is missing.
 *
 * Notes:
 *   1. The stored quadrilateral is reset first, so a failed search (or a
 *      refused size) leaves it all zero and the warp falls back to its default
 *      inset, even when an earlier search had found a card.
 */
int DetectCardCorners(const uint8_t* preview, int* rows, int* cols, cardCornerPoints* corners) {
  ResetStoredCardQuad();
  if (preview == nullptr || rows == nullptr || cols == nullptr || corners == nullptr) return 0;
  const int result = FindCardQuad(preview, *rows, *cols, corners);
  if (result >= 1) {
    StoredCardQuad = *corners;
    return result;
  }
  ResetStoredCardQuad();
  return -1;
}

}  // namespace engine
