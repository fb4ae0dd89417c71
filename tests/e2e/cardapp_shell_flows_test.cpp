// The application's start-up, side menu and card package flows as cardapp
// scripts (tests/e2e/cardapp_scripts/), run on a home with two groups and
// three cards, against a fake server that publishes the release manifest.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/data/card_service_settings.h"
#include "app/data/db_operation.h"
#include "card_build_paths.h"
#include "cli/lib/cardapp_run.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/application.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/popup_view.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/window.h"
#include "tests/e2e/app_run_reset.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/support/fake_card_service.h"

namespace {

namespace fs = std::filesystem;

// Runs the start-up, menu, card and group scripts in-process, a fresh home for each test. SetUp
// stores the manifest address, has the fake server publish a version and fills the database before
// the launch, because the app reads them during the run. RunScript then launches the app on that
// home and returns its exit status. The tests look at the pictures, the dumped text, the server's
// request count or the database, which they open again after pointing the process back at the
// home. Some rely on the exit status alone.
class CardappShellFlowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::FreshTestDirectory("cardapp_flows");
    home = dir / "home";
    platform::SetHomeDirectory(home);
    platform::UserDefaults::standard().setString(fake.origin() + "/manifest.plist", app::kUpdateManifestURLKey);
    Publish("1.0.0");
    app::DBOperation db;
    db.InsertGroup("客户");
    db.InsertGroup("同事");
    // Zoe and 王伟 carry gid 1 and 张强 gid 0, so a filter on group 1 keeps two of the three, as
    // SortAndFilter expects. Two cards share 2015-02-28 and Zoe's day is later, which gives a sort
    // by date both a tie and a difference.
    AddCard("Zoe", "2015-03-02", 1);
    AddCard("张强", "2015-02-28", 0);
    AddCard("王伟", "2015-02-28", 1);
    platform::MainLoop::main().reset();
  }
  void TearDown() override {
    // The app run is reset while its home still exists; only then is the home unset and the
    // directory deleted.
    testsupport::ResetAfterAppRun();
    platform::SetHomeDirectory({});
    fs::remove_all(dir);
  }
  void Publish(const std::string& version) {
    // This is the default reply, so it does not depend on the path asked for, and a later call
    // replaces the version. The version goes into the XML unescaped and must hold no markup
    // characters.
    fake.setDefaultReply(testsupport::ScriptedReply::WithType(
        200, "text/xml",
        "<plist><dict><key>items</key><array><dict><key>assets</key><array/><key>metadata</key><dict>"
        "<key>bundle-identifier</key><string>x</string><key>bundle-version</key><string>" +
            version + "</string></dict></dict></array></dict></plist>"));
  }
  static void AddCard(const std::string& name, const std::string& day, std::int64_t gid) {
    app::DBCard card;
    card.name = name;
    card.create_time = day;
    card.gid = gid;
    app::DBOperation().InsertCard(card);
  }
  // Runs tests/e2e/cardapp_scripts/NAME.txt; its exit status.
  int RunScript(const std::string& name) {
    const fs::path script = fs::path(CARD_SOURCE_DIR) / "tests/e2e/cardapp_scripts" / (name + ".txt");
    // The steps come from the file given with --script, so standard input is left empty.
    std::istringstream in;
    out.str("");
    err.str("");
    return cardapp::RunCardapp({"--home", home.string(), "--script", script.string(), "--shots", (dir / "shots").string()},
                               in, out, err);
  }
  std::vector<std::string> StoredGroups() {
    // The home is process-wide, so it is set again to make the query read this test's database
    // whatever the run left behind.
    platform::SetHomeDirectory(home);
    std::vector<std::string> names;
    for (const auto& g : app::DBOperation().QueryGroup()) names.push_back(g.name.value_or(""));
    return names;
  }

  fs::path dir, home;
  testsupport::FakeCardService fake;
  std::ostringstream out, err;
};

TEST_F(CardappShellFlowsTest, Launch) {
  ASSERT_EQ(RunScript("launch"), cardapp::kExitDone) << err.str();
  EXPECT_TRUE(fs::exists(dir / "shots" / "launch.png"));
  // Asserted before the first request is read; a plain launch asks for the manifest once and for
  // nothing else.
  ASSERT_EQ(fake.requestCount(), 1u);
  EXPECT_EQ(fake.requests()[0].path, "/manifest.plist");
}

TEST_F(CardappShellFlowsTest, SideMenu) {
  ASSERT_EQ(RunScript("side-menu"), cardapp::kExitDone) << err.str();
  EXPECT_TRUE(fs::exists(dir / "shots" / "side-menu.png"));
  EXPECT_EQ(fake.requestCount(), 2u);  // the package at launch and the one chosen again
}

TEST_F(CardappShellFlowsTest, SortAndFilter) {
  ASSERT_EQ(RunScript("sort-and-filter"), cardapp::kExitDone) << err.str();
  // The dump after the group filter: the group's two cards, not the other.
  const std::string dump = out.str();
  // The names are searched with their quotes, so a longer text that merely contains one does not
  // match.
  EXPECT_NE(dump.find("\"Zoe\""), std::string::npos);
  EXPECT_NE(dump.find("\"王伟\""), std::string::npos);
  EXPECT_EQ(dump.find("\"张强\""), std::string::npos);
}

TEST_F(CardappShellFlowsTest, GroupActions) {
  ASSERT_EQ(RunScript("group-actions"), cardapp::kExitDone) << err.str();
  // Checked in the database as well as on the screen: 同事 must be gone from both, while 客户 stays
  // stored.
  EXPECT_EQ(StoredGroups(), (std::vector<std::string>{"客户"}));
  EXPECT_EQ(out.str().find("\"同事\""), std::string::npos);
}

// The script carries the checks itself: a step that fails ends the run with another status, and
// `err` then names the line.
TEST_F(CardappShellFlowsTest, Detail) { EXPECT_EQ(RunScript("detail"), cardapp::kExitDone) << err.str(); }

// The shutter's photo runs through the kit's screens to the result screen;
// the script steps wait for the camera thread that reads the photo.
TEST_F(CardappShellFlowsTest, CameraToResult) {
  // The photo must be in place before the run starts. copy_file does not create missing
  // directories, so Camera is made first.
  fs::create_directories(home / "Camera");
  fs::copy_file(fs::path(CARD_SOURCE_DIR) / "samples/card-1.jpg", home / "Camera/card-1.jpg");
  EXPECT_EQ(RunScript("camera-to-result"), cardapp::kExitDone) << err.str();
}

TEST_F(CardappShellFlowsTest, AddCard) { EXPECT_EQ(RunScript("add-card"), cardapp::kExitDone) << err.str(); }

TEST_F(CardappShellFlowsTest, AddGroup) {
  ASSERT_EQ(RunScript("add-group"), cardapp::kExitDone) << err.str();
  // The whole list is compared, so the new group must come last and the two old ones must keep
  // their order.
  EXPECT_EQ(StoredGroups(), (std::vector<std::string>{"客户", "同事", "供应商"}));
}

TEST_F(CardappShellFlowsTest, DetailEdit) {
  ASSERT_EQ(RunScript("detail-edit"), cardapp::kExitDone) << err.str();
  platform::SetHomeDirectory(home);
  bool found = false;
  // The |= keeps an earlier match when later cards differ, so the position of the edited card does
  // not matter.
  for (const auto& card : app::DBOperation().getCardList()) found |= card.name == "王伟强";
  EXPECT_TRUE(found);
}

TEST_F(CardappShellFlowsTest, UpdateOffer) {
  // Has to precede the run: it replaces the 1.0.0 that SetUp published, so the app finds the newer
  // version.
  Publish("1.1.0");
  ASSERT_EQ(RunScript("update"), cardapp::kExitDone) << err.str();
  // The closing newline pins the end of the address, so anything appended to the manifest's URL
  // would fail the check.
  EXPECT_NE(out.str().find("opened itms-services://?action=download-manifest&url=" + fake.origin() + "/manifest.plist\n"),
            std::string::npos)
      << out.str();
}

}  // namespace
