/*
 * Checks the mapping of single character codes from traditional to simplified form, and the sorted
 * table behind it. A key may stand twice in the table, and the lookup must then give the first of
 * its entries. Codes without an entry come back unchanged.
 */
#include "engine/recognition/traditional_simplified.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// The lookup does not follow chains: 麼 gives 么, and only a second call gives 幺. Converting text
// twice can therefore change it again.
TEST(TraditionalToSimplified, MapsTraditionalKeysOneStep) {
  struct Case {
    char16_t in, out;
  };
  const Case kCases[] = {
      {u'丟', u'丢'}, {u'並', u'并'}, {u'個', u'个'}, {u'們', u'们'}, {u'龜', u'龟'},
      {u'麼', u'么'}, {u'么', u'幺'},  // 么 is itself a key
      {u'A', u'A'},   {u'丢', u'丢'}, {u'\u9FA0', u'\u9FA0'}, {u'\u4E00', u'\u4E00'},
  };
  for (const Case& c : kCases) EXPECT_EQ(TraditionalToSimplified(c.in), c.out) << static_cast<int>(c.in);
  EXPECT_EQ(TraditionalToSimplified(TraditionalToSimplified(u'麼')), u'幺');
}

TEST(TraditionalToSimplified, DoubledKeysGiveTheirPrimaryForm) {
  struct Case {
    char16_t key, primary;
  };
  const Case kCases[] = {{u'墊', u'垫'}, {u'壟', u'垄'}, {u'強', u'强'}, {u'滾', u'滚'},
                         {u'濫', u'滥'}, {u'諮', u'谘'}, {u'謔', u'谑'}, {u'飆', u'飙'},
                         {u'餘', u'余'}, {u'鯰', u'鲶'}};
  for (const Case& c : kCases) EXPECT_EQ(TraditionalToSimplified(c.key), c.primary);
}

TEST(TraditionalToSimplified, EveryCodeGivesItsFirstTableEntryOrItself) {
  int n = 0;
  const TraditionalPair* t = TraditionalTable(&n);
  std::map<uint16_t, uint16_t> first;
  // emplace ignores a key that is already present, so the map keeps the first entry of a doubled
  // key.
  for (int i = 0; i < n; ++i) first.emplace(t[i].traditional, t[i].simplified);
  // The counter is an int because a 16-bit one would wrap after 0xFFFF and never end the loop.
  for (int code = 0; code <= 0xFFFF; ++code) {
    const auto it = first.find(static_cast<uint16_t>(code));
    ASSERT_EQ(TraditionalToSimplified(static_cast<uint16_t>(code)), it == first.end() ? code : it->second) << code;
  }
}

TEST(TraditionalTable, KeysAscendWithinRangeAndTenAreDoubled) {
  int n = 0;
  const TraditionalPair* t = TraditionalTable(&n);
  ASSERT_GT(n, 0);
  std::map<uint16_t, int> uses;
  for (int i = 0; i < n; ++i) {
    EXPECT_GE(t[i].traditional, 0x4E1F);
    EXPECT_LE(t[i].traditional, 0x9F9C);
    if (i > 0) {
      // Equal neighbours are allowed because of the doubled keys, whose two entries must differ in
      // their simplified form.
      EXPECT_LE(t[i - 1].traditional, t[i].traditional);
    }
    if (i > 0 && t[i - 1].traditional == t[i].traditional) {
      EXPECT_NE(t[i - 1].simplified, t[i].simplified);
    }
    ++uses[t[i].traditional];
  }
  int doubled = 0;
  for (const auto& [key, count] : uses) doubled += count == 2 ? 1 : 0;
  EXPECT_EQ(doubled, 10);
  for (char16_t key : u"墊壟強滾濫諮謔飆餘鯰") {
    // Looping over a string literal also visits its terminating zero, which is no key.
    if (key != 0) {
      EXPECT_EQ(uses[key], 2) << static_cast<int>(key);
    }
  }
}

}  // namespace
}  // namespace engine
