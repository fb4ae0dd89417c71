/*
 * Tests the reading of one glyph image, first in its single steps (marks told by shape, the
 * confidence formula, the cluster search, the ranking by fine prototypes) and then through the
 * whole classifiers. Images are built from black rectangles on white, and models from a fixture
 * that takes coarse prototypes, fine prototypes and clusters, with Bind called after the last of
 * them. The matching steps hand their data on through the CharModel: feature vectors, tried marks
 * and the candidate list. Tests that call such a step directly therefore fill those fields first.
 */
#include "engine/recognition/glyph32_classifier.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/recognition/glyph32_features.h"
#include "engine/recognition/glyph_records.h"
#include "tests/engine/glyph_model_fixture.h"

namespace engine {
namespace {

// Both corners belong to the rectangle, so {1, 1, 3, 2} inks 3 x 2 pixels.
struct Rect {
  int x0, y0, x1, y1;
};
// Pixels are stored row by row, 255 for paper and 0 for ink. Rectangles aren't clipped, so they
// must lie within w x h.
std::vector<uint8_t> Image(int w, int h, std::initializer_list<Rect> ink) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 255);
  for (const Rect& r : ink) {
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) px[y * w + x] = 0;
    }
  }
  return px;
}

// Only component 0 is set, so against an all-zero glyph vector the prototype lies exactly this far
// away. The value must fit a byte, 0 to 255.
std::array<uint8_t, 17> CoarseAt(int distance) {
  std::array<uint8_t, 17> v{};
  v[0] = static_cast<uint8_t>(distance);
  return v;
}

TEST(ClassifyMarkGlyph, ReadsMarksByTheirShape) {
  struct Case {
    const char* name;
    int w, h;
    std::initializer_list<Rect> ink;
    uint16_t code;
  };
  // The first two images carry a white border, so their names give the size of the ink, not of the
  // image. In the last case the upper two rows hold 4 ink pixels and the lower four hold 16.
  const Case kCases[] = {
      {"3 x 2 ink is a dot", 5, 4, {{1, 1, 3, 2}}, '.'},
      {"4 x 2 ink is a dash", 6, 4, {{1, 1, 4, 2}}, '-'},
      {"square is a dot", 4, 4, {{0, 0, 3, 3}}, '.'},
      {"narrow with an empty middle row is a colon", 3, 12, {{0, 0, 2, 3}, {0, 8, 2, 11}}, ':'},
      {"narrow solid bar is a comma", 3, 12, {{0, 0, 2, 11}}, ','},
      {"tall blob heavier at its bottom is a comma", 4, 6, {{0, 0, 1, 1}, {0, 2, 3, 5}}, ','},
  };
  testsupport::GlyphModelFixture f;
  for (const Case& c : kCases) {
    std::vector<uint8_t> px = Image(c.w, c.h, c.ink);
    GlyphImage g{px.data(), c.w, c.h};
    GlyphResult result{};
    EXPECT_EQ(ClassifyMarkGlyph(f.model.get(), &g, &result), c.code) << c.name;
    EXPECT_EQ(result.confidence, 100) << c.name;
    EXPECT_EQ(result.count, 1) << c.name;
    EXPECT_EQ(g.width, c.w) << c.name;  // the size fields stay
  }
}

TEST(ClassifyMarkGlyph, ImageWithoutSizeHasNoResult) {
  testsupport::GlyphModelFixture f;
  uint8_t px[1] = {0};
  GlyphImage g{px, 0, 0};
  GlyphResult result{};
  // Set to a nonzero value so that the 0 expected below proves the call wrote it.
  result.confidence = 77;
  EXPECT_EQ(ClassifyMarkGlyph(f.model.get(), &g, &result), 0);
  EXPECT_EQ(result.confidence, 0);
}

TEST(Glyph32Confidence, MarginAndRadiusFactors) {
  struct Case {
    const char* name;
    int s0, s1;
    bool single;
    int64_t radius;
    int fine0;
    bool digits;
    int confidence;
  };
  // The margin cases fit a line from 50 at equal scores to 100 at S1 = 1.5 S0: a ratio of 1.2
  // gives 50 + 20 = 70. The radius cases fit one falling from 100 at F0 = T/2 to 0 past 1.5 T,
  // hence 50 at F0 = T; digits fall more slowly. Both factors multiply as percentages, 70 x 50 /
  // 100 = 35. For a single candidate s1 is 0 and must not count.
  const Case kCases[] = {
      {"S1 = 1.2 S0 gives 70", 100, 120, false, 100, 0, false, 70},
      {"S1 = 1.5 S0 gives 100", 100, 150, false, 100, 0, false, 100},
      {"single candidate gives 100", 100, 0, true, 100, 0, false, 100},
      {"equal scores give 50", 80, 80, false, 100, 0, false, 50},
      {"F0 = T with T = 100: factor 50", 100, 150, false, 100, 100, false, 50},
      {"digit classifier: factor 66", 100, 150, false, 100, 100, true, 66},
      {"F0 up to T/2: factor 100", 100, 150, false, 100, 50, false, 100},
      {"F0 beyond M: factor 0", 100, 150, false, 100, 151, false, 0},
      {"no radius: factor 0", 100, 150, false, 0, 5, false, 0},
      {"margin times radius", 100, 120, false, 100, 100, false, 35},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Glyph32Confidence(c.s0, c.s1, c.single, c.radius, c.fine0, c.digits), c.confidence) << c.name;
  }
}

TEST(MatchGlyphClusters, KeepsFourCandidatesAndAFifthOnlyNearTheBest) {
  struct Case {
    const char* name;
    std::array<int, 5> distances;
    int expected;
  };
  // The best distance is 10, so a fifth candidate may lie at 15 at most: 15 stays and 16 goes. The
  // fourth is free of that limit, as 45 in the first case shows.
  const Case kCases[] = {
      {"first four whatever their distance", {10, 10, 40, 45, 50}, 4},
      {"fifth within 3/2 of the best", {10, 10, 12, 13, 15}, 5},
      {"fifth beyond 3/2 of the best", {10, 10, 12, 13, 16}, 4},
  };
  for (const Case& c : kCases) {
    testsupport::GlyphModelFixture f;
    std::vector<uint16_t> members;
    for (int i = 0; i < 5; ++i) {
      f.SetCoarse(16 + i, static_cast<uint16_t>('A' + i), CoarseAt(c.distances[i]));
      // A cluster lists coarse prototypes by index, 12 to a class: class 16 owns 192 to 203.
      for (int k = 0; k < 12; ++k) members.push_back(static_cast<uint16_t>(12 * (16 + i) + k));
    }
    f.AddCluster({}, members);
    f.Bind();
    CharModel* m = f.model.get();
    // No features are extracted here, so the glyph vector is zeroed by hand, which makes each
    // class's distance its CoarseAt value. Tried marks must start clear too, since they record
    // which prototypes were compared.
    std::fill(std::begin(m->coarseVector), std::end(m->coarseVector), 0);
    std::fill(std::begin(m->triedMask), std::end(m->triedMask), 0);
    EXPECT_EQ(MatchGlyphClusters(m), c.expected) << c.name;
    EXPECT_EQ(m->candidates[0].code, 'A') << c.name;
    EXPECT_EQ(m->candidates[0].coarseDistance, 10) << c.name;
    // An entry with code 0 ends the candidate list.
    EXPECT_EQ(m->candidates[c.expected].code, 0) << c.name;
    // Twelve set bits: every coarse prototype of class 16 was compared.
    EXPECT_EQ(m->triedMask[16], 0xFFF) << c.name;
  }
}

TEST(MatchGlyphClusters, LimitOfAFarNearestClusterDoesNotWrap) {
  // Every centre lies 16 x 255 = 4,080 from the glyph: the limit 166 x 4,080 / 128
  // needs 32 bits; wrapped to 16 bits it would shut out the nearest cluster.
  testsupport::GlyphModelFixture f;
  // X itself matches at distance 0 and only its cluster's centre is far, so X is found exactly
  // when the cluster is searched.
  f.SetCoarse(16, 'X', CoarseAt(0));
  std::array<uint8_t, 16> far{};
  far.fill(255);
  std::vector<uint16_t> members;
  for (int k = 0; k < 12; ++k) members.push_back(static_cast<uint16_t>(12 * 16 + k));
  f.AddCluster(far, members);
  f.Bind();
  CharModel* m = f.model.get();
  std::fill(std::begin(m->coarseVector), std::end(m->coarseVector), 0);
  std::fill(std::begin(m->triedMask), std::end(m->triedMask), 0);
  // 166 x 4,080 = 677,280 would wrap to 21,920, and 21,920 / 128 = 171 is far below the centre's
  // 4,080.
  ASSERT_EQ(MatchGlyphClusters(m), 1);
  EXPECT_EQ(m->candidates[0].code, 'X');
}

TEST(MatchGlyphPrototypes, ClassWithoutFinePrototypesRanksLast) {
  // Class A: coarse 10 and no fine prototype (fine 65535): 100 + 65535 would
  // wrap to 99 in 16 bits and rank first; saturated it ranks after B.
  testsupport::GlyphModelFixture f;
  std::array<uint8_t, 80> fineVector{};
  // Equal to the zeroed glyph vector, so B's fine distance is 0 and its score is 10 x 20 + 0 =
  // 200.
  f.AddFine(17, 5000, fineVector);
  f.Bind();
  CharModel* m = f.model.get();
  std::fill(std::begin(m->fineVector), std::end(m->fineVector), 0);
  m->candidates[0] = Glyph32Candidate{'A', 16, 10, 0, 0, 0};
  m->candidates[1] = Glyph32Candidate{'B', 17, 20, 0, 0, 0};
  // The empty entry closes the list after two candidates.
  m->candidates[2] = Glyph32Candidate{};
  // A deliberately wrong count: the 2 expected below must come from the call.
  m->candidateCount = 10;
  MatchGlyphPrototypes(m);
  EXPECT_EQ(m->candidateCount, 2);
  EXPECT_EQ(m->candidates[0].code, 'B');
  EXPECT_EQ(m->candidates[0].score, 200);
  EXPECT_EQ(m->candidates[1].code, 'A');
  EXPECT_EQ(m->candidates[1].fineDistance, 65535);
  EXPECT_EQ(m->candidates[1].score, 65535);
  EXPECT_EQ(m->bestFinePrototype, 0);
}

TEST(ClassifyGlyph32, MarksAndWideStrokesAreReadBeforeTheShapeSearch) {
  struct Case {
    const char* name;
    int w, h;
    std::initializer_list<Rect> ink;
    uint16_t code;
    int confidence, count;
  };
  const Case kCases[] = {
      {"8 x 10 ink in 30 rows is a mark", 12, 30, {{2, 10, 9, 19}}, '.', 100, 1},
      {"25 x 10 ink in 30 rows is a dash", 30, 30, {{2, 10, 26, 19}}, '-', 100, 1},
      {"ink filling an image four times wider than high", 40, 10, {{0, 0, 39, 9}}, 0, 0, 0},
      {"narrow two-part glyph is a colon", 4, 20, {{0, 0, 3, 3}, {0, 16, 3, 19}}, ':', 100, 1},
  };
  for (const Case& c : kCases) {
    // The model gets no classes, so a code in the result can only come from the mark rules.
    testsupport::GlyphModelFixture f;
    std::vector<uint8_t> px = Image(c.w, c.h, c.ink);
    GlyphImage g{px.data(), c.w, c.h};
    GlyphResult result{};
    // A leftover code, so that the wide stroke's expected 0 shows the result being cleared.
    result.codes[0] = 77;
    ClassifyGlyph32(f.model.get(), &g, &result);
    EXPECT_EQ(result.codes[0], c.code) << c.name;
    EXPECT_EQ(result.confidence, c.confidence) << c.name;
    EXPECT_EQ(result.count, c.count) << c.name;
  }
}

TEST(ClassifyGlyph32, RefusesImagesOutsideItsSizes) {
  testsupport::GlyphModelFixture f;
  std::vector<uint8_t> px(256 * 4, 0);
  // The buffer holds 256 x 4 pixels, enough for the larger width. The result starts filled in to
  // show that a refusal empties it, profiles included.
  for (const int w : {0, 256}) {
    GlyphImage g{px.data(), w, 4};
    GlyphResult result{};
    result.codes[0] = 'Q';
    result.confidence = 90;
    result.profiles.topNotchCount = 3;
    ClassifyGlyph32(f.model.get(), &g, &result);
    EXPECT_EQ(result.codes[0], 0) << w;
    EXPECT_EQ(result.confidence, 0) << w;
    EXPECT_EQ(result.profiles.topNotchCount, 0) << w;
  }
}

// A model whose only classes are a block glyph ('X', class 16) and the reject
// class 0; the coarse prototypes of X are the features of a solid block.
testsupport::GlyphModelFixture BlockModel(int rejectDistance) {
  testsupport::GlyphModelFixture f;
  // Features are extracted in a separate CharModel, which leaves the fixture's own model
  // untouched.
  auto scratch = std::make_unique<CharModel>();
  std::vector<uint8_t> px = Image(20, 30, {{0, 0, 19, 29}});
  GlyphImage g{px.data(), 20, 30};
  std::array<uint8_t, 17> coarse{};
  std::array<uint8_t, 80> fine{};
  EXPECT_EQ(ExtractGlyph32Features(scratch.get(), &g, coarse.data(), fine.data()), 1);
  f.SetCoarse(16, 'X', coarse);
  f.AddFine(16, 1000, fine);
  std::array<uint8_t, 17> reject = coarse;
  // Only component 0 differs from X's prototypes; a rejectDistance of 0 makes the two classes tie.
  reject[0] = static_cast<uint8_t>(reject[0] + rejectDistance);
  f.SetCoarse(0, 0, reject);
  // A centre has 16 components against the coarse vector's 17, so the last one is left out.
  std::array<uint8_t, 16> centre{};
  std::copy(coarse.begin(), coarse.begin() + 16, centre.begin());
  std::vector<uint16_t> members;
  for (int k = 0; k < 12; ++k) members.push_back(static_cast<uint16_t>(12 * 16 + k));
  // Class 0 shares X's cluster, so a search that reaches one class reaches the other.
  for (int k = 0; k < 12; ++k) members.push_back(static_cast<uint16_t>(k));
  f.AddCluster(centre, members);
  f.Bind();
  return f;
}

TEST(ClassifyGlyph32, ReadsTheNearestClassWithFullConfidence) {
  testsupport::GlyphModelFixture f = BlockModel(200);
  // The ink spans columns 2 to 21 and rows 3 to 32, the 20 x 30 block of the model with a margin
  // around it. The distance is 0 only if the margin is trimmed before features are taken, and the
  // profiles below count from the trimmed edges.
  std::vector<uint8_t> px = Image(24, 36, {{2, 3, 21, 32}});
  GlyphImage g{px.data(), 24, 36};
  GlyphResult result{};
  ClassifyGlyph32(f.model.get(), &g, &result);
  EXPECT_EQ(result.codes[0], 'X');
  EXPECT_EQ(result.distances[0], 0);
  EXPECT_EQ(result.confidence, 100);
  EXPECT_EQ(result.count, 1);  // class 0 scores far beyond twice the best
  EXPECT_EQ(g.width, 20);      // trimmed
  EXPECT_EQ(g.height, 30);
  EXPECT_EQ(result.profiles.topProfile[0], 0);
  EXPECT_EQ(result.profiles.bottomProfile[19], 29);
}

TEST(ClassifyGlyph32, GlyphNearestToTheRejectClassHasNoResult) {
  testsupport::GlyphModelFixture f = BlockModel(0);
  // Class 0 holds the same prototypes as X and comes first on the tie.
  std::vector<uint8_t> px = Image(20, 30, {{0, 0, 19, 29}});
  GlyphImage g{px.data(), 20, 30};
  GlyphResult result{};
  ClassifyGlyph32(f.model.get(), &g, &result);
  // The reject class carries code 0, and its win empties the whole result although X matches
  // equally well.
  EXPECT_EQ(result.codes[0], 0);
  EXPECT_EQ(result.confidence, 0);
  EXPECT_EQ(result.count, 0);
}

TEST(ClassifyDigitGlyph, ScoresOnlyTheDigitClasses) {
  testsupport::GlyphModelFixture f;
  auto scratch = std::make_unique<CharModel>();
  std::vector<uint8_t> block = Image(20, 30, {{0, 0, 19, 29}});
  GlyphImage bg{block.data(), 20, 30};
  std::array<uint8_t, 17> coarse{};
  std::array<uint8_t, 80> fine{};
  ASSERT_EQ(ExtractGlyph32Features(scratch.get(), &bg, coarse.data(), fine.data()), 1);
  // Digit 4 sits in class 6 + 4 = 10. No cluster is added in this test, so the digit has to be
  // found without the cluster search.
  f.SetCoarse(6 + 4, '4', coarse);  // the digit 4 looks like the block
  f.AddFine(6 + 4, 1000, fine);
  f.SetCoarse(16, 'X', coarse);     // a letter that looks the same is not considered
  f.Bind();
  std::vector<uint8_t> px = Image(20, 30, {{0, 0, 19, 29}});
  GlyphImage g{px.data(), 20, 30};
  GlyphResult result{};
  ClassifyDigitGlyph(f.model.get(), &g, &result);
  EXPECT_EQ(result.codes[0], '4');
  EXPECT_EQ(result.count, 1);  // the other digits lie beyond 3/2 of the best
  EXPECT_EQ(result.confidence, 100);
}

}  // namespace
}  // namespace engine
