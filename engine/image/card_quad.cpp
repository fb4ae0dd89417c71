// Card quadrilateral search.
//
//   Search
//     int  SearchCardQuad()      Hough voting in border bands, combination, refinement
//                                (pass 5: lines placed by the middle, a card turned up to 45 degrees)
//     int  CheckQuad()           shape and edge-support test of four sides
//     (file-local) TurnedSquareOn()  sides of a card turned in the plane
//     (file-local) OnPhotoEdges()    every side on the photograph's own edges (turned search)
//
//   Sides
//     int  MeasureSideSupport()  edge pixels along a side, and its gaps
//     void RefineQuadSide()      refit of a side to the reference edges
//     void FitLine()             least-squares line
//
//   Lines
//     int  IntersectLines()      corner of two sides
//     void SortLineCandidates()  candidates by votes, descending
//
// The search runs on a preview reduced to 160 columns, so the 301-step Hough
// transform stays cheap; only pixels in bands along the border vote, and each
// side is voted for by the innermost pixel of its edge (the pixel whose two
// neighbours toward the image centre are not edges).

#include "engine/image/card_quad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/image/grey_image.h"

namespace engine {

namespace {

// The angle constant of the search; every angle formula here uses it.
constexpr double kPi = 3.1414926;
constexpr double kMinusQuarterPi = -0.78537315;
constexpr double kHalfPi = 1.5707463;

constexpr int kAngleSteps = 301;
// Distances run from -kRhoOffset to the diagonal of a 160 x 160 map: the line
// of a side turned by up to 45 degrees may pass the origin's corner outside the
// map (a negative distance) or run far past the other side's (note 6 of
// SearchCardQuad). Passes 0 .. 4 read only the distances 0 .. 159.
constexpr int kRhoOffset = 120;
constexpr int kRhoBins = kRhoOffset + 230;
constexpr int kMapRho = 160;
constexpr int kMaxCandidates = 1000;
// Sides combined per list: at most 8^4 quadrilaterals are checked.
constexpr int kCombined = 8;
constexpr int kMinScore = 81;
constexpr int kMinRows = 5;

constexpr uint8_t kEdge = 0;
constexpr uint8_t kNone = 255;

// Corners top-left, top-right, bottom-right, bottom-left; x then y.
struct Corners {
  float c[4][2];
};

// a - b folded into -pi/2 .. pi/2: the turn between two undirected lines.
double LineTurn(double a, double b) {
  double d = std::fmod(a - b, kPi);
  if (d > kHalfPi) d -= kPi;
  if (d < -kHalfPi) d += kPi;
  return d;
}

// Whether four sides are those of a card turned in the plane: the left and
// right sides within 30 degrees of parallel, and their mean turn within 12
// degrees of the top's and bottom's mean turn (a right angle between them).
bool TurnedSquareOn(double left, double right, double top, double bottom) {
  const double toDegrees = 180.0 / kPi;
  const double sides = LineTurn(left, right);
  if (std::fabs(sides) * toDegrees > 30.0) return false;
  const double sideTurn = right + sides / 2;
  const double across = top + LineTurn(bottom, top) / 2 - kHalfPi;
  return std::fabs(LineTurn(sideTurn, across)) * toDegrees <= 12.0;
}

// The four corners of four sides; 0 when two meeting sides are parallel.
int QuadCorners(const CardLine& left, const CardLine& right, const CardLine& top,
                const CardLine& bottom, Corners* out) {
  return IntersectLines(top, left, out->c[0]) && IntersectLines(top, right, out->c[1]) &&
         IntersectLines(bottom, right, out->c[2]) && IntersectLines(bottom, left, out->c[3]);
}

PixelPoint ToPixel(const float c[2]) {
  return PixelPoint{static_cast<int>(c[0]), static_cast<int>(c[1])};
}

// The support of the sides of one search's combinations, measured once per
// pair of ends: a side's ends depend on three of its quadrilateral's four
// lines, so the 8^4 combinations share their sides many times over.
class SideSupportMemo {
 public:
  SideSupportMemo(const uint8_t* map, int rows, int cols) : map_(map), rows_(rows), cols_(cols) {
    known_.reserve(2048);
  }
  int Measure(PixelPoint p, PixelPoint q, bool horizontal, int* gaps) {
    const int coords[4] = {p.x, p.y, q.x, q.y};
    uint64_t key = horizontal ? 1 : 0;
    for (int v : coords) {
      if (v < -1024 || v > 1023) return MeasureSideSupport(map_, rows_, cols_, p, q, horizontal, gaps);
      key = (key << 11) | static_cast<uint64_t>(v + 1024);
    }
    const auto [it, added] = known_.try_emplace(key);
    if (added) it->second.first = MeasureSideSupport(map_, rows_, cols_, p, q, horizontal, &it->second.second);
    *gaps = it->second.second;
    return it->second.first;
  }

 private:
  const uint8_t* map_;
  int rows_, cols_;
  std::unordered_map<uint64_t, std::pair<int, int>> known_;  // hits, gaps
};

// Along-side position i of a side from p to q: the pixel (x, y) for a
// horizontal side walks the columns, for a vertical one the rows, with the
// other coordinate interpolated from the end with the smaller walked value.
struct SideWalk {
  int from, to;       // walked coordinate range, inclusive
  int start, across;  // the lower end's walked and cross coordinates
  int span, rise;     // walked and cross differences between the ends

  SideWalk(PixelPoint p, PixelPoint q, bool horizontal) {
    int pa = horizontal ? p.x : p.y, pb = horizontal ? p.y : p.x;
    int qa = horizontal ? q.x : q.y, qb = horizontal ? q.y : q.x;
    if (qa < pa) {
      std::swap(pa, qa);
      std::swap(pb, qb);
    }
    from = pa;
    to = qa;
    start = pa;
    across = pb;
    span = qa - pa;
    rise = qb - pb;
  }
  int CrossAt(int v) const {
    if (span == 0) return across;
    return across + static_cast<int>((static_cast<int64_t>(v - start) * rise) / span);
  }
};

}  // namespace

/*
 * IntersectLines
 *   a, b        the two lines
 *   point       receives (x, y)
 * Returns 1; 0 when the lines are parallel (or nearly so that the point is not
 * finite); the point is then left untouched.
 *
 * Notes:
 *   1. The 2 x 2 system of cosines and sines is inverted and multiplied by the
 *      two distances in double precision, with the engine's matrix helpers.
 *   2. Parallel sides cannot make a corner: the caller rejects the
 *      combination instead of working with an arbitrary point.
 */
int IntersectLines(const CardLine& a, const CardLine& b, float point[2]) {
  double rowA[2] = {std::cos(static_cast<double>(a.theta)), std::sin(static_cast<double>(a.theta))};
  double rowB[2] = {std::cos(static_cast<double>(b.theta)), std::sin(static_cast<double>(b.theta))};
  double* m[2] = {rowA, rowB};
  if (InvertMatrix(m, 2) != 1) return 0;
  double rhoA[1] = {a.rho};
  double rhoB[1] = {b.rho};
  double* rhs[2] = {rhoA, rhoB};
  double** product = MultiplyMatrix(m, 2, 2, rhs, 1);
  if (product == nullptr) return 0;
  const double x = product[0][0];
  const double y = product[1][0];
  FreeMatrix(product, 2);
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6)
    return 0;
  point[0] = static_cast<float>(x);
  point[1] = static_cast<float>(y);
  return 1;
}

/*
 * SortLineCandidates
 *   list        candidates; list[first .. last] is sorted in place
 *
 * Notes:
 *   1. Quicksort with the middle element's votes as pivot; equal votes keep
 *      the order this partition gives them, which decides ties between
 *      combinations later.
 */
void SortLineCandidates(LineCandidate* list, int first, int last) {
  if (list == nullptr || first >= last) return;
  int i = first;
  int j = last;
  const int pivot = list[(first + last) / 2].votes;
  while (i <= j) {
    while (list[i].votes > pivot) ++i;
    while (list[j].votes < pivot) --j;
    if (i <= j) {
      std::swap(list[i], list[j]);
      ++i;
      --j;
    }
  }
  if (first < j) SortLineCandidates(list, first, j);
  if (i < last) SortLineCandidates(list, i, last);
}

/*
 * MeasureSideSupport
 *   map         edge map, rows x cols
 *   p, q        the side's ends in whole pixels
 *   horizontal  walk the columns (else the rows)
 *   gaps        receives the number of breaks along the side
 * Returns the hit count: positions with an edge pixel found first within 2
 * pixels across the side.
 *
 * Notes:
 *   1. Across the side, offsets -3 .. +3 are searched in that order; the first
 *      edge pixel found marks the position as supported, and it is a hit only
 *      within -2 .. +2.
 *   2. Row 0 never supports a vertical side.
 *   3. A change between supported and unsupported counts as a gap only when
 *      it lies at least 3 positions after the last counted change, so ragged
 *      support does not count many times.
 */
int MeasureSideSupport(const uint8_t* map, int rows, int cols, PixelPoint p, PixelPoint q,
                       bool horizontal, int* gaps) {
  int gapCount = 0;
  int hits = 0;
  if (map != nullptr && rows > 0 && cols > 0 && (p.x != q.x || p.y != q.y)) {
    const SideWalk walk(p, q, horizontal);
    bool previous = false;
    int lastChange = 0;
    for (int v = walk.from; v <= walk.to; ++v) {
      const int c = walk.CrossAt(v);
      int found = 99;
      for (int off = -3; off <= 3 && found == 99; ++off) {
        const int x = horizontal ? v : c + off;
        const int y = horizontal ? c + off : v;
        if (x < 0 || x >= cols || y < 0 || y >= rows) continue;
        if (!horizontal && y < 1) continue;
        if (map[y * cols + x] == kEdge) found = off;
      }
      const bool supported = found != 99;
      if (supported && found >= -2 && found <= 2) ++hits;
      const int position = v - walk.from;
      if (position > 0 && supported != previous && position - lastChange >= 3) {
        ++gapCount;
        lastChange = position;
      }
      previous = supported;
    }
  }
  if (gaps != nullptr) *gaps = gapCount;
  return hits;
}

/*
 * FitLine
 *   points      the points, count of them
 *   line        in: the current line; out: the fitted line
 *   horizontal  fit y over x (else x over y)
 *
 * Notes:
 *   1. The angle comes from atan, so it lies within -90 .. 90 degrees; when
 *      the distance would come out negative the angle is turned by half a turn
 *      toward the previous angle, which keeps top and bottom normals near
 *      +90 degrees and side normals near 0.
 *   2. A fit over fewer than two points, or over points that do not spread
 *      along the side, leaves the line as it was.
 *   3. The distance keeps its fraction: at 160 columns one pixel is six
 *      preview pixels, and rounding the fitted distance to whole pixels would
 *      move a side by up to that much.
 */
void FitLine(const PixelPoint* points, int count, CardLine* line, bool horizontal) {
  if (points == nullptr || line == nullptr || count < 2) return;
  double mx = 0.0, my = 0.0;
  for (int i = 0; i < count; ++i) {
    mx += points[i].x;
    my += points[i].y;
  }
  mx /= count;
  my /= count;
  double sxy = 0.0, sxx = 0.0, syy = 0.0;
  for (int i = 0; i < count; ++i) {
    const double dx = points[i].x - mx;
    const double dy = points[i].y - my;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  const double spread = horizontal ? sxx : syy;
  if (std::fabs(spread) < 0.0001) return;
  const float oldTheta = line->theta;
  float theta;
  double c;
  if (horizontal) {
    theta = (sxy == 0.0) ? static_cast<float>(-std::atan(1.0) * 2.0)
                         : static_cast<float>(std::atan(-sxx / sxy));
    c = my - mx * sxy / sxx;
  } else {
    theta = static_cast<float>(std::atan(-sxy / syy));
    c = mx - my * sxy / syy;
  }
  auto project = [&](float t) {
    return horizontal ? c * std::sin(static_cast<double>(t)) : c * std::cos(static_cast<double>(t));
  };
  if (static_cast<int>(project(theta)) < 0) {
    const double up = theta + kPi;
    const double down = theta - kPi;
    const double d = static_cast<double>(theta) - oldTheta;
    theta = static_cast<float>(std::fabs(d - kPi) > std::fabs(d + kPi) ? up : down);
  }
  line->theta = theta;
  line->rho = static_cast<float>(project(theta));
}

/*
 * RefineQuadSide
 *   map         reference edge map (the photograph's own edges), rows x cols
 *   p, q        the side's ends in whole pixels
 *   horizontal  the side runs along the columns
 *   line        in: the side; out: refitted
 *
 * Notes:
 *   1. Each column (row) of the side contributes the nearest edge pixel within
 *      5 pixels across it; positions without one contribute nothing, and a
 *      side with edges at fewer than a third of its positions keeps its line.
 *      (Filling the empty positions with the side's own pixels would mix the
 *      whole-pixel search line into the fit and tilt it wherever the
 *      photograph's edges are faint, as on light tables.)
 *   2. Positions within 5 pixels of the border, and columns (rows) outside the
 *      image, add nothing: a card running past the frame is fitted on its
 *      visible part only.
 */
void RefineQuadSide(const uint8_t* map, int rows, int cols, PixelPoint p, PixelPoint q,
                    bool horizontal, CardLine* line) {
  if (map == nullptr || line == nullptr || rows <= 0 || cols <= 0) return;
  const SideWalk walk(p, q, horizontal);
  std::vector<PixelPoint> points;
  points.reserve(static_cast<size_t>(walk.to - walk.from + 1));
  const int walkedLimit = horizontal ? cols : rows;
  const int crossLimit = horizontal ? rows : cols;
  int positions = 0;
  for (int v = walk.from; v <= walk.to; ++v) {
    if (v < 0 || v >= walkedLimit) continue;
    const int c = walk.CrossAt(v);
    if (!(c > 5 && c < crossLimit - 5)) continue;
    int best = c;
    bool foundEdge = false;
    ++positions;
    for (int d = 0; d <= 5; ++d) {
      // The offset toward row 0 (column 0) first: it wins ties.
      const int before = c - d, after = c + d;
      const int at1 = horizontal ? before * cols + v : v * cols + before;
      const int at2 = horizontal ? after * cols + v : v * cols + after;
      if (map[at1] == kEdge) {
        best = before;
        foundEdge = true;
        break;
      }
      if (map[at2] == kEdge) {
        best = after;
        foundEdge = true;
        break;
      }
    }
    if (!foundEdge) continue;
    points.push_back(horizontal ? PixelPoint{v, best} : PixelPoint{best, v});
  }
  if (static_cast<int>(points.size()) * 3 < positions) return;
  FitLine(points.data(), static_cast<int>(points.size()), line, horizontal);
}

namespace {

/*
 * CheckQuad
 *   left, right, top, bottom   the four side candidates
 *   map         the pass's edge map, rows x cols
 *   score       receives the combination's score
 *   pass        0 .. 3, selects the acceptance rule
 * Returns 1 accept, 0 reject.
 *
 * Notes:
 *   1. Top and bottom must lie within 30 degrees of each other. For the sides
 *      the sum of the normal angles is tested (near 0, or near 180 degrees),
 *      which holds for the mirror-symmetric tilt of a card seen in
 *      perspective; or, for a card turned in the plane, whose sides are
 *      parallel and whose angles then sum to twice its turn (a card turned
 *      more than 15 degrees failed the sum test), the sides within 30 degrees
 *      of parallel and turned as the top and bottom are, within 12 degrees.
 *   2. The shape test corrects the height by the difference of the top and
 *      bottom widths, so a strongly foreshortened card still counts as a card
 *      of business-card proportions.
 *   3. Degenerate combinations (parallel meeting sides, zero width or height)
 *      are rejected before any ratio is formed.
 *   4. Sides are measured through *memo when one is given (same counts).
 */
int CheckQuadWith(const LineCandidate& left, const LineCandidate& right, const LineCandidate& top,
                  const LineCandidate& bottom, const uint8_t* map, int rows, int cols, int* score, int pass,
                  SideSupportMemo* memo) {
  int total = (left.votes + right.votes + top.votes + bottom.votes) / 10;
  if (score != nullptr) *score = total;
  if (map == nullptr || rows <= 0 || cols <= 0) return 0;

  const double toDegrees = 180.0 / kPi;
  if (std::fabs(static_cast<double>(top.line.theta) - bottom.line.theta) * toDegrees > 30.0)
    return 0;
  const double s = static_cast<double>(left.line.theta) + right.line.theta;
  if (std::fabs(s) * toDegrees > 30.0 && std::fabs(s - kPi) * toDegrees > 30.0 &&
      !TurnedSquareOn(left.line.theta, right.line.theta, top.line.theta, bottom.line.theta))
    return 0;

  Corners q;
  if (!QuadCorners(left.line, right.line, top.line, bottom.line, &q)) return 0;
  for (const auto& c : q.c) {
    if (c[0] < -5.0f || c[0] >= 165.0f || c[1] < -5.0f || c[1] >= static_cast<float>(rows + 5))
      return 0;
  }
  const float x0 = q.c[0][0], y0 = q.c[0][1], x1 = q.c[1][0], y1 = q.c[1][1];
  const float x2 = q.c[2][0], y2 = q.c[2][1], x3 = q.c[3][0], y3 = q.c[3][1];
  const int dh = std::abs(static_cast<int>((y3 - y0) - (y2 - y1)));
  const float w = ((x2 - x0) + (x1 - x3)) / 2.0f;
  const float h = ((y3 - y0) + (y2 - y1)) / 2.0f +
                  static_cast<float>(std::abs(static_cast<int>((x2 - x3) - (x1 - x0))));
  if (!(w > 0.0f) || !(h > 0.0f)) return 0;
  if (dh > 19 || w / h >= 1.8f || h / w >= (pass == 3 ? 0.8f : 0.75f)) return 0;

  const PixelPoint c[4] = {ToPixel(q.c[0]), ToPixel(q.c[1]), ToPixel(q.c[2]), ToPixel(q.c[3])};
  int sideGaps[4], ratios[4];
  for (int side = 0; side < 4; ++side) {
    const bool horizontal = (side % 2) == 0;
    const PixelPoint a = c[side], b = c[(side + 1) % 4];
    const int hits = memo != nullptr ? memo->Measure(a, b, horizontal, &sideGaps[side])
                                     : MeasureSideSupport(map, rows, cols, a, b, horizontal, &sideGaps[side]);
    total += hits;
    const int length = horizontal ? std::abs(a.x - b.x) : std::abs(a.y - b.y);
    ratios[side] = hits * 100 / (length + 1);
    if (pass == 2 && (sideGaps[side] > 5 || ratios[side] < 60)) {
      if (score != nullptr) *score = total;
      return 0;
    }
  }
  if (score != nullptr) *score = total;

  switch (pass) {
    case 0:
    case 3: {
      int sum = 0;
      for (int side = 0; side < 4; ++side) {
        if (sideGaps[side] > 3) return 0;
        sum += ratios[side];
      }
      return sum >= 240 ? 1 : 0;
    }
    case 1:
      for (int side = 0; side < 4; ++side)
        if (sideGaps[side] > 3 || ratios[side] < 60) return 0;
      return 1;
    default:
      return 1;
  }
}

}  // namespace

int CheckQuad(const LineCandidate& left, const LineCandidate& right, const LineCandidate& top,
              const LineCandidate& bottom, const uint8_t* map, int rows, int cols, int* score,
              int pass) {
  return CheckQuadWith(left, right, top, bottom, map, rows, cols, score, pass, nullptr);
}

namespace {

// Share, in percent, of each side of a turned search's quadrilateral that
// the photograph's own edges must carry for it to be preferred (note 7 of
// SearchCardQuad).
constexpr int kTurnedPhotoSupport = 25;

// Whether every side of the quadrilateral of four lines lies for at least
// kTurnedPhotoSupport percent of its length on the edges *photo measures.
bool OnPhotoEdges(const CardLine& left, const CardLine& right, const CardLine& top, const CardLine& bottom,
                  SideSupportMemo* photo) {
  Corners q;
  if (!QuadCorners(left, right, top, bottom, &q)) return false;
  const PixelPoint c[4] = {ToPixel(q.c[0]), ToPixel(q.c[1]), ToPixel(q.c[2]), ToPixel(q.c[3])};
  for (int side = 0; side < 4; ++side) {
    const bool horizontal = (side % 2) == 0;
    const PixelPoint a = c[side], b = c[(side + 1) % 4];
    int gaps = 0;
    const int hits = photo->Measure(a, b, horizontal, &gaps);
    const int length = horizontal ? std::abs(a.x - b.x) : std::abs(a.y - b.y);
    if (hits * 100 < kTurnedPhotoSupport * (length + 1)) return false;
  }
  return true;
}

}  // namespace

/*
 * SearchCardQuad
 *   edgeMap       the pass's edge map, 160 x R
 *   referenceMap  the photograph's own edges, 160 x R, for the refinement
 *   R             rows of both maps
 *   w1, w2        expected side margin and top/bottom margin
 *   pass          0 .. 3: thresholds, band width and acceptance rule; 4: those
 *                 of pass 2 with the bands half way in (note 1); 5: those of
 *                 pass 2 with lines placed by the middle (note 6)
 *   corners       receives the four corners in the 160-column frame
 * Returns 1 found; -1 not found or bad size or pass; -5 for a missing buffer.
 *
 * Notes:
 *   1. Bands: each side is looked for between the border and the row (column)
 *      by which a fraction f of all edge pixels has been passed, at most half
 *      way in; text inside the card then votes for no side. Pass 4, the last
 *      resort, looks half way in on every side: the edges of a mottled light
 *      table around a card lying off the centre pass that fraction long
 *      before the card's own side, which then has no band.
 *   2. Angles run from -45 to +45 degrees in 0.3 degree steps for the left and
 *      right sides, and the same turned by 90 degrees for top and bottom.
 *   3. Only the 8 strongest candidates of each side are combined; the best
 *      accepted combination must score at least 81.
 *   4. The winning sides are refitted to the photograph's own edges, which lie
 *      where the card really ends, before the corners are computed again. A
 *      refit that leaves two meeting sides parallel keeps the unrefined corners.
 *   6. Pass 5, the turned search, is for a card turned in the plane by 25 to
 *      45 degrees, which no other pass finds: the line of such a side leaves
 *      the map past the origin's corner (a negative distance) or far past the
 *      opposite one (a distance over 159), and a line's distance no longer
 *      tells on which side of the band limit it lies (the lower side of a
 *      card turned 30 degrees has a distance of a third of the map's height).
 *      It votes over distances -120 .. 229 and places each line by where it
 *      crosses the middle row (left and right) or middle column (top and
 *      bottom). The other passes keep the distance, which on nearly upright
 *      cards decides the bands as before (placing their lines by the middle
 *      too lost 2 points of fields on the rendered tuning cards).
 *   7. The turned search takes the best quadrilateral whose every side lies
 *      for at least a quarter of its length on the photograph's own edges
 *      (the reference map), when there is one: the edge map of the
 *      segmentation also follows the contours a smooth fall of the light
 *      leaves across the table, and a longer side along one of them
 *      outscored the card's own short side. Without one it takes the best
 *      as before (a faint side of a card turned 30 degrees may lie on few
 *      reference edges: requiring half of every side, with no fallback,
 *      lost 5 of 24 drawn turned cards; with the fallback, a half still
 *      left the card above framed wrongly).
 */
int SearchCardQuad(const uint8_t* edgeMap, const uint8_t* referenceMap, int R, int w1, int w2,
                   int pass, cardCornerPoints* corners) {
  if (edgeMap == nullptr || referenceMap == nullptr || corners == nullptr) return -5;
  if (R < kMinRows || R > kQuadCols || pass < 0 || pass > 5) return -1;
  const bool halfWay = pass == 4;  // note 1
  const bool turned = pass == 5;   // note 6
  if (halfWay || turned) pass = 2;
  const int cols = kQuadCols;
  const int t = (pass == 0) ? 20 : 26;
  const double f = (pass == 2) ? 0.5 : 0.3;

  // Band limits from the distribution of the edge pixels.
  std::vector<int> perRow(static_cast<size_t>(R), 0), perCol(static_cast<size_t>(cols), 0);
  int total = 0;
  for (int y = 0; y < R; ++y)
    for (int x = 0; x < cols; ++x)
      if (edgeMap[y * cols + x] == kEdge) ++perRow[y], ++perCol[x], ++total;
  const double limit = f * total;
  auto firstExceeding = [&](const std::vector<int>& counts, bool fromEnd) {
    const int n = static_cast<int>(counts.size());
    int running = 0;
    for (int i = 0; i < n; ++i) {
      const int at = fromEnd ? n - 1 - i : i;
      running += counts[at];
      if (running > limit) return at;
    }
    return 0;
  };
  const int topBound = halfWay ? R / 2 : std::min(firstExceeding(perRow, false), R / 2);
  const int bottomBound = halfWay ? R / 2 : std::max(firstExceeding(perRow, true), R / 2);
  const int leftBound = halfWay ? cols / 2 : std::min(firstExceeding(perCol, false), cols / 2);
  const int rightBound = halfWay ? cols / 2 : std::max(firstExceeding(perCol, true), cols / 2);

  // Hough voting.
  double sinV[kAngleSteps], cosV[kAngleSteps], sinH[kAngleSteps], cosH[kAngleSteps];
  double thetaV[kAngleSteps], thetaH[kAngleSteps];
  for (int m = 0; m < kAngleSteps; ++m) {
    thetaV[m] = ((2 * m * kPi) * 0.25) / 300 + kMinusQuarterPi;
    thetaH[m] = thetaV[m] + kHalfPi;
    sinV[m] = std::sin(thetaV[m]);
    cosV[m] = std::cos(thetaV[m]);
    sinH[m] = std::sin(thetaH[m]);
    cosH[m] = std::cos(thetaH[m]);
  }
  std::vector<int> vertical(kAngleSteps * kRhoBins, 0), horizontal(kAngleSteps * kRhoBins, 0);
  auto none = [&](int x, int y) {
    return x >= 0 && x < cols && y >= 0 && y < R && edgeMap[y * cols + x] == kNone;
  };
  for (int y = 0; y < R; ++y) {
    for (int x = 0; x < cols; ++x) {
      if (edgeMap[y * cols + x] != kEdge) continue;
      if (!(leftBound < x && x < rightBound)) {
        const int votes = (x <= leftBound && none(x + 1, y) && none(x + 2, y)) +
                          (x >= rightBound && none(x - 1, y) && none(x - 2, y));
        if (votes > 0) {
          for (int m = 0; m < kAngleSteps; ++m) {
            const double r = y * sinV[m] + x * cosV[m];
            const int bin = static_cast<int>(turned ? std::floor(r) : r) + kRhoOffset;
            if (bin >= 0 && bin < kRhoBins) vertical[m * kRhoBins + bin] += votes;
          }
        }
      }
      if (!(topBound < y && y < bottomBound)) {
        const int votes = (y <= topBound && none(x, y + 1) && none(x, y + 2)) +
                          (y >= bottomBound && none(x, y - 1) && none(x, y - 2));
        if (votes > 0) {
          for (int m = 0; m < kAngleSteps; ++m) {
            const double r = y * sinH[m] + x * cosH[m];
            const int bin = static_cast<int>(turned ? std::floor(r) : r) + kRhoOffset;
            if (bin >= 0 && bin < kRhoBins) horizontal[m * kRhoBins + bin] += votes;
          }
        }
      }
    }
  }

  // Peaks into the four candidate lists.
  std::vector<LineCandidate> lefts, rights, tops, bottoms;
  auto isPeak = [](const std::vector<int>& table, int m, int rho, int threshold) {
    const int at = m * kRhoBins + rho + kRhoOffset;
    const int n = table[at];
    if (n <= threshold) return false;
    for (int dm = -1; dm <= 1; ++dm)
      for (int dr = -1; dr <= 1; ++dr)
        if ((dm != 0 || dr != 0) && table[at + dm * kRhoBins + dr] > n) return false;
    return true;
  };
  auto offer = [](std::vector<LineCandidate>& list, double theta, int rho, int votes) {
    if (static_cast<int>(list.size()) < kMaxCandidates)
      list.push_back(LineCandidate{{static_cast<float>(theta), static_cast<float>(rho)}, votes});
  };
  // A line's place across the map: its distance, or, in the turned search,
  // where it crosses the middle row (column) (note 6).
  const double midRow = R / 2, midCol = cols / 2;
  const int firstRho = turned ? 1 - kRhoOffset : 1;
  const int lastRho = turned ? kRhoBins - kRhoOffset - 2 : kMapRho - 2;
  for (int m = 1; m <= kAngleSteps - 3; ++m) {
    for (int rho = firstRho; rho <= lastRho; ++rho) {
      if (isPeak(vertical, m, rho, (2 * t) / 3)) {
        const int n = vertical[m * kRhoBins + rho + kRhoOffset];
        const int x = turned ? static_cast<int>(std::lround((rho - midRow * sinV[m]) / cosV[m])) : rho;
        if (x < leftBound && std::abs(x - w1) <= 59) offer(lefts, thetaV[m], rho, n);
        if (x > rightBound && std::abs((cols - 1 - x) - w1) <= 119) offer(rights, thetaV[m], rho, n);
      }
      if (isPeak(horizontal, m, rho, t)) {
        const int n = horizontal[m * kRhoBins + rho + kRhoOffset];
        const int y = turned ? static_cast<int>(std::lround((rho - midCol * cosH[m]) / sinH[m])) : rho;
        if (y < topBound && std::abs(y - w2) <= 59) offer(tops, thetaH[m], rho, n);
        if (y > bottomBound && std::abs((R - 1 - y) - w2) <= 59) offer(bottoms, thetaH[m], rho, n);
      }
    }
  }
  for (auto* list : {&lefts, &rights, &tops, &bottoms})
    if (!list->empty()) SortLineCandidates(list->data(), 0, static_cast<int>(list->size()) - 1);
  if (lefts.empty()) return -1;

  // Every combination of the strongest candidates.
  auto firstFew = [](const std::vector<LineCandidate>& list) {
    return std::min(static_cast<int>(list.size()), kCombined);
  };
  int bestScore = -1;
  int best[4] = {0, 0, 0, 0};
  // The turned search's best among quadrilaterals on the photograph's own
  // edges (note 7).
  int onEdgesScore = -1;
  int onEdges[4] = {0, 0, 0, 0};
  SideSupportMemo sides(edgeMap, R, cols);
  SideSupportMemo photoSides(referenceMap, R, cols);
  for (int l = 0; l < firstFew(lefts); ++l)
    for (int r = 0; r < firstFew(rights); ++r)
      for (int tp = 0; tp < firstFew(tops); ++tp)
        for (int b = 0; b < firstFew(bottoms); ++b) {
          int score = 0;
          if (CheckQuadWith(lefts[l], rights[r], tops[tp], bottoms[b], edgeMap, R, cols, &score, pass,
                            &sides) != 1)
            continue;
          if (score > bestScore) {
            bestScore = score;
            best[0] = l, best[1] = r, best[2] = tp, best[3] = b;
          }
          if (turned && score > onEdgesScore &&
              OnPhotoEdges(lefts[l].line, rights[r].line, tops[tp].line, bottoms[b].line, &photoSides)) {
            onEdgesScore = score;
            onEdges[0] = l, onEdges[1] = r, onEdges[2] = tp, onEdges[3] = b;
          }
        }
  if (onEdgesScore >= kMinScore) {
    bestScore = onEdgesScore;
    std::copy(onEdges, onEdges + 4, best);
  }
  if (bestScore < kMinScore) return -1;

  CardLine left = lefts[best[0]].line, right = rights[best[1]].line;
  CardLine top = tops[best[2]].line, bottom = bottoms[best[3]].line;
  Corners q;
  if (!QuadCorners(left, right, top, bottom, &q)) return -1;
  const PixelPoint c[4] = {ToPixel(q.c[0]), ToPixel(q.c[1]), ToPixel(q.c[2]), ToPixel(q.c[3])};
  RefineQuadSide(referenceMap, R, cols, c[0], c[1], true, &top);
  RefineQuadSide(referenceMap, R, cols, c[1], c[2], false, &right);
  RefineQuadSide(referenceMap, R, cols, c[2], c[3], true, &bottom);
  RefineQuadSide(referenceMap, R, cols, c[3], c[0], false, &left);
  Corners refined;
  if (QuadCorners(left, right, top, bottom, &refined)) q = refined;
  for (int i = 0; i < 4; ++i) {
    corners->v[2 * i] = q.c[i][0];
    corners->v[2 * i + 1] = q.c[i][1];
  }
  return 1;
}

}  // namespace engine
