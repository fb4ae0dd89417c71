// The reply is read from its text rather than from the mapped User record:
// the record turns 42.5, true or " 42" into a user id, and a login must not
// keep such an id as the identity of later requests.
#include "app/shell/login_reply.h"

#include <optional>

#include "app/data/service_records.h"
#include "app/shell/login_defaults.h"
#include "platform/foundation/json.h"

namespace app {
namespace {

// The user id as text when the value is a whole number within 32 bits.
std::optional<std::string> UserIdText(const nlohmann::json& value) {
  std::string text;
  if (value.is_number_integer()) {
    text = platform::DumpJson(value);
  } else if (value.is_string()) {
    text = value.get<std::string>();
  } else {
    return std::nullopt;
  }
  if (!UserIdFromText(text)) return std::nullopt;
  return text;
}

}  // namespace

LoginReply ReadLoginReply(std::string_view replyText) {
  LoginReply reply;
  const User user = UserFromText(replyText);
  const ExceptionInfo status = user.exceptionInfo.value_or(ExceptionInfo{});
  reply.info = status.Info.value_or("");
  if (status.resultValue() < 1) return reply;
  if (!user.loginInfo || !user.loginInfo->LoginName) return reply;

  std::optional<nlohmann::json> parsed = platform::ParseJson(replyText);
  if (!parsed || !parsed->is_object()) return reply;
  auto info = parsed->find("loginInfo");
  if (info == parsed->end() || !info->is_object()) return reply;
  auto id = info->find("UserID");
  if (id == info->end()) return reply;
  std::optional<std::string> idText = UserIdText(*id);
  if (!idText) return reply;

  reply.accepted = true;
  reply.loginName = *user.loginInfo->LoginName;
  reply.userIdText = *idText;
  return reply;
}

}  // namespace app
