#include "engine/fields/second_pass/latin_name_case.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// With an opening width, the name's cells stand 40 high, each 24 wide but the
// first, openingWidth wide; without one the cells have no box.
std::u16string SettledName(const std::u16string& name, int code, int openingWidth = 0) {
  auto result = std::make_unique<RecognitionResult>();
  ClearRecognitionResult(result.get());
  for (size_t k = 0; k < name.size(); ++k) {
    result->text[0][k] = name[k];
    if (openingWidth > 0) {
      result->charRect[0][k] = SlotRect{static_cast<int32_t>(30 * k), 0, k == 0 ? openingWidth : 24, 40};
    }
  }
  result->rect[0] = SlotRect{0, 0, static_cast<int32_t>(30 * name.size()), 40};
  result->FieldCode[0] = code;
  result->count = 1;
  SettleLatinNameCase(result.get());
  return std::u16string(reinterpret_cast<const char16_t*>(result->text[0]),
                        static_cast<size_t>(SlotTextLength(result.get(), 0)));
}

TEST(SettleLatinNameCase, OneCasePerWordAndTheInitialsStop) {
  struct Case {
    const char* behaviour;
    std::u16string name;
    int code;
    std::u16string settled;
  };
  const Case kCases[] = {
      {"a capital read inside a word", u"Jane SaKer", kHintName, u"Jane Saker"},
      {"a small letter read inside a word of capitals", u"JANE SAmPLE", kHintName, u"JANE SAMPLE"},
      {"a capital at the start read small", u"jane Sample", kHintName, u"Jane Sample"},
      {"a tie takes the other words' case", u"Jo SAMPLE", kHintName, u"Jo SAMPLE"},
      {"a tie among capitalised words", u"JAe Sample", kHintName, u"Jae Sample"},
      {"family name in capitals, given name capitalised", u"SAMPLE Yoko", kHintName, u"SAMPLE Yoko"},
      {"a Mc name keeps its capital", u"Jane McKay", kHintName, u"Jane McKay"},
      {"an O' name keeps its capital", u"Jane O'Neil", kHintName, u"Jane O'Neil"},
      {"an initial's lost stop", u"Jane Q  Sample", kHintName, u"Jane Q. Sample"},
      {"an initial printed without a stop", u"Jane Q Sample", kHintName, u"Jane Q Sample"},
      {"an initial with its stop", u"Jane Q. Sample", kHintName, u"Jane Q. Sample"},
      {"an initial I read small, stop lost", u"Jane l  Sample", kHintName, u"Jane I. Sample"},
      {"an initial I read small, with its stop", u"Jane l. Sample", kHintName, u"Jane I. Sample"},
      {"a small l inside a word stays", u"Jane Lola", kHintName, u"Jane Lola"},
      {"a small l ending the name stays", u"Jane Sample l", kHintName, u"Jane Sample l"},
      {"a name with digits is left", u"Jane SaKer 2", kHintName, u"Jane SaKer 2"},
      {"a 0 in a word of small letters", u"Jane Sampl0", kHintName, u"Jane Samplo"},
      {"a 1 in a word of capitals", u"JANE SAMP1E", kHintName, u"JANE SAMPIE"},
      {"a 1 in a word of small letters", u"Ja1e Sample", kHintName, u"Jale Sample"},
      {"other digits in the word", u"Jane Sa5p1e", kHintName, u"Jane Sa5p1e"},
      {"a word of size-only letters among capitals", u"Bul JANE SAMPLE", kHintName, u"BUI JANE SAMPLE"},
      {"other small letters among capitals", u"JANE SAMPLE Kate", kHintName, u"JANE SAMPLE Kate"},
      {"beside one word in capitals", u"SAMPLE Kou", kHintName, u"SAMPLE Kou"},
      {"a Chinese name is left", u"王Jane", kHintName, u"王Jane"},
      {"a company is left", u"Acme TradinG", kHintCompany, u"Acme TradinG"},
  };
  for (const Case& c : kCases) EXPECT_TRUE(SettledName(c.name, c.code) == c.settled) << c.behaviour;
}

TEST(SettleLatinNameCase, AStrokeOpeningAWordIsTheCapitalI) {
  struct Case {
    const char* behaviour;
    std::u16string name;
    int openingWidth;
    std::u16string settled;
  };
  const Case kCases[] = {
      {"a stroke before capitals", u"lNOUE", 8, u"INOUE"},
      {"a stroke before small letters", u"lshikawa", 8, u"Ishikawa"},
      {"a cell as wide as an L's", u"lNOUE", 26, u"LNOUE"},
      {"a cell with no box", u"lshikawa", 0, u"Lshikawa"},
  };
  for (const Case& c : kCases) {
    EXPECT_TRUE(SettledName(c.name, kHintName, c.openingWidth) == c.settled) << c.behaviour;
  }
}

}  // namespace
}  // namespace engine
