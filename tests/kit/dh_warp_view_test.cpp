// The card preview: the homography of the warp view, its one-second
// animation and its end, and the card-shaped frame around it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kit/dh_warp_view.h"
#include "kit/select_view.h"
#include "platform/ui/layer.h"
#include "platform/ui/render.h"
#include "platform/ui/screen.h"
#include "tests/platform/ui_test_fixture.h"

namespace kit {
namespace {

using platform::Point;
using platform::Transform3D;

constexpr double kW = 320, kH = 192;
// Corners run clockwise from the top left. SetCorners and the homography calls rely on this order,
// so a quad listed differently would be mapped twisted.
const std::array<Point, 4> kViewCorners{{{0, 0}, {kW, 0}, {kW, kH}, {0, kH}}};

// Counts what a warp view reports.
class WarpEnds : public wrapAnimationStopDelegate {
 public:
  // Stores the clock's time instead of a bare count, so a test can check when a report came as
  // well as how often.
  void animationStart() override { starts.push_back(platform::MainLoop::main().now()); }
  void animationStop() override { stops.push_back(platform::MainLoop::main().now()); }
  std::vector<double> starts, stops;
};

// The warp view fills a holder of the same size at the window's origin, so the holder's corners
// are the targets the card's corners should land on.
class WarpViewTest : public platform::ui::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    holder = std::make_shared<platform::ui::View>(platform::Rect{{0, 0}, {kW, kH}});
    window->addSubview(holder);
    warp = std::make_shared<DHWarpView>(platform::Rect{{0, 0}, {kW, kH}});
    holder->addSubview(warp);
    ends = std::make_shared<WarpEnds>();
    warp->delegate = ends;
  }
  // Takes the four corners in the order of kViewCorners; note that the third is the bottom right.
  void SetCorners(const std::array<Point, 4>& c) {
    warp->topLeft = c[0], warp->topRight = c[1], warp->bottomRight = c[2], warp->bottomLeft = c[3];
  }
  std::shared_ptr<platform::ui::View> holder;
  std::shared_ptr<DHWarpView> warp;
  std::shared_ptr<WarpEnds> ends;
};

// Sends the four source corners through the matrix, perspective division included, and allows a
// thousandth of a point for rounding.
void ExpectMapsOnto(const Transform3D& m, const std::array<Point, 4>& from, const std::array<Point, 4>& to) {
  for (int k = 0; k < 4; ++k) {
    const Point p = platform::Transform3DApplyToPoint(from[k], m);
    EXPECT_NEAR(p.x, to[k].x, 1e-3) << "corner " << k;
    EXPECT_NEAR(p.y, to[k].y, 1e-3) << "corner " << k;
  }
}

// The quads cover a tilted card inside the view, one already in place, one reaching beyond the
// view with negative coordinates, and a small one with fractions.
TEST(HomographyTest, MapsEachCornerOntoItsViewCorner) {
  const std::array<Point, 4> kQuads[] = {
      {{{30, 20}, {290, 35}, {300, 180}, {15, 170}}},
      {{{0, 0}, {kW, 0}, {kW, kH}, {0, kH}}},
      {{{-40, -25}, {350, 10}, {330, 230}, {-10, 200}}},  // the card larger than the view
      {{{100.5, 60.25}, {180, 62}, {175, 120}, {98, 118}}},
  };
  for (const auto& quad : kQuads) {
    const Transform3D m = DHWarpView::homographyMatrixFromSource(quad, kViewCorners);
    ExpectMapsOnto(m, quad, kViewCorners);
    // Row vectors in the layer's 4 x 4 form: z passes through untouched.
    EXPECT_EQ(m.m13, 0);
    EXPECT_EQ(m.m23, 0);
    EXPECT_EQ(m.m33, 1);
    EXPECT_EQ(m.m43, 0);
    // With this entry fixed at 1, eight unknowns remain, and the four corners give two equations
    // apiece, just enough to solve for them.
    EXPECT_EQ(m.m44, 1);
  }
}

TEST(HomographyTest, CornersOnTheViewCornersGiveTheIdentity) {
  const Transform3D m = DHWarpView::homographyMatrixFromSource(kViewCorners, kViewCorners);
  const Transform3D id = platform::Transform3DIdentity();
  // Only the eight solved entries are compared; the constant ones are covered by the test above.
  const double got[] = {m.m11, m.m12, m.m14, m.m21, m.m22, m.m24, m.m41, m.m42};
  const double want[] = {id.m11, id.m12, id.m14, id.m21, id.m22, id.m24, id.m41, id.m42};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

// The matrix is passed flat with its column count n and has n - 1 rows; it is reduced in place,
// and the last column ends up holding the solution.
TEST(HomographyTest, EliminationSolvesAndSkipsZeroPivotColumns) {
  // x + 2y - z = 2, 2x + y + z = 7, -x + y + 3z = 10: (1, 2, 3).
  float solvable[3][4] = {{1, 2, -1, 2}, {2, 1, 1, 7}, {-1, 1, 3, 10}};
  DHWarpView::getGaussianElimination(&solvable[0][0], 4);
  EXPECT_NEAR(solvable[0][3], 1, 1e-5);
  EXPECT_NEAR(solvable[1][3], 2, 1e-5);
  EXPECT_NEAR(solvable[2][3], 3, 1e-5);

  // Column 0 offers no pivot, so row 0 stays available for column 1. Dividing it by its 2 turns
  // {0, 2, 4} into {0, 1, 2}. Dividing by the zero instead would spread infinities or NaNs, which
  // the loop below rules out.
  float zeroColumn[2][3] = {{0, 2, 4}, {0, 1, 1}};
  DHWarpView::getGaussianElimination(&zeroColumn[0][0], 3);  // no pivot in column 0: skipped
  EXPECT_FLOAT_EQ(zeroColumn[0][1], 1);  // column 1 took row 0's pivot
  for (const auto& row : zeroColumn) {
    for (float v : row) EXPECT_TRUE(std::isfinite(v));
  }
  DHWarpView::getGaussianElimination(nullptr, 9);  // nothing to solve
}

// Three of the corners lie on y = 0, so no exact map onto a rectangle exists. The matrix itself is
// not judged; what matters is that solving, drawing and the end report all still go through.
TEST_F(WarpViewTest, CollinearCornersNeitherFailNorBreakTheDrawing) {
  const std::array<Point, 4> line{{{0, 0}, {100, 0}, {200, 0}, {10, 150}}};
  const Transform3D m = DHWarpView::homographyMatrixFromSource(line, kViewCorners);
  (void)m;
  SetCorners(line);
  warp->warp();
  EXPECT_NE(platform::ui::SnapshotView(holder.get(), 1), nullptr);
  Advance(1.0);
  EXPECT_EQ(ends->stops.size(), 1u);
}

// The screen waits for the end report, so it has to come after the full second even when nothing
// visibly moves.
TEST_F(WarpViewTest, TheWarpLastsOneSecondAndReportsItsEnd) {
  SetCorners(kViewCorners);  // already in place: no movement, still a full second
  warp->warp();
  const auto& log = platform::ui::StartedAnimations();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, "group");
  EXPECT_EQ(log[0].what, "transform");
  EXPECT_EQ(log[0].duration, kWarpAnimationDuration);
  EXPECT_TRUE(ends->stops.empty());
  // Stops just short of the end, so that the last hundredth shows the report comes at 1.0 and not
  // earlier.
  Advance(0.99);
  EXPECT_EQ(ends->starts, std::vector<double>{0.0});
  EXPECT_TRUE(ends->stops.empty());
  Advance(0.01);
  EXPECT_EQ(ends->stops, std::vector<double>{1.0});
}

// A transform acts about the anchor point, so the anchor has to sit at the top-left corner for the
// map's coordinates to agree with the view's. Moving the anchor must be matched by the position,
// or the view would jump.
TEST_F(WarpViewTest, TheLayerKeepsTheMapAboutItsTopLeftCorner) {
  const std::array<Point, 4> quad{{{30, 20}, {290, 35}, {300, 180}, {15, 170}}};
  SetCorners(quad);
  warp->warp();
  Advance(1.0);
  EXPECT_EQ(warp->layer().anchorPoint(), (Point{0, 0}));
  EXPECT_EQ(warp->layer().position(), (Point{0, 0}));  // the view did not move
  const Transform3D m = DHWarpView::homographyMatrixFromSource(quad, kViewCorners);
  // The matrix stays on the layer once the animation is over; without that the card would snap
  // back to its unwarped shape.
  EXPECT_EQ(warp->layer().transform(), m);
  // The card's corners appear on the holder's corners.
  for (int k = 0; k < 4; ++k) {
    const Point p = warp->layer().pointToSuperlayer(quad[k]);
    EXPECT_NEAR(p.x, kViewCorners[k].x, 1e-3);
    EXPECT_NEAR(p.y, kViewCorners[k].y, 1e-3);
  }
}

// The first warp moves the anchor and adjusts the position to match. Repeating that adjustment on
// a view already anchored at its corner would shift it, so the second warp must leave position and
// bounds as they are.
TEST_F(WarpViewTest, ASecondWarpLeavesTheFrameAlone) {
  warp->setFrame({{10, 20}, {kW, kH}});
  SetCorners({{{30, 20}, {290, 35}, {300, 180}, {15, 170}}});
  warp->warp();
  EXPECT_EQ(warp->layer().position(), (Point{10, 20}));  // anchored at the top-left, same place
  // Bounds are compared because a frame would take in the transform, which does change between the
  // warps.
  const platform::Rect bounds = warp->layer().bounds();
  SetCorners({{{20, 10}, {300, 15}, {310, 185}, {5, 175}}});
  warp->warp();
  EXPECT_EQ(warp->layer().position(), (Point{10, 20}));
  EXPECT_EQ(warp->layer().bounds(), bounds);
  Advance(1.0);
  // The replaced animation reports its end too, so a listener hears two ends for two warps.
  EXPECT_EQ(ends->stops.size(), 2u);  // the first was replaced, the second finished
}

TEST_F(WarpViewTest, AnInterruptedWarpStillEndsAndWithoutAHolderNothingBreaks) {
  SetCorners({{{30, 20}, {290, 35}, {300, 180}, {15, 170}}});
  warp->warp();
  Advance(0.3);
  warp->removeFromSuperview();  // leaves the window: cut short
  // Lets the pending end report run without moving the clock, which is why it carries the time
  // 0.3.
  platform::MainLoop::main().runUntilIdle();
  EXPECT_EQ(ends->stops, std::vector<double>{0.3});

  ends.reset();  // the holder is gone
  // Back in the window, the view warps again and is cut short with nobody listening; getting
  // through is the check.
  holder->addSubview(warp);
  warp->warp();
  warp->layer().removeAllAnimations();
  Advance(1.0);
}

// Counts the ends of warps and keeps the mask view's size as it is at the moment of the resize
// report.
class CardViewEnds : public SelectViewDelegate {
 public:
  void didAnimationStop(SelectView&) override { ++warps; }
  void didCardViewResizeAnimationStop(SelectView& view) override { sizes.push_back(view.maskView->frame()); }
  int warps = 0;
  std::vector<platform::Rect> sizes;
};

// The card is 0.6 times as high as the screen is wide: 320 gives 192, 375 gives 225 and 414 gives
// 248.4. The mask view clips the warp view, which fills it and follows its size.
TEST_F(WarpViewTest, TheCardViewClipsTheWarpViewAndTakesTheCardSize) {
  struct Case {
    double screenWidth;
    platform::Rect card;  // maskView's frame after setImageCardViewSize
  };
  const Case kCases[] = {
      {320, {{0, 0}, {320, 192}}},
      {375, {{0, 0}, {375, 225}}},
      {414, {{0, 0}, {414, 248.4}}},
  };
  auto photo = platform::Image::Make(platform::PixelBuffer::Make(8, 6, platform::PixelFormat::kRGB8));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.screenWidth);
    // The screen is set before the card is made, so that sizes taken from the screen width are
    // those of this case.
    platform::ui::SetMainScreen({{c.screenWidth, 667}, 2});
    const platform::Rect frame{{0, 100}, {c.screenWidth, c.card.size.height}};
    auto card = SelectView::Make(frame, photo);
    auto heard = std::make_shared<CardViewEnds>();
    card->delegate = heard;
    EXPECT_TRUE(card->isNeedMask());
    ASSERT_NE(card->maskView, nullptr);
    EXPECT_TRUE(card->maskView->clipsToBounds());
    EXPECT_EQ(card->dhWrapView->superview(), card->maskView);
    EXPECT_EQ(card->dhWrapView->frame(), card->bounds());
    EXPECT_EQ(card->dhWrapView->backgroundColor(), platform::BlackColor());
    EXPECT_EQ(card->dhWrapView->baseSize, frame.size);
    // The photo is not on the layer after construction; onMove2Window puts it there.
    EXPECT_EQ(card->dhWrapView->layer().contents(), nullptr);
    card->onMove2Window();
    EXPECT_EQ(card->dhWrapView->layer().contents(), photo);

    card->setImageCardViewSize();
    ASSERT_EQ(heard->sizes.size(), 1u);
    // 248.4 has no exact binary form, so the height gets a small tolerance while the whole-number
    // width is compared exactly.
    EXPECT_NEAR(heard->sizes[0].size.height, c.card.size.height, 1e-9);
    EXPECT_EQ(heard->sizes[0].size.width, c.card.size.width);
    EXPECT_EQ(card->dhWrapView->frame().size, heard->sizes[0].size);
    card->restoreImagePreViewSize();
    // The preview size is the same 480 x 360 for all three screens, wider than any of them, and is
    // centred on the card so the overhang is equal on both sides.
    EXPECT_EQ(card->maskView->frame().size, (platform::Size{480, 360}));
    EXPECT_EQ(card->maskView->center(), (Point{c.screenWidth / 2, c.card.size.height / 2}));

    card->animationStop();  // the warp view's end goes on to the screen
    EXPECT_EQ(heard->warps, 1);
  }
}

}  // namespace
}  // namespace kit
