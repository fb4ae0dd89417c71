// The kit's account checks that tell the user what is wrong in an alert.
//
// Class operations of `globalFunction` (a namespace here). They show alerts
// and belong on the main thread.
#pragma once

#include <optional>
#include <string>

namespace kit::globalFunction {

// An alert titled with the kit text "Hint", the text as its message and one
// cancel button "Cancel" that only closes it. Nothing for an empty text.
void showErrorMessage(const std::string& text);

// YES when the rule passes; otherwise the failure's kit text is shown with
// showErrorMessage and the answer is NO (see kit_account_checks.h).
bool checkAccount(const std::optional<std::string>& account);
bool checkPassword(const std::optional<std::string>& password);
bool checkPasswordChange4OldPassword(const std::optional<std::string>& oldPassword,
                                     const std::optional<std::string>& newPassword);
// The account, then (only when it passes) the password.
bool checkAccountPassword(const std::optional<std::string>& account, const std::optional<std::string>& password);

}  // namespace kit::globalFunction
