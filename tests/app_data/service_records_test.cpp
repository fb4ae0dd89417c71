/*
 * Checks both directions of the card service's data: reply text turned into records, and records
 * turned into the values sent back. Readers of a single card or card page answer with an empty
 * optional when the text is unusable, while the status, tag and list readers hand back a record
 * with unset fields or an empty list. Each test builds its own input, so they share no state and
 * can run in any order.
 */
#include "app/data/service_records.h"

#include <gtest/gtest.h>

#include <string>

#include "app/data/card_http_request_service.h"
#include "app/data/card_tag.h"
#include "app/data/contact_activity.h"
#include "app/data/sync_http_request_service.h"
#include "platform/foundation/object_mapper.h"

namespace app {
namespace {

TEST(ServiceRecordsTest, CardListPageKeepsItemsInOrder) {
  std::optional<CardListModel> page = CardListModelFromJsonText(
      R"({"TotalItemCount":45,"PageSize":20,"CurrentPageIndex":1,
          "Items":[{"Id":1,"Name":"A"},{"Id":2,"Name":"B"},{"Id":3,"Name":"C"}]})");
  ASSERT_TRUE(page.has_value());
  // The counts come from the reply's own keys and are not worked out from Items: 45 is kept
  // although this page carries three cards.
  EXPECT_EQ(page->TotalItemCount, 45);
  EXPECT_EQ(page->PageSize, 20);
  ASSERT_TRUE(page->Items.has_value());
  ASSERT_EQ(page->Items->size(), 3u);
  EXPECT_EQ((*page->Items)[0].Name, "A");
  EXPECT_EQ((*page->Items)[2].Id, 3);
}

TEST(ServiceRecordsTest, CardReplyFillsOnlyTheKeysItHas) {
  std::optional<CardModel> card = CardModelFromJsonText(
      R"({"Id":12,"Name":"王伟","Gourpid":"4","Mobilphone":13912345678,
          "CardidPlusattributeofcards":[{"Tagid":1,"Optionid":11,"TagName":"行业"}]})");
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->Id, 12);
  EXPECT_FALSE(card->Fax.has_value());
  EXPECT_EQ(card->Gourpid, 4) << "a numeric text fills a number";
  EXPECT_EQ(card->Mobilphone, "13912345678") << "a number fills a text as its decimal text";
  ASSERT_TRUE(card->CardidPlusattributeofcards.has_value());
  EXPECT_EQ((*card->CardidPlusattributeofcards)[0].TagName, "行业");
}

TEST(ServiceRecordsTest, TextThatIsNotAJsonObjectGivesNoCard) {
  // "[1,2]", "12" and "null" are well-formed JSON, so asking merely whether the text parses would
  // let them through; the readers must also insist on an object at the top.
  const char* kTexts[] = {"<html>500</html>", "", "[1,2]", "12", "{\"Id\":", "null"};
  for (const char* text : kTexts) {
    EXPECT_FALSE(CardModelFromJsonText(text).has_value()) << text;
    EXPECT_FALSE(CardListModelFromJsonText(text).has_value()) << text;
  }
  // Nesting beyond the reader's depth limit is refused rather than parsed.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_FALSE(CardListModelFromJsonText(deep).has_value());
  // This reader returns a plain record, so a refused text shows as an unset Result instead of an
  // empty optional.
  EXPECT_FALSE(ExceptionInfoFromText(deep).Result.has_value());
}

TEST(ServiceRecordsTest, StatusReplySucceedsOnlyWithPositiveResult) {
  struct Case {
    const char* text;
    std::int64_t result;
  };
  // The number comes from Result alone: "failed" beside Result 1 still reads as 1. A missing
  // Result and a text that is not JSON both read as 0, so resultValue() cannot tell them from a
  // real 0.
  const Case kCases[] = {
      {R"({"Result":0,"Info":"保存成功"})", 0},
      {R"({"Result":1,"Info":"failed"})", 1},
      {R"({"Info":"no result"})", 0},
      {R"({"Result":"2"})", 2},
      {"<html>error</html>", 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(ExceptionInfoFromText(c.text).resultValue(), c.result) << c.text;
  ExceptionInfo info = ExceptionInfoFromText(R"({"Code":{"x":1},"Info":"好","Result":1})");
  EXPECT_EQ(info.Info, "好");
  EXPECT_EQ(info.Code, nlohmann::json({{"x", 1}}));
}

TEST(ServiceRecordsTest, LoginReplyNestsStatusAndUser) {
  User user = UserFromText(
      R"({"exceptionInfo":{"Result":1},"loginInfo":{"LoginName":"li","UserID":7,"PermissionList":[1,2]}})");
  ASSERT_TRUE(user.exceptionInfo && user.loginInfo);
  EXPECT_EQ(user.exceptionInfo->resultValue(), 1);
  EXPECT_EQ(user.loginInfo->LoginName, "li");
  EXPECT_EQ(user.loginInfo->UserID, 7);

  // Keys match by exact case, so the same reply with capital first letters leaves both parts
  // unset.
  User capitalised = UserFromText(
      R"({"ExceptionInfo":{"Result":1},"LoginInfo":{"LoginName":"li","UserID":7}})");
  EXPECT_FALSE(capitalised.exceptionInfo.has_value());
  EXPECT_FALSE(capitalised.loginInfo.has_value());
}

TEST(ServiceRecordsTest, ChoiceListsIgnoreExtraKeys) {
  std::vector<Industry> industries =
      IndustriesFromText(R"([{"Id":1,"Words":"IT","Extra":true},{"Id":2,"Words":"金融"}])");
  ASSERT_EQ(industries.size(), 2u);
  EXPECT_EQ(industries[0].Words, "IT");
  EXPECT_EQ(industries[1].Id, 2);
  EXPECT_EQ(AreasFromText(R"([{"Id":3,"Words":"广东","Businescards":["a","b"]}])")[0].Words, "广东");
  EXPECT_EQ(CardgroupsFromText(R"([{"Id":4,"Name":"客户"}])")[0].Name, "客户");
  // The list readers return a bare vector, so unreadable text and an empty list look the same to
  // the caller.
  EXPECT_TRUE(IndustriesFromText("not json").empty());
  // The dictionary mapper joins a list given for a text.
  TagidCardtagvalue v = platform::RecordFromDictionary<TagidCardtagvalue>(
      nlohmann::json::parse(R"({"Optionvalue":["a","b"]})"));
  EXPECT_EQ(v.Optionvalue, "a,b");
}

TEST(ServiceRecordsTest, AddBusinessCardRecordFillsDefaultsAndSkipsUnsetTexts) {
  CardModel card;
  card.Id = 5;
  card.Name = "Li";
  card.Createuser = "7";
  card.Maintenanceuser = "7";
  nlohmann::json record = CardHttpRequestService().getBusinessCard(card);
  // Id stays a number here, while the unset ids below go out as the text "0"; json's == treats 5
  // and "5" as different.
  EXPECT_EQ(record["Id"], 5);
  EXPECT_EQ(record["Areaid"], "0");
  EXPECT_EQ(record["Gourpid"], "0");
  EXPECT_EQ(record["Industryid"], "0");
  EXPECT_EQ(record["syncState"], "0");
  EXPECT_EQ(record["State"], "1");
  EXPECT_FALSE(record.contains("Fax"));
  EXPECT_EQ(record["Name"], "Li");
  EXPECT_EQ(record["CardidPlusattributeofcards"], nlohmann::json::array());
}

TEST(ServiceRecordsTest, UploadRecordHasSeventeenKeys) {
  CardModel card;
  card.Name = "Li";
  card.Base64Image = "ab+c+";
  nlohmann::json record = SyncHttpRequestService().getBusinessCard(card);
  // The size is checked before the lookups because operator[] on a non-const json object inserts a
  // missing key as null, which would change the count.
  EXPECT_EQ(record.size(), 17u);
  EXPECT_EQ(record["Id"], "0");
  // Unlike the add record, which leaves out an unset text, this one sends it empty.
  EXPECT_EQ(record["Address"], "");
  // A bare plus sign means a space in form-encoded data, so both of them are written as %2B, not
  // just the first.
  EXPECT_EQ(record["Base64Image"], "ab%2Bc%2B");
  EXPECT_EQ(record["CardidPlusattributeofcards"], nlohmann::json::array());
}

TEST(CardTagTest, ValueListMapsObjectsAndKeepsOtherElements) {
  CardTag empty = CardTagFromText(R"({"Tagname":"行业","TagidCardtagvalues":[]})");
  ASSERT_TRUE(empty.TagidCardtagvalues.has_value());
  EXPECT_TRUE(empty.TagidCardtagvalues->empty());
  // A missing key leaves the list unset, which stays distinct from the empty list above.
  EXPECT_FALSE(CardTagFromText(R"({"Tagname":"行业"})").TagidCardtagvalues.has_value());

  CardTag mixed = CardTagFromText(
      R"({"Id":4,"Guid":{"g":1},"Unknown":2,
          "TagidCardtagvalues":[{"Optionvalue":"IT","Id":41},7,"x",{"Optionvalue":"金融","Id":42}]})");
  EXPECT_EQ(mixed.Id, 4);
  EXPECT_EQ(mixed.Guid, nlohmann::json({{"g", 1}}));
  ASSERT_EQ(mixed.TagidCardtagvalues->size(), 4u);
  const auto& list = *mixed.TagidCardtagvalues;
  // std::get throws when an element holds the other alternative, so these lines check the kind as
  // well as the value: objects became TagidCardtagvalue, while 7 and "x" stay raw JSON in their
  // places.
  EXPECT_EQ(std::get<TagidCardtagvalue>(list[0]).Id, 41);
  EXPECT_EQ(std::get<nlohmann::json>(list[1]), 7);
  EXPECT_EQ(std::get<nlohmann::json>(list[2]), "x");
  EXPECT_EQ(std::get<TagidCardtagvalue>(list[3]).Optionvalue, "金融");

  mixed.setTagidCardtagvalues(nlohmann::json::parse(R"([{"Optionvalue":"new"}])"));
  // The setter replaces the list rather than adding to it: four elements become one.
  ASSERT_EQ(mixed.TagidCardtagvalues->size(), 1u);
  EXPECT_EQ(std::get<TagidCardtagvalue>((*mixed.TagidCardtagvalues)[0]).Optionvalue, "new");

  EXPECT_TRUE(CardTagsFromText(R"({"not":"a list"})").empty());
  EXPECT_FALSE(CardTagFromText("<html/>").Tagname.has_value());
}

TEST(ContactActivityTest, FormDictionaryHasExactlyFiveTexts) {
  Contactactivity fresh;
  fresh.Id = 0;
  fresh.Cardid = 12;
  fresh.Activitytype = 3;
  fresh.Content = "";
  fresh.Activitytime = "2015-03-07 08:05:00";
  // Comparing the whole object also catches extra keys. Numbers go out as decimal texts, and an
  // empty Content keeps its key.
  EXPECT_EQ(fresh.getDictionaryData(), nlohmann::json({{"Id", "0"},
                                                       {"Activitytype", "3"},
                                                       {"Activitytime", "2015-03-07 08:05:00"},
                                                       {"Content", ""},
                                                       {"Cardid", "12"}}));

  Contactactivity mapped = platform::RecordFromDictionary<Contactactivity>(nlohmann::json::parse(
      R"({"Id":31,"Activitytype":"3","Activitytime":"2015-01-01 10:00:00","ActivitypeName":"拜访",
          "Content":"见面","Cardid":12,"Createtime":"x","StrActivitytime":"y","Other":1})"));
  nlohmann::json d = mapped.getDictionaryData();
  // Nine keys came in; the names and times meant for display are not sent back.
  EXPECT_EQ(d.size(), 5u);
  EXPECT_EQ(d["Id"], "31");
  EXPECT_EQ(d["Activitytype"], "3") << "a type sent as text is sent back unchanged";
  EXPECT_EQ(d["Content"], "见面");
  EXPECT_FALSE(d.contains("ActivitypeName"));

  ActivityTypeObject type = platform::RecordFromDictionary<ActivityTypeObject>(
      nlohmann::json::parse(R"({"Id":3,"Name":"拜访","Closevalue":5,"Contactactivities":[]})"));
  EXPECT_EQ(type.Id, 3);
  EXPECT_EQ(type.Name, "拜访");
  EXPECT_EQ(type.Closevalue, 5);
}

}  // namespace
}  // namespace app
