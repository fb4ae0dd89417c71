/*
 * Drives the login screen against a fake card service and checks what is displayed, what is sent
 * and what ends up in the user defaults. The stored login decides which of two faces the screen
 * shows: the form without one, the welcome with one. Tests therefore prepare the defaults before
 * opening the screen and queue a reply before tapping the login button. The fixture's helpers open
 * the screen, fill in the form and check the form, the failure alert and the absence of stored
 * keys. The later tests cover logging out, reopening the screen and a reply that arrives after the
 * screen has gone.
 */
#include "app/shell/system_login_view_controller.h"

#include <gtest/gtest.h>

#include "app/shell/login_defaults.h"
#include "platform/foundation/debug_log.h"
#include "tests/app/app_screen_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;
using testsupport::ScriptedReply;

class SystemLoginTest : public apptest::AppScreenTest {
 protected:
  std::shared_ptr<SystemLoginViewController> Open() {
    auto screen = std::make_shared<SystemLoginViewController>();
    Show(screen);
    return screen;
  }
  // A failed ASSERT leaves only this helper, not the calling test, so a missed tap also shows up
  // in the caller's later checks.
  void LogIn(SystemLoginViewController& screen) {
    ASSERT_TRUE(TypeInto(*screen.userNameTextField, "wang"));
    ASSERT_TRUE(TypeInto(*screen.userPasswordTextField, "secret"));
    ASSERT_TRUE(Tap("登录"));
  }
  static bool Showing(const std::string& title) { return !ui::FindViewsByTitle(title).empty(); }
  // The form as at load: both labels, the masked password, the ASCII keyboard.
  static void ExpectForm(const SystemLoginViewController& screen) {
    EXPECT_TRUE(Showing("用户账号："));
    EXPECT_TRUE(Showing("登陆密码："));
    EXPECT_TRUE(Showing("登录"));
    EXPECT_FALSE(Showing("退出"));
    // Stops here on a missing password field, before the next lines dereference it.
    ASSERT_NE(screen.userPasswordTextField, nullptr);
    EXPECT_TRUE(screen.userPasswordTextField->secureTextEntry);
    EXPECT_EQ(screen.userPasswordTextField->keyboardType, ui::KeyboardType::kEmailAddress);
    EXPECT_EQ(screen.userNameTextField->keyboardType, ui::KeyboardType::kASCIICapable);
    // After a logout this also shows that the form does not bring back the name typed earlier.
    EXPECT_EQ(screen.userNameTextField->text(), "");
  }
  // Looks for the keys themselves, so even an empty stored value would count as a leftover.
  void ExpectNothingStored() {
    EXPECT_FALSE(platform::UserDefaults::standard().hasKey(kLoginUserNameKey));
    EXPECT_FALSE(platform::UserDefaults::standard().hasKey(kLoginUserIdKey));
  }
  void ExpectFailureAlert(const std::string& message) {
    std::shared_ptr<ui::AlertView> alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "登陆失败");
    EXPECT_EQ(alert->message, message);
    EXPECT_EQ(AlertButtons(*alert), std::vector<std::string>{"确定"});
  }
};

TEST_F(SystemLoginTest, ShowsTheFormWhenNoUserIdIsStored) {
  std::shared_ptr<SystemLoginViewController> screen = Open();
  ExpectForm(*screen);
  EXPECT_TRUE(Showing("用户登录"));
  EXPECT_EQ(nav->navigationBar()->barTintColor(), platform::BlackColor());
  // The size is asserted because the next line reads the second item, the one with the menu icon.
  ASSERT_EQ(screen->navigationItem().leftBarButtonItems().size(), 2u);
  EXPECT_EQ(screen->navigationItem().leftBarButtonItems()[1]->customView->displayedImageName(), "icon_menu.png");
  EXPECT_EQ(fake.requestCount(), 0u);
}

TEST_F(SystemLoginTest, ALoginStoresTheUserAndSwapsInTheWelcome) {
  // The id arrives as the JSON number 42 and is read back below as the text "42".
  fake.enqueue(ScriptedReply::Json(
      R"({"exceptionInfo":{"Result":1,"Info":"ok"},"loginInfo":{"LoginName":"wang","UserID":42}})"));
  std::shared_ptr<SystemLoginViewController> screen = Open();
  LogIn(*screen);
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(fake.requests().at(0).form.at("userName"), "wang");
  EXPECT_EQ(fake.requests().at(0).form.at("password"), "secret");
  EXPECT_EQ(LoginDefaults::userName(), "wang");
  EXPECT_EQ(LoginDefaults::userIdText(), "42");
  EXPECT_TRUE(Showing("尊敬的wang,您已登录！"));
  EXPECT_TRUE(Showing("退出"));
  EXPECT_FALSE(Showing("登录"));
  EXPECT_EQ(ShownAlert(), nullptr);
  // The password is in no log line.
  for (const std::string& line : platform::DebugLogLines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(SystemLoginTest, FailedLoginsShowTheReasonAndStoreNothing) {
  struct Case {
    const char* reply;
    const char* message;
  };
  // The alert shows the reply's Info in all three cases. The second and third report Result 1 but
  // still fail, one for lack of a UserID and one because "x1" is not a number, so their message is
  // "ok".
  const Case kCases[] = {
      {R"({"exceptionInfo":{"Result":0,"Info":"密码错误"}})", "密码错误"},
      {R"({"exceptionInfo":{"Result":1,"Info":"ok"},"loginInfo":{"LoginName":"wang"}})", "ok"},
      {R"({"exceptionInfo":{"Result":1,"Info":"ok"},"loginInfo":{"LoginName":"wang","UserID":"x1"}})", "ok"},
  };
  std::shared_ptr<SystemLoginViewController> screen = Open();
  // Requests add up over the rounds, so the waits ask for 1, 2 and then 3.
  size_t sent = 0;
  for (const Case& c : kCases) {
    fake.enqueue(ScriptedReply::Json(c.reply));
    LogIn(*screen);
    ASSERT_TRUE(AwaitRequests(++sent));
    ExpectFailureAlert(c.message);
    // The alert is closed in each round so that the next round's check cannot find the old one.
    EXPECT_TRUE(TapAlertButton("确定"));
    ExpectNothingStored();
    EXPECT_TRUE(Showing("登录"));
    // A failed login leaves the form in place, so both fields are emptied for the next round's
    // typing.
    screen->userNameTextField->setText("");
    screen->userPasswordTextField->setText("");
  }
}

TEST_F(SystemLoginTest, AClosedPortShowsTheFailuresMessage) {
  // Replaces the fake service's address before the screen opens, so the login goes to a port where
  // nothing listens.
  platform::UserDefaults::standard().setString(
      "http://127.0.0.1:" + std::to_string(testsupport::FakeCardService::ClosedPort()) + "/CardServiceJaxrs/token/",
      kCardServiceBaseURLKey);
  std::shared_ptr<SystemLoginViewController> screen = Open();
  LogIn(*screen);
  // No server records this request, so the test waits for the transport to have nothing active and
  // then settles to let the failure reach the screen.
  ASSERT_TRUE(RunUntil([] { return HttpTransport::shared().activeCount() == 0; }));
  Settle();
  std::shared_ptr<ui::AlertView> alert = ShownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "登陆失败");
  // The wording comes from the failed connection, so only its presence is checked.
  EXPECT_FALSE(alert->message.empty());
  ExpectNothingStored();
}

TEST_F(SystemLoginTest, LogoutRemovesTheKeysSendsNothingAndRebuildsTheForm) {
  // Storing a login before opening makes the screen start with the welcome instead of the form.
  LoginDefaults::store("wang", "42");
  std::shared_ptr<SystemLoginViewController> screen = Open();
  EXPECT_TRUE(Showing("尊敬的wang,您已登录！"));
  ASSERT_TRUE(Tap("退出"));
  ExpectNothingStored();
  EXPECT_EQ(fake.requestCount(), 0u);
  ExpectForm(*screen);
  // The rebuilt form logs in again.
  fake.enqueue(ScriptedReply::Json(
      R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"li","UserID":"007"}})"));
  // The typed name is "wang" but the reply says "li", and the welcome shows the reply's name. The
  // id "007" comes as text and keeps its leading zeros. This is the first request of the test, as
  // the logout sent none.
  LogIn(*screen);
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(LoginDefaults::userIdText(), "007");
  EXPECT_TRUE(Showing("尊敬的li,您已登录！"));
}

TEST_F(SystemLoginTest, ANewScreenShowsTheWelcomeWhenAUserIdIsStored) {
  LoginDefaults::store("wang", "42");
  // Reloading between storing and opening makes the screen depend on what was really stored.
  platform::UserDefaults::standard().reload();
  Open();
  EXPECT_TRUE(Showing("尊敬的wang,您已登录！"));
  EXPECT_TRUE(Showing("退出"));
  EXPECT_FALSE(Showing("用户账号："));
}

TEST_F(SystemLoginTest, AReplyAfterTheScreenWasReplacedStillStoresTheLogin) {
  ScriptedReply reply = ScriptedReply::Json(
      R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":42}})");
  // The gate holds the reply back until it is opened below. It is set before the reply is queued,
  // and the test keeps a pointer to it.
  reply.gate = std::make_shared<testsupport::ReplyGate>();
  fake.enqueue(reply);
  std::weak_ptr<SystemLoginViewController> weak;
  {
    // The inner scope ends the test's own strong reference, so the weak pointer can show whether
    // anything else still holds the screen.
    std::shared_ptr<SystemLoginViewController> screen = Open();
    weak = screen;
    LogIn(*screen);
    nav->setViewControllers({std::make_shared<ui::ViewController>()});
    Settle();
    EXPECT_FALSE(ui::IsKeyboardShown());
  }
  reply.gate->open();
  ASSERT_TRUE(AwaitRequests(1));
  // The login is stored although its screen was replaced, and the finished request leaves nothing
  // holding that screen.
  EXPECT_EQ(LoginDefaults::loggedInUserId(), 42);
  EXPECT_EQ(ShownAlert(), nullptr);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace app
