// The login prompt and the pop-up login, from a screen on a navigation stack
// that asks before its action.
#include "app/shell/login_prompt.h"

#include <gtest/gtest.h>

#include "app/shell/login_defaults.h"
#include "app/shell/pop_login_view_controller.h"
#include "platform/foundation/image_codec.h"
#include "platform/ui/screen_picture.h"
#include "tests/app/app_screen_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;
using testsupport::ScriptedReply;

// The smallest reply that logs in: a positive Result, a name and an id.
constexpr const char* kLoginAccepted =
    R"({"exceptionInfo":{"Result":1,"Info":"ok"},"loginInfo":{"LoginName":"wang","UserID":42}})";

// Puts a plain screen on the navigation stack and asks from it as a real screen would. Tests go
// through Ask, the alert's "前往" button and the pop-up, then look at followUps, the stored login
// and what is still presented.
class LoginPromptTest : public apptest::AppScreenTest {
 protected:
  void SetUp() override {
    AppScreenTest::SetUp();
    screen = std::make_shared<ui::ViewController>();
    Show(screen);
  }
  // Asks as a screen does before its action; the follow-up counts its runs.
  bool Ask() {
    return isUserLogin(*screen, [this] { ++followUps; }, &userid);
  }
  // Null when nothing is presented and also when the presented screen is of another type.
  std::shared_ptr<PopLoginViewController> Pop() {
    return std::dynamic_pointer_cast<PopLoginViewController>(nav->presentedViewController());
  }
  // Opens the pop-up through the prompt.
  std::shared_ptr<PopLoginViewController> OpenPop() {
    // Works only while nobody is logged in; otherwise Ask answers true and no prompt appears.
    // Callers check the result for null, because the expectations here do not stop the test.
    EXPECT_FALSE(Ask());
    Settle();
    EXPECT_TRUE(TapAlertButton("前往"));
    return Pop();
  }
  // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  void LogIn(PopLoginViewController& pop) {
    ASSERT_TRUE(TypeInto(*pop.userNameTextField, "wang"));
    ASSERT_TRUE(TypeInto(*pop.userPasswordTextField, "secret"));
    ASSERT_TRUE(TapView(*FindViewsByTitleIn("登录")));
  }
  // Gives the first view with the title, or null when there is none.
  static ui::ViewRef FindViewsByTitleIn(const std::string& title) {
    std::vector<ui::ViewRef> found = ui::FindViewsByTitle(title);
    return found.empty() ? nullptr : found.front();
  }

  std::shared_ptr<ui::ViewController> screen;
  int followUps = 0;
  // Starts at a value no test stores, so an id written by isUserLogin can be told from the initial
  // one.
  std::int32_t userid = -1;
};

// The id comes back as a number, so the stored "007" gives 7.
TEST_F(LoginPromptTest, LoggedInAnswersYesWithTheId) {
  LoginDefaults::store("wang", "007");
  EXPECT_TRUE(Ask());
  EXPECT_EQ(userid, 7);
  EXPECT_EQ(ShownAlert(), nullptr);
}

TEST_F(LoginPromptTest, NobodyLoggedInShowsThePromptAndSendsNothing) {
  struct Case {
    const char* name;
    const char* id;
  };
  // Neither key, only one, and an id that is not a number.
  const Case kCases[] = {{nullptr, nullptr}, {"wang", nullptr}, {nullptr, "42"}, {"wang", "(null)"}};
  for (const Case& c : kCases) {
    // Each row starts with neither key, so only what it names is stored.
    LoginDefaults::clear();
    if (c.name) platform::UserDefaults::standard().setString(c.name, kLoginUserNameKey);
    if (c.id) platform::UserDefaults::standard().setString(c.id, kLoginUserIdKey);
    EXPECT_FALSE(Ask());
    Settle();
    std::shared_ptr<ui::AlertView> alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "友情提示");
    EXPECT_EQ(alert->message, "用户未登录,请先前往登录页面");
    EXPECT_EQ(AlertButtons(*alert), (std::vector<std::string>{"取消", "前往"}));
    EXPECT_EQ(alert->tag(), kLoginPromptAlertTag);
    // "取消" only closes it.
    EXPECT_TRUE(TapAlertButton("取消"));
    EXPECT_EQ(ShownAlert(), nullptr);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
  }
  // Checked once after the loop, so it covers all four rows: neither asking nor cancelling may
  // send a request or run the follow-up.
  EXPECT_EQ(fake.requestCount(), 0u);
  EXPECT_EQ(followUps, 0);
}

TEST_F(LoginPromptTest, GoPresentsThePopUpWithTheFormWhateverIsStored) {
  // An id alone does not count as a login, so the prompt must still come up and lead to the empty
  // form.
  platform::UserDefaults::standard().setString("42", kLoginUserIdKey);  // an id without a name
  std::shared_ptr<PopLoginViewController> pop = OpenPop();
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(pop->userPasswordTextField->secureTextEntry);
  EXPECT_EQ(pop->userNameTextField->keyboardType, ui::KeyboardType::kASCIICapable);
  EXPECT_FALSE(ui::FindViewsByTitle("用户账号：").empty());
  EXPECT_FALSE(ui::FindViewsByTitle("登陆密码：").empty());
  EXPECT_FALSE(ui::FindViewsByTitle("用户登录").empty()) << ui::ScreenDump();
  // The stored id must not bring up a "退出" button either.
  EXPECT_TRUE(ui::FindViewsByTitle("退出").empty());
}

TEST_F(LoginPromptTest, SuccessStoresShowsLoginSuccessDismissesAndFollowsUp) {
  // Queued before the login is sent, so that the server has its answer ready when the request
  // arrives.
  fake.enqueue(ScriptedReply::Json(kLoginAccepted));
  std::shared_ptr<PopLoginViewController> pop = OpenPop();
  ASSERT_NE(pop, nullptr);
  LogIn(*pop);
  ASSERT_TRUE(AwaitRequests(1));

  testsupport::RecordedRequest request = fake.requests().at(0);
  EXPECT_EQ(request.path, "/CardServiceJaxrs/token/Login");
  // Compares the whole form, so an extra field fails the test just as a missing or changed one
  // does.
  EXPECT_EQ(request.form, (std::map<std::string, std::string>{
                              {"userName", "wang"}, {"password", "secret"}, {"deviceType", "3"},
                              {"clientIp", "127.0.0.1"}}));
  std::shared_ptr<ui::AlertView> alert = ShownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "登陆成功");
  EXPECT_EQ(alert->message, "");
  EXPECT_EQ(AlertButtons(*alert), std::vector<std::string>{"确定"});
  // The pop-up is gone and the follow-up has run while the alert is still up: neither waits for a
  // tap on "确定".
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_FALSE(ui::IsKeyboardShown());
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(LoginDefaults::userName(), "wang");
  // The reply carries UserID as the number 42, and it is stored as text.
  EXPECT_EQ(LoginDefaults::userIdText(), "42");
  // The password is kept nowhere.
  std::vector<uint8_t> bytes;
  // Searches the raw bytes of the defaults file, so the password would be found under whatever key
  // it was written.
  ASSERT_TRUE(platform::ReadFileBytes(platform::UserDefaults::standard().filePath(), &bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("secret"), std::string::npos);
}

TEST_F(LoginPromptTest, RefusedOrUnusableRepliesShowLoginFailedAndStay) {
  // In order: a Result of 0, an accepted Result without a UserID, and one without a LoginName. All
  // three end in the same alert, which does not show the server's Info text.
  const char* kReplies[] = {
      R"({"exceptionInfo":{"Result":0,"Info":"密码错误"}})",
      R"({"exceptionInfo":{"Result":1,"Info":"ok"},"loginInfo":{"LoginName":"wang"}})",
      R"({"exceptionInfo":{"Result":1,"Info":"ok"},"loginInfo":{"UserID":42}})",
  };
  std::shared_ptr<PopLoginViewController> pop = OpenPop();
  ASSERT_NE(pop, nullptr);
  // The fake server's count runs on across the replies, so the loop waits for 1, 2 and then 3
  // requests in all.
  size_t sent = 0;
  for (const char* reply : kReplies) {
    fake.enqueue(ScriptedReply::Json(reply));
    LogIn(*pop);
    ASSERT_TRUE(AwaitRequests(++sent));
    std::shared_ptr<ui::AlertView> alert = ShownAlert();
    ASSERT_NE(alert, nullptr) << reply;
    EXPECT_EQ(alert->title, "登陆失败");
    EXPECT_EQ(alert->message, "");
    EXPECT_EQ(AlertButtons(*alert), std::vector<std::string>{"确定"});
    EXPECT_TRUE(TapAlertButton("确定"));
    // It must be the very same pop-up, not a new one presented in its place.
    EXPECT_EQ(Pop(), pop);
    // Empties both fields so that the next round types into a blank form.
    pop->userNameTextField->setText("");
    pop->userPasswordTextField->setText("");
  }
  EXPECT_EQ(followUps, 0);
  EXPECT_FALSE(platform::UserDefaults::standard().hasKey(kLoginUserNameKey));
  EXPECT_FALSE(platform::UserDefaults::standard().hasKey(kLoginUserIdKey));
}

TEST_F(LoginPromptTest, AFailedRequestShowsNothingAndStays) {
  // Points the service at a port nobody listens on, so the request fails without any reply.
  platform::UserDefaults::standard().setString(
      "http://127.0.0.1:" + std::to_string(testsupport::FakeCardService::ClosedPort()) + "/CardServiceJaxrs/token/",
      kCardServiceBaseURLKey);
  std::shared_ptr<PopLoginViewController> pop = OpenPop();
  ASSERT_NE(pop, nullptr);
  LogIn(*pop);
  // The fake server never sees this request, so the test waits for the transport to become idle
  // instead of counting arrivals.
  ASSERT_TRUE(RunUntil([] { return HttpTransport::shared().activeCount() == 0; }));
  Settle();
  EXPECT_EQ(ShownAlert(), nullptr);
  EXPECT_EQ(Pop(), pop);
  EXPECT_EQ(followUps, 0);
  EXPECT_FALSE(LoginDefaults::userIdText().has_value());
}

TEST_F(LoginPromptTest, TheBackButtonDismissesAndRunsNothing) {
  std::shared_ptr<PopLoginViewController> pop = OpenPop();
  ASSERT_NE(pop, nullptr);
  // Item 1 of the toolbar is the back button.
  ASSERT_TRUE(TapView(*pop->toolbar->viewForItemAt(1)));
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(followUps, 0);
  EXPECT_EQ(fake.requestCount(), 0u);
}

TEST_F(LoginPromptTest, AReplyAfterTheBackButtonStillStoresTheLogin) {
  ScriptedReply reply = ScriptedReply::Json(kLoginAccepted);
  // The gate holds the reply back until open() is called, which lets the test leave the pop-up
  // while its request is still under way.
  reply.gate = std::make_shared<testsupport::ReplyGate>();
  fake.enqueue(reply);
  // Watches the pop-up without owning it. The inner block drops the test's own pointer, so the
  // last check sees whether anything else still holds it.
  std::weak_ptr<PopLoginViewController> weak;
  {
    std::shared_ptr<PopLoginViewController> pop = OpenPop();
    ASSERT_NE(pop, nullptr);
    weak = pop;
    LogIn(*pop);
    ASSERT_TRUE(TapView(*pop->toolbar->viewForItemAt(1)));
  }
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  reply.gate->open();
  ASSERT_TRUE(AwaitRequests(1));
  // The login itself is kept although the user left, but the alert and the follow-up belong to the
  // dismissed pop-up and must not appear.
  EXPECT_EQ(LoginDefaults::loggedInUserId(), 42);
  EXPECT_EQ(ShownAlert(), nullptr);
  EXPECT_EQ(followUps, 0);
  // Once the reply is handled, nothing may keep the pop-up alive.
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace app
