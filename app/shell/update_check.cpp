/*
 * Finds out whether the published manifest names another version than the running app and, if so,
 * offers the update. FetchManifest gets the text, CheckManifest reads and compares the version and
 * shows the alert, and AnswerUpdateAlert opens the install link once the alert's delegate passes
 * on the chosen button. A failed fetch or an unreadable manifest ends without any message to the
 * user.
 */
#include "app/shell/update_check.h"

#include "app/data/card_service_settings.h"
#include "app/data/other_http_request_service.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/regex.h"
#include "platform/foundation/xml_tree.h"
#include "platform/ui/application.h"

namespace app {

namespace ui = platform::ui;

namespace {

// The path from the root: which child (from 0) each step takes.
constexpr size_t kManifestPath[] = {0, 1, 0, 3, 3};

}  // namespace

// Walks by position, not by key: the root's child 0, then that node's child 1, then 0, 3 and 3.
// Each step needs more children than its index, so a 3 needs at least four. A manifest with its
// entries in another order would yield a different text.
std::optional<std::string> PublishedVersion(const std::string& manifestText) {
  auto doc = platform::XmlDocument::Parse(manifestText);
  if (!doc || doc->rootElement().childCount() == 0) return std::nullopt;
  const platform::XmlNode* node = &doc->rootElement();
  for (size_t child : kManifestPath) {
    if (node->childCount() <= child) {
      platform::DebugLog("xml string format error");
      return std::nullopt;
    }
    node = node->childAtIndex(child);
  }
  // The node points into `doc`, so the text has to be copied out before the document is destroyed
  // on return.
  return node->stringValue();
}

bool IsOfferedVersion(const std::string& published, const std::string& appVersion) {
  // As published: the dots are not escaped.
  static const std::optional<platform::Regex> pattern = platform::Regex::Compile("\\d{1,100}.\\d{0,100}.\\d{0,100}");
  // Versions are compared as texts, not ranked: with the app at 1.2.0, a published 1.2.0 is not
  // offered and 1.3.0 is. If the pattern does not compile, nothing is offered.
  return pattern && pattern->matches(published) && published != appVersion;
}

std::string ApplicationShortVersion() {
  const platform::Value value = platform::Bundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString");
  const std::string* text = value.asString();
  // A missing or non-text entry gives "", which differs from every version the pattern accepts.
  return text ? *text : "";
}

std::string UpdateInstallLink() { return "itms-services://?action=download-manifest&url=" + UpdateManifestURL(); }

bool CheckManifest(const std::string& manifestText, std::weak_ptr<ui::AlertViewDelegate> delegate,
                   std::shared_ptr<void> keepAlive) {
  const std::string appVersion = ApplicationShortVersion();
  const std::optional<std::string> published = PublishedVersion(manifestText);
  if (!published || !IsOfferedVersion(*published, appVersion)) return false;
  auto alert = std::make_shared<ui::AlertView>("Velmora", "有新版本了，是否更新？", std::move(delegate), "取消",
                                               std::vector<std::string>{"更新"});
  alert->setTag(kUpdateAlertTag);
  // The alert gets its delegate only as a weak pointer; tying keepAlive to the alert lets the
  // owner live until the user answers.
  if (keepAlive) alert->setAssociatedValue("keepAlive", std::move(keepAlive));
  alert->show();
  return true;
}

void FetchManifest(std::shared_ptr<void> keepAlive, std::weak_ptr<ui::AlertViewDelegate> delegate) {
  OtherHttpRequestService service;
  service.getPlistVersion(
      [keepAlive = std::move(keepAlive), delegate = std::move(delegate)](const std::string& text) {
        CheckManifest(text, delegate, keepAlive);
      },
      [](const std::string&) {});
}

void AnswerUpdateAlert(int buttonIndex) {
  // Button 0 is "取消" and 1 is "更新", in the order CheckManifest passes them; other indexes do
  // nothing.
  if (buttonIndex == 1) ui::Application::shared().openURL(UpdateInstallLink());
}

}  // namespace app
