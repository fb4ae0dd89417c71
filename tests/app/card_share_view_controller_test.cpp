/*
 * Drives the card sharing screen by taps, typing and scripted "GetUser" and "AddCardshare"
 * replies, then checks the rows, the form fields sent and the alerts. The screen asks for its
 * users as soon as it is created, so a test scripts that reply before it creates the screen. The
 * user list is therefore request 0, and a share without a search in between is request 1. The
 * helpers read cells and alerts instead of the screen's own data, so a table that was not redrawn
 * shows up as a failure.
 */
#include "app/service/card_share_view_controller.h"

#include <gtest/gtest.h>

#include "app/local/card_share_list_cell.h"
#include "platform/ui/touch_input.h"
#include "tests/app/activity_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;

// The ids differ from the row numbers, so a test can tell them apart: ticking rows 0 and 2 must
// send 5 and 9.
constexpr const char* kThreeUsers = R"([{"Id":5,"Word":"王伟"},{"Id":7,"Word":"李娜"},{"Id":9,"Word":"张敏"}])";
using Rows = std::vector<std::pair<std::string, bool>>;

// Open() or the test itself must set `screen` before the other helpers run, since they use it
// unchecked.
class CardShareTest : public apptest::ActivityTest {
 protected:
  // A plain root screen, then the sharing screen for `card`, pushed once its
  // user request has been answered.
  void Open(std::optional<std::int64_t> card = 12) {
    // The host goes under the sharing screen, which gives the back button something to return to.
    ShowHost();
    // Counted before the screen asks: its request may arrive at once.
    size_t before = fake.requestCount();
    screen = CardShareViewController::initWithNibName("CardShareViewController", nullptr);
    screen->setCardId(card);
    ASSERT_TRUE(AwaitRequests(before + 1));
    nav->pushViewController(screen, true);
    Settle();
  }
  std::shared_ptr<ui::TableView> Table() { return screen->tableView.lock(); }
  // Reads the check marks from the cells. A row without a cell of the expected type is skipped, so
  // the result comes out shorter and the comparison fails.
  Rows ShownRows() {
    Rows rows;
    auto table = Table();
    for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
      auto cell = std::dynamic_pointer_cast<CardShareListCell>(table->cellForRowAtIndexPath({0, r}));
      if (!cell) continue;
      rows.emplace_back(cell->nameLabel.lock()->text(),
                        cell->accessoryType() == ui::TableViewCellAccessoryType::kCheckmark);
    }
    return rows;
  }
  bool TapRow(int row) {
    auto cell = Table()->cellForRowAtIndexPath({0, row});
    return cell != nullptr && TapView(*cell);
  }
  // The menu button is the second of the two right bar items. With another count this returns
  // false instead of indexing past the end.
  bool TapMenuButton() {
    auto items = screen->navigationItem().rightBarButtonItems();
    return items.size() == 2 && TapView(*items[1]->customView);
  }
  // Opens the menu and chooses "分享给选中"; true when a request went out.
  bool Share() {
    size_t before = fake.requestCount();
    if (!TapMenuButton() || !Tap("分享给选中")) return false;
    // Every started request has reached the service once the transport is idle.
    if (!RunUntil([] { return app::HttpTransport::shared().activeCount() == 0; })) return false;
    // Tells a share that was refused on the screen from one that was sent, without waiting for a
    // request that will not come.
    if (fake.requestCount() == before) return false;
    return AwaitRequests(before + 1);
  }
  // No alert and an alert with two empty texts give the same pair, so a test that expects empty
  // texts also taps the alert's button.
  std::pair<std::string, std::string> Alert() {
    auto alert = ShownAlert();
    return alert ? std::pair{alert->title, alert->message} : std::pair<std::string, std::string>{};
  }

  std::shared_ptr<CardShareViewController> screen;
};

TEST_F(CardShareTest, AsksForEveryUserAndShowsThemInEightyPointRows) {
  Answer("GetUser", kThreeUsers);
  Open();
  EXPECT_EQ(Request(0), (std::map<std::string, std::string>{{"method", "GetUser"}, {"name", ""}}));
  EXPECT_FALSE(ui::FindViewsByTitle("名片分享").empty());
  EXPECT_EQ(screen->navigationItem().leftBarButtonItems().size(), 2u);
  EXPECT_EQ(ShownRows(), (Rows{{"王伟", false}, {"李娜", false}, {"张敏", false}}));
  EXPECT_EQ(Table()->rectForRowAtIndexPath({0, 1}).size.height, 80);
  EXPECT_EQ(screen->searchBar.lock()->placeholder(), "请输入姓名");
  // The ticks are keyed by row number, and an unticked row has an entry too.
  EXPECT_EQ(screen->selectedCell, (std::map<int, bool>{{0, false}, {1, false}, {2, false}}));
}

// The users arrive while there is no table to reload, so the screen has to keep them until its
// view is built. The second user has no "Word" and must still get a row, with an empty name.
TEST_F(CardShareTest, AReplyBeforeTheViewIsShownWhenTheTableIsFirstDrawn) {
  Answer("GetUser", R"([{"Id":5,"Word":"王伟"},{"Id":7}])");
  ShowHost();
  screen = CardShareViewController::initWithNibName("CardShareViewController", nullptr);
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_FALSE(screen->isViewLoaded());
  nav->pushViewController(screen, true);
  Settle();
  EXPECT_EQ(ShownRows(), (Rows{{"王伟", false}, {"", false}}));
}

TEST_F(CardShareTest, ATapTicksARowAndASecondUnticksIt) {
  Answer("GetUser", kThreeUsers);
  Open();
  ASSERT_TRUE(TapRow(1));
  EXPECT_EQ(ShownRows(), (Rows{{"王伟", false}, {"李娜", true}, {"张敏", false}}));
  ASSERT_TRUE(TapRow(1));
  EXPECT_EQ(ShownRows(), (Rows{{"王伟", false}, {"李娜", false}, {"张敏", false}}));
}

// Row 0 is ticked for 王伟, and after the search row 0 is 李娜. Ticks are kept by row, so without a
// reset the tick would pass to a different person.
TEST_F(CardShareTest, TheSearchKeySendsTheTypedNameAndReplacesTheListWithoutTicks) {
  Answer("GetUser", kThreeUsers);
  Open();
  ASSERT_TRUE(TapRow(0));
  ASSERT_TRUE(TypeInto(*screen->searchBar.lock()->searchField(), "李"));
  Settle();
  EXPECT_TRUE(screen->searchBar.lock()->showsCancelButton());
  EXPECT_EQ(fake.requestCount(), 1u);  // typing alone sends nothing
  Answer("GetUser", R"([{"Id":7,"Word":"李娜"},{"Id":11,"Word":"李强"}])");
  ASSERT_TRUE(ui::PressKey(ui::Key::kReturn));
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(Request(1)["name"], "李");
  EXPECT_EQ(ShownRows(), (Rows{{"李娜", false}, {"李强", false}}));
  // Cancelling ends the editing and hides the button but leaves the typed text in place.
  TapView(*screen->searchBar.lock()->cancelButton());
  EXPECT_FALSE(screen->searchBar.lock()->isFirstResponder());
  EXPECT_FALSE(screen->searchBar.lock()->showsCancelButton());
  EXPECT_EQ(screen->searchBar.lock()->text(), "李");
}

TEST_F(CardShareTest, AFailedSearchKeepsRowsAndTicks) {
  Answer("GetUser", kThreeUsers);
  Open();
  ASSERT_TRUE(TapRow(2));
  Fail("GetUser");
  screen->searchBar.lock()->setText("x");
  // Calls the search handler directly, so this test does not depend on the keyboard.
  screen->searchBarSearchButtonClicked(*screen->searchBar.lock());
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(ShownRows(), (Rows{{"王伟", false}, {"李娜", false}, {"张敏", true}}));
}

// `ticked` holds row numbers, and `userIds` is the exact text expected in the form.
struct ShareCase {
  const char* users;
  std::vector<int> ticked;
  const char* userIds;
};

class CardShareSendTest : public CardShareTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(CardShareSendTest, SendsTheWholeIdsOfTheTickedRowsAndTheCard) {
  Answer("GetUser", GetParam().users);
  Open();
  for (int row : GetParam().ticked) ASSERT_TRUE(TapRow(row));
  ASSERT_TRUE(Share());
  auto form = Request(1);
  EXPECT_EQ(form["method"], "AddCardshare");
  EXPECT_EQ(form["userIds"], GetParam().userIds);
  EXPECT_EQ(form["cardIds"], "[12]");
}

// No ticks still send a request, with "[]". In the last case all six rows are ticked: 5 is kept
// and 9.0 counts as the whole number 9, while 7.5, the string "8", the missing id and the null are
// left out, giving "[5,9]".
INSTANTIATE_TEST_SUITE_P(
    Cases, CardShareSendTest,
    ::testing::Values(ShareCase{kThreeUsers, {0, 2}, "[5,9]"}, ShareCase{kThreeUsers, {}, "[]"},
                      ShareCase{R"([{"Id":5},{"Id":7.5},{"Id":"8"},{"Word":"a"},{"Id":null},{"Id":9.0}])",
                                {0, 1, 2, 3, 4, 5}, "[5,9]"}));

TEST_F(CardShareTest, NothingToShareWithOrNoCardSendsNothing) {
  Answer("GetUser", "[]");
  Open();
  EXPECT_FALSE(Share());
  EXPECT_EQ(Alert(), (std::pair<std::string, std::string>{"提示", "没有可以分享的对象"}));
  ASSERT_TRUE(TapAlertButton("确定"));

  // Opens a second screen in the same test. The request count runs on, so its user list is the
  // second request.
  Answer("GetUser", kThreeUsers);
  Open(std::nullopt);
  ASSERT_TRUE(TapRow(0));
  EXPECT_FALSE(Share());
  EXPECT_EQ(Alert(), (std::pair<std::string, std::string>{"", "分享名片卡号ID异常"}));
  EXPECT_EQ(fake.requestCount(), 2u);  // the two user lists only
}

// "Info" is shown whether it is text or a number, so 3 becomes "3". A missing or null "Info" and a
// reply that is not JSON give an empty message. The one tick from the start has to last through
// five shares.
TEST_F(CardShareTest, TheReplyInfoShowsAndTheTicksStay) {
  Answer("GetUser", kThreeUsers);
  Open();
  ASSERT_TRUE(TapRow(0));
  const std::vector<std::pair<std::string, std::string>> replies = {
      {R"({"Info":"分享成功","Result":1})", "分享成功"}, {R"({"Info":3})", "3"}, {R"({"Result":0})", ""},
      {R"({"Info":null})", ""}, {"not json", ""}};
  for (const auto& [reply, message] : replies) {
    Answer("AddCardshare", reply);
    ASSERT_TRUE(Share()) << reply;
    EXPECT_EQ(Alert(), (std::pair<std::string, std::string>{"", message})) << reply;
    ASSERT_TRUE(TapAlertButton("确定"));
  }
  EXPECT_EQ(ShownRows(), (Rows{{"王伟", true}, {"李娜", false}, {"张敏", false}}));
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(CardShareTest, AFailedShareAsksToTryAgainLater) {
  Answer("GetUser", kThreeUsers);
  Fail("AddCardshare");
  Open();
  // Share() is true although the service fails, because it reports that a request went out, not
  // that it was accepted.
  ASSERT_TRUE(Share());
  EXPECT_EQ(Alert(), (std::pair<std::string, std::string>{"分享失败", "请稍后重新进行分享"}));
  EXPECT_EQ(AlertButtons(*ShownAlert()), std::vector<std::string>{"确定"});
}

// `isPopup` has to follow the popover however it closes. If it stayed true after a choice or an
// outside tap, the next press would count as closing and the user would have to press twice.
TEST_F(CardShareTest, OnePressOpensTheMenuAfterAChoiceOrATapOutside) {
  Answer("GetUser", "[]");
  Open();
  ASSERT_TRUE(TapMenuButton());
  ASSERT_TRUE(screen->isPopup);
  EXPECT_EQ(screen->menuPopover->menuItems(), std::vector<std::string>{"分享给选中"});
  EXPECT_EQ(screen->menuPopover->imageNames(), std::vector<std::string>{"manage_menu"});
  EXPECT_EQ(screen->menuPopover->frame(), platform::MakeRect(120, 50, 180, 44));
  ASSERT_TRUE(Tap("分享给选中"));
  ASSERT_TRUE(TapAlertButton("确定"));
  EXPECT_FALSE(screen->isPopup);
  ASSERT_TRUE(TapMenuButton());
  EXPECT_TRUE(screen->menuPopover->isShowing());
  // This point is left of the popover, which spans x 120 to 300, and below it, as it ends at y 94.
  ASSERT_TRUE(ui::TapAt({40, 400}));
  Settle();
  EXPECT_FALSE(screen->isPopup);
  ASSERT_TRUE(TapMenuButton());
  EXPECT_TRUE(screen->menuPopover->isShowing());
  ASSERT_TRUE(TapMenuButton());
  EXPECT_FALSE(screen->isPopup);
}

TEST_F(CardShareTest, BackPopsTheScreen) {
  Answer("GetUser", "[]");
  Open();
  ASSERT_TRUE(TapView(*screen->navigationItem().leftBarButtonItems().at(1)->customView));
  EXPECT_EQ(nav->topViewController(), host);
}

}  // namespace
}  // namespace app
