// The card package's sections: by-name keys, the order of day and name keys,
// the group filter and group button titles.
#include <gtest/gtest.h>

#include "app/local/card_package_sections.h"

namespace app {
namespace {

DBCardListItem ListCard(std::int64_t id, std::optional<std::string> name, std::optional<std::string> day,
                    std::int64_t gid = 0) {
  DBCardListItem card;
  card.Id = id;
  card.name = std::move(name);
  card.create_time = std::move(day);
  card.gid = gid;
  return card;
}

// Builds one section for each key with a single placeholder card, since the ordering tests look at
// the keys alone.
CardSections Keys(const std::vector<std::string>& keys) {
  CardSections sections;
  for (const std::string& key : keys) sections[key] = {ListCard(1, "x", key)};
  return sections;
}

TEST(CardPackageSectionsTest, NameKeys) {
  struct Case {
    std::optional<std::string> name;
    const char* key;
  };
  // An all-ASCII name gives its first character with its case kept, so Zoe and zack land under
  // different keys. A Chinese first character gives a lower-case letter, as 张 gives "z" and 王
  // gives "w". An empty or absent name gives "#".
  const Case kCases[] = {
      {"Zoe", "Z"},   {"zack", "z"}, {"张三", "z"},  {"A张", "#"},  // not ASCII, first unit outside the table
      {"", "#"},      {std::nullopt, "#"}, {"3M", "3"}, {"王伟", "w"},
      {"\xF0\xA0\x80\x80", "#"},  // U+20000: its first unit is a surrogate
      {"Émile", "#"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CardNameSectionKey(c.name), c.key) << c.name.value_or("(none)");
  }
}

TEST(CardPackageSectionsTest, DayKeysEarliestFirstThenUnreadableInTextOrder) {
  // "2016-1-5" is read as a day without zero padding, but "2015-02-30" is no real day and joins
  // the unreadable keys. Those follow in text order: the empty key, then "2015-02-30", then
  // "yesterday".
  const auto keys = OrderDayKeys(Keys({"2015-03-02", "yesterday", "2015-02-28", "2014-12-31", "2015-02-30", "",
                                       "2016-1-5"}));
  EXPECT_EQ(keys, (std::vector<std::string>{"2014-12-31", "2015-02-28", "2015-03-02", "2016-1-5", "", "2015-02-30",
                                            "yesterday"}));
}

TEST(CardPackageSectionsTest, NameKeysIgnoreCase) {
  // Plain byte order would put "Z" before "a"; here "w" comes before "Z". Where two keys differ
  // only in case, the capital goes first.
  const auto keys = OrderNameKeys(Keys({"z", "Z", "#", "3", "a", "A", "w"}));
  EXPECT_EQ(keys, (std::vector<std::string>{"#", "3", "A", "a", "w", "Z", "z"}));
}

TEST(CardPackageSectionsTest, SectionsKeepListOrderAndSkipCardsWithoutADay) {
  const std::vector<DBCardListItem> cards = {ListCard(1, "Li", "2015-02-28"), ListCard(2, "李四", std::nullopt),
                                             ListCard(3, "Lu", "2015-02-28"), ListCard(4, "Zoe", "2015-03-02")};
  const CardSections byDay = SectionsByDay(cards);
  ASSERT_EQ(byDay.size(), 2u);
  ASSERT_EQ(byDay.at("2015-02-28").size(), 2u);
  EXPECT_EQ(byDay.at("2015-02-28")[0].Id, 1);
  EXPECT_EQ(byDay.at("2015-02-28")[1].Id, 3);
  // Card 2 has no day but does have a name, so it is missing above and present here: 李四 is the one
  // card under "l", while Li and Lu share "L".
  const CardSections byName = SectionsByName(cards);
  EXPECT_EQ(byName.at("L").size(), 2u);
  EXPECT_EQ(byName.at("l").size(), 1u);
  EXPECT_EQ(byName.at("Z").size(), 1u);
}

TEST(CardPackageSectionsTest, GroupFilterDropsEmptySections) {
  const CardSections sections = SectionsByDay({ListCard(1, "a", "2015-01-01", 5), ListCard(2, "b", "2015-01-01", 6),
                                               ListCard(3, "c", "2015-01-02", 6), ListCard(4, "d", "2015-01-03")});
  // Group 5 keeps one of the two cards of 2015-01-01 and loses the other days altogether. Group 6
  // has a card on each of two days, so two sections stay.
  const CardSections five = FilterByGroup(sections, 5);
  ASSERT_EQ(five.size(), 1u);
  EXPECT_EQ(five.at("2015-01-01")[0].Id, 1);
  EXPECT_EQ(FilterByGroup(sections, 6).size(), 2u);
  EXPECT_TRUE(FilterByGroup(sections, 7).empty());
}

TEST(CardPackageSectionsTest, GroupButtonTitles) {
  struct Case {
    const char* name;
    const char* title;
  };
  // The limit is six UTF-16 units. In the fifth case the pair takes units six and seven, so a cut
  // after six would split it and only the five letters before it are kept.
  const Case kCases[] = {
      {"家人", "家人"},
      {"abcdef", "abcdef"},
      {"abcdefg", "abcdef"},
      {"一二三四五六七八", "一二三四五六"},
      {"abcde\xF0\xA0\x80\x80x", "abcde"},  // the pair would be cut in half
      {"", ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(GroupButtonTitle(c.name), c.title) << c.name;
}

}  // namespace
}  // namespace app
