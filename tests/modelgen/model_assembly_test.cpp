// Assembly of the model region: the small configuration of the whole build
// gives the same bytes on every run, and the engine's initialisation steps load
// what it writes; the parts the assembly adds keep their format.
#include "tools/modelgen/lib/model_assembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/model_region.h"
#include "engine/core/work_buffer.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/descramble.h"
#include "engine/recognition/language_models.h"
#include "tools/modelgen/lib/model_assembly_command.h"

namespace modelgen {
namespace {

// Runs the small build from inputs to assembled region. The checks are EXPECT because gtest's
// ASSERT cannot be used in a function that returns a value; after a failure the products are
// returned as they are, so callers check them before use.
ModelProducts BuildSmall() {
  ModelBuildOptions options;
  options.small = true;
  ModelInputs in;
  ModelProducts out;
  std::string error;
  EXPECT_TRUE(BuildModelInputs(options, &in, &error)) << error;
  EXPECT_TRUE(AssembleModel(in, &out, &error)) << error;
  return out;
}

// What the engine's initialise call does with a region, step by step.
struct Loaded {
  // The step results read 1 on success. A step that was never reached keeps its 0, so a failed
  // split shows up in the later results too.
  int split = 0;
  int descramble = 0;
  int plainLength = 0;
  int charModel = 0;
  int languageModels = 0;
  std::vector<uint32_t> image;
  std::vector<uint32_t> blockB;  // bound in place: lives as long as the arena
  // Allocated as 64-bit units so that the arena starts on an 8-byte boundary.
  std::vector<uint64_t> arena = std::vector<uint64_t>(engine::kModelArenaBytes / 8);
  std::unique_ptr<engine::CharModel> model = std::make_unique<engine::CharModel>();
  // Set by LoadLanguageModels, then handed to PublishCharModel and at last to
  // ReleaseLanguageModels.
  engine::ModelArena* holder = nullptr;
};

// Takes the steps in the order their data needs: the split gives both blocks, descrambling block A
// gives the plain image and its length, and the character model is loaded from that image. Only a
// failed split ends the function early, since without it there are no blocks to read; the other
// results are recorded for the caller to check.
void Load(const std::vector<uint8_t>& regionBytes, Loaded* l) {
  // Rounded up to whole 32-bit words, so 10 bytes take (10 + 3) / 4 = 3 words. The copy gives the
  // region 4-byte alignment, but it is gone when this function returns; whatever must last longer
  // is stored in l.
  std::vector<uint32_t> aligned((regionBytes.size() + 3) / 4);
  std::memcpy(aligned.data(), regionBytes.data(), regionBytes.size());
  const uint8_t* region = reinterpret_cast<const uint8_t*>(aligned.data());
  const uint8_t* a = nullptr;
  const uint8_t* b = nullptr;
  int na = 0, nb = 0;
  l->split = engine::SplitModelRegion(region, static_cast<int>(regionBytes.size()), &a, &na, &b, &nb);
  if (l->split != 1) return;
  // Room for as many bytes as the scrambled block has; plainLength then tells how many of them are
  // the image.
  l->image.resize((static_cast<size_t>(na) + 3) / 4);
  uint8_t* plain = reinterpret_cast<uint8_t*>(l->image.data());
  l->descramble = engine::DescrambleModel(plain, a, na, &l->plainLength, engine::kModelCipherPeriod);
  l->charModel = engine::LoadCharModel(l->model.get(), plain, l->plainLength);
  l->blockB.assign((static_cast<size_t>(nb) + 3) / 4, 0);
  std::memcpy(l->blockB.data(), b, static_cast<size_t>(nb));
  l->languageModels = engine::LoadLanguageModels(&l->holder, reinterpret_cast<uint8_t*>(l->arena.data()),
                                                 engine::kModelArenaBytes,
                                                 reinterpret_cast<const uint8_t*>(l->blockB.data()), nb);
}

TEST(ModelAssembly, SmallBuildIsByteIdenticalOnEveryRunAndLoads) {
  const ModelProducts first = BuildSmall();
  // A second complete build, not a copy, so anything that varies from run to run would show in the
  // region or the summary.
  const ModelProducts second = BuildSmall();
  ASSERT_FALSE(first.region.empty());
  EXPECT_EQ(first.image.size(), static_cast<size_t>(engine::kCharModelImageBytes));
  EXPECT_TRUE(first.region == second.region);
  EXPECT_EQ(first.summary, second.summary);

  Loaded l;
  Load(first.region, &l);
  EXPECT_EQ(l.split, 1);
  EXPECT_EQ(l.descramble, 1);
  EXPECT_EQ(l.plainLength, engine::kCharModelImageBytes);
  // Reads first.image.size() bytes from the loaded buffer, so that buffer must be at least as long
  // as the image.
  EXPECT_TRUE(std::equal(first.image.begin(), first.image.end(),
                         reinterpret_cast<const uint8_t*>(l.image.data())));
  EXPECT_EQ(l.charModel, 1);
  EXPECT_EQ(l.languageModels, 1);
  ASSERT_NE(l.holder, nullptr);
  // Publishing comes before the check of the global classifier pointer, and the release comes
  // last, while l still owns the arena and block B.
  engine::PublishCharModel(l.holder);
  EXPECT_NE(engine::ActiveCharClassifier, nullptr);
  engine::ReleaseLanguageModels(l.holder);
}

TEST(ModelAssembly, CipherSeedChangesBlockAButNotTheImage) {
  ModelBuildOptions options;
  options.small = true;
  ModelInputs in;
  std::string error;
  ASSERT_TRUE(BuildModelInputs(options, &in, &error)) << error;
  ModelProducts a, b;
  ASSERT_TRUE(AssembleModel(in, &a, &error)) << error;
  // Both assemblies use the same inputs apart from the seed, so a difference in block A can come
  // from nothing else.
  in.seed += 1;
  ASSERT_TRUE(AssembleModel(in, &b, &error)) << error;
  EXPECT_TRUE(a.image == b.image);
  EXPECT_FALSE(a.blockA == b.blockA);
  EXPECT_TRUE(a.blockB == b.blockB);
}

TEST(ModelAssembly, RegionFileHoldsBothBlocksWithTheirLengths) {
  const std::vector<uint8_t> a = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<uint8_t> b = {9, 10, 11, 12};
  const std::vector<uint8_t> region = ModelRegionFile(a, b);
  // The blocks take 8 + 4 = 12 bytes, which leaves 8 bytes for the two lengths.
  ASSERT_EQ(region.size(), 20u);
  const uint8_t* pa = nullptr;
  const uint8_t* pb = nullptr;
  int na = 0, nb = 0;
  ASSERT_EQ(engine::SplitModelRegion(region.data(), 20, &pa, &na, &pb, &nb), 1);
  EXPECT_EQ(na, 8);
  EXPECT_EQ(nb, 4);
  EXPECT_EQ(pa[0], 1);
  EXPECT_EQ(pb[0], 9);
}

TEST(ModelAssembly, ClassCodeTableIsFullAscendingAndHoldsTheClassifierCodes) {
  TextItems items;
  items.variants = {{0x9F9C, 0x9F9F}};
  items.pairs = {{0x4E2D, 0x56FD}};
  const std::vector<uint16_t> classifier = {'0', 'A', 0x4E00, 0x9FA5};
  const std::vector<uint16_t> codes = CharModelClassCodes(classifier, items);
  ASSERT_EQ(codes.size(), static_cast<size_t>(engine::kClassCodeCount));
  // Looks for a neighbouring pair whose left code is greater than or equal to the right one.
  // Finding none proves the table strictly ascending, without repeats, which the binary searches
  // below also rely on.
  EXPECT_TRUE(std::adjacent_find(codes.begin(), codes.end(), std::greater_equal<uint16_t>()) == codes.end());
  // The codes come from all three sources: the classifier's list, the variants and the pairs.
  for (uint16_t c : {uint16_t{'0'}, uint16_t{'A'}, uint16_t{0x9FA5}, uint16_t{0x9F9C}, uint16_t{0x9F9F},
                     uint16_t{0x56FD}}) {
    EXPECT_TRUE(std::binary_search(codes.begin(), codes.end(), c)) << c;
  }
}

TEST(ModelAssembly, ClassifierCodesAreReadFromTheTables) {
  std::vector<uint16_t> codes;
  std::string error;
  ASSERT_TRUE(ClassifierTableCodes(PlaceholderClassifierTables(), &codes, &error)) << error;
  EXPECT_EQ(codes, std::vector<uint16_t>{'0'});
  struct Case {
    const char* name;
    size_t keep;
  };
  const Case kCases[] = {{"empty", 0}, {"header only", 20}, {"codes cut off", 24 + 2048}};
  for (const Case& c : kCases) {
    std::vector<uint8_t> cut = PlaceholderClassifierTables();
    cut.resize(c.keep);
    // The first four bytes are set to the number of bytes that follow them, 16 for the 20 kept and
    // 2068 for the 2072 kept, so the refusal cannot rest on that number disagreeing with the
    // shortened size. The empty case has no room for it.
    if (c.keep >= 4) {
      const int32_t fine = static_cast<int32_t>(c.keep) - 4;
      std::memcpy(cut.data(), &fine, 4);
    }
    EXPECT_FALSE(ClassifierTableCodes(cut, &codes, &error)) << c.name;
  }
}

}  // namespace
}  // namespace modelgen
