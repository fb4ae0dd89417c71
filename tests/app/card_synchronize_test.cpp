/*
 * Runs the upload screen against the fake card service and a local store with three cards not yet
 * uploaded. A test ticks rows, picks an entry from the menu and then checks the items sent, the
 * cards still unsent and the alert. Uploading needs a stored login, and a scripted reply must be
 * queued before the upload is chosen. An accepted reply marks the cards in the store at once, but
 * the rows change only when its alert is closed.
 */
#include "app/local/card_synchronize_view_controller.h"

#include <gtest/gtest.h>

#include "app/shell/login_defaults.h"
#include "app/shell/pop_login_view_controller.h"
#include "app/shell/wifi_setting.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/json.h"
#include "tests/app/card_sync_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;
using testsupport::ScriptedReply;

// "Result" 1 is what marks the cards as uploaded; the refusals in these tests carry 0.
constexpr const char* kAccepted = R"({"Code":0,"Info":"同步成功","Result":1})";

class CardSynchronizeTest : public apptest::CardSyncTest {
 protected:
  // The order of insertion is the order of the rows: 王伟 is 0, 李娜 is 1 and 张敏 is 2. Just one card
  // has a landline and one has no picture, so both kinds of record can be sent.
  void SetUp() override {
    CardSyncTest::SetUp();
    AddCard("王伟", "1700000000001", "021-5555");
    AddCard("李娜");  // typed in by hand: no picture
    AddCard("张敏", "1700000000003");
  }
  // The "items" list of the upload request `index`.
  nlohmann::json SentItems(size_t index) {
    std::vector<testsupport::RecordedRequest> requests = fake.requests();
    // A missing request, another path or unreadable JSON gives a null value, so the caller's check
    // fails instead of the test reading past the end.
    if (index >= requests.size() || requests[index].path != "/CardServiceJaxrs/token/SyncCardInfo") return nullptr;
    return platform::ParseJson(requests[index].form.at("items")).value_or(nullptr);
  }
  static std::vector<std::string> Names(const nlohmann::json& items) {
    std::vector<std::string> names;
    for (const nlohmann::json& item : items) names.push_back(item.value("Name", ""));
    return names;
  }
};

TEST_F(CardSynchronizeTest, ListsTheCardsNotYetUploadedUnticked) {
  // Marked before the screen opens, because the list is read at that point. The rows close up, so
  // 张敏 is row 1 here.
  DBOperation().UpdateCardShard({cards["李娜"]});
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, bool>>{{"王伟", false}, {"张敏", false}}));
  EXPECT_EQ(screen->isSelectedDic, (std::map<int, bool>{{0, false}, {1, false}}));
  EXPECT_FALSE(ui::FindViewsByTitle("名片同步").empty());
  auto first = std::dynamic_pointer_cast<CardPackageTableViewCell>(screen->tableView->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->cardImageView.lock()->image(), nullptr);
  EXPECT_EQ(first->titleLabel.lock()->text(), "王伟的职位");
  EXPECT_EQ(first->companyLabel.lock()->text(), "王伟公司");
}

TEST_F(CardSynchronizeTest, TapsTickAndUntickAndSelectAllTicksEveryRow) {
  Open();
  ASSERT_TRUE(TapRow(2));
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, bool>>{{"王伟", false}, {"李娜", false}, {"张敏", true}}));
  ASSERT_TRUE(TapRow(2));
  ASSERT_TRUE(TapRow(1));
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, bool>>{{"王伟", false}, {"李娜", true}, {"张敏", false}}));
  // 李娜 is already ticked, which shows that this entry sets the ticks and does not flip them.
  ASSERT_TRUE(ChooseMenu("全选"));
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, bool>>{{"王伟", true}, {"李娜", true}, {"张敏", true}}));
  EXPECT_EQ(fake.requestCount(), 0u);
}

TEST_F(CardSynchronizeTest, UploadsTheTickedCardsInRowOrderAndMarksThem) {
  // The stored id is read as a number, so "007" is sent as "7".
  LoginDefaults::store("wang", "007");
  fake.enqueue(ScriptedReply::Json(kAccepted));
  Open();
  // The last row is ticked first, yet the items must go out in row order.
  ASSERT_TRUE(TapRow(2));
  ASSERT_TRUE(TapRow(0));
  ASSERT_TRUE(TapRow(1));
  ASSERT_TRUE(TapRow(1));  // unticked again
  ASSERT_TRUE(ChooseMenu("同步"));
  ASSERT_TRUE(AwaitRequests(1));

  nlohmann::json items = SentItems(0);
  ASSERT_TRUE(items.is_array());
  EXPECT_EQ(Names(items), (std::vector<std::string>{"王伟", "张敏"}));
  const nlohmann::json& wang = items[0];
  EXPECT_EQ(wang["Position"], "王伟的职位");
  EXPECT_EQ(wang["CompanyName"], "王伟公司");
  EXPECT_EQ(wang["Mobilphone"], "13800138000");
  EXPECT_EQ(wang["Telephone"], "021-5555");
  EXPECT_EQ(wang["Fax"], "");
  EXPECT_EQ(wang["Email"], "");
  EXPECT_EQ(wang["Address"], "上海市王伟路");
  EXPECT_EQ(wang["Remark"], "备注王伟");
  EXPECT_EQ(wang["Createuser"], "7");
  EXPECT_EQ(wang["Maintenanceuser"], "7");
  EXPECT_EQ(wang["State"], "1");
  EXPECT_EQ(wang["GroupName"], "");
  // The picture, encoded again as JPEG, in Base64 ("+" sent as "%2B").
  std::string base64 = wang["Base64Image"].get<std::string>();
  // Undoes the replacement before decoding. The search goes on from the same position, as the "+"
  // just written cannot match again.
  for (size_t at = base64.find("%2B"); at != std::string::npos; at = base64.find("%2B", at)) base64.replace(at, 3, "+");
  std::optional<std::vector<uint8_t>> jpeg = platform::Base64Decode(base64);
  ASSERT_TRUE(jpeg.has_value());
  platform::ImageRef picture = platform::DecodeImage(*jpeg);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(platform::SniffImageFormat(jpeg->data(), jpeg->size()), platform::ImageFormat::kJpeg);
  // The fixture's pictures are 40 pixels wide, so the upload keeps the size.
  EXPECT_EQ(picture->pixelWidth(), 40);

  std::shared_ptr<ui::AlertView> alert = ShownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->message, "同步成功");
  EXPECT_EQ(AlertButtons(*alert), std::vector<std::string>{"确定"});
  // The store is already updated while the alert is still open, although the table goes on showing
  // three rows.
  EXPECT_EQ(UnsentNames(), std::vector<std::string>{"李娜"});
  // The list is read again when the alert goes.
  EXPECT_EQ(Rows().size(), 3u);
  ASSERT_TRUE(TapAlertButton("确定"));
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, bool>>{{"李娜", false}}));
  EXPECT_EQ(screen->isSelectedDic, (std::map<int, bool>{{0, false}}));
}

// A card without a picture or a landline sends both fields as empty texts; the keys are not left
// out.
TEST_F(CardSynchronizeTest, ACardTypedByHandIsSentWithAnEmptyPicture) {
  LoginDefaults::store("wang", "42");
  fake.enqueue(ScriptedReply::Json(kAccepted));
  Open();
  ASSERT_TRUE(TapRow(1));
  ASSERT_TRUE(ChooseMenu("同步"));
  ASSERT_TRUE(AwaitRequests(1));
  nlohmann::json items = SentItems(0);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]["Name"], "李娜");
  EXPECT_EQ(items[0]["Base64Image"], "");
  EXPECT_EQ(items[0]["Telephone"], "");
  EXPECT_EQ(items[0]["Createuser"], "42");
}

// The cards to mark are those that were in the request. Row 0 is sent, and by the time of the
// reply only row 2 is ticked. Marking by the ticks of that moment would mark 张敏, who was never
// uploaded, and leave 王伟 to be sent twice.
TEST_F(CardSynchronizeTest, MarksTheCardsSentEvenWhenTicksChangeWhileWaiting) {
  LoginDefaults::store("wang", "42");
  ScriptedReply reply = ScriptedReply::Json(kAccepted);
  reply.gate = std::make_shared<testsupport::ReplyGate>();
  fake.enqueue(reply);
  Open();
  ASSERT_TRUE(TapRow(0));
  ASSERT_TRUE(ChooseMenu("同步"));
  // Waits until the request has reached the service, while the gate still holds back the reply.
  ASSERT_TRUE(fake.waitForRequests(1, 10));
  ASSERT_TRUE(TapRow(0));  // unticked
  ASSERT_TRUE(TapRow(2));  // ticked
  reply.gate->open();
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(UnsentNames(), (std::vector<std::string>{"李娜", "张敏"}));
}

// A refusal shows the service's own text, and a reply that is not JSON shows an empty message. The
// tick survives both, so the second case uploads again without another tap.
TEST_F(CardSynchronizeTest, RefusedOrUnreadableRepliesShowTheAlertAndMarkNothing) {
  struct Case {
    ScriptedReply reply;
    const char* message;
  };
  const Case kCases[] = {
      {ScriptedReply::Json(R"({"Code":1,"Info":"服务器忙","Result":0})"), "服务器忙"},
      {ScriptedReply::WithType(200, "text/html", "<html>busy</html>"), ""},
  };
  LoginDefaults::store("wang", "42");
  Open();
  ASSERT_TRUE(TapRow(0));
  size_t sent = 0;
  for (const Case& c : kCases) {
    fake.enqueue(c.reply);
    ASSERT_TRUE(ChooseMenu("同步"));
    ASSERT_TRUE(AwaitRequests(++sent));
    std::shared_ptr<ui::AlertView> alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, c.message);
    // The tag stands for an accepted upload, so a refusal must not carry it.
    EXPECT_NE(alert->tag(), kUploadAcceptedAlertTag);
    ASSERT_TRUE(TapAlertButton("确定"));
    EXPECT_EQ(UnsentNames().size(), 3u);
    EXPECT_EQ(Rows().front(), std::make_pair(std::string("王伟"), true));
  }
}

TEST_F(CardSynchronizeTest, AFailedRequestShowsNothingAndMarksNothing) {
  LoginDefaults::store("wang", "42");
  // Nothing listens on this port, so the connection fails and no reply of any kind comes back.
  platform::UserDefaults::standard().setString(
      "http://127.0.0.1:" + std::to_string(testsupport::FakeCardService::ClosedPort()) + "/CardServiceJaxrs/token/",
      kCardServiceBaseURLKey);
  Open();
  ASSERT_TRUE(TapRow(0));
  ASSERT_TRUE(ChooseMenu("同步"));
  // The fake service never sees this request, so the test waits for the transport to become idle
  // instead of counting requests.
  ASSERT_TRUE(RunUntil([] { return HttpTransport::shared().activeCount() == 0; }));
  Settle();
  EXPECT_EQ(ShownAlert(), nullptr);
  EXPECT_EQ(UnsentNames().size(), 3u);
}

// An empty list is still sent and accepted, and it must not be taken to mean all cards: the three
// stay unsent.
TEST_F(CardSynchronizeTest, NothingTickedSendsAnEmptyListAndMarksNothing) {
  LoginDefaults::store("wang", "42");
  fake.enqueue(ScriptedReply::Json(kAccepted));
  Open();
  ASSERT_TRUE(ChooseMenu("同步"));
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(fake.requests().at(0).form.at("items"), "[]");
  ASSERT_TRUE(TapAlertButton("确定"));
  EXPECT_EQ(UnsentNames().size(), 3u);
  EXPECT_EQ(Rows().size(), 3u);
}

// With the setting at "1", mobile data and no network both stop the upload with a notice. A
// setting of "0" or one never stored lets it through, whatever the network.
TEST_F(CardSynchronizeTest, TheWifiRuleStopsUploadsOffWifiOnlyWhenSet) {
  struct Case {
    const char* wifi;  // nullptr: never set
    const char* network;
    bool notice;
  };
  const Case kCases[] = {
      {"1", "wwan", true}, {"1", "none", true}, {"1", "wifi", false},
      {"0", "wwan", false}, {nullptr, "none", false},
  };
  LoginDefaults::store("wang", "42");
  // The replies refuse the upload, so no card is marked and each case starts from the same list.
  fake.setDefaultReply(ScriptedReply::Json(R"({"Info":"no","Result":0})"));
  Open();
  size_t sent = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.wifi ? c.wifi : "unset") + " " + c.network);
    if (c.wifi) {
      SetWifiOnlyUpload(std::string(c.wifi) == "1");
    } else {
      // Removes the key, since a stored "0" is a different case from a setting that was never
      // made.
      platform::UserDefaults::standard().removeObjectForKey(kWifiSettingKey);
    }
    setenv("CARD_NETWORK", c.network, 1);
    ASSERT_TRUE(ChooseMenu("同步"));
    if (c.notice) {
      std::shared_ptr<ui::AlertView> alert = ShownAlert();
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->title, "提示");
      EXPECT_EQ(alert->message, "您设置只在WIFI环境下进行数据同步");
      EXPECT_EQ(AlertButtons(*alert), std::vector<std::string>{"OK"});
      ASSERT_TRUE(TapAlertButton("OK"));
      // The count must not have moved, as the notice takes the place of the request.
      EXPECT_EQ(fake.requestCount(), sent);
    } else {
      ASSERT_TRUE(AwaitRequests(++sent));
      ASSERT_TRUE(TapAlertButton("确定"));
    }
  }
}

// Logging in does not resume the upload that led to it. The user has to choose it again, and the
// cards stay unsent until then.
TEST_F(CardSynchronizeTest, NobodyLoggedInOffersTheLoginAndDoesNotRetry) {
  // Meant for the login, which is the first request this test sends.
  fake.enqueue(ScriptedReply::Json(
      R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":42}})"));
  Open();
  ASSERT_TRUE(TapRow(0));
  ASSERT_TRUE(ChooseMenu("同步"));
  std::shared_ptr<ui::AlertView> prompt = ShownAlert();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->title, "友情提示");
  EXPECT_EQ(fake.requestCount(), 0u);
  ASSERT_TRUE(TapAlertButton("前往"));
  auto pop = std::dynamic_pointer_cast<PopLoginViewController>(nav->presentedViewController());
  ASSERT_NE(pop, nullptr);
  ASSERT_TRUE(TypeInto(*pop->userNameTextField, "wang"));
  ASSERT_TRUE(TypeInto(*pop->userPasswordTextField, "pw"));
  ASSERT_TRUE(Tap("登录"));
  ASSERT_TRUE(AwaitRequests(1));
  ASSERT_NE(ShownAlert(), nullptr);
  EXPECT_EQ(ShownAlert()->title, "登陆成功");
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  // Leaves time for an upload to start by itself, so that the count of one means something.
  Settle(2);
  EXPECT_EQ(fake.requestCount(), 1u);  // the Login only
  EXPECT_EQ(UnsentNames().size(), 3u);
}

// Choosing an entry, pressing the button and tapping outside must each clear `isPopup`. If one did
// not, the next press would close a menu that is no longer there.
TEST_F(CardSynchronizeTest, OneTapReopensTheMenuAfterAChoiceOrATapOutside) {
  Open();
  ASSERT_TRUE(ChooseMenu("全选"));
  EXPECT_FALSE(screen->isPopup);
  auto sort = screen->navigationItem().rightBarButtonItems().at(1)->customView;
  ASSERT_TRUE(TapView(*sort));
  EXPECT_TRUE(screen->isPopup);
  EXPECT_FALSE(ui::FindViewsByTitle("同步").empty());
  // The button closes it again; a tap outside it does too.
  ASSERT_TRUE(TapView(*sort));
  EXPECT_FALSE(screen->isPopup);
  EXPECT_TRUE(ui::FindViewsByTitle("全选").empty());
  ASSERT_TRUE(TapView(*sort));
  ASSERT_TRUE(ui::TapAt({40, 500}));
  Settle();
  EXPECT_FALSE(screen->isPopup);
  ASSERT_TRUE(TapView(*sort));
  EXPECT_TRUE(screen->isPopup);
}

// Marking must not depend on the screen: the reply still updates the store, but no alert appears
// for a screen that is gone.
TEST_F(CardSynchronizeTest, AReplyAfterTheScreenWasReplacedStillMarksTheSentCards) {
  LoginDefaults::store("wang", "42");
  ScriptedReply reply = ScriptedReply::Json(kAccepted);
  reply.gate = std::make_shared<testsupport::ReplyGate>();
  fake.enqueue(reply);
  std::weak_ptr<CardSynchronizeViewController> weak;
  Open();
  weak = screen;
  ASSERT_TRUE(TapRow(1));
  ASSERT_TRUE(ChooseMenu("同步"));
  // The navigation stack and the fixture both hold the screen, so both must let go of it. The weak
  // pointer then shows that the waiting request does not keep it alive either.
  nav->setViewControllers({std::make_shared<ui::ViewController>()});
  screen.reset();
  Settle();
  reply.gate->open();
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(UnsentNames(), (std::vector<std::string>{"王伟", "张敏"}));
  EXPECT_EQ(ShownAlert(), nullptr);
  EXPECT_TRUE(weak.expired());
}

// Without a layout to load, the screen has to supply a table of its own, with rows 100 points
// high, and that table must list and tick like the usual one.
TEST_F(CardSynchronizeTest, WithoutItsLayoutTheScreenStillListsAndTicks) {
  platform::SetMainBundlePath(home);  // a bundle without layouts
  Open();
  // The bare bundle is in place only while the screen opens.
  platform::SetMainBundlePath({});
  ASSERT_NE(screen->tableView, nullptr);
  EXPECT_EQ(screen->tableView->rowHeight, 100);
  ASSERT_TRUE(TapRow(1));
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, bool>>{{"王伟", false}, {"李娜", true}, {"张敏", false}}));
}

}  // namespace
}  // namespace app
