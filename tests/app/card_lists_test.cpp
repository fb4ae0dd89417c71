// The server card lists against the fake card service on the virtual clock:
// the requests of each list, paging and its end, search, the sort menu, the
// login gate, failures and the rows that open a card.
#include "app/service/card_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/service/card_list_cell.h"
#include "app/service/card_manage_detail_view_controller.h"
#include "app/service/card_mine_and_search_detail_controller.h"
#include "app/shell/pop_login_view_controller.h"
#include "platform/foundation/notification_center.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/screen_picture.h"
#include "tests/app/card_list_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;
using apptest::CardPage;
using Strings = std::vector<std::string>;

// Adds what these tests need on top of the paging fixture: reading row labels, searching through
// the keyboard and choosing a sort order. The helpers work on `list`, so one of the Show functions
// or ShowList has to run first.
class CardListsTest : public apptest::CardListTest {
 protected:
  // Null when the table gives no cell for the row or the cell is of another type.
  std::shared_ptr<CardListCell> Row(int row) {
    return std::dynamic_pointer_cast<CardListCell>(list->_tableView->cellForRowAtIndexPath({0, row}));
  }
  static std::string Text(const std::weak_ptr<ui::Label>& label) {
    auto l = label.lock();
    return l ? l->text() : "<none>";
  }
  // Types `text` into the search bar and presses the search key.
  bool Search(const std::string& text, size_t count) {
    // `count` is the total number of requests since the last fake.clear(), not the number this
    // search adds. The chain stops at the first step that fails.
    return TypeInto(*list->bar->searchField(), text) && ui::PressKey(ui::Key::kReturn) && AwaitRequests(count);
  }
 public:
  // These three are public because a test body is a class derived from this one, and C++ does not
  // let it form `&CardListsTest::ShowSearch` for a protected member.
  void ShowSearch() { ShowList<CardSearchViewController>(); }
  void ShowMine() { ShowList<CardOfMineViewController>(); }
  void ShowManage() { ShowList<CardManageViewController>(); }

 protected:
  // The button toggles the menu, so the menu must be closed before the call. Choosing row `index`
  // makes the list send sort field index + 1, for example row 2 sends "3".
  bool ChooseSort(int index) {
    list->rightSideMenuButtonPressed();
    Settle();
    return list->menuPopover && list->menuPopover->selectRow(index);
  }
};

TEST_F(CardListsTest, EachListAsksItsFirstPageAndShowsItsRows) {
  struct Case {
    void (CardListsTest::*show)();
    const char* userId;
    const char* hasShare;
    double rowHeight;
  };
  const Case kCases[] = {
      {&CardListsTest::ShowSearch, "0", "true", 80},
      {&CardListsTest::ShowMine, "7", "true", 80},
      {&CardListsTest::ShowManage, "7", "false", 100},
  };
  LogIn();
  for (const Case& c : kCases) {
    // Drops the requests of the previous case so that Request(0) is the first request of this
    // list.
    fake.clear();
    auto gate = std::make_shared<testsupport::ReplyGate>();
    // The gate holds the reply back, which leaves time to see the overlay before the cards arrive.
    // It must be in place before the list is shown, since showing it sends the request.
    Pages(15, gate);
    (this->*c.show)();
    SCOPED_TRACE(list->className());
    EXPECT_TRUE(HasOverlay());
    gate->open();
    ASSERT_TRUE(AwaitRequests(1));
    EXPECT_FALSE(HasOverlay());
    // The whole form is compared, so an added field fails the test just as a missing or changed
    // one does.
    EXPECT_EQ(Request(0), (std::map<std::string, std::string>{{"method", "GetCard"},
                                                             {"companyOrName", ""},
                                                             {"pageNumber", "1"},
                                                             {"pageSize", "20"},
                                                             {"sortField", "1"},
                                                             {"userId", c.userId},
                                                             {"hasShare", c.hasShare}}));
    ASSERT_EQ(list->_tableView->numberOfRowsInSection(0), 15);
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(*list->_tableView, {0, 0}), c.rowHeight);
    auto row = Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row->nameLabel), "卡1");
    EXPECT_EQ(Text(row->companyLabel), "公司1");
    // CardPage derives the day from the card number: 1 % 9 + 1 = 2 for card 1.
    EXPECT_EQ(Text(row->createTimeLabel), "2015-03-02");
    EXPECT_EQ(Text(row->closeValueLabel), "亲密度:85");
    // The footer stays idle although all 15 cards are loaded; the end is noticed by a load-more,
    // not by the first page.
    EXPECT_EQ(Footer()->state(), ui::LoadMoreState::kIdle);
  }
}

// The three cards have a position, an empty position and no position field. An empty one still
// gets its parentheses, while a missing one leaves the bare name. None has a closeness value, so
// the label ends after its colon.
TEST_F(CardListsTest, ManagementNamesCarryThePositionAndMissingClosenessShowsTheLabelAlone) {
  LogIn();
  AnswerGetCard([](const testsupport::RecordedRequest&) {
    return Reply::Json(
        R"({"Items":[{"Name":"王伟","Position":"经理"},{"Name":"王伟","Position":""},{"Name":"王伟"}],"TotalItemCount":3})");
  });
  ShowList<CardManageViewController>();
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(Text(Row(0)->nameLabel), "王伟    (经理)");
  EXPECT_EQ(Text(Row(1)->nameLabel), "王伟    ()");
  EXPECT_EQ(Text(Row(2)->nameLabel), "王伟");
  EXPECT_EQ(Text(Row(2)->closeValueLabel), "亲密度:");
}

// With pages of 20, a total of 15 makes page 2 empty, which ends the paging. A total of 40 ends
// with page 2, because 20 + 20 reaches the total. A total of 41 leaves the footer idle after page
// 2 and ends with page 3, which holds card 41 alone.
TEST_F(CardListsTest, PagingEndsWhenTheLoadedPagesHoldEveryCard) {
  struct Case {
    long total;
    std::vector<ui::LoadMoreState> afterEachLoadMore;
  };
  const Case kCases[] = {
      {15, {ui::LoadMoreState::kComplete}},
      {40, {ui::LoadMoreState::kComplete}},
      {41, {ui::LoadMoreState::kIdle, ui::LoadMoreState::kComplete}},
  };
  LogIn();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.total);
    fake.clear();
    Pages(c.total);
    ShowList<CardSearchViewController>();
    ASSERT_TRUE(AwaitRequests(1));
    EXPECT_EQ(Footer()->state(), ui::LoadMoreState::kIdle);
    size_t count = 1;
    // `count` is both the number of requests expected so far and the page just asked, because each
    // tap asks for one further page.
    for (ui::LoadMoreState expected : c.afterEachLoadMore) {
      ASSERT_TRUE(TapFooter(++count));
      EXPECT_EQ(Request(count - 1)["pageNumber"], std::to_string(count));
      EXPECT_EQ(Footer()->state(), expected);
    }
    EXPECT_EQ(list->_tableView->numberOfRowsInSection(0), static_cast<int>(c.total));
    ShowFooter();
    // The result of the tap is ignored since nothing should come of it. The wait lets a request
    // that was sent by mistake finish before the requests are counted.
    TapView(*Footer());
    RunUntil([] { return HttpTransport::shared().activeCount() == 0; });
    EXPECT_EQ(fake.requestCount(), count);  // a complete footer sends nothing
  }
}

// With 20 cards in all, page 2 starts at card 21 and comes back empty. The counter holds the next
// page to ask: it became 2 after page 1, and the empty reply must not move it on to 3.
TEST_F(CardListsTest, ManagementEmptyLoadMoreEndsThePagingAndKeepsTheCounter) {
  LogIn();
  Pages(20);
  ShowList<CardManageViewController>();
  ASSERT_TRUE(AwaitRequests(1));
  ASSERT_TRUE(TapFooter(2));
  EXPECT_TRUE(Logged("当前pageNumber: 2"));
  EXPECT_EQ(PageTextSort(1), (Strings{"2", "", "1"}));
  EXPECT_EQ(Footer()->state(), ui::LoadMoreState::kComplete);
  EXPECT_EQ(list->pageNumber, 2);
}

// Two pages are loaded before the search, so 40 rows are on screen. Finding 20 afterwards shows
// that the result replaced them instead of being appended, and the next tap asks page 2 of the
// search, not page 3 of the old list.
TEST_F(CardListsTest, SearchReplacesTheListAndLaterPagesKeepItsText) {
  LogIn();
  Pages(45);
  ShowList<CardSearchViewController>();
  ASSERT_TRUE(AwaitRequests(1));
  ASSERT_TRUE(TapFooter(2));
  ASSERT_TRUE(Search("王", 3));
  EXPECT_EQ(PageTextSort(2), (Strings{"1", "王", "1"}));
  EXPECT_EQ(list->_tableView->numberOfRowsInSection(0), 20);
  EXPECT_FALSE(list->bar->isFirstResponder());
  ASSERT_TRUE(TapFooter(4));
  EXPECT_EQ(PageTextSort(3), (Strings{"2", "王", "1"}));
}

// Cancel keeps the typed text and the loaded rows; the request count of 1 shows that neither
// typing nor cancelling starts a search.
TEST_F(CardListsTest, CancelOnlyClosesTheKeyboard) {
  LogIn();
  ShowList<CardSearchViewController>();
  ASSERT_TRUE(AwaitRequests(1));
  ASSERT_TRUE(TypeInto(*list->bar->searchField(), "王"));
  EXPECT_TRUE(list->bar->showsCancelButton());
  EXPECT_EQ(list->bar->cancelButtonTitle(), "取消");
  ASSERT_TRUE(TapView(*list->bar->cancelButton()));
  EXPECT_FALSE(list->bar->isFirstResponder());
  EXPECT_EQ(list->bar->text(), "王");
  EXPECT_EQ(fake.requestCount(), 1u);
  EXPECT_EQ(list->_tableView->numberOfRowsInSection(0), 15);
}

TEST_F(CardListsTest, SortMenuOpensClosesAndSendsTheChosenField) {
  LogIn();
  ShowList<CardSearchViewController>();
  ASSERT_TRUE(AwaitRequests(1));
  list->rightSideMenuButtonPressed();
  Settle();
  ASSERT_NE(list->menuPopover, nullptr);
  EXPECT_TRUE(list->menuPopover->isShowing());
  // The menu starts at x = 320 - 200 = 120 and its height of 132 gives the three rows 44 each.
  EXPECT_EQ(list->menuPopover->frame(), platform::MakeRect(320 - 200, 50, 180, 132));
  EXPECT_EQ(list->menuPopover->menuItems(), (Strings{"按姓名排序", "按时间排序", "亲密度排序"}));
  EXPECT_EQ(list->menuPopover->imageNames(), (Strings{"name_order", "time_order", "close_order"}));
  list->rightSideMenuButtonPressed();  // the second press closes it
  Settle();
  EXPECT_FALSE(list->menuPopover->isShowing());
  // A tap outside closes it; one press opens it again.
  list->rightSideMenuButtonPressed();
  Settle();
  // The point (20, 400) lies outside the menu, which covers x from 120 to 300 and y from 50 to
  // 182.
  ASSERT_TRUE(ui::TapAt({20, 400}));
  Settle();
  EXPECT_FALSE(list->menuPopover->isShowing());
  // The tap outside has to reset the list's own record of the open menu as well; otherwise this
  // press would count as the closing one.
  list->rightSideMenuButtonPressed();
  Settle();
  EXPECT_TRUE(list->menuPopover->isShowing());
  auto gate = std::make_shared<testsupport::ReplyGate>();  // the overlay shows while the reply is held
  Pages(15, gate);
  ASSERT_TRUE(list->menuPopover->selectRow(1));
  Settle();
  EXPECT_TRUE(HasOverlay());
  gate->open();
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_FALSE(HasOverlay());
  // Row 1 of the menu sends sort field "2", and the list starts again at page 1.
  EXPECT_EQ(PageTextSort(1), (Strings{"1", "", "2"}));
  EXPECT_FALSE(list->isPopup);
  // After a choice one press opens the menu.
  list->rightSideMenuButtonPressed();
  Settle();
  EXPECT_TRUE(list->menuPopover->isShowing());
}

// Paging first runs to its end with 15 cards. The service then has 30, so the sorted first page
// brings 20 of them and the complete footer must become usable again.
TEST_F(CardListsTest, SortAfterTheEndBringsTheFooterBackWhenMoreMayCome) {
  LogIn();
  Pages(15);
  ShowList<CardSearchViewController>();
  ASSERT_TRUE(AwaitRequests(1));
  ASSERT_TRUE(TapFooter(2));
  ASSERT_EQ(Footer()->state(), ui::LoadMoreState::kComplete);
  // The new total must be set before the sort is chosen, because choosing sends the request at
  // once.
  Pages(30);
  ASSERT_TRUE(ChooseSort(2));
  ASSERT_TRUE(AwaitRequests(3));
  EXPECT_EQ(PageTextSort(2), (Strings{"1", "", "3"}));
  EXPECT_EQ(Footer()->state(), ui::LoadMoreState::kIdle);
}

// A sort on this list asks page 1 again and then, one second later, page 2 through the footer. The
// late run holds the sort reply beyond that second, and the outcome must be the same: page 1
// before page 2, and 20 + 20 = 40 rows.
TEST_F(CardListsTest, MyCardsSortAppendsTheNextPageOneSecondLaterEvenWhenItsReplyIsLate) {
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "late reply" : "prompt reply");
    fake.clear();
    LogIn();
    Pages(60);
    ShowList<CardOfMineViewController>();
    ASSERT_TRUE(AwaitRequests(1));
    // A null gate means the reply is not held, so the prompt run uses the same code as the late
    // one.
    auto gate = late ? std::make_shared<testsupport::ReplyGate>() : nullptr;
    Pages(60, gate);
    ASSERT_TRUE(ChooseSort(1));
    if (late) {  // the load-more's second passes while the sort reply is held back
      // This waits for the sort request to reach the service, whose reply is still held. The
      // virtual clock then moves past the one-second mark before the gate opens.
      ASSERT_TRUE(fake.waitForRequests(2, 10));
      platform::MainLoop::main().advance(1.5);
      gate->open();
    }
    ASSERT_TRUE(AwaitRequests(2));
    Settle(1);  // the footer's load-more, one second after the choice
    ASSERT_TRUE(AwaitRequests(3));
    EXPECT_EQ(PageTextSort(1), (Strings{"1", "", "2"}));
    EXPECT_EQ(PageTextSort(2), (Strings{"2", "", "2"}));
    EXPECT_EQ(Request(2)["userId"], "7");
    EXPECT_EQ(list->_tableView->numberOfRowsInSection(0), 40);
    EXPECT_EQ(Footer()->state(), ui::LoadMoreState::kIdle);
  }
}

// After sorting and searching, returning from a detail screen reloads page 1 with no text and sort
// field "1", although the search bar still shows "王". The load-more that follows takes the text
// from the bar and the last chosen sort field, so it sends page 2 with "王" and "3".
TEST_F(CardListsTest, ManagementStartsAfreshAtEachAppearanceAndKeepsTheBarForLoadMore) {
  LogIn();
  Pages(60);
  ShowList<CardManageViewController>();
  ASSERT_TRUE(AwaitRequests(1));
  ASSERT_TRUE(ChooseSort(2));
  ASSERT_TRUE(AwaitRequests(2));
  ASSERT_TRUE(Search("王", 3));
  EXPECT_EQ(PageTextSort(2), (Strings{"1", "王", "3"}));
  list->tableViewDidSelectRowAtIndexPath(*list->_tableView, {0, 0});
  Settle();
  auto detail = std::dynamic_pointer_cast<CardManageDetailViewController>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->cardDetail.Id, list->dataArray[0].Id);
  nav->popViewControllerAnimated(true);
  Settle();
  // From here the test counts "GetCard" requests alone, since the detail screen also sends a
  // request and would shift the overall count.
  ASSERT_TRUE(AwaitGetCards(4));
  EXPECT_EQ(PageTextSort(3), (Strings{"1", "", "1"}));
  EXPECT_EQ(list->bar->text(), "王");
  auto footer = Footer();
  // The footer is tapped by hand because TapFooter waits for a total of all requests, which
  // includes the one from the detail screen.
  ShowFooter();
  ASSERT_TRUE(TapView(*footer));
  ASSERT_TRUE(AwaitGetCards(5));
  EXPECT_EQ(PageTextSort(4), (Strings{"2", "王", "3"}));
  // Page 2 has arrived, so the counter now names page 3 as the next one.
  EXPECT_EQ(list->pageNumber, 3);
  // "DeleteCard" asks the page the counter holds and appends it.
  platform::NotificationCenter::defaultCenter().postNotification(kDeleteCardNotification);
  ASSERT_TRUE(AwaitGetCards(6));
  EXPECT_EQ(PageTextSort(5), (Strings{"3", "王", "3"}));
  EXPECT_EQ(GetCards()[5].form["hasShare"], "false");
  // The reload left 20 rows, the load-more added 20 and the notification another 20.
  EXPECT_EQ(list->_tableView->numberOfRowsInSection(0), 60);
}

// The login gate in full: no request leaves before the login, and its accepted reply loads the
// list without another tap. Request 0 is the login and request 1 the first page.
TEST_F(CardListsTest, NotLoggedInAsksFirstAndLoadsAfterThePopUpLogin) {
  ShowList<CardSearchViewController>();
  auto alert = ShownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "友情提示");
  EXPECT_EQ(alert->message, "用户未登录,请先前往登录页面");
  EXPECT_EQ(AlertButtons(*alert), (Strings{"取消", "前往"}));
  ASSERT_TRUE(TapAlertButton("前往"));
  auto pop = std::dynamic_pointer_cast<PopLoginViewController>(nav->presentedViewController());
  ASSERT_NE(pop, nullptr);
  // The service must know the login reply before the login button is tapped; without it the reply
  // would be "{}".
  Answer("Login", R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":42}})");
  Pages(3);
  ASSERT_TRUE(TypeInto(*pop->userNameTextField, "wang"));
  ASSERT_TRUE(TypeInto(*pop->userPasswordTextField, "secret"));
  ASSERT_TRUE(Tap("登录"));
  ASSERT_TRUE(AwaitRequests(1));  // the login, whose reply asks the first page
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(Request(1)["method"], "GetCard");
  EXPECT_EQ(Request(1)["pageNumber"], "1");
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(list->_tableView->numberOfRowsInSection(0), 3);
}

// This list loads whenever it appears and also has to load after a login. The two must not add up
// to two requests when the pop-up closes.
TEST_F(CardListsTest, ManagementLoadsOnceAfterThePopUpLogin) {
  ShowList<CardManageViewController>();
  ASSERT_TRUE(TapAlertButton("前往"));
  auto pop = std::dynamic_pointer_cast<PopLoginViewController>(nav->presentedViewController());
  ASSERT_NE(pop, nullptr);
  Answer("Login", R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":42}})");
  ASSERT_TRUE(TypeInto(*pop->userNameTextField, "wang"));
  ASSERT_TRUE(TypeInto(*pop->userPasswordTextField, "secret"));
  ASSERT_TRUE(Tap("登录"));
  ASSERT_TRUE(AwaitRequests(1));
  // Waits until no request is active, so a second load that was already under way would show up in
  // the count below.
  ASSERT_TRUE(AwaitGetCards(1));
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(GetCards().size(), 1u);
  // The user id comes from the login reply, which shows that the load ran after the new login was
  // stored.
  EXPECT_EQ(GetCards()[0].form["userId"], "42");
  EXPECT_EQ(list->_tableView->numberOfRowsInSection(0), 15);
}

TEST_F(CardListsTest, NotLoggedInCancelLeavesNoListAndManagementAsksAgain) {
  ShowList<CardSearchViewController>();
  ASSERT_TRUE(TapAlertButton("取消"));
  EXPECT_EQ(fake.requestCount(), 0u);
  // Without a load the table has no footer at all, unlike after a failed load, where the footer is
  // there and idle.
  EXPECT_EQ(Footer(), nullptr);

  ShowList<CardManageViewController>();
  ASSERT_TRUE(TapAlertButton("取消"));
  // On the management list the menu button asks for the login again instead of opening the menu,
  // and the list must not record the menu as open.
  list->rightSideMenuButtonPressed();
  Settle();
  EXPECT_NE(ShownAlert(), nullptr);
  EXPECT_FALSE(list->isPopup);
  EXPECT_EQ(fake.requestCount(), 0u);
}

// "7x" begins with a digit, so a parser that stops at the first bad character would read 7. The
// whole text has to be a number to count as a login.
TEST_F(CardListsTest, ANonNumericUserIdCountsAsNotLoggedIn) {
  LoginDefaults::store("王伟", "7x");
  ShowList<CardOfMineViewController>();
  EXPECT_NE(ShownAlert(), nullptr);
  EXPECT_EQ(fake.requestCount(), 0u);
}

// A load-more, a search and a sort fail in turn. The next successful load-more still asks page 2
// with no text and sort field "1", so a failed request must not leave its text, sort field or page
// behind.
TEST_F(CardListsTest, FailuresLogCloseTheOverlayAndKeepTheOldPaging) {
  LogIn();
  Pages(45);
  ShowList<CardSearchViewController>();
  ASSERT_TRUE(AwaitRequests(1));
  FailGetCard();
  ASSERT_TRUE(TapFooter(2));
  // Logged compares whole lines, so this text must match the logged one letter for letter.
  EXPECT_TRUE(Logged("fial"));
  EXPECT_EQ(Footer()->state(), ui::LoadMoreState::kIdle);
  ASSERT_TRUE(Search("王", 3));
  ASSERT_TRUE(ChooseSort(2));
  ASSERT_TRUE(AwaitRequests(4));
  EXPECT_FALSE(HasOverlay());
  Pages(45);
  ASSERT_TRUE(TapFooter(5));
  EXPECT_EQ(PageTextSort(4), (Strings{"2", "", "1"}));
  // The 20 rows from before the failures are kept and page 2 adds 20.
  EXPECT_EQ(list->_tableView->numberOfRowsInSection(0), 40);
}

// The failure must still remove the overlay and leave an idle footer, so that a later tap can try
// again.
TEST_F(CardListsTest, AFailedFirstLoadClosesTheOverlay) {
  LogIn();
  FailGetCard();
  ShowList<CardManageViewController>();
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_FALSE(HasOverlay());
  EXPECT_TRUE(Logged("fial"));
  EXPECT_EQ(Footer()->state(), ui::LoadMoreState::kIdle);
}

TEST_F(CardListsTest, ARowOpensItsCardInTheDetailScreen) {
  LogIn();
  ShowList<CardOfMineViewController>();
  ASSERT_TRUE(AwaitRequests(1));
  // Row 2 is the third card, and CardPage numbers cards from 1, so the detail screen must ask for
  // Id 3.
  ASSERT_TRUE(TapView(*Row(2)));
  ASSERT_EQ(nav->viewControllers().size(), 2u) << ui::ScreenDump();
  auto detail = std::dynamic_pointer_cast<CardMineAndSearchDetailController>(nav->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->cardDetail.Id, 3);
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(Request(1)["method"], "GetBusinessCardById");
  EXPECT_EQ(Request(1)["id"], "3");
  EXPECT_TRUE(ui::FindViewsByTitle("名片详情").size() == 1);
  EXPECT_EQ(detail->navigationItem().rightBarButtonItems().size(), 0u);
  // The content starts below the 64 points taken at the top and fills the remaining 568 - 64 =
  // 504.
  EXPECT_EQ(detail->contentView->frame(), platform::MakeRect(0, 64, 320, 568 - 64));
  EXPECT_EQ(detail->cardDetailView->frame(), platform::MakeRect(0, 0, 320, 568 - 64));
  nav->popViewControllerAnimated(true);
  Settle();
  EXPECT_EQ(nav->topViewController(), list);
}

// The text lines are 125 narrower than the screen and cut to whole points: 320 gives 195, and
// 375.5 gives 250 rather than 250.5.
TEST(CardListTableViewCellTest, LinesFollowTheScreenWidthAndStartEmpty) {
  for (auto [width, lineWidth] : {std::pair{320.0, 195.0}, std::pair{375.5, 250.0}}) {
    ui::SetMainScreen({{width, 568}, 2});
    auto cell = CardListTableViewCell::Make(ui::TableViewCellStyle::kDefault, "cell");
    EXPECT_EQ(cell->titleLabel.lock()->frame(), platform::MakeRect(70, 35, lineWidth, 20));
    EXPECT_EQ(cell->companyLabel.lock()->frame(), platform::MakeRect(70, 55, lineWidth, 20));
    EXPECT_EQ(cell->nameLabel.lock()->text(), "");
    EXPECT_EQ(cell->logoImageView.lock()->image(), nullptr);
  }
  // The screen size is shared by all tests in the program and this test has no fixture, so it
  // restores the size itself. The checks in the loop are EXPECTs, which do not return early and
  // skip this line.
  ui::ResetScreenSettings();
}

}  // namespace
}  // namespace app
