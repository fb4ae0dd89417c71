/*
 * Checks views and their layers together: geometry, child order, tag lookup, coordinate
 * conversion, resizing, and requests for layout and redraw. Each test builds its own small tree,
 * changes it and compares frames, tags or counts; where a table of cases is used, SCOPED_TRACE
 * names the failing row. Order() prints a parent's subviews beside its sublayers, so the insertion
 * cases catch the two lists drifting apart. Results that may carry rounding go through ExpectNear.
 */
#include "platform/ui/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

// The tolerance absorbs rounding: the cosine of M_PI / 2 comes out near 6e-17, not 0.
void ExpectNear(const Point& a, const Point& b, double eps = 1e-9) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

void ExpectNear(const Rect& a, const Rect& b, double eps = 1e-9) {
  ExpectNear(a.origin, b.origin, eps);
  EXPECT_NEAR(a.size.width, b.size.width, eps);
  EXPECT_NEAR(a.size.height, b.size.height, eps);
}

// The frame is the box around the transformed bounds, and transforms act about the centre (60,
// 45). The quarter turn swaps the size to 50 x 100, so the origin is (60 - 25, 45 - 50) = (35,
// -5). A translation moves the frame but not center(), which leaves the transform out.
TEST(ViewGeometryTest, FrameBoundsCenterAndTransformAgree) {
  struct Case {
    const char* name;
    AffineTransform transform;
    Rect frame;   // after the transform is set on a view framed (10, 20, 100, 50)
    Point center;
  };
  const Case kCases[] = {
      {"identity", AffineIdentity(), MakeRect(10, 20, 100, 50), {60, 45}},
      {"scale 2 about the centre", MakeScale(2, 2), MakeRect(-40, -5, 200, 100), {60, 45}},
      {"quarter turn", MakeRotation(M_PI / 2), MakeRect(35, -5, 50, 100), {60, 45}},
      {"translation", MakeTranslation(5, -5), MakeRect(15, 15, 100, 50), {60, 45}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto v = std::make_shared<View>(MakeRect(10, 20, 100, 50));
    v->setTransform(c.transform);
    ExpectNear(v->frame(), c.frame);
    EXPECT_EQ(v->bounds(), MakeRect(0, 0, 100, 50));  // the transform leaves the bounds alone
    ExpectNear(v->center(), c.center);
    EXPECT_EQ(v->transform(), c.transform);
  }
  auto v = std::make_shared<View>(MakeRect(10, 20, 100, 50));
  v->setCenter({0, 0});
  EXPECT_EQ(v->frame(), MakeRect(-50, -25, 100, 50));
  // The new size is laid around the centre (0, 0), so the frame starts at (-10, -5); the bounds
  // origin (5, 5) does not show in it.
  v->setBounds(MakeRect(5, 5, 20, 10));
  EXPECT_EQ(v->frame(), MakeRect(-10, -5, 20, 10));  // the centre stays
}

// Gives a string such as "1423|1423". The tags have no separator, so they must stay single digits,
// and a layer without an owner view shows as 0.
std::string Order(const View& parent) {
  std::string s;
  for (const auto& v : parent.subviews()) s += std::to_string(v->tag());
  s += "|";
  for (const auto& l : parent.layer().sublayers()) s += std::to_string(l->ownerView() ? l->ownerView()->tag() : 0);
  return s;
}

// Subviews and their layers must keep the same back-to-front order. An index past the end or an
// unknown sibling falls back to appending, and inserting a view that is already a child moves it
// instead of listing it twice.
TEST(ViewTreeTest, SubviewOrderOfEveryInsertion) {
  struct Case {
    const char* name;
    std::function<void(View& parent, std::vector<ViewRef>& v)> step;
    const char* expected;  // subview tags, then layer order
  };
  // Each case starts from subviews 1, 2, 3 in that order; view 4 is free.
  const Case kCases[] = {
      {"add", [](View& p, auto& v) { p.addSubview(v[4]); }, "1234|1234"},
      {"insert at 0", [](View& p, auto& v) { p.insertSubview(v[4], 0); }, "4123|4123"},
      {"insert at 1", [](View& p, auto& v) { p.insertSubview(v[4], 1); }, "1423|1423"},
      {"insert past the end", [](View& p, auto& v) { p.insertSubview(v[4], 99); }, "1234|1234"},
      {"below 2", [](View& p, auto& v) { p.insertSubviewBelow(v[4], v[2].get()); }, "1423|1423"},
      {"above 2", [](View& p, auto& v) { p.insertSubviewAbove(v[4], v[2].get()); }, "1243|1243"},
      {"above 3", [](View& p, auto& v) { p.insertSubviewAbove(v[4], v[3].get()); }, "1234|1234"},
      {"below a stranger appends", [](View& p, auto& v) { p.insertSubviewBelow(v[4], v[0].get()); }, "1234|1234"},
      {"front", [](View& p, auto& v) { p.bringSubviewToFront(v[1].get()); }, "231|231"},
      {"back", [](View& p, auto& v) { p.sendSubviewToBack(v[3].get()); }, "312|312"},
      {"remove", [](View& p, auto& v) { v[2]->removeFromSuperview(); (void)p; }, "13|13"},
      {"exchange", [](View& p, auto& v) { p.exchangeSubviews(0, 2); (void)v; }, "321|321"},
      {"re-add moves to the top", [](View& p, auto& v) { p.addSubview(v[1]); }, "231|231"},
      {"move inside to index 0", [](View& p, auto& v) { p.insertSubview(v[3], 0); }, "312|312"},
      {"adding itself is ignored", [](View& p, auto& v) { v[1]->addSubview(v[0]); p.addSubview(v[0]); }, "123|123"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto parent = std::make_shared<View>();
    std::vector<ViewRef> v;
    for (int i = 0; i <= 4; ++i) {
      v.push_back(std::make_shared<View>());
      v.back()->setTag(i);
    }
    // The parent is not among its own subviews, so it also serves as the stranger, and the last
    // case uses it to try two cycles: a parent added to its own child, then to itself.
    v[0] = parent;  // index 0 stands for the parent in the cases
    for (int i = 1; i <= 3; ++i) parent->addSubview(v[i]);
    c.step(*parent, v);
    EXPECT_EQ(Order(*parent), c.expected);
    for (const auto& sub : parent->subviews()) EXPECT_EQ(sub->superview(), parent);
  }
}

TEST(ViewTreeTest, SuperviewIsHeldWeakly) {
  // Declared outside the block so that it outlives its parent. With a strong link back, the pair
  // would keep each other alive and superview() would still return the parent afterwards.
  auto child = std::make_shared<View>();
  {
    auto parent = std::make_shared<View>();
    parent->addSubview(child);
    EXPECT_TRUE(child->superview());
  }
  EXPECT_EQ(child->superview(), nullptr);
  EXPECT_EQ(child->layer().superlayer(), nullptr);
}

// Tag 5 is used twice to expose the search order: a level-by-level search would meet b before a1.
TEST(ViewTreeTest, ViewWithTagTriesItselfThenDepthFirst) {
  auto root = std::make_shared<View>();
  auto a = std::make_shared<View>(), a1 = std::make_shared<View>(), b = std::make_shared<View>();
  root->addSubview(a);
  a->addSubview(a1);
  root->addSubview(b);
  root->setTag(7);
  a1->setTag(5);
  b->setTag(5);
  EXPECT_EQ(root->viewWithTag(7), root);
  EXPECT_EQ(root->viewWithTag(5), a1);  // depth first: a's subtree before b
  EXPECT_EQ(b->viewWithTag(5), b);
  EXPECT_EQ(root->viewWithTag(99), nullptr);
}

// To go up a level, a point's offset from the view's centre is transformed and added to the
// centre's place in the superview. A quarter turn takes (x, y) to (-y, x), so (-50, -25) becomes
// (25, -50), and (150 + 25, 125 - 50) is (175, 75).
TEST(ViewTreeTest, ConvertsPointsAndRectsThroughTransforms) {
  auto root = std::make_shared<View>(MakeRect(0, 0, 320, 568));
  auto rotated = std::make_shared<View>(MakeRect(100, 100, 100, 50));
  rotated->setTransform(MakeRotation(M_PI / 2));  // about its centre (150, 125)
  auto inner = std::make_shared<View>(MakeRect(10, 10, 20, 20));
  inner->setTransform(MakeScale(2, 2));
  root->addSubview(rotated);
  rotated->addSubview(inner);

  // rotated's (0, 0) is its top-left corner: (-50, -25) from the centre, turned a quarter.
  ExpectNear(rotated->convertPointTo({0, 0}, root.get()), {175, 75});
  ExpectNear(rotated->convertPointTo({0, 0}, nullptr), {175, 75});
  // inner (20 x 20 at (10, 10), scaled 2 about (20, 20)): its (0, 0) is rotated's (0, 0).
  ExpectNear(inner->convertPointTo({0, 0}, rotated.get()), {0, 0});
  // inner's middle sits at (20, 20) in rotated, (-30, -5) from the centre there; turned, that is
  // (5, -30), which gives (155, 95).
  ExpectNear(inner->convertPointTo({10, 10}, root.get()), {175 - 20, 75 + 20});
  for (Point p : {Point{3, 4}, Point{-7, 12.5}}) {
    ExpectNear(root->convertPointTo(inner->convertPointTo(p, root.get()), inner.get()), p);
    ExpectNear(inner->convertPointFrom(inner->convertPointTo(p, rotated.get()), rotated.get()), p);
  }
  // The 10 x 5 rect doubles to 20 x 10 in rotated, and the turn makes it 10 wide and 20 high. Its
  // (0, 0) corner lands at the top right, hence x = 175 - 10.
  ExpectNear(inner->convertRectTo(MakeRect(0, 0, 10, 5), root.get()), MakeRect(165, 75, 10, 20));
  ExpectNear(root->convertRectTo(MakeRect(165, 75, 10, 20), inner.get()), MakeRect(0, 0, 10, 5));
}

// The parent grows by 100 both ways, and the flexible parts along an axis share the growth in
// proportion to their old lengths. With top 20 and height 50 flexible, the top gains 100 * 20 / 70
// = 28.57 and the height 71.43, so the bottom margin stays 30.
TEST(ViewTreeTest, AutoresizingMasks) {
  struct Case {
    unsigned mask;
    Rect expected;  // a (10, 20, 100, 50) child after its 200 x 100 parent becomes 300 x 200
  };
  const Case kCases[] = {
      {kAutoresizingNone, MakeRect(10, 20, 100, 50)},
      {kFlexibleWidth, MakeRect(10, 20, 200, 50)},
      {kFlexibleLeftMargin, MakeRect(110, 20, 100, 50)},
      {kFlexibleTopMargin | kFlexibleHeight, MakeRect(10, 48.571428571428571, 100, 121.42857142857143)},  // 24
      {kFlexibleLeftMargin | kFlexibleRightMargin, MakeRect(20, 20, 100, 50)},  // shared 10 : 90
      {kFlexibleWidth | kFlexibleHeight, MakeRect(10, 20, 200, 150)},
      {kFlexibleBottomMargin, MakeRect(10, 20, 100, 50)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mask);
    auto parent = std::make_shared<View>(MakeRect(0, 0, 200, 100));
    auto child = std::make_shared<View>(MakeRect(10, 20, 100, 50));
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    parent->setFrame(MakeRect(0, 0, 300, 200));
    ExpectNear(child->frame(), c.expected, 1e-9);
  }
  auto parent = std::make_shared<View>(MakeRect(0, 0, 200, 100));
  auto child = std::make_shared<View>(MakeRect(10, 20, 100, 50));
  child->setAutoresizingMask(kFlexibleWidth);
  parent->setAutoresizesSubviews(false);
  parent->addSubview(child);
  parent->setFrame(MakeRect(0, 0, 300, 200));
  EXPECT_EQ(child->frame(), MakeRect(10, 20, 100, 50));
}

class CountingView : public View {
 public:
  using View::View;
  void layoutSubviews() override { ++layouts; }
  int layouts = 0;
};

TEST(ViewTreeTest, LayoutRunsOncePerRequest) {
  auto v = std::make_shared<CountingView>(MakeRect(0, 0, 10, 10));
  // A new view starts out needing layout; this pass clears the request, so the next call does
  // nothing.
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, 1);
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, 1);
  v->setFrame(MakeRect(0, 0, 20, 10));  // a new size asks for layout
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, 2);
  v->setFrame(MakeRect(5, 5, 20, 10));  // moving does not
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, 2);
}

// Setting a key again replaces its value, and setting an empty std::any removes the key, so the
// lookup gives null as if it had never been set.
TEST(ViewTreeTest, OneAssociatedValuePerKey) {
  auto v = std::make_shared<View>();
  EXPECT_EQ(v->associatedValue("row"), nullptr);
  v->setAssociatedValue("row", 3);
  v->setAssociatedValue("row", 5);
  v->setAssociatedValue("other", std::string("x"));
  ASSERT_NE(v->associatedValue("row"), nullptr);
  EXPECT_EQ(std::any_cast<int>(*v->associatedValue("row")), 5);
  v->setAssociatedValue("row", std::any());
  EXPECT_EQ(v->associatedValue("row"), nullptr);
  EXPECT_NE(v->associatedValue("other"), nullptr);
}

// With the anchor at the centre, the position is (60, 50). Anchoring at the top-left keeps that
// position, so the frame's corner jumps there until setFrame() works out a new position, (10, 20),
// for the new anchor.
TEST(LayerTest, MovingTheAnchorWithTheFrameSetBackKeepsTheViewStill) {
  auto v = std::make_shared<View>(MakeRect(10, 20, 100, 60));
  Rect before = v->frame();
  v->layer().setAnchorPoint({0, 0});
  EXPECT_NE(v->frame(), before);  // the position stays, so the frame moved
  v->setFrame(before);
  EXPECT_EQ(v->frame(), before);
  EXPECT_EQ(v->layer().position(), (Point{10, 20}));
  // Transforms now act about the top-left corner.
  v->layer().setTransform(Transform3DMakeScale(2, 2, 1));
  EXPECT_EQ(v->frame(), MakeRect(10, 20, 200, 120));
}

TEST(LayerTest, SublayersAddedAfterSubviewsLieAboveThem) {
  auto v = std::make_shared<View>(MakeRect(0, 0, 100, 100));
  auto sub = std::make_shared<View>();
  v->addSubview(sub);
  auto arrow = std::make_shared<Layer>();
  v->layer().addSublayer(arrow);
  ASSERT_EQ(v->layer().sublayers().size(), 2u);
  EXPECT_EQ(v->layer().sublayers()[0].get(), &sub->layer());
  EXPECT_EQ(v->layer().sublayers()[1], arrow);
  auto below = std::make_shared<View>();
  // Subview layers and plain layers share one list, so index 0 puts this view's layer beneath both
  // earlier ones.
  v->insertSubview(below, 0);
  EXPECT_EQ(v->layer().sublayers()[0].get(), &below->layer());
}

// A new layer already needs its first drawing, so that is cleared before the flag is tried.
TEST(LayerTest, BoundsChangeAsksForRedrawWhenSet) {
  Layer layer;
  layer.displayIfNeeded();
  EXPECT_FALSE(layer.needsDisplay());
  layer.setBounds(MakeRect(0, 0, 10, 10));
  EXPECT_FALSE(layer.needsDisplay());
  layer.needsDisplayOnBoundsChange = true;
  layer.setBounds(MakeRect(0, 0, 20, 10));
  EXPECT_TRUE(layer.needsDisplay());
  layer.displayIfNeeded();
  EXPECT_EQ(layer.displayCount(), 2);  // the first drawing and the redraw
  layer.setBounds(MakeRect(5, 5, 20, 10));  // same size
  EXPECT_FALSE(layer.needsDisplay());
}

}  // namespace
}  // namespace platform::ui
