/*
 * Checks how the text of a login answer is read into a LoginReply. Each row gives one body and the
 * four fields expected from it. Bodies that are not JSON, or not an object, must come back as a
 * plain refusal like any other.
 */
#include "app/shell/login_reply.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LoginReplyTest, AcceptsOnlyAPositiveResultWithANameAndA32BitId) {
  struct Case {
    const char* text;
    bool accepted;
    // The info text is kept for refusals too, while name and id stay empty unless the reply is
    // accepted.
    const char* info;
    const char* name;
    const char* id;
  };
  // Only Result has to be positive; a UserID of -5 passes. An id may be a number or a text, and
  // the text "007" is kept as written. Fractions, booleans, null, a leading space and 4294967296,
  // which is beyond 32 bits, are refused.
  const Case kCases[] = {
      {R"({"exceptionInfo":{"Result":1,"Info":"ok"},"loginInfo":{"LoginName":"wang","UserID":42}})", true, "ok",
       "wang", "42"},
      {R"({"exceptionInfo":{"Result":2},"loginInfo":{"LoginName":"wang","UserID":"007"}})", true, "", "wang", "007"},
      {R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":-5}})", true, "", "wang", "-5"},
      {R"({"exceptionInfo":{"Result":0,"Info":"密码错误"},"loginInfo":{"LoginName":"wang","UserID":42}})", false,
       "密码错误", "", ""},
      {R"({"exceptionInfo":{"Info":"no result"},"loginInfo":{"LoginName":"wang","UserID":42}})", false, "no result",
       "", ""},
      {R"({"exceptionInfo":{"Result":1},"loginInfo":{"UserID":42}})", false, "", "", ""},
      {R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang"}})", false, "", "", ""},
      {R"({"exceptionInfo":{"Result":1}})", false, "", "", ""},
      {R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":null}})", false, "", "", ""},
      {R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":42.5}})", false, "", "", ""},
      {R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":4294967296}})", false, "", "",
       ""},
      {R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":true}})", false, "", "", ""},
      {R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"wang","UserID":" 42"}})", false, "", "", ""},
      {"not json", false, "", "", ""},
      {"", false, "", "", ""},
      {"[1,2]", false, "", "", ""},
  };
  for (const Case& c : kCases) {
    LoginReply reply = ReadLoginReply(c.text);
    EXPECT_EQ(reply.accepted, c.accepted) << c.text;
    EXPECT_EQ(reply.info, c.info) << c.text;
    EXPECT_EQ(reply.loginName, c.name) << c.text;
    EXPECT_EQ(reply.userIdText, c.id) << c.text;
  }
}

}  // namespace
}  // namespace app
