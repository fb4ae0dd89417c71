#include "engine/recognition/lexicon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

TinyString Str(const std::u16string& s) { return TinyString(reinterpret_cast<const uint16_t*>(s.c_str())); }

struct Bound {
  std::vector<uint8_t> bytes;
  Lexicon lexicon{};
};

Bound Bind(const std::vector<std::u16string>& sortedWords) {
  Bound b;
  b.bytes = testsupport::StoredWordList(sortedWords);
  EXPECT_EQ(BindLexicon(b.bytes.data(), static_cast<int>(b.bytes.size()), &b.lexicon), 1);
  return b;
}

TEST(LexiconContains, FindsEveryWordAndNothingElse) {
  const std::vector<std::u16string> words = {u"ABC", u"ABCD", u"HELLO", u"WORLD", u"名片", u"电话"};
  const Bound b = Bind(words);
  for (const auto& w : words) EXPECT_EQ(LexiconContains(b.lexicon, Str(w)), 1);
  for (const std::u16string w : {u"AB", u"ABCE", u"A", u"", u"ZZZ", u"名", u"\uFFFF"}) {
    EXPECT_EQ(LexiconContains(b.lexicon, Str(w)), 0);
  }
}

TEST(LexiconContains, EmptyListContainsNothing) {
  const Bound b = Bind({});
  EXPECT_EQ(b.lexicon.wordCount, 0);
  EXPECT_EQ(LexiconContains(b.lexicon, Str(u"A")), 0);
  EXPECT_EQ(LexiconContainsLatinWord(b.lexicon, Str(u"abc")), 0);
}

TEST(LexiconContainsLatinWord, WordsAndBeginningsOfWords) {
  const Bound b = Bind({u"126", u"BEIJING", u"CHINA", u"COMPANY", u"STREET"});
  struct Case {
    std::u16string key;
    int result;
  };
  const Case kCases[] = {
      {u"china", 1},   {u"ChInA", 1},    {u"comp", 1},     {u"bei", 1},  // bei: first letter word
      {u"str", 1},     {u"stx", 0},      {u"co", 0},       {u"streets", 0},
      {u"beijings", 0}, {u"compan1", 0}, {u"companyx", 0}, {u"zzz", 0},  {u"c-a", 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(LexiconContainsLatinWord(b.lexicon, Str(c.key)), c.result);
}

TEST(LexiconContainsLatinWord, BeginningOfTheFirstWordIsFound) {
  const Bound b = Bind({u"ABCDEF"});
  EXPECT_EQ(LexiconContainsLatinWord(b.lexicon, Str(u"abc")), 1);
  EXPECT_EQ(LexiconContainsLatinWord(b.lexicon, Str(u"abd")), 0);
}

TEST(MatchLexiconSuffix, TriesTailsOfTwoToFourUnits) {
  struct Case {
    std::vector<std::u16string> words;
    std::u16string s;
    int result;
  };
  const Case kCases[] = {
      {{u"BCDE", u"DE"}, u"ABCDE", 4},
      {{u"ABCDE"}, u"ABCDE", 0},         // the whole 5-unit string is never tried
      {{u"CDE"}, u"ABCDE", 3},
      {{u"ABC"}, u"ABC", 3},             // a 3-unit string tries itself
      {{u"BC"}, u"ABC", 2},
      {{u"A"}, u"A", 0},
      {{u"有限公司", u"公司"}, u"科技有限公司", 4},
  };
  for (const Case& c : kCases) {
    const Bound b = Bind(c.words);
    EXPECT_EQ(MatchLexiconSuffix(b.lexicon, Str(c.s)), c.result);
  }
}

TEST(LexiconContainsUpper, RaisesLettersBeforeTheSearch) {
  const Bound b = Bind({u"QQ", u"TEL"});
  EXPECT_EQ(LexiconContainsUpper(b.lexicon, Str(u"tel")), 3);
  EXPECT_EQ(LexiconContainsUpper(b.lexicon, Str(u"Qq")), 2);
  EXPECT_EQ(LexiconContainsUpper(b.lexicon, Str(u"fax")), 0);
  EXPECT_EQ(LexiconContainsUpper(b.lexicon, Str(u"T")), 0);
}

TEST(BindLexicon, RejectsListsThatDoNotFit) {
  const std::vector<uint8_t> good = testsupport::StoredWordList({u"AB", u"CD"});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int length;
  };
  std::vector<uint8_t> hugeCount = good;
  hugeCount[0] = 0xFF;
  hugeCount[1] = 0xFF;
  std::vector<uint8_t> badOffset = good;
  badOffset[8] = 0x70;  // second word's offset far past the end
  std::vector<uint8_t> oddOffset = good;
  oddOffset[8] += 1;
  std::vector<uint8_t> negative = good;
  negative[3] = 0x80;
  std::vector<uint8_t> unterminated = good;
  unterminated[unterminated.size() - 2] = 'X';
  const Case kCases[] = {
      {"count past the length", hugeCount, static_cast<int>(good.size())},
      {"offset past the length", badOffset, static_cast<int>(good.size())},
      {"odd offset", oddOffset, static_cast<int>(good.size())},
      {"negative count", negative, static_cast<int>(good.size())},
      {"last word unterminated", unterminated, static_cast<int>(good.size())},
      {"cut short", good, static_cast<int>(good.size()) - 2},
      {"no count", good, 3},
  };
  for (const Case& c : kCases) {
    Lexicon l{};
    EXPECT_EQ(BindLexicon(c.bytes.data(), c.length, &l), -1) << c.name;
    EXPECT_EQ(l.wordCount, 0) << c.name;
  }
  Lexicon l{};
  EXPECT_EQ(BindLexicon(nullptr, 8, &l), -1);
}

}  // namespace
}  // namespace engine
