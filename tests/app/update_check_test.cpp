// The update check: the version found by position in the manifest, the
// pattern and the comparison with the bundle's version, the alert and the
// install link, and replies that are no manifest at all.
#include <gtest/gtest.h>

#include <fstream>

#include "app/local/card_package_view_controller.h"
#include "app/shell/system_setting_view_controller.h"
#include "app/shell/update_check.h"
#include "platform/foundation/bundle.h"
#include "platform/ui/alert_view.h"
#include "tests/app/app_launch_fixture.h"

namespace apptest {
namespace {

namespace ui = platform::ui;

// Null when no popup is visible and also when the visible one is not an alert.
std::shared_ptr<ui::AlertView> VisibleAlert() {
  return std::dynamic_pointer_cast<ui::AlertView>(ui::PopupView::visiblePopup());
}

class UpdateCheckTest : public AppLaunchTest {
 protected:
  // The bundles lie in this test's home, so the path to them is cleared before the base class
  // cleans up.
  void TearDown() override {
    platform::SetMainBundlePath({});
    AppLaunchTest::TearDown();
  }
  // A main bundle whose short version is `version`.
  void UseBundleVersion(const std::string& version) {
    // Each call gets a folder of its own, bundle-0, bundle-1 and so on, so no earlier Info.json is
    // overwritten.
    const auto bundle = home / ("bundle-" + std::to_string(bundles_++));
    std::filesystem::create_directories(bundle);
    // The raw strings close around the version: for 1.2.0 the file reads
    // {"CFBundleShortVersionString": "1.2.0"}. The unnamed stream closes the file before the path
    // is set.
    std::ofstream(bundle / "Info.json") << R"({"CFBundleShortVersionString": ")" << version << R"("})";
    platform::SetMainBundlePath(bundle);
  }
  int bundles_ = 0;
};

TEST_F(UpdateCheckTest, OffersOnlyAPublishedVersionThatMatchesAndDiffers) {
  struct Case {
    const char* published;
    const char* bundle;
    bool offered;
  };
  const Case kCases[] = {
      {"1.2.0", "1.2.0", false}, {"1.2.0", "1.2", true},      {"1.1.0", "1.2.0", true},
      {"1.10.3", "1.2.0", true}, {"1.2", "1.2.0", true},      {"123", "1.2.0", true},
      {"2.0b", "1.2.0", true},   {"1x2y3", "1.2.0", true},    {"", "1.2.0", false},
      {"12", "1.2.0", false},    {"1.2.3.4", "1.2.0", false}, {"1.2.0 ", "1.2.0", false},
      {"v1.2.0", "1.0", false},  {"a.2.0", "1.0", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.published) + " / " + c.bundle);
    UseBundleVersion(c.bundle);
    // Makes sure the new bundle is in effect, as the expected offer depends on its version.
    EXPECT_EQ(app::ApplicationShortVersion(), c.bundle);
    EXPECT_EQ(app::CheckManifest(ManifestWithVersion(c.published), {}), c.offered);
    Settle();
    EXPECT_EQ(VisibleAlert() != nullptr, c.offered);
    // Removes this case's alert, which would otherwise still be visible in the next case.
    ui::PopupView::resetAll();
  }
}

TEST_F(UpdateCheckTest, WalksTheTreeByPosition) {
  struct Case {
    const char* name;
    std::string manifest;
    std::optional<std::string> version;
    bool formatError;
  };
  const std::string plain = ManifestWithVersion("2.0.0");
  std::string cdata = plain;
  // Swaps the five characters of the version for a character data section holding a different
  // version, so the result shows which text was read.
  cdata.replace(cdata.find("2.0.0"), 5, "<![CDATA[2.0.1]]>");
  std::string comment = plain;  // a comment before the version shifts it: the key is taken
  // Replacing zero characters inserts the comment in front of the key.
  comment.replace(comment.find("<key>bundle-version</key>"), 0, "<!-- v -->");
  // Failures come in two kinds. A tree that parses but lacks the expected depth gives no version
  // and logs the format error, as the HTML page does; text that is not XML, or a root without
  // children, gives no version and logs nothing. The entity case does reach the version's place,
  // so it yields an empty string rather than no version.
  const Case kCases[] = {
      {"published layout", plain, "2.0.0", false},
      {"character data as text", cdata, "2.0.1", false},
      {"a comment counts as a child", comment, "bundle-version", false},
      {"too shallow", "<plist><dict><key>items</key></dict></plist>", std::nullopt, true},
      {"metadata too short", "<plist><dict><key>items</key><array><dict><key>a</key><string>b</string><key>m</key>"
                             "<dict><key>v</key></dict></dict></array></dict></plist>",
       std::nullopt, true},
      {"root without children", "<plist/>", std::nullopt, false},
      {"not XML", "version 2.0.0", std::nullopt, false},
      {"HTML error page", "<html><body><h1>500 Internal Server Error</h1></body></html>", std::nullopt, true},
      {"entity is not expanded", "<!DOCTYPE p [<!ENTITY v \"9.9.9\">]><plist><dict><key>items</key><array><dict>"
                                 "<key>a</key><array/><key>m</key><dict><key>a</key><string>b</string>"
                                 "<key>v</key><string>&v;</string></dict></dict></array></dict></plist>",
       "", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The log is emptied in each round so that a format error from an earlier case is not taken
    // for this one's.
    platform::ClearDebugLog();
    EXPECT_EQ(app::PublishedVersion(c.manifest), c.version);
    EXPECT_EQ(platform::DebugLogContains("xml string format error"), c.formatError);
  }
}

TEST_F(UpdateCheckTest, AlertTextsAndTheInstallLink) {
  // A default reply, unlike a queued one, also answers the second check made further down.
  fake.setDefaultReply(testsupport::ScriptedReply::WithType(200, "text/xml", ManifestWithVersion("1.2.0")));
  Launch();
  auto alert = VisibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "Velmora");
  EXPECT_EQ(alert->message, "有新版本了，是否更新？");
  EXPECT_EQ(alert->tag(), app::kUpdateAlertTag);
  ASSERT_EQ(alert->numberOfButtons(), 2);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "更新");
  Tap("取消");
  EXPECT_TRUE(ui::Application::shared().openedURLs().empty());

  // A new package screen checks again; "更新" opens the link with the address unchanged.
  auto again = std::make_shared<app::CardPackageViewController>();
  Centre()->setViewControllers({again});
  Settle();
  Tap("更新");
  // The list holds a single link, so of the two alerts only the one answered with "更新" opened
  // anything.
  EXPECT_EQ(ui::Application::shared().openedURLs(),
            (std::vector<std::string>{"itms-services://?action=download-manifest&url=" + manifestURL}));
}

TEST_F(UpdateCheckTest, RepliesThatAreNoManifestAreIgnored) {
  struct Case {
    const char* name;
    testsupport::ScriptedReply reply;
  };
  const Case kCases[] = {
      {"HTML page with status 500",
       testsupport::ScriptedReply::WithType(500, "text/html", "<html><body>Internal Server Error</body></html>")},
      {"plain text", testsupport::ScriptedReply::WithType(200, "text/plain", "no manifest here")},
      {"empty", testsupport::ScriptedReply::WithType(200, "", "")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fake.setDefaultReply(c.reply);
    Launch();
    // One request for each launch; the fake is cleared at the end of the round, so the expected
    // count stays at 1.
    EXPECT_EQ(ManifestRequests(), 1u);
    EXPECT_FALSE(VisibleAlert());
    // Takes the launched screens out of the window before the next round launches again.
    delegate->window->setRootViewController(nullptr);
    fake.clear();
  }
}

TEST_F(UpdateCheckTest, AClosedPortIsIgnored) {
  int port;
  {
    // The fake service lives only in this scope: it supplies a port number and has stopped
    // listening by the time the address is used.
    testsupport::FakeCardService closed;
    port = closed.port();
  }
  platform::UserDefaults::standard().setString("http://127.0.0.1:" + std::to_string(port) + "/manifest.plist",
                                               app::kUpdateManifestURLKey);
  Launch();
  EXPECT_FALSE(VisibleAlert());
  // The failed check leaves the package screen alone in the centre.
  EXPECT_EQ(Centre()->viewControllers().size(), 1u);
}

TEST_F(UpdateCheckTest, AReplyAfterThePackageLeftStillShowsAndAnswersTheAlert) {
  auto reply = testsupport::ScriptedReply::WithType(200, "text/xml", ManifestWithVersion("3.0.0"));
  // The gate keeps the manifest back while the package screen is being replaced, so the reply is
  // sure to come afterwards.
  reply.gate = std::make_shared<testsupport::ReplyGate>();
  fake.setDefaultReply(reply);
  delegate = std::make_shared<app::AppDelegate>();
  ui::Application::shared().launch(delegate);
  // A weak pointer watches the package screen without keeping it alive.
  std::weak_ptr<ui::ViewController> first = Centre()->viewControllers()[0];
  // Another screen replaces the package before the reply arrives.
  Centre()->setViewControllers({std::make_shared<app::SystemSettingViewController>()});
  reply.gate->open();
  Settle();
  auto alert = VisibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_FALSE(first.expired());  // held until the alert has gone
  Tap("更新");
  EXPECT_EQ(ui::Application::shared().openedURLs().size(), 1u);
  Settle();
  // The test's own pointer to the alert has to go as well before the package screen can be
  // expected to be released.
  alert.reset();
  EXPECT_TRUE(first.expired());
}

}  // namespace
}  // namespace apptest
