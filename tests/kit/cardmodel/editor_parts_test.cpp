// The editor's parts: the head with its card picture toggle, the zoomable
// card image, the field-image strip and the bottom bar.
#include <gtest/gtest.h>

#include "kit/cardmodel/card_edit_bottom_view.h"
#include "kit/cardmodel/edit_head_view.h"
#include "kit/cardmodel/loop_animation_view.h"
#include "kit/cardmodel/zoom_scroll_view.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/touch_input.h"
#include "tests/kit/kit_screen_fixture.h"

namespace {

using kit::cardEditBottomView;
using kit::editHeadView;
using kit::loopAnimationView;
using kit::MRZoomScrollView;

// The fixture runs the editor's parts on the kit's test window with a clock it moves by hand, so
// scroll ticks, slides and zooms happen at exact times and no test waits for real.
class EditorPartsTest : public kittest::KitScreenTest {
 protected:
  // Moves the main loop's clock on by this many seconds; due timers and animation ends run inside
  // the call.
  static void Advance(double seconds) { platform::MainLoop::main().advance(seconds); }
  // An image of w x h points (pixels at scale 1).
  static platform::ImageRef Picture(int w, int h) {
    // Only the size of the picture counts in these tests, so the pixels are left as the buffer
    // makes them.
    return platform::Image::Make(platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGBA8));
  }
  // A strip 290 points wide with side insets, in the window.
  std::shared_ptr<loopAnimationView> Strip() {
    // The false flag picks the inset strip, 15 points in from both sides: 320 - 2 * 15 = 290.
    auto strip = kit::globalFunction::createLoopAnimationView(false);
    // The strip has to be in the window for the drags at window points to reach it.
    window()->addSubview(strip);
    return strip;
  }
};

// The flag changes only the horizontal extent: both strips are 66 points high and start at y 0.
TEST_F(EditorPartsTest, StripFramesFollowTheFullWidthFlag) {
  EXPECT_EQ(kit::globalFunction::createLoopAnimationView(true)->frame(), (platform::Rect{{0, 0}, {320, 66}}));
  auto inset = kit::globalFunction::createLoopAnimationView(false);
  EXPECT_EQ(inset->frame(), (platform::Rect{{15, 0}, {290, 66}}));
  EXPECT_TRUE(inset->bNeedFlagIndicator());
  EXPECT_TRUE(inset->clipsToBounds());
}

// A picture is shrunk to 30 points high and centred if it then fits the container, otherwise it
// starts at the left edge and scrolls. 400 x 60 halves to 200 x 30, which leaves (280 - 200) / 2 =
// 40 on the left and (66 - 30) / 2 = 18 above. 100 x 20 keeps its size, giving 90 and 23. 1200 x
// 60 becomes 600 wide, more than 280, so the timer starts.
TEST_F(EditorPartsTest, StripLaysOutPicturesAtMostThirtyPointsHigh) {
  struct Case {
    int w, h;
    platform::Rect moving;
    bool scrolls;
  };
  const Case cases[] = {
      {400, 60, {{40, 18}, {200, 30}}, false},
      {100, 20, {{90, 23}, {100, 20}}, false},  // never enlarged
      {1200, 60, {{0, 18}, {600, 30}}, true},
  };
  for (const Case& c : cases) {
    auto strip = Strip();
    strip->setImageShowing(Picture(c.w, c.h));
    // The container takes 5 points off both ends of the strip: 290 - 2 * 5 = 280, the width the
    // pictures are fitted to.
    EXPECT_EQ(strip->containerView()->frame(), (platform::Rect{{5, 0}, {280, 66}}));
    EXPECT_EQ(strip->movingView()->frame(), c.moving) << c.w;
    EXPECT_EQ(strip->timerRunning(), c.scrolls) << c.w;
    // The strip stays in the window after its case, so its timer is stopped here and does not run
    // on into the following ones.
    strip->stopTimer();
  }
}

// The picture is 600 wide in a 280 wide container, so its right end comes into view at 280 - 600 =
// -320. At 2 points a tick and 0.1 seconds between ticks, that takes 160 ticks or 16 seconds.
TEST_F(EditorPartsTest, WideStripScrollsLeftOnceAndStops) {
  auto strip = Strip();
  strip->setImageShowing(Picture(1200, 60));
  Advance(0.1);
  EXPECT_EQ(strip->movingView()->frame().origin.x, -2);
  Advance(15.9);  // 160 ticks in all
  EXPECT_EQ(strip->movingView()->frame().origin.x, -320);
  EXPECT_FALSE(strip->timerRunning());
  // Time beyond the end must neither move the picture further nor start it again from the right.
  Advance(5);
  EXPECT_EQ(strip->movingView()->frame().origin.x, -320);
}

// A drag takes over from the timer, and the picture's offset is held between -320 and 0, so no gap
// opens at either end of the container. The first drag asks for +140 and gets 0; the second asks
// for -760 and gets -320.
TEST_F(EditorPartsTest, DraggingTheStripStopsItAndKeepsItsEndsInside) {
  auto strip = Strip();
  strip->setImageShowing(Picture(1200, 60));
  // Half the strip's height of 66, and well inside its span from x 15 to 305, so both drags begin
  // on the strip.
  const platform::Point middle{160, 33};
  platform::ui::DragFrom(middle, {300, 33});
  EXPECT_FALSE(strip->timerRunning());
  EXPECT_EQ(strip->movingView()->frame().origin.x, 0);
  platform::ui::DragFrom(middle, {-600, 33});
  EXPECT_EQ(strip->movingView()->frame().origin.x, -320);
}

TEST_F(EditorPartsTest, StripTimerEndsWithItsView) {
  auto strip = Strip();
  strip->setImageShowing(Picture(1200, 60));
  // Both owners let go, first the window and then the local reference; a timer that held the view
  // itself would keep it alive and ticking.
  strip->removeFromSuperview();
  strip.reset();
  Advance(1);
  // The count is for the whole main loop, so this also fails if anything else leaves a timer
  // behind.
  EXPECT_EQ(platform::MainLoop::main().pendingTimerCount(), 0u);
}

// The prompt does not remove the picture view. The view stays under its tag with a null image, and
// the next picture fills it again and hides the prompt.
TEST_F(EditorPartsTest, PromptReplacesThePictureUntilTheNextOne) {
  auto strip = Strip();
  strip->setImageShowing(Picture(100, 20));
  strip->showPromptLabel();
  EXPECT_EQ(strip->promptLabel()->text(), "custom add item");
  EXPECT_EQ(std::static_pointer_cast<platform::ui::ImageView>(
                strip->movingView()->viewWithTag(loopAnimationView::kPictureTag))->image(),
            nullptr);
  strip->setImageShowing(Picture(100, 20));
  EXPECT_TRUE(strip->promptLabel()->isHidden());
}

// The smallest scale follows the view's size against a 320 point width: 300 / 320 = 0.9375. A zero
// width or height falls back to 1, since a scale of 0 would make the content vanish. The view
// starts at its smallest scale.
TEST_F(EditorPartsTest, ZoomScalesFitTheRootView) {
  struct Case {
    double w, h;
    float smallest;
  };
  const Case cases[] = {{320, 192, 1.0f}, {300, 192, 0.9375f}, {0, 192, 1.0f}, {320, 0, 1.0f}};
  for (const Case& c : cases) {
    auto zoom = MRZoomScrollView::Make({{0, 0}, {c.w, c.h}});
    EXPECT_FLOAT_EQ(zoom->minScale(), c.smallest) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(zoom->maximumZoomScale, 2.0);
    // 0.9375 is exact in binary, so the float from the table can be compared as a double.
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), c.smallest);
    zoom->zoomAboutPoint({10, 10});  // never zooms to nothing
    EXPECT_GT(zoom->zoomScale(), 0);
  }
}

// The container comes back through the first argument; with no place to put it nothing is made. A
// card and a picture exclude each other: setting the card hides the image view.
TEST_F(EditorPartsTest, ZoomViewShowsAPictureOrOnlyItsBackgroundForACard) {
  platform::ui::ViewRef container;
  EXPECT_EQ(MRZoomScrollView::createZoomScrollView(nullptr, {{0, 0}, {320, 100}}), nullptr);
  auto zoom = MRZoomScrollView::createZoomScrollView(&container, {{0, 0}, {320, 100}});
  ASSERT_NE(container, nullptr);
  // It waits one screen width to the right, out of sight, ready to be slid in. Its height is 194
  // although the frame passed in is 100 high.
  EXPECT_EQ(container->frame(), (platform::Rect{{320, 0}, {320, 194}}));
  EXPECT_FALSE(zoom->showsVerticalScrollIndicator);
  zoom->setDisplayImage(Picture(640, 384));
  EXPECT_FALSE(zoom->imageView()->isHidden());
  zoom->setEditCard(std::make_shared<kit::cardContent>());
  EXPECT_TRUE(zoom->imageView()->isHidden());
}

// Opening slides the picture in and then zooms it to 2; closing runs the other way, zooming out
// first and sliding after. The toggle stays selected until the slide out has ended, and only then
// is the container dropped, so the waits below follow that order.
TEST_F(EditorPartsTest, HeadToggleSlidesThePictureInZoomsAndBackOut) {
  auto head = std::make_shared<editHeadView>(platform::Rect{{0, 0}, {320, 100}});
  head->setNoNeedShowImageFunction(false);
  window()->addSubview(head);
  auto toggle = head->toggleButton();
  ASSERT_NE(toggle, nullptr);
  // At the right edge, 320 - 30 = 290, and centred in height, (100 - 60) / 2 = 20.
  EXPECT_EQ(toggle->frame(), (platform::Rect{{290, 20}, {30, 60}}));
  toggle->sendActionsForControlEvents(platform::ui::kControlEventTouchUpInside);
  EXPECT_TRUE(toggle->isSelected());
  auto container = head->cardPictureContainer();
  ASSERT_NE(container, nullptr);
  // The frame has its final value as soon as the slide starts, before the clock has moved.
  EXPECT_EQ(container->frame().origin.x, 0);  // slid over the head
  // The extra hundredth puts the clock just past the end of both steps.
  Advance(editHeadView::kSlideSeconds + MRZoomScrollView::kSettleSeconds + 0.01);
  EXPECT_DOUBLE_EQ(head->displayImageView()->zoomScale(), 2.0);
  toggle->sendActionsForControlEvents(platform::ui::kControlEventTouchUpInside);
  Advance(MRZoomScrollView::kSettleSeconds + 0.01);
  EXPECT_DOUBLE_EQ(head->displayImageView()->zoomScale(), head->displayImageView()->minScale());
  EXPECT_TRUE(toggle->isSelected());  // until the slide out ends
  Advance(editHeadView::kSlideSeconds + 0.01);
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_EQ(head->cardPictureContainer(), nullptr);
  // The local reference keeps the old container alive, so its removal can be seen here and the
  // next container cannot reuse its address.
  EXPECT_EQ(container->superview(), nullptr);
  toggle->sendActionsForControlEvents(platform::ui::kControlEventTouchUpInside);
  EXPECT_NE(head->cardPictureContainer(), nullptr);
  EXPECT_NE(head->cardPictureContainer(), container);  // a new one
}

// The head is destroyed while its slide is still pending. What the slide would do at its end must
// not touch the dead head; getting through the two seconds is the whole check.
TEST_F(EditorPartsTest, HeadSlidesDoNothingOnceTheHeadIsGone) {
  auto head = std::make_shared<editHeadView>(platform::Rect{{0, 0}, {320, 100}});
  head->setNoNeedShowImageFunction(false);
  window()->addSubview(head);
  head->displayImage();
  head->removeFromSuperview();
  head.reset();
  Advance(2);  // nothing left to run on
  SUCCEED();
}

// The avatar is centred in the head's height, (100 - 56) / 2 = 22. The camera's middle lies on the
// avatar's right edge, x 76, and its bottom is 5 points above the avatar's, y 73.
TEST_F(EditorPartsTest, HeadWithoutToggleAndItsAvatar) {
  auto head = std::make_shared<editHeadView>(platform::Rect{{0, 0}, {320, 100}});
  head->setNoNeedShowImageFunction(true);
  EXPECT_EQ(head->toggleButton(), nullptr);
  const platform::Rect avatar = head->takeAvatar()->frame();
  EXPECT_EQ(avatar, (platform::Rect{{20, 22}, {56, 56}}));
  const platform::Rect camera = head->camera()->frame();
  EXPECT_EQ(camera.origin.x + camera.size.width / 2, avatar.origin.x + avatar.size.width);
  EXPECT_EQ(camera.origin.y + camera.size.height, avatar.origin.y + avatar.size.height - 5);
}

// The separators are 1 point wide and come out of the total first: (320 - 3) / 4 = 79.25 for a
// button. The next button starts 79.25 + 1 = 80.25 further on, and the separator fills the point
// before it.
TEST_F(EditorPartsTest, BarSplitsItsWidthBetweenButtonsAndSeparators) {
  const std::vector<std::string> names = {"card_edit_delete", "card_edit_add", "card_edit_select_template",
                                          "card_edit_export"};
  const std::vector<std::string> highlights(4, "card_edit_highlight");
  auto bar = cardEditBottomView::createViewWithButtonNumber(4, names, highlights);
  EXPECT_EQ(bar->frame(), (platform::Rect{{0, 0}, {320, 44}}));
  ASSERT_EQ(bar->buttons().size(), 4u);
  const double xs[] = {0, 80.25, 160.5, 240.75};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(bar->buttons()[i]->frame().origin.x, xs[i]);
    EXPECT_DOUBLE_EQ(bar->buttons()[i]->frame().size.width, 79.25);
  }
  std::vector<double> separators;
  for (const auto& view : bar->subviews()) {
    // Separators are recognised by their image name, so this spelling has to match the asset's.
    // They are collected in subview order, which therefore has to run from left to right.
    if (view->displayedImageName().find("seperator") != std::string::npos) separators.push_back(view->frame().origin.x);
  }
  EXPECT_EQ(separators, (std::vector<double>{79.25, 159.5, 239.75}));

  // No buttons is a valid request and gives an empty bar; a single button has no separator and
  // takes the full 320.
  EXPECT_TRUE(cardEditBottomView::createViewWithButtonNumber(0, {}, {})->buttons().empty());
  auto one = cardEditBottomView::createViewWithButtonNumber(1, {"card_edit_add"}, {"card_edit_highlight"});
  EXPECT_EQ(one->buttons()[0]->frame().size.width, 320);
  // Name lists shorter than the count: the missing pictures are empty.
  auto short_ = cardEditBottomView::createViewWithButtonNumber(2, {"card_edit_add"}, {});
  ASSERT_EQ(short_->buttons().size(), 2u);
  EXPECT_EQ(short_->buttons()[1]->normalImageView()->image(), nullptr);
  EXPECT_EQ(short_->buttons()[0]->highlightImageView()->image(), nullptr);
}

// Selection and highlight are separate states, but both reach the highlight picture, and the later
// change decides. Ending the press hides it even though the button remains selected.
TEST_F(EditorPartsTest, ButtonHighlightFollowsTheLastStateChange) {
  auto button = cardEditBottomView::createButtonWithNormalImageNmae("card_edit_add", "card_edit_highlight",
                                                                    {{0, 0}, {80, 44}});
  auto highlight = button->highlightImageView();
  EXPECT_TRUE(highlight->isHidden());
  EXPECT_EQ(button->normalImageView()->center(), (platform::Point{40, 22}));
  button->setHighlighted(true);
  EXPECT_FALSE(highlight->isHidden());
  button->setSelected(true);
  button->setHighlighted(false);  // the press ends on a selected button
  EXPECT_TRUE(highlight->isHidden());
  EXPECT_TRUE(button->isSelected());
}

}  // namespace
