// What a reply of the card service's "Login" means for the login screens.
#pragma once

#include <string>
#include <string_view>

namespace app {

struct LoginReply {
  // True when the service accepted the login and named the user well enough
  // to keep: Result 1 or more, a "LoginName", and a "UserID" that is a whole
  // decimal number within 32 bits (a JSON integer, or a text of digits).
  bool accepted = false;
  // The reply's Info ("" when absent), shown when the login failed.
  std::string info;
  // When accepted: the login name, and the user id as text (a number's
  // decimal text, a text as given).
  std::string loginName;
  std::string userIdText;
};

// Reads the reply text; anything that is not such a reply is a failed login.
LoginReply ReadLoginReply(std::string_view replyText);

}  // namespace app
