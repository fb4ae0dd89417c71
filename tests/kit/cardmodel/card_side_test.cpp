// The card side as a record: archive, backup and rollback, read-outs, the
// search text and the pinyin match.
#include "kit/cardmodel/card_side.h"

#include <gtest/gtest.h>

#include "platform/foundation/keyed_archive.h"
#include "platform/foundation/pinyin.h"
#include "tests/kit/cardmodel/card_model_helpers.h"
#include "tests/kit/kit_fixture.h"

namespace {

using cardmodeltest::Company;
using kit::commonItem;
using kit::companyItem;
using kit::fullAddressItem;
using kit::OptionalText;
using kit::singleCardSideContent;
using kit::TovanIMItem;

class CardSideTest : public kittest::KitTest {};

// Takes the kind before the type index, while createCommonItem takes the value first and the kind
// last. Both numbers are int32_t, so swapping them compiles without a word and only shows in the
// results: Item(8, 0, ...) must read back as itemType() 8, and Item(6, 1, ...) as typeIndex() 1.
std::shared_ptr<commonItem> Item(int32_t kind, int32_t typeIndex, OptionalText value) {
  return singleCardSideContent::createCommonItem(value, nullptr, typeIndex, kind);
}

// Passes the side through its archived text, so the result is a new object built only from what
// the archive holds. The const reference does not mean the side stays as it was: archiving removes
// empty company items from it. The answer can be nullptr, so callers assert on it before they
// read.
std::shared_ptr<singleCardSideContent> SideRoundTrip(const singleCardSideContent& side) {
  return platform::KeyedUnarchiver::unarchiveObjectOfClass<singleCardSideContent>(
      platform::KeyedArchiver::archivedDataWithRootObject(side));
}

// A side starts out with a name item whose fields are nil, and that item has to survive the
// archive. The other tests depend on this when they write through cardNameItem() without creating
// one first.
TEST_F(CardSideTest, NewSideReadsBackEmpty) {
  singleCardSideContent side;
  auto back = SideRoundTrip(side);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->cardNameItem(), nullptr);
  EXPECT_EQ(back->cardNameItem()->strName, std::nullopt);
  EXPECT_TRUE(back->cardPhones().empty());
  EXPECT_TRUE(back->cardCompanyItems().empty());
  EXPECT_EQ(back->cardBirthday(), nullptr);
  EXPECT_FALSE(back->recognizedByImage());
}

TEST_F(CardSideTest, FullSideRoundTripsWithoutNotesAndEmptyCompanies) {
  auto side = std::make_shared<singleCardSideContent>();
  side->setRecognizedByImage(true);
  side->cardNameItem()->strSurName = "张";
  side->cardNameItem()->strName = "三";
  // The second company has only empty or nil texts and counts as empty, while a lone department or
  // title is enough to keep an item. Dropping it moves the later ones up: 销售部 goes from index 2 to
  // 1 and 经理 from 3 to 2, which is where they are looked for after the round trip.
  side->cardCompanyItems() = {Company("某公司", std::nullopt, std::nullopt), Company("", std::nullopt, ""),
                              Company(std::nullopt, "销售部", std::nullopt),
                              Company(std::nullopt, std::nullopt, "经理")};
  side->cardPhones().push_back(Item(1, 0, "13812345678"));
  side->cardMails().push_back(Item(2, 1, "a@b.cn"));
  side->cardURLs().push_back(Item(4, 0, "www.a.cn"));
  side->cardSocietys().push_back(Item(6, 1, "kx"));
  side->cardDates().push_back(Item(8, 0, "2014/3/7"));
  // Two notes are put in so that the empty list after reading proves that notes are not archived.
  // Without them that check would pass for any archive.
  side->cardNoteArray() = {Item(7, -1, "one"), Item(7, -1, "two")};
  side->setCardBirthday(Item(9, -1, "1980/1/2"));
  auto im = std::make_shared<TovanIMItem>();
  // Only the index and the value are set here. The key "Home(Skype)" expected after reading is
  // worked out from the index 3, so the index has to survive the archive.
  im->setIMIndex(3);
  im->setStrItemValue("skype-id");
  side->cardIMs().push_back(im);
  auto address = std::make_shared<fullAddressItem>();
  address->strStreet = "科技园";
  side->cardAddresses().push_back(address);

  auto back = SideRoundTrip(*side);
  ASSERT_NE(back, nullptr);
  // Writing cleaned the side itself.
  EXPECT_EQ(side->cardCompanyItems().size(), 3u);
  EXPECT_TRUE(back->recognizedByImage());
  EXPECT_EQ(back->getName(), "张三");
  ASSERT_EQ(back->cardCompanyItems().size(), 3u);
  EXPECT_EQ(back->cardCompanyItems()[1]->department, "销售部");
  EXPECT_EQ(back->cardCompanyItems()[2]->title, "经理");
  ASSERT_EQ(back->cardPhones().size(), 1u);
  EXPECT_EQ(back->cardPhones()[0]->strItemValue(), "13812345678");
  EXPECT_EQ(back->getMail(), "a@b.cn");
  EXPECT_EQ(back->cardURLs()[0]->strItemValue(), "www.a.cn");
  EXPECT_EQ(back->cardSocietys()[0]->typeIndex(), 1);
  EXPECT_EQ(back->cardDates()[0]->itemType(), 8);
  ASSERT_EQ(back->cardIMs().size(), 1u);
  EXPECT_EQ(back->cardIMs()[0]->itemKey(), "Home(Skype)");
  ASSERT_NE(back->cardBirthday(), nullptr);
  EXPECT_EQ(back->cardBirthday()->strItemValue(), "1980/1/2");
  // The item was made with kind 9 and type index -1, so its key text comes from the kind and not
  // from a choice among labels.
  EXPECT_EQ(back->cardBirthday()->itemKey(), "Birthday");
  EXPECT_EQ(back->cardAddresses()[0]->strStreet, "科技园");
  EXPECT_TRUE(back->cardNoteArray().empty());
}

// The archive is written by hand because a round trip could not test this: archiving already
// removes empty company items, so the filter on the reading side would have nothing to do.
TEST_F(CardSideTest, EmptyCompanyItemsAreDroppedOnReading) {
  const std::string archive = R"({"$archiver": "KeyedArchiver", "$version": 1, "$root":
    {"$class": "singleCardSideContent", "$keys": {
      "strCardCompanyItems": [
        {"$class": "companyItem", "$keys": {}},
        {"$class": "companyItem", "$keys": {"strCompanyItemDepartmentName": "销售部"}},
        {"$class": "companyItem", "$keys": {"strCompanyItemTitleName": ""}}],
      "strCardPhones": [{"$class": "commonItem", "$keys": {"strTypeIndex": 3, "strItemValue": "010-1", "strItemtype": 1}},
                        {"$class": "nameItem", "$keys": {}}]}}})";
  auto side = platform::KeyedUnarchiver::unarchiveObjectOfClass<singleCardSideContent>(archive);
  ASSERT_NE(side, nullptr);
  // Of the three elements, the one without keys and the one whose only text is an empty title both
  // count as empty. Only the department item is left.
  ASSERT_EQ(side->cardCompanyItems().size(), 1u);
  EXPECT_EQ(side->cardCompanyItems()[0]->department, "销售部");
  ASSERT_EQ(side->cardPhones().size(), 1u);  // an element of another class is left out
  // The type index 3 of a phone item (kind 1) reads as the label "Work". The archive stores the
  // number and not the label text.
  EXPECT_EQ(side->cardPhones()[0]->itemKey(), "Work");
  ASSERT_NE(side->cardNameItem(), nullptr);  // absent key: the new side's empty name item
}

// Each text fails at a different stage: no text, no JSON, a known class that is not the one asked
// for, an unknown class, keys that are not a dictionary, and JSON cut off in the middle. The
// answer is nullptr in each case, not a half-filled side.
TEST_F(CardSideTest, DamagedOrForeignArchivesGiveNoSide) {
  const char* const kArchives[] = {
      "",
      "not json",
      R"({"$archiver": "KeyedArchiver", "$version": 1, "$root": {"$class": "nameItem", "$keys": {}}})",
      R"({"$archiver": "KeyedArchiver", "$version": 1, "$root": {"$class": "noSuchClass", "$keys": {}}})",
      R"({"$archiver": "KeyedArchiver", "$version": 1, "$root": {"$class": "singleCardSideContent", "$keys": 5}})",
      R"({"$archiver": "KeyedArchiver", "$version": 1, "$root": {"$class": "singleCardSideContent", "$keys": {)",
  };
  for (const char* archive : kArchives) {
    EXPECT_EQ(platform::KeyedUnarchiver::unarchiveObjectOfClass<singleCardSideContent>(archive), nullptr) << archive;
  }
  // Values of the wrong kind read as absent.
  auto side = platform::KeyedUnarchiver::unarchiveObjectOfClass<singleCardSideContent>(
      R"({"$archiver": "KeyedArchiver", "$version": 1, "$root": {"$class": "singleCardSideContent", "$keys":
         {"strCardPhones": "x", "strCardNameItem": 3, "strCardRecognizedFlag": "yes", "strCardBirthday": [1]}}})");
  // A bad value costs only its own field, so the side itself is still delivered.
  ASSERT_NE(side, nullptr);
  EXPECT_TRUE(side->cardPhones().empty());
  // A name item of the wrong kind leaves the side with no name item at all, whereas a missing key
  // leaves the empty one of a new side. Code that reads cardNameItem() from an archive therefore
  // has to allow for nullptr.
  EXPECT_EQ(side->cardNameItem(), nullptr);
  EXPECT_EQ(side->cardBirthday(), nullptr);
}

// Runs three sequences on one side, each starting from the state the last one left: backUp then
// rollback, restore with no backup held, and backUp then commit. Either form of restore uses up
// the backup, which is why hasBackUp() is false after both.
TEST_F(CardSideTest, BackUpAndRestoreSequences) {
  singleCardSideContent side;
  side.cardNameItem()->strName = "三";
  side.cardPhones().push_back(Item(1, 0, "138"));
  // Kept to show that rollback refills the existing name item and does not replace it, so a
  // pointer taken before backUp stays good.
  auto nameObject = side.cardNameItem();

  side.backUp();
  side.cardPhones().clear();
  side.cardNameItem()->strName = "四";
  side.cardNoteArray().push_back(Item(7, -1, "added"));
  side.restore(true);
  EXPECT_EQ(side.cardNameItem(), nameObject);  // the same name object, its fields back
  EXPECT_EQ(side.cardNameItem()->strName, "三");
  ASSERT_EQ(side.cardPhones().size(), 1u);
  EXPECT_EQ(side.cardPhones()[0]->strItemValue(), "138");
  EXPECT_TRUE(side.cardNoteArray().empty());
  EXPECT_FALSE(side.hasBackUp());

  // Kept so that the next restore can be seen to leave even the list elements alone. A rollback
  // from a backup would put other objects there.
  auto restoredPhone = side.cardPhones()[0];
  side.cardNameItem()->strName = "五";
  side.restore(true);  // no backup: nothing changes
  EXPECT_EQ(side.cardNameItem()->strName, "五");
  EXPECT_EQ(side.cardPhones()[0], restoredPhone);

  side.backUp();
  side.cardPhones().clear();
  side.restore(false);  // commit: edits stay
  EXPECT_TRUE(side.cardPhones().empty());
  EXPECT_FALSE(side.hasBackUp());
  // This name was set before the second backUp, so it would be the same after a rollback too. It
  // is the empty phone list that shows the edits were kept.
  EXPECT_EQ(side.cardNameItem()->strName, "五");
}

TEST_F(CardSideTest, RollbackBringsTheBackupsCopiesOfEveryList) {
  singleCardSideContent side;
  auto phone = Item(1, 0, "138");
  side.cardPhones().push_back(phone);
  side.cardCompanyItems().push_back(Company("某公司", std::nullopt, std::nullopt));
  side.setCardBirthday(Item(9, -1, "1980/1/2"));
  side.backUp();
  // Changes the item in place through a pointer the side's list shares. If backUp kept only the
  // pointers, its version would change as well and rollback would bring back "changed" instead of
  // "138".
  phone->setStrItemValue("changed");
  side.setCardBirthday(nullptr);
  side.cardCompanyItems().clear();
  side.restore(true);
  ASSERT_EQ(side.cardPhones().size(), 1u);
  // Unlike the name item, list elements are replaced by rollback. A pointer to a phone taken
  // before the restore now refers to an object outside the list, and edits through it no longer
  // reach the side.
  EXPECT_NE(side.cardPhones()[0], phone);  // a copy taken at backUp
  EXPECT_EQ(side.cardPhones()[0]->strItemValue(), "138");
  ASSERT_NE(side.cardBirthday(), nullptr);
  EXPECT_EQ(side.cardBirthday()->strItemValue(), "1980/1/2");
  ASSERT_EQ(side.getCompany(), "某公司");
}

TEST_F(CardSideTest, NameCompanyMailAndCity) {
  struct NameCase {
    OptionalText sur, given, nick;
    // Surname and given name are joined without a space, and the nickname counts only when both
    // are missing: "x" is ignored beside 张三, while 小张 is used alone. With nothing to show the name
    // is an empty text, not nil.
    const char* name;
  } const kNames[] = {{"张", "三", "x", "张三"}, {std::nullopt, std::nullopt, "小张", "小张"},
                      {"", "", "", ""},          {std::nullopt, std::nullopt, std::nullopt, ""}};
  for (const NameCase& c : kNames) {
    singleCardSideContent side;
    side.cardNameItem()->strSurName = c.sur;
    side.cardNameItem()->strName = c.given;
    side.cardNameItem()->strNickame = c.nick;
    EXPECT_EQ(side.getName(), c.name);
  }
  singleCardSideContent side;
  // Without a name item getName() still answers an empty text, while the other read-outs answer
  // nil. Callers have to tell the two apart.
  side.setCardNameItem(nullptr);
  EXPECT_EQ(side.getName(), "");
  EXPECT_EQ(side.getCompany(), std::nullopt);
  EXPECT_EQ(side.getMail(), std::nullopt);
  EXPECT_EQ(side.getCity(), std::nullopt);
  EXPECT_EQ(side.getChineseName(), std::nullopt);

  side.cardCompanyItems() = {Company("", std::nullopt, "经理"), Company("某公司", std::nullopt, "总监")};
  // An empty company name is passed over, so the company comes from the second item while the
  // title comes from the first. The two answers need not belong to the same company item.
  EXPECT_EQ(side.getCompany(), "某公司");
  EXPECT_EQ(side.getTitle(), "经理");
  side.cardMails() = {Item(2, 1, "a@b.cn"), Item(2, 1, "")};
  EXPECT_EQ(side.getMail(), "");
  auto first = std::make_shared<fullAddressItem>();
  first->strCity = "北京市";
  auto second = std::make_shared<fullAddressItem>();
  second->strCity = "上海市市";
  side.cardAddresses() = {first, second};
  // The city also comes from the last address, so 北京市 is not considered. Both closing 市 of 上海市市
  // are gone from the answer, not just one.
  EXPECT_EQ(side.getCity(), "上海");
  second->strCity = std::nullopt;
  // A nil city in the last address gives nil, with no step back to the first address.
  EXPECT_EQ(side.getCity(), std::nullopt);
}

// In English the type index alone decides: index 0 or 1 is taken and index 3 is not, whatever the
// number looks like. A nil value on the first match ends the search with nil. In Chinese nil
// values are passed over and an index 3 number is taken if it looks like a mobile, so 13900000000
// passes and 010-88888888 does not. An empty text is not nil and does end the search.
TEST_F(CardSideTest, MobileByLanguage) {
  struct Case {
    const char* language;
    std::vector<std::pair<int32_t, OptionalText>> phones;  // typeIndex, value
    OptionalText mobile;
  } const kCases[] = {
      {"en", {{3, "010-88888888"}, {0, "13812345678"}}, "13812345678"},
      {"en", {{1, std::nullopt}, {1, "13900000000"}}, std::nullopt},
      {"zh-Hans", {{1, std::nullopt}, {3, "010-88888888"}, {2, "139-0000-0000"}}, "139-0000-0000"},
      {"zh-Hans", {{0, ""}, {3, "13900000000"}}, ""},
      {"en", {{3, "13900000000"}}, std::nullopt},
      {"zh-Hans", {{3, "13900000000"}}, "13900000000"},
      {"zh-Hans", {{3, "010-88888888"}}, std::nullopt},
  };
  for (const Case& c : kCases) {
    // Has to come before getMobile(), whose rule depends on the current language. It is set again
    // for each case because the languages alternate in the table.
    SetLanguages({c.language});
    singleCardSideContent side;
    for (const auto& [typeIndex, value] : c.phones) side.cardPhones().push_back(Item(1, typeIndex, value));
    EXPECT_EQ(side.getMobile(), c.mobile) << c.language << " " << c.phones.size();
  }
}

TEST_F(CardSideTest, CompareStringPutsTheGivenNameFirst) {
  singleCardSideContent side;
  side.cardNameItem()->strName = "三";
  side.cardNameItem()->strSurName = "张";
  side.cardNameItem()->strMiddleName = "";
  side.cardCompanyItems().push_back(Company("某公司", "销售部", "经理"));
  auto address = std::make_shared<fullAddressItem>();
  address->strStreet = "科技园";
  address->strCountry = "中国";
  side.cardAddresses().push_back(address);
  // The parts are joined without separators: 三, 张, the empty middle name, then company, department
  // and title, then street before country. The surname comes second here, the reverse of
  // getName(), which would give 张三.
  EXPECT_EQ(side.getCompareString(), "三张某公司销售部经理科技园中国");
}

// An empty or nil query matches any name, even a nil one, but a real query never matches a nil or
// empty name. Otherwise the query is searched in the joined syllables without regard to case: 王伟
// becomes "wangwei", so "gwe" matches across the syllable border, while "wang wei" fails because
// there is no blank to match.
TEST_F(CardSideTest, PinyinMatchOfTheGivenName) {
  struct Case {
    OptionalText given, query;
    bool match;
  } const kCases[] = {
      {"王伟", "", true},        {std::nullopt, std::nullopt, true}, {std::nullopt, "wang", false},
      {"", "wang", false},       {"王伟", "wangwei", true},          {"王伟", "WangWei", true},
      {"王伟", "wang wei", false}, {"王伟", "gwe", true},            {"王伟", "li", false},
      {"Tom王", "TOMWANG", true},
      // A polyphone is read by its first reading only.
      {"长江", std::string(platform::PinyinSyllable(U'长')) + "jiang", true},
  };
  // The query for 长江 is built from the table's own reading, so either reading will do. This check
  // is still needed: if the lookup gave an empty text, the query would shrink to "jiang" and match
  // without testing the first syllable.
  ASSERT_TRUE(platform::PinyinSyllable(U'长') == "zhang" || platform::PinyinSyllable(U'长') == "chang");
  for (const Case& c : kCases) {
    singleCardSideContent side;
    side.cardNameItem()->strName = c.given;
    EXPECT_EQ(side.contain(c.query), c.match) << c.given.value_or("(nil)") << " / " << c.query.value_or("(nil)");
  }
}

}  // namespace
