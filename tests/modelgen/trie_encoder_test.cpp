/*
 * Encodes word lists into the compact Latin dictionary, loads them as part of a minimal model and
 * looks words up through the loaded model, so encoder, writer and lookup are tested together.
 * Listed words must come back with numbers of their own and near misses must be refused. The
 * encoder's counters show that a list was large or varied enough to reach the different ways of
 * storing a subtree. Lists that cannot be encoded are checked on the encoder alone.
 */
#include "tools/modelgen/lib/trie_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/modelgen/model_fixtures.h"

namespace modelgen {
namespace {

using testsupport::LoadedModel;

// The image goes back to the caller for its counters, while a copy of it is written into the
// model. Failures are recorded with EXPECT because the function returns a value.
LoadedModel LoadDictionary(const std::vector<std::string>& words, LatinDictionaryImage* image) {
  std::string error;
  EXPECT_TRUE(EncodeLatinDictionary(words, image, &error)) << error;
  CharModelContents c = testsupport::MinimalContents();
  c.dictionary = *image;
  LoadedModel l = testsupport::WriteAndLoad(c);
  EXPECT_EQ(l.result, 1) << l.error;
  return l;
}

// Every word gets its own number of at least 3; every non-word gives -1.
void ExpectRoundTrip(const LoadedModel& l, const std::vector<std::string>& words,
                     const std::vector<std::string>& nonWords) {
  // With 18 different words the valid numbers are 3 to 20. Distinct numbers within that range mean
  // that the words use up the range without gaps.
  std::set<int> numbers;
  for (const std::string& w : words) {
    const int n = l.Lookup(w);
    EXPECT_GE(n, 3) << w;
    EXPECT_LT(n, 3 + l.model->latin.wordCount) << w;
    numbers.insert(n);
  }
  EXPECT_EQ(numbers.size(), std::set<std::string>(words.begin(), words.end()).size());
  for (const std::string& w : nonWords) EXPECT_EQ(l.Lookup(w), -1) << w;
}

TEST(EncodeLatinDictionary, SmallDictionaryRoundTrips) {
  const std::vector<std::string> words = {"a",       "an",      "and",     "ant",    "cat",     "cats",
                                          "walking", "talking", "walked",  "talked", "walk",    "talk",
                                          "zebra",   "mail",    "company", "street", "o'brien", "x"};
  LatinDictionaryImage image;
  const LoadedModel l = LoadDictionary(words, &image);
  EXPECT_EQ(image.wordCount, static_cast<int>(words.size()));
  EXPECT_GT(image.reusedSubtrees, 0);  // "alk" endings of walk and talk
  // The near misses fail in different ways: "ca" stops on a path without a word end, "anda" runs
  // on past a finished word, and "Cat" differs only in case.
  ExpectRoundTrip(l, words, {"ca", "cast", "walkin", "talks", "b", "zebras", "anda", "Cat", "streets"});
}

// Deterministic pseudo-words: syllables joined, with shared endings.
std::vector<std::string> SyntheticWords(int count) {
  static const char* kHeads[] = {"b", "c", "d", "f", "g", "h", "j", "k", "l", "m", "n", "p", "qu",
                                 "r", "s", "t", "v", "w", "x", "z", "ch", "sh", "th", "st", "pr"};
  static const char* kVowels[] = {"a", "e", "i", "o", "u", "ai", "ea", "ou", "y"};
  static const char* kEnds[] = {"", "s", "ing", "ed", "er", "ers", "ly", "ness", "tion", "able"};
  std::vector<std::string> out;
  // The fixed start value makes each call produce the same sequence, so a longer request begins
  // with the draws of a shorter one.
  uint64_t x = 12345;
  while (static_cast<int>(out.size()) < count) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    std::string w;
    // The top four bits choose 1 to 4 syllables; the product above wraps modulo 2^64 by design of
    // unsigned arithmetic.
    const int syllables = 1 + static_cast<int>((x >> 60) % 4);
    uint64_t y = x;
    for (int s = 0; s < syllables; ++s) {
      // The divisors 25, 9 and 10 are the lengths of the three tables and must change with them.
      w += kHeads[(y >> 8) % 25];
      w += kVowels[(y >> 16) % 9];
      y = y * 2862933555777941757ull + 3037000493ull;
    }
    w += kEnds[(y >> 24) % 10];
    out.push_back(w);
  }
  std::sort(out.begin(), out.end());
  // Duplicates are dropped after the sort that brings them together, so the result can be shorter
  // than `count`.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

TEST(EncodeLatinDictionary, LargeDictionaryUsesEveryTargetForm) {
  std::vector<std::string> words = SyntheticWords(40000);
  words.push_back(std::string(29, 'q'));  // the longest word the lookup accepts
  LatinDictionaryImage image;
  const LoadedModel l = LoadDictionary(words, &image);
  EXPECT_GT(image.uniqueSubtrees, 0);
  EXPECT_GT(image.reusedSubtrees, 0);
  EXPECT_GT(image.labelUses, 0);
  EXPECT_GT(image.nearTargets, 0);
  EXPECT_GT(image.midTargets, 0);
  EXPECT_GT(image.farTargets, 0);
  EXPECT_GT(image.sharedTargetUses, 0);
  std::set<std::string> known(words.begin(), words.end());
  std::vector<std::string> nonWords;
  // Most candidates are a known word with "zz" added, so the lookup follows a real path before it
  // has to fail. The check against `known` drops a candidate that happens to be a word itself.
  for (const std::string& w : SyntheticWords(45000)) {
    if (!known.count(w + "zz")) nonWords.push_back(w + "zz");
    if (nonWords.size() > 2000) break;
  }
  // One letter short of the longest word: a path that exists but ends no word.
  nonWords.push_back(std::string(28, 'q'));
  ExpectRoundTrip(l, words, nonWords);
}

TEST(EncodeLatinDictionary, OpenListsOfManyChildren) {
  std::vector<std::string> words;
  for (char a = 'a'; a <= 'z'; ++a) {
    words.push_back(std::string(1, a));  // 26 leaves of the root
    // 676 three-letter words join the 26 single letters. The two-letter beginnings are not words,
    // so "ab" must be refused.
    for (char b = 'a'; b <= 'z'; ++b) words.push_back(std::string{a, b, 'x'});
  }
  LatinDictionaryImage image;
  const LoadedModel l = LoadDictionary(words, &image);
  ExpectRoundTrip(l, words, {"ab", "abxx", "zz"});
}

TEST(EncodeLatinDictionary, RejectsWordsItCannotEncode) {
  LatinDictionaryImage image;
  std::string error;
  EXPECT_FALSE(EncodeLatinDictionary({"ok", ""}, &image, &error));
  std::vector<std::string> many;
  // 65 different first characters give the root 65 children, which the encoder must refuse.
  for (int i = 1; i <= 65; ++i) many.push_back(std::string(1, static_cast<char>(i + 40)));
  EXPECT_FALSE(EncodeLatinDictionary(many, &image, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace modelgen
