/*
 * Checks the edge behaviour of the fixed-capacity array and of the UTF-16 string: overfilling,
 * reading past the count, reversing, slicing and ordering. Each test builds its own containers, so
 * no state passes between tests and their order doesn't matter. The expected sizes and the
 * substring limits rest on a capacity of 200 units, so changing kTinyCapacity means changing these
 * numbers too.
 */
#include "engine/recognition/text_containers.h"

#include <gtest/gtest.h>

#include "engine/recognition/text_helpers.h"

namespace engine {
namespace {

// Only a pointer is passed, so the literal's closing zero has to mark where the text ends.
TinyString TinyOf(const char16_t* s) { return TinyString(reinterpret_cast<const uint16_t*>(s)); }

TEST(XiaoShuzu, AppendPastCapacityIsDropped) {
  Xiao_Shuzu<uint16_t> a{};
  for (int i = 0; i < kTinyCapacity; ++i) a.push_back(static_cast<uint16_t>(i));
  a.push_back(999);
  EXPECT_EQ(a.size(), 200u);
  // The last slot still holds its own value, so the extra 999 was dropped rather than written over
  // it.
  EXPECT_EQ(a[199], 199);
}

TEST(XiaoShuzu, IndexPastCountReadsLastElement) {
  Xiao_Shuzu<uint16_t> a{};
  a.push_back('a');
  a.push_back('b');
  a.push_back('c');
  // 250 exceeds both the count of 3 and the capacity; the read falls back to index 2.
  EXPECT_EQ(a[250], 'c');
  EXPECT_EQ(a[1], 'b');
}

TEST(XiaoShuzu, EmptyArrayReadStaysInsideStorage) {
  Xiao_Shuzu<uint16_t> a{};
  EXPECT_EQ(a[5], 0);
}

TEST(Reverse, ShortArraysStayAndThreeElementsTurnAround) {
  Xiao_Shuzu<uint16_t> one{};
  one.push_back('x');
  Reverse(one);
  EXPECT_EQ(one[0], 'x');
  EXPECT_EQ(one.size(), 1u);

  Xiao_Shuzu<uint16_t> three{};
  for (char c : {'a', 'b', 'c'}) three.push_back(static_cast<uint16_t>(c));
  Reverse(three);
  EXPECT_EQ(three[0], 'c');
  EXPECT_EQ(three[1], 'b');
  EXPECT_EQ(three[2], 'a');
}

TEST(Reverse, MovesPathRecordsWhole) {
  Xiao_Shuzu<S_Character> path{};
  path.push_back(S_Character{u'甲', 1, 2, 3, 4});
  path.push_back(S_Character{u'乙', 5, 6, 7, 8});
  Reverse(path);
  EXPECT_EQ(path[0].code, u'乙');
  EXPECT_EQ(path[0].score, 8);
  EXPECT_EQ(path[1].startColumn, 1);
}

TEST(TinyString, MadeFromWordDropsUnitsPast200) {
  std::u16string longWord(250, u'x');
  TinyString t(reinterpret_cast<const uint16_t*>(longWord.c_str()));
  EXPECT_EQ(t.size(), 200u);
  EXPECT_EQ(TinyString(nullptr).size(), 0u);
}

TEST(TinyString, SubstrCopiesStoredUnitsWhateverTheLength) {
  TinyString t = TinyOf(u"abcdef");
  TinyString s = t.substr(2, 3);
  EXPECT_EQ(s.size(), 3u);
  EXPECT_EQ(s, TinyOf(u"cde"));
  TinyString past = t.substr(5, 3);  // units 6 and 7 are stored zeros
  EXPECT_EQ(past.size(), 3u);
  EXPECT_EQ(past[0], 'f');
  EXPECT_EQ(past.units[1], 0);
  // 198 + 2 = 200 ends exactly at the last unit, the furthest a substring may reach.
  EXPECT_EQ(t.substr(198, 2).size(), 2u);
}

TEST(TinyStringDeathTest, SubstrBeyondTheUnitsAborts) {
  TinyString t = TinyOf(u"abc");
  // 199 + 2 = 201 is one unit too far.
  EXPECT_DEATH(t.substr(199, 2), "");
  EXPECT_DEATH(t.substr(-1, 1), "");
}

TEST(TinyString, OrderIsUnitWiseWithPrefixFirst) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool less;
    bool greater;
  };
  const Case kCases[] = {
      {u"ABC", u"ABCD", true, false},
      {u"ABD", u"ABCD", false, true},
      {u"ABC", u"ABC", false, false},
      {u"", u"", false, false},
      {u"", u"A", true, false},
      {u"\uFFFF", u"A", false, true},  // units compare unsigned
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TinyOf(c.a) < TinyOf(c.b), c.less) << static_cast<int>(TinyOf(c.a).size());
    // Both operators are checked because equal strings must give false for each.
    EXPECT_EQ(TinyOf(c.a) > TinyOf(c.b), c.greater);
  }
}

}  // namespace
}  // namespace engine
