/*
 * Checks compiling, matching, searching, counting and replacing with Regex. A refused pattern
 * gives an empty optional and a message, so the tests check the result of Compile before using it
 * where a failure is plausible.
 */
#include "platform/foundation/regex.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RegexTest, FirstMatchGivesTheWholeMatchAndItsGroups) {
  auto re = Regex::Compile("([0-9]{4})年([0-9]{1,2})月([0-9]{1,2})日");
  ASSERT_TRUE(re.has_value());
  auto m = re->firstMatch("创建于2015年3月7日下午");
  ASSERT_TRUE(m.has_value());
  // Index 0 is the whole match and the groups follow from 1 in the order of their parentheses.
  EXPECT_EQ(m->groups, (std::vector<std::string>{"2015年3月7日", "2015", "3", "7"}));
  EXPECT_EQ(m->start, 9u);  // three CJK characters of three bytes
  EXPECT_FALSE(re->firstMatch("2015/3/7").has_value());
}

TEST(RegexTest, WholeMatchSearchAndCase) {
  struct Case {
    const char* pattern;
    bool ci;
    const char* text;
    bool matches, found;
  };
  // matches must cover the whole text, while search accepts a match anywhere: the "tel " prefix
  // fails the first and passes the second.
  const Case kCases[] = {
      {"1[0-9]{10}", false, "13800138000", true, true},
      {"1[0-9]{10}", false, "tel 13800138000", false, true},
      {"[a-z]+@[a-z]+\\.com", true, "Wang@Example.COM", true, true},
      {"[a-z]+@[a-z]+\\.com", false, "Wang@Example.COM", false, false},
      {"(a)|(b)", false, "b", true, true},
  };
  for (const Case& c : kCases) {
    auto re = Regex::Compile(c.pattern, c.ci);
    ASSERT_TRUE(re.has_value()) << c.pattern;
    EXPECT_EQ(re->matches(c.text), c.matches) << c.pattern << " " << c.text;
    EXPECT_EQ(re->search(c.text), c.found) << c.pattern << " " << c.text;
  }
  auto alt = Regex::Compile("(a)|(b)");
  // The group that took no part stays as an empty string, so (b) keeps index 2.
  EXPECT_EQ(alt->firstMatch("b")->groups, (std::vector<std::string>{"b", "", "b"}));
}

TEST(RegexTest, AllMatchesAndReplace) {
  auto re = Regex::Compile("[0-9]+");
  EXPECT_EQ(re->numberOfMatches("a1b22c333"), 3u);
  // $0 stands for the whole match, so 22 becomes <22>.
  EXPECT_EQ(re->replaceAll("a1b22c333", "<$0>"), "a<1>b<22>c<333>");
  EXPECT_EQ(re->allMatches("x").size(), 0u);
}

TEST(RegexTest, InvalidPatternIsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(Regex::Compile("([0-9]", false, &error).has_value());
  // rfind from position 0 tests for a prefix, leaving the rest of the message free.
  EXPECT_EQ(error.rfind("invalid pattern", 0), 0u);
}

}  // namespace
}  // namespace platform
