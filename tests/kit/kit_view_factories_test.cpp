// The kit's buttons, background views and bar buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/add_title_view.h"
#include "kit/aligment_button.h"
#include "kit/compound_button.h"
#include "kit/kit_resources.h"
#include "kit/kit_view_factories.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/text_layout.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace gf = kit::globalFunction;
namespace ui = platform::ui;
using platform::EdgeInsets;

class KitViewFactoriesTest : public kittest::KitTest {};

TEST_F(KitViewFactoriesTest, AlignmentInsetsByTagOnSixAndSeven) {
  // The insets need both a version of at least 7 and one of two tags: 100 shifts one side and 101
  // the opposite one. Other tags, such as 0 and 5, get none even on 7.
  struct Case {
    const char* version;
    int tag;
    EdgeInsets insets;
  } const kCases[] = {
      {"6.1", 100, {}}, {"6.1", 101, {}}, {"7.0", 100, {0, 10, 0, 0}}, {"7.0", 101, {0, 0, 0, 10}},
      {"7.0", 0, {}},   {"7.0.3", 5, {}},
  };
  for (const Case& c : kCases) {
    // The device is set before the button exists, so the case holds whether the version is read on
    // construction or when the insets are asked for.
    SetDevice(c.version, 2);
    kit::aligmentButton button;
    button.setTag(c.tag);
    EXPECT_EQ(button.alignmentRectInsets(), c.insets) << c.version << " tag " << c.tag;
    // The distance itself is 10 in each case, also where no insets result. Version and tag only
    // decide whether it is applied.
    EXPECT_EQ(button.fAligment(), 10);
  }
}

TEST_F(KitViewFactoriesTest, ButtonWithBackgroundsAndBlackTitle) {
  auto button = gf::createButton(std::string("Retake"), "compound_normal.png", "compound_pressed.png");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->buttonType(), ui::ButtonType::kCustom);
  EXPECT_EQ(button->titleForState(ui::kControlStateNormal), "Retake");
  EXPECT_EQ(button->currentTitleColor(), platform::BlackColor());
  // The references are compared, not the pixels: the button must hold the same image object that
  // loading the name again returns.
  EXPECT_EQ(button->backgroundImageForState(ui::kControlStateNormal), gf::loadRecognizeImage("compound_normal.png"));
  EXPECT_EQ(button->backgroundImageForState(ui::kControlStateHighlighted),
            gf::loadRecognizeImage("compound_pressed.png"));
  // An absent title reads back as an empty string, and a name that is empty or unknown leaves its
  // state without a background. The button is still made.
  auto bare = gf::createButton(std::nullopt, "", "missing.png");
  EXPECT_EQ(bare->titleForState(ui::kControlStateNormal), "");
  EXPECT_EQ(bare->backgroundImageForState(ui::kControlStateNormal), nullptr);
  EXPECT_EQ(bare->backgroundImageForState(ui::kControlStateHighlighted), nullptr);
}

TEST_F(KitViewFactoriesTest, BackgroundViewsTileTheirImage) {
  const platform::Rect frame{{0, 0}, {320, 480}};
  auto view = gf::getDefaultBackgroundImageView(frame);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->frame(), frame);
  ASSERT_NE(view->image(), nullptr);
  EXPECT_EQ(view->image()->scale(), 2);
  EXPECT_TRUE(view->image()->isResizable());
  // Mode 0 with a resizable image means tiling, so the picture repeats over the 320 x 480 frame
  // instead of being stretched.
  EXPECT_EQ(view->image()->resizingMode(), 0);
  // Before version 6 an image with zero insets does not become resizable, so the view tiles by
  // another way: it holds no image and carries the picture as the pattern of its background
  // colour.
  SetDevice("5.1", 2);
  auto old = gf::getBackgroundImageView(frame, "card_edit_bk");
  EXPECT_EQ(old->image(), nullptr);
  EXPECT_NE(old->backgroundColor().pattern, nullptr);
  auto missing = gf::getBackgroundImageView(frame, "missing");
  EXPECT_EQ(missing->image(), nullptr);
}

TEST_F(KitViewFactoriesTest, SnapshotOfAView) {
  ui::View view(platform::Rect{{0, 0}, {30, 20}});
  view.setBackgroundColor(platform::MakeColor(1, 0, 0));
  platform::ImageRef shot = gf::renderView2Image(&view);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->size(), (platform::Size{30, 20}));
  // At scale 1 the 30 x 20 point view gives a snapshot of 30 x 20 pixels, whatever the scale of
  // the screen.
  EXPECT_EQ(shot->scale(), 1);
  EXPECT_EQ(gf::renderView2Image(nullptr), nullptr);
}

TEST_F(KitViewFactoriesTest, CompoundButtonIsItsTitlePlusCapsWideAndItsImageHigh) {
  auto button = gf::createCompoundButton("Retake", 15);
  ASSERT_NE(button, nullptr);
  const double title = platform::MeasureText("Retake", platform::Font::SystemFont(15)).width;
  // The 20 points are added to the width of the title for the caps. The comparison allows for
  // rounding because the width passes through float on its way into the frame.
  EXPECT_FLOAT_EQ(button->frame().size.width, static_cast<float>(title + 20));
  EXPECT_EQ(button->frame().size.height, gf::loadRecognizeImage("compound_normal.png")->size().height);
  // The tag stays 0, so none of the tagged alignment insets apply, as the next check shows.
  EXPECT_EQ(button->tag(), 0);
  EXPECT_EQ(button->alignmentRectInsets(), EdgeInsets{});
  auto settings = kit::globalResource::shareInstance();
  EXPECT_EQ(button->backgroundImageForState(ui::kControlStateNormal), settings->normalCompoundButtonImage());
  // The disabled state gets the normal picture explicitly. All three come from the shared settings
  // object, so every state must return that object's own image and not a fresh load.
  EXPECT_EQ(button->backgroundImageForState(ui::kControlStateDisabled), settings->normalCompoundButtonImage());
  EXPECT_EQ(button->backgroundImageForState(ui::kControlStateHighlighted), settings->highLightCompoundImage());
  EXPECT_EQ(button->titleLabel().font()->pointSize(), 15);
}

class BarButtonTest : public KitViewFactoriesTest {
 protected:
  // A kit image of w x h points at scale 1 in a main bundle of our own.
  void AddKitImage(const std::string& name, int w, int h) {
    const std::filesystem::path main = home_ / "App";
    std::filesystem::create_directories(main / "resource.bundle");
    // Only the size matters to these tests, so the pixels are left as the buffer was made.
    platform::PixelBuffer px = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGBA8);
    ASSERT_TRUE(platform::WriteFileBytes(main / "resource.bundle" / (name + ".png"),
                                         platform::EncodePng(platform::Image::Make(std::move(px)).get())));
    // The main bundle is switched after the image is on disk. A second call writes into the same
    // folder and sets the same path, so images can be added one after the other.
    platform::SetMainBundlePath(main);
  }
};

TEST_F(BarButtonTest, ImageButtonIsHalfItsImageCentredInTheBar) {
  AddKitImage("back_normal", 100, 60);
  AddKitImage("back_highlight", 100, 60);
  auto button = kit::AddTitleView::createButton("back_normal", "back_highlight");
  ASSERT_NE(button, nullptr);
  // The frame is half the image: 100 x 60 becomes 50 x 30. In a bar 44 points high the top is (44
  // - 30) / 2 = 7, and the left margin is 5.
  EXPECT_EQ(button->frame(), (platform::Rect{{5, 7}, {50, 30}}));
  EXPECT_NE(button->imageForState(ui::kControlStateNormal), nullptr);
  EXPECT_NE(button->imageForState(ui::kControlStateHighlighted), nullptr);
  // The pictures are set as the button's images, not as backgrounds, unlike in globalFunction's
  // createButton.
  EXPECT_EQ(button->backgroundImageForState(ui::kControlStateNormal), nullptr);
  EXPECT_TRUE(button->titleLabel().font()->isBold());
  EXPECT_EQ(button->titleLabel().font()->pointSize(), 14);

  // Without images the default frame is also 50 x 30 at the same place, so a button with only a
  // title can start from it.
  auto plain = kit::AddTitleView::createButton("", "");
  EXPECT_EQ(plain->frame(), (platform::Rect{{5, 7}, {50, 30}}));
}

TEST_F(BarButtonTest, ButtonFrameTakesItsTitlesWidth) {
  auto button = kit::AddTitleView::createButton("", "");
  button->setTitle("Save", ui::kControlStateNormal);
  // The title has to be set first, because the width is measured from it in the button's own font.
  // Origin and height stay at 5, 7 and 30.
  kit::AddTitleView::setButtonFrame(button.get());
  const double width = platform::MeasureText("Save", button->titleLabel().font()).width;
  EXPECT_EQ(button->frame(), (platform::Rect{{5, 7}, {width, 30}}));
  // A null button must simply be ignored. The test passes here by returning normally.
  kit::AddTitleView::setButtonFrame(nullptr);
}

}  // namespace
