/*
 * Checks that the list of common name words is well formed and holds the whole list of English
 * given names.
 */
#include "engine/fields/second_pass/common_name_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/fields/second_pass/english_given_names.h"

namespace engine {
namespace {

TEST(CommonNameWords, LowerCaseLettersEachOnceGivenNamesAmongThem) {
  const auto& words = CommonNameWords();
  std::set<std::string> seen;
  for (const std::string& word : words) {
    EXPECT_GE(word.size(), 2u) << word;
    for (const char c : word) EXPECT_TRUE(c >= 'a' && c <= 'z') << word;
    EXPECT_TRUE(seen.insert(word).second) << word << " twice";
  }
  for (const std::string& given : EnglishGivenNames()) EXPECT_EQ(seen.count(given), 1u) << given;
  // Strictly more, so the list must add words of its own beyond the given names.
  EXPECT_GT(words.size(), EnglishGivenNames().size());
}

}  // namespace
}  // namespace engine
