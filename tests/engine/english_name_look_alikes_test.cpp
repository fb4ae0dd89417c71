/*
 * Checks how an English name is mended from the Chinese name in the same record: the family name
 * against the surname's pinyin, the given name against listed names or the given name's pinyin.
 * The helper builds a record with the two names, runs ReadEnglishNameLookAlikes on it in place and
 * returns what slot 3 then holds. Many cases pin what must stay as read.
 */
#include "engine/fields/second_pass/english_name_look_alikes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// The English name slot after ReadEnglishNameLookAlikes, the record holding
// the Chinese name in slot 0 and the English name in slot 3.
std::u16string Read(const std::u16string& chinese, const std::u16string& english) {
  auto result = std::make_unique<RecognitionResult>();
  ClearRecognitionResult(result.get());
  for (size_t k = 0; k < chinese.size(); ++k) result->text[0][k] = chinese[k];
  for (size_t k = 0; k < english.size(); ++k) result->text[3][k] = english[k];
  result->FieldCode[0] = kHintName;
  // Both slots carry the same field code, so the code alone does not tell the Chinese name from
  // the English one.
  result->FieldCode[3] = kHintName;
  result->count = 4;
  ReadEnglishNameLookAlikes(result.get());
  return std::u16string(reinterpret_cast<const char16_t*>(result->text[3]),
                        static_cast<size_t>(SlotTextLength(result.get(), 3)));
}

TEST(ReadEnglishNameLookAlikes, FamilyNameReadAsTheSurnamesPinyin) {
  struct Case {
    const char* why;
    std::u16string chinese;
    std::u16string english;
    std::u16string want;
  };
  // One letter of difference is not enough for a change: "Chan" and "Wong" are each one letter off
  // the pinyin "Chen" and "Wang", yet stay. Capitals follow the word as read, so "YIX" becomes
  // "YU", but "rony" gains its capital. "Liiy Y" needs both words mended: the second i becomes an
  // l, and the initial grows into "Yuan".
  const std::vector<Case> kCases = {
      {"a u cut into a stem and a hook", u"余明", u"Tony Yix", u"Tony Yu"},
      {"an L run into its i", u"李明", u"Tony U", u"Tony Li"},
      {"a u read as two letters, pinyin order", u"罗明亮", u"Liao Mingliang", u"Luo Mingliang"},
      {"in capitals", u"余明", u"TONY YIX", u"TONY YU"},
      {"a v read as a y in the given name", u"韦明", u"Steyen Wei", u"Steven Wei"},
      {"a t read as an r", u"姚明", u"rony Yao", u"Tony Yao"},
      {"both words mended", u"余明", u"Steyen Yix", u"Steven Yu"},
      {"another spelling of the surname stays", u"陈明", u"Tony Chan", u"Tony Chan"},
      {"another spelling of the surname stays", u"王明", u"Tony Wong", u"Tony Wong"},
      {"a given name not listed stays", u"韦明", u"Xyzzy Wei", u"Xyzzy Wei"},
      {"a listed given name stays", u"韦明", u"Tony Wei", u"Tony Wei"},
      {"the surname's initial alone", u"袁明", u"Lily Y", u"Lily Yuan"},
      {"a thin letter for an l in the given name", u"袁明", u"Liiy Y", u"Lily Yuan"},
      {"another initial stays", u"袁明", u"Lily K", u"Lily K"},
      {"a line of marks is no name", u"余明", u"Tony Yix.", u"Tony Yix."},
      {"no Chinese name", u"", u"Tony Yix", u"Tony Yix"},
      {"an i read as an l in the given name's pinyin", u"罗明亮", u"Luo Mlngliang", u"Luo Mingliang"},
      {"the given name's pinyin in capitals", u"罗明亮", u"LUO MLNGLIANG", u"LUO MINGLIANG"},
      {"the given name's pinyin as read stays", u"罗明亮", u"Luo Mingliang", u"Luo Mingliang"},
      {"a given name far from the pinyin stays", u"罗明亮", u"Luo Xyzzy", u"Luo Xyzzy"},
  };
  for (const Case& c : kCases) EXPECT_EQ(Read(c.chinese, c.english), c.want) << c.why;
}

}  // namespace
}  // namespace engine
