/*
 * Covers reading JSON within depth and size limits and writing it back as compact text. Refused
 * text gives an empty result and, where asked for, a reason. The limits are tried with input on
 * both sides of them.
 */
#include "platform/foundation/json.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(JsonTest, ReadsObjectsAndTopLevelFragments) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case kCases[] = {
      {R"({"a": [1, 2, {"b": "c"}]})", true},
      {"12", true},
      {"\"text\"", true},
      {"null", true},
      {"", false},
      {"{", false},
      {"{\"a\":}", false},
      {"[1,2", false},
      {"not json", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ParseJson(c.text).has_value(), c.ok) << c.text;
  }
}

TEST(JsonTest, RefusesNestingPastTheDepthLimit) {
  JsonLimits limits;
  limits.maxDepth = 10;
  // Ten open brackets reach the limit exactly and pass; the eleventh is one too many.
  std::string ok = std::string(10, '[') + std::string(10, ']');
  std::string deep = std::string(11, '[') + std::string(11, ']');
  EXPECT_TRUE(ParseJson(ok, limits).has_value());
  std::string error;
  EXPECT_FALSE(ParseJson(deep, limits, &error).has_value());
  EXPECT_EQ(error, "JSON nested too deeply");
}

TEST(JsonTest, RefusesAMillionOpenBracketsWithoutCrashing) {
  // No limits are passed, so the defaults must stop this. A parser that recursed once per bracket
  // could exhaust the stack before it found the text unfinished.
  std::string huge(1000000, '[');
  EXPECT_FALSE(ParseJson(huge).has_value());
}

TEST(JsonTest, BracketsInsideStringsDoNotCount) {
  JsonLimits limits;
  limits.maxDepth = 2;
  // The real nesting is one object. The escaped quote keeps the string open, so the brackets after
  // it are still text.
  EXPECT_TRUE(ParseJson(R"({"a": "[[[[{{{{\"]]]"})", limits).has_value());
}

TEST(JsonTest, RefusesTextOverTheSizeLimit) {
  JsonLimits limits;
  // The first text is 7 bytes long and fits; the second is 11.
  limits.maxBytes = 8;
  EXPECT_TRUE(ParseJson("[1,2,3]", limits).has_value());
  EXPECT_FALSE(ParseJson("[1,2,3,4,5]", limits).has_value());
}

TEST(JsonTest, DumpWritesCompactTextAndSurvivesInvalidUtf8) {
  nlohmann::json v = {{"name", "王伟"}, {"n", 3}};
  // The library's default object type sorts its keys, so "n" comes out first although "name" was
  // given first.
  EXPECT_EQ(DumpJson(v), R"({"n":3,"name":"王伟"})");
  // The literal is split so that "b" is not read as another hex digit. The stray byte becomes
  // U+FFFD, written EF BF BD, where the library's default dump would throw.
  nlohmann::json bad = std::string("a\xff" "b");
  EXPECT_EQ(DumpJson(bad), "\"a\xef\xbf\xbd" "b\"");
}

}  // namespace
}  // namespace platform
