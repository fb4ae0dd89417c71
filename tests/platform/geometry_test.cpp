/*
 * Checks the 2D and layer geometry with small numbers that can be worked out by hand. Affine
 * transforms are composed, inverted and applied to points and rectangles, with emphasis on order,
 * because swapping two steps gives another result. Layer transforms are then held to the same
 * order, and a perspective entry is tested by comparing two edges.
 */
#include "platform/foundation/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// Allows for rounding, since sines and cosines of fractions of M_PI are seldom exact in doubles.
void ExpectPointNear(const Point& a, const Point& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
}

TEST(GeometryTest, ConcatAppliesTheFirstTransformFirst) {
  // Moving first takes (1, 1) to (11, 1), then doubling gives (22, 2). The reverse order below
  // doubles to (2, 2) and then moves to (12, 2).
  AffineTransform t = Concat(MakeTranslation(10, 0), MakeScale(2, 2));
  EXPECT_EQ(ApplyToPoint({1, 1}, t), (Point{22, 2}));
  AffineTransform u = Concat(MakeScale(2, 2), MakeTranslation(10, 0));
  EXPECT_EQ(ApplyToPoint({1, 1}, u), (Point{12, 2}));
}

TEST(GeometryTest, ModifyFormsPutTheNewStepFirst) {
  // As a drawing context's transform: translate, then rotate, then draw.
  AffineTransform t = Rotate(MakeTranslation(100, 50), M_PI / 2);
  // The rotation acts on the point first: (1, 0) becomes (0, 1), and the translation then makes it
  // (100, 51).
  ExpectPointNear(ApplyToPoint({1, 0}, t), {100, 51});
  EXPECT_EQ(Translate(MakeScale(2, 2), 10, 0), Concat(MakeTranslation(10, 0), MakeScale(2, 2)));
  EXPECT_EQ(Scale(AffineIdentity(), 3, 4), MakeScale(3, 4));
}

TEST(GeometryTest, QuarterTurnsAreExactAndInvertible) {
  AffineTransform r = MakeRotation(M_PI / 2);
  EXPECT_EQ(r, (AffineTransform{0, 1, -1, 0, 0, 0}));
  AffineTransform t = Concat(r, MakeTranslation(5, 7));
  ExpectPointNear(ApplyToPoint(ApplyToPoint({3, 4}, t), Invert(t)), {3, 4});
  EXPECT_EQ(Invert(MakeScale(0, 1)), MakeScale(0, 1));  // not invertible: unchanged
  // The quarter turn maps (x, y) to (-y, x), so x spans -2 to 0 and y spans 0 to 4; the result is
  // the box around the turned corners.
  EXPECT_EQ(ApplyToRect(MakeRect(0, 0, 4, 2), r), MakeRect(-2, 0, 2, 4));
}

TEST(GeometryTest, Rectangles) {
  Rect r = MakeRect(10, 20, 30, 40);
  EXPECT_EQ(RectMaxX(r), 40);
  EXPECT_EQ(RectMidY(r), 40);
  EXPECT_EQ(StandardizeRect(MakeRect(10, 10, -5, -5)), MakeRect(5, 5, 5, 5));
  EXPECT_EQ(RectIntersection(r, MakeRect(0, 0, 20, 30)), MakeRect(10, 20, 10, 10));
  EXPECT_TRUE(RectIsEmpty(RectIntersection(r, MakeRect(100, 100, 1, 1))));
  EXPECT_EQ(RectUnion(r, MakeRect(0, 0, 1, 1)), MakeRect(0, 0, 40, 60));
  // Insets are given as top, left, bottom, right: x is 10 + 2, y is 20 + 1, width 30 - 2 - 4 and
  // height 40 - 1 - 3.
  EXPECT_EQ(InsetRect(r, MakeEdgeInsets(1, 2, 3, 4)), MakeRect(12, 21, 24, 36));
  EXPECT_EQ(RectIntegral(MakeRect(0.5, 0.5, 1, 1)), MakeRect(0, 0, 2, 2));
  EXPECT_TRUE(RectContainsPoint(r, {10, 20}));
  // The minimum edges belong to the rectangle, the maximum edges do not.
  EXPECT_FALSE(RectContainsPoint(r, {40, 20}));
  EXPECT_EQ(RectToString(MakeRect(1, 2.5, 3, 4)), "{{1, 2.5}, {3, 4}}");
  EXPECT_EQ(SizeToString(MakeSize(960, 720)), "{960, 720}");
}

TEST(GeometryTest, LayerTransformsComposeLikeAffineOnes) {
  Transform3D t = Transform3DConcat(Transform3DMakeTranslation(10, 0, 0), Transform3DMakeScale(2, 2, 1));
  EXPECT_EQ(Transform3DApplyToPoint({1, 1}, t), (Point{22, 2}));
  EXPECT_EQ(Transform3DMakeAffine(MakeRotation(M_PI / 2)), Transform3DMakeRotation(M_PI / 2, 0, 0, 1));
  // A zero axis has no direction to turn about, so the result is the identity.
  EXPECT_TRUE(Transform3DIsIdentity(Transform3DMakeRotation(1, 0, 0, 0)));
}

TEST(GeometryTest, PerspectiveMakesTheFarSideSmaller) {
  Transform3D p = Transform3DIdentity();
  // Points are divided by 1 - z / 500. After the turn the far edge has z near -70.7, which brings
  // y = 100 to about 88, while the near edge at +70.7 grows to about 116.
  p.m34 = -1.0 / 500;
  // Turn about the y axis: the edge at +x moves away from the eye.
  Transform3D t = Transform3DConcat(Transform3DMakeRotation(M_PI / 4, 0, 1, 0), p);
  Point near = Transform3DApplyToPoint({-100, 100}, t);
  Point far = Transform3DApplyToPoint({100, 100}, t);
  EXPECT_LT(std::fabs(far.y), std::fabs(near.y));
}

}  // namespace
}  // namespace platform
