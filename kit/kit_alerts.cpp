// The kit's account checks with their alerts.
#include "kit/kit_alerts.h"

#include <memory>

#include "kit/kit_account_checks.h"
#include "kit/kit_resources.h"
#include "platform/ui/alert_view.h"

namespace kit::globalFunction {

namespace {

// Turns a rule's answer into a verdict and, on failure, an alert. The problem is a text key, so it
// goes through RecognizeText before it is shown. The result stays false even if that text is empty
// and showErrorMessage shows nothing.
bool Passes(const std::optional<std::string>& problem) {
  if (!problem) return true;
  showErrorMessage(RecognizeText(*problem));
  return false;
}

}  // namespace

void showErrorMessage(const std::string& text) {
  if (text.empty()) return;
  // The delegate is an empty weak pointer, so nothing is called back when the alert closes.
  auto alert = std::make_shared<platform::ui::AlertView>(RecognizeText("Hint"), text,
                                                         std::weak_ptr<platform::ui::AlertViewDelegate>(),
                                                         RecognizeText("Cancel"));
  alert->show();
}

bool checkAccount(const std::optional<std::string>& account) { return Passes(AccountProblem(account)); }

bool checkPassword(const std::optional<std::string>& password) { return Passes(PasswordProblem(password)); }

bool checkPasswordChange4OldPassword(const std::optional<std::string>& oldPassword,
                                     const std::optional<std::string>& newPassword) {
  return Passes(PasswordChangeProblem(oldPassword, newPassword));
}

bool checkAccountPassword(const std::optional<std::string>& account, const std::optional<std::string>& password) {
  // The short circuit keeps this to one alert: with a bad account the password is not examined at
  // all.
  return checkAccount(account) && checkPassword(password);
}

}  // namespace kit::globalFunction
