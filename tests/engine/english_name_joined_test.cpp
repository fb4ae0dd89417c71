/*
 * Exercises the splitting of an English name read without its blank, with the Chinese name beside
 * it as the guide. The first test asks JoinedEnglishNameSpaceAt for the cut alone and shows it as
 * a mark in the text. The second puts both names in a record and runs AddEnglishNameOfChineseName,
 * so the cut, the capitals and the field code of the resulting slot are seen together.
 */
#include "engine/fields/second_pass/english_name_joined.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/latin_name.h"

namespace engine {
namespace {

std::u16string Cut(const std::u16string& text, const std::u16string& chinese) {
  const int at = JoinedEnglishNameSpaceAt(reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
                                          reinterpret_cast<const uint16_t*>(chinese.data()),
                                          static_cast<int>(chinese.size()));
  // A negative index means no cut, and the text comes back as it was. Otherwise the mark goes
  // before the unit at that index: "Tonyyao" with 姚明 gives 4 and so "Tony|yao".
  if (at < 0) return text;
  return text.substr(0, static_cast<size_t>(at)) + u"|" + text.substr(static_cast<size_t>(at));
}

TEST(JoinedEnglishNameSpaceAt, CutsWhereTheSurnamesPinyinStartsOrEnds) {
  struct Case {
    const char* why;
    std::u16string text;
    std::u16string chinese;
    std::u16string want;  // '|' where the space goes
  };
  // The index counts from the start of the text as read, leading blank included: " Tonyyao " is
  // cut at 5 where "Tonyyao" is cut at 4.
  const std::vector<Case> kCases = {
      {"a listed given name, then the family name", u"Tonyyao", u"姚明", u"Tony|yao"},
      {"the given name small too", u"tonyyao", u"姚明", u"tony|yao"},
      {"the family name first, then the given name's pinyin", u"Yaoming", u"姚明", u"Yao|ming"},
      {"a two-character surname", u"Ouyangming", u"欧阳明", u"Ouyang|ming"},
      {"the given name's pinyin, then the family name", u"Mingyao", u"姚明", u"Ming|yao"},
      {"blanks at the ends", u" Tonyyao ", u"姚明", u" Tony|yao "},
      {"the rest neither a given name nor the pinyin", u"Yaoxyz", u"姚明", u"Yaoxyz"},
      {"another surname's pinyin", u"Tonyzhao", u"姚明", u"Tonyzhao"},
      {"a capital inside is another rule's", u"TonyYao", u"姚明", u"TonyYao"},
      {"the family name alone", u"Yaoo", u"姚明", u"Yaoo"},
      {"two words already", u"Tony yao", u"姚明", u"Tony yao"},
      {"digits are no name", u"Tony1yao", u"姚明", u"Tony1yao"},
      {"no Chinese name", u"Tonyyao", u"", u"Tonyyao"},
  };
  for (const Case& c : kCases) EXPECT_EQ(Cut(c.text, c.chinese), c.want) << c.why;
}

// The name slots after AddEnglishNameOfChineseName: the Chinese name in slot
// 0, the note just below it in slot 3.
std::vector<std::u16string> Names(const std::u16string& chinese, const std::u16string& note) {
  auto result = std::make_unique<RecognitionResult>();
  ClearRecognitionResult(result.get());
  // No terminator is written and no length is checked: both texts must fit their slots, and the
  // units after them stay as ClearRecognitionResult left them.
  for (size_t k = 0; k < chinese.size(); ++k) result->text[0][k] = chinese[k];
  for (size_t k = 0; k < note.size(); ++k) result->text[3][k] = note[k];
  result->FieldCode[0] = kHintName;
  result->FieldCode[3] = kNoteFieldCode;
  result->rect[0] = SlotRect{100, 100, 200, 40};
  // The name spans 100 to 140 from top to bottom and the note starts at 150, so the note lies ten
  // units below the name with the same left edge.
  result->rect[3] = SlotRect{100, 150, 200, 20};
  result->count = 4;
  AddEnglishNameOfChineseName(result.get(), nullptr);
  std::vector<std::u16string> names;
  // The count is read after the call, so a slot the call may have added is covered too. A note
  // that stays a note is skipped by its field code, which is why the "Wangda" case wants the
  // Chinese name alone.
  for (int i = 0; i < result->count; ++i) {
    if (result->FieldCode[i] != kHintName) continue;
    names.emplace_back(reinterpret_cast<const char16_t*>(result->text[i]),
                       static_cast<size_t>(SlotTextLength(result.get(), i)));
  }
  return names;
}

TEST(JoinedEnglishNameSpaceAt, AJoinedNoteBesideTheNameBecomesTheEnglishName) {
  struct Case {
    const char* why;
    std::u16string chinese;
    std::u16string note;
    std::vector<std::u16string> want;
  };
  const std::vector<Case> kCases = {
      {"given name then family name", u"姚明", u"Tonyyao", {u"姚明", u"Tony Yao"}},
      {"family name then pinyin", u"欧阳明", u"ouyangming", {u"欧阳明", u"Ouyang Ming"}},
      {"a word opening with the surname stays a note", u"王明", u"Wangda", {u"王明"}},
  };
  for (const Case& c : kCases) EXPECT_EQ(Names(c.chinese, c.note), c.want) << c.why;
}

}  // namespace
}  // namespace engine
