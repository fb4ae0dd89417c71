/*
 * Checks Value, which holds nil, text, numbers, bytes, containers or an arbitrary object, and
 * StringWithFormat, which fills a printf-like format from a list of such values. The tests cover
 * conversions, printed descriptions, lenient and strict reads, and the way to JSON and back.
 */
#include "platform/foundation/value.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

TEST(ValueTest, FormatOfNilIsNull) {
  EXPECT_EQ(StringWithFormat("%@", {Value()}), "(null)");
  EXPECT_EQ(StringWithFormat("%@", {}), "(null)");  // missing argument
  EXPECT_EQ(Describe(nullptr), "(null)");
  EXPECT_EQ(StringWithFormat("tel://%@", {Value("13800138000")}), "tel://13800138000");
}

TEST(ValueTest, FormatConversions) {
  struct Case {
    const char* format;
    // An initializer_list only refers to its elements. The braces in the table below keep them
    // alive as long as the table itself; a list copied in from elsewhere could dangle.
    std::initializer_list<Value> args;
    const char* expected;
  };
  // A lone percent sign at the end and an unknown conversion are copied as they stand. With %*d
  // the width comes from the arguments, so 4 and 7 give three spaces and a 7.
  const Case kCases[] = {
      {"%d/%d/%d", {2014, 3, 7}, "2014/3/7"},
      {"%d年%d月%d日", {2015, 3, 7}, "2015年3月7日"},
      {"%ld-%lld-%lu", {1, 2, 3}, "1-2-3"},
      {"%.2f|%5.1f|%g", {3.14159, 2.0, 0.5}, "3.14|  2.0|0.5"},
      {"%@ = %@", {Value("key"), Value(12)}, "key = 12"},
      {"%s and %%", {Value("x")}, "x and %"},
      {"%02X", {255}, "FF"},
      {"%d", {Value("42")}, "42"},    // text read as a number
      {"%@", {Value(true)}, "1"},
      {"%@", {Value(0.1)}, "0.1"},
      {"bad %", {}, "bad %"},
      {"%y", {}, "%y"},
      {"[%5d|%-3s]", {42, Value("a")}, "[   42|a  ]"},
      {"%*d", {4, 7}, "   7"},
  };
  for (const Case& c : kCases) EXPECT_EQ(StringWithFormat(c.format, c.args), c.expected) << c.format;
}

TEST(ValueTest, HugeWidthsAreCappedNotOverrun) {
  std::string out = StringWithFormat("%99999999999d|%.99999f", {1, 2.0});
  // The width and the precision are each capped at 300: 300 characters for the integer, one bar,
  // "2." and 300 decimals make 603.
  EXPECT_EQ(out.size(), 300u + 1 + 2 + 300);
}

TEST(ValueTest, DescriptionsOfContainers) {
  Value list(ValueArray{Value("a"), Value(1), Value()});
  EXPECT_EQ(list.description(), "(\n    a,\n    1,\n    (null)\n)");
  Value dict(ValueDictionary{{"Card", Value("x y")}});
  EXPECT_EQ(dict.description(), "{\n    Card = \"x y\";\n}");
  EXPECT_EQ(Value(Bytes{1, 2, 3, 4, 5}).description(), "<01020304 05>");
}

TEST(ValueTest, ReadsAndJson) {
  Value v = ValueFromJson(nlohmann::json::parse(R"({"n": 3, "s": "7", "l": [true, 1.5], "z": null})"));
  EXPECT_EQ(v["n"].integerValue(), 3);
  EXPECT_EQ(v["s"].integerValue(), 7);
  // integerValue converts the text "7", while asInteger gives nothing unless the value really is a
  // number.
  EXPECT_FALSE(v["s"].asInteger().has_value());
  EXPECT_TRUE(v["l"].at(0).boolValue());
  EXPECT_TRUE(v["z"].isNil());
  EXPECT_TRUE(v["missing"].isNil());
  // An index past the end reads as nil, just like a missing key, so chained reads need no checks
  // in between.
  EXPECT_TRUE(v["l"].at(9).isNil());
  EXPECT_EQ(ValueToJson(v), nlohmann::json::parse(R"({"n": 3, "s": "7", "l": [true, 1.5], "z": null})"));
  EXPECT_EQ(Value(2), Value(2.0));
}

TEST(ValueTest, ObjectsKeepTheirValue) {
  Value v = Value::Object(std::string("payload"), "<card>");
  ASSERT_NE(v.object<std::string>(), nullptr);
  EXPECT_EQ(*v.object<std::string>(), "payload");
  // Asking for a type other than the stored one gives a null pointer, not a converted value.
  EXPECT_EQ(v.object<int>(), nullptr);
  EXPECT_EQ(v.description(), "<card>");
}

}  // namespace
}  // namespace platform
