/*
 * Checks the steps that turn raw words into the lists and pairs of the model: merging simplified
 * words, picking Chinese words by frequency, reducing Latin words to stems, stripping tones from
 * pinyin and weighing character pairs. The inputs are short lists written in the tests, each
 * holding entries that must be dropped beside those that must stay. No test reads a file or
 * depends on another.
 */
#include "tools/modelgen/lib/text_word_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/modelgen/lib/lexicon_writer.h"
#include "tools/modelgen/lib/text_char_pairs.h"
#include "tools/modelgen/lib/text_pinyin.h"

namespace modelgen {
namespace {

// A linear search, so the list need not be sorted.
bool Has(const std::vector<std::u16string>& list, const std::u16string& w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

TEST(SimplifiedWords, DropsWordsWithVariantFormsAndMergesDuplicates) {
  const std::map<uint16_t, uint16_t> variants = {{u'國', u'国'}};
  // 中國 is dropped, not folded into 中国: the merged weight is 10 + 5 = 15, which ranks below 公司 at
  // 20. Adding the 99 would reverse the order.
  const auto words = SimplifiedWords({{"中国", 10}, {"中國", 99}, {"公司", 20}, {"中国", 5}}, variants);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].units, Utf16("公司"));  // most frequent first
  EXPECT_EQ(words[1].units, Utf16("中国"));
  EXPECT_EQ(words[1].frequency, 15);
}

TEST(ChineseWordList, KeepsTheMostFrequentWordsOfTwoToTwelveUnits) {
  // 我 is too short, ABC has no Chinese character, the run of numerals has 13 units and 中-国 holds a
  // hyphen. 卡拉OK shows that letters may stand beside Chinese characters.
  const std::vector<CjkWord> words = {
      {Utf16("公司"), 90},         {Utf16("我"), 80},           {Utf16("卡拉OK"), 70},
      {u"ABC", 60},                {Utf16("有限公司"), 50},     {Utf16("一二三四五六七八九十一二三"), 40},
      {Utf16("中-国"), 30},        {Utf16("经理"), 20},
  };
  // A limit of 0 means no limit.
  const auto all = ChineseWordList(words, 0);
  EXPECT_EQ(all, (std::vector<std::u16string>{Utf16("公司"), Utf16("卡拉OK"), Utf16("有限公司"), Utf16("经理")}));
  // The limit counts kept words: 我 ranks second by frequency but takes no place.
  const auto two = ChineseWordList(words, 2);
  EXPECT_EQ(two, (std::vector<std::u16string>{Utf16("公司"), Utf16("卡拉OK")}));
}

TEST(LatinWordList, HoldsCardWordsSyllablesAndStemsWithinTheTarget) {
  const std::vector<std::string> lines = {"manage", "manages", "managed", "managing", "manager", "walk",
                                          "walks",  "zebra",   "Paris",   "paris's",  "it's",    "aardvark",
                                          "x"};
  // GMAIL and 163 are in neither input, so they come from the fixed words. The syllable a and the
  // line x are single letters and fall out.
  const auto all = LatinWordList(lines, {"zhang", "a"}, 0);
  for (const char16_t* w : {u"MANAGE", u"WALK", u"ZEBRA", u"PARIS", u"AARDVARK", u"ZHANG", u"GMAIL", u"163"}) {
    EXPECT_TRUE(Has(all, w)) << std::string(w, w + std::char_traits<char16_t>::length(w));
  }
  // MANAGES and WALKS are represented by their stems.
  for (const char16_t* w : {u"MANAGES", u"WALKS", u"A", u"X", u"zebra"}) {
    EXPECT_FALSE(Has(all, w)) << std::string(w, w + std::char_traits<char16_t>::length(w));
  }
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));

  // A target just above the fixed words admits the best-ranked stems first.
  const size_t fixed = LatinWordList({}, {"zhang"}, 0).size();
  // With no lines, the call above counts only the fixed words and ZHANG, so this target leaves
  // room for exactly one stem. Five of the lines begin with manag, against two for walk.
  const auto capped = LatinWordList(lines, {"zhang"}, static_cast<int>(fixed + 1));
  EXPECT_EQ(capped.size(), fixed + 1);
  EXPECT_TRUE(Has(capped, u"MANAGE"));  // the stem with the most forms
}

TEST(LatinDictionaryWords, KeepsLowerCaseLetterWords) {
  // Unlike the list above, this one keeps plurals and single letters. A capital, an apostrophe or
  // an accented letter rules a word out, and the result is sorted without duplicates.
  EXPECT_EQ(LatinDictionaryWords({"card", "Card", "it's", "cards", "card", "naïve", "a"}),
            (std::vector<std::string>{"a", "card", "cards"}));
}

TEST(TonelessSyllable, StripsToneMarks) {
  struct Case {
    const char* reading;
    const char* want;
  };
  // ü loses its dots as well as its tone, so lǚ becomes lu. Capitals are lowered, and a reading
  // with a digit gives an empty string.
  const Case kCases[] = {
      {"zhāng", "zhang"}, {"lǚ", "lu"}, {"nǜ", "nu"}, {"ḿ", "m"}, {"ě", "e"}, {"ê̄", "e"},
      {"Wáng", "wang"},   {"x1", ""},   {"", ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(TonelessSyllable(c.reading), c.want) << c.reading;
}

TEST(PinyinSyllables, KeepsTheSyllablesOfMostCharactersUpToTheLimit) {
  UnihanFields f;
  f["kMandarin"][0x5F20] = "zhāng";     // 张
  f["kMandarin"][0x7AE0] = "zhāng";     // 章
  f["kMandarin"][0x738B] = "wáng wàng";  // 王
  f["kMandarin"][0x4E00] = "yī";        // 一
  f["kMandarin"][0x3400] = "qiū";       // outside the recognised range
  EXPECT_EQ(PinyinSyllables(f, 403), (std::vector<std::string>{"wang", "yi", "zhang"}));
  // zhang is the reading of two characters and the others of one each, so it wins the single
  // place. The longer list above is in alphabetical order, not by count.
  EXPECT_EQ(PinyinSyllables(f, 1), (std::vector<std::string>{"zhang"}));
  f["kTGH"][0x738B] = "2013:1";  // with the standard set, only its characters count
  EXPECT_EQ(PinyinSyllables(f, 403), (std::vector<std::string>{"wang"}));
}

TEST(BuildCharPairs, CountsMappedPairsAndPrunes) {
  const std::map<uint16_t, uint16_t> variants = {{u'國', u'国'}};
  const std::vector<WeightedWord> words = {
      {"中国", 100}, {"中國", 50}, {"中间", 5}, {"中文", 40}, {"中心", 30}, {"A中", 99}, {"国国国", 20},
  };
  CharPairOptions o;
  o.minWeight = 10;
  o.maxFollowers = 2;
  // Far above the three pairs expected, so this limit plays no part until it is set to 1 below.
  o.maxPairs = 100;
  const auto pairs = BuildCharPairs(words, variants, o);
  std::vector<std::u16string> got;
  for (const auto& p : pairs) got.push_back(std::u16string{static_cast<char16_t>(p.first), static_cast<char16_t>(p.second)});
  // 中国 (150 through the variant) and 中文 are 中's two heaviest; 中心 is capped,
  // 中间 too light, A中 not Chinese; 国国 counts twice in one word.
  EXPECT_EQ(got, (std::vector<std::u16string>{Utf16("中国"), Utf16("中文"), Utf16("国国")}));
  EXPECT_EQ(pairs[0].weight, 150);
  // 国国国 holds the pair at its first and second positions, so 2 x 20 = 40.
  EXPECT_EQ(pairs[2].weight, 40);
  o.maxPairs = 1;
  EXPECT_EQ(BuildCharPairs(words, variants, o).size(), 1u);
}

}  // namespace
}  // namespace modelgen
