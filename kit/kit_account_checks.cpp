// Account and password rules, and the synchronisation summary.
#include "kit/kit_account_checks.h"

#include "kit/kit_resources.h"
#include "kit/text_compare.h"
#include "platform/foundation/regex.h"

namespace kit {

namespace {

// True when the pattern matches anywhere in the text, not only the whole of it. A pattern that
// does not compile counts as no match, so the rule built on it fails instead of passing.
bool Searches(const char* pattern, const std::string& text) {
  std::optional<platform::Regex> regex = platform::Regex::Compile(pattern);
  return regex && regex->search(text);
}

}  // namespace

std::optional<std::string> AccountProblem(const std::optional<std::string>& account) {
  if (!account || account->empty()) return "Email is empty";
  if (!globalFunction::checkMailAccount(*account)) return "Email format error";
  return std::nullopt;
}

std::optional<std::string> PasswordProblem(const std::optional<std::string>& password) {
  if (!password || password->empty()) return "Password is empty";
  if (Utf16Length(*password) <= 5) return "password at least six chars";
  // Word boundaries enforce the upper limit: 16 letters in a row have no boundary inside them, so
  // no run of 6 to 15 can end there and the password is refused.
  if (Searches(R"(\b([a-zA-Z0-9%_.+\-]{6,15})\b)", *password)) return std::nullopt;
  return "wrong password char";
}

std::optional<std::string> PasswordChangeProblem(const std::optional<std::string>& oldPassword,
                                                 const std::optional<std::string>& newPassword) {
  if (auto problem = PasswordProblem(oldPassword)) return problem;
  if (auto problem = PasswordProblem(newPassword)) return problem;
  // Both optionals hold a text here, because PasswordProblem reports a missing one and the
  // function has already returned.
  if (*oldPassword == *newPassword) return "The changed password can't be the same as old";
  return std::nullopt;
}

namespace globalFunction {

bool checkMailAccount(const std::string& text) {
  return Searches(R"(\b([a-zA-Z0-9%_.+\-]+)@([a-zA-Z0-9.\-]+?\.[a-zA-Z]{2,6})\b)", text);
}

std::string getSyncResultString(int32_t flags) {
  if (flags == 0) return RecognizeText("Synchronize Done");
  std::string text = RecognizeText("Synchronize Failed");
  const struct {
    int32_t mask;
    const char* key;
  } kLines[] = {{6, "fail to download server data"}, {24, "fail to upload data"}, {64, "Image Download Fail"},
                {32, "Image Upload Fail"}};
  // One set bit of a mask is enough, and a group adds its line once: flags 2, 4 and 6 all give the
  // single download line. Lines follow the table's order, so 96 lists the image download before
  // the image upload. A bit outside the masks, such as 1, leaves only the heading.
  for (const auto& line : kLines) {
    if (flags & line.mask) text += "\n" + RecognizeText(line.key);
  }
  return text;
}

}  // namespace globalFunction
}  // namespace kit
