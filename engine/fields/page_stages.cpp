// page_stages.cpp: the driver's page stages, run once per recognition attempt.
//
//   ReadPreprocessedFlag   work byte 0, read before the stages write there
//   RunPageStages          reduce, enhance, binarise, clean, deskew
//
// Work buffer while the stages run:
//   0 ..                   the reduced page, then its edge map (the gradient
//                          binarisation and the clean-up use the bytes after it
//                          as scratch)
//   reduced size ..        the rotated copy, when the page is deskewed
//   kFullPageOffset ..     the full-resolution page (read only)

#include "engine/fields/page_stages.h"

#include <climits>
#include <cstdint>

#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/image/binarize.h"
#include "engine/image/edges.h"
#include "engine/image/skew.h"

namespace engine {

int ReadPreprocessedFlag(const uint8_t* work) {
  if (work == nullptr) return 0;
  return work[kPreprocessedFlagOffset] == 1 ? 1 : 0;
}

namespace {

// More than one pixel in this many marked as an edge: the strong threshold,
// taken from the page's middle, came from paper grain, and the grain drew
// edges all over the page (note 4 of RunPageStages). On the rendered cards
// print alone marks about one pixel in 12 at most.
constexpr int kFloodedEdgeShare = 8;

bool EdgeMapFlooded(const uint8_t* map, int cols, int rows) {
  const int64_t n = static_cast<int64_t>(cols) * rows;
  int64_t edges = 0;
  for (int64_t i = 0; i < n; ++i) edges += map[i] == 0 ? 1 : 0;
  return edges * kFloodedEdgeShare > n;
}

// Reduce, enhance (a straightened card only), binarise by gradient (the
// strongest gradient taken as `from` says) and clean: the edge map at work's
// start.
int MakeEdgeMap(uint8_t* work, int preprocessed, StrongestFrom from, PageGeometry* geometry) {
  int rc = MinPoolDownscale(geometry, work + kFullPageOffset, work);
  if (rc < 0) return rc;
  const int rcols = geometry->reducedCols;
  const int rrows = geometry->reducedRows;
  const int64_t reduced = static_cast<int64_t>(rcols) * rrows;
  // The edge stages need six reduced pages of room before the full page.
  if (rcols < 1 || rrows < 1 || 6 * reduced > kFullPageOffset) return -1;
  float highFactor = 0.2f;
  if (preprocessed == 1) {
    rc = EnhanceRetinex(work, rrows, rcols, 4.0);
    if (rc < 0) return rc;
    rc = GaussianBlur(work, rrows, rcols, 1.0);
    if (rc < 0) return rc;
    highFactor = 0.1f;
  }
  rc = BinarizeByGradient(work, rcols, rrows, highFactor, 0.4f, from);
  if (rc < 0) return rc;
  rc = WhitenBorder(work, 2, geometry);
  if (rc < 0) return rc;
  const SourcePage source{work + kFullPageOffset, geometry->sourceCols, geometry->sourceRows, geometry->factor};
  return CleanEdgeMap(work, rcols, rrows, &source);
}

}  // namespace

/*
 * RunPageStages
 *   context: receives pageSkew
 *   work: the work buffer with the page at kFullPageOffset
 *   cols, rows: the page size (1600 x 960, or 960 x 1600 on the retry)
 *   preprocessed: 1 when the warp used the detected corners
 *   geometry: set up here and filled by the stages
 *   out: the image layout reads, its size and the skew applied
 * Return: 1; -1 quarter turn requested (TextOrientation 90) or a page whose
 *   reduced size the stages cannot hold; -5 missing argument; a stage's
 *   negative code.
 * Notes:
 *   1. The preprocessed flag is a parameter: by the time these stages run on a
 *      retry, work byte 0 holds reduced-page pixels of the first attempt, so the
 *      caller reads it once before anything is written and keeps it.
 *   2. A straightened card (preprocessed) gets the retinex (sigma 4) and a
 *      Gaussian (sigma 1), and a lower gradient threshold (0.1 of the strongest
 *      gradient instead of 0.2): its lighting is evened out first, so weaker
 *      strokes are still text.
 *   3. Skew rules, in half degrees: on a preprocessed page a skew beyond 1 in
 *      size moves one step toward 0 (the corner search already levels most of
 *      it); beyond 13 (also the 180 of an empty page) asks for a quarter turn;
 *      7 .. 13 is left alone and recorded as 0; 1 .. 6 is turned out.
 *   4. An edge map with more than one pixel in 8 marked is paper grain, not
 *      print: the strong threshold comes from the page's middle, and on a card
 *      printed only near its top and bottom the middle holds grain alone (its
 *      strongest gradient a few grey levels, the threshold near zero). Such a
 *      map gave a skew asking for a quarter turn and no text at all; it is
 *      made again with the strongest gradient taken over the whole page.
 */
int RunPageStages(RecognizerContext* context, uint8_t* work, int cols, int rows, int preprocessed,
                  PageGeometry* geometry, PageLayoutInput* out) {
  if (context == nullptr || work == nullptr || geometry == nullptr || out == nullptr) return -5;
  if (cols <= 0 || rows <= 0 || static_cast<int64_t>(cols) * rows > kWorkBufferBytes - kFullPageOffset)
    return -1;

  InitPageGeometry(geometry, cols, rows);
  int rc = MakeEdgeMap(work, preprocessed, StrongestFrom::kMiddle, geometry);
  if (rc < 0) return rc;
  // A map flooded by paper grain is made again from the whole page (note 4).
  if (EdgeMapFlooded(work, geometry->reducedCols, geometry->reducedRows)) {
    rc = MakeEdgeMap(work, preprocessed, StrongestFrom::kWhole, geometry);
    if (rc < 0) return rc;
  }
  const int rcols = geometry->reducedCols;
  const int rrows = geometry->reducedRows;
  const int64_t reduced = static_cast<int64_t>(rcols) * rrows;

  int skew = EstimateSkewAngle(work, rcols, rrows);
  if (preprocessed == 1) {
    if (skew > 1) --skew;
    else if (skew < -1) ++skew;
  }
  const int size = skew < 0 ? -skew : skew;
  if (size > 13) {
    TextOrientation = 90;
    context->pageSkew = 0;
    return -1;
  }

  // Not turned: the layout image is the edge map itself.
  geometry->rotatedCols = rcols;
  geometry->rotatedRows = rrows;
  out->image = work;
  out->cols = rcols;
  out->rows = rrows;
  out->skew = 0;
  if (size >= 7) skew = 0;
  if (skew != 0) {
    int tcols = 0;
    int trows = 0;
    rc = RotatedPageSize(skew, geometry, &tcols, &trows);
    if (rc < 0) return rc;
    if (reduced + static_cast<int64_t>(tcols) * trows > kFullPageOffset) return -1;
    uint8_t* turned = work + reduced;
    rc = RotateImage(skew, work, turned, geometry);
    if (rc < 0) return rc;
    out->image = turned;
    out->cols = geometry->rotatedCols;
    out->rows = geometry->rotatedRows;
    out->skew = skew;
  }
  context->pageSkew = skew;
  return 1;
}

}  // namespace engine
