// The application: delegate life cycle, status bar and opened addresses.
#include <gtest/gtest.h>

#include "platform/ui/bar_item_view.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/screens/screen_test_fixture.h"

namespace platform::ui {
namespace {

// Drives the application object and checks what comes back: callbacks on a recording delegate,
// opened addresses, the status bar's effect on the usable frame, and which window gets a tap. The
// four tests work on the same object from Application::shared(), so state that one of them
// compares as a whole, such as the list of opened addresses, has to be empty when that test
// starts. Window and tap helpers come from the ScreenTest fixture.
class ApplicationTest : public ScreenTest {};

TEST_F(ApplicationTest, DelegateHearsTheLifeCycleInOrder) {
  struct Recorder : ApplicationDelegate {
    std::vector<std::string> calls;
    bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override {
      calls.push_back("launched");
      return true;
    }
    void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
    void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
    void applicationWillTerminate(Application&) override { calls.push_back("terminate"); }
  };
  auto recorder = std::make_shared<Recorder>();
  Application& app = Application::shared();
  EXPECT_TRUE(app.launch(recorder));
  app.enterBackground();
  app.enterForeground();
  app.terminate();
  // One call can produce two callbacks. launch gives launched then active, enterBackground gives
  // resign then background, enterForeground gives foreground then active, and terminate, called
  // while active, gives resign before terminate.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"launched", "active", "resign", "background", "foreground",
                                                       "active", "resign", "terminate"}));
}

TEST_F(ApplicationTest, OpensOnlyAbsoluteAddressesAndRecordsThem) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"itms-services://?action=download-manifest&url=http://example.com/app.plist", true},
      {"tel://13800138000", true},
      {"tel://138 0013 8000", false},  // a space is no URI character
      {"tel://\xE5\x8F\xB7", false},   // nor is unescaped UTF-8
      {"13800138000", false},          // no scheme
      {"://x", false},
      {"1tel:123", false},
      {"http://example.com/%zz", false},
      {"", false},
  };
  Application& app = Application::shared();
  std::vector<std::string> handed;
  // The handler sees addresses at the moment of opening, while openedURLs() is the application's
  // own record. Both are compared with the same expected list, so a refused address must reach
  // neither.
  app.setOpenedURLHandler([&](const std::string& url) { handed.push_back(url); });
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(app.openURL(c.url), c.opens);
    if (c.opens) expected.push_back(c.url);
  }
  EXPECT_EQ(app.openedURLs(), expected);
  EXPECT_EQ(handed, expected);
}

TEST_F(ApplicationTest, StatusBarHidesWithItsAnimationAndStyle) {
  Application& app = Application::shared();
  app.setStatusBarHidden(true, StatusBarAnimation::kSlide);
  EXPECT_TRUE(app.isStatusBarHidden());
  EXPECT_EQ(ApplicationFrame(), MakeRect(0, 0, 320, 568));
  EXPECT_EQ(app.lastStatusBarAnimation(), StatusBarAnimation::kSlide);
  app.setStatusBarHidden(false);
  // With the bar shown, its 20 points come off the top: y moves from 0 to 20 and the height is 568
  // - 20 = 548.
  EXPECT_EQ(ApplicationFrame(), MakeRect(0, 20, 320, 548));
  app.setStatusBarStyle(StatusBarStyle::kLightContent, true);
  EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::kLightContent);
}

TEST_F(ApplicationTest, ASecondKeyWindowTakesEveryTouchUntilHidden) {
  int under = 0, over = 0;
  auto button = MakeBarButton("under", nullptr, Font::SystemFont(17), BlackColor(), [&] { ++under; });
  button->setFrame(MakeRect(0, 200, 320, 50));
  window->addSubview(button);
  auto picker = std::make_shared<Window>(MainScreenBounds());
  picker->setBackgroundColor(MakeWhite(0, 0.7));
  auto catcher = MakeBarButton("", nullptr, Font::SystemFont(17), BlackColor(), [&] { ++over; });
  catcher->setFrame(picker->bounds());
  picker->addSubview(catcher);
  // The window becomes key while fully transparent, so key status must not depend on alpha. Alpha
  // goes back to 1 before the tap.
  picker->setAlpha(0);
  picker->makeKeyAndVisible();
  EXPECT_TRUE(picker->isKeyWindow());
  EXPECT_EQ(Application::shared().keyWindow(), picker);
  EXPECT_EQ(Application::shared().windows().back(), picker);  // shown last, so in front
  picker->setAlpha(1);
  // The middle of the lower button, which spans y 200 to 250. The catcher fills the whole picker,
  // so the same point lies in both.
  TapAt({160, 225});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  picker->setHidden(true);
  picker->removeFromSuperview();
  // The same point again: with the picker gone, the tap reaches the lower button and its count
  // goes from 0 to 1.
  TapAt({160, 225});
  EXPECT_EQ(under, 1);
}

}  // namespace
}  // namespace platform::ui
