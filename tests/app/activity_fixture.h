// A fixture for the activity list and editor: the application screen
// fixture in Asia/Shanghai with the clock fixed, the fake card service
// answering each method from a table the test fills (methods without an
// entry get "{}"), and a host screen holding an ActivityManageView on the
// navigation stack.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/service/activity_manage_view.h"
#include "app/service/create_activity_view_controller.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/json.h"
#include "tests/app/app_screen_fixture.h"

namespace apptest {

// 2015-03-10 12:00:00 in Asia/Shanghai.
inline constexpr double kActivityNow = 1425960000;
inline constexpr const char* kActivityNowText = "2015-03-10 12:00:00";

inline constexpr const char* kThreeTypes =
    R"([{"Id":3,"Name":"电话拜访","Closevalue":1},{"Id":5,"Name":"上门拜访"},{"Id":8,"Name":"商务宴请"}])";

class ActivityTest : public AppScreenTest {
 protected:
  void SetUp() override {
    AppScreenTest::SetUp();
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    oldTz_ = tz ? tz : "";
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    platform::SetDefaultTimeZone("Asia/Shanghai");
    platform::SetFixedNow(kActivityNow);
    replies_ = std::make_shared<Replies>();
    fake.setHandler([replies = replies_](const testsupport::RecordedRequest& request) {
      std::string method = request.path.substr(request.path.rfind('/') + 1);
      std::lock_guard<std::mutex> lock(replies->mutex);
      auto it = replies->byMethod.find(method);
      return it == replies->byMethod.end() ? testsupport::ScriptedReply::Json("{}") : it->second;
    });
  }
  void TearDown() override {
    AppScreenTest::TearDown();
    platform::SetFixedNow(std::nullopt);
    platform::SetDefaultTimeZone("");
    if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

  // The reply of `method` from now on.
  void Answer(const std::string& method, const std::string& body) {
    AnswerWith(method, testsupport::ScriptedReply::Json(body));
  }
  void AnswerWith(const std::string& method, testsupport::ScriptedReply reply) {
    std::lock_guard<std::mutex> lock(replies_->mutex);
    replies_->byMethod[method] = std::move(reply);
  }
  // `method` fails: the connection closes without a reply.
  void Fail(const std::string& method) {
    testsupport::ScriptedReply reply;
    reply.closeWithoutReply = true;
    AnswerWith(method, reply);
  }

  // The "contivity" of request `index` as JSON (null when it is not JSON).
  nlohmann::json Contivity(size_t index) {
    return platform::ParseJson(Request(index)["contivity"]).value_or(nlohmann::json());
  }

  // A host screen showing the list over its view, on the navigation stack.
  void ShowHost() {
    host = std::make_shared<ui::ViewController>();
    Show(host);
    list = app::ActivityManageView::initWithFrame(platform::MakeRect(0, 64, 320, 504));
    list->parentViewController = host;
    host->view()->addSubview(list);
  }

  // A new-activity editor for card 12 pushed on the stack (as the card
  // management screen makes it); waits for its type request.
  void PushNewEditor() {
    size_t before = fake.requestCount();
    if (!nav) ShowHost();
    editor = app::CreateActivityViewController::initWithNibName("CreateActivityViewController", nullptr);
    editor->contactactivity.Id = 0;
    editor->contactactivity.Cardid = 12;
    nav->pushViewController(editor, true);
    ASSERT_TRUE(AwaitRequests(before + 1));
  }

  // The editor on top of the stack (nullptr when another screen is).
  std::shared_ptr<app::CreateActivityViewController> TopEditor() {
    return std::dynamic_pointer_cast<app::CreateActivityViewController>(nav->topViewController());
  }

  std::shared_ptr<ui::ViewController> host;
  std::shared_ptr<app::ActivityManageView> list;
  std::shared_ptr<app::CreateActivityViewController> editor;

 private:
  struct Replies {
    std::mutex mutex;
    std::map<std::string, testsupport::ScriptedReply> byMethod;
  };
  std::shared_ptr<Replies> replies_;
  std::string oldTz_;
  bool hadTz_ = false;
};

}  // namespace apptest
