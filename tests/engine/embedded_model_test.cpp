// The compiled-in model: the region embedded in the engine library splits
// into its two blocks, and the initialisation steps (decipher block A, load
// the character model into the context, bind block B in the arena, publish
// the classifier) all succeed on it.
#include "engine/core/model_region.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/core/work_buffer.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/descramble.h"
#include "engine/recognition/language_models.h"

namespace engine {
namespace {

TEST(ModelRegion, EmbeddedRegionIsAlignedAndSplitsIntoTwoBlocks) {
  const uint8_t* region = ModelRegionData();
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(region) % 4, 0u);
  const uint8_t* a = nullptr;
  const uint8_t* b = nullptr;
  int na = 0, nb = 0;
  ASSERT_EQ(SplitModelRegion(region, ModelRegionLength(), &a, &na, &b, &nb), 1);
  EXPECT_EQ(a, region + 4);
  EXPECT_EQ(b, region + 8 + na);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 4, 0u);
  EXPECT_GT(na, kCharModelImageBytes);  // the image and its permutations
  EXPECT_GT(nb, 0);
}

TEST(ModelRegion, MalformedRegionsAreRefused) {
  struct Case {
    const char* name;
    std::vector<int32_t> words;  // little-endian int32 words of the region
  };
  const Case kCases[] = {
      {"too short", {4}},
      {"negative block A", {-4, 0}},
      {"block A past the end", {400, 0, 0}},
      {"block A length not a multiple of 4", {2, 0, 0}},
      {"block B past the end", {4, 0, 8, 0}},
      {"bytes after block B", {4, 0, 0, 0}},
      {"negative block B", {0, -4}},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> bytes(4 * c.words.size());
    for (size_t i = 0; i < c.words.size(); ++i) std::memcpy(&bytes[4 * i], &c.words[i], 4);
    const uint8_t* a = bytes.data();
    const uint8_t* b = bytes.data();
    int na = 7, nb = 7;
    EXPECT_EQ(SplitModelRegion(bytes.data(), static_cast<int>(bytes.size()), &a, &na, &b, &nb), -1) << c.name;
    EXPECT_EQ(a, nullptr) << c.name;
    EXPECT_EQ(b, nullptr) << c.name;
    EXPECT_EQ(na + nb, 0) << c.name;
  }
  const std::vector<int32_t> good = {4, 99, 4, 42};
  std::vector<uint8_t> bytes(16);
  std::memcpy(bytes.data(), good.data(), 16);
  const uint8_t* a = nullptr;
  const uint8_t* b = nullptr;
  int na = 0, nb = 0;
  EXPECT_EQ(SplitModelRegion(bytes.data(), 16, &a, &na, &b, &nb), 1);
  EXPECT_EQ(na, 4);
  EXPECT_EQ(nb, 4);
  EXPECT_EQ(b, bytes.data() + 12);
  EXPECT_EQ(SplitModelRegion(nullptr, 16, &a, &na, &b, &nb), -1);
}

// The initialisation steps on the embedded model, as the initialise call
// takes them: the deciphered image and the arena stay alive until release.
TEST(ModelRegion, InitialisationStepsLoadTheEmbeddedModel) {
  const uint8_t* blockA = nullptr;
  const uint8_t* blockB = nullptr;
  int lengthA = 0, lengthB = 0;
  ASSERT_EQ(SplitModelRegion(ModelRegionData(), ModelRegionLength(), &blockA, &lengthA, &blockB, &lengthB), 1);

  auto context = std::make_unique<RecognizerContext>();
  std::vector<uint32_t> image((static_cast<size_t>(lengthA) + 3) / 4);
  uint8_t* plain = reinterpret_cast<uint8_t*>(image.data());
  int plainLength = 0;
  ASSERT_EQ(DescrambleModel(plain, blockA, lengthA, &plainLength, kModelCipherPeriod), 1);
  EXPECT_EQ(plainLength, kCharModelImageBytes);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(context.get()) % 4, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(plain) % 4, 0u);
  ASSERT_EQ(LoadCharModel(&context->charModel, plain, plainLength), 1);
  int count = 0;
  EXPECT_NE(GetCodeTable(&context->charModel, &count), nullptr);
  EXPECT_EQ(count, kClassCodeCount);
  EXPECT_NE(context->charModel.clusters, nullptr);
  EXPECT_EQ(context->charModel.glyphClassCodes[6], u'0');  // digits at classes 6 .. 15
  EXPECT_EQ(context->charModel.glyphClassCodes[15], u'9');

  std::vector<uint64_t> arena(kModelArenaBytes / 8);
  ModelArena* holder = nullptr;
  ASSERT_EQ(LoadLanguageModels(&holder, reinterpret_cast<uint8_t*>(arena.data()), kModelArenaBytes, blockB,
                               lengthB),
            1);
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(holder->models, nullptr);
  EXPECT_GT(holder->models->chineseWords.wordCount, 0);
  EXPECT_GT(holder->models->latinWords.wordCount, 0);
  PublishCharModel(holder);
  EXPECT_EQ(ActiveCharClassifier, holder->models->classifier);
  EXPECT_NE(ActiveCharClassifier, nullptr);
  EXPECT_EQ(ReleaseLanguageModels(holder), 1);
  EXPECT_EQ(ActiveCharClassifier, nullptr);
}

}  // namespace
}  // namespace engine
