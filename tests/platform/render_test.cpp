/*
 * Renders small view trees to bitmaps and compares single pixels. Most tests build a white root,
 * add one feature to it, take a snapshot at scale 1 or 2 and probe points chosen well inside or
 * outside the expected shape. At scale 1 the root's points are the image's pixels; at scale 2 the
 * coordinates double. Other tests check that layout precedes drawing, that broken geometry still
 * yields an image, and what the text dump of a tree contains.
 */
#include "platform/ui/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/foundation/image_codec.h"
#include "platform/foundation/path.h"
#include "platform/ui/homography.h"
#include "platform/ui/label.h"
#include "platform/ui/view.h"
#include "platform/ui/view_dump.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

class RenderTest : public UiTest {};

// RGBA of the pixel at (x, y) (pixels, from the top left).
std::array<int, 4> Pixel(const ImageRef& image, int x, int y) {
  // Four bytes per pixel in RGBA order. There is no range check, so x and y must lie inside the
  // image.
  const uint8_t* p = image->bitmap().row(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

ViewRef Box(const Rect& frame, const Color& color) {
  auto v = std::make_shared<View>(frame);
  v->setBackgroundColor(color);
  return v;
}

TEST_F(RenderTest, BackgroundsRoundedCornersAndBorders) {
  auto root = Box(MakeRect(0, 0, 100, 60), WhiteColor());
  auto box = Box(MakeRect(10, 10, 80, 40), RedColor());
  box->layer().setCornerRadius(10);
  box->layer().setBorderWidth(2);
  box->layer().setBorderColor(BlueColor());
  root->addSubview(box);
  ImageRef shot = SnapshotView(root.get(), 1);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->pixelWidth(), 100);
  // The centre of this pixel is about 13.4 from the corner circle's centre at (20, 20), beyond the
  // radius of 10, so the white root shows.
  EXPECT_EQ(Pixel(shot, 10, 10), (std::array<int, 4>{255, 255, 255, 255}));  // the rounded corner is cut
  EXPECT_EQ(Pixel(shot, 50, 30), (std::array<int, 4>{255, 0, 0, 255}));
  // The border is 2 points wide inside the box's edge, so it covers y from 10 to 12.
  EXPECT_EQ(Pixel(shot, 50, 10), (std::array<int, 4>{0, 0, 255, 255}));    // border on top
  EXPECT_EQ(SnapshotViewPng(root.get(), 2), SnapshotViewPng(root.get(), 2));  // same tree, same bytes
  EXPECT_EQ(SnapshotView(root.get(), 2)->pixelWidth(), 200);
}

TEST_F(RenderTest, GroupOpacityFadesTheWholeSubtreeOnce) {
  auto root = Box(MakeRect(0, 0, 40, 20), WhiteColor());
  auto group = std::make_shared<View>(MakeRect(0, 0, 40, 20));
  group->setAlpha(0.5);
  group->addSubview(Box(MakeRect(0, 0, 30, 20), BlackColor()));
  group->addSubview(Box(MakeRect(10, 0, 30, 20), BlackColor()));  // overlaps 10..30
  root->addSubview(group);
  ImageRef shot = SnapshotView(root.get(), 1);
  // Black at half opacity over white is 127.5, hence the tolerance of 1.
  EXPECT_NEAR(Pixel(shot, 5, 10)[0], 128, 1);
  // Fading each child by itself would leave about 64 in the overlap. The group is drawn first and
  // faded as one, so both places match.
  EXPECT_EQ(Pixel(shot, 20, 10), Pixel(shot, 5, 10));  // not darker where they overlap
  group->setHidden(true);
  EXPECT_EQ(Pixel(SnapshotView(root.get(), 1), 20, 10)[0], 255);
}

TEST_F(RenderTest, MaskLayersKeepOnlyWhatTheyCover) {
  auto root = Box(MakeRect(0, 0, 40, 20), WhiteColor());
  auto masked = Box(MakeRect(0, 0, 40, 20), BlackColor());
  auto mask = std::make_shared<Layer>();
  // The mask covers the left half, so x = 5 keeps the black view and x = 30 shows the white root.
  mask->setFrame(MakeRect(0, 0, 20, 20));
  mask->setBackgroundColor(BlackColor());
  masked->layer().mask = mask;
  root->addSubview(masked);
  ImageRef shot = SnapshotView(root.get(), 1);
  EXPECT_EQ(Pixel(shot, 5, 10)[0], 0);
  EXPECT_EQ(Pixel(shot, 30, 10)[0], 255);
}

TEST_F(RenderTest, PatternColoursShadowsAndStretchedContents) {
  PixelBuffer stripes = PixelBuffer::Make(2, 1, PixelFormat::kRGBA8);
  // Setting just the alpha makes black, because the buffer's other bytes start at zero.
  stripes.row(0)[3] = 255;                        // black
  stripes.row(0)[4] = stripes.row(0)[5] = stripes.row(0)[6] = stripes.row(0)[7] = 255;  // white
  auto root = Box(MakeRect(0, 0, 100, 100), PatternColor(Image::Make(stripes)));
  // The pattern is two pixels wide and repeats from the left edge, so even columns are black and
  // odd ones white.
  EXPECT_EQ(Pixel(SnapshotView(root.get(), 1), 10, 5)[0], 0);
  EXPECT_EQ(Pixel(SnapshotView(root.get(), 1), 11, 5)[0], 255);

  root->setBackgroundColor(WhiteColor());
  auto box = Box(MakeRect(10, 10, 40, 40), WhiteColor());
  box->layer().shadowOpacity = 0.5;
  box->layer().shadowOffset = {5, 5};
  box->layer().shadowRadius = 5;
  // The box spans 10 to 50 and the offset moves its shadow to 15 to 55. So x = 52 is outside the
  // box yet in the shadow, while x = 5 is 10 points left of the shadow's edge.
  box->layer().shadowPath = box->bounds();
  root->addSubview(box);
  ImageRef shot = SnapshotView(root.get(), 1);
  EXPECT_LT(Pixel(shot, 52, 40)[0], 230);  // shadow right of the box
  EXPECT_EQ(Pixel(shot, 5, 20)[0], 255);   // none on the left
  EXPECT_EQ(Pixel(shot, 30, 30)[0], 255);  // the box covers its own shadow

  // Two pixels are stretched over 40 points, from 60 to 100. The probes at 62 and 97 stay near the
  // ends, away from the middle at 80 where the colours could blend.
  auto photo = std::make_shared<View>(MakeRect(60, 60, 40, 20));
  PixelBuffer two = PixelBuffer::Make(2, 1, PixelFormat::kRGBA8);
  two.row(0)[0] = 255, two.row(0)[3] = 255;  // red
  two.row(0)[6] = 255, two.row(0)[7] = 255;  // blue
  photo->layer().setContents(Image::Make(two));
  root->addSubview(photo);
  shot = SnapshotView(root.get(), 1);
  EXPECT_EQ(Pixel(shot, 62, 70), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(shot, 97, 70), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(RenderTest, PerspectiveTransformsWarpTheLayer) {
  auto root = Box(MakeRect(0, 0, 200, 200), WhiteColor());
  auto card = Box(MakeRect(0, 0, 100, 100), RedColor());
  card->layer().setAnchorPoint({0, 0});
  // Set again after the anchor point, so that the card's top left corner is at the origin whatever
  // the new anchor did to its place. The transform then works from that corner.
  card->setFrame(MakeRect(0, 0, 100, 100));
  Transform3D m;
  // m14 and m24 make the divisor depend on the point: w = 1 + 0.002x + 0.001y. For (5, 5) that is
  // 1.015, and the point (27, 36) before the division lands at about (26.6, 35.5).
  m.m11 = 1.2, m.m12 = 0.1, m.m14 = 0.002;
  m.m21 = 0.2, m.m22 = 1.1, m.m24 = 0.001;
  m.m41 = 20, m.m42 = 30;
  card->layer().setTransform(m);
  root->addSubview(card);
  ImageRef shot = SnapshotView(root.get(), 1);
  Homography h = Homography::FromTransform(card->layer().transformToSuperlayer());
  // The corner probes are inset by 5 points to keep clear of the blended edges.
  for (Point p : {Point{5, 5}, Point{95, 5}, Point{5, 95}, Point{95, 95}, Point{50, 50}}) {
    Point q = h.apply(p);
    EXPECT_EQ(Pixel(shot, static_cast<int>(q.x), static_cast<int>(q.y)), (std::array<int, 4>{255, 0, 0, 255}));
  }
  // Five points past the right edge, this maps to about (123.8, 75.8), while the edge itself is at
  // x = 120 there. Green is the channel to test, as red is 255 in both the card and the root.
  Point outside = h.apply({105, 50});
  EXPECT_EQ(Pixel(shot, static_cast<int>(outside.x), static_cast<int>(outside.y))[1], 255);
}

// Counts its layout passes and stretches its first subview over its bounds, so a snapshot shows
// whether layout ran before drawing.
class LayoutCounter : public View {
 public:
  using View::View;
  void layoutSubviews() override {
    ++layouts;
    if (!subviews().empty()) subviews()[0]->setFrame(bounds());
  }
  int layouts = 0;
};

TEST_F(RenderTest, LayoutRunsBeforeDrawingAndDrawingIsCounted) {
  auto root = std::make_shared<LayoutCounter>(MakeRect(0, 0, 20, 20));
  auto fill = Box(MakeRect(0, 0, 1, 1), GreenColor());
  root->addSubview(fill);
  ImageRef shot = SnapshotView(root.get(), 1);
  EXPECT_EQ(root->layouts, 1);
  // The fill starts as 1 by 1 and reaches this pixel only through layoutSubviews.
  EXPECT_EQ(Pixel(shot, 15, 15), (std::array<int, 4>{0, 255, 0, 255}));
  // Read after the first snapshot, so the difference covers just the redraw asked for by
  // setNeedsDisplay.
  int before = fill->layer().displayCount();
  fill->setNeedsDisplay();
  SnapshotView(root.get(), 1);
  EXPECT_EQ(fill->layer().displayCount(), before + 1);
}

// A layer that records the clip box it is drawn with and draws ticks a
// sixth of its width long, as a focus mark does.
class TickLayer : public Layer {
 public:
  void drawInContext(BitmapContext& ctx) override {
    clip = ctx.clipBoundingBox();
    // Taken from the clip box and not from the layer's own size, so a clip in the wrong unit shows
    // up as a tick of the wrong length.
    double t = clip.size.width / 6;
    Path ticks;
    ticks.moveTo({0, clip.size.height / 2});
    ticks.lineTo({t, clip.size.height / 2});
    StrokePath(ctx, ticks, BlackColor(), 2);
  }
  Rect clip;
};

TEST_F(RenderTest, LayersDrawInTheirBoundsInPointsYDown) {
  auto root = Box(MakeRect(0, 0, 100, 100), WhiteColor());
  auto mark = std::make_shared<TickLayer>();
  mark->setFrame(MakeRect(20, 20, 60, 40));
  root->layer().addSublayer(mark);
  ImageRef shot = SnapshotView(root.get(), 2);
  // The clip stays 60 by 40 at scale 2: the context works in points, with its origin at the
  // layer's corner.
  EXPECT_EQ(mark->clip, MakeRect(0, 0, 60, 40));
  // The layer starts at x = 20, so the tick runs from 20 to 30 at y = 40, the middle of the layer.
  // Points 25 and 35 fall on either side of its end.
  EXPECT_EQ(Pixel(shot, 2 * 25, 2 * 40)[0], 0);    // inside the 10-point tick
  EXPECT_EQ(Pixel(shot, 2 * 35, 2 * 40)[0], 255);  // past its end
}

TEST_F(RenderTest, BadGeometryDrawsNothingAndNeverCrashes) {
  struct Case {
    const char* name;
    std::function<void(View&)> spoil;
  };
  const Case kCases[] = {
      {"NaN frame", [](View& v) { v.setFrame(MakeRect(NAN, 0, 10, NAN)); }},
      {"infinite centre", [](View& v) { v.setCenter({INFINITY, 5}); }},
      {"singular transform", [](View& v) { v.setTransform(MakeScale(0, 0)); }},
      {"huge scale", [](View& v) { v.setTransform(MakeScale(1e9, 1e9)); }},
      {"perspective through the eye", [](View& v) {
         // The divisor becomes 1 - x - y, which is zero along a line and negative beyond it.
         Transform3D t;
         t.m14 = -1, t.m24 = -1;
         v.layer().setTransform(t);
       }},
      {"huge text", [](View& v) {
         auto label = std::make_shared<Label>(v.bounds());
         // The first two bytes cannot occur in valid UTF-8, so decoding is tested together with
         // the enormous font size.
         label->setText("\xff\xfe broken UTF-8 王");
         label->setFont(Font::SystemFont(1e6));
         v.addSubview(label);
       }},
      {"negative size", [](View& v) { v.setBounds(MakeRect(0, 0, -20, -20)); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh tree for each case, so one spoiled view cannot affect the next.
    auto root = Box(MakeRect(0, 0, 50, 50), WhiteColor());
    auto v = Box(MakeRect(10, 10, 20, 20), RedColor());
    v->setAlpha(0.5);  // through a group as well
    root->addSubview(v);
    c.spoil(*v);
    // An image and a dump must still come back; the pixels are not checked here.
    EXPECT_TRUE(SnapshotView(root.get(), 2));
    EXPECT_FALSE(DumpView(root.get()).empty());
  }
}

TEST_F(RenderTest, ScreenSizeFollowsTheSetting) {
  SetMainScreen({{320, 480}, 1});
  ImageRef screen = SnapshotScreen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->pixelWidth(), 320);
  EXPECT_EQ(screen->pixelHeight(), 480);
  EXPECT_EQ(SnapshotView(nullptr), nullptr);
  // A view made without a frame has no area, so there is no image to return.
  EXPECT_EQ(SnapshotView(std::make_shared<View>().get()), nullptr);  // empty
}

TEST_F(RenderTest, DumpListsVisibleViewsWithTheirMarks) {
  auto panel = std::make_shared<View>(MakeRect(10, 20, 100, 50));
  panel->setTag(7);
  auto label = std::make_shared<Label>(MakeRect(5, 5, 50, 20));
  label->setText("王伟");
  label->setEnabled(false);
  auto hidden = std::make_shared<Label>(MakeRect(0, 0, 1, 1));
  hidden->setHidden(true);
  panel->addSubview(label);
  panel->addSubview(hidden);
  window->addSubview(panel);
  // Positions are absolute: the label at (5, 5) in a panel at (10, 20) is listed at (15, 25). Each
  // level indents by two spaces, and the hidden label is left out.
  EXPECT_EQ(DumpView(panel.get()),
            "View (10, 20, 100, 50) tag=7\n"
            "  Label (15, 25, 50, 20) \"王伟\" [disabled]\n");
  // The first 25 characters are the window's line, its newline and one space. That shows an
  // indented child follows without fixing its text.
  EXPECT_EQ(DumpScreen().substr(0, 25), "Window (0, 0, 320, 568)\n ");
  EXPECT_EQ(DumpView(nullptr), "");
}

}  // namespace
}  // namespace platform::ui
