/*
 * Checks what the service operations send and how they hand back replies, using a fake local card
 * service. A table pairs each call with the remote method and form fields it must produce, and one
 * test runs through that table. The sample cards and the activity are tied to JSON records written
 * out by hand, so a change to a sample needs the same change in its expected record. The remaining
 * tests cover byte escaping, replies turned into records, replies that are not JSON, null
 * callbacks, and operations that send nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/activity_http_request_service.h"
#include "app/data/card_http_request_service.h"
#include "app/data/group_http_request_service.h"
#include "app/data/other_http_request_service.h"
#include "app/data/share_http_request_service.h"
#include "app/data/statistic_http_request_service.h"
#include "app/data/sync_http_request_service.h"
#include "app/data/user_http_request_service.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "tests/app_data/card_service_fixture.h"

namespace app {
namespace {

using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

struct ServiceOutcome {
  int successes = 0;
  int failures = 0;
  std::string text;
  std::string message;
  // Starts true and is combined with each callback's thread, so a single call off the main thread
  // leaves it false. It is also true when nothing was called, so it means something only together
  // with the counts.
  bool onMainThread = true;
  bool done() const { return successes + failures > 0; }
};

// The outcome is held by bare pointer and has to stay alive until the callback has run.
ServiceSuccess ServiceSucceed(ServiceOutcome* o) {
  return [o](const std::string& text) {
    ++o->successes;
    o->text = text;
    o->onMainThread = o->onMainThread && platform::IsMainThread();
  };
}

// Unlike the lower HTTP layer, a service failure delivers only a message and no status.
ServiceFailure ServiceFail(ServiceOutcome* o) {
  return [o](const std::string& message) {
    ++o->failures;
    o->message = message;
    o->onMainThread = o->onMainThread && platform::IsMainThread();
  };
}

// The values are picked to stress the encoding: a plus sign, a space, a tilde, a bar between two
// numbers and non-ASCII text. Several fields, such as the telephone, stay unset, so that the
// expected record can show which of them are sent anyway.
CardModel ServerCard() {
  CardModel card;
  card.Id = 12;
  card.Name = "王伟";
  card.CompanyName = "a+b c";
  card.Mobilphone = "13912345678|13800138000";
  card.Email = "wang~wei@example.cn";
  card.Createuser = "7";
  card.Maintenanceuser = "7";
  card.Gourpid = 4;
  CardPlus first;
  first.Tagid = 1;
  first.Optionid = 11;
  first.Cardid = 12;
  CardPlus second;
  second.Tagid = 2;
  second.Optionid = 21;
  second.Cardid = 12;
  // Two entries make the order of the list visible, because JSON arrays compare element by
  // element.
  card.CardidPlusattributeofcards = std::vector<CardPlus>{first, second};
  return card;
}

// A card without an id, as the upload operation takes it. The plus sign in the image text is there
// for its special escaping, and the group is given by name instead of by id.
CardModel LocalCard() {
  CardModel card;
  card.Name = "Li";
  card.CompanyName = "示例公司";
  card.Mobilphone = "13912345678";
  card.GroupName = "客户";
  card.Createuser = "7";
  card.Maintenanceuser = "7";
  card.Base64Image = "ab+c";
  return card;
}

Contactactivity NewActivity() {
  Contactactivity a;
  // Id 0 is still sent, as the text "0".
  a.Id = 0;
  a.Cardid = 12;
  a.Activitytype = 3;
  a.Content = "拜访 a+b c~";
  a.Activitytime = "2015-03-07 08:05:00";
  return a;
}

// One row of the table. A form field belongs in either fields or jsonFields, never in both: the
// JSON fields are taken out of the form before the rest is compared with fields.
struct OperationCase {
  const char* name;
  // Starts the operation and connects its callbacks to the outcome passed in.
  std::function<void(ServiceOutcome*)> call;
  const char* method;
  std::map<std::string, std::string> fields;            // exact texts
  std::map<std::string, nlohmann::json> jsonFields = {};  // fields holding JSON text
};

// Id is a JSON number while the other numbers are strings, and the comparison tells 12 from "12".
// The card never set Areaid or Industryid, yet they are sent as "0", whereas the unset telephone
// is left out. nlohmann turns a brace list of pairs that start with a string into an object, so
// the attribute list becomes an array of two objects.
const nlohmann::json kAddBusinessCardRecord = {
    {"Id", 12},
    {"syncState", "0"},
    {"State", "1"},
    {"Areaid", "0"},
    {"Gourpid", "4"},
    {"Industryid", "0"},
    {"Createuser", "7"},
    {"Maintenanceuser", "7"},
    {"CardidPlusattributeofcards",
     {{{"Tagid", "1"}, {"Optionid", "11"}, {"Cardid", "12"}},
      {{"Tagid", "2"}, {"Optionid", "21"}, {"Cardid", "12"}}}},
    {"CompanyName", "a+b c"},
    {"Name", "王伟"},
    {"Email", "wang~wei@example.cn"},
    {"Mobilphone", "13912345678|13800138000"}};

// The upload format differs from the record above: a missing id becomes the string "0", and unset
// text fields such as Telephone and Fax are sent as empty strings instead of being left out. The
// plus sign in the image is already written as %2B inside the JSON. Empty braces would not give an
// array, so array() is spelled out.
const nlohmann::json kSyncRecord = {{"Id", "0"},
                                    {"syncState", "0"},
                                    {"State", "1"},
                                    {"Telephone", ""},
                                    {"Maintenanceuser", "7"},
                                    {"Mobilphone", "13912345678"},
                                    {"GroupName", "客户"},
                                    {"Createuser", "7"},
                                    {"Fax", ""},
                                    {"CompanyName", "示例公司"},
                                    {"Name", "Li"},
                                    {"Email", ""},
                                    {"Address", ""},
                                    {"Position", ""},
                                    {"Remark", ""},
                                    {"Base64Image", "ab%2Bc"},
                                    {"CardidPlusattributeofcards", nlohmann::json::array()}};

// The rows outlive this function, so a lambda stored in them must capture local values by copy, as
// the "tag by id" row does with tagSuccess. GetGroupByUserId appears twice on purpose: one service
// names its field userId, the other Id.
std::vector<OperationCase> Cases() {
  auto tagSuccess = [](ServiceOutcome* o) {
    // The operation delivers a record instead of the reply text, so the outcome's text stays
    // empty.
    return [o](const CardTag&) {
      ++o->successes;
      o->onMainThread = o->onMainThread && platform::IsMainThread();
    };
  };
  return {
      {"search all cards",
       [](ServiceOutcome* o) {
         // An empty search text is still sent as a field of its own, and the flag travels as the
         // word "true".
         CardHttpRequestService().getCardWithCompangOrName("", 1, 20, 2, 0, true, ServiceSucceed(o), ServiceFail(o));
       },
       "GetCard",
       {{"companyOrName", ""}, {"pageNumber", "1"}, {"pageSize", "20"}, {"sortField", "2"},
        {"userId", "0"}, {"hasShare", "true"}}},
      {"manage own cards",
       [](ServiceOutcome* o) {
         // The same remote method as the row above; only the values tell a user's own cards from a
         // search over all of them.
         CardHttpRequestService().getCardWithCompangOrName("a+b c", 3, 20, 1, 7, false, ServiceSucceed(o),
                                                           ServiceFail(o));
       },
       "GetCard",
       {{"companyOrName", "a+b c"}, {"pageNumber", "3"}, {"pageSize", "20"}, {"sortField", "1"},
        {"userId", "7"}, {"hasShare", "false"}}},
      {"card by id",
       [](ServiceOutcome* o) { CardHttpRequestService().getBusinessCardById(12, ServiceSucceed(o), ServiceFail(o)); },
       "GetBusinessCardById",
       {{"id", "12"}}},
      {"save a server card",
       [](ServiceOutcome* o) {
         // The whole card travels as JSON text in the single field "card", so this row has no
         // exact fields.
         CardHttpRequestService().addBusinessCardByItem(ServerCard(), ServiceSucceed(o), ServiceFail(o));
       },
       "AddBusinessCard",
       {},
       {{"card", kAddBusinessCardRecord}}},
      {"delete a server card",
       [](ServiceOutcome* o) { CardHttpRequestService().deleteCardByID("12", ServiceSucceed(o), ServiceFail(o)); },
       "DeleteCard",
       {{"id", "12"}}},
      {"card growth",
       [](ServiceOutcome* o) {
         // The server decodes the form before the comparison, so the spaces and colons of the
         // dates must come back unchanged.
         StatisticHttpRequestService().getCardGrowthByUserID(
             "7", 1, "2014-09-01 00:00:00", "2015-03-01 00:00:00", ServiceSucceed(o), ServiceFail(o));
       },
       "GetCardGrowth",
       {{"userID", "7"}, {"analyType", "1"}, {"startDate", "2014-09-01 00:00:00"},
        {"endDate", "2015-03-01 00:00:00"}}},
      {"card pie",
       [](ServiceOutcome* o) { StatisticHttpRequestService().getCardPieByUserID(0, 2, ServiceSucceed(o), ServiceFail(o)); },
       "GetCardPie",
       {{"userID", "0"}, {"section", "2"}}},
      {"upload cards",
       [](ServiceOutcome* o) { SyncHttpRequestService().sysnCardInfo({LocalCard()}, ServiceSucceed(o), ServiceFail(o)); },
       "SyncCardInfo",
       {},
       {{"items", nlohmann::json::array({kSyncRecord})}}},
      {"upload no cards",
       [](ServiceOutcome* o) { SyncHttpRequestService().sysnCardInfo({}, ServiceSucceed(o), ServiceFail(o)); },
       "SyncCardInfo",
       {{"items", "[]"}}},
      {"users by name",
       [](ServiceOutcome* o) { ShareHttpRequestService().getUserByName("王伟", ServiceSucceed(o), ServiceFail(o)); },
       "GetUser",
       {{"name", "王伟"}}},
      {"share cards",
       [](ServiceOutcome* o) {
         // Id lists are sent as JSON text and are compared as exact strings, so {3, 5} has to give
         // "[3,5]" without a space.
         ShareHttpRequestService().addCardshareByUserIds({3, 5}, {9}, ServiceSucceed(o), ServiceFail(o));
       },
       "AddCardshare",
       {{"userIds", "[3,5]"}, {"cardIds", "[9]"}}},
      {"share with nobody",
       [](ServiceOutcome* o) { ShareHttpRequestService().addCardshareByUserIds({}, {9}, ServiceSucceed(o), ServiceFail(o)); },
       "AddCardshare",
       {{"userIds", "[]"}, {"cardIds", "[9]"}}},
      {"cancel sharing",
       [](ServiceOutcome* o) { ShareHttpRequestService().cancelCardShareByCardIds({9}, ServiceSucceed(o), ServiceFail(o)); },
       "CancelCardshare",
       {{"cardIds", "[9]"}}},
      {"industries",
       [](ServiceOutcome* o) { OtherHttpRequestService().getAllIndustry(ServiceSucceed(o), ServiceFail(o)); },
       "GetAllIndustry",
       {}},
      {"regions",
       [](ServiceOutcome* o) { OtherHttpRequestService().getAllCardTag(ServiceSucceed(o), ServiceFail(o)); },
       "GetAllArea",
       {}},
      {"groups of a user",
       [](ServiceOutcome* o) { OtherHttpRequestService().getGroupByUserId(7, ServiceSucceed(o), ServiceFail(o)); },
       "GetGroupByUserId",
       {{"userId", "7"}}},
      {"tag by id",
       [tagSuccess](ServiceOutcome* o) { GroupHttpRequestService().getCardTagById(4, tagSuccess(o), ServiceFail(o)); },
       "GetCardTagById",
       {{"id", "4"}}},
      {"all tags",
       [](ServiceOutcome* o) {
         GroupHttpRequestService().getAllCardTag(
             [o](const std::vector<CardTag>&) {
               // Only the call is counted here; the content of the list is checked in the test of
               // record replies.
               ++o->successes;
               o->onMainThread = o->onMainThread && platform::IsMainThread();
             },
             ServiceFail(o));
       },
       "GetAllCardTag",
       {}},
      {"add group",
       [](ServiceOutcome* o) { GroupHttpRequestService().addGroupWithUserID(7, "客户", ServiceSucceed(o), ServiceFail(o)); },
       "AddGroup",
       {{"userId", "7"}, {"name", "客户"}}},
      {"modify group",
       [](ServiceOutcome* o) { GroupHttpRequestService().modifyGroupByID(2, "VIP", 7, ServiceSucceed(o), ServiceFail(o)); },
       "ModGroupById",
       {{"Id", "2"}, {"name", "VIP"}, {"userId", "7"}}},
      {"delete group",
       [](ServiceOutcome* o) { GroupHttpRequestService().deleteGroupByID(2, ServiceSucceed(o), ServiceFail(o)); },
       "DeleteGroupById",
       {{"Id", "2"}}},
      {"group by id",
       [](ServiceOutcome* o) { GroupHttpRequestService().getGroupByID(2, ServiceSucceed(o), ServiceFail(o)); },
       "GetGroupById",
       {{"Id", "2"}}},
      {"groups by user id",
       [](ServiceOutcome* o) { GroupHttpRequestService().getGroupByUserID(7, ServiceSucceed(o), ServiceFail(o)); },
       "GetGroupByUserId",
       {{"Id", "7"}}},
      {"activities of a card",
       [](ServiceOutcome* o) { ActivityHttpRequestService().getContactByCard("12", 1, 10, ServiceSucceed(o), ServiceFail(o)); },
       "GetContactByCard",
       {{"cardId", "12"}, {"pageNumber", "1"}, {"pageSize", "10"}}},
      {"activity types",
       [](ServiceOutcome* o) { ActivityHttpRequestService().getActivityTypeListWithSuccess(ServiceSucceed(o), ServiceFail(o)); },
       "GetActivitytypeList",
       {}},
      {"add activity",
       [](ServiceOutcome* o) {
         // Like the card, the activity goes out as one JSON field, but here its Id is a string as
         // well.
         ActivityHttpRequestService().addContactByContivity(NewActivity(), ServiceSucceed(o), ServiceFail(o));
       },
       "AddContact",
       {},
       {{"contivity",
         {{"Id", "0"},
          {"Activitytype", "3"},
          {"Activitytime", "2015-03-07 08:05:00"},
          {"Content", "拜访 a+b c~"},
          {"Cardid", "12"}}}}},
      {"delete activity",
       [](ServiceOutcome* o) { ActivityHttpRequestService().deleteContactByContactId(5, ServiceSucceed(o), ServiceFail(o)); },
       "DeleteContact",
       {{"contactId", "5"}}},
      {"login",
       [](ServiceOutcome* o) {
         // The caller gives only name and password; the device type and client address expected
         // below are added by the service.
         UserHttpRequestService().loginWithNameAndPassword(
             "li", "p~ss+1",
             [o](const User&) {
               ++o->successes;
               o->onMainThread = o->onMainThread && platform::IsMainThread();
             },
             ServiceFail(o));
       },
       "Login",
       {{"userName", "li"}, {"password", "p~ss+1"}, {"deviceType", "3"}, {"clientIp", "127.0.0.1"}}},
      {"login, reply text",
       [](ServiceOutcome* o) { UserHttpRequestService().loginWithName("li", "pw", ServiceSucceed(o), ServiceFail(o)); },
       "Login",
       {{"userName", "li"}, {"password", "pw"}, {"deviceType", "3"}, {"clientIp", "127.0.0.1"}}},
  };
}

using ServiceOperationsTest = CardServiceTest;

TEST_F(ServiceOperationsTest, EveryOperationPostsItsMethodAndFields) {
  // This reply is neither a tag nor a user, yet the operations that deliver records must still
  // report success with it.
  fake_.setDefaultReply(ScriptedReply::Json(R"({"Info":"ok","Result":1})"));
  for (const OperationCase& c : Cases()) {
    // Drops the requests of the previous row, so that the count and requests()[0] belong to this
    // one. The default reply survives, as later rows still expect its text.
    fake_.clear();
    ServiceOutcome o;
    c.call(&o);
    ASSERT_TRUE(RunUntil([&] { return o.done(); })) << c.name;
    EXPECT_EQ(o.successes, 1) << c.name << ": " << o.message;
    EXPECT_EQ(o.failures, 0) << c.name;
    EXPECT_TRUE(o.onMainThread) << c.name;
    // Empty for operations that deliver a record, so the reply text is compared only where a
    // callback received it.
    if (!o.text.empty()) {
      EXPECT_EQ(o.text, R"({"Info":"ok","Result":1})") << c.name;
    }
    ASSERT_EQ(fake_.requestCount(), 1u) << c.name;
    RecordedRequest r = fake_.requests()[0];
    EXPECT_EQ(r.method, "POST") << c.name;
    EXPECT_EQ(r.path, std::string("/CardServiceJaxrs/token/") + c.method) << c.name;
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // A copy from which the JSON fields are removed one by one. What remains must equal the
    // expected fields exactly, so a field that should not have been sent fails the row too.
    std::map<std::string, std::string> exact = r.form;
    for (const auto& [name, expected] : c.jsonFields) {
      auto it = exact.find(name);
      ASSERT_NE(it, exact.end()) << c.name << ": no field " << name;
      // With exceptions off, malformed text gives a discarded value, which equals nothing; the row
      // then fails with its name and the text sent. Comparing parsed values also makes the order
      // of keys irrelevant.
      nlohmann::json sent = nlohmann::json::parse(it->second, nullptr, false);
      EXPECT_EQ(sent, expected) << c.name << ": field " << name << " is " << it->second;
      exact.erase(it);
    }
    EXPECT_EQ(exact, c.fields) << c.name;
  }
}

TEST_F(ServiceOperationsTest, FieldValuesAreEscapedByteByByte) {
  struct Case {
    const char* value;
    const char* body;
  };
  // Letters, digits, hyphen, dot and underscore stay as they are, and other bytes become a percent
  // sign with two hex digits. The tilde is escaped as well, and a space gives %20, not a plus
  // sign. A Chinese character takes three UTF-8 bytes, so the two in the second case give six
  // escapes.
  const Case kCases[] = {
      {"a+b c", "name=a%2Bb%20c"},
      {"王伟", "name=%E7%8E%8B%E4%BC%9F"},
      {"~", "name=%7E"},
      {"a&b=c/d:e%f", "name=a%26b%3Dc%2Fd%3Ae%25f"},
      {"Az09-._", "name=Az09-._"},
      {"", "name="},
  };
  for (const Case& c : kCases) {
    fake_.clear();
    ServiceOutcome o;
    ShareHttpRequestService().getUserByName(c.value, ServiceSucceed(&o), ServiceFail(&o));
    ASSERT_TRUE(RunUntil([&] { return o.done(); })) << c.value;
    ASSERT_EQ(fake_.requestCount(), 1u);
    EXPECT_EQ(fake_.requests()[0].body, c.body) << c.value;
    // Decoding must restore the original value, which the raw body alone does not show.
    EXPECT_EQ(fake_.requests()[0].form.at("name"), c.value);
  }
}

TEST_F(ServiceOperationsTest, UploadImageTextCarriesPlusAsPercentTwoB) {
  ServiceOutcome o;
  SyncHttpRequestService().sysnCardInfo({LocalCard()}, ServiceSucceed(&o), ServiceFail(&o));
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  std::string body = fake_.requests()[0].body;
  // "ab+c" became "ab%2Bc" in the JSON, whose "%" the form encoding escaped again.
  EXPECT_NE(body.find("ab%252Bc"), std::string::npos) << body;
  // After the form is decoded once, the image text still reads ab%2Bc, so a receiver has to decode
  // that field once more to get "ab+c".
  EXPECT_NE(fake_.requests()[0].form.at("items").find("\"ab%2Bc\""), std::string::npos);
}

TEST_F(ServiceOperationsTest, RecordOperationsMapTheirReplies) {
  fake_.enqueue(ScriptedReply::Json(
      R"({"Tagname":"行业","Id":4,"Extra":1,"TagidCardtagvalues":[{"Optionvalue":"IT","Id":41,"Tagid":4},"x"]})"));
  std::optional<CardTag> tag;
  // The failure callback is null, so a failed request would show only as a wait that never sees
  // the tag.
  GroupHttpRequestService().getCardTagById(4, [&](const CardTag& t) { tag = t; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return tag.has_value(); }));
  EXPECT_EQ(tag->Tagname, "行业");
  EXPECT_EQ(tag->Id, 4);
  ASSERT_TRUE(tag->TagidCardtagvalues.has_value());
  // The plain string "x" is not a tag value, but it is kept in its place instead of being dropped,
  // so the list has two entries.
  ASSERT_EQ(tag->TagidCardtagvalues->size(), 2u);
  // The entries are variants: a well-formed one is held as a record, another kind as raw JSON.
  // std::get throws if the wrong kind is held, which fails the test.
  EXPECT_EQ(std::get<TagidCardtagvalue>((*tag->TagidCardtagvalues)[0]).Optionvalue, "IT");
  EXPECT_EQ(std::get<nlohmann::json>((*tag->TagidCardtagvalues)[1]), "x");

  // Here the reply is an array at the top level, and it becomes one tag per element in the same
  // order.
  fake_.enqueue(ScriptedReply::Json(R"([{"Tagname":"A","Id":1},{"Tagname":"B","Id":2}])"));
  std::optional<std::vector<CardTag>> tags;
  GroupHttpRequestService().getAllCardTag([&](const std::vector<CardTag>& t) { tags = t; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return tags.has_value(); }));
  ASSERT_EQ(tags->size(), 2u);
  EXPECT_EQ((*tags)[0].Tagname, "A");
  EXPECT_EQ((*tags)[1].Id, 2);

  // A login reply nests two records, one with the result of the call and one with the user's data,
  // and both must be filled.
  fake_.enqueue(ScriptedReply::Json(
      R"({"exceptionInfo":{"Result":1,"Info":"ok"},"loginInfo":{"LoginName":"li","UserID":7}})"));
  std::optional<User> user;
  UserHttpRequestService().loginWithNameAndPassword("li", "pw", [&](const User& u) { user = u; },
                                                    nullptr);
  ASSERT_TRUE(RunUntil([&] { return user.has_value(); }));
  ASSERT_TRUE(user->loginInfo.has_value());
  EXPECT_EQ(user->loginInfo->LoginName, "li");
  EXPECT_EQ(user->loginInfo->UserID, 7);
  EXPECT_EQ(user->exceptionInfo->resultValue(), 1);
}

TEST_F(ServiceOperationsTest, NonJsonRepliesGiveEmptyRecords) {
  const std::string html = "<html><body>Service unavailable</body></html>";
  // An error page counts as a completed request, so the success callbacks below do run. They
  // receive records with nothing set, and callers must look at the fields before they use them.
  fake_.setDefaultReply(ScriptedReply::WithType(500, "text/html", html));

  std::optional<CardTag> tag;
  GroupHttpRequestService().getCardTagById(4, [&](const CardTag& t) { tag = t; }, nullptr);
  std::optional<std::vector<CardTag>> tags;
  GroupHttpRequestService().getAllCardTag([&](const std::vector<CardTag>& t) { tags = t; }, nullptr);
  std::optional<User> user;
  UserHttpRequestService().loginWithNameAndPassword("li", "pw", [&](const User& u) { user = u; },
                                                    nullptr);
  // Three requests are under way together, but they get the same default reply, so the order in
  // which they finish does not matter.
  ASSERT_TRUE(RunUntil([&] { return tag && tags && user; }));
  EXPECT_FALSE(tag->Id.has_value());
  EXPECT_FALSE(tag->Tagname.has_value());
  EXPECT_FALSE(tag->TagidCardtagvalues.has_value());
  // The list is delivered but has no elements; it is not left out.
  EXPECT_TRUE(tags->empty());
  EXPECT_FALSE(user->exceptionInfo.has_value());
  EXPECT_FALSE(user->loginInfo.has_value());
}

TEST_F(ServiceOperationsTest, MissingCallbacksAreNotCalled) {
  CardHttpRequestService().getBusinessCardById(1, nullptr, nullptr);
  GroupHttpRequestService().getCardTagById(1, nullptr, nullptr);
  GroupHttpRequestService().getAllCardTag(nullptr, nullptr);
  UserHttpRequestService().loginWithNameAndPassword("li", "pw", nullptr, nullptr);
  // An empty card has no id and is refused before anything is sent, so with null callbacks this
  // call leaves no trace.
  CardHttpRequestService().addBusinessCardByItem(CardModel{}, nullptr, nullptr);
  OtherHttpRequestService().getPlistVersion(nullptr, nullptr);  // fails: nothing listens there
  // Four of the six calls reach the fake service: card by id, tag by id, all tags and login.
  // Waiting for their arrival comes first, then for the transport to become idle, and last the
  // loop is drained so that pending callbacks have run.
  ASSERT_TRUE(fake_.waitForRequests(4, 10));
  ASSERT_TRUE(RunUntil([] { return HttpTransport::shared().activeCount() == 0; }));
  platform::MainLoop::main().runUntilIdle();
  EXPECT_EQ(fake_.requestCount(), 4u);
}

TEST_F(ServiceOperationsTest, EmptyCardOperationsNeverCallBack) {
  ServiceOutcome o;
  CardHttpRequestService().addCardWithUserID(7, "g", ServiceSucceed(&o), ServiceFail(&o));
  CardHttpRequestService().getCardByID(7, ServiceSucceed(&o), ServiceFail(&o));
  // Gives a queued callback the chance to run; without this, the check below would pass even if
  // one were pending.
  platform::MainLoop::main().runUntilIdle();
  // These two operations neither send a request nor report an outcome, so code that waits for an
  // answer from them would wait forever.
  EXPECT_FALSE(o.done());
  EXPECT_EQ(fake_.requestCount(), 0u);
}

TEST_F(ServiceOperationsTest, SavingACardWithoutIdFailsWithoutARequest) {
  ServiceOutcome o;
  CardModel card = ServerCard();
  // The other fields stay filled, so the missing id is the only reason for the refusal.
  card.Id.reset();
  CardHttpRequestService().addBusinessCardByItem(card, ServiceSucceed(&o), ServiceFail(&o));
  // The refusal comes through the failure callback like any other error, and the wait allows it to
  // arrive on a later turn of the main loop.
  ASSERT_TRUE(RunUntil([&] { return o.done(); }));
  EXPECT_EQ(o.failures, 1);
  EXPECT_EQ(o.message, "The card has no id");
  EXPECT_EQ(fake_.requestCount(), 0u);
}

}  // namespace
}  // namespace app
