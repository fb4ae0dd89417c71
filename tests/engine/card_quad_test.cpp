#include "engine/image/card_quad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.1414926f;  // the search's own angle constant
constexpr int kQuadMapRows = 119;

struct EdgeMap {
  int cols, rows;
  std::vector<uint8_t> px;
  EdgeMap(int c = kQuadCols, int r = kQuadMapRows) : cols(c), rows(r), px(c * r, 255) {}
  void Edge(int x, int y) { px[y * cols + x] = 0; }
  void Row(int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) Edge(x, y);
  }
  void Column(int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) Edge(x, y);
  }
  // The pixels of the segment from (x0, y0) to (x1, y1), rounded.
  void Segment(double x0, double y0, double x1, double y1) {
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      Edge(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)));
    }
  }
  void Outline(int x0, int y0, int x1, int y1) {
    Row(y0, x0, x1);
    Row(y1, x0, x1);
    Column(x0, y0, y1);
    Column(x1, y0, y1);
  }
};

LineCandidate Vertical(float degrees, float rho, int votes = 40) {
  return LineCandidate{{degrees * kPi / 180.0f, rho}, votes};
}
LineCandidate Horizontal(float degrees, float rho, int votes = 40) {
  return LineCandidate{{(90.0f + degrees) * kPi / 180.0f, rho}, votes};
}

// The outline of a card of half sizes hw x hh turned by degrees about the
// middle of the map (80, 59); corners (TL, TR, BR, BL) into corners[8].
void DrawTurnedOutline(double degrees, double hw, double hh, float corners[8], EdgeMap* map) {
  const double a = degrees * 3.14159265 / 180, cx = 80, cy = 59;
  const double u[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  for (int k = 0; k < 4; ++k) {
    corners[2 * k] = static_cast<float>(cx + u[k][0] * std::cos(a) - u[k][1] * std::sin(a));
    corners[2 * k + 1] = static_cast<float>(cy + u[k][0] * std::sin(a) + u[k][1] * std::cos(a));
  }
  for (int k = 0; k < 4; ++k)
    map->Segment(corners[2 * k], corners[2 * k + 1], corners[(2 * k + 2) % 8], corners[(2 * k + 3) % 8]);
}

TEST(SearchCardQuad, EmptyMapFindsNothing) {
  EdgeMap map;
  cardCornerPoints corners{};
  for (int pass = 0; pass < 4; ++pass)
    EXPECT_EQ(SearchCardQuad(map.px.data(), map.px.data(), kQuadMapRows, 4, 14, pass, &corners), -1);
}

TEST(SearchCardQuad, FindsARectangleOutlineInEveryPass) {
  // A card of 121 x 86 pixels (height over width 0.71).
  EdgeMap map;
  map.Outline(20, 15, 140, 100);
  const float expected[8] = {20, 15, 140, 15, 140, 100, 20, 100};
  for (int pass = 0; pass < 4; ++pass) {
    cardCornerPoints corners{};
    ASSERT_EQ(SearchCardQuad(map.px.data(), map.px.data(), kQuadMapRows, 4, 14, pass, &corners), 1)
        << "pass " << pass;
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners.v[i], expected[i], 1.0f) << "pass " << pass;
  }
}

// A card lying low on a mottled light table: the table's scattered edges
// fill the rows above it, so by the edge-count fraction the card's top lies
// past the top band in every pass. The last resort looks half way in.
TEST(SearchCardQuad, CardBelowAMottledTableIsFoundHalfWayIn) {
  EdgeMap map;
  uint32_t state = 12345;
  for (int k = 0; k < 600; ++k) {
    state = state * 1103515245u + 12345u;
    const int x = 2 + static_cast<int>((state >> 8) % 156);
    state = state * 1103515245u + 12345u;
    const int y = 2 + static_cast<int>((state >> 8) % 43);
    map.Edge(x, y);
  }
  map.Outline(12, 51, 114, 113);
  cardCornerPoints corners{};
  for (int pass = 0; pass < 4; ++pass)
    EXPECT_EQ(SearchCardQuad(map.px.data(), map.px.data(), kQuadMapRows, 4, 14, pass, &corners), -1) << pass;
  ASSERT_EQ(SearchCardQuad(map.px.data(), map.px.data(), kQuadMapRows, 4, 14, 4, &corners), 1);
  const float expected[8] = {12, 51, 114, 51, 114, 113, 12, 113};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners.v[i], expected[i], 1.0f) << i;
}

// A card turned in the plane by more than 15 degrees: its parallel left and
// right sides' angles sum to twice the turn, which the side test alone
// refused; a card turned square-on (sides turned as the top and bottom) is
// found by the pass whose side test allows a rasterised slanting outline's
// gaps (pass 2), its corners on the drawn ones.
TEST(SearchCardQuad, FindsACardTurnedInThePlane) {
  struct Case {
    double degrees;
  };
  const Case kCases[] = {{5}, {18}, {-22}};
  for (const Case& c : kCases) {
    float expected[8];
    EdgeMap map;
    DrawTurnedOutline(c.degrees, 52, 31, expected, &map);
    cardCornerPoints corners{};
    ASSERT_EQ(SearchCardQuad(map.px.data(), map.px.data(), kQuadMapRows, 4, 14, 2, &corners), 1) << c.degrees;
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners.v[i], expected[i], 1.5f) << c.degrees << " degrees, " << i;
  }
}

// A card turned by 25 to 45 degrees: its sides' lines leave the map past the
// origin's corner (negative distances) or run far past the other corner, and
// its lower side crosses the band limit by its distance although it lies low
// across the middle. The turned search (pass 5) places every line by where it
// crosses the middle of the map and finds the drawn corners.
TEST(SearchCardQuad, TurnedSearchFindsCardsTurnedUpTo45Degrees) {
  struct Case {
    double degrees, halfWidth, halfHeight;
  };
  const Case kCases[] = {{27, 52, 31},  {-30, 52, 31}, {35, 52, 31},
                         {-40, 45, 27}, {44, 45, 27},  {-20, 60, 36}};
  for (const Case& c : kCases) {
    float expected[8];
    EdgeMap map;
    DrawTurnedOutline(c.degrees, c.halfWidth, c.halfHeight, expected, &map);
    cardCornerPoints corners{};
    ASSERT_EQ(SearchCardQuad(map.px.data(), map.px.data(), kQuadMapRows, 4, 14, 5, &corners), 1) << c.degrees;
    for (int i = 0; i < 8; ++i)
      EXPECT_NEAR(corners.v[i], expected[i], 1.5f) << c.degrees << " degrees, " << i;
  }
}

// A card turned about 30 degrees whose pass map also holds a line the
// photograph does not (a contour of a smooth fall of the light across the
// table) beyond one short side, the long sides' map edges running on to it:
// that larger quadrilateral outscores the card in the pass map, but its far
// side lies on none of the photograph's own edges (the reference map). The
// turned search takes the quadrilateral on the photograph's edges.
TEST(SearchCardQuad, TurnedSearchPrefersSidesOnThePhotographsEdges) {
  struct Case {
    double degrees, halfWidth, halfHeight, reach;
  };
  const Case kCases[] = {{-32, 40, 28, 14}, {30, 40, 28, 14}, {35, 38, 27, 12}};
  for (const Case& c : kCases) {
    float expected[8];
    EdgeMap pass, reference;
    DrawTurnedOutline(c.degrees, c.halfWidth, c.halfHeight, expected, &pass);
    DrawTurnedOutline(c.degrees, c.halfWidth, c.halfHeight, expected, &reference);
    // The right short side (TR -> BR) pushed out by `reach` along the long
    // sides, in the pass map only.
    const double a = c.degrees * 3.14159265 / 180, ux = std::cos(a) * c.reach, uy = std::sin(a) * c.reach;
    const double trx = expected[2] + ux, try_ = expected[3] + uy, brx = expected[4] + ux, bry = expected[5] + uy;
    pass.Segment(expected[2], expected[3], trx, try_);
    pass.Segment(expected[4], expected[5], brx, bry);
    pass.Segment(trx, try_, brx, bry);
    cardCornerPoints corners{};
    ASSERT_EQ(SearchCardQuad(pass.px.data(), reference.px.data(), kQuadMapRows, 4, 14, 5, &corners), 1)
        << c.degrees;
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners.v[i], expected[i], 1.5f) << c.degrees << " degrees, " << i;
  }
}

TEST(SearchCardQuad, RefinementPullsSidesOntoTheReferenceEdges) {
  // The pass's map has the card two pixels inside where the photograph's own
  // edges are; the refined corners follow the photograph.
  EdgeMap pass;
  pass.Outline(22, 17, 138, 98);
  EdgeMap reference;
  reference.Outline(20, 15, 140, 100);
  cardCornerPoints corners{};
  ASSERT_EQ(SearchCardQuad(pass.px.data(), reference.px.data(), kQuadMapRows, 4, 14, 0, &corners), 1);
  const float expected[8] = {20, 15, 140, 15, 140, 100, 20, 100};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners.v[i], expected[i], 0.6f) << i;
}

TEST(SearchCardQuad, RefusesBadArguments) {
  EdgeMap map;
  cardCornerPoints corners{};
  EXPECT_EQ(SearchCardQuad(nullptr, map.px.data(), kQuadMapRows, 4, 14, 0, &corners), -5);
  EXPECT_EQ(SearchCardQuad(map.px.data(), map.px.data(), kQuadMapRows, 4, 14, 0, nullptr), -5);
  EXPECT_EQ(SearchCardQuad(map.px.data(), map.px.data(), 161, 4, 14, 0, &corners), -1);
  EXPECT_EQ(SearchCardQuad(map.px.data(), map.px.data(), 4, 4, 0, 0, &corners), -1);
  EXPECT_EQ(SearchCardQuad(map.px.data(), map.px.data(), kQuadMapRows, 4, 14, 6, &corners), -1);
}

TEST(CheckQuad, RejectsShapesOutsideCardProportions) {
  struct Case {
    const char* name;
    float left, right, top, bottom;  // distances of upright sides
    int pass;
    bool accepted;
  };
  const Case kCases[] = {
      {"card 120 x 80", 20, 140, 15, 95, 0, true},
      {"too wide: 140 x 77", 10, 150, 20, 97, 0, false},    // width / height 1.82
      {"too high: 100 x 76", 30, 130, 15, 91, 0, false},    // height / width 0.76
      {"0.76 passes in pass 3", 30, 130, 15, 91, 3, true},  // limit 0.8 there
      {"0.8 fails in pass 3", 30, 130, 15, 95, 3, false},
  };
  for (const Case& c : kCases) {
    EdgeMap map;
    map.Outline(static_cast<int>(c.left), static_cast<int>(c.top), static_cast<int>(c.right),
                static_cast<int>(c.bottom));
    int score = 0;
    const int got = CheckQuad(Vertical(0, c.left), Vertical(0, c.right), Horizontal(0, c.top),
                              Horizontal(0, c.bottom), map.px.data(), kQuadMapRows, kQuadCols, &score,
                              c.pass);
    EXPECT_EQ(got, c.accepted ? 1 : 0) << c.name;
    if (c.accepted) {
      EXPECT_GT(score, 16 + 300) << c.name;  // votes / 10 plus the hits
    }
  }
}

TEST(CheckQuad, TestsTheSumOfTheSideAngles) {
  // Both sides turned by 20 degrees are parallel, but their angles sum to 40.
  EdgeMap map;
  map.Outline(20, 15, 140, 95);
  int score = 0;
  EXPECT_EQ(CheckQuad(Vertical(20, 40), Vertical(20, 150), Horizontal(0, 15), Horizontal(0, 95),
                      map.px.data(), kQuadMapRows, kQuadCols, &score, 2),
            0);
  // Mirror-symmetric tilts (+3 and -3 degrees) sum to 0 and pass this test.
  map = EdgeMap();
  const int x0 = 22, x1 = 138, mid = 50;
  const double tan3 = std::tan(3.0 * 3.14159265 / 180);
  for (int y = 15; y <= 85; ++y) {
    const int dx = static_cast<int>(std::lround((y - mid) * tan3));
    map.Edge(x0 - dx, y);
    map.Edge(x1 + dx, y);
  }
  map.Row(15, 23, 137);
  map.Row(85, 19, 141);
  const float t = 3.0f * kPi / 180.0f;
  const float rhoLeft = (x0 + mid * std::tan(t)) * std::cos(t);
  const float rhoRight = (x1 - mid * std::tan(t)) * std::cos(t);
  EXPECT_EQ(CheckQuad(Vertical(3, rhoLeft), Vertical(-3, rhoRight), Horizontal(0, 15),
                      Horizontal(0, 85), map.px.data(), kQuadMapRows, kQuadCols, &score, 2),
            1);
}

TEST(CheckQuad, RejectsParallelMeetingSides) {
  EdgeMap map;
  int score = 0;
  EXPECT_EQ(CheckQuad(Vertical(0, 20), Vertical(0, 140), Vertical(0, 15), Vertical(0, 95),
                      map.px.data(), kQuadMapRows, kQuadCols, &score, 2),
            0);
}

TEST(MeasureSideSupport, CountsHitsAndGaps) {
  struct Case {
    const char* name;
    int skipFrom, skipTo;  // columns of row 20 left without edges (none when from > to)
    int rowOffset;         // the edge drawn this many rows off the side
    int hits, gaps;
  };
  const Case kCases[] = {
      {"unbroken", 1, 0, 0, 141, 0},
      {"two rows off still hits", 1, 0, 2, 141, 0},
      {"three rows off supports without hits", 1, 0, 3, 0, 0},
      {"one break of ten columns", 60, 69, 0, 131, 2},
      {"a break of two columns is one change", 60, 61, 0, 139, 1},
  };
  for (const Case& c : kCases) {
    EdgeMap map;
    for (int x = 10; x <= 150; ++x)
      if (x < c.skipFrom || x > c.skipTo) map.Edge(x, 20 + c.rowOffset);
    int gaps = -1;
    EXPECT_EQ(MeasureSideSupport(map.px.data(), kQuadMapRows, kQuadCols, {10, 20}, {150, 20}, true, &gaps),
              c.hits)
        << c.name;
    EXPECT_EQ(gaps, c.gaps) << c.name;
  }
}

TEST(MeasureSideSupport, VerticalSideIgnoresRowZeroAndEqualEnds) {
  EdgeMap map;
  map.Column(30, 0, 50);
  int gaps = -1;
  EXPECT_EQ(MeasureSideSupport(map.px.data(), kQuadMapRows, kQuadCols, {30, 0}, {30, 50}, false, &gaps),
            50);
  EXPECT_EQ(gaps, 0);  // the change after row 0 lies within 3 positions of the start
  EXPECT_EQ(MeasureSideSupport(map.px.data(), kQuadMapRows, kQuadCols, {30, 5}, {30, 5}, false, &gaps), 0);
  EXPECT_EQ(gaps, 0);
}

TEST(IntersectLines, MeetsAtTheCornerAndRefusesParallelLines) {
  float point[2] = {-1, -1};
  ASSERT_EQ(IntersectLines({0.0f, 10.0f}, {kPi / 2, 20.0f}, point), 1);
  EXPECT_NEAR(point[0], 10.0f, 0.01f);
  EXPECT_NEAR(point[1], 20.0f, 0.01f);
  point[0] = point[1] = -1;
  EXPECT_EQ(IntersectLines({0.3f, 10.0f}, {0.3f, 30.0f}, point), 0);
  EXPECT_EQ(point[0], -1);
}

TEST(SortLineCandidates, SortsByVotesDescendingWithItsTieOrder) {
  std::vector<LineCandidate> list = {
      {{1, 0}, 5}, {{2, 0}, 7}, {{3, 0}, 5}, {{4, 0}, 9}, {{5, 0}, 1}, {{6, 0}, 7}};
  SortLineCandidates(list.data(), 0, static_cast<int>(list.size()) - 1);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].votes, list[i].votes);
  // The partition leaves equal votes in this order.
  std::vector<float> order;
  for (const LineCandidate& c : list) order.push_back(c.line.theta);
  EXPECT_EQ(order, (std::vector<float>{4, 2, 6, 1, 3, 5}));
}

TEST(FitLine, FitsSidesAndTurnsNormalsToPositiveDistances) {
  struct Case {
    const char* name;
    bool horizontal;
    std::vector<PixelPoint> points;
    CardLine before, after;
  };
  const Case kCases[] = {
      {"top side at row 30", true, {{10, 30}, {50, 30}, {90, 30}}, {1.5f, 28}, {kPi / 2, 30}},
      {"left side at column 40", false, {{40, 5}, {40, 50}, {40, 90}}, {0.1f, 38}, {0, 40}},
      {"slanted left side keeps a fraction", false, {{40, 0}, {41, 50}, {42, 100}}, {0, 40},
       {std::atan(-0.02f), 40 * std::cos(std::atan(-0.02f))}},
      {"points along the normal leave it alone", true, {{40, 5}, {40, 50}}, {1.5f, 28},
       {1.5f, 28}},
      {"one point leaves it alone", false, {{40, 5}}, {0.1f, 38}, {0.1f, 38}},
  };
  for (const Case& c : kCases) {
    CardLine line = c.before;
    FitLine(c.points.data(), static_cast<int>(c.points.size()), &line, c.horizontal);
    EXPECT_NEAR(line.theta, c.after.theta, 1e-3) << c.name;
    EXPECT_NEAR(line.rho, c.after.rho, 1e-3) << c.name;
  }
}

TEST(RefineQuadSide, FitsOnlyTheEdgesItFinds) {
  struct Case {
    const char* name;
    int edgeFrom, edgeTo;  // columns of row 33 holding edges
    float rho;             // the refined distance of the side drawn at row 30
  };
  const Case kCases[] = {
      {"edges all along", 10, 150, 33},
      {"edges along half the side", 10, 80, 33},  // the other half does not pull back
      {"edges under a third of it", 10, 40, 30},   // too little to move the side
      {"no edges", 1, 0, 30},
  };
  for (const Case& c : kCases) {
    EdgeMap map;
    if (c.edgeFrom <= c.edgeTo) map.Row(33, c.edgeFrom, c.edgeTo);
    CardLine line{kPi / 2, 30};
    RefineQuadSide(map.px.data(), kQuadMapRows, kQuadCols, {10, 30}, {150, 30}, true, &line);
    EXPECT_NEAR(line.rho, c.rho, 1e-3) << c.name;
    EXPECT_NEAR(line.theta, kPi / 2, 1e-3) << c.name;
  }
}

}  // namespace
}  // namespace engine
