#include "engine/recognition/latin_dictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/recognition/char_model.h"
#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

using testsupport::MiniModel;

// Alphabet "acrt". Words: 32 times "a" (3), "ca" (4), "car" (5), "cat" (6).
//   0: word count 3 of the "ca" subtree      4: root list: 1 leaf, 1 inner child
//   1: list header: ends a word, 2 leaves    5..36: 31 x "a", then "a" ending the chain
//   2: leaf "r"   3: leaf "t"                37, 38: "c", "a" ending the chain
//                                            39: target: list address 4 minus 4
MiniModel CatModel() {
  MiniModel m;
  m.alphabet = "acrt";
  m.nodes = {0x03, 0xA0, 0x82, 0x83, 0x11};
  for (int i = 0; i < 31; ++i) m.nodes.push_back(0x00);
  m.nodes.push_back(0x80);
  m.nodes.insert(m.nodes.end(), {0x01, 0x80, 0x04});
  m.rootOffset = 4;
  m.wordCount = 4;
  m.shortWords = {"zhang", "wei", "li", "x"};
  return m;
}

struct Dict {
  std::vector<uint8_t> image;
  std::unique_ptr<CharModel> model = std::make_unique<CharModel>();
  int Lookup(const std::string& word) const {
    std::u16string w(word.begin(), word.end());
    return LatinDictionaryLookup(model->latin, reinterpret_cast<const uint16_t*>(w.c_str()));
  }
};

Dict LoadDict(const MiniModel& m) {
  Dict d;
  d.image = m.Build();
  EXPECT_EQ(LoadCharModel(d.model.get(), d.image.data(), static_cast<int>(d.image.size())), 1);
  return d;
}

TEST(LatinDictionaryLookup, AnswersWordsSplitsAndNonWords) {
  const Dict d = LoadDict(CatModel());
  struct Case {
    std::string word;
    int result;
  };
  const Case kCases[] = {
      {"ca", 4},
      {"car", 5},
      {"cat", 6},
      {"c", -1},                    // inside a chain
      {"cab", -1},                  // leaves the trie
      {"zhangwei", 30},             // two short words
      {"weili", 30},
      {"zhang", 30},                // one short word
      {"xwei", -1},                 // the first short word must have 2 letters
      {"zhangx", 30},               // the second short word may have 1 letter
      {"zhangq", -1},
      {"", -1},
      {std::string(29, 'a'), -1},   // a prefix of the long word, not a word
      {std::string(32, 'a'), -1},   // a word, but 30 letters are too many
      {std::string(35, 'a'), -1},   // follows the path for 30 letters
  };
  for (const Case& c : kCases) EXPECT_EQ(d.Lookup(c.word), c.result) << c.word;
}

TEST(LatinDictionaryLookup, UnitsAbove255NeverMatch) {
  const Dict d = LoadDict(CatModel());
  const uint16_t word[] = {'c', 0x100 + 'a', 't', 0};
  EXPECT_EQ(LatinDictionaryLookup(d.model->latin, word), -1);
  EXPECT_EQ(LatinDictionaryLookup(d.model->latin, nullptr), -1);
}

TEST(LatinDictionaryLookup, ReadsMultiLetterLabels) {
  // Alphabet "abr"; label 0 = "ar"; root list: one leaf "b" + label 0.
  MiniModel m;
  m.alphabet = "abr";
  m.labelArea = {2, 0, 2};
  m.nodes = {0x10, 0x01, 0xC0};
  m.rootOffset = 0;
  m.wordCount = 1;
  const Dict d = LoadDict(m);
  EXPECT_EQ(d.Lookup("bar"), 3);
  EXPECT_EQ(d.Lookup("ba"), -1);
  EXPECT_EQ(d.Lookup("bars"), -1);
}

TEST(LatinDictionaryLookup, DamagedTargetsEndTheWalk) {
  struct Case {
    const char* name;
    std::vector<uint8_t> nodes;
  };
  const Case kCases[] = {
      // inner child "c" whose 24-bit target lies past the node area
      {"far target past the area", {0x01, 0x81, 0xFF, 0x7F, 0xFF, 0xFF}},
      // backward target before the area's start
      {"near target before the area", {0x01, 0x81, 0x7F}},
      // shared target slot holding an offset past the area (slots are zero here,
      // so use the two-byte form reaching far back)
      {"two-byte target before the area", {0x01, 0x81, 0xFE, 0xFF}},
      // the chain runs off the end of the area
      {"unterminated chain", {0x01, 0x01, 0x01}},
      // open leaf list without its end mark
      {"open list without end", {0x70, 0x80, 0x81}},
  };
  for (const Case& c : kCases) {
    MiniModel m;
    m.alphabet = "acrt";
    m.nodes = c.nodes;
    m.rootOffset = 0;
    m.wordCount = 1;
    const Dict d = LoadDict(m);
    EXPECT_EQ(d.Lookup("ca"), -1) << c.name;
    EXPECT_EQ(d.Lookup("cat"), -1) << c.name;
  }
}

TEST(ExpandTrieState, RootChildrenCarryTheirWordNumbers) {
  const Dict d = LoadDict(CatModel());
  TrieState next[kMaxTrieSuccessors];
  const int n = ExpandTrieState(d.model->latin, d.model->latin.root, next, kMaxTrieSuccessors);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(next[0].character, 'a');
  EXPECT_EQ(next[0].firstWord, 3);
  EXPECT_EQ(next[0].flags, kTrieWordEnd);  // chain not complete yet
  EXPECT_EQ(next[1].character, 'c');
  EXPECT_EQ(next[1].firstWord, 4);
  EXPECT_EQ(next[1].lastWord, 6);
  EXPECT_EQ(ExpandTrieState(d.model->latin, d.model->latin.root, next, 1), 1);
  EXPECT_EQ(ExpandTrieState(d.model->latin, d.model->latin.root, next, 0), 0);
}

TEST(ExpandTrieState, ReadsEveryWordCountForm) {
  struct Case {
    std::vector<uint8_t> count;
    int lastWord;
  };
  const Case kCases[] = {
      {{0xFE}, 3 + 254 - 1},
      {{0xFF, 0x01, 0x00}, 3 + 256 - 1},
      {{0xFF, 0xFF, 0x00, 0x01, 0x11, 0x70}, 3 + 70000 - 1},
  };
  for (const Case& c : kCases) {
    // count, then a list with one leaf "a"; the root list: inner child "c".
    MiniModel m;
    m.alphabet = "ac";
    m.nodes = c.count;
    m.nodes.insert(m.nodes.end(), {0x10, 0x80});
    m.rootOffset = static_cast<int>(m.nodes.size());
    m.nodes.insert(m.nodes.end(), {0x01, 0x81, static_cast<uint8_t>(m.rootOffset)});
    m.wordCount = 1;
    const Dict d = LoadDict(m);
    TrieState next[kMaxTrieSuccessors];
    ASSERT_EQ(ExpandTrieState(d.model->latin, d.model->latin.root, next, kMaxTrieSuccessors), 1);
    EXPECT_EQ(next[0].character, 'c');
    EXPECT_EQ(next[0].flags, kTrieComplete);
    EXPECT_EQ(next[0].firstWord, 3);
    EXPECT_EQ(next[0].lastWord, c.lastWord);
    EXPECT_EQ(d.Lookup("ca"), 3);
    EXPECT_EQ(d.Lookup("c"), -1);
  }
}

TEST(SplitIntoShortWords, OneLetterWordsNeverSplit) {
  const Dict d = LoadDict(CatModel());
  const uint16_t x[] = {'x', 0};
  const uint16_t liwei[] = {'l', 'i', 'w', 'e', 'i', 0};
  EXPECT_EQ(SplitIntoShortWords(d.model->latin, x), 0);
  EXPECT_EQ(SplitIntoShortWords(d.model->latin, liwei), 1);
}

}  // namespace
}  // namespace engine
