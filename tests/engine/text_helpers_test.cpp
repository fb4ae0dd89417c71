/*
 * Checks the small text helpers on plain literals: edit distance, in-place lowercasing, the
 * separator test and the length of a zero-terminated 16-bit string. The edit distance tests
 * prefill the result with -7, a value no successful call here gives, so a field that still holds
 * it was never written.
 */
#include "engine/recognition/text_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

const uint8_t* B(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

TEST(EditDistance, MeasuresShortStrings) {
  struct Case {
    const char* a;
    const char* b;
    int distance;
  };
  // "flaw" becomes "lawn" by dropping f and adding n: distance 2, matched 4 - 2 = 2.
  const Case kCases[] = {
      {"flaw", "lawn", 2}, {"", "", 0}, {"fax", "fax", 0}, {"tel", "", 3}, {"mobile", "mobil", 1},
  };
  for (const Case& c : kCases) {
    EditDistanceResult r{-7, -7, -7};
    const int la = static_cast<int>(std::strlen(c.a));
    EditDistance(B(c.a), la, B(c.b), static_cast<int>(std::strlen(c.b)), &r);
    EXPECT_EQ(r.distance, c.distance) << c.a << "/" << c.b;
    EXPECT_EQ(r.matched, la - c.distance);
    EXPECT_EQ(r.lengthA, la);
  }
}

TEST(EditDistance, OverLongStringOnlyGetsTheLargerLength) {
  EditDistanceResult r{-7, -7, -7};
  EditDistance(B("abcdefghijklmnop"), 16, B("abc"), 3, &r);
  // With 16 units the distance is just the larger of 16 and 3.
  EXPECT_EQ(r.distance, 16);
  EXPECT_EQ(r.matched, -7);
  EXPECT_EQ(r.lengthA, -7);
}

TEST(EditDistance, NegativeLengthOrMissingStringWritesNoTable) {
  EditDistanceResult r{-7, -7, -7};
  EditDistance(B("abc"), -1, B("abc"), 3, &r);
  EXPECT_EQ(r.distance, 3);
  EXPECT_EQ(r.matched, -7);
  EditDistance(nullptr, 2, B("ab"), 2, &r);
  // r is not refilled between the calls, so -7 here means neither one wrote matched.
  EXPECT_EQ(r.matched, -7);
}

TEST(AsciiToLower, LowersOnlyCapitalLetters) {
  char s[] = "Tel/FAX: 8";
  AsciiToLower(reinterpret_cast<uint8_t*>(s), static_cast<int>(std::strlen(s)));
  EXPECT_STREQ(s, "tel/fax: 8");
  char t[] = "ABC";
  AsciiToLower(reinterpret_cast<uint8_t*>(t), 0);
  // Zero and negative lengths must both leave the buffer untouched.
  AsciiToLower(reinterpret_cast<uint8_t*>(t), -3);
  EXPECT_STREQ(t, "ABC");
}

TEST(IsSeparatorPunct, OnlyTheFiveMarks) {
  for (char c : {',', '-', '.', ':', '_'}) EXPECT_TRUE(IsSeparatorPunct(static_cast<uint16_t>(c)));
  for (char c : {';', '/', ' ', 'a'}) EXPECT_FALSE(IsSeparatorPunct(static_cast<uint16_t>(c)));
}

TEST(WideStrLen, CountsUnitsBeforeTheTerminator) {
  // Counts 16-bit units, not bytes.
  EXPECT_EQ(WideStrLen(reinterpret_cast<const uint16_t*>(u"名片")), 2);
  EXPECT_EQ(WideStrLen(reinterpret_cast<const uint16_t*>(u"")), 0);
  EXPECT_EQ(WideStrLen(nullptr), 0);
}

}  // namespace
}  // namespace engine
