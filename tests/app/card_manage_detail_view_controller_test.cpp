/*
 * Drives the management detail screen of one card against the fake service: its two tabs, the menu
 * of each tab, editing, deleting, cancelling a share and leaving while the card still loads. Most
 * tests start with Open, which pushes the screen and waits for its card request, so that request
 * is number 0 and the first action of a test is number 1. Replies have to be set before the action
 * that asks for them. The menu button toggles one popover, so the helpers that open the menu
 * expect it closed. Alerts are checked after the reply that raises them and then dismissed by
 * their button.
 */
#include "app/service/card_manage_detail_view_controller.h"

#include <gtest/gtest.h>

#include "app/service/card_share_view_controller.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/notification_center.h"
#include "platform/ui/progress_hud.h"
#include "tests/app/activity_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;
using Strings = std::vector<std::string>;

// Keeps the screens as members so that tests can compare them with the top of the stack and still
// inspect a screen after it was popped. `list` stays null unless Open(true) was called.
class CardManageDetailTest : public apptest::ActivityTest {
 protected:
  // A plain root screen, then (`middle`: another plain screen standing for
  // the list, then) the detail screen of card 12, "王伟", once its card
  // request has been answered.
  void Open(bool middle = false) {
    root = std::make_shared<ui::ViewController>();
    Show(root);
    if (middle) {
      list = std::make_shared<ui::ViewController>();
      nav->pushViewController(list, false);
      Settle();
    }
    // The name is needed by the delete question, and the id goes into the requests.
    CardModel card;
    card.Id = 12;
    card.Name = "王伟";
    screen = CardManageDetailViewController::initWithFrame(ui::MainScreenBounds(), card);
    nav->pushViewController(screen, true);
    ASSERT_TRUE(AwaitRequests(1));
  }
  size_t Count(const std::string& method) {
    size_t count = 0;
    // Adds one for each request whose method matches. Tests use it where requests of several kinds
    // mix and an index alone would say little.
    for (size_t i = 0; i < fake.requestCount(); ++i) count += Request(i)["method"] == method;
    return count;
  }
  // The button is the second of the two right bar items. Pressing it toggles the menu, so a second
  // call closes what the first one opened.
  bool TapMenuButton() {
    auto items = screen->navigationItem().rightBarButtonItems();
    return items.size() == 2 && TapView(*items[1]->customView);
  }
  // Opens the menu and chooses `entry`.
  bool Choose(const std::string& entry) { return TapMenuButton() && screen->isPopup && Tap(entry); }
  Strings MenuRows() {
    // Opens the menu, copies its rows and presses again, so the menu is closed when the next
    // Choose begins.
    if (!TapMenuButton()) return {};
    Strings rows = screen->menuPopover->menuItems();
    TapMenuButton();
    return rows;
  }
  // Chooses "删除名片", confirms, and waits for the reply.
  void ConfirmDelete() {
    // Counting from the present number makes the helper work after any number of earlier requests.
    const size_t before = fake.requestCount();
    ASSERT_TRUE(Choose("删除名片"));
    ASSERT_TRUE(TapAlertButton("确认"));
    ASSERT_TRUE(AwaitRequests(before + 1));
  }
  // Gives the title and message, or two empty strings when no alert is shown. An alert whose texts
  // are both empty looks the same, so a test that expects one must also tap its button.
  std::pair<std::string, std::string> Alert() {
    auto alert = ShownAlert();
    return alert ? std::pair{alert->title, alert->message} : std::pair<std::string, std::string>{};
  }

  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<ui::ViewController> list;
  std::shared_ptr<CardManageDetailViewController> screen;
};

// The tab bar takes 40 points below the top 64, so the content starts at 104 and keeps 568 - 104 =
// 464. Each tab is half of 320 wide. The two background colours mark the selected tab, and they
// swap when the other tab is chosen.
TEST_F(CardManageDetailTest, ShowsTheTitleTheTabBarAndTheDetailsBelowIt) {
  Open();
  auto title = std::dynamic_pointer_cast<ui::Label>(screen->navigationItem().titleView());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "名片详情");
  EXPECT_EQ(screen->navigationItem().leftBarButtonItems().size(), 2u);
  EXPECT_EQ(screen->sectionView->frame(), platform::MakeRect(0, 64, 320, 40));
  EXPECT_EQ(screen->detailButton->frame(), platform::MakeRect(0, 0, 160, 40));
  EXPECT_EQ(screen->manageButton->frame(), platform::MakeRect(160, 0, 160, 40));
  EXPECT_EQ(screen->detailButton->tag(), 1);
  EXPECT_EQ(screen->manageButton->tag(), 2);
  EXPECT_EQ(screen->detailButton->titleForState(ui::kControlStateNormal), "名片详情");
  EXPECT_EQ(screen->manageButton->titleForState(ui::kControlStateNormal), "活动管理");
  EXPECT_EQ(screen->manageButton->currentTitleColor(), ColorFrom255(225, 228, 227));
  EXPECT_EQ(screen->detailButton->backgroundColor(), ColorFrom255(64, 63, 63));
  EXPECT_EQ(screen->manageButton->backgroundColor(), ColorFrom255(40, 40, 40));
  EXPECT_EQ(screen->contentView->frame(), platform::MakeRect(0, 104, 320, 464));
  EXPECT_EQ(screen->cardDetailView->superview().get(), screen->contentView.get());
  EXPECT_EQ(screen->cardDetailView->frame(), screen->contentView->bounds());
  EXPECT_EQ(Request(0)["method"], "GetBusinessCardById");
}

// The row titles and icons are matched by position, so both lists must keep the same order. Four
// rows of 44 give the height of 176.
TEST_F(CardManageDetailTest, TheDetailsMenuHasFourRowsWithTheirIconsAtTheRightPlace) {
  Open();
  ASSERT_TRUE(TapMenuButton());
  ASSERT_TRUE(screen->isPopup);
  EXPECT_EQ(screen->menuPopover->menuItems(), (Strings{"编辑名片", "删除名片", "分享名片", "取消分享"}));
  EXPECT_EQ(screen->menuPopover->imageNames(), (Strings{"edit", "card_info_delete", "share_select", "cancel_share"}));
  EXPECT_EQ(screen->menuPopover->frame(), platform::MakeRect(120, 50, 180, 176));
}

// The editing flag is kept by the screen and by its details view, and both must change together.
// The first menu row is chosen from the flag each time the menu opens.
TEST_F(CardManageDetailTest, EditingFollowsTheMenuAndASaveEndsIt) {
  Open();
  ASSERT_TRUE(Choose("编辑名片"));
  EXPECT_TRUE(screen->isEdittingCard);
  EXPECT_TRUE(screen->cardDetailView->isEdittingCard);
  EXPECT_EQ(MenuRows().front(), "取消编辑");
  ASSERT_TRUE(Choose("取消编辑"));
  EXPECT_FALSE(screen->isEdittingCard);
  EXPECT_FALSE(screen->cardDetailView->isEdittingCard);

  // The details view clears the flag through its host after a save.
  ASSERT_TRUE(Choose("编辑名片"));
  // The raw pointer stays valid after the locked pointer is gone because `screen` still owns the
  // object.
  auto* host = dynamic_cast<CardDetailHost*>(screen->cardDetailView->parentViewController.lock().get());
  ASSERT_NE(host, nullptr);
  host->setIsEdittingCard(false);
  EXPECT_EQ(MenuRows().front(), "编辑名片");
}

// Each tab's view is made once and kept. Switching only changes which of them sits in the content
// view, so a return to a tab neither loses its state nor sends its request again.
TEST_F(CardManageDetailTest, TabsSwitchBetweenTheSameTwoViews) {
  Open();
  ASSERT_TRUE(TapView(*screen->detailButton));
  EXPECT_TRUE(screen->isShowCardDetail);
  // Tapping the tab that is already shown sends nothing; the one request is the card's own.
  EXPECT_EQ(fake.requestCount(), 1u);

  ASSERT_TRUE(TapView(*screen->manageButton));
  ASSERT_TRUE(AwaitRequests(2));
  auto form = Request(1);
  EXPECT_EQ(form["method"], "GetContactByCard");
  EXPECT_EQ(form["cardId"], "12");
  EXPECT_EQ(form["pageNumber"], "1");
  EXPECT_EQ(form["pageSize"], "10");
  EXPECT_TRUE(screen->isShowActivityManage);
  EXPECT_FALSE(screen->isShowCardDetail);
  EXPECT_EQ(screen->activityMangeView->superview().get(), screen->contentView.get());
  // The hidden view is detached from the content view, not just covered.
  EXPECT_EQ(screen->cardDetailView->superview(), nullptr);
  EXPECT_EQ(screen->manageButton->backgroundColor(), ColorFrom255(64, 63, 63));
  EXPECT_EQ(screen->detailButton->backgroundColor(), ColorFrom255(40, 40, 40));
  EXPECT_EQ(MenuRows(), Strings{"新建活动"});

  const size_t asked = Count("GetContactByCard");
  ASSERT_TRUE(TapView(*screen->manageButton));  // the shown tab: nothing
  auto details = screen->cardDetailView;
  ASSERT_TRUE(TapView(*screen->detailButton));
  // Compares pointers: a newly made view would fail here even if it looked the same.
  EXPECT_EQ(screen->cardDetailView, details);
  EXPECT_EQ(details->superview().get(), screen->contentView.get());
  EXPECT_EQ(screen->activityMangeView->superview(), nullptr);
  auto activities = screen->activityMangeView;
  ASSERT_TRUE(TapView(*screen->manageButton));
  EXPECT_EQ(screen->activityMangeView, activities);
  // Gives a request that should not exist time to leave before the count is compared.
  Settle();
  EXPECT_EQ(Count("GetContactByCard"), asked);
}

// The four requests are the card, the activities, the editor's types and the activities again
// after the return. The reload lets an activity made in the editor appear in the list.
TEST_F(CardManageDetailTest, NewActivityOpensTheEditorAndReturnAsksForTheActivitiesAgain) {
  Open();
  ASSERT_TRUE(TapView(*screen->manageButton));
  ASSERT_TRUE(AwaitRequests(2));
  ASSERT_TRUE(Choose("新建活动"));
  auto editor = std::dynamic_pointer_cast<CreateActivityViewController>(nav->topViewController());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(ActivityIdValue(editor->contactactivity), 0);
  EXPECT_EQ(editor->contactactivity.Cardid, nlohmann::json(12));
  ASSERT_TRUE(AwaitRequests(3));  // the editor's types
  nav->popViewControllerAnimated(true);
  ASSERT_TRUE(AwaitRequests(4));
  EXPECT_EQ(Count("GetContactByCard"), 2u);
  EXPECT_EQ(Request(3)["cardId"], "12");
}

// The counterpart of the test above: with the details tab showing, a return from another screen
// sends no request, so the count stays at the card and "GetUser".
TEST_F(CardManageDetailTest, ReturningToTheDetailsTabAsksForNoActivities) {
  Open();
  ASSERT_TRUE(Choose("分享名片"));
  auto share = std::dynamic_pointer_cast<CardShareViewController>(nav->topViewController());
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->cardId, 12);
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(Request(1)["method"], "GetUser");
  nav->popViewControllerAnimated(true);
  Settle();
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_EQ(fake.requestCount(), 2u);
}

// The first round runs on the details tab and ends by switching to the activities tab, where the
// second round runs; its own final tap hits the tab already shown and changes nothing.
TEST_F(CardManageDetailTest, OnePressOpensTheMenuAfterAChoiceOrATapOutsideOnBothTabs) {
  Open();
  for (const char* tab : {"details", "activities"}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(TapMenuButton());
    // The point (40, 400) is left of the menu, which starts at x = 120, and below its end at 50 +
    // 176 = 226.
    ASSERT_TRUE(ui::TapAt({40, 400}));
    Settle();
    EXPECT_FALSE(screen->isPopup);
    ASSERT_TRUE(TapMenuButton());
    EXPECT_TRUE(screen->menuPopover->isShowing());
    ASSERT_TRUE(TapMenuButton());
    EXPECT_FALSE(screen->isPopup);
    ASSERT_TRUE(TapView(*screen->manageButton));
  }
  ASSERT_TRUE(TapView(*screen->detailButton));
  ASSERT_TRUE(Choose("取消分享"));
  // The third request is the cancelled share, after the card and the activities.
  ASSERT_TRUE(AwaitRequests(3));
  ASSERT_TRUE(TapAlertButton("确定"));
  EXPECT_FALSE(screen->isPopup);
  ASSERT_TRUE(TapMenuButton());
  EXPECT_TRUE(screen->menuPopover->isShowing());
}

// The request count stays at the 1 from opening the screen, so the question itself must not send
// anything.
TEST_F(CardManageDetailTest, CancellingTheDeleteConfirmationSendsNothing) {
  Open();
  ASSERT_TRUE(Choose("删除名片"));
  EXPECT_EQ(Alert(), (std::pair<std::string, std::string>{"删除操作", "您确定要删除王伟吗?"}));
  EXPECT_EQ(AlertButtons(*ShownAlert()), (Strings{"取消", "确认"}));
  ASSERT_TRUE(TapAlertButton("取消"));
  Settle();
  EXPECT_EQ(fake.requestCount(), 1u);
}

// One service reply to a delete, the alert message expected for it and whether closing that alert
// leaves the screen.
struct DeleteCase {
  const char* reply;
  const char* message;
  bool returns;
};

class CardManageDeleteTest : public CardManageDetailTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(CardManageDeleteTest, TheReplyShowsItsInfoAndOnlyAnAcceptedDeleteReturns) {
  Answer("DeleteCard", GetParam().reply);
  // With a screen in the middle, going back one step ends at `list`; going back too far would end
  // at `root` and fail.
  Open(true);
  ConfirmDelete();
  auto form = Request(1);
  EXPECT_EQ(form["method"], "DeleteCard");
  EXPECT_EQ(form["id"], "12");
  EXPECT_EQ(Alert(), (std::pair<std::string, std::string>{"", GetParam().message}));
  ASSERT_TRUE(TapAlertButton("确定"));
  // The conversion gives both branches of the conditional the same pointer type.
  EXPECT_EQ(nav->topViewController(), GetParam().returns ? list : ui::ViewControllerRef(screen));
}

// A Result of 1 in an object is the accepted case. A numeric Info is shown as text, so 7 becomes
// "7". Text that is not JSON, or an array even when it holds a Result of 1, gives an empty message
// and leaves the screen open.
INSTANTIATE_TEST_SUITE_P(Replies, CardManageDeleteTest,
                         ::testing::Values(DeleteCase{R"({"Result":1,"Info":"删除成功"})", "删除成功", true},
                                           DeleteCase{R"({"Result":0,"Info":"无权删除"})", "无权删除", false},
                                           DeleteCase{R"({"Result":0,"Info":7})", "7", false},
                                           DeleteCase{"not json", "", false},
                                           DeleteCase{R"([{"Result":1}])", "", false}));

TEST_F(CardManageDetailTest, AFailedDeleteSaysSoAndPostsTheCardOnce) {
  std::vector<platform::Notification> posted;
  // The observer is added before the delete is sent, so it also sees a notification posted while
  // the reply is being handled.
  const uint64_t observer = platform::NotificationCenter::defaultCenter().addObserver(
      kDeleteCardNotification, [&posted](const platform::Notification& n) { posted.push_back(n); });
  Fail("DeleteCard");
  Open();
  ConfirmDelete();
  EXPECT_EQ(Alert().first, "删除失败");
  EXPECT_FALSE(Alert().second.empty());
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_FALSE(posted[0].object.has_value());
  // The card travels in the user info under "Card", while the notification's own object stays
  // empty.
  const CardModel* card = posted[0].userInfo.at("Card").object<CardModel>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Id, 12);
  ASSERT_TRUE(TapAlertButton("确定"));
  EXPECT_EQ(nav->topViewController(), screen);
  platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

// The user goes back while the delete is still on its way. The screen has then left the stack, so
// closing the alert must not pop again; a second pop would remove `list` and leave one screen
// instead of two.
TEST_F(CardManageDetailTest, ALateAcceptedDeleteShowsItsAlertButPopsNothing) {
  Answer("DeleteCard", R"({"Result":1,"Info":"删除成功"})");
  Open(true);
  ASSERT_TRUE(Choose("删除名片"));
  // Button 1 is "确认". It is tapped directly so that the test can go back before the main loop
  // handles the reply.
  ShownAlert()->tapButton(1);  // sends; the reply waits for the loop
  screen->leftSideMenuButtonPressed();
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(nav->topViewController(), list);
  EXPECT_EQ(Alert(), (std::pair<std::string, std::string>{"", "删除成功"}));
  ASSERT_TRUE(TapAlertButton("确定"));
  EXPECT_EQ(nav->topViewController(), list);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// This entry asks no question first. A reply without Info still raises an alert with an empty
// message, while a failed request raises none.
TEST_F(CardManageDetailTest, CancelShareSendsAtOnceAndShowsTheInfo) {
  Open();
  const std::vector<std::pair<std::string, std::string>> replies = {{R"({"Info":"已取消分享"})", "已取消分享"},
                                                                    {R"({"Result":1})", ""}};
  for (const auto& [reply, message] : replies) {
    Answer("CancelCardshare", reply);
    const size_t before = fake.requestCount();
    ASSERT_TRUE(Choose("取消分享"));
    ASSERT_TRUE(AwaitRequests(before + 1));
    auto form = Request(before);
    EXPECT_EQ(form["method"], "CancelCardshare");
    // The ids are sent as the text of a JSON array, even for a single card.
    EXPECT_EQ(form["cardIds"], "[12]");
    EXPECT_EQ(Alert(), (std::pair<std::string, std::string>{"", message}));
    // Also proves that an alert was there in the second round, where the expected texts are both
    // empty.
    ASSERT_TRUE(TapAlertButton("确定"));
  }
  Fail("CancelCardshare");
  ASSERT_TRUE(Choose("取消分享"));
  // Four requests in all: the card, the two answered cancels and the failed one.
  ASSERT_TRUE(AwaitRequests(4));
  EXPECT_EQ(ShownAlert(), nullptr);
}

// Does not use Open, which waits for the card's reply; here the reply is held so that the overlay
// is still up when the back button is tapped.
TEST_F(CardManageDetailTest, BackPopsAndHidesTheLoadingOverlay) {
  testsupport::ScriptedReply slow = testsupport::ScriptedReply::Json("{}");
  slow.gate = std::make_shared<testsupport::ReplyGate>();  // held: the card stays loading
  AnswerWith("GetBusinessCardById", slow);
  root = std::make_shared<ui::ViewController>();
  Show(root);
  CardModel card;
  card.Id = 12;
  screen = CardManageDetailViewController::initWithFrame(ui::MainScreenBounds(), card);
  nav->pushViewController(screen, true);
  Settle();
  ASSERT_NE(ui::ProgressHUD::HUDForView(screen->cardDetailView), nullptr);
  ASSERT_TRUE(TapView(*screen->navigationItem().leftBarButtonItems().at(1)->customView));
  EXPECT_EQ(nav->topViewController(), root);
  // The test still owns the popped screen, so its details view can be asked whether the overlay is
  // gone.
  EXPECT_EQ(ui::ProgressHUD::HUDForView(screen->cardDetailView), nullptr);
  // The late reply lands on the screen that left (TearDown waits for it; held,
  // it would wait out its 10 s of real time).
  slow.gate->open();
}

}  // namespace
}  // namespace app
