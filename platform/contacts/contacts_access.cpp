// Access to the contacts: the status and the request.
#include <cstdlib>
#include <string>

#include "platform/contacts/address_book.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/atomic_file.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/worker_thread.h"

namespace platform {
namespace {

constexpr char kGrantText[] = "granted\n";

std::filesystem::path GrantFile() { return LibraryDirectory() / "ContactsAccess"; }

bool DeniedBySetting() {
  const char* setting = std::getenv("CARD_CONTACTS_ACCESS");
  return setting && std::string(setting) == "denied";
}

// Only the file's presence counts, not its text; deleting it turns the status back to not
// determined.
bool GrantRemembered() {
  std::error_code ec;
  return std::filesystem::is_regular_file(GrantFile(), ec);
}

}  // namespace

ABAuthorizationStatus AddressBook::authorizationStatus() {
  // Checked first, so the setting overrides a grant already remembered.
  if (DeniedBySetting()) return ABAuthorizationStatus::kDenied;
  return GrantRemembered() ? ABAuthorizationStatus::kAuthorized : ABAuthorizationStatus::kNotDetermined;
}

void AddressBook::requestAccess(std::function<void(bool granted)> completion) {
  // The callback is moved into the task, which keeps it alive until the worker thread has run it.
  WorkerThread::Start("contacts-access", 0.5, [completion = std::move(completion)] {
    bool granted = !DeniedBySetting();
    // The file is written only for a first grant. The size leaves out the string's closing zero,
    // so 8 of the array's 9 bytes are written.
    if (granted && !GrantRemembered() &&
        !WriteFileAtomically(GrantFile().string(), kGrantText, sizeof(kGrantText) - 1, {0600, false})) {
      DebugLog("contacts: the access grant cannot be remembered");
    }
    if (completion) completion(granted);
  });
}

}  // namespace platform
