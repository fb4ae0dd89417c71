// The kit's account and password rules and the summary of a
// synchronisation result.
//
// The rules answer the kit text's key of the first rule that fails; the
// checks that show that text in an alert are built on them once the
// platform has alerts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kit {

// nullopt when the account passes, else the key of the failure:
// "Email is empty", "Email format error".
std::optional<std::string> AccountProblem(const std::optional<std::string>& account);
// "Password is empty", "password at least six chars" (5 characters or
// fewer), "wrong password char" (no run of 6 to 15 allowed characters
// between word boundaries).
std::optional<std::string> PasswordProblem(const std::optional<std::string>& password);
// The old, then the new password's problem; then "The changed password
// can't be the same as old" when they are equal.
std::optional<std::string> PasswordChangeProblem(const std::optional<std::string>& oldPassword,
                                                 const std::optional<std::string>& newPassword);

namespace globalFunction {

// YES when an e-mail address appears somewhere in the text.
bool checkMailAccount(const std::string& text);

// "Synchronize Done" for 0; otherwise "Synchronize Failed" and a line for
// each group of failure flags set: 6 download, 24 upload, 64 image
// download, 32 image upload (kit texts, joined by line feeds).
std::string getSyncResultString(int32_t flags);

}  // namespace globalFunction
}  // namespace kit
