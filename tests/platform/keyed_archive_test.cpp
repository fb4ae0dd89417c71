/*
 * Checks that objects survive being written to an archive and read back, and that poor archives
 * are refused or read as absent values. Two small classes write their fields under string keys,
 * and functions registered under the same class names rebuild them. The class name and every key
 * must therefore match on both sides, or a field silently comes back unset. Other tests feed in
 * handwritten JSON archives to reach cases the archiver itself would not produce.
 */
#include "platform/foundation/keyed_archive.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A leaf object whose text may be unset. Unset has to come back as unset and not as an empty
// string.
struct TestItem : Coding {
  std::optional<std::string> value;
  int64_t type = 0;
  std::string codingClassName() const override { return "testItem"; }
  void encodeWithCoder(KeyedArchiver& coder) const override {
    coder.encodeOptionalString(value, "strItemValue");  // always, nil included
    coder.encodeInteger(type, "strItemtype");
  }
};

// Writes its flag and time in all cases, but its list, object and picture only when they are set,
// so that reading also meets keys that are missing altogether.
struct TestSide : Coding {
  bool recognized = false;
  double created = 0;
  // The optional tells a list that was never set from one that is set but empty.
  std::optional<std::vector<std::shared_ptr<TestItem>>> phones;
  std::shared_ptr<TestItem> birthday;
  ImageRef picture;
  std::string codingClassName() const override { return "testSide"; }
  void encodeWithCoder(KeyedArchiver& coder) const override {
    coder.encodeBool(recognized, "strCardRecognizedFlag");
    coder.encodeDouble(created, "createTimeByUTC");
    // A vector of TestItem pointers does not convert to a vector of CodingRef, so the pointers are
    // copied into one. The objects themselves stay shared.
    if (phones) coder.encodeObjects(std::vector<CodingRef>(phones->begin(), phones->end()), "strCardPhones");
    if (birthday) coder.encodeObject(birthday.get(), "strCardBirthday");
    if (picture) coder.encodeImage(picture.get(), "sideBImage");
  }
};

class KeyedArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This runs before each test in the fixture, so registering the same name again must be
    // accepted.
    RegisterCodingClass("testItem", [](KeyedUnarchiver& coder) {
      auto item = std::make_shared<TestItem>();
      if (coder.containsValueForKey("strItemValue")) item->value = coder.decodeString("strItemValue");
      item->type = coder.decodeInteger("strItemtype");
      return item;
    });
    RegisterCodingClass("testSide", [](KeyedUnarchiver& coder) {
      auto side = std::make_shared<TestSide>();
      side->recognized = coder.decodeBool("strCardRecognizedFlag");
      side->created = coder.decodeDouble("createTimeByUTC");
      side->phones = coder.decodeObjectsOfClass<TestItem>("strCardPhones");
      side->birthday = coder.decodeObjectOfClass<TestItem>("strCardBirthday");
      side->picture = coder.decodeImage("sideBImage");
      return side;
    });
  }
};

TEST_F(KeyedArchiveTest, NestedObjectsListsAndImagesRoundTrip) {
  TestSide side;
  side.recognized = true;
  // The quarter second has an exact binary form, which lets the value be compared for equality
  // after the round trip.
  side.created = 1425657600.25;
  auto phone = std::make_shared<TestItem>();
  phone->value = "13800138000";
  phone->type = 1;
  // Its value stays unset, to show that nil inside a list keeps its place: two items go in and two
  // come out.
  auto empty = std::make_shared<TestItem>();
  side.phones = std::vector<std::shared_ptr<TestItem>>{phone, empty};
  PixelBuffer px = PixelBuffer::Make(3, 2, PixelFormat::kRGBA8);
  px.pixels[0] = 200;
  side.picture = Image::Make(px, 2, ImageOrientation::kRight);

  std::string data = KeyedArchiver::archivedDataWithRootObject(side);
  auto back = KeyedUnarchiver::unarchiveObjectOfClass<TestSide>(data);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->recognized);
  EXPECT_EQ(back->created, 1425657600.25);
  ASSERT_TRUE(back->phones.has_value());
  ASSERT_EQ(back->phones->size(), 2u);
  EXPECT_EQ((*back->phones)[0]->value, "13800138000");
  EXPECT_EQ((*back->phones)[0]->type, 1);
  EXPECT_FALSE((*back->phones)[1]->value.has_value());  // nil written, nil read
  EXPECT_EQ(back->birthday, nullptr);                    // not written
  ASSERT_TRUE(back->picture);
  EXPECT_EQ(back->picture->orientation(), ImageOrientation::kRight);
  EXPECT_EQ(back->picture->scale(), 2);
  // The whole pixel buffer must match, so the picture has to be stored without loss. JPEG, for
  // one, would change the bytes and drop the alpha channel.
  EXPECT_EQ(back->picture->bitmap().pixels, px.pixels);
}

TEST_F(KeyedArchiveTest, BadArchivesAreRefusedWithAReason) {
  struct Case {
    std::string data;
    const char* error_start;
  };
  // Empty text, an array, a marker of the wrong kind and an unfinished run of brackets all fail as
  // archives. The fourth entry has the right shape, but its root names a class that nobody
  // registered, so it fails later and for another reason.
  const Case kCases[] = {
      {"", "not an archive"},
      {"[1]", "not an archive"},
      {R"({"$archiver": 5, "$root": {}})", "not an archive"},
      {R"({"$archiver": "KeyedArchiver", "$root": {"$class": "unknown", "$keys": {}}})", "archive root cannot be made"},
      {std::string(1000, '['), "not an archive"},
  };
  for (const Case& c : kCases) {
    std::string error;
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithData(c.data, &error), nullptr);
    // With a start position of 0, rfind can match only at the beginning. The rest of the message
    // is free to vary.
    EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << error;
  }
}

TEST_F(KeyedArchiveTest, ValuesOfAnotherKindReadAsAbsent) {
  // A number stands where text is expected and text where a number is. Neither is converted, so 12
  // does not become "12", and the object is still built with its defaults.
  auto item = KeyedUnarchiver::unarchiveObjectOfClass<TestItem>(
      R"({"$archiver": "KeyedArchiver", "$root": {"$class": "testItem", "$keys": {"strItemValue": 12, "strItemtype": "x"}}})");
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->value.has_value());
  EXPECT_EQ(item->type, 0);
}

TEST_F(KeyedArchiveTest, GenericValuesKeepTheirKinds) {
  struct Holder : Coding {
    Value v;
    std::string codingClassName() const override { return "holder"; }
    void encodeWithCoder(KeyedArchiver& coder) const override { coder.encodeValue(v, "groupIDArray"); }
  };
  RegisterCodingClass("holder", [](KeyedUnarchiver& coder) {
    auto h = std::make_shared<Holder>();
    h->v = coder.decodeValue("groupIDArray");
    return h;
  });
  Holder h;
  // JSON has no type for raw bytes, so Bytes{1, 2} can compare equal afterwards only if the
  // archive marks it apart from an array or a string.
  h.v = Value(ValueArray{Value(1), Value(2.5), Value("x"), Value(Bytes{1, 2}), Value(ValueDictionary{{"k", Value(true)}})});
  auto back = KeyedUnarchiver::unarchiveObjectOfClass<Holder>(KeyedArchiver::archivedDataWithRootObject(h));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->v, h.v);
  // The integer 1 must not return as the real 1.0, so the kinds are checked in addition to the
  // values.
  EXPECT_EQ(back->v.at(0).kind(), Value::Kind::kInteger);
  EXPECT_EQ(back->v.at(1).kind(), Value::Kind::kReal);
}

}  // namespace
}  // namespace platform
