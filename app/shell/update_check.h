// The update check: each card package screen fetches the release manifest
// and, when the version published in it differs from the application's own
// short version, offers the new release in an alert whose "更新" opens the
// over-the-air install link.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/alert_view.h"
#include "platform/ui/view_controller.h"

namespace app {

// The update alert's tag among the card package's alerts.
inline constexpr int kUpdateAlertTag = -100;

// The version text of a manifest, found by position: root, 1st child (the top
// dictionary), its 2nd (the item list), its 1st (the first item), its 4th
// (the item's metadata), its 4th (the bundle version). nullopt for text that
// does not parse or a root without children; nullopt and the log line "xml
// string format error" when a node along the path has too few children.
std::optional<std::string> PublishedVersion(const std::string& manifestText);

// True when `published` wholly matches "\d{1,100}.\d{0,100}.\d{0,100}" (the
// dots match any character) and is not the same text as `appVersion`.
bool IsOfferedVersion(const std::string& published, const std::string& appVersion);

// The application's "CFBundleShortVersionString" ("" when missing).
std::string ApplicationShortVersion();

// "itms-services://?action=download-manifest&url=" followed by the manifest's
// address as it is.
std::string UpdateInstallLink();

// Reads a fetched manifest: shows the update alert (tag kUpdateAlertTag,
// delegate `delegate`) when it offers a new version; the alert holds
// `keepAlive` while it exists. Answers whether it showed.
bool CheckManifest(const std::string& manifestText, std::weak_ptr<platform::ui::AlertViewDelegate> delegate,
                   std::shared_ptr<void> keepAlive = nullptr);

// Fetches the manifest and checks it on arrival. The reply, and then the
// alert, keep `screen` (the alert's delegate) alive, so a screen that left
// its stack meanwhile still shows and answers the alert. A failed fetch is
// ignored.
template <class Screen>
void StartUpdateCheck(const std::shared_ptr<Screen>& screen);

// The update alert's answer: "更新" (button 1) opens the install link.
void AnswerUpdateAlert(int buttonIndex);

// ---- implementation ----
void FetchManifest(std::shared_ptr<void> keepAlive, std::weak_ptr<platform::ui::AlertViewDelegate> delegate);

template <class Screen>
void StartUpdateCheck(const std::shared_ptr<Screen>& screen) {
  std::shared_ptr<platform::ui::AlertViewDelegate> delegate = screen;
  FetchManifest(screen, delegate);
}

}  // namespace app
