#include "engine/recognition/notch_split.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/recognition/glyph_records.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;

// One cell of box (x0, x1, y0, y1) = (0, W, 0, 31): inner height H = 30, and
// the profiles of its glyph set by hand.
struct NotchCell {
  CellFixture f;
  ScriptedCells script;
  TextBox B;
  explicit NotchCell(int W, uint16_t code = 'w', int conf = 20) {
    B = TextBox{0, static_cast<int16_t>(W), 0, 31};
    f.Add(code, conf, 0, W, 0, 31);
    f.context->glyphResult = GlyphResult{};
  }
  GlyphProfiles& prof() { return f.context->glyphResult.profiles; }
  void Top(std::initializer_list<int> notches) {
    int k = 0;
    for (int n : notches) prof().topNotches[k++] = static_cast<int16_t>(n);
    prof().topNotchCount = static_cast<uint8_t>(k);
  }
  void Bottom(std::initializer_list<int> notches) {
    int k = 0;
    for (int n : notches) prof().bottomNotches[k++] = static_cast<int16_t>(n);
    prof().bottomNotchCount = static_cast<uint8_t>(k);
  }
  void T(int i, int v) { prof().topProfile[i] = static_cast<int16_t>(v); }
  void D(int i, int v) { prof().bottomProfile[i] = static_cast<int16_t>(v); }
};

// Two touching w, 61 wide: notches alternate b0 t0 b1 t1 b2 t2 b3.
void TwoW(NotchCell& n, int middleTop) {
  n.Top({15, middleTop, 45});
  n.Bottom({5, 22, 38, 55});
  n.T(middleTop, 25);
  n.D(15, 29);
  n.D(45, 29);
}

TEST(SplitWithSeveralCuts, TwoTouchingWBecomeTwoCells) {
  NotchCell n(61);
  TwoW(n, 30);
  EXPECT_EQ(SplitWithSeveralCuts(n.f.context.get(), n.B, 0, 30), 1);
  ASSERT_EQ(n.f.context->cellCount, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(n.f.cells[i].code[0], 'w');
    EXPECT_EQ(n.f.cells[i].confidence, 80);
    EXPECT_EQ(n.f.cells[i].count, 1);
  }
  EXPECT_EQ(n.f.cells[0].x1, 31);
  EXPECT_EQ(n.f.cells[1].x0, 31);
  EXPECT_EQ(n.f.cells[1].x1, 61);
}

TEST(SplitWithSeveralCuts, MiddleNotchShiftedByAnEighthFails) {
  NotchCell n(61);
  TwoW(n, 37);
  EXPECT_EQ(SplitWithSeveralCuts(n.f.context.get(), n.B, 0, 30), -1);
  EXPECT_EQ(n.f.context->cellCount, 1);
}

TEST(SplitWithSeveralCuts, FullTableReportsTwoWHandledUnchanged) {
  NotchCell n(61);
  TwoW(n, 30);
  n.f.context->cellCount = kCellInsertLimit;
  EXPECT_EQ(SplitWithSeveralCuts(n.f.context.get(), n.B, 0, 30), 1);
  EXPECT_EQ(n.f.context->cellCount, kCellInsertLimit);
  EXPECT_EQ(n.f.cells[0].x1, 61);
}

// Five top and five bottom notches go to the three-"w" rule (variant a).
TEST(SplitWithSeveralCuts, FiveAndFiveNotchesAreThreeW) {
  NotchCell n(61);
  n.Top({10, 20, 30, 40, 50});
  n.Bottom({5, 15, 25, 35, 45});
  for (int t : {10, 20, 30, 40, 50}) n.D(t, 30);
  n.T(20, 20);
  n.T(40, 20);
  EXPECT_EQ(SplitWithSeveralCuts(n.f.context.get(), n.B, 0, 20), 2);
  ASSERT_EQ(n.f.context->cellCount, 3);
  EXPECT_EQ(n.f.cells[0].x1, 21);
  EXPECT_EQ(n.f.cells[1].x1, 41);
  EXPECT_EQ(n.f.cells[2].x1, 61);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(n.f.cells[i].code[0], 'w');
}

// Eight bottom notches: the third, within g of the second top notch with ink
// below row 2H/3, is dropped before the three-"w" rules.
TEST(SplitWithSeveralCuts, BottomNotchUnderASecondTopNotchIsFiltered) {
  NotchCell n(81);
  n.Top({10, 20, 40, 55, 70});
  n.Bottom({4, 12, 22, 30, 36, 46, 60, 75});
  n.D(22, 25);  // below row 20
  EXPECT_EQ(SplitWithSeveralCuts(n.f.context.get(), n.B, 0, 20), -1);
  EXPECT_EQ(n.prof().bottomNotchCount, 7);
  EXPECT_EQ(n.prof().bottomNotches[2], 30);
}

// Leading "w" or "y": notches b0 5, t0 10, b1 15, t1 20 on a cell of 61
// columns; the first part becomes "y" when its ink starts at least t rows
// above (smaller rows) the ink between the top notches, else "w".
TEST(SplitWithSeveralCuts, LeadingYOrW) {
  for (bool y : {true, false}) {
    NotchCell n(61);
    n.Top({10, 20});
    n.Bottom({5, 15});
    n.script.Add(testsupport::ScriptedReading{Reader::kAny, -1, -1, -1, 'a', 60});
    n.T(0, 12);
    n.T(1, 12);
    n.T(5, 3);
    n.T(10, 15);
    n.T(20, 20);
    for (int i = 0; i < 5; ++i) n.D(i, 29);
    n.D(5, 15);
    n.D(15, 15);
    n.D(10, 29);
    n.D(20, 29);
    for (int i = 11; i < 20; ++i) n.T(i, y ? 8 : 0);
    n.T(15, y ? 8 : 3);
    EXPECT_EQ(SplitWithSeveralCuts(n.f.context.get(), n.B, 0, 20), 3) << y;
    EXPECT_EQ(n.f.cells[0].code[0], y ? 'y' : 'w');
    EXPECT_EQ(n.f.cells[0].confidence, 80);
    EXPECT_EQ(n.f.cells[0].x1, y ? 11 : 21);
    EXPECT_EQ(n.f.cells[1].x0, y ? 11 : 21);
  }
}

TEST(SplitWithOneCut, MWithBottomNotchBetweenTwoTopNotchesIsConfirmed) {
  NotchCell n(41, 'M', 40);
  n.Top({10, 30});
  n.Bottom({20});
  EXPECT_EQ(SplitWithOneCut(n.f.context.get(), n.B, 0, 30), 1);
  EXPECT_EQ(n.f.context->cellCount, 1);
  EXPECT_EQ(n.f.cells[0].code[0], 'M');
  EXPECT_EQ(n.f.cells[0].confidence, 75);
}

TEST(SplitWithOneCut, NarrowCellWithLowRightNotchIsKAndI) {
  NotchCell n(30, 'R', 20);
  n.Top({5});
  n.Bottom({7});
  n.prof().rightNotchCount = 1;
  n.prof().rightNotches[0] = 25;
  n.prof().rightProfile[25] = 20;
  EXPECT_GT(SplitWithOneCut(n.f.context.get(), n.B, 0, 30), 0);
  ASSERT_EQ(n.f.context->cellCount, 2);
  EXPECT_EQ(n.f.cells[0].code[0], 'K');
  EXPECT_EQ(n.f.cells[1].code[0], 'i');
  EXPECT_EQ(n.f.cells[0].x1, 21);
  EXPECT_EQ(n.f.cells[1].x0, 21);
}

TEST(SplitWithOneCut, NarrowXIsKeptWithConfidence25) {
  NotchCell n(30, 'X', 20);
  n.Top({14});
  n.Bottom({15});
  EXPECT_EQ(SplitWithOneCut(n.f.context.get(), n.B, 0, 30), 1);
  EXPECT_EQ(n.f.context->cellCount, 1);
  EXPECT_EQ(n.f.cells[0].code[0], 'X');
  EXPECT_EQ(n.f.cells[0].confidence, 25);
}

TEST(SplitWithOneCut, NeitherCountOneIsNotHandled) {
  NotchCell n(40, 'm', 20);
  n.Top({10, 20});
  n.Bottom({});
  EXPECT_EQ(SplitWithOneCut(n.f.context.get(), n.B, 0, 30), -1);
  EXPECT_EQ(n.f.cells[0].confidence, 0);
}

TEST(SplitWithOneCut, WideCellWithSingleNotchesIsCutBetweenThem) {
  NotchCell n(40, 'm', 20);  // W 40 > 9H/8, w 39 <= 3H/2
  n.Top({20});
  n.Bottom({21});
  n.script.Add(Reader::kCell, 0, 20, 'r', 60);
  n.script.Add(Reader::kCell, 20, 40, 'n', 60);
  EXPECT_EQ(SplitWithOneCut(n.f.context.get(), n.B, 0, 20), 1);
  ASSERT_EQ(n.f.context->cellCount, 2);
  EXPECT_EQ(n.f.cells[0].x1, 20);  // at x0 + n, one column left of the usual cut
}

}  // namespace
}  // namespace engine
