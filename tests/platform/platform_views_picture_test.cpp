// The picture of the platform's views: fonts, rich text, button states, a
// progress bar, controls, shadowed rounded boxes and a warped photo. With
// CARD_SCREENS_DIR set it writes platform-views.png (320 x 568 at scale 2)
// and platform-views-320x480.png (320 x 480 at scale 1) there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "card_build_paths.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/activity_indicator.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/page_control.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/render.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/screen.h"
#include "platform/ui/switch.h"
#include "platform/ui/view_dump.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

// A w x h image of one colour with a darker 1-pixel rim (a bar or button skin).
ImageRef Skin(int w, int h, Color fill, Color rim, const std::string& name) {
  PixelBuffer px = PixelBuffer::Make(w, h, PixelFormat::kRGBA8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The rim is one pixel, not one point, so at the scale of 2 used below it is half a point
      // wide.
      bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const Color& c = edge ? rim : fill;
      uint8_t* p = px.row(y) + x * 4;
      p[0] = static_cast<uint8_t>(c.red * 255), p[1] = static_cast<uint8_t>(c.green * 255);
      p[2] = static_cast<uint8_t>(c.blue * 255), p[3] = 255;
    }
  }
  // Scale 2 makes a 40-pixel skin 20 points wide.
  return Image::Make(std::move(px), 2)->withName(name);
}

// The transform that takes a w x h layer (anchor at its top left) onto the
// quad p0 (top left), p1 (top right), p2 (bottom right), p3 (bottom left).
Transform3D QuadTransform(double w, double h, const Point (&q)[4]) {
  // Solves for the perspective terms g and k that take the unit square onto the quad. For a
  // parallelogram dx3 and dy3 are both 0, so g and k are 0 and the transform is affine.
  double dx1 = q[1].x - q[2].x, dx2 = q[3].x - q[2].x, dx3 = q[0].x - q[1].x + q[2].x - q[3].x;
  double dy1 = q[1].y - q[2].y, dy2 = q[3].y - q[2].y, dy3 = q[0].y - q[1].y + q[2].y - q[3].y;
  // Zero when p1, p2 and p3 lie on one line, so the quad must have a real corner at p2.
  double den = dx1 * dy2 - dx2 * dy1;
  double g = (dx3 * dy2 - dx2 * dy3) / den, k = (dx1 * dy3 - dx3 * dy1) / den;
  Transform3D t;
  // Dividing by w and h brings layer coordinates into the range 0 to 1. At (w, 0) the x numerator
  // is q[1].x * (1 + g) and the divisor is 1 + g, so the top right corner lands on q[1].x.
  t.m11 = (q[1].x - q[0].x + g * q[1].x) / w, t.m21 = (q[3].x - q[0].x + k * q[3].x) / h, t.m41 = q[0].x;
  t.m12 = (q[1].y - q[0].y + g * q[1].y) / w, t.m22 = (q[3].y - q[0].y + k * q[3].y) / h, t.m42 = q[0].y;
  t.m14 = g / w, t.m24 = k / h, t.m44 = 1;
  return t;
}

std::shared_ptr<Label> AddLabel(View& parent, const Rect& frame, const std::string& text, FontRef font) {
  auto label = std::make_shared<Label>(frame);
  label->setText(text);
  label->setFont(std::move(font));
  parent.addSubview(label);
  // Handed back after it was added, so that a caller can still set line count, colour or
  // alignment.
  return label;
}

// The scene on a screen of `size` points.
ViewRef BuildScene(const Size& size) {
  auto root = std::make_shared<View>(MakeRect(0, 0, size.width, size.height));
  root->setBackgroundColor(MakeWhite(0.94));
  // True for the 480-point screen, false for the 568-point one. It picks tighter steps so that the
  // same rows fit on both.
  bool small = size.height < 500;
  // Top of the next row; each block below draws at y and then moves it down, so a changed step
  // shifts everything after it. On the small screen the buttons come at 8 + 30 + 6 * 19 + 38 =
  // 190.
  double y = small ? 8 : 24;

  AddLabel(*root, MakeRect(12, y, 296, 26), "平台视图 Platform views", Font::BoldSystemFont(20));
  y += 30;
  const std::pair<const char*, FontRef> kFonts[] = {
      {"系统字体 System font 16", Font::SystemFont(16)},
      {"粗体 Bold system font 16", Font::BoldSystemFont(16)},
      {"斜体 Italic system font 16", Font::ItalicSystemFont(16)},
      {"Helvetica 16 名片", Font::Named("Helvetica", 16)},
      {"Helvetica-BoldOblique 14 王伟", Font::Named("Helvetica-BoldOblique", 14)},
      {"黑体 STHeitiSC-Medium 16", Font::Named("STHeitiSC-Medium", 16)},
  };
  for (const auto& [text, font] : kFonts) {
    AddLabel(*root, MakeRect(12, y, 296, small ? 19 : 22), text, font);
    y += small ? 19 : 22;
  }
  auto rich = std::make_shared<RichTextLabel>(MakeRect(12, y, 140, 24));
  rich->setText("Fax<font size=10>(H)</font>");
  rich->setFont(Font::SystemFont(16));
  root->addSubview(rich);
  // Shares the row with the rich text; the 40-point height leaves room for the two lines allowed
  // below.
  auto wrapped = AddLabel(*root, MakeRect(150, y - 2, 158, 40), "A long label wraps 在字之间换行 and ends…",
                          Font::SystemFont(12));
  wrapped->setNumberOfLines(2);
  wrapped->setTextColor(MakeWhite(0.3));
  y += small ? 38 : 46;

  // Button states: normal, highlighted, disabled, selected.
  ImageRef normal = Skin(40, 40, MakeColor(0.2, 0.5, 0.9), MakeColor(0.1, 0.3, 0.6), "compound_normal")
                        ->resizable({6, 6, 6, 6}, 1);
  ImageRef pressed = Skin(40, 40, MakeColor(0.1, 0.3, 0.6), MakeColor(0.05, 0.15, 0.3), "compound_pressed")
                         ->resizable({6, 6, 6, 6}, 1);
  const char* kStates[] = {"普通", "按下", "不可用", "选中"};
  for (int i = 0; i < 4; ++i) {
    // The left edges are 12, 87, 162 and 237, which leaves 5 points between buttons. The test
    // below looks for the 162.
    auto b = std::make_shared<Button>(MakeRect(12 + i * 75, y, 70, 34));
    b->setBackgroundImage(normal, kControlStateNormal);
    b->setBackgroundImage(pressed, kControlStateHighlighted);
    // Selected uses the same picture as highlighted, so the yellow title is what tells the two
    // apart.
    b->setBackgroundImage(pressed, kControlStateSelected);
    b->setTitle(kStates[i], kControlStateNormal);
    b->setTitleColor(MakeWhite(1, 0.5), kControlStateDisabled);
    b->setTitleColor(YellowColor(), kControlStateSelected);
    b->titleLabel().setFont(Font::BoldSystemFont(14));
    if (i == 1) b->setHighlighted(true);
    if (i == 2) b->setEnabled(false);
    if (i == 3) b->setSelected(true);
    root->addSubview(b);
  }
  y += small ? 42 : 48;

  auto bar = std::make_shared<ProgressBar>(MakeRect(3, y, size.width - 6, 30));
  // 60 pixels at scale 2 are 30 points, the height of the bar, so only the width needs to stretch
  // and the top and bottom insets can be 0.
  bar->backgroundImage = Skin(60, 60, MakeWhite(0.35), MakeWhite(0.2), "progress-bg")->resizable({0, 10, 0, 10}, 1);
  bar->foregroundImage = Skin(60, 60, MakeColor(0.2, 0.7, 0.3), MakeColor(0.1, 0.5, 0.2), "progress-fg")
                             ->resizable({0, 10, 0, 10}, 1);
  bar->setProgress(0.6);
  bar->setTitle("正在识别 60%");
  root->addSubview(bar);
  y += small ? 38 : 44;

  auto strip = std::make_shared<View>(MakeRect(0, y, size.width, 40));
  strip->setBackgroundColor(MakeWhite(0.25));
  root->addSubview(strip);
  // Only the origin is chosen here; the size is passed as zero.
  auto on = std::make_shared<Switch>(MakeRect(12, 4.5, 0, 0));
  on->setOn(true);
  strip->addSubview(on);
  strip->addSubview(std::make_shared<Switch>(MakeRect(72, 4.5, 0, 0)));
  auto pages = std::make_shared<PageControl>(MakeRect(130, 0, 100, 40));
  pages->setNumberOfPages(4);
  pages->setCurrentPage(1);
  strip->addSubview(pages);
  auto spinner = std::make_shared<ActivityIndicator>(ActivityIndicatorStyle::kWhite);
  // Made from a style without a frame, so it is placed by its centre, at half the height of the
  // 40-point strip.
  spinner->setCenter({size.width - 40, 20});
  spinner->startAnimating();
  strip->addSubview(spinner);
  y += small ? 48 : 56;

  // Shadowed rounded boxes: one with a shadow path, one from its own shape.
  for (int i = 0; i < 2; ++i) {
    auto box = std::make_shared<View>(MakeRect(14 + i * 78, y, 64, 52));
    box->setBackgroundColor(i == 0 ? WhiteColor() : MakeColor(1, 0.85, 0.6));
    box->layer().setCornerRadius(8);
    box->layer().setBorderWidth(1);
    box->layer().setBorderColor(MakeWhite(0.6));
    box->layer().shadowOpacity = 0.5;
    box->layer().shadowOffset = {5, 5};
    box->layer().shadowRadius = 5;
    // The path is the plain rectangle, without the rounded corners. The second box sets no path,
    // so the two ways of casting a shadow stand side by side.
    if (i == 0) box->layer().shadowPath = box->bounds();
    AddLabel(*box, MakeRect(0, 14, 64, 24), i == 0 ? "路径" : "形状", Font::SystemFont(14))
        ->setTextAlignment(TextAlignment::kCenter);
    root->addSubview(box);
  }

  // A photo under a four-corner homography.
  ImageRef photo = ImageWithContentsOfFile(std::filesystem::path(CARD_SOURCE_DIR) / "samples" / "card-1.jpg");
  // If the photo cannot be loaded the scene is built without it, and the checks in the test still
  // run.
  if (photo) {
    // The height follows from the photo's own proportions, so the flat view is not distorted
    // before the warp.
    double w = 120, h = 120 * photo->size().height / photo->size().width;
    auto warped = std::make_shared<ImageView>(MakeRect(0, 0, w, h));
    warped->setImage(photo);
    // QuadTransform measures from the top left corner, so the anchor has to be there and not in
    // the layer's centre.
    warped->layer().setAnchorPoint({0, 0});
    // Moving the anchor shifts a layer against its position, so the frame is set again, before the
    // transform. With the origin at (0, 0) the quad's points are then plain coordinates in root.
    warped->setFrame(MakeRect(0, 0, w, h));
    double top = y - 6;
    // On the tall screen y is 380 here and top is 374, so the corners are (176, 378), (304, 368),
    // (298, 454) and (184, 444).
    const Point quad[4] = {{176, top + 4}, {304, top - 6}, {298, top + (small ? 66 : 80)}, {184, top + (small ? 56 : 70)}};
    warped->layer().setTransform(QuadTransform(w, h, quad));
    root->addSubview(warped);
  }
  return root;
}

class PlatformViewsPictureTest : public UiTest {};

TEST_F(PlatformViewsPictureTest, ThePictureIsTheSameEveryTime) {
  struct Case {
    ScreenInfo screen;
    const char* file;
  };
  const Case kCases[] = {{{{320, 568}, 2}, "platform-views.png"}, {{{320, 480}, 1}, "platform-views-320x480.png"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    // Must come before the scene is built and drawn: the snapshot call takes no scale, and the
    // expected pixel size depends on this screen's.
    SetMainScreen(c.screen);
    ViewRef scene = BuildScene(c.screen.size);
    std::vector<uint8_t> png = SnapshotViewPng(scene.get());
    ASSERT_FALSE(png.empty());
    // A second scene is built from nothing and must give the same bytes. The spinner is animating
    // in both, so its drawing may not depend on real time.
    EXPECT_EQ(png, SnapshotViewPng(BuildScene(c.screen.size).get()));
    ImageRef decoded = DecodeImage(png);
    ASSERT_TRUE(decoded);
    // The 320 x 568 screen at scale 2 gives 640 x 1136 pixels, the other one 320 x 480.
    EXPECT_EQ(decoded->pixelWidth(), c.screen.size.width * c.screen.scale);
    EXPECT_EQ(decoded->pixelHeight(), c.screen.size.height * c.screen.scale);
    // The third button, the disabled one, at x = 12 + 2 * 75.
    EXPECT_NE(DumpView(scene.get()).find("Button (162, "), std::string::npos);
    // Without the variable nothing is written and the comparisons above are the whole test.
    if (const char* dir = std::getenv("CARD_SCREENS_DIR")) {
      EXPECT_TRUE(WriteFileBytes(std::filesystem::path(dir) / c.file, png));
    }
  }
}

}  // namespace
}  // namespace platform::ui
