// Card quadrilateral search on a 160-column edge map: Hough lines in bands along
// the border, candidate quadrilaterals checked for shape and edge support, the
// best one refined by least-squares fits against the photograph's own edges.
//
// Edge maps hold 0 for an edge and 255 for no edge. Lines are given by their
// normal angle theta (radians) and distance rho: x cos theta + y sin theta = rho,
// x the column and y the row, origin at the top-left pixel.
#pragma once

#include <cstdint>

#include "engine/core/process_state.h"

namespace engine {

// Columns of the reduced preview the search works on.
inline constexpr int kQuadCols = 160;

struct CardLine {
  float theta;
  float rho;
};

// A Hough peak offered as one side of the card.
struct LineCandidate {
  CardLine line;
  int votes;
};

// A corner rounded toward zero to whole pixels.
struct PixelPoint {
  int x, y;
};

// Finds the card in the 160 x R edge map of one pass (0 .. 3) and writes its
// corners (top-left, top-right, bottom-right, bottom-left) in the 160-column
// frame. w1 and w2 are the expected side and top/bottom margins.
// REQUIRES: edgeMap and referenceMap hold 160 x R bytes.
// Pass 4 is pass 2 with every side looked for up to half way in; pass 5 is
// pass 2 placing each line by where it crosses the middle of the map, for a
// card turned in the plane by up to 45 degrees.
// Returns 1 found; -1 not found or R outside 5 .. 160 or pass outside 0 .. 5;
// -5 for a missing buffer.
int SearchCardQuad(const uint8_t* edgeMap, const uint8_t* referenceMap, int R, int w1, int w2,
                   int pass, cardCornerPoints* corners);

// Shape and edge-support test of one combination of sides; *score receives the
// vote total / 10 plus the supported pixels of the four sides.
// Returns 1 accept, 0 reject (also for parallel sides or a degenerate shape).
int CheckQuad(const LineCandidate& left, const LineCandidate& right, const LineCandidate& top,
              const LineCandidate& bottom, const uint8_t* map, int rows, int cols, int* score,
              int pass);

// Counts the positions from p to q with an edge pixel within 2 pixels across the
// side; *gaps receives the number of spaced changes between supported and
// unsupported positions.
// REQUIRES: map holds rows x cols bytes.
int MeasureSideSupport(const uint8_t* map, int rows, int cols, PixelPoint p, PixelPoint q,
                       bool horizontal, int* gaps);

// Intersection of two lines, in double precision, stored as floats.
// Returns 1; 0 when the lines are parallel or the point is not finite (point untouched).
int IntersectLines(const CardLine& a, const CardLine& b, float point[2]);

// Sorts list[first .. last] (both inclusive) by votes, descending.
void SortLineCandidates(LineCandidate* list, int first, int last);

// Refits *line to the edge pixels of map nearest to the side from p to q.
// REQUIRES: map holds rows x cols bytes.
void RefineQuadSide(const uint8_t* map, int rows, int cols, PixelPoint p, PixelPoint q,
                    bool horizontal, CardLine* line);

// Least-squares line through count points (y over x for a horizontal side, x
// over y for a vertical one); *line stays unchanged when the fit is degenerate.
void FitLine(const PixelPoint* points, int count, CardLine* line, bool horizontal);

}  // namespace engine
