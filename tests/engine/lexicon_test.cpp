/*
 * Checks sorted word lists stored as bytes: binding them to a Lexicon, then exact, prefix, suffix
 * and upper-case lookups. Bind builds the bytes from words the caller has already sorted, and Str
 * wraps each probe, so a case is just plain words and an expected number. The later tests attach a
 * LexiconIndex and require the same answers as from an unindexed twin, then damage a good list
 * byte by byte to see BindLexicon refuse it.
 */
#include "engine/recognition/lexicon.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

// Only a pointer is passed, so the terminating zero of c_str() marks the end of the text. The cast
// relies on char16_t and uint16_t having the same width.
TinyString Str(const std::u16string& s) { return TinyString(reinterpret_cast<const uint16_t*>(s.c_str())); }

// Keeps the bytes beside the lexicon bound to them, so they live equally long. Returning a Bound
// moves the vector at most, which leaves its buffer where it was; a copy would get a new buffer
// that its lexicon was not bound to.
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
  // The misses cover each place a search can end: before the first word (the empty string),
  // between words (ZZZ sorts after WORLD and before the Chinese words), past the last (U+FFFF),
  // and beginnings of listed words such as AB.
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
  // A key matches as a whole word or as the beginning of one, in either case. Three units suffice
  // (bei), but co fails although COMPANY starts with it, and a key running past the listed word
  // (streets) fails too.
  const Case kCases[] = {
      {u"china", 1},   {u"ChInA", 1},    {u"comp", 1},     {u"bei", 1},  // bei: first letter word
      {u"str", 1},     {u"stx", 0},      {u"co", 0},       {u"streets", 0},
      {u"beijings", 0}, {u"compan1", 0}, {u"companyx", 0}, {u"zzz", 0},  {u"c-a", 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(LexiconContainsLatinWord(b.lexicon, Str(c.key)), c.result);
}

// With a single word in the list, the match for abc sits at position 0, with no smaller word
// before it for the search to stop on.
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
  // The result is the length of the longest listed tail: ABCDE ends in both BCDE and DE, and 4 is
  // returned, not 2. A lone unit is not tried, so A gives 0 even when listed.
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
  // A hit returns the word's length rather than 1, hence 3 for tel and 2 for Qq.
  EXPECT_EQ(LexiconContainsUpper(b.lexicon, Str(u"tel")), 3);
  EXPECT_EQ(LexiconContainsUpper(b.lexicon, Str(u"Qq")), 2);
  EXPECT_EQ(LexiconContainsUpper(b.lexicon, Str(u"fax")), 0);
  EXPECT_EQ(LexiconContainsUpper(b.lexicon, Str(u"T")), 0);
}

TEST(LexiconPairWords, ListsTheTwoCharacterChineseWordsOnly) {
  struct Case {
    const char* what;
    std::vector<std::u16string> words;
    std::vector<uint32_t> want;
  };
  // Each pair is packed with its first character in the high 16 bits: U+540D then U+7247 gives
  // 0x540D7247, and the reversed word gives 0x7247540D. Pairs come out in list order.
  const Case kCases[] = {
      {"words of one, two and three characters", {u"名", u"名片", u"名片夹", u"电话"},
       {0x540D7247u, 0x75358BDDu}},
      {"Latin pairs and mixed pairs left out", {u"AB", u"A名", u"名A", u"片名"}, {0x7247540Du}},
      {"a single-unit last word", {u"名片", u"电"}, {0x540D7247u}},
      {"an empty list", {}, {}},
  };
  for (const Case& c : kCases) {
    const Bound b = Bind(c.words);
    std::vector<uint32_t> pairs;
    EXPECT_EQ(LexiconPairWords(b.lexicon, &pairs), static_cast<int>(c.want.size())) << c.what;
    EXPECT_EQ(pairs, c.want) << c.what;
  }
  EXPECT_EQ(LexiconPairWords(Bind({u"名片"}).lexicon, nullptr), 0);
}

TEST(IndexLexicon, LookupsAnswerAsWithoutTheIndex) {
  // Random words of CJK, Latin and high first units (the block's ends
  // included), probed by words, their beginnings, tails and near misses: the
  // first-unit ranges and the pair filter change no answer.
  std::mt19937 rng(5);
  const uint16_t kUnits[] = {'A', 'B', 'Z', 0x4DFF, 0x4E00, 0x4E01, 0x5F00, 0x9FFE, 0x9FFF, 0xA000, 0xFF01};
  auto unit = [&] {
    // Half of the units come from the block's edges and other scripts, half from 40 neighbouring
    // characters, so that many words share a first unit and the ranges hold more than one word.
    return rng() % 2 == 0 ? kUnits[rng() % std::size(kUnits)] : static_cast<uint16_t>(0x4E00 + rng() % 40);
  };
  // The set drops duplicates and sorts by unit value, the ascending order that IndexLexicon
  // insists on.
  std::set<std::u16string> set;
  for (int i = 0; i < 400; ++i) {
    std::u16string w;
    for (int n = 1 + static_cast<int>(rng() % 4); n > 0; --n) w.push_back(unit());
    set.insert(w);
  }
  const std::vector<std::u16string> words(set.begin(), set.end());
  Bound plain = Bind(words);
  Bound indexed = Bind(words);
  auto index = std::make_unique<LexiconIndex>();
  ASSERT_EQ(IndexLexicon(&indexed.lexicon, index.get()), 1);
  for (int i = 0; i < 3000; ++i) {
    std::u16string probe;
    // Lengths run from 0 to 5 while words have 1 to 4 units, so empty and overlong probes occur
    // too.
    for (int n = static_cast<int>(rng() % 6); n > 0; --n) probe.push_back(unit());
    // Purely random probes would rarely hit. Every third one is cut from a listed word; substr
    // stops at the word's end, so it is often the whole word.
    if (i % 3 == 0) probe = words[rng() % words.size()].substr(0, 1 + rng() % 4);
    const TinyString key = Str(probe);
    ASSERT_EQ(LexiconContains(indexed.lexicon, key), LexiconContains(plain.lexicon, key)) << i;
    ASSERT_EQ(MatchLexiconSuffix(indexed.lexicon, key), MatchLexiconSuffix(plain.lexicon, key)) << i;
    ASSERT_EQ(LexiconContainsLatinWord(indexed.lexicon, key), LexiconContainsLatinWord(plain.lexicon, key)) << i;
  }
}

// Binding accepts the unsorted list; only indexing checks the order, and a refusal leaves the
// lexicon's index pointer null. The same LexiconIndex can then be filled for another list.
TEST(IndexLexicon, RefusesWordsNotAscendingByFirstUnit) {
  Bound b = Bind({u"\u4E01", u"\u4E00"});
  auto index = std::make_unique<LexiconIndex>();
  EXPECT_EQ(IndexLexicon(&b.lexicon, index.get()), 0);
  EXPECT_EQ(b.lexicon.index, nullptr);
  Bound empty = Bind({});
  ASSERT_EQ(IndexLexicon(&empty.lexicon, index.get()), 1);
  EXPECT_EQ(LexiconContains(empty.lexicon, Str(u"\u4E00")), 0);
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
  // The count takes bytes 0 to 3 and each offset four more, low byte first, so byte 8 is the low
  // byte of the second offset.
  badOffset[8] = 0x70;  // second word's offset far past the end
  std::vector<uint8_t> oddOffset = good;
  oddOffset[8] += 1;
  std::vector<uint8_t> negative = good;
  // Byte 3 is the count's top byte; 0x80 there sets the sign bit.
  negative[3] = 0x80;
  std::vector<uint8_t> unterminated = good;
  // The last two bytes are the final word's terminating zero unit, which this overwrites.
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
