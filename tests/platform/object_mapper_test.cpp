/*
 * Checks the mapping between JSON and plain structs of optional fields. A struct lists its fields
 * in Bindings(), pairing a JSON name with a member; reading converts values to the member's type
 * and leaves it unset when that fails, and writing goes the other way. Tag and Card cover scalars,
 * raw JSON, a nested record and a list of records.
 */
#include "platform/foundation/object_mapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Tag {
  std::optional<int64_t> Id;
  std::optional<std::string> TagName;
  static const RecordBindings<Tag>& Bindings() {
    // A function-local static is built once, on the first call, and every later call gets a
    // reference to the same table.
    static const RecordBindings<Tag> b = {Bind("Id", &Tag::Id), Bind("TagName", &Tag::TagName)};
    return b;
  }
};

struct Card {
  std::optional<int64_t> Id;
  std::optional<std::string> Name;
  std::optional<std::string> Fax;
  std::optional<double> Score;
  std::optional<bool> Shared;
  std::optional<nlohmann::json> Code;
  std::optional<Tag> Main;
  std::optional<std::vector<Tag>> Tags;
  static const RecordBindings<Card>& Bindings() {
    static const RecordBindings<Card> b = {
        Bind("Id", &Card::Id),       Bind("Name", &Card::Name),     Bind("Fax", &Card::Fax),
        Bind("Score", &Card::Score), Bind("Shared", &Card::Shared), Bind("Code", &Card::Code),
        Bind("Main", &Card::Main),   Bind("Tags", &Card::Tags)};
    return b;
  }
};

// Extra has no binding and is passed over, Fax is absent and stays unset, and number texts are
// converted, also inside the nested Main.
TEST(ObjectMapperTest, JsonTextFillsPropertiesByName) {
  std::optional<Card> card = RecordFromJsonText<Card>(
      R"({"Id": 12, "Name": "li", "Extra": 1, "Score": "2.5", "Shared": true, "Code": [1],
          "Main": {"Id": "3"}, "Tags": [{"Id": 1, "TagName": "a"}, {"Id": 2}]})");
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->Id, 12);
  EXPECT_EQ(card->Name, "li");
  EXPECT_FALSE(card->Fax.has_value());
  EXPECT_EQ(card->Score, 2.5);
  EXPECT_EQ(card->Shared, true);
  EXPECT_EQ(card->Code, nlohmann::json::array({1}));
  ASSERT_TRUE(card->Main.has_value());
  EXPECT_EQ(card->Main->Id, 3);
  ASSERT_TRUE(card->Tags.has_value());
  ASSERT_EQ(card->Tags->size(), 2u);
  EXPECT_EQ((*card->Tags)[0].TagName, "a");
  EXPECT_EQ((*card->Tags)[1].Id, 2);
}

TEST(ObjectMapperTest, ConversionsBetweenNumbersAndTexts) {
  struct Case {
    const char* json;
    std::optional<int64_t> id;
    std::optional<std::string> name;
  };
  // A text is read as a number and a number written as text where possible; 4.0 is whole and gives
  // 4. "abc" is no number, 1e300 does not fit in int64_t and an object has no text form, so those
  // fields stay unset while the record itself still exists.
  const Case kCases[] = {
      {R"({"Id": "45", "Name": 7})", 45, "7"},
      {R"({"Id": 4.0, "Name": 2.5})", 4, "2.5"},
      {R"({"Id": "abc", "Name": null})", std::nullopt, std::nullopt},
      {R"({"Id": 1e300, "Name": {}})", std::nullopt, std::nullopt},
      {R"({"id": 1, "name": "x"})", std::nullopt, std::nullopt},  // names match case and all
  };
  for (const Case& c : kCases) {
    std::optional<Card> card = RecordFromJsonText<Card>(c.json);
    ASSERT_TRUE(card.has_value()) << c.json;
    EXPECT_EQ(card->Id, c.id) << c.json;
    EXPECT_EQ(card->Name, c.name) << c.json;
  }
}

TEST(ObjectMapperTest, TextThatIsNotAnObjectGivesNoRecord) {
  for (const char* text : {"", "not json", "[1,2]", "12", "{"}) {
    EXPECT_FALSE(RecordFromJsonText<Card>(text).has_value()) << text;
  }
}

// Unlike the JSON text call, which gives nullopt for "[1,2]", this one returns a record with its
// fields unset when the value is not an object.
TEST(ObjectMapperTest, DictionaryStyleJoinsListsForTextsAndAlwaysGivesARecord) {
  Card card = RecordFromDictionary<Card>(nlohmann::json::parse(R"({"Name": ["a", 2, "c"]})"));
  EXPECT_EQ(card.Name, "a,2,c");
  Card empty = RecordFromDictionary<Card>(nlohmann::json::parse("[1]"));
  EXPECT_FALSE(empty.Id.has_value());
  EXPECT_FALSE(empty.Name.has_value());
}

TEST(ObjectMapperTest, RecordWritesBackOnlyItsSetProperties) {
  Card card;
  card.Id = 5;
  card.Name = "王伟";
  card.Tags = std::vector<Tag>{Tag{1, std::string("t")}};
  EXPECT_EQ(RecordToJsonText(card), R"({"Id":5,"Name":"王伟","Tags":[{"Id":1,"TagName":"t"}]})");
  std::optional<Card> back = RecordFromJsonText<Card>(RecordToJsonText(card));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Name, "王伟");
  EXPECT_EQ((*back->Tags)[0].TagName, "t");
}

}  // namespace
}  // namespace platform
