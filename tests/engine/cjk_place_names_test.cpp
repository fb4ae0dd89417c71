/*
 * Checks the table of Chinese place names through its lookups: whole-name membership, the level
 * and road-end characters, and the index ranges kept per last character and length. The range test
 * walks the table by index and feeds each name back to the membership check, so the two views must
 * agree. The last test runs the generator script in check mode, and is skipped where its tools or
 * data are missing.
 */
#include "engine/recognition/cjk_place_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "card_build_paths.h"

namespace engine {
namespace {

// Turns the null returned for an index outside the table into an empty string, so the bounds
// checks below can compare with u"".
std::u16string NameAt(int index) {
  int length = 0;
  const char16_t* name = CjkPlaceNameAt(index, &length);
  return name == nullptr ? std::u16string() : std::u16string(name, static_cast<size_t>(length));
}

bool Known(const std::u16string& text) {
  return IsCjkPlaceName(reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()));
}

TEST(IsCjkPlaceName, WholeNamesOfEveryLevel) {
  struct Case {
    std::u16string text;
    bool known;
  };
  const Case kCases[] = {
      {u"浙江省", true},   {u"北京市", true},   {u"宁波市", true},   {u"鄞州区", true},
      {u"中原区", true},   {u"甘井子区", true}, {u"广西壮族自治区", true},
      {u"中山路", true},   {u"和平路", true},
      {u"郊州区", false},  {u"巾原区", false},  {u"贸岛区", false},  {u"宁波", false},  {u"泰夺路", false},
      {u"市郊", false},    {u"门庭若市", false}, {u"区", false},    {u"", false},
      // words of the generator's dictionary that name no single place: ranks
      // and groups of places, a misspelling, a ministry
      {u"地级市", false},  {u"外县市", false},  {u"省市区", false},  {u"夏门市", false},  {u"外务省", false},
      {u"厦门市", true},   {u"市中区", true},   {u"辉县市", true},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Known(c.text), c.known) << "case of " << c.text.size() << " units";
  }
  // The null pointer comes with a length of 3, so the length alone cannot be what rejects it.
  EXPECT_FALSE(IsCjkPlaceName(nullptr, 3));
}

TEST(IsCjkPlaceLevel, TheFourLevelCharactersAndTheThreeRoadEnds) {
  for (char16_t c : std::u16string(u"省市区县")) EXPECT_TRUE(IsCjkPlaceLevel(c));
  // 医 and 巿 look like 区 and 市 but are other characters, and must not pass for a level.
  for (char16_t c : std::u16string(u"州路道街医巿")) EXPECT_FALSE(IsCjkPlaceLevel(c));
  for (char16_t c : std::u16string(u"路街道")) EXPECT_TRUE(IsCjkRoadEnd(c));
  for (char16_t c : std::u16string(u"省区号巷")) EXPECT_FALSE(IsCjkRoadEnd(c));
}

TEST(FindCjkPlaceNames, RangesOfOneLevelAndLengthCoverTheTable) {
  // A name has one last character and one length, so the ranges cannot overlap and their counts
  // add up to the table size. A name ending otherwise, or outside 2 to 8 units, would leave the
  // sum short.
  int covered = 0;
  for (char16_t level : std::u16string(u"省市区县路街道")) {
    for (int length = 2; length <= 8; ++length) {
      const CjkPlaceRange range = FindCjkPlaceNames(level, length);
      covered += range.count;
      for (int i = range.first; i < range.first + range.count; ++i) {
        const std::u16string name = NameAt(i);
        ASSERT_EQ(static_cast<int>(name.size()), length);
        ASSERT_EQ(name.back(), level);
        ASSERT_TRUE(Known(name));
      }
    }
  }
  EXPECT_EQ(covered, CjkPlaceNameCount());
  EXPECT_GT(CjkPlaceNameCount(), 3000);
  EXPECT_GT(FindCjkPlaceNames(u'区', 3).count, 500);
  EXPECT_GT(FindCjkPlaceNames(u'路', 3).count, 100);
  EXPECT_EQ(FindCjkPlaceNames(u'号', 3).count, 0);
  EXPECT_EQ(NameAt(-1), u"");
  EXPECT_EQ(NameAt(CjkPlaceNameCount()), u"");
}

TEST(CjkPlaceNames, CheckedInTableIsWhatTheGeneratorWrites) {
  if (::access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  if (::access("/usr/lib/python3/dist-packages/jieba/dict.txt", R_OK) != 0 ||
      ::access("/usr/share/iso-codes/json/iso_3166-2.json", R_OK) != 0) {
    GTEST_SKIP() << "python3-jieba or iso-codes is not installed";
  }
  // Only standard output is discarded, so the script's error messages still reach the test log.
  const std::string command =
      std::string("/usr/bin/python3 ") + CARD_SOURCE_DIR + "/scripts/gen-place-names --check >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run scripts/gen-place-names";
}

}  // namespace
}  // namespace engine
