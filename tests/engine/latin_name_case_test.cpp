/*
 * Checks how SettleLatinNameCase rewrites the letters of a Latin name from their spelling and from
 * the sizes of their boxes. Nearly all cases go through one builder, which fills slot 0 of a
 * cleared record, runs the function and reads the slot back; thin wrappers above it decide only
 * how wide or high each letter's cell is. The tables then pair a name and a size with the spelling
 * expected. The last test builds its own record, because there a second slot decides the outcome.
 */
#include "engine/fields/second_pass/latin_name_case.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {
namespace {

// The name settled in a name slot lineHeight high whose k-th cell is
// cellOf(k, letter) (no box when 0 wide).
std::u16string SettledWithCells(const std::u16string& name, int code, int lineHeight,
                                const std::function<SlotRect(size_t, char16_t)>& cellOf) {
  // The record is cleared before anything is written, so cells that get no box keep their cleared
  // rectangle and the text ends after the last letter copied.
  auto result = std::make_unique<RecognitionResult>();
  ClearRecognitionResult(result.get());
  for (size_t k = 0; k < name.size(); ++k) {
    result->text[0][k] = name[k];
    const SlotRect cell = cellOf(k, name[k]);
    if (cell.w > 0) result->charRect[0][k] = cell;
  }
  // 30 units per character, the same step the callers use to place their cells: "Jane" makes a
  // slot 120 wide.
  result->rect[0] = SlotRect{0, 0, static_cast<int32_t>(30 * name.size()), lineHeight};
  result->FieldCode[0] = code;
  result->count = 1;
  SettleLatinNameCase(result.get());
  // The length is asked for after the settling, so the comparison covers the slot as the function
  // left it.
  return std::u16string(reinterpret_cast<const char16_t*>(result->text[0]),
                        static_cast<size_t>(SlotTextLength(result.get(), 0)));
}

// With an opening width, the name's cells stand 40 high, each 24 wide but the
// first, openingWidth wide; without one the cells have no box.
std::u16string SettledName(const std::u16string& name, int code, int openingWidth = 0) {
  // Without an opening width all the widths are 0 and no box is stored, so the result can come
  // from the letters alone. With 8, the first cell is 8 wide and the others 24.
  return SettledWithCells(name, code, 40, [&](size_t k, char16_t) {
    const int32_t w = openingWidth <= 0 ? 0 : k == 0 ? openingWidth : 24;
    return SlotRect{static_cast<int32_t>(30 * k), 0, w, 40};
  });
}

TEST(SettleLatinNameCase, OneCasePerWordAndTheInitialsStop) {
  struct Case {
    const char* behaviour;
    std::u16string name;
    int code;
    std::u16string settled;
  };
  // Neighbouring cases mark the limits of a rule. A lost stop shows as two blanks, and the first
  // of them becomes the stop; a single blank is left. A lone "2" freezes the whole name, so the K
  // of "SaKer" stays, and a 5 inside a word also keeps the 1 beside it. "Bul" follows two words in
  // capitals because u differs from U in size only and l can be an I, while "Kate" has letters of
  // another shape and "Kou" has just one such word beside it.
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

// The name settled with its cells each 24 wide and heightOf(letter) high (no
// box for a blank or a height of 0).
std::u16string SettledWithHeights(const std::u16string& name, const std::function<int(char16_t)>& heightOf) {
  return SettledWithCells(name, kHintName, 50, [&](size_t k, char16_t c) {
    const int h = heightOf(c);
    // A blank or a zero height gets width 0, which the builder stores as no box. All tops lie at
    // 0, so cells differ in height and not in where they start.
    return SlotRect{static_cast<int32_t>(30 * k), 0, c != u' ' && h > 0 ? 24 : 0, h};
  });
}

// Capitals and small letters with an ascender 50 high, other small letters
// 36, each 'f' fHeight.
std::u16string SettledWithF(const std::u16string& name, int fHeight) {
  return SettledWithHeights(name, [&](char16_t c) {
    // Only l, k and d count as small letters with an ascender here. A new case using b, h or t
    // would get 36 for them, so extend this list first.
    const bool tall = (c >= u'A' && c <= u'Z') || c == u'l' || c == u'k' || c == u'd';
    return c == u'f' ? fHeight : tall ? 50 : 36;
  });
}

TEST(SettleLatinNameCase, AnFLowerThanTheAscendersIsAT) {
  struct Case {
    const char* behaviour;
    std::u16string name;
    int fHeight;
    std::u16string settled;
  };
  // With small letters at 36 and ascenders at 50, an f of 42 lies clearly between and becomes t,
  // while 49 and 37 are too near one end. In "Mia Rafe" the capitals are 50 high too, but they do
  // not serve as the measure: that takes a small letter such as the k of "Parker".
  const Case kCases[] = {
      {"an f between the small letters and the ascenders", u"Pefer Parker", 42, u"Peter Parker"},
      {"an f as tall as the ascenders stays", u"Jeff Parker", 49, u"Jeff Parker"},
      {"an f no taller than the small letters stays", u"Jeff Parker", 37, u"Jeff Parker"},
      {"an f opening a word stays", u"Jane fox", 42, u"Jane Fox"},
      {"an f with no box stays", u"Pefer Parker", 0, u"Pefer Parker"},
      {"no small letter with an ascender to measure by", u"Mia Rafe", 42, u"Mia Rafe"},
  };
  for (const Case& c : kCases) EXPECT_TRUE(SettledWithF(c.name, c.fHeight) == c.settled) << c.behaviour;
}

// Small letters with neither ascender nor descender smallHeight high, the
// other letters 50.
std::u16string SettledWithSmallHeight(const std::u16string& name, int smallHeight) {
  return SettledWithHeights(name, [&](char16_t c) {
    // Letters outside this list, such as p, stay 50 high whatever smallHeight is, so they cannot
    // show whether a word is in capitals.
    return std::u16string(u"acemnorsuvwxz").find(c) != std::u16string::npos ? smallHeight : 50;
  });
}

TEST(SettleLatinNameCase, SmallLettersAsTallAsTheCapitalsAreCapitals) {
  struct Case {
    const char* behaviour;
    std::u16string name;
    int smallHeight;
    std::u16string settled;
  };
  // In "SAmpLe" only m and e can be measured. At 50 they match the capitals and the word becomes
  // "SAMPLE"; at 36 they are truly small, and with p they outnumber A and L, so it becomes
  // "Sample". "Ko" offers one such letter and each word of "Jane Pan" one capital, too few to
  // overrule the reading.
  const Case kCases[] = {
      {"most letters read small in a word of capitals", u"JANE SAmpLe", 50, u"JANE SAMPLE"},
      {"a given name read small before a family name", u"JanE SAMPLE", 50, u"JANE SAMPLE"},
      {"small letters standing low stay small", u"JANE SAmpLe", 36, u"JANE Sample"},
      {"a capitalised name stays", u"Jane Sample", 36, u"Jane Sample"},
      {"one small letter to measure by is too few", u"JANE Ko", 50, u"JANE Ko"},
      {"cells with no box", u"JanE SAMPLE", 0, u"Jane SAMPLE"},
      {"one capital to measure by is too few", u"Jane Pan", 50, u"Jane Pan"},
  };
  for (const Case& c : kCases) {
    EXPECT_TRUE(SettledWithSmallHeight(c.name, c.smallHeight) == c.settled) << c.behaviour;
  }
}

// On a card with a Chinese name the pinyin name's tall boxes say nothing of
// its case.
TEST(SettleLatinNameCase, APinyinNameBesideAChineseNameKeepsItsCase) {
  // Both rounds use the same two Chinese characters in slot 3 and change only its field code, so
  // the difference comes from that slot being a name and not from its text.
  for (const bool chineseName : {false, true}) {
    auto result = std::make_unique<RecognitionResult>();
    ClearRecognitionResult(result.get());
    const std::u16string name = u"JanE SAMPLE";
    for (size_t k = 0; k < name.size(); ++k) {
      result->text[0][k] = name[k];
      // All boxes are 50 high, which in the test above turns "JanE" into "JANE". Beside a Chinese
      // name the heights are ignored and the majority of small letters lowers the E instead.
      if (name[k] != u' ') result->charRect[0][k] = SlotRect{static_cast<int32_t>(30 * k), 0, 24, 50};
    }
    result->rect[0] = SlotRect{0, 0, static_cast<int32_t>(30 * name.size()), 50};
    result->FieldCode[0] = kHintName;
    result->text[3][0] = u'\u5f20';
    result->text[3][1] = u'\u4f1f';
    result->FieldCode[3] = chineseName ? kHintName : kHintCompany;
    // Takes in slot 3; slots 1 and 2 stay as cleared.
    result->count = 4;
    SettleLatinNameCase(result.get());
    const std::u16string settled(reinterpret_cast<const char16_t*>(result->text[0]),
                                 static_cast<size_t>(SlotTextLength(result.get(), 0)));
    EXPECT_TRUE(settled == (chineseName ? u"Jane SAMPLE" : u"JANE SAMPLE")) << chineseName;
  }
}

}  // namespace
}  // namespace engine
