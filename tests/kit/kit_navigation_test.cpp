// The kit's navigation stacks, bar backgrounds, alerts and bar items.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/add_title_view.h"
#include "kit/full_screen_mode.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/application.h"
#include "kit/kit_alerts.h"
#include "kit/kit_navigation.h"
#include "kit/kit_resources.h"
#include "platform/foundation/image_codec.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/label.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace gf = kit::globalFunction;
namespace ui = platform::ui;

// Checks what the kit puts around a screen: navigation stacks and their bars, hint alerts, bar
// items, title views and full-screen mode. The system version decides which kind of bar or item is
// built, so tests for older systems call SetDevice before they make anything; the default device
// has version 7.0. Popups and the status bar are shared by the whole process, and the TearDown of
// each fixture clears them so that one test cannot see another's. Tests that depend on image sizes
// call UseKitImages first, which writes blank pictures and makes them the main bundle.
class KitNavigationTest : public kittest::KitTest {
 protected:
  void TearDown() override {
    ui::PopupView::resetAll();
    KitTest::TearDown();
  }
  // Kit images of w x h points at scale 1 in a main bundle of our own.
  void UseKitImages(int w, int h) {
    const std::filesystem::path main = home_ / "App";
    std::filesystem::create_directories(main / "resource.bundle");
    for (const char* name : {"back_normal", "back_highlight"}) {
      platform::PixelBuffer px = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGBA8);
      // A failed ASSERT leaves only this helper, not the test that called it, but it does prevent
      // the switch to the half-written bundle.
      ASSERT_TRUE(platform::WriteFileBytes(main / "resource.bundle" / (std::string(name) + ".png"),
                                           platform::EncodePng(platform::Image::Make(std::move(px)).get())));
    }
    platform::SetMainBundlePath(main);
  }
};

TEST_F(KitNavigationTest, StacksNeedARootAndABarImageName) {
  auto root = std::make_shared<ui::ViewController>();
  // An empty image name is refused on every version the kit is asked for here, including 7, where
  // the name is otherwise unused. A missing root or an empty list is refused as well.
  EXPECT_EQ(gf::createNavigationController(root, ""), nullptr);
  EXPECT_EQ(gf::createNavigationController(nullptr, "nav"), nullptr);
  EXPECT_EQ(gf::createNavigationControllers({}, "nav"), nullptr);
  EXPECT_EQ(gf::createNavigationControllers({root}, ""), nullptr);

  auto stack = gf::createNavigationController(root, "nav");
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->topViewController(), root);
  EXPECT_EQ(stack->view()->autoresizingMask(), 24u);
  EXPECT_EQ(stack->navigationBar()->frame().origin.y, 0);
  // From version 7 on the bar is opaque and white-tinted; the name is unused.
  EXPECT_FALSE(stack->navigationBar()->isTranslucent());
  EXPECT_EQ(stack->navigationBar()->tintColor(), platform::WhiteColor());
  EXPECT_EQ(stack->navigationBar()->backgroundImage(), nullptr);

  auto two = gf::createNavigationControllers({root, std::make_shared<ui::ViewController>()}, "nav");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->viewControllers().size(), 2u);
}

TEST_F(KitNavigationTest, BeforeSevenTheBarShowsTheNamedImage) {
  // Must come before the stack is made: it also drops the kit's shared settings, so the next ones
  // see the new version.
  SetDevice("6.1", 2);
  auto stack = gf::createNavigationController(std::make_shared<ui::ViewController>(), "nav");
  ASSERT_NE(stack, nullptr);
  const platform::ImageRef image = stack->navigationBar()->backgroundImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (platform::Size{320, 44}));
  // On version 6 the bar lies 20 points down, under the status bar; on the default version 7
  // device it starts at 0.
  EXPECT_EQ(stack->navigationBar()->frame().origin.y, 20);
  gf::restore2Default(stack->navigationBar().get());
  EXPECT_EQ(stack->navigationBar()->backgroundImage(), nullptr);

  // On 4.3 the call leaves the bar without an image, even though the name is the one that worked
  // on 6.1.
  SetDevice("4.3", 2);
  ui::NavigationBar old;
  gf::setNavigationBarNackground(&old, "nav");
  EXPECT_EQ(old.backgroundImage(), nullptr);
}

TEST_F(KitNavigationTest, FailedChecksShowAHintAlert) {
  // The check both returns false and puts up the alert, so callers need not show an error
  // themselves.
  EXPECT_FALSE(gf::checkAccount(std::string("abc")));
  // The shared popup has a more general type; the cast gives null for any other kind of popup as
  // well as for none.
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::PopupView::visiblePopup());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "Hint");
  EXPECT_EQ(alert->message, "Email format error");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "Cancel");
  EXPECT_EQ(alert->cancelButtonIndex(), 0);
}

TEST_F(KitNavigationTest, PassingChecksShowNothing) {
  EXPECT_TRUE(gf::checkAccountPassword(std::string("wang@example.com"), std::string("abcdefg")));
  EXPECT_TRUE(gf::checkPasswordChange4OldPassword(std::string("abcdefg"), std::string("abcdefgh")));
  // An empty message counts as nothing to say and opens no alert, so the next line covers all
  // three calls.
  gf::showErrorMessage("");
  EXPECT_EQ(ui::PopupView::visiblePopup(), nullptr);
  // Switched only after the silent calls. Both the title and the message of the next alert must
  // follow the new language.
  SetLanguages({"zh-Hans"});
  EXPECT_FALSE(gf::checkPassword(std::string("abc")));
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::PopupView::visiblePopup());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "提示");
  EXPECT_EQ(alert->message, "密码至少六位");
}

TEST_F(KitNavigationTest, OnSevenATitledLeftItemIsTextAndLoadsNoImage) {
  auto screen = std::make_shared<ui::ViewController>();
  int taps = 0;
  // Empties the cache so that the size of 0 checked below proves that neither of the two named
  // images was loaded.
  platform::ClearImageCache();
  kit::AddTitleView::setleftBarButtonItem(*screen, std::string("Back"), "back_normal", "back_highlight",
                                          [&taps] { ++taps; });
  ui::BarButtonItemRef item = screen->navigationItem().leftBarButtonItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->title, "Back");
  EXPECT_EQ(item->customView, nullptr);
  EXPECT_EQ(platform::ImageCacheSize(), 0u);
  // Runs the item's action directly, as there is no button view behind a plain text item.
  item->perform();
  EXPECT_EQ(taps, 1);
}

TEST_F(KitNavigationTest, OnSixTheLeftItemIsAnUntitledImageButton) {
  // Version and images are both set before the item is built, since its kind depends on the first
  // and its size on the second.
  SetDevice("6.1", 2);
  UseKitImages(100, 60);
  auto screen = std::make_shared<ui::ViewController>();
  int taps = 0;
  kit::AddTitleView::setleftBarButtonItem(*screen, std::string("Back"), "back_normal", "back_highlight",
                                          [&taps] { ++taps; });
  ui::BarButtonItemRef item = screen->navigationItem().leftBarButtonItem();
  ASSERT_NE(item, nullptr);
  auto button = std::dynamic_pointer_cast<kit::aligmentButton>(item->customView);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->tag(), 100);
  // The left item drops the given title "Back", while the right item further down keeps "Save".
  EXPECT_EQ(button->currentTitle(), "");
  // The button is half the image's size: 100 x 60 becomes 50 x 30. The test images have scale 1,
  // so the halving comes from the kit and not from the image scale.
  EXPECT_EQ(button->frame(), (platform::Rect{{5, 7}, {50, 30}}));
  EXPECT_EQ(button->titleLabel().font()->pointSize(), 13);
  button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(taps, 1);

  // Neither a highlighted image nor an action is needed to build an item. Its tag is 101, where
  // the left one has 100.
  kit::AddTitleView::setrightBarButtonItem(*screen, std::string("Save"), "back_normal", "", nullptr);
  auto right = std::dynamic_pointer_cast<kit::aligmentButton>(screen->navigationItem().rightBarButtonItem()->customView);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->tag(), 101);
  EXPECT_EQ(right->currentTitle(), "Save");
  EXPECT_TRUE(right->titleLabel().font()->isBold());
}

// A left inset of 10 pushes the right item's title to the right, and -10 pulls the left item's
// title to the left. These items are image buttons even on the default version 7 device, unlike
// the titled left item tested earlier.
TEST_F(KitNavigationTest, ImageBarItemsMoveTheirTitleTowardTheEdge) {
  UseKitImages(100, 60);
  auto screen = std::make_shared<ui::ViewController>();
  kit::AddTitleView::setRightButtonItem(*screen, std::string("Save"), "back_normal", "back_highlight", nullptr);
  kit::AddTitleView::setLefttButtonItem(*screen, std::string("Back"), "back_normal", "back_highlight", nullptr);
  auto right = std::dynamic_pointer_cast<kit::aligmentButton>(screen->navigationItem().rightBarButtonItem()->customView);
  auto left = std::dynamic_pointer_cast<kit::aligmentButton>(screen->navigationItem().leftBarButtonItem()->customView);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(right->titleEdgeInsets, (platform::EdgeInsets{0, 10, 0, 0}));
  EXPECT_EQ(left->titleEdgeInsets, (platform::EdgeInsets{0, -10, 0, 0}));
  EXPECT_EQ(right->frame(), (platform::Rect{{0, 0}, {50, 30}}));
  EXPECT_EQ(right->currentTitleColor(), platform::WhiteColor());
  EXPECT_EQ(left->alignmentRectInsets(), (platform::EdgeInsets{0, 10, 0, 0}));

  // With no image there is nothing to take a size from, so the button measures 0 x 0 but still
  // carries its title.
  auto bare = kit::AddTitleView::getBarItem(*screen, std::string("Edit"), "", "", nullptr, 7);
  auto bareButton = std::dynamic_pointer_cast<kit::aligmentButton>(bare->customView);
  ASSERT_NE(bareButton, nullptr);
  EXPECT_EQ(bareButton->frame().size, (platform::Size{0, 0}));
  EXPECT_EQ(bareButton->currentTitle(), "Edit");
}

// One title view replaces another on the same screen: a label for a text, a view with a single
// subview when only an image name is given, and at last a button.
TEST_F(KitNavigationTest, TitleViews) {
  auto screen = std::make_shared<ui::ViewController>();
  kit::AddTitleView::setNavBarTitle(*screen, std::string("名片"), "");
  auto label = std::dynamic_pointer_cast<ui::Label>(screen->navigationItem().titleView());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "名片");
  EXPECT_EQ(label->frame(), (platform::Rect{{0, 0}, {120, 44}}));
  EXPECT_EQ(label->textColor(), platform::WhiteColor());

  kit::AddTitleView::setNavBarTitle(*screen, std::nullopt, "nav");
  // Holding this reference keeps the view alive after the button replaces it, so its changed frame
  // can still be read at the end.
  ui::ViewRef field = screen->navigationItem().titleView();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->frame(), (platform::Rect{{105, 2}, {300, 40}}));
  EXPECT_EQ(field->subviews().size(), 1u);

  int taps = 0;
  kit::AddTitleView::setCenterBarButtonItem(*screen, std::string("Go"), "", [&taps] { ++taps; });
  auto center = std::dynamic_pointer_cast<ui::Button>(screen->navigationItem().titleView());
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->frame(), (platform::Rect{{200, 5}, {72, 30}}));
  EXPECT_EQ(field->frame(), center->frame());  // the former title view took the button's frame
  center->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(taps, 1);
}

}  // namespace

namespace {

// Shows the status bar again before the base clean-up, because the application object outlives the
// test and would pass the hidden bar on to the next one.
class FullScreenTest : public KitNavigationTest {
 protected:
  void TearDown() override {
    platform::ui::Application::shared().setStatusBarHidden(false);
    KitNavigationTest::TearDown();
  }
};

TEST_F(FullScreenTest, EnterAndExitHideAndShowBothBars) {
  auto screen = std::make_shared<ui::ViewController>();
  auto stack = std::make_shared<ui::NavigationController>(screen);
  stack->viewControllers();  // the stack takes its screens in on first use
  kit::navigationBar::enetrFullScreenMode(*screen);
  EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
  EXPECT_TRUE(stack->isNavigationBarHidden());
  // Entering full screen also leaves a call on the main loop. Running the loop until it is idle
  // shows that this later call does not bring the bar back.
  platform::MainLoop::main().runUntilIdle();
  EXPECT_TRUE(stack->isNavigationBarHidden());

  kit::navigationBar::exitFullScreenMode(*screen);
  EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
  EXPECT_FALSE(stack->isNavigationBarHidden());

  // The first flag is the bar's visibility and the second asks for the full-screen layout, which
  // is recorded on the stack and not on the screen.
  kit::navigationBar::setNavigationBarVisibleWangFullScreen(*screen, false, true);
  EXPECT_TRUE(stack->wantsFullScreenLayout);
  EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
  EXPECT_TRUE(stack->isNavigationBarHidden());
  kit::navigationBar::setNavigationBarVisibleWangFullScreen(*screen, true, false);
  EXPECT_FALSE(stack->wantsFullScreenLayout);
  EXPECT_FALSE(stack->isNavigationBarHidden());
  // Runs whatever is still queued while the screen and the stack exist, so that nothing is left
  // for the next test.
  platform::MainLoop::main().runUntilIdle();
}

TEST_F(FullScreenTest, AScreenOutsideAStackOnlyTouchesTheStatusBar) {
  auto screen = std::make_shared<ui::ViewController>();
  kit::navigationBar::enetrFullScreenMode(*screen);
  EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
  // The test gives up its own reference before the loop runs, so the queued call has to cope with
  // a screen that is gone.
  screen.reset();
  platform::MainLoop::main().runUntilIdle();  // the deferred call finds no screen
}

}  // namespace
