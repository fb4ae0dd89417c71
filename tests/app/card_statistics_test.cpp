// The card statistics screen against the fake card service, on the virtual
// clock, in Asia/Shanghai: the growth and pie requests and their windows,
// the choosers, the chart-kind menu, the source buttons, the swipes that
// move the window, and the login gate.
#include "app/service/card_statistics_view_controller.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/service/statistic_option_list.h"
#include "app/shell/login_defaults.h"
#include "app/shell/pop_login_view_controller.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/date_time.h"
#include "platform/ui/touch_input.h"
#include "tests/app/app_screen_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

// 2015-03-10 12:00:00 in Asia/Shanghai.
constexpr double kCreation = 1425960000;
// Default reply for requests without a scripted one, the pie requests included. The zero in the
// middle checks that a day without cards keeps its place in the chart.
const char kGrowthReply[] =
    R"([{"time":"2015-03-01","value":5},{"time":"2015-03-02","value":0},{"time":"2015-03-03","value":12}])";

// Fixes the clock and the time zone, because the tests compare the request dates as exact local
// times.
class CardStatisticsTest : public apptest::AppScreenTest {
 protected:
  // The zone is set twice, for the C library through TZ and for the platform layer, so that both
  // turn the fixed time into the same local date.
  void SetUp() override {
    apptest::AppScreenTest::SetUp();
    const char* tz = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv. The separate flag keeps
    // an unset TZ apart from an empty one, since the two are restored differently.
    oldTz_ = tz ? tz : "";
    hadTz_ = tz != nullptr;
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    platform::SetDefaultTimeZone("Asia/Shanghai");
    platform::SetFixedNow(kCreation);
    fake.setDefaultReply(ScriptedReply::Json(kGrowthReply));
  }
  // The base class is torn down first, while the clock and zone are still the fixed ones. The
  // swipe test also calls this between its cases, so SetUp and TearDown must work as a repeatable
  // pair.
  void TearDown() override {
    apptest::AppScreenTest::TearDown();
    platform::SetFixedNow(std::nullopt);
    platform::SetDefaultTimeZone("");
    if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

  // The stored id "7" is what the requests later carry as "userID".
  static void LogIn() { LoginDefaults::store("王伟", "7"); }
  // Does not wait for a request, since without a login none is sent.
  void ShowScreen() {
    screen = std::make_shared<CardStatisticsViewController>("CardStatisticsViewController", nullptr);
    Show(screen);
  }
  // Shows the screen logged in and waits for the first growth page.
  void ShowLoggedIn() {
    // The login has to be stored first: the screen looks for it when it shows, and offers the
    // login instead of asking for a chart if there is none.
    LogIn();
    ShowScreen();
    ASSERT_TRUE(AwaitRequests(1));
  }
  // Compares by identity with the screen's own recognizer. Whether it is attached shows if the
  // chart currently takes swipes.
  bool PanAttached() {
    auto web = screen->contentView.lock();
    for (const auto& g : web->scrollView()->gestureRecognizers()) {
      if (g == screen->panGestureRecognizer()) return true;
    }
    return false;
  }
  // A one-finger swipe on the line chart whose translation moves `dx`
  // points between the pan's start and end.
  static void Swipe(double dx) {
    // The first ten points make the touch a pan and do not count towards `dx`. For `dx` 31 the
    // finger goes from 160 to 170 and then to 201, which is a translation of 31.
    const double x = 160, y = 300, first = dx > 0 ? 10 : -10;
    int finger = ui::PressDown({x, y});
    ui::PressMove(finger, {x + first, y});
    ui::PressMove(finger, {x + first + dx, y});
    ui::PressUp(finger, {x + first + dx, y});
  }
  // The top of the option list's check mark in the window; -1 when none.
  static double CheckedRowTop() {
    // Walks the view tree of the list's window with a stack. With no window open the null entry is
    // skipped and the result is -1, and two check marks give -1 as well.
    auto window = StatisticOptionList::CurrentWindow();
    std::vector<ui::ViewRef> views = {window};
    std::vector<double> tops;
    while (!views.empty()) {
      ui::ViewRef v = views.back();
      views.pop_back();
      if (!v) continue;
      // Converted the same way as the row title in the test, so the two heights can be compared
      // directly.
      if (v->displayedText() == "✓") tops.push_back(v->convertPointTo({0, 0}, nullptr).y);
      for (const auto& sub : v->subviews()) views.push_back(sub);
    }
    return tops.size() == 1 ? tops[0] : -1;
  }
  // The assertions leave only this helper, not the test that called it.
  void TapMenuButton() {
    auto items = screen->navigationItem().rightBarButtonItems();
    ASSERT_EQ(items.size(), 2u);
    ASSERT_TRUE(TapView(*items[1]->customView));
  }

  std::shared_ptr<CardStatisticsViewController> screen;

 private:
  std::string oldTz_;
  bool hadTz_ = false;
};

// The window ends now and starts six days earlier at the same time of day: 10 March 12:00 gives 4
// March 12:00. The chart labels come from the reply, not from the window, which is why 1 March can
// appear on the page.
TEST_F(CardStatisticsTest, FirstShowingAsksForTheGrowthOfSixDays) {
  ShowLoggedIn();
  auto form = Request(0);
  EXPECT_EQ(form["method"], "GetCardGrowth");
  EXPECT_EQ(form["userID"], "7");
  EXPECT_EQ(form["analyType"], "2");
  EXPECT_EQ(form["endDate"], "2015-03-10 12:00:00");
  EXPECT_EQ(form["startDate"], "2015-03-04 12:00:00");
  auto web = screen->contentView.lock();
  EXPECT_NE(web->loadedHTML().find("'2015-03-01','2015-03-02','2015-03-03'"), std::string::npos);
  EXPECT_NE(web->loadedHTML().find("5,0,12"), std::string::npos);
  EXPECT_TRUE(web->baseURL().ends_with("/resources/charts/Lines.html")) << web->baseURL();
  EXPECT_EQ(web->bounds().size, (platform::Size{320, 400}));
  EXPECT_TRUE(PanAttached());
  EXPECT_TRUE(screen->chooseShowTypeButton.lock()->isEnabled());
  EXPECT_TRUE(screen->pieChartView.lock()->isHidden());
}

TEST_F(CardStatisticsTest, CountingByMonthStartsSixMonthsBeforeNow) {
  ShowLoggedIn();
  // The clock moves on after the screen is shown, so the end date proves that choosing a mode
  // takes the time anew. Six months before April 2015 is October 2014, and the start goes to the
  // first of that month at midnight.
  platform::SetFixedNow(kCreation + 40 * 86400);  // 2015-04-19 12:00:00
  ASSERT_TRUE(Tap("显示方式"));
  ASSERT_TRUE(StatisticOptionList::CurrentWindow());
  // The screen's own label carries two leading spaces, so the one match is the row in the list.
  EXPECT_EQ(ui::FindViewsByTitle("按天显示").size(), 1u);
  EXPECT_EQ(CheckedRowTop(), ui::FindViewsByTitle("按天显示")[0]->convertPointTo({0, 0}, nullptr).y);
  ASSERT_TRUE(Tap("按月显示"));
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(screen->showTypeLabel.lock()->text(), "  按月显示");
  auto form = Request(1);
  EXPECT_EQ(form["analyType"], "1");
  EXPECT_EQ(form["endDate"], "2015-04-19 12:00:00");
  EXPECT_EQ(form["startDate"], "2014-10-01 00:00:00");
  EXPECT_EQ(StatisticOptionList::CurrentWindow(), nullptr);
}

// Closing without a choice must leave the mode as it was and send nothing beyond the opening
// request.
TEST_F(CardStatisticsTest, OptionListClosesOnATouchOutsideWithoutAChoice) {
  ShowLoggedIn();
  ASSERT_TRUE(Tap("显示方式"));
  ASSERT_TRUE(ui::TapAt({160, 20}));
  Settle();
  EXPECT_EQ(StatisticOptionList::CurrentWindow(), nullptr);
  EXPECT_EQ(screen->showTypeLabel.lock()->text(), "  按天显示");
  EXPECT_EQ(fake.requestCount(), 1u);
}

// The menu offers only the kind of chart that is not showing. Changing to the pie asks the service
// for it, and so does each choice of how to count.
TEST_F(CardStatisticsTest, MenuSwitchesBetweenLineAndPie) {
  ShowLoggedIn();
  TapMenuButton();
  ASSERT_TRUE(screen->menuPopover && screen->menuPopover->isShowing());
  EXPECT_EQ(screen->menuPopover->menuItems(), std::vector<std::string>{"饼状图"});
  EXPECT_EQ(screen->menuPopover->imageNames(), std::vector<std::string>{"bingzhuang"});
  ASSERT_TRUE(Tap("饼状图"));
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_FALSE(screen->isPopup);
  EXPECT_FALSE(screen->pieChartView.lock()->isHidden());
  EXPECT_TRUE(screen->LineChartView.lock()->isHidden());
  auto form = Request(1);
  EXPECT_EQ(form["method"], "GetCardPie");
  EXPECT_EQ(form["userID"], "7");
  EXPECT_EQ(form["section"], "1");
  EXPECT_TRUE(screen->pieChartWebView.lock()->baseURL().ends_with("/resources/charts/Pie.html"));

  ASSERT_TRUE(Tap("统计方式"));
  ASSERT_TRUE(Tap("按地区统计"));
  ASSERT_TRUE(AwaitRequests(3));
  EXPECT_EQ(screen->pieChartInfoLabel.lock()->text(), "  按地区统计");
  EXPECT_EQ(Request(2)["section"], "2");

  TapMenuButton();
  EXPECT_EQ(screen->menuPopover->menuItems(), std::vector<std::string>{"折线图"});
  EXPECT_EQ(screen->menuPopover->imageNames(), std::vector<std::string>{"zhexian"});
  ASSERT_TRUE(Tap("折线图"));
  // Going back to the line chart shows the page already loaded, so the count stays at 3 and there
  // is no request to wait for.
  Settle();
  EXPECT_FALSE(screen->LineChartView.lock()->isHidden());
  EXPECT_TRUE(screen->pieChartView.lock()->isHidden());
  EXPECT_EQ(fake.requestCount(), 3u);
}

// An outside tap closes the popover without the button, and `isPopup` must be cleared then too, or
// the next tap would close instead of open.
TEST_F(CardStatisticsTest, MenuClosedByATouchOutsideOpensAgainWithOneTap) {
  ShowLoggedIn();
  TapMenuButton();
  ASSERT_TRUE(screen->isPopup);
  ASSERT_TRUE(ui::TapAt({40, 400}));
  Settle();
  EXPECT_FALSE(screen->isPopup);
  TapMenuButton();
  EXPECT_TRUE(screen->isPopup);
  EXPECT_TRUE(screen->menuPopover->isShowing());
  TapMenuButton();
  EXPECT_FALSE(screen->isPopup);
}

TEST_F(CardStatisticsTest, AllCardsAskAgainWithUserZeroInTheSameWindow) {
  ShowLoggedIn();
  ASSERT_TRUE(Tap("全部名片"));
  ASSERT_TRUE(AwaitRequests(2));
  auto form = Request(1);
  EXPECT_EQ(form["method"], "GetCardGrowth");
  EXPECT_EQ(form["userID"], "0");
  EXPECT_EQ(form["startDate"], "2015-03-04 12:00:00");
  EXPECT_EQ(form["endDate"], "2015-03-10 12:00:00");
  EXPECT_EQ(screen->sysCardButton.lock()->backgroundColor(), ColorFrom255(64, 63, 63));
  EXPECT_EQ(screen->myCardButton.lock()->backgroundColor(), ColorFrom255(40, 40, 40));
  // The second tap on the source already chosen sends nothing, so the third request is the one for
  // 我的名片. A repeated request would take its place and carry user 0.
  ASSERT_TRUE(Tap("全部名片"));
  ASSERT_TRUE(Tap("我的名片"));
  ASSERT_TRUE(AwaitRequests(3));
  EXPECT_EQ(fake.requestCount(), 3u);
  EXPECT_EQ(Request(2)["userID"], "7");
  EXPECT_TRUE(screen->isShowMyCard && screen->isShowDefaultCard && !screen->isShowSysCard);
}

// A swipe needs more than 30 points: 30 does nothing, 31 moves the window. Right goes back and
// left goes forward, and the old edge becomes the new one. By day, 4 to 10 March becomes 26
// February to 4 March, or 10 to 16 March. By month the edges are first days of months, six months
// apart.
TEST_F(CardStatisticsTest, SwipesMoveTheWindowOncePerPage) {
  struct Case {
    const char* name;
    bool byMonth;
    double dx;
    const char* start;  // nullptr: nothing is asked
    const char* end;
  };
  const Case kCases[] = {
      {"30 right", false, 30, nullptr, nullptr},
      {"30 left", false, -30, nullptr, nullptr},
      {"31 right by day", false, 31, "2015-02-26 12:00:00", "2015-03-04 12:00:00"},
      {"31 left by day", false, -31, "2015-03-10 12:00:00", "2015-03-16 12:00:00"},
      {"left by month", true, -80, "2015-03-01 00:00:00", "2015-09-01 00:00:00"},
      {"right by month", true, 80, "2014-03-01 00:00:00", "2014-09-01 00:00:00"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new screen, or its swipe would start from the window the previous case
    // left behind.
    TearDown();
    SetUp();
    fake.clear();
    ShowLoggedIn();
    // Counts the requests before the swipe: the opening one, plus one more when counting by month.
    // The swipe's own request then has the index `sent`.
    size_t sent = 1;
    if (c.byMonth) {
      ASSERT_TRUE(Tap("显示方式"));
      ASSERT_TRUE(Tap("按月显示"));
      ASSERT_TRUE(AwaitRequests(++sent));
    }
    // The reply to the swipe's request never comes, so no new page loads.
    ScriptedReply never;
    // A loaded page would attach the pan again, and the second swipe could then move the window
    // once more.
    never.closeWithoutReply = true;
    fake.enqueue(never);
    Swipe(c.dx);
    Swipe(c.dx);  // before the next page: nothing
    // A swipe that is too short leaves the pan attached, ready for the next one.
    if (!c.start) {
      Settle();
      EXPECT_EQ(fake.requestCount(), sent);
      EXPECT_TRUE(PanAttached());
      continue;
    }
    ASSERT_TRUE(AwaitRequests(sent + 1));
    // The pan stays off while the new page is awaited, which is what makes the second swipe count
    // for nothing.
    EXPECT_FALSE(PanAttached());
    EXPECT_EQ(fake.requestCount(), sent + 1);
    auto form = Request(sent);
    EXPECT_EQ(form["startDate"], c.start);
    EXPECT_EQ(form["endDate"], c.end);
  }
}

TEST_F(CardStatisticsTest, NotLoggedInOffersTheLoginAndSendsNothing) {
  ShowScreen();
  auto alert = ShownAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "友情提示");
  EXPECT_EQ(alert->message, "用户未登录,请先前往登录页面");
  EXPECT_EQ(AlertButtons(*alert), (std::vector<std::string>{"取消", "前往"}));
  EXPECT_FALSE(screen->chooseShowTypeButton.lock()->isEnabled());
  EXPECT_FALSE(screen->pieChartShowTypeButton.lock()->isEnabled());
  // Gives a stray request time to arrive before the count is checked.
  Settle();
  EXPECT_EQ(fake.requestCount(), 0u);
  // "前往" and a login there: the screen shows again and asks for its chart.
  fake.enqueue(ScriptedReply::Json(
      R"({"exceptionInfo":{"Result":1,"Info":"ok"},"loginInfo":{"LoginName":"wang","UserID":42}})"));
  // The queued reply goes to the login, which is request 0. The growth request that follows is
  // request 1 and gets the default reply.
  ASSERT_TRUE(TapAlertButton("前往"));
  auto pop = std::dynamic_pointer_cast<PopLoginViewController>(nav->presentedViewController());
  ASSERT_TRUE(pop);
  ASSERT_TRUE(TypeInto(*pop->userNameTextField, "wang"));
  ASSERT_TRUE(TypeInto(*pop->userPasswordTextField, "secret"));
  ASSERT_TRUE(Tap("登录"));
  ASSERT_TRUE(AwaitRequests(1));  // the login; then the pop-up goes
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  auto form = Request(1);
  EXPECT_EQ(form["method"], "GetCardGrowth");
  // The id comes from the login reply, where it is a number, and is sent as text.
  EXPECT_EQ(form["userID"], "42");
  EXPECT_TRUE(screen->chooseShowTypeButton.lock()->isEnabled());
  EXPECT_TRUE(PanAttached());
}

// After the prompt is turned down the screen can still be used, but neither a change of source nor
// the pie may reach the service without a user.
TEST_F(CardStatisticsTest, NotLoggedInSourcesAndMenuSendNothing) {
  ShowScreen();
  ASSERT_TRUE(TapAlertButton("取消"));
  // The source buttons change colours and flags only.
  ASSERT_TRUE(Tap("全部名片"));
  EXPECT_TRUE(screen->isShowSysCard);
  EXPECT_EQ(screen->sysCardButton.lock()->backgroundColor(), ColorFrom255(64, 63, 63));
  // The pie part shows, asking for nothing.
  TapMenuButton();
  ASSERT_TRUE(Tap("饼状图"));
  EXPECT_FALSE(screen->pieChartView.lock()->isHidden());
  Settle();
  EXPECT_EQ(fake.requestCount(), 0u);
}

}  // namespace
}  // namespace app
