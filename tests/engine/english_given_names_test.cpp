/*
 * Checks the shape of the list that EnglishGivenNames returns (over 100 entries, three letters or
 * more, only a to z, no duplicates) and then a few sample words that must or must not be in it.
 */
#include "engine/fields/second_pass/english_given_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

TEST(EnglishGivenNames, LowerCaseLettersEachOnce) {
  const auto& names = EnglishGivenNames();
  ASSERT_GT(names.size(), 100u);
  std::set<std::string> seen;
  for (const std::string& name : names) {
    EXPECT_GE(name.size(), 3u) << name;
    for (const char c : name) EXPECT_TRUE(c >= 'a' && c <= 'z') << name;
    EXPECT_TRUE(seen.insert(name).second) << name << " twice";
  }
}

TEST(EnglishGivenNames, MenAndWomenAndShortForms) {
  struct Case {
    const char* name;
    bool listed;
  };
  const Case kCases[] = {{"henry", true}, {"grace", true}, {"vince", true}, {"andy", true},
                         {"wang", false}, {"manager", false}, {"", false}};
  const auto& names = EnglishGivenNames();
  for (const Case& c : kCases) {
    bool found = false;
    // Whole words are compared, so the empty case would be found only if the list held an empty
    // entry.
    for (const std::string& name : names) found = found || name == c.name;
    EXPECT_EQ(found, c.listed) << c.name;
  }
}

}  // namespace
}  // namespace engine
