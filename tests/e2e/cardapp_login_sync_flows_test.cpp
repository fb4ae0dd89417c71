// The login, settings and upload flows as cardapp scripts
// (tests/e2e/cardapp_scripts/), run on a home with three local cards whose
// defaults point the card service at a fake one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/data/card_service_settings.h"
#include "app/data/db_operation.h"
#include "app/shell/login_defaults.h"
#include "app/shell/wifi_setting.h"
#include "card_build_paths.h"
#include "cli/lib/cardapp_run.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/json.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/application.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/popup_view.h"
#include "platform/ui/screen_transition.h"
#include "tests/e2e/app_run_reset.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/support/fake_card_service.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

// Drives the login, settings and upload scripts in-process and checks what they leave behind.
// SetUp picks a fresh home first, then writes the service addresses and the cards into it, so the
// later run, given the same home, starts from them. RunScript launches the app on that home and
// afterwards points the process at it again. The tests then compare the requests the fake service
// recorded, the stored defaults and cards, and the text written to `out`. TearDown undoes the
// process-wide state, since other tests may share the process.
class CardappLoginSyncFlowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::FreshTestDirectory("cardapp_login_sync");
    home = dir / "home";
    platform::SetHomeDirectory(home);
    platform::UserDefaults::standard().setString(fake.baseUrl(), app::kCardServiceBaseURLKey);
    platform::UserDefaults::standard().setString(fake.origin() + "/manifest.plist", app::kUpdateManifestURLKey);
    // The login answers as `loginReply` says, the upload accepts, and the
    // release manifest names this version.
    fake.setHandler([this](const RecordedRequest& request) {
      // Paths are matched by their ending, so the token prefix does not matter here. `loginReply`
      // is read when the request arrives, which lets a test change it after SetUp, as
      // SystemLoginRefused does.
      if (request.path.ends_with("/Login")) return ScriptedReply::Json(loginReply);
      if (request.path.ends_with("/SyncCardInfo")) return ScriptedReply::Json(R"({"Info":"同步成功","Result":1})");
      return ScriptedReply::WithType(404, "text/plain", "none");
    });
    // The insertion order matters to UploadAfterThePopUpLogin, which expects the first card sent
    // and the other two left in this order.
    for (const char* name : {"王伟", "李娜", "张敏"}) {
      app::DBCard card;
      card.name = name;
      card.company = std::string(name) + "公司";
      app::DBOperation().InsertCard(card);
    }
    platform::MainLoop::main().reset();
  }
  void TearDown() override {
    // WifiSettingStopsTheUploadOffWifi sets this for the whole process. Clearing it here works
    // even when an assertion ends that test early.
    unsetenv("CARD_NETWORK");
    testsupport::ResetAfterAppRun();
    platform::SetHomeDirectory({});
    // The directory goes last, once the app run is reset and the home no longer points into it.
    fs::remove_all(dir);
  }
  int RunScript(const std::string& name) {
    const fs::path script = fs::path(CARD_SOURCE_DIR) / "tests/e2e/cardapp_scripts" / (name + ".txt");
    std::istringstream in;
    // The streams are members, so text from an earlier run is dropped and the checks see the
    // latest run only.
    out.str("");
    err.str("");
    int status = cardapp::RunCardapp(
        {"--home", home.string(), "--script", script.string(), "--shots", (dir / "shots").string()}, in, out, err);
    platform::SetHomeDirectory(home);
    // The test reads the defaults directly after the run, so they are loaded again to show what is
    // stored in the home.
    platform::UserDefaults::standard().reload();
    return status;
  }
  // The requests to the card service's methods (not the manifest).
  std::vector<RecordedRequest> ServiceRequests() {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& r : fake.requests()) {
      // rfind with position 0 tests for a prefix only, so a request for /manifest.plist is left
      // out.
      if (r.path.rfind("/CardServiceJaxrs/token/", 0) == 0) found.push_back(r);
    }
    return found;
  }
  static std::vector<std::string> Unsent() {
    std::vector<std::string> names;
    // A card without a name counts as an empty string instead of being skipped, so the length
    // still matches the number of unsent cards.
    for (const auto& item : app::DBOperation().getCardListByShard()) names.push_back(item.name.value_or(""));
    return names;
  }

  fs::path dir, home;
  std::string loginReply = R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":42}})";
  testsupport::FakeCardService fake;
  std::ostringstream out, err;
};

TEST_F(CardappLoginSyncFlowsTest, SystemLoginAndLogout) {
  ASSERT_EQ(RunScript("system-login"), cardapp::kExitDone) << err.str();
  std::vector<RecordedRequest> requests = ServiceRequests();
  // Asserted before requests[0] is read. One request for the whole script also means that logging
  // out calls no service method.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/CardServiceJaxrs/token/Login");
  EXPECT_EQ(requests[0].form.at("userName"), "wang");
  EXPECT_EQ(requests[0].form.at("password"), "secret");
  EXPECT_TRUE(fs::exists(dir / "shots" / "system-login-welcome.png"));
  // Logged out again at the end.
  EXPECT_FALSE(platform::UserDefaults::standard().hasKey(app::kLoginUserNameKey));
  EXPECT_FALSE(platform::UserDefaults::standard().hasKey(app::kLoginUserIdKey));
}

TEST_F(CardappLoginSyncFlowsTest, SystemLoginRefused) {
  loginReply = R"({"exceptionInfo":{"Result":0,"Info":"密码错误"}})";
  ASSERT_EQ(RunScript("system-login-refused"), cardapp::kExitDone) << err.str();
  EXPECT_FALSE(app::LoginDefaults::userIdText().has_value());
}

TEST_F(CardappLoginSyncFlowsTest, WifiSettingStopsTheUploadOffWifi) {
  // With a user stored beforehand, a missing login cannot be the reason that no upload request
  // appears.
  app::LoginDefaults::store("wang", "42");
  setenv("CARD_NETWORK", "wwan", 1);
  ASSERT_EQ(RunScript("settings-wifi"), cardapp::kExitDone) << err.str();
  EXPECT_TRUE(app::IsWifiOnlyUpload());
  EXPECT_TRUE(ServiceRequests().empty());
}

TEST_F(CardappLoginSyncFlowsTest, UploadAfterThePopUpLogin) {
  ASSERT_EQ(RunScript("card-sync"), cardapp::kExitDone) << err.str();
  std::vector<RecordedRequest> requests = ServiceRequests();
  // No user is stored in SetUp, so the login has to come first and the upload second.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/CardServiceJaxrs/token/Login");
  EXPECT_EQ(requests[1].path, "/CardServiceJaxrs/token/SyncCardInfo");
  std::optional<nlohmann::json> items = platform::ParseJson(requests[1].form.at("items"));
  // Both a failed parse and a value that is not an array stop here, before the size and the
  // elements are used.
  ASSERT_TRUE(items && items->is_array());
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ((*items)[0]["Name"], "王伟");
  // The 42 is the numeric UserID in `loginReply`, here as text: the upload carries the user who
  // has just logged in.
  EXPECT_EQ((*items)[0]["Createuser"], "42");
  EXPECT_EQ(Unsent(), (std::vector<std::string>{"李娜", "张敏"}));
  // The list read again after the alert: the sent card is gone.
  const std::string dump = out.str();
  // The quotes are part of the search, so the company 王伟公司 would not count as the name 王伟.
  EXPECT_EQ(dump.find("\"王伟\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"李娜\""), std::string::npos);
}

}  // namespace
