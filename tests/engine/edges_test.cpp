#include "engine/image/edges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// An image of rows x cols followed by the scratch the edge operations need.
struct Map {
  int cols, rows;
  std::vector<uint8_t> buf;
  Map(int c, int r, uint8_t fill) : cols(c), rows(r), buf(6 * c * r, 0) {
    std::fill(buf.begin(), buf.begin() + c * r, fill);
  }
  uint8_t& at(int x, int y) { return buf[y * cols + x]; }
  uint8_t* data() { return buf.data(); }
  int EdgeCount() const {
    int n = 0;
    for (int i = 0; i < cols * rows; ++i) n += buf[i] == 0;
    return n;
  }
};

TEST(BinarizeByGradient, UniformImageHasNoEdges) {
  Map m(40, 30, 90);
  ASSERT_EQ(BinarizeByGradient(m.data(), m.cols, m.rows, 0.4f, 0.1f), 1);
  EXPECT_EQ(m.EdgeCount(), 0);
  for (int i = 0; i < 40 * 30; ++i) ASSERT_EQ(m.buf[i], 255);
}

TEST(BinarizeByGradient, VerticalStepGivesFirstColumnOfBrightSide) {
  Map m(160, 20, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 80; x < 160; ++x) m.at(x, y) = 200;
  ASSERT_EQ(BinarizeByGradient(m.data(), m.cols, m.rows, 0.4f, 0.1f), 1);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 160; ++x) {
      const bool edge = (x == 80 && y >= 2 && y <= 17);
      ASSERT_EQ(m.at(x, y), edge ? 0 : 255) << x << "," << y;
    }
  }
}

TEST(BinarizeByGradient, HorizontalStepsMarkTheBrightSide) {
  struct Case {
    const char* name;
    uint8_t top, bottom;
    int edgeRow;
  };
  const Case kCases[] = {
      {"bright below", 0, 200, 10},
      {"bright above", 200, 0, 9},
  };
  for (const Case& c : kCases) {
    Map m(30, 20, c.top);
    for (int y = 10; y < 20; ++y)
      for (int x = 0; x < 30; ++x) m.at(x, y) = c.bottom;
    ASSERT_EQ(BinarizeByGradient(m.data(), m.cols, m.rows, 0.4f, 0.1f), 1);
    for (int x = 2; x <= 27; ++x) EXPECT_EQ(m.at(x, c.edgeRow), 0) << c.name << " " << x;
    EXPECT_EQ(m.EdgeCount(), 26) << c.name;
  }
}

TEST(BinarizeByGradient, WeakEdgesSurviveOnlyWhenJoinedToStrongOnes) {
  // A vertical step whose bright side fades from 200 (row 0) to 48 (row 19):
  // with the high threshold at the middle's strongest gradient only its upper
  // rows are seeds, yet hysteresis follows the fading part. A separate weak
  // step (value 40, rows 28 ..) has no seed and disappears.
  Map m(60, 40, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 30; x < 60; ++x) m.at(x, y) = static_cast<uint8_t>(200 - 8 * y);
  for (int y = 28; y < 40; ++y)
    for (int x = 30; x < 60; ++x) m.at(x, y) = 40;
  ASSERT_EQ(BinarizeByGradient(m.data(), m.cols, m.rows, 1.0f, 0.1f), 1);
  EXPECT_EQ(m.at(30, 5), 0);
  EXPECT_EQ(m.at(30, 15), 0);    // weak, joined to the strong run
  EXPECT_EQ(m.at(30, 33), 255);  // weak and alone
}

TEST(BinarizeByGradient, StrongestGradientFromTheMiddleOrTheWhole) {
  // A strong step in the top rows and a faint ripple (one grey level) over the
  // rest: the middle's strongest gradient is the ripple's.
  struct Case {
    const char* name;
    StrongestFrom from;
    bool rippleMarked;
  };
  const Case kCases[] = {
      {"middle: the ripple sets the threshold", StrongestFrom::kMiddle, true},
      {"whole: the step sets it", StrongestFrom::kWhole, false},
  };
  for (const Case& c : kCases) {
    Map m(80, 60, 100);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 80; ++x) m.at(x, y) = static_cast<uint8_t>(100 + (x / 3) % 2);
    for (int y = 4; y < 10; ++y)
      for (int x = 20; x < 60; ++x) m.at(x, y) = 220;
    ASSERT_EQ(BinarizeByGradient(m.data(), m.cols, m.rows, 0.1f, 0.4f, c.from), 1);
    int ripple = 0;
    for (int y = 20; y < 50; ++y)
      for (int x = 10; x < 70; ++x) ripple += m.at(x, y) == 0;
    EXPECT_EQ(ripple > 0, c.rippleMarked) << c.name << " " << ripple;
    EXPECT_EQ(m.at(40, 4), 0) << c.name;  // the step's bright side is an edge
  }
}

TEST(BinarizeByGradient, TinyImagesGiveEmptyMaps) {
  for (int size : {1, 2, 4}) {
    Map m(size, 9, 0);
    m.at(0, 4) = 250;
    ASSERT_EQ(BinarizeByGradient(m.data(), m.cols, m.rows, 0.4f, 0.1f), 1);
    EXPECT_EQ(m.EdgeCount(), 0);
  }
}

TEST(BinarizeByGradient, RefusesBadArguments) {
  Map m(10, 10, 0);
  EXPECT_EQ(BinarizeByGradient(nullptr, 10, 10, 0.4f, 0.1f), -5);
  EXPECT_EQ(BinarizeByGradient(m.data(), 0, 10, 0.4f, 0.1f), -1);
  EXPECT_EQ(BinarizeByGradient(m.data(), 10, -3, 0.4f, 0.1f), -1);
  EXPECT_EQ(BinarizeByGradient(m.data(), 100000, 100000, 0.4f, 0.1f), -1);
  EXPECT_EQ(BinarizeByGradient(m.data(), 10, 10, -1.0f, 0.1f), -1);
}

TEST(BridgeEdgeGaps, ClosesGapsAndDropsLonePixels) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> edges;  // (x, y)
    std::vector<std::pair<int, int>> expected;
  };
  const Case kCases[] = {
      {"row gap", {{10, 10}, {11, 10}, {13, 10}}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {"column gap", {{10, 10}, {10, 11}, {10, 13}}, {{10, 10}, {10, 11}, {10, 12}, {10, 13}}},
      {"lone pixel", {{10, 10}}, {}},
      {"diagonal pair stays", {{10, 10}, {11, 11}}, {{10, 10}, {11, 11}}},
  };
  for (const Case& c : kCases) {
    Map m(20, 20, 255);
    for (auto [x, y] : c.edges) m.at(x, y) = 0;
    ASSERT_EQ(BridgeEdgeGaps(m.data(), m.cols, m.rows), 1);
    Map want(20, 20, 255);
    for (auto [x, y] : c.expected) want.at(x, y) = 0;
    for (int i = 0; i < 400; ++i) ASSERT_EQ(m.buf[i], want.buf[i]) << c.name << " at " << i;
  }
  EXPECT_EQ(BridgeEdgeGaps(nullptr, 20, 20), -5);
}

TEST(RemoveSmallEdgeComponents, KeepsComponentsSpanningATenth) {
  struct Case {
    const char* name;
    int width, height;  // extents of an outlined box (last - first)
    bool kept;
  };
  const Case kCases[] = {
      {"15 x 10 is small", 15, 10, false},
      {"16 columns wide is kept", 16, 10, true},
      {"11 rows high is kept", 5, 11, true},
  };
  for (const Case& c : kCases) {
    Map m(160, 119, 255);
    const int x0 = 40, y0 = 50;
    for (int x = x0; x <= x0 + c.width; ++x) m.at(x, y0) = m.at(x, y0 + c.height) = 0;
    for (int y = y0; y <= y0 + c.height; ++y) m.at(x0, y) = m.at(x0 + c.width, y) = 0;
    const int before = m.EdgeCount();
    ASSERT_EQ(RemoveSmallEdgeComponents(m.data(), m.cols, m.rows, 10), 1);
    EXPECT_EQ(m.EdgeCount(), c.kept ? before : 0) << c.name;
  }
}

TEST(RemoveSmallEdgeComponents, RefusesBadArguments) {
  Map m(10, 10, 255);
  EXPECT_EQ(RemoveSmallEdgeComponents(nullptr, 10, 10, 10), -5);
  EXPECT_EQ(RemoveSmallEdgeComponents(m.data(), 10, 10, 0), -1);
  EXPECT_EQ(RemoveSmallEdgeComponents(m.data(), -1, 10, 10), -1);
}

TEST(CleanEdgeMap, KeepsTextBlobsAndRemovesRules) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;  // filled rectangle of edge pixels, inclusive
    int keptRows;        // rows of the rectangle that survive (all columns)
    int firstKeptRow;
  };
  const Case kCases[] = {
      {"10 x 12 blob stays", 100, 90, 109, 101, 12, 90},
      {"one-pixel rule goes", 100, 96, 199, 96, 0, 0},
      {"two-row rule keeps its second row", 100, 96, 199, 97, 1, 97},
  };
  for (const Case& c : kCases) {
    Map m(320, 192, 255);
    for (int y = c.y0; y <= c.y1; ++y)
      for (int x = c.x0; x <= c.x1; ++x) m.at(x, y) = 0;
    ASSERT_EQ(CleanEdgeMap(m.data(), m.cols, m.rows), 1);
    EXPECT_EQ(m.EdgeCount(), c.keptRows * (c.x1 - c.x0 + 1)) << c.name;
    for (int y = c.firstKeptRow; y < c.firstKeptRow + c.keptRows; ++y)
      for (int x = c.x0; x <= c.x1; ++x) ASSERT_EQ(m.at(x, y), 0) << c.name;
  }
}

TEST(CleanEdgeMap, RemovesSparseComponents) {
  // A thin slanted line 100 columns wide has about one pixel per column: far
  // too sparse for text of that extent.
  Map m(320, 192, 255);
  for (int t = 0; t <= 100; ++t) m.at(100 + t, 60 + t * 60 / 100) = 0;
  ASSERT_EQ(CleanEdgeMap(m.data(), m.cols, m.rows), 1);
  EXPECT_EQ(m.EdgeCount(), 0);
}

TEST(CleanEdgeMap, KeepsAWordOutlineEightRowsHigh) {
  // The merged outline of a long word of small Latin text: a top edge that
  // steps between two rows every 8 columns over 90 columns, crossed by letter
  // sides hanging 6 rows below it. About 1.3 pixels per column is sparse for
  // an ordinary component that wide, but it is a text run and must stay; with
  // a single letter side it is little more than a lone edge and still goes.
  struct Case {
    const char* name;
    int strokes;  // letter sides hanging below the edge
    bool kept;
  };
  const Case kCases[] = {
      {"word outline with letter sides stays", 5, true},
      {"edge with one letter side goes", 1, false},
  };
  for (const Case& c : kCases) {
    Map m(320, 192, 255);
    for (int x = 0; x < 90; ++x) m.at(100 + x, (x / 8) % 2 == 0 ? 60 : 61) = 0;
    for (int k = 0; k < c.strokes; ++k)
      for (int y = 62; y <= 67; ++y) m.at(100 + 10 + 16 * k, y) = 0;
    const int before = m.EdgeCount();
    ASSERT_EQ(CleanEdgeMap(m.data(), m.cols, m.rows), 1);
    if (c.kept) {
      EXPECT_EQ(m.EdgeCount(), before) << c.name;
    } else {
      EXPECT_EQ(m.EdgeCount(), 0) << c.name;
    }
  }
}

TEST(CleanEdgeMap, KeepsASmoothTextRunWhoseOutlineCameApart) {
  // A line of small print whose letters merged into one smooth blob on the
  // reduced page: an outline 7 rows high and 50 columns long with no letter
  // side crossing it, its top rising and falling at the ascenders and its
  // bottom dipping at two descenders. Where the
  // outline breaks at both ends its top and bottom are two components, each
  // as thin as a rule; they stay as the one text run they are. The outline of
  // a bar (straight edges) or of a slanted bar (edges stepping one way) goes.
  // A run of digits, all as high, has straight edges but letter sides
  // crossing it; so it stays when six rows across, not when as thin as the
  // outline of a rule.
  struct Case {
    const char* name;
    int topShape;   // 0 straight, 1 rising and falling every 6 columns, 2 one step per 25 columns
    bool brokenEnds;
    int strokes;    // sides crossing the run inside it, 10 columns apart
    int topRow;     // the straight top's row (60: six rows across)
    bool kept;
  };
  const Case kCases[] = {
      {"smooth run, outline closed, stays", 1, false, 0, 60, true},
      {"smooth run, outline broken at both ends, stays", 1, true, 0, 60, true},
      {"bar outline goes", 0, false, 0, 60, false},
      {"slanted bar outline goes", 2, true, 0, 60, false},
      {"digits: straight edges crossed by sides, stay", 0, false, 3, 60, true},
      {"a rule's outline three rows across goes, sides or not", 0, false, 3, 63, false},
  };
  for (const Case& c : kCases) {
    Map m(320, 192, 255);
    const int x0 = 100, x1 = 149;
    auto top = [&](int x) {
      if (c.topShape == 1) return 60 + ((x - x0) / 6) % 2;
      if (c.topShape == 2) return 60 + (x - x0) / 25;
      return c.topRow;
    };
    auto bottom = [&](int x) {
      if (c.topShape == 1) return (x >= 115 && x <= 117) || (x >= 135 && x <= 137) ? 66 : 65;
      if (c.topShape == 2) return 64 + (x - x0) / 25;  // steps with the top
      return 65;
    };
    // The ends: whole, or broken where they meet the bottom (a diagonal gap of
    // one pixel, which the gap bridging leaves open).
    const int inset = c.brokenEnds ? 2 : 0;
    for (int x = x0; x <= x1; ++x) {
      m.at(x, top(x)) = 0;
      if (x >= x0 + inset && x <= x1 - inset) m.at(x, bottom(x)) = 0;
    }
    for (int y = top(x0); y <= 64 - inset / 2; ++y) {
      m.at(x0, y) = 0;
      m.at(x1, y) = 0;
    }
    for (int k = 1; k <= c.strokes; ++k) {
      for (int y = c.topRow; y <= 65; ++y) m.at(x0 + 10 * k, y) = 0;
    }
    const int before = m.EdgeCount();
    ASSERT_EQ(CleanEdgeMap(m.data(), m.cols, m.rows), 1);
    EXPECT_EQ(m.EdgeCount(), c.kept ? before : 0) << c.name;
  }
}

TEST(CleanEdgeMap, KeepsATallTextBlockOfACardLyingAcross) {
  // Closely set small lines of a portrait card lying across the frame merge
  // on the reduced page into one dense mesh of edges standing upright: taller
  // than half the page, narrow. It stays up to two thirds of the page's
  // height while no wider than a third of its width; larger meshes go, as
  // pictures do.
  struct Case {
    const char* name;
    int x0, y0, x1, y1;  // the mesh's box, inclusive
    bool kept;
  };
  const Case kCases[] = {
      {"tall narrow mesh stays", 100, 30, 159, 149, true},
      {"mesh taller than two thirds goes", 100, 20, 159, 159, false},
      {"tall mesh wider than a third goes", 60, 30, 179, 149, false},
  };
  for (const Case& c : kCases) {
    Map m(320, 192, 255);
    for (int y = c.y0; y <= c.y1; ++y)
      for (int x = c.x0; x <= c.x1; ++x)
        if ((x - c.x0) % 3 == 0 || (y - c.y0) % 4 == 0 || x == c.x1 || y == c.y1) m.at(x, y) = 0;
    const int before = m.EdgeCount();
    ASSERT_EQ(CleanEdgeMap(m.data(), m.cols, m.rows), 1);
    EXPECT_EQ(m.EdgeCount(), c.kept ? before : 0) << c.name;
  }
}

TEST(CleanEdgeMap, RefusesMapsLargerThanItsCounts) {
  std::vector<uint8_t> buf(6 * 321 * 10, 255);
  EXPECT_EQ(CleanEdgeMap(buf.data(), 321, 10), -1);
  EXPECT_EQ(CleanEdgeMap(buf.data(), 10, 321), -1);
  EXPECT_EQ(CleanEdgeMap(nullptr, 10, 10), -5);
}

}  // namespace
}  // namespace engine
