// The two-sided card: creation time, sync id, current side, its text form
// and its archive.
#include "kit/cardmodel/card_content.h"

#include <gtest/gtest.h>

#include <cctype>


#include "platform/foundation/date_time.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/keyed_archive.h"
#include "tests/kit/kit_fixture.h"

namespace {

using kit::cardContent;
using kit::commonItem;
using kit::companyItem;
using kit::fullAddressItem;
using kit::OptionalText;
using kit::singleCardSideContent;

// Runs in the Shanghai time zone, so wall-clock parts such as 2015-03-07 09:30:15 give the same
// instant and the same date texts on a machine set to another zone.
class CardContentTest : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    platform::SetDefaultTimeZone("Asia/Shanghai");
  }
  void TearDown() override {
    platform::SetDefaultTimeZone("");
    KitTest::TearDown();
  }
};

// Writes the card to archive text and reads a separate object back. The reader gives null for an
// archive it refuses, so callers check first.
std::shared_ptr<cardContent> ContentRoundTrip(const cardContent& card) {
  return platform::KeyedUnarchiver::unarchiveObjectOfClass<cardContent>(
      platform::KeyedArchiver::archivedDataWithRootObject(card));
}

TEST_F(CardContentTest, CreationTimeInThreeForms) {
  // The quarter second is exact in binary, so a creation time cut to whole seconds would fail the
  // comparison below.
  const double instant = *platform::DateFromComponents(2015, 3, 7, 9, 30, 15) + 0.25;
  platform::SetFixedNow(instant);
  // The clock has to be fixed before this line: no setter is called, so the dates checked next
  // come from the clock alone.
  cardContent card;
  EXPECT_EQ(card.strCreateDate(), "2015年3月7日");
  EXPECT_EQ(card.ENCreateTime(), "2015/3/7");
  EXPECT_DOUBLE_EQ(card.createTimeByUTC(), instant);
  EXPECT_TRUE(card.bCurrentCardContentSideA());
  EXPECT_FALSE(card.isSideAAvailable());
  EXPECT_FALSE(card.handItem());

  platform::SetFixedNow(*platform::DateFromComponents(2014, 12, 31, 23, 59, 59));
  cardContent lateEvening;  // the device's day, not UTC's
  EXPECT_EQ(lateEvening.strCreateDate(), "2014年12月31日");
}

TEST_F(CardContentTest, CreationTimeFromTheChineseDate) {
  const double midnight = *platform::DateFromComponents(2014, 12, 1);
  struct Case {
    OptionalText date;
    double utc;
  } const kCases[] = {{"2014年12月1日", midnight}, {"", 0}, {std::nullopt, 0}, {"2014-12-01", 0}};
  for (const Case& c : kCases) {
    cardContent card;
    // A fresh card already has the clock's time, and a date fills in the time only while there is
    // none, so the 0 comes first.
    card.setCreateTimeByUTC(0);
    card.setStrCreateDate(c.date);
    EXPECT_DOUBLE_EQ(card.createTimeByUTC(), c.utc) << c.date.value_or("(nil)");
    // The second date tells the two outcomes apart. After 2014年12月1日 the time is already set and
    // stays at that midnight; after the empty, nil or dashed date it is still 0, so midnight of
    // 2000年1月1日 is taken.
    card.setStrCreateDate("2000年1月1日");
    EXPECT_DOUBLE_EQ(card.createTimeByUTC(), c.utc > 0 ? c.utc : *platform::DateFromComponents(2000, 1, 1));
  }
  // With no date to derive from, a negative time is left as it stands and not raised to 0.
  cardContent negative;
  negative.setCreateTimeByUTC(-5);
  negative.setStrCreateDate(std::nullopt);
  EXPECT_DOUBLE_EQ(negative.createTimeByUTC(), -5);
}

TEST_F(CardContentTest, SyncIdIsMadeOnceAndAgainAfterNil) {
  cardContent card;
  const std::string first = card.syncUUID();
  // 32 hex digits in groups of 8-4-4-4-12 and 4 hyphens make 36 characters, which puts the hyphens
  // at 8, 13, 18 and 23. Letters must be lower case, which isxdigit alone does not ensure.
  ASSERT_EQ(first.size(), 36u);
  for (size_t i = 0; i < first.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    EXPECT_TRUE(hyphen ? first[i] == '-' : std::isxdigit(first[i]) && !std::isupper(first[i])) << first;
  }
  EXPECT_EQ(card.syncUUID(), first);
  // Nil does not stay visible: the next read makes another id and keeps it, so clearing the id
  // amounts to asking for a new one.
  card.setSyncUUID(std::nullopt);
  EXPECT_NE(card.syncUUID(), first);
  EXPECT_EQ(card.syncUUID().size(), 36u);
  EXPECT_TRUE(card.groupIDArray().empty());
}

TEST_F(CardContentTest, FieldsComeFromTheCurrentSide) {
  cardContent card;
  EXPECT_EQ(card.getCurrentSingleCard(), nullptr);
  // Side B is current while side A alone has content. The getters must answer nil, and the text
  // form an empty string, rather than fall back to the mail address stored on side A.
  card.setBCurrentCardContentSideA(false);
  card.setSideACardContent(std::make_shared<singleCardSideContent>());
  card.sideACardContent()->insertValue("a@b.cn", nullptr, kit::kFieldMail);
  EXPECT_EQ(card.getCurrentSingleCard(), nullptr);
  EXPECT_EQ(card.getMail(), std::nullopt);
  EXPECT_EQ(card.getAddress(), std::nullopt);
  EXPECT_EQ(card.getMobile(), std::nullopt);
  EXPECT_EQ(card.getCompany(), std::nullopt);
  EXPECT_EQ(card.getCardContent(), "");

  card.setBCurrentCardContentSideA(true);
  auto address = std::make_shared<fullAddressItem>();
  address->strStreet = "南京路1号";
  // Stored with its 市 ending, which getAddress drops: 上海市 goes in and 上海 comes out.
  address->strCity = "上海市";
  card.sideACardContent()->cardAddresses().push_back(address);
  card.sideACardContent()->insertValue("13812345678", nullptr, kit::kFieldMobile);
  card.sideACardContent()->insertValue("某公司", nullptr, kit::kFieldCompany);
  EXPECT_EQ(card.getMail(), "a@b.cn");
  EXPECT_EQ(card.getAddress(), "上海");  // the city, not the full address
  EXPECT_EQ(card.getMobile(), "13812345678");
  EXPECT_EQ(card.getCompany(), "某公司");
  EXPECT_EQ(card.getChineseName(), std::nullopt);
  EXPECT_EQ(card.getENName(), std::nullopt);

  auto hand = cardContent::getByHandCardContent();
  EXPECT_TRUE(hand->handItem());
  EXPECT_TRUE(hand->isSideAAvailable());
  EXPECT_FALSE(hand->isSideBAvailable());
}

TEST_F(CardContentTest, CardAsText) {
  auto side = std::make_shared<singleCardSideContent>();
  cardContent card;
  card.setSideACardContent(side);
  side->cardNameItem()->strName = "张三";
  // Two newlines follow the name and three close the text, five in all; lists without items add
  // nothing between them.
  EXPECT_EQ(card.getCardContent(), "张三\n\n\n\n\n");

  auto department = std::make_shared<companyItem>();
  department->department = "销售部";
  side->cardCompanyItems().push_back(department);
  EXPECT_EQ(card.getCardContent(), "张三\n\n部门销售部\n\n\n\n");

  auto full = std::make_shared<companyItem>();
  full->companyName = "某公司";
  full->title = "经理";
  full->department = "";
  side->cardCompanyItems().push_back(full);
  side->insertValue("13812345678", nullptr, kit::kFieldMobile);
  // An item with an empty value is passed over, so the expected text has no line for it.
  side->cardPhones().push_back(singleCardSideContent::createCommonItem("", nullptr, 3, 1));
  // The label for 42 is Work with a line break of its own, which is why 555 stands on the next
  // line after the two spaces that part label and value.
  side->cardPhones().push_back(singleCardSideContent::createCommonItem("555", nullptr, 42, 1));
  auto address = std::make_shared<fullAddressItem>();
  address->strCountry = "中国";
  address->strStreet = "南京路1号";
  // The empty address comes first to show that it leaves neither a heading nor a separator behind.
  // The other one has no city, and its country and street are joined by a single comma.
  side->cardAddresses() = {std::make_shared<fullAddressItem>(), address};
  side->insertValue("www.a.cn", nullptr, kit::kFieldWebsite);
  side->insertValue("a@b.cn", nullptr, kit::kFieldMail);
  auto im = std::make_shared<kit::TovanIMItem>();
  im->setStrItemValue("10001");
  side->cardIMs().push_back(im);
  side->insertValue("带伞", nullptr, kit::kFieldNote);
  EXPECT_EQ(card.getCardContent(),
            "张三\n\n"
            "部门销售部\n"
            "公司:  某公司\n"
            "职称:  经理\n"
            "\n\nMoblie  13812345678\nWork\n  555"
            "\n\n地址:  中国,南京路1号"
            "\n\nFirst  www.a.cn"
            "\n\nWork  a@b.cn"
            "\n\nHome(QQ)  10001"
            "\n\nNote  带伞"
            "\n\n\n");
}

TEST_F(CardContentTest, ListStepSkipsNilAndEmpty) {
  std::string text = "x";
  cardContent::appendItems(&text, {});
  cardContent::appendItems(nullptr, {std::make_shared<commonItem>()});
  EXPECT_EQ(text, "x");
  // The two newlines before a list are written as soon as the list has an element, whether or not
  // that element has a value.
  cardContent::appendItems(&text, {std::make_shared<commonItem>()});
  EXPECT_EQ(text, "x\n\n");
}

TEST_F(CardContentTest, DumpWritesEveryPartToTheDebugLog) {
  cardContent card;
  card.setSideACardContent(std::make_shared<singleCardSideContent>());
  auto side = card.sideACardContent();
  side->setCardDBIndex(42);
  side->cardNameItem()->strName = "三";
  side->insertValue("某公司", nullptr, kit::kFieldCompany);
  side->insertValue("科技园", nullptr, kit::kFieldAddress);
  side->insertValue("带伞", nullptr, kit::kFieldNote);
  // A nil group list must not stop the dump: its heading is still written, with no pNumber line
  // under it.
  card.setGroupIDArray(std::nullopt);
  platform::ClearDebugLog();
  card.showContent();
  for (const char* line : {"bCurrentCardContentSideA = 1", "cardDBIndex = 42", "show card name", "show company content",
                           "show address content", "带伞", "groupID array:"}) {
    EXPECT_TRUE(platform::DebugLogContains(line)) << line;
  }
  EXPECT_FALSE(platform::DebugLogContains("pNumber"));
  // The getter turns nil into an array and hands it out by reference, so the entry added here
  // lands in the card and shows in the next dump.
  card.groupIDArray().emplace_back("g1");
  platform::ClearDebugLog();
  card.showContent();
  EXPECT_TRUE(platform::DebugLogContains("pNumber = g1"));
}

TEST_F(CardContentTest, TwoSidedCardRoundTrips) {
  platform::SetFixedNow(*platform::DateFromComponents(2015, 3, 7, 12, 0, 0));
  cardContent card;
  card.setNSideACardIndex(7);
  // The largest unsigned 64-bit value would come back changed if the index passed through a signed
  // integer or a double.
  card.setNSideBCardIndex(UINT64_MAX);
  card.setBCurrentCardContentSideA(false);
  card.groupIDArray() = {3, "g2"};
  card.setSideACardContent(std::make_shared<singleCardSideContent>());
  card.sideACardContent()->insertValue("张三", nullptr, kit::kFieldName);
  card.setSideBCardContent(std::make_shared<singleCardSideContent>());
  card.sideBCardContent()->insertValue("Zhang San", nullptr, kit::kFieldName);
  // A note on a side is not carried by the archive, and cardNoteArray is empty after reading; the
  // card's own note, set next, is kept.
  card.sideBCardContent()->insertValue("带伞", nullptr, kit::kFieldNote);
  card.setCardNote("note");
  card.setCardNoteCreateTime("2015-03-07 12:00:00");
  platform::PixelBuffer pixels = platform::PixelBuffer::Make(3, 2, platform::PixelFormat::kRGBA8);
  pixels.pixels[0] = 200;
  card.setSideBImage(platform::Image::Make(std::move(pixels)));
  // A negative turn has to come back as -90, not as the equivalent 270.
  card.setSideARotate(-90);
  card.setSideBRotate(180);
  card.setHandItem(true);
  const std::string uuid = card.syncUUID();

  auto back = ContentRoundTrip(card);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->nSideACardIndex(), 7u);
  EXPECT_EQ(back->nSideBCardIndex(), UINT64_MAX);
  EXPECT_FALSE(back->bCurrentCardContentSideA());
  EXPECT_EQ(back->groupIDArray(), (platform::ValueArray{3, "g2"}));
  EXPECT_EQ(back->sideACardContent()->getName(), "张三");
  EXPECT_EQ(back->getCurrentSingleCard()->getName(), "Zhang San");
  EXPECT_TRUE(back->sideBCardContent()->cardNoteArray().empty());
  EXPECT_EQ(back->strCreateDate(), "2015年3月7日");
  EXPECT_EQ(back->ENCreateTime(), "2015/3/7");
  EXPECT_DOUBLE_EQ(back->createTimeByUTC(), card.createTimeByUTC());
  EXPECT_EQ(back->syncUUID(), uuid);
  EXPECT_EQ(back->cardNote(), "note");
  EXPECT_EQ(back->cardNoteCreateTime(), "2015-03-07 12:00:00");
  ASSERT_NE(back->sideBImage(), nullptr);
  EXPECT_EQ(back->sideBImage()->pixelWidth(), 3);
  EXPECT_EQ(back->sideBImage()->pixelHeight(), 2);
  EXPECT_EQ(back->sideARotate(), -90);
  EXPECT_EQ(back->sideBRotate(), 180);
  EXPECT_TRUE(back->handItem());
}

TEST_F(CardContentTest, WritingGoesThroughTheGetters) {
  cardContent card;
  // The id, the group list and the time are left nil or 0, where the stored field and its getter
  // differ. The archive then shows which of the two was written: an id, an empty array and
  // midnight of 2014年12月1日 mean the getter.
  card.setSyncUUID(std::nullopt);
  card.setGroupIDArray(std::nullopt);
  card.setCreateTimeByUTC(0);
  card.setStrCreateDate("2014年12月1日");
  const nlohmann::json archive = nlohmann::json::parse(platform::KeyedArchiver::archivedDataWithRootObject(card));
  const nlohmann::json& keys = archive["$root"]["$keys"];
  EXPECT_EQ(archive["$root"]["$class"], "cardContent");
  // Nil entries are written as JSON null and not left out, so a nearly empty card still has its 16
  // keys.
  EXPECT_EQ(keys.size(), 16u);
  EXPECT_TRUE(keys["syncUUID"].is_string());
  EXPECT_EQ(keys["syncUUID"], card.syncUUID());  // made by writing, then kept
  EXPECT_EQ(keys["groupIDArray"], nlohmann::json::array());
  EXPECT_DOUBLE_EQ(keys["createTimeByUTC"].get<double>(), *platform::DateFromComponents(2014, 12, 1));
  EXPECT_TRUE(keys["sideACardContent"].is_null());
  EXPECT_TRUE(keys["sideBImage"].is_null());
  EXPECT_TRUE(keys["cardNote"].is_null());
}

TEST_F(CardContentTest, HandWrittenArchiveReadsBack) {
  // Absent keys keep what construction gave the card, so the clock is fixed to make that
  // predictable. The archive has strCreateDate but no English date, hence 2014 in one and 2020 in
  // the other.
  platform::SetFixedNow(*platform::DateFromComponents(2020, 1, 1));
  const std::string archive = R"({"$archiver": "KeyedArchiver", "$version": 1, "$root":
    {"$class": "cardContent", "$keys": {
      "bCurrentCardContentSideA": true,
      "syncUUID": "0f8fad5b-d9cb-469f-a165-70867728950e",
      "strCreateDate": "2014年3月7日",
      "groupIDArray": [1, 2],
      "cardNote": null,
      "sideACardContent": {"$class": "singleCardSideContent", "$keys": {
        "strCardRecognizedFlag": true,
        "strCardNameItem": {"$class": "nameItem", "$keys": {"strNameItemSurName": "王", "strNameItemName": "伟"}},
        "strCardPhones": [{"$class": "commonItem", "$keys": {"strTypeIndex": 0, "strItemValue": "13812345678", "strItemtype": 1}}],
        "strCardCompanyItems": [{"$class": "companyItem", "$keys": {"strCompanyItemCompanyName": "某公司"}}],
        "strCardIMs": [{"$class": "TovanIMItem", "$keys": {"strTypeIndex": 1, "strItemValue": "123", "strItemtype": 5, "strIMItemIMIndex": 0}}],
        "strCardBirthday": {"$class": "commonItem", "$keys": {"strTypeIndex": -1, "strItemValue": "1980/1/2", "strItemtype": 9}}}}}}})";
  auto card = platform::KeyedUnarchiver::unarchiveObjectOfClass<cardContent>(archive);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->syncUUID(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(card->strCreateDate(), "2014年3月7日");
  EXPECT_EQ(card->ENCreateTime(), "2020/1/1");  // absent: the value init gave
  EXPECT_EQ(card->groupIDArray(), (platform::ValueArray{1, 2}));
  EXPECT_EQ(card->cardNote(), std::nullopt);
  EXPECT_FALSE(card->isSideBAvailable());
  auto side = card->getCurrentSingleCard();
  ASSERT_NE(side, nullptr);
  EXPECT_TRUE(side->recognizedByImage());
  EXPECT_EQ(side->getName(), "王伟");
  EXPECT_EQ(card->getMobile(), "13812345678");
  EXPECT_EQ(card->getCompany(), "某公司");
  EXPECT_EQ(side->cardCompanyItems()[0]->typeIndex(), 0);
  EXPECT_EQ(side->cardIMs()[0]->itemKey(), "Work(QQ)");
  EXPECT_EQ(side->cardBirthday()->strItemValue(), "1980/1/2");
  EXPECT_FALSE(side->contain("wangwei"));  // the given name alone is matched
  EXPECT_TRUE(side->contain("wei"));
}

TEST_F(CardContentTest, DamagedOrForeignArchivesGiveNoCard) {
  const std::string good = platform::KeyedArchiver::archivedDataWithRootObject(cardContent());
  // In order: text cut off half way, JSON without the archive's envelope as an object and as an
  // array, a null root, a root of another class, a foreign archiver name, and 5000 nested brackets
  // that never close.
  const std::string kArchives[] = {
      good.substr(0, good.size() / 2),
      "{}",
      "[]",
      R"({"$archiver": "KeyedArchiver", "$version": 1, "$root": null})",
      R"({"$archiver": "KeyedArchiver", "$version": 1, "$root": {"$class": "singleCardSideContent", "$keys": {}}})",
      R"({"$archiver": "Other", "$version": 1, "$root": {"$class": "cardContent", "$keys": {}}})",
      std::string(5000, '['),
  };
  for (const std::string& archive : kArchives) {
    EXPECT_EQ(platform::KeyedUnarchiver::unarchiveObjectOfClass<cardContent>(archive), nullptr)
        << archive.substr(0, 80);
  }
  // Entries of the wrong kind read as absent or nil.
  auto card = platform::KeyedUnarchiver::unarchiveObjectOfClass<cardContent>(
      R"({"$archiver": "KeyedArchiver", "$version": 1, "$root": {"$class": "cardContent", "$keys":
         {"groupIDArray": "x", "sideACardContent": {"$class": "nameItem", "$keys": {}}, "syncUUID": 5,
          "sideBImage": {"$image": "!!"}, "createTimeByUTC": "soon"}}})");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->groupIDArray().empty());
  EXPECT_EQ(card->sideACardContent(), nullptr);
  // The number 5 is not taken as an id; it reads as nil, and the getter makes a new one.
  EXPECT_EQ(card->syncUUID().size(), 36u);
  EXPECT_EQ(card->sideBImage(), nullptr);
}

}  // namespace
