/*
 * Small hand-made lexicon, n-gram and classifier tables are written by the generator, joined into
 * one block and read back by the engine's loader, so writer and reader are held to the same
 * layout. The table values depend on their position, which makes a wrong offset show up as a wrong
 * number. Other tests damage the written tables and expect the load to fail, or alter the input
 * and expect the writer to refuse it. Loading and publishing touch global engine state, so the
 * tests that load a block clear it before they end.
 */
#include "tools/modelgen/lib/block_b_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/recognition/language_models.h"
#include "engine/recognition/ngram.h"
#include "tools/modelgen/lib/lexicon_writer.h"

namespace modelgen {
namespace {

// No length is passed, so the terminating zero that c_str() supplies marks the end of the text.
engine::TinyString Str(const std::u16string& s) {
  return engine::TinyString(reinterpret_cast<const uint16_t*>(s.c_str()));
}

// Each entry holds a code, an index into unigramLogProb, an index into backoff and its successors,
// each with an index into bigramLogProb. Code 1 thus has log probability -4.0 and backoff -1.5,
// and its successor 0x4E00 has -1.0. Entries and successors are deliberately out of code order,
// and lookups must find them all the same.
NgramTables SmallNgram() {
  NgramTables t;
  t.unigramLogProb = {-5.0f, -4.0f, -3.0f};
  t.backoff = {-1.5f, -0.5f};
  t.bigramLogProb = {-2.0f, -1.0f, -0.25f};
  t.unigrams.push_back({0x4E01, 2, 1, {{0x4E00, 2}}});
  // An entry without successors carries 255 in the backoff place, which lies outside the two-value
  // table.
  t.unigrams.push_back({0, 0, 255, {}});
  t.unigrams.push_back({1, 1, 0, {{0x4E01, 0}, {0x4E00, 1}}});
  t.unigrams.push_back({0x4E00, 0, 255, {}});
  return t;
}

// Three classes in two clusters, kept consistent by hand: classCluster {0, 1, 1} puts one class in
// the first cluster and two in the second, as clusterSizes says. Changing one table means changing
// those that depend on it.
ClassifierTables SmallClassifier() {
  ClassifierTables t;
  t.fineCodebook.resize(512);
  for (int i = 0; i < 512; ++i) t.fineCodebook[i] = i - 256;
  t.classCodes = {'0', 0x4E00, 0x4E01};
  t.records.resize(3);
  for (int c = 0; c < 3; ++c) {
    auto& r = t.records[c];
    std::memset(&r, 0, sizeof r);
    r.eigenCodes[0] = static_cast<uint8_t>(c + 1);
    // Class and dimension can both be read off the value: class 2, dimension 5 gives 205, which
    // the round trip looks for.
    for (int d = 0; d < 60; ++d) r.mean[d] = 100 * c + d;
    for (int k = 0; k < 8; ++k) r.eigenvalues[k] = 1000u - static_cast<uint32_t>(k);
    r.residualDivisor = 77 + c;
    r.constant = 5;
  }
  t.projection.resize(60 * 404);
  for (size_t i = 0; i < t.projection.size(); ++i) t.projection[i] = static_cast<int16_t>(i % 97 - 48);
  t.coarseMean.assign(60, -3);
  t.coarseScale.assign(60, 1024);
  t.coarseCodebook.resize(512);
  for (int i = 0; i < 512; ++i) t.coarseCodebook[i] = static_cast<int16_t>(i);
  t.clusterCodes.assign(2 * 30, 0);
  // With 30 codes per cluster, index 30 is the first code of the second cluster, so a wrong row
  // length would be noticed.
  t.clusterCodes[30] = 200;
  t.classCluster = {0, 1, 1};
  t.clusterSizes = {1, 2};
  t.classMeanCodes.assign(3 * 30, 9);
  // The very last code of the last class, index 89, shows whether the table arrives in full.
  t.classMeanCodes[2 * 30 + 29] = 250;
  return t;
}

// The loaded holder keeps a pointer to the data of bytes, so it is usable only as long as this
// object's buffers live. Moving a Block keeps the buffers in place; a copy's holder would still
// refer to the original's.
struct Block {
  std::vector<uint8_t> bytes;
  // Elements of uint64_t give the arena 8-byte alignment, which a vector of bytes would not
  // promise by its type.
  std::vector<uint64_t> arena = std::vector<uint64_t>(engine::kModelArenaBytes / 8);
  engine::ModelArena* holder = nullptr;
  int result = 0;
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; callers must check
// result before they follow holder.
Block WriteAndLoad(const ClassifierTables& classifier) {
  Block b;
  std::vector<uint8_t> chinese, latin, ngram, tables;
  std::string error;
  EXPECT_TRUE(WriteLexicon({Utf16("名片"), Utf16("有限公司"), Utf16("公司")}, &chinese, &error)) << error;
  EXPECT_TRUE(WriteLexicon({u"STREET", u"ROAD", u"CHINA"}, &latin, &error)) << error;
  EXPECT_TRUE(WriteNgramModel(SmallNgram(), &ngram, &error)) << error;
  EXPECT_TRUE(WriteClassifierTables(classifier, &tables, &error)) << error;
  b.bytes = WriteBlockB(chinese, latin, ngram, tables);
  b.result = engine::LoadLanguageModels(&b.holder, reinterpret_cast<uint8_t*>(b.arena.data()),
                                        engine::kModelArenaBytes, b.bytes.data(),
                                        static_cast<int>(b.bytes.size()));
  return b;
}

TEST(WriteBlockB, RoundTripsThroughLoadLanguageModels) {
  Block b = WriteAndLoad(SmallClassifier());
  ASSERT_EQ(b.result, 1);
  EXPECT_EQ(b.bytes.size() % 4, 0u);
  ASSERT_NE(b.holder, nullptr);
  EXPECT_EQ(b.holder->blockB, b.bytes.data());
  const engine::LanguageModels* lm = b.holder->models;
  ASSERT_NE(lm, nullptr);

  EXPECT_EQ(engine::LexiconContains(lm->chineseWords, Str(Utf16("名片"))), 1);
  // Both stored words 公司 and 有限公司 end this text; the longer one must win, hence 4 characters.
  EXPECT_EQ(engine::MatchLexiconSuffix(lm->chineseWords, Str(Utf16("科技有限公司"))), 4);
  EXPECT_EQ(engine::LexiconContains(lm->latinWords, Str(u"ROAD")), 1);
  // Only CHINA is stored, so this lookup accepts the beginning of a word and ignores case.
  EXPECT_EQ(engine::LexiconContainsLatinWord(lm->latinWords, Str(u"chi")), 1);

  const engine::CharClassifier* k = lm->classifier;
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->charset, engine::kCharsetAll);
  EXPECT_EQ(k->fine.classCount, 3);
  EXPECT_EQ(k->fine.dims, 60);
  EXPECT_EQ(k->fine.usable, 1);
  EXPECT_EQ(k->fine.recordBytes, 552);
  // 20 header bytes, 2048 bytes for 512 codebook entries and 2 bytes for each of 3 class codes
  // make 2074, rounded up to 2076.
  EXPECT_EQ(k->fine.recordOffset, engine::AlignUp4(20 + 2048 + 2 * 3));
  EXPECT_EQ(k->fine.classCodes[2], 0x4E01);
  EXPECT_EQ(k->fine.codebook[511], 255);
  // Third record: 2076 + 2 * 552 = 3180 bytes into the fine part. Inside a record the means start
  // at 240 with 4 bytes each, so mean 5 is at 260.
  const uint8_t* record2 = k->fine.part + k->fine.recordOffset + 2 * k->fine.recordBytes;
  int32_t mean5, divisor;
  // Copied out with memcpy, since a byte pointer may not be read directly as an int32_t.
  std::memcpy(&mean5, record2 + 240 + 4 * 5, 4);
  std::memcpy(&divisor, record2 + 544, 4);
  EXPECT_EQ(record2[0], 3);
  EXPECT_EQ(mean5, 205);
  EXPECT_EQ(divisor, 79);

  EXPECT_EQ(k->clusterCount, 2);
  EXPECT_EQ(k->classCount, 3);
  EXPECT_EQ(k->projectionShift, 4);
  EXPECT_EQ(k->scaleShift, 10);
  EXPECT_EQ(k->shiftBase, 8);
  EXPECT_EQ(k->projectedDims, 60);
  EXPECT_EQ(k->featureCount, 404);
  // Last entry of the first projection row: 403 % 97 is 15, so the value is -33.
  EXPECT_EQ(k->projection[403], static_cast<int16_t>(403 % 97 - 48));
  EXPECT_EQ(k->coarseMean[59], -3);
  EXPECT_EQ(k->coarseScale[0], 1024);
  EXPECT_EQ(k->coarseCodebook[511], 511);
  EXPECT_EQ(k->clusterCodes[30], 200);
  EXPECT_EQ(k->classCluster[2], 1);
  EXPECT_EQ(k->clusterSizes[1], 2);
  EXPECT_EQ(k->coarseClassCodes[1], 0x4E00);
  EXPECT_EQ(k->classMeanCodes[89], 250);

  const uint16_t bigram[2] = {1, 0x4E00};
  float lp = 0, bo = 0;
  // The lookup takes no model argument; it works on the n-gram model that loading has bound
  // globally.
  EXPECT_EQ(engine::NgramLookup(bigram, 2, &lp, &bo), 1);
  EXPECT_FLOAT_EQ(lp, -1.0f);
  const uint16_t rare[2] = {1, 0x4E01};
  EXPECT_EQ(engine::NgramLookup(rare, 2, &lp, &bo), 1);
  EXPECT_FLOAT_EQ(lp, -2.0f);
  // A length of 1 uses only the first code of the same array, so this reads the unigram entry of
  // code 1 together with its backoff.
  EXPECT_EQ(engine::NgramLookup(bigram, 1, &lp, &bo), 1);
  EXPECT_FLOAT_EQ(lp, -4.0f);
  EXPECT_FLOAT_EQ(bo, -1.5f);

  engine::PublishCharModel(b.holder);
  EXPECT_EQ(engine::ActiveCharClassifier, k);
  EXPECT_EQ(engine::SetClassifierCharset(lm->classifier, 12), 1);
  EXPECT_EQ(k->charset, 12);
  // Releasing must reset both the models' classifier pointer and the published global one, so k is
  // not to be used after this.
  EXPECT_EQ(engine::ReleaseLanguageModels(b.holder), 1);
  EXPECT_EQ(lm->classifier, nullptr);
  EXPECT_EQ(engine::ActiveCharClassifier, nullptr);
  // Ends the global n-gram binding before b and its buffers are destroyed.
  engine::UnbindNgramModel();
}

TEST(WriteBlockB, TablesReachingPastTheirPartAreRejected) {
  std::vector<uint8_t> chinese, latin, ngram, tables;
  std::string error;
  ASSERT_TRUE(WriteLexicon({u"AB"}, &chinese, &error));
  ASSERT_TRUE(WriteLexicon({u"CD"}, &latin, &error));
  ASSERT_TRUE(WriteNgramModel(SmallNgram(), &ngram, &error));
  ASSERT_TRUE(WriteClassifierTables(SmallClassifier(), &tables, &error));
  struct Case {
    const char* name;
    int part;       // 0 fine, 1 coarse
    int shortenBy;  // bytes taken from the part's stored length
    int byteAt;     // or: a header byte of the fine part to change (-1: none)
  };
  // Taking off 552 bytes removes exactly one class record, so the third class no longer fits. The
  // last case alters a count instead: byte 8 of the fine part becomes 9.
  const Case kCases[] = {
      {"class mean codes past the coarse part", 1, 100, -1},
      {"class records past the fine part", 0, 552, -1},
      {"nine eigenvectors", 0, 0, 8},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> t = tables;
    int32_t fineLength;
    std::memcpy(&fineLength, t.data(), 4);
    // Each part is preceded by its 4-byte length. The fine length is at 0 and the coarse one
    // follows the fine bytes, padded to a multiple of 4, so the untouched fine length is needed to
    // find it.
    const size_t lengthAt = c.part == 0 ? 0 : 4 + static_cast<size_t>(engine::AlignUp4(fineLength));
    int32_t length;
    std::memcpy(&length, t.data() + lengthAt, 4);
    // Only the stored length shrinks; the bytes stay in the buffer, so the loader has to compare
    // against the length to notice.
    length -= c.shortenBy;
    std::memcpy(t.data() + lengthAt, &length, 4);
    if (c.byteAt >= 0) t[4 + c.byteAt] = 9;
    const std::vector<uint8_t> block = WriteBlockB(chinese, latin, ngram, t);
    std::vector<uint64_t> arena(engine::kModelArenaBytes / 8);
    engine::ModelArena* holder = nullptr;
    EXPECT_EQ(engine::LoadLanguageModels(&holder, reinterpret_cast<uint8_t*>(arena.data()),
                                         engine::kModelArenaBytes, block.data(), static_cast<int>(block.size())),
              -1)
        << c.name;
    // A refused load still sets holder, but leaves its models null.
    EXPECT_EQ(holder->models, nullptr);
  }
  // The n-gram part is intact in these blocks and may have been bound before the load failed.
  engine::UnbindNgramModel();
}

TEST(WriteClassifierTables, RejectsTablesOfTheWrongSize) {
  struct Case {
    const char* name;
    void (*change)(ClassifierTables&);
  };
  const Case kCases[] = {
      {"no classes", [](ClassifierTables& t) { t.classCodes.clear(); }},
      {"record missing", [](ClassifierTables& t) { t.records.pop_back(); }},
      {"projection short", [](ClassifierTables& t) { t.projection.pop_back(); }},
      {"class in no cluster", [](ClassifierTables& t) { t.classCluster[0] = 2; }},
      {"codes not ascending", [](ClassifierTables& t) { std::swap(t.classCodes[0], t.classCodes[1]); }},
  };
  // Each case starts from fresh valid tables, so its single change is the only reason for the
  // refusal.
  for (const Case& c : kCases) {
    ClassifierTables t = SmallClassifier();
    c.change(t);
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(WriteClassifierTables(t, &out, &error)) << c.name;
  }
}

TEST(WriteNgramModel, RejectsLevelsOutsideTheirTables) {
  NgramTables t = SmallNgram();
  // There are three unigram values, so 2 is the highest valid index and 3 is the first one
  // outside.
  t.unigrams[0].level = 3;
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(WriteNgramModel(t, &out, &error));
  // Back to valid tables, so that the next refusal comes from the code 0x4E01 appearing twice and
  // not from the level.
  t = SmallNgram();
  t.unigrams.push_back(t.unigrams[0]);
  EXPECT_FALSE(WriteNgramModel(t, &out, &error));
}

}  // namespace
}  // namespace modelgen
