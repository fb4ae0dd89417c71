// The run's result: pair lists by field code, the card image and the flag,
// read in ascending key order; the UTF-16 text conversion.
#include <gtest/gtest.h>

#include "kit/recognize_dict.h"
#include "kit/utf16_text.h"

namespace kit {
namespace {

// The loop runs past both ends of the field range, so -1, 1, 2 and 18 to 20 must be refused. 18
// and 19 do turn up in keys() as entries of their own, but they are no field keys.
TEST(RecognizeDictTest, FieldKeysAreZeroAndThreeToSeventeen) {
  for (int code = -1; code <= 20; ++code) {
    EXPECT_EQ(recognizeDict::isFieldKey(code), code == 0 || (code >= 3 && code <= 17)) << code;
  }
}

TEST(RecognizeDictTest, PairsKeepSlotOrderAndSkipWhatIsNoField) {
  recognizeDict dict;
  EXPECT_TRUE(dict.insertRecognizedItem(6, "13800138000", std::vector<uint8_t>{1, 2}));
  // Each refusal has its own cause: 1 lies in the gap between 0 and 3, 7 is a field but its text
  // is empty, and 18 is past the last field.
  EXPECT_FALSE(dict.insertRecognizedItem(1, "王", std::nullopt));
  EXPECT_FALSE(dict.insertRecognizedItem(7, "", std::nullopt));
  EXPECT_FALSE(dict.insertRecognizedItem(18, "x", std::nullopt));
  EXPECT_TRUE(dict.insertRecognizedItem(6, "13900139000", std::nullopt));
  EXPECT_TRUE(dict.insertRecognizedItem(0, "王伟", std::nullopt));
  ASSERT_NE(dict.pairs(6), nullptr);
  ASSERT_EQ(dict.pairs(6)->size(), 2u);
  EXPECT_EQ((*dict.pairs(6))[0]->strText(), "13800138000");
  EXPECT_EQ((*dict.pairs(6))[0]->imageData(), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ((*dict.pairs(6))[1]->strText(), "13900139000");
  EXPECT_FALSE((*dict.pairs(6))[1]->imageData().has_value());
  // A refused insert must not leave an empty list behind, or 7 would show up here and in keys().
  EXPECT_EQ(dict.pairs(7), nullptr);
  EXPECT_EQ(dict.keys(), (std::vector<int>{0, 6}));
}

TEST(RecognizeDictTest, CardImageAndFlagComeLast) {
  recognizeDict dict;
  EXPECT_TRUE(dict.keys().empty());
  // The flag is set to false, yet its key must be listed: what counts is that it was set, not its
  // value.
  dict.setUpsideDown(false);
  dict.setCardImage(platform::Image::Make(platform::PixelBuffer::Make(4, 2, platform::PixelFormat::kRGB8)));
  EXPECT_EQ(dict.keys(), (std::vector<int>{18, 19}));
  dict.insertRecognizedItem(17, "x", std::nullopt);
  dict.insertRecognizedItem(3, "y", std::nullopt);
  EXPECT_EQ(dict.keys(), (std::vector<int>{3, 17, 18, 19}));
  EXPECT_EQ(dict.upsideDown(), false);
}

TEST(Utf16TextTest, ConvertsUpToTheZeroOrTheCount) {
  struct Case {
    std::vector<uint16_t> units;
    int count;
    std::string utf8;
  };
  // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in UTF-8. A
  // surrogate without its partner becomes U+FFFD and the unit after it is kept; a count that cuts
  // a pair in half has the same effect.
  const Case cases[] = {
      {{0x738B, 0x4F1F, 0}, 200, "王伟"},
      {{'a', 'b', 'c'}, 2, "ab"},
      {{0xD83D, 0xDE00, 0}, 3, "\xF0\x9F\x98\x80"},
      {{0xD83D, 'a', 0}, 3, "\xEF\xBF\xBD" "a"},
      {{0xDE00, 0}, 2, "\xEF\xBF\xBD"},
      {{0xD83D, 0xDE00}, 1, "\xEF\xBF\xBD"},
      {{0x00E9, 0}, 2, "\xC3\xA9"},
      {{0}, 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.units.data(), c.count), c.utf8);
  EXPECT_EQ(Utf16ToUtf8(nullptr, 5), "");
}

}  // namespace
}  // namespace kit
