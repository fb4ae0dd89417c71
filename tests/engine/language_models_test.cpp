/*
 * Checks how language models are placed in a memory area supplied by the caller, and how they are
 * released. The loader takes its header, record and classifier block from that area in turn, then
 * reads a data block made of sub-blocks that each follow their own length. The arena cursor, the
 * published classifier and the n-gram binding are global, so a test that changes them has to reset
 * or clear them for the next one.
 */
#include "engine/recognition/language_models.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/recognition/ngram.h"
#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

using testsupport::Bytes;

TEST(ArenaAllocate, AllocationEndingExactlyAtTheEndFails) {
  // The base is aligned so that the offsets 0, 8, 16 and 24 expected below are aligned addresses
  // as well.
  alignas(8) uint8_t arena[64];
  ResetArenaAllocator(arena, 64);
  EXPECT_EQ(ArenaAllocate(64), nullptr);
  // The refused request for 64 bytes did not move the cursor, so this one still starts at the
  // beginning.
  EXPECT_EQ(ArenaAllocate(63), arena);
  EXPECT_EQ(ArenaAllocate(0), nullptr);  // cursor 63 rounds up to 64: the end
  ResetArenaAllocator(arena, 64);
  EXPECT_EQ(ArenaAllocate(8), arena);
  EXPECT_EQ(ArenaAllocate(3), arena + 8);
  EXPECT_EQ(ArenaAllocate(8), arena + 16);  // 8-byte aligned
  EXPECT_EQ(ArenaAllocate(40), nullptr);    // 24 + 40 = 64
  EXPECT_EQ(ArenaAllocate(39), arena + 24);
  EXPECT_EQ(ArenaAllocate(-1), nullptr);
}

TEST(LoadLanguageModels, ArenaTooSmallFails) {
  struct Case {
    const char* name;
    int size;
  };
  // Rounds up to a multiple of 8, as the allocator does: 20 gives 24, and 24 stays 24.
  const int header = static_cast<int>((sizeof(ModelArena) + 7) & ~size_t{7});
  const int record = static_cast<int>((sizeof(LanguageModels) + 7) & ~size_t{7});
  const Case kCases[] = {
      {"smaller than the header", 4},
      {"no room for the record", header + static_cast<int>(sizeof(LanguageModels))},
      {"classifier block ends exactly at the end", header + record + kClassifierWorkBytes},
  };
  // Elements of 64 bits give the byte arena its 8-byte alignment.
  std::vector<uint64_t> arena(kModelArenaBytes / 8);
  for (const Case& c : kCases) {
    ModelArena* holder = nullptr;
    EXPECT_EQ(LoadLanguageModels(&holder, reinterpret_cast<uint8_t*>(arena.data()), c.size, nullptr, 0), -1)
        << c.name;
  }
}

TEST(LoadLanguageModels, RejectsBlocksWhoseSubBlocksDoNotFit) {
  const std::vector<uint8_t> words = testsupport::StoredWordList({u"AB", u"CD"});
  Bytes twoLists;
  twoLists.I32(static_cast<int64_t>(words.size())).Raw(words).Pad();
  twoLists.I32(static_cast<int64_t>(words.size())).Raw(words).Pad();
  Bytes pastEnd = twoLists;
  // The length promises 1000000 bytes and only 16 follow.
  pastEnd.I32(1000000).Zeros(16);
  Bytes badNgram = twoLists;
  badNgram.I32(8).I32(5).I32(5);  // counts without their tables
  badNgram.I32(0);
  Bytes badList;
  badList.I32(8).I32(3).I32(4).Pad();  // word count 3 in 4 bytes
  struct Case {
    const char* name;
    std::vector<uint8_t> block;
  };
  const Case kCases[] = {
      {"only two sub-blocks", twoLists.v},
      {"sub-block length past the block", pastEnd.v},
      {"n-gram model without tables", badNgram.v},
      {"word list past its sub-block", badList.v},
  };
  std::vector<uint64_t> arena(kModelArenaBytes / 8);
  for (const Case& c : kCases) {
    ModelArena* holder = nullptr;
    ASSERT_EQ(LoadLanguageModels(&holder, reinterpret_cast<uint8_t*>(arena.data()), kModelArenaBytes,
                                 c.block.data(), static_cast<int>(c.block.size())),
              -1)
        << c.name;
    // The header is placed at the start of the arena even when loading fails, so the caller still
    // has a holder to publish and release. Its null models make publishing leave no active
    // classifier.
    EXPECT_EQ(holder, reinterpret_cast<ModelArena*>(arena.data()));
    EXPECT_EQ(holder->models, nullptr) << c.name;
    PublishCharModel(holder);
    EXPECT_EQ(ActiveCharClassifier, nullptr);
    EXPECT_EQ(ReleaseLanguageModels(holder), 1);
  }
  // The binding is global and would outlive the arena and the data blocks, which are local to this
  // test.
  UnbindNgramModel();
}

TEST(SetClassifierCharset, StoresTheFlags) {
  auto k = std::make_unique<CharClassifier>();
  EXPECT_EQ(SetClassifierCharset(k.get(), kCharsetDigits | kCharsetPunct), 1);
  // The number is written out so that the values of the flags are fixed too, not only their
  // storage.
  EXPECT_EQ(k->charset, 12);
  EXPECT_EQ(SetClassifierCharset(nullptr, 31), -1);
}

TEST(ReleaseLanguageModels, ClearsThePublishedClassifierAndTheNgramBinding) {
  auto k = std::make_unique<CharClassifier>();
  LanguageModels models{};
  models.classifier = k.get();
  ModelArena holder{nullptr, 0, &models};
  PublishCharModel(&holder);
  const int32_t header[2] = {0, 0};
  BoundNgramModel.header = header;  // as a bound model that lives in the freed copy
  EXPECT_EQ(ActiveCharClassifier, k.get());
  // Release must drop the pointers to the classifier without deleting it, since k still owns it
  // here.
  EXPECT_EQ(ReleaseLanguageModels(&holder), 1);
  EXPECT_EQ(models.classifier, nullptr);
  EXPECT_EQ(ActiveCharClassifier, nullptr);
  EXPECT_EQ(BoundNgramModel.header, nullptr);
  // No holder counts as released, unlike the missing classifier above, which gives -1.
  EXPECT_EQ(ReleaseLanguageModels(nullptr), 1);
}

}  // namespace
}  // namespace engine
