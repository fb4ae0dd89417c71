/*
 * Loads small hand-made model images and checks what the lookups answer afterwards. RichModel
 * supplies consistent contents, a test may alter them, and Load turns them into bytes for
 * LoadCharModel, which yields 1 on success and -1 on refusal. The lookup tests then ask for class
 * indices, positions, variants and known pairs. A search leaves its position in the model's
 * lastFound, so the tests that read this field set it first.
 */
#include "engine/recognition/char_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

using testsupport::MiniModel;

// A model with variant, pair, attribute, cluster and prototype items set.
MiniModel RichModel() {
  MiniModel m;
  m.variantKeys = {0x4E01, 0x4E10};
  m.variantValues = {0x4E02, 0x4E11};
  m.firstCodes = {0x4E02, 0x4E20};
  // A range is a count followed by a start index, in step with firstCodes: {2, 0} gives 0x4E02 the
  // followers 0x4E03 and 0x4E05, and {1, 2} gives 0x4E20 the follower 0x4E21.
  m.followerRanges = {{2, 0}, {1, 2}};
  m.followers = {0x4E03, 0x4E05, 0x4E21};
  m.secondCodes = {0x4E03, 0x4E05, 0x4E21};
  m.predecessorRanges = {{1, 0}, {1, 1}, {1, 2}};
  m.predecessors = {0x4E02, 0x4E02, 0x4E20};
  m.attributeRecords.assign(60 * 22, 0);
  const char digits[] = "12345678";
  // Puts the digits 1 to 8 at offsets 5, 7 and so on up to 19; BindsEveryTable checks where each
  // one ends up.
  for (int k = 0; k < 8; ++k) m.attributeRecords[5 + 2 * k] = static_cast<uint8_t>(digits[k]);
  m.clusterCountsA[0] = 2;
  m.membersA = {0, 13};
  m.coarseCounts[0] = 12;
  m.coarseCounts[1] = 12;
  m.fineCounts[0] = 2;
  m.fineCounts[1] = 3;
  return m;
}

// Keeps the image beside the model so that the bytes live as long as the model loaded from them.
// Members are destroyed in reverse order, so the model goes first.
struct Loaded {
  std::vector<uint8_t> image;
  std::unique_ptr<CharModel> model = std::make_unique<CharModel>();
  int result = 0;
};

Loaded Load(const MiniModel& m) {
  Loaded l;
  l.image = m.Build();
  l.result = LoadCharModel(l.model.get(), l.image.data(), static_cast<int>(l.image.size()));
  return l;
}

TEST(LoadCharModel, BindsEveryTable) {
  Loaded l = Load(RichModel());
  ASSERT_EQ(l.result, 1);
  const CharModel& m = *l.model;
  for (int k = 0; k < 12; ++k) EXPECT_EQ(m.bitMasks[k], 1 << k);
  EXPECT_EQ(m.variantCount, 2);
  EXPECT_EQ(m.firstCharCount, 2);
  EXPECT_EQ(m.secondCharCount, 3);
  EXPECT_EQ(m.pairCount, 3);
  // Stored order and attribute order differ: the first two pairs of digits trade places, so
  // attribute 0 holds the third digit and attribute 2 the first. The values are numbers, not
  // characters.
  const uint8_t expected[8] = {3, 4, 1, 2, 5, 6, 7, 8};
  for (int a = 0; a < 8; ++a) EXPECT_EQ(m.attributes[a][0], expected[a]) << a;
  EXPECT_EQ(m.clusterMemberTotal, 2);
  EXPECT_EQ(m.clusters[0].memberCount, 2);
  EXPECT_EQ(m.clusterMembers[1], 13);
  EXPECT_EQ(m.coarsePrototypeTotal, 24);
  EXPECT_EQ(m.finePrototypeTotal, 5);
  EXPECT_EQ(m.finePrototypeStart[1], 2);
  EXPECT_EQ(m.finePrototypeStart[2], 5);
  int count = -1;
  EXPECT_EQ(GetCodeTable(&m, &count), m.classCodes);
  EXPECT_EQ(count, kClassCodeCount);
}

TEST(LoadCharModel, RejectsBadImages) {
  struct Case {
    const char* name;
    void (*change)(MiniModel&);
  };
  // Each case changes a fresh RichModel in one respect, so a refusal points to that change. Some
  // values lie one past a limit that AcceptsCountsAtTheirLimits loads: 2,881 against 2,880
  // members, and 166,449 against 166,448 prototypes.
  const Case kCases[] = {
      {"one byte short", [](MiniModel& m) { m.length = 1428915; }},
      {"one byte long", [](MiniModel& m) { m.length = 1428917; }},
      {"cluster table A of 2,881", [](MiniModel& m) { m.clusterCountsA[3] = 2881; }},
      {"cluster table B of 2,881", [](MiniModel& m) { m.clusterCountsB[0] = 2881; }},
      {"negative cluster count", [](MiniModel& m) { m.clusterCountsA[1] = -1; }},
      {"10,404 variants", [](MiniModel& m) { m.variantCountOverride = 10404; }},
      {"prototype list of 166,449", [](MiniModel& m) { m.prototypeCounts[7] = 166449; }},
      {"node area past the end", [](MiniModel& m) { m.nodeAreaSizeOverride = 2000000; }},
      {"root outside the node area", [](MiniModel& m) { m.rootOffset = 5; }},
      {"first characters past the end", [](MiniModel& m) { m.firstCountOverride = 1000000; }},
      {"follower range past the pairs",
       [](MiniModel& m) {
         // The pair lists are replaced together so that they agree on a single pair; only the
         // start index 7 is wrong, as there is just one follower.
         m.firstCodes = {0x4E02};
         m.followerRanges = {{1, 7}};
         m.followers = {0x4E03};
         m.secondCodes = {0x4E03};
         m.predecessorRanges = {{1, 0}};
         m.predecessors = {0x4E02};
       }},
      {"check word", [](MiniModel& m) { m.checkWord = 4321; }},
      {"word numbers past the chain marker", [](MiniModel& m) { m.wordCount = kInsideLabelWord - 3; }},
      {"word count at the int limit", [](MiniModel& m) { m.wordCount = 0x7fffffff; }},
      {"short word of 7 letters", [](MiniModel& m) { m.shortWords = {"abcdefg"}; }},
      {"cluster member without prototype",
       [](MiniModel& m) {
         // Member 30 lies beyond the 24 coarse prototypes, 12 set here and 12 kept from RichModel.
         m.clusterCountsA[0] = 1;
         m.membersA = {30};
         m.coarseCounts[0] = 12;
       }},
  };
  for (const Case& c : kCases) {
    MiniModel m = RichModel();
    c.change(m);
    Loaded l = Load(m);
    EXPECT_EQ(l.result, -1) << c.name;
    EXPECT_EQ(l.model->classCodes, nullptr) << c.name;
  }
}

TEST(LoadCharModel, AcceptsCountsAtTheirLimits) {
  MiniModel m = RichModel();
  m.clusterCountsA = std::vector<int>(64, 0);
  m.clusterCountsA[0] = 2880;
  m.membersA.assign(2880, 5);
  m.clusterCountsB[63] = 2880;
  m.prototypeCounts[0] = 166448;
  m.variantCountOverride = -1;
  m.wordCount = kInsideLabelWord - 4;
  EXPECT_EQ(Load(m).result, 1);
}

TEST(LoadCharModel, RejectsMisalignedOrMissingImage) {
  const std::vector<uint8_t> image = RichModel().Build();
  std::vector<uint8_t> shifted(image.size() + 4);
  // Copies the valid image to an offset of one byte, so contents and length are right and only the
  // address is misaligned.
  std::copy(image.begin(), image.end(), shifted.begin() + 1);
  auto model = std::make_unique<CharModel>();
  EXPECT_EQ(LoadCharModel(model.get(), shifted.data() + 1, static_cast<int>(image.size())), -1);
  EXPECT_EQ(LoadCharModel(model.get(), nullptr, kCharModelImageBytes), -1);
  EXPECT_EQ(LoadCharModel(nullptr, image.data(), kCharModelImageBytes), -1);
}

TEST(ClassIndexOfCode, AbsentAndFirstCodesBothGiveZero) {
  Loaded l = Load(RichModel());
  ASSERT_EQ(l.result, 1);
  struct Case {
    uint16_t code;
    int index;
  };
  // The index is the code minus 0x4E00, so 0x4E05 gives 5. A result of 0 is ambiguous: it stands
  // for 0x4E00 itself or for an absent code.
  const Case kCases[] = {{0x4E00, 0}, {'A', 0}, {0xA000, 0}, {0x4E05, 5}, {0x4E00 + 10402, 10402},
                         {0x4E00 + 5000, 5000}};
  for (const Case& c : kCases) EXPECT_EQ(ClassIndexOfCode(l.model.get(), c.code), c.index) << c.code;
}

TEST(SearchCodeRange, LatinLetterIsNeverFound) {
  Loaded l = Load(RichModel());
  const uint16_t latin[] = {'A', 'B', 'C'};
  EXPECT_EQ(SearchCodeRange(l.model.get(), latin, 'A', 0, 3), 0);
}

TEST(SearchCodeRange, FindsInLongAndShortRanges) {
  Loaded l = Load(RichModel());
  std::vector<uint16_t> list;
  for (int i = 0; i < 100; ++i) list.push_back(static_cast<uint16_t>(0x5000 + 2 * i));
  struct Case {
    uint16_t code;
    int lo, hi;
    int found, position;
  };
  // The upper bound is exclusive: position 99 is found with hi 100. With lo 6 the entry at
  // position 5 is out of reach, and 0 to 0 is an empty range.
  const Case kCases[] = {
      {0x5000, 0, 100, 1, 0},  {0x5000 + 2 * 99, 0, 100, 1, 99}, {0x5000 + 2 * 57, 0, 100, 1, 57},
      {0x5001, 0, 100, 0, -1}, {0x5000 + 2 * 5, 6, 100, 0, -1},  {0x5000 + 2 * 5, 0, 0, 0, -1},
  };
  for (const Case& c : kCases) {
    l.model->lastFound = -1;
    EXPECT_EQ(SearchCodeRange(l.model.get(), list.data(), c.code, c.lo, c.hi), c.found) << c.code;
    EXPECT_EQ(l.model->lastFound, c.position) << c.code;
  }
}

TEST(MapCharVariant, ReplacesOnlyCjkKeys) {
  Loaded l = Load(RichModel());
  // No position equals -5, so finding it unchanged shows that no search ran.
  l.model->lastFound = -5;
  EXPECT_EQ(MapCharVariant(l.model.get(), 'A'), 'A');
  EXPECT_EQ(l.model->lastFound, -5);  // no search for a Latin letter
  EXPECT_EQ(MapCharVariant(l.model.get(), 0x4E01), 0x4E02);
  EXPECT_EQ(MapCharVariant(l.model.get(), 0x4E10), 0x4E11);
  EXPECT_EQ(MapCharVariant(l.model.get(), 0x4E11), 0x4E11);
}

TEST(IsKnownCharPair, ComparesVariantMappedForms) {
  Loaded l = Load(RichModel());
  struct Case {
    uint16_t a, b;
    int known;
  };
  // 0x4E01 pairs with 0x4E05 because it is first mapped to 0x4E02. Order counts: 0x4E03 before
  // 0x4E02 is unknown although the reverse is a pair.
  const Case kCases[] = {
      {0x4E02, 0x4E03, 1}, {0x4E01, 0x4E05, 1}, {0x4E02, 0x4E21, 0},
      {0x4E20, 0x4E21, 1}, {0x4E03, 0x4E02, 0}, {'A', 0x4E03, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsKnownCharPair(l.model.get(), c.a, c.b), c.known) << c.a << " " << c.b;
  }
}

TEST(CharModelLookups, UnloadedModelAnswersSafely) {
  auto m = std::make_unique<CharModel>();
  EXPECT_EQ(ClassIndexOfCode(m.get(), 0x4E00), 0);
  EXPECT_EQ(MapCharVariant(m.get(), 0x4E01), 0x4E01);
  EXPECT_EQ(IsKnownCharPair(m.get(), 0x4E01, 0x4E02), 0);
  int count = -1;
  EXPECT_EQ(GetCodeTable(m.get(), &count), nullptr);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace engine
