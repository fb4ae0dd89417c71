// Tests of the classifier's character classes.

#include "tools/modelgen/lib/glyph_charset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace modelgen {
namespace {

// Read from the system's jieba package for Python; the selection test needs this file, and stops
// at its first assertion where it is not installed.
const char kJieba[] = "/usr/lib/python3/dist-packages/jieba/dict.txt";

TEST(GlyphCharset, NonCjkClassesAreTheFixedAscendingList) {
  std::vector<uint16_t> c = NonCjkClassCodes();
  ASSERT_EQ(c.size(), 77u);
  EXPECT_TRUE(std::is_sorted(c.begin(), c.end()));
  EXPECT_EQ(c.front(), u'!');
  EXPECT_EQ(c[22], u'9');  // the first 23 are the digit list
  EXPECT_EQ(c.back(), u'}');
  EXPECT_EQ(std::count(c.begin(), c.end(), u'O'), 0);
  EXPECT_EQ(std::count(c.begin(), c.end(), u'c'), 0);
}

TEST(GlyphCharset, Gb2312HasItsHanzi) {
  std::vector<uint16_t> h = Gb2312Hanzi();
  EXPECT_EQ(h.size(), 6763u);
  EXPECT_EQ(h.front(), 0x554A);  // 啊, first of level 1
  // A set drops repeats, so equal sizes show that no hanzi is listed twice.
  EXPECT_EQ(std::set<uint16_t>(h.begin(), h.end()).size(), h.size());
}

TEST(GlyphCharset, SelectionHoldsGb2312AndFavouredCharacters) {
  std::vector<uint16_t> chosen;
  std::string error;
  // 8853 classes are more than the 6763 hanzi of GB2312, which leaves 2090 places for characters
  // from outside it.
  ASSERT_TRUE(SelectCjkClasses(8853, kJieba, &chosen, &error)) << error;
  ASSERT_EQ(chosen.size(), 8853u);
  EXPECT_TRUE(std::is_sorted(chosen.begin(), chosen.end()));
  // Equal codes are neighbours in a sorted list, so finding no equal pair here rules out
  // duplicates everywhere.
  EXPECT_EQ(std::adjacent_find(chosen.begin(), chosen.end()), chosen.end());
  // Because the list is sorted, its two ends bound every code in it.
  EXPECT_GE(chosen.front(), 0x4E00);
  EXPECT_LE(chosen.back(), 0x9FA5);
  std::set<uint16_t> s(chosen.begin(), chosen.end());
  for (uint16_t c : Gb2312Hanzi()) EXPECT_TRUE(s.count(c)) << c;
  for (uint16_t c : FavouredCjkChars()) EXPECT_TRUE(s.count(c)) << c;
  EXPECT_TRUE(s.count(u'\u5ec8'));  // 廈 of the address list
}

TEST(GlyphCharset, MissingWordListIsAnError) {
  std::vector<uint16_t> chosen;
  std::string error;
  // A word list that cannot be opened has to fail the call with a message, not give a selection
  // made without it.
  EXPECT_FALSE(SelectCjkClasses(100, "/nonexistent/dict.txt", &chosen, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace modelgen
