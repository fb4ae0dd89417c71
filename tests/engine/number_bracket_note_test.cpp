/*
 * Checks that a bracketed word at the end of a number line is cut off in place, text and boxes
 * together, and that other lines stay as they were. Each row fills a fresh line, runs the repair
 * once and compares the result with the wanted text.
 */
#include "engine/fields/second_pass/number_bracket_note.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"

namespace engine {
namespace {

TEST(DropTrailingBracketNote, AWordInBracketsAfterANumberIsLeftOut) {
  struct Case {
    const char* name;
    int code;
    const char16_t* text;
    const char16_t* want;  // the first-pass text read again
  };
  // One digit against three letters, "(0fce)", is still dropped, while three against three,
  // "(ext123)", stays. Ten digits before the bracket are enough and four are too few.
  const Case kCases[] = {
      {"a misread word after a mobile", kHintMobile, u"+44-7700-900123(Hk)", u"+44-7700-900123"},
      {"the blank and hyphen before it go too", kHintLandline, u"020 7946 0958 -(Ofice", u"020 7946 0958"},
      {"a bracketed word read with one digit", kHintFax, u"+1-555-0100-42(0fce)", u"+1-555-0100-42"},
      {"an area code in brackets stays", kHintLandline, u"+61 (02) 9876 5432", u"+61 (02) 9876 5432"},
      {"a zero in brackets after the country stays", kHintMobile, u"+66-(0)81-234-5678", u"+66-(0)81-234-5678"},
      {"digits outweigh the letters", kHintLandline, u"0201234567(ext123)", u"0201234567(ext123)"},
      {"too few digits before the bracket", kHintLandline, u"12-34(Main)", u"12-34(Main)"},
      {"a line of another kind", kHintAddress, u"Unit 12345678 (Rear)", u"Unit 12345678 (Rear)"},
  };
  for (const Case& c : kCases) {
    // Zeroing the line ends the text after its last unit, which the read back as a string needs.
    FieldLine line{};
    line.FieldCode = static_cast<int8_t>(c.code);
    const std::u16string text(c.text);
    for (size_t j = 0; j < text.size(); ++j) {
      line.text[j] = text[j];
      line.boxes[j][0] = 12 * static_cast<int>(j);
      line.boxes[j][2] = 10;
    }
    const std::u16string want(c.want);
    // The expected return value follows from the texts: a row whose two texts are equal must
    // return 0.
    const bool dropped = want != text;
    EXPECT_EQ(DropTrailingBracketNote(&line), dropped ? 1 : 0) << c.name;
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(line.text)), want) << c.name;
    // the note's boxes go with its units; a kept line keeps its last box
    EXPECT_EQ(line.boxes[dropped ? want.size() : text.size() - 1][2], dropped ? 0 : 10) << c.name;
  }
  EXPECT_EQ(DropTrailingBracketNote(nullptr), 0);
}

}  // namespace
}  // namespace engine
