/*
 * Character model contents are written to an image of fixed size, enciphered, restored by the
 * engine's descrambler and loaded, and the loaded model is then queried. This ties the generator's
 * layout to what the engine reads, with fixture values computed from their index so that a shifted
 * table gives a wrong answer. The second test makes one change at a time to minimal contents and
 * expects a refusal with an error text.
 */
#include "tools/modelgen/lib/char_model_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/recognition/descramble.h"
#include "tests/modelgen/model_fixtures.h"
#include "tools/modelgen/lib/encipher.h"

namespace modelgen {
namespace {

// Starts from the minimal contents and fills the optional tables. The counts asserted in the round
// trip are derived from the loops here, so the two must be changed together.
CharModelContents RichContents() {
  CharModelContents c = testsupport::MinimalContents();
  c.reserved = {1, 2, 3};
  std::string error;
  EXPECT_TRUE(EncodeLatinDictionary({"card", "cards", "phone", "mail"}, &c.dictionary, &error));
  c.shortWords = {"zhang", "wei", "li", "ming"};
  c.entryBytes = {{1, 2, 3}, {}, std::vector<uint8_t>(12, 9)};
  for (int i = 0; i < 60; ++i) c.glyphClassCodes.push_back(static_cast<uint16_t>(i == 0 ? 0 : 0x20 + i));
  // The last pair repeats the first, leaving three distinct pairs with two distinct second
  // characters, 0x4F1F and 0x82B3.
  c.pairs = {{0x738B, 0x4F1F}, {0x738B, 0x82B3}, {0x5F20, 0x4F1F}, {0x738B, 0x4F1F}};
  c.variants = {{0x738C, 0x738B}, {0x5F35, 0x5F20}};
  c.attributeRecords.resize(60);
  for (int e = 0; e < 60; ++e) {
    // Writes digits at offsets 5, 7, up to 19. Record 4 has '6' at offset 9, because k is 2 there
    // and (4 + 2) % 10 is 6.
    for (int k = 0; k < 8; ++k) c.attributeRecords[e][5 + 2 * k] = static_cast<uint8_t>('0' + (e + k) % 10);
  }
  for (int cls = 0; cls < 60; ++cls) {
    // Twelve prototypes for each of 60 classes make 720, numbered class by class: number 13 is the
    // second one of class 1.
    c.coarsePrototypes[cls].resize(12);
    for (int k = 0; k < 12; ++k) c.coarsePrototypes[cls][k][3] = static_cast<uint8_t>(cls);
    // Sizes run 0, 1, 2 and repeat, so empty classes are covered; the total is 20 * 3 = 60.
    c.finePrototypes[cls].resize(static_cast<size_t>(cls % 3));
  }
  for (int j = 0; j < 64; ++j) {
    c.clustersA.centres[j][0] = static_cast<uint8_t>(j);
    // Deals the 720 prototypes out by number modulo 64, each to exactly one cluster. Clusters 0 to
    // 15 get 12 members and the rest 11.
    for (int e = j; e < 720; e += 64) c.clustersA.members[j].push_back(static_cast<uint16_t>(e));
  }
  c.clustersB.members[5] = {1, 2, 3};
  c.prototypeHead = {7};
  c.prototypeRecords.resize(3);
  // The counts add up to 3, the length of prototypeList; the writer refuses a list that disagrees.
  c.prototypeCounts = {2, 0, 1};
  c.prototypeList = {10, 11, 12};
  return c;
}

TEST(WriteCharModelImage, ImageRoundTripsThroughEncipheringAndLoading) {
  std::vector<uint8_t> plain;
  std::string error;
  ASSERT_TRUE(WriteCharModelImage(RichContents(), &plain, &error)) << error;
  ASSERT_EQ(plain.size(), static_cast<size_t>(engine::kCharModelImageBytes));

  std::vector<uint8_t> cipher;
  // The period has to be the same when descrambling, while the seed is not needed there.
  ASSERT_TRUE(EncipherModel(plain, 65536, 2024, &cipher, &error)) << error;
  // The plain length is known only after descrambling, so the buffer takes the cipher's size and
  // is cut to n afterwards.
  std::vector<uint8_t> deciphered(cipher.size());
  int n = 0;
  ASSERT_EQ(engine::DescrambleModel(deciphered.data(), cipher.data(), static_cast<int>(cipher.size()), &n,
                                    65536),
            1);
  ASSERT_EQ(n, engine::kCharModelImageBytes);
  deciphered.resize(n);
  EXPECT_EQ(deciphered, plain);

  auto model = std::make_unique<engine::CharModel>();
  ASSERT_EQ(engine::LoadCharModel(model.get(), deciphered.data(), n), 1);
  engine::CharModel* m = model.get();

  const auto lookup = [&](const std::string& word) {
    // Widens byte by byte, which is right only for ASCII words.
    std::u16string w(word.begin(), word.end());
    return engine::LatinDictionaryLookup(m->latin, reinterpret_cast<const uint16_t*>(w.c_str()));
  };
  EXPECT_GE(lookup("cards"), 3);
  EXPECT_GE(lookup("mail"), 3);
  // Neither joined name is in the dictionary; each is found as two short words in a row, with a
  // result of its own.
  EXPECT_EQ(lookup("zhangwei"), 30);
  EXPECT_EQ(lookup("liming"), 30);
  // Merely the beginning of card and cards, so it must not count as a word.
  EXPECT_EQ(lookup("car"), -1);

  EXPECT_EQ(engine::ClassIndexOfCode(m, 0x4E00 + 777), 777);
  EXPECT_EQ(m->glyphClassCodes[7], 0x27);
  EXPECT_EQ(engine::MapCharVariant(m, 0x738C), 0x738B);
  // A character without a variant entry maps to itself.
  EXPECT_EQ(engine::MapCharVariant(m, 0x738B), 0x738B);
  EXPECT_EQ(engine::IsKnownCharPair(m, 0x738B, 0x4F1F), 1);
  EXPECT_EQ(engine::IsKnownCharPair(m, 0x738C, 0x82B3), 1);  // variant of the first character
  EXPECT_EQ(engine::IsKnownCharPair(m, 0x5F35, 0x4F1F), 1);
  // Both characters occur in stored pairs, but not together; the line after it shows that the
  // order counts as well.
  EXPECT_EQ(engine::IsKnownCharPair(m, 0x5F20, 0x82B3), 0);
  EXPECT_EQ(engine::IsKnownCharPair(m, 0x4F1F, 0x738B), 0);
  EXPECT_EQ(m->pairCount, 3);  // the repeated pair is stored once
  EXPECT_EQ(m->secondCharCount, 2);

  EXPECT_EQ(m->attributes[0][4], 4 + 2);  // array 0 reads offset 9: digit (e + 2) % 10
  // Array 2 reads offset 5, where k is 0, so record 13 gives 3, as a number and not as a
  // character.
  EXPECT_EQ(m->attributes[2][13], (13 + 0) % 10);
  EXPECT_EQ(m->clusterMemberTotal, 720);
  EXPECT_EQ(m->clusters[9].centre[0], 9);
  EXPECT_EQ(m->clusters[9].memberCount, 12);
  EXPECT_EQ(m->coarsePrototypeTotal, 720);
  // Prototypes take 20 bytes each and byte 3 holds the class, so number 13 must give class 1.
  EXPECT_EQ(m->coarsePrototypes[20 * 13 + 3], 13 / 12);
  EXPECT_EQ(m->finePrototypeTotal, 60);
  EXPECT_EQ(m->finePrototypeStart[3], 0 + 1 + 2);
}

TEST(WriteCharModelImage, RejectsContentsOutsideTheFormat) {
  struct Case {
    const char* name;
    void (*change)(CharModelContents&);
  };
  const Case kCases[] = {
      {"class table too short", [](CharModelContents& c) { c.classCodes.pop_back(); }},
      {"class table not ascending", [](CharModelContents& c) { std::swap(c.classCodes[3], c.classCodes[4]); }},
      {"short word of 7 letters", [](CharModelContents& c) { c.shortWords = {"abcdefg"}; }},
      {"pair of a Latin letter", [](CharModelContents& c) { c.pairs = {{'A', 0x4E00}}; }},
      {"variant key given twice", [](CharModelContents& c) { c.variants = {{0x4E01, 1}, {0x4E01, 2}}; }},
      {"cluster member without prototype",
       [](CharModelContents& c) { c.clustersA.members[0] = {5}; }},
      {"too many cluster members",
       [](CharModelContents& c) {
         // Prototypes are supplied so that member 1 exists and the number of members is what gets
         // refused.
         c.coarsePrototypes[0].resize(12);
         c.clustersA.members[0].assign(2881, 1);
       }},
      {"prototype list unlike its counts", [](CharModelContents& c) { c.prototypeCounts = {3}; }},
      {"items beyond the image",
       [](CharModelContents& c) { c.dictionary.nodeArea.assign(1500000, 0); }},
  };
  for (const Case& k : kCases) {
    CharModelContents c = testsupport::MinimalContents();
    k.change(c);
    std::vector<uint8_t> image;
    std::string error;
    EXPECT_FALSE(WriteCharModelImage(c, &image, &error)) << k.name;
    EXPECT_FALSE(error.empty()) << k.name;
  }
}

}  // namespace
}  // namespace modelgen
