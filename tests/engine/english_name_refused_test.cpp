/*
 * Tests the recovery of a badly misread Latin name with the card's Chinese name as the key.
 * LooselySpells judges one read word against one spelling. PinyinNameOfWords takes the words of a
 * line and the CardNameWords filled from a record, and returns the whole name or an empty string.
 * FirstReadingAsPinyinName starts from raw UTF-16 text instead and writes the name to a buffer of
 * the caller.
 */
#include "engine/fields/second_pass/english_name_refused.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/address_cells_fixture.h"

namespace engine {
namespace {

using testsupport::NameCompanyRecord;

TEST(LooselySpells, TheFirstLetterAndHalfTheLettersMatch) {
  struct Case {
    const char* why;
    std::string read;
    std::string spelling;
    bool want;
  };
  // "biswon8" against "binrong" keeps b, i, o and n in place, four letters of seven, and passes.
  // "kiong" is only one letter off "xiong" but fails on its first letter. "ivang" and "vvei" pass
  // all the same, because "iv" and "vv" count as a w.
  const std::vector<Case> kCases = {
      {"three letters misread of seven", "biswon8", "binrong", true},
      {"a letter lost and two misread", "xymg", "xiang", true},
      {"read right", "wang", "wang", true},
      {"a w read as two strokes", "ivang", "wang", true},
      {"a w read as two v", "vvei", "wei", true},
      {"the first letter misread", "kiong", "xiong", false},
      {"too many letters off", "xvotyq", "xiong", false},
      {"one cell is too little", "x", "xi", false},
      {"a two-letter spelling takes one edit", "la", "li", true},
      {"but not two", "lo", "xi", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(LooselySpells(c.read, c.spelling), c.want) << c.why;
}

TEST(PinyinNameOfWords, TwoWordsMatchingTheChineseNameMakeItsEnglishName) {
  struct Case {
    const char* why;
    std::vector<std::string> read;
    bool capitals;
    std::u16string chinese;
    std::string want;
  };
  // The result keeps the order of the words as read, and the capitals flag alone decides its case,
  // as the read words are in small letters throughout. 曾 is pronounced Zeng as a surname and Ceng
  // elsewhere, so the surname's own reading has to be among those tried.
  const std::vector<Case> kCases = {
      {"surname and given name", {"xvotyg", "biswon8"}, false, u"熊彬蓉", "Xiong Binrong"},
      {"set in capitals", {"xvotyg", "biswon8"}, true, u"熊彬蓉", "XIONG BINRONG"},
      {"given name first", {"biswon8", "xvotyg"}, false, u"熊彬蓉", "Binrong Xiong"},
      {"an English given name before the surname", {"ssevvn", "xymg"}, false, u"向涵", "Steven Xiang"},
      {"a short given name", {"bai", "rucjla"}, false, u"白睿佳", "Bai Ruijia"},
      {"the surname's other reading", {"zemg", "ying"}, false, u"曾莹", "Zeng Ying"},
      {"an English given name after the surname is no order of these", {"xymg", "ssevvn"}, false, u"向涵", ""},
      {"only the surname matches", {"sales", "xiang"}, false, u"向涵", ""},
      {"a first letter off", {"kiong", "binrong"}, false, u"熊彬蓉", ""},
      {"three words", {"xiong", "bin", "rong"}, false, u"熊彬蓉", ""},
      {"no Chinese name", {"jame", "sample"}, false, u"Jane Sample", ""},
  };
  for (const Case& c : kCases) {
    CardNameWords words;
    // The record holds only this one name. "Jane Sample" has no Chinese characters, so there is no
    // pinyin to match and the result must be empty.
    const auto r = NameCompanyRecord({c.chinese});
    CardNameWordsOf(r.get(), &words);
    EXPECT_EQ(PinyinNameOfWords(c.read, c.capitals, words), c.want) << c.why;
  }
}


TEST(FirstReadingAsPinyinName, TheFirstStepsTextMatchedWordByWord) {
  struct Case {
    const char* why;
    std::u16string first;
    std::u16string chinese;
    std::string want;  // empty: none
  };
  // Stops, commas and a closing bracket are tolerated as specks, and a lone stop does not count as
  // a word: "Du . Hanguo" still has two. A '#' refuses the whole line.
  const std::vector<Case> kCases = {
      {"a speck read as a bracket", u"Dt) Hanguo ", u"杜涵国", "Du Hanguo"},
      {"a stop inside a word", u"Xio.ng Bin,rong", u"熊彬蓉", "Xiong Binrong"},
      {"set in capitals", u"XIONG BINR0NG", u"熊彬蓉", "XIONG BINRONG"},
      {"an English given name before the surname", u"Ssevvn Xymg", u"向涵", "Steven Xiang"},
      {"a mark no speck makes", u"Dt# Hanguo", u"杜涵国", ""},
      {"other words", u"Sales Office", u"杜涵国", ""},
      {"three words", u"Du Han Guo", u"杜涵国", ""},
      {"marks alone between words", u"Du . Hanguo", u"杜涵国", "Du Hanguo"},
      {"no Chinese name", u"Jame Sample", u"Jane Sample", ""},
  };
  for (const Case& c : kCases) {
    CardNameWords words;
    const auto r = NameCompanyRecord({c.chinese});
    CardNameWordsOf(r.get(), &words);
    uint16_t text[kSlotTextUnits] = {};
    // Starts at zero, so a refused reading passes the comparison with the empty string below only
    // if the call leaves the length at zero.
    int length = 0;
    const std::vector<uint16_t> first(c.first.begin(), c.first.end());
    const bool read = FirstReadingAsPinyinName(first.data(), static_cast<int>(first.size()), words, text, &length);
    EXPECT_EQ(read, !c.want.empty()) << c.why;
    EXPECT_EQ(std::string(text, text + length), c.want) << c.why;
  }
  CardNameWords none;
  uint16_t text[kSlotTextUnits] = {};
  int length = 0;
  // The null text comes with a length of 3, so the call has to refuse it before reading any unit.
  EXPECT_FALSE(FirstReadingAsPinyinName(nullptr, 3, none, text, &length));
}

}  // namespace
}  // namespace engine
