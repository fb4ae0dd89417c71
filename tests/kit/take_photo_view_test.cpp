// The camera view's marks by screen height, the arrows' pulse and the card
// frame mode; the focus box's pulse.
#include "kit/take_photo_view.h"

#include <gtest/gtest.h>

#include "kit/my_camera_layer.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/screen.h"
#include "tests/kit/kit_screen_fixture.h"

namespace kittest {
namespace {

using platform::Rect;

class TakePhotoViewTest : public KitScreenTest {};

TEST_F(TakePhotoViewTest, MarksSitByTheScreenHeight) {
  struct Case {
    double height, left, right, top, bottom;
  };
  // The width stays 320 in each case, so the height alone selects the positions: at 667 the right
  // marks start at 292 and end at 337, beyond that width.
  for (const Case& c : {Case{480, 33, 244, 14, 369}, Case{568, 33, 244, 57, 412}, Case{667, 38, 292, 67, 500},
                        Case{736, 41, 328, 75, 562}}) {
    // The screen is replaced before the view is made, because the marks are placed by the main
    // screen's height and not by the view's own frame.
    platform::ui::SetMainScreen({{320, c.height}, 2});
    auto view = kit::TakePhotoView::Make();
    view->setFrame({{0, 0}, {320, c.height - 53}});
    view->createArrowIndicator();
    EXPECT_EQ(view->leftTopImageView->frame(), (Rect{{c.left, c.top}, {45, 45}})) << c.height;
    EXPECT_EQ(view->rightTopImageView->frame(), (Rect{{c.right, c.top}, {45, 45}})) << c.height;
    EXPECT_EQ(view->leftBottomImageView->frame(), (Rect{{c.left, c.bottom}, {45, 45}})) << c.height;
    EXPECT_EQ(view->rightBottomImageView->frame(), (Rect{{c.right, c.bottom}, {45, 45}})) << c.height;
    // The arrow sits 2 points up and left of its mark; at height 480 that is (242, 367) against
    // (244, 369).
    EXPECT_EQ(view->pRightBottomArrow->frame(), (Rect{{c.right - 2, c.bottom - 2}, {45, 45}})) << c.height;
    EXPECT_EQ(view->getLeftTopImagePosition(), (platform::Point{c.left, c.top}));
  }
}

TEST_F(TakePhotoViewTest, ArrowsPulseUntilStoppedAndTheMarksThenShowFocused) {
  auto view = kit::TakePhotoView::Make();
  view->setFrame({{0, 0}, {320, 515}});
  view->createArrowIndicator();
  view->startAnimation();
  // A second start while the arrows already pulse must not stack another animation: the key list
  // below still holds a single entry.
  view->startAnimation();
  EXPECT_FALSE(view->pLeftTopArrow->isHidden());
  EXPECT_EQ(view->pLeftTopArrow->animationKeys(), (std::vector<std::string>{"position"}));
  view->stopAnimation();
  EXPECT_TRUE(view->pLeftTopArrow->isHidden());
  EXPECT_TRUE(view->pLeftTopArrow->animationKeys().empty());
  // Searches for a part of the name, so a path or an extension around it does not matter.
  EXPECT_NE(view->leftTopImageView->displayedImageName().find("left_top_focused"), std::string::npos);
  // Leaving card frame mode hides the marks too, and must not bring back the arrows that
  // stopAnimation hid.
  view->setTakeCardImage(false);
  EXPECT_TRUE(view->leftTopImageView->isHidden());
  EXPECT_TRUE(view->pRightBottomArrow->isHidden());
}

TEST_F(TakePhotoViewTest, TheFocusBoxHidesAfterItsPulseAndATapRestartsIt) {
  auto box = std::make_shared<kit::MyCameraLayer>();
  kitScreen->view()->layer().addSublayer(box);
  // Hidden first, so that only the start of the animation can explain the box being visible.
  box->setHidden(true);
  box->startIndicatorAnimation();
  EXPECT_FALSE(box->isHidden());
  platform::MainLoop::main().advance(3);
  box->startIndicatorAnimation();  // restarted: hidden only 5.4 s from now
  // Now 6 s after the first start but only 3 s after the second: the first run's hiding, due at
  // 5.4 s, must have been dropped.
  platform::MainLoop::main().advance(3);
  EXPECT_FALSE(box->isHidden());
  // Brings the time since the restart to 5.5 s, just past the 5.4 s at which the box hides.
  platform::MainLoop::main().advance(2.5);
  EXPECT_TRUE(box->isHidden());
}

}  // namespace
}  // namespace kittest
