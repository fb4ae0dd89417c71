/*
 * Exercises the classification of a single cell image, from the confidence arithmetic and the
 * shape check up to ranked and restricted classification. Cells are drawn as black ink on a white
 * buffer and handed over with a heap-allocated CharModel. Where candidates are needed, a
 * ClassifierFixture supplies classes with chosen distances and is published through the global
 * ActiveCharClassifier. Tests that omit this step expect an answer or a refusal before any
 * ranking. Results are often seeded with stale values, so that clearing or keeping them can be
 * seen.
 */
#include "engine/recognition/cell_image_classifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/recognition/glyph_records.h"
#include "engine/recognition/language_models.h"
#include "tests/engine/classifier_fixture.h"

namespace engine {
namespace {

// Publishes a classifier for one test and withdraws it afterwards.
struct Published {
  // The global holds a bare pointer, so declare Published after the fixture it points to:
  // destruction runs in reverse and clears the pointer before the fixture dies.
  explicit Published(CharClassifier* k) { ActiveCharClassifier = k; }
  ~Published() { ActiveCharClassifier = nullptr; }
};

// px must stay declared before image, whose initialiser takes px.data(). A copied Cell would still
// point at the source's pixels.
struct Cell {
  std::vector<uint8_t> px = std::vector<uint8_t>(kGlyphImageBytes, 255);
  GlyphImage image{px.data(), 0, 0};
  // A w x h image with ink in columns x0..x1 and rows y0..y1.
  Cell(int w, int h, int x0, int y0, int x1, int y1) {
    image.width = w;
    image.height = h;
    for (int y = y0; y <= y1; ++y) {
      // Rows are packed with a stride of w and nothing checks bounds, so w x h must fit in
      // kGlyphImageBytes. An x1 of -1 draws nothing.
      for (int x = x0; x <= x1; ++x) px[y * w + x] = 0;
    }
  }
};

TEST(CellImageConfidence, MarginScaledByTheFirstScore) {
  struct Case {
    const char* name;
    int32_t first, second;
    bool single;
    int confidence;
  };
  // The expected values fit (second - first) x 100 / first + 50, scaled by (900 - first) / 600
  // once first exceeds 300. For 600 and 700 that is 16 + 50 = 66, halved to 33. A single candidate
  // skips the margin.
  const Case kCases[] = {
      {"clear winner at 300 or less: unscaled", 300, 450, false, 100},
      {"margin at 100", 100, 120, false, 70},
      {"600 halves", 600, 900, false, 50},
      {"600 halves the margin", 600, 700, false, 33},
      {"900 gives 0", 900, 5000, false, 0},
      {"single candidate", 200, 0, true, 100},
      {"no candidate", 0, 0, true, 100},
  };
  for (const Case& c : kCases) EXPECT_EQ(CellImageConfidence(c.first, c.second, c.single), c.confidence) << c.name;
}

TEST(PrepareCellGlyph, AcceptsMarksAndCharacterShapes) {
  struct Case {
    const char* name;
    int w, h, x0, y0, x1, y1;
    int accepted, small;
  };
  const Case kCases[] = {
      {"square", 20, 20, 0, 0, 19, 19, 1, 0},
      {"24 x 10", 24, 10, 0, 0, 23, 9, 1, 0},
      {"25 x 10 is too wide", 25, 10, 0, 0, 24, 9, 0, 0},
      {"10 x 25 is too high", 10, 25, 0, 0, 9, 24, 0, 0},
      {"flat ink in a tall cell is a mark", 30, 30, 0, 10, 29, 13, 1, 1},
  };
  for (const Case& c : kCases) {
    auto model = std::make_unique<CharModel>();
    Cell cell(c.w, c.h, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(PrepareCellGlyph(model.get(), &cell.image), c.accepted) << c.name;
    EXPECT_EQ(model->smallGlyph, c.small) << c.name;
    // Expected for refused shapes too, so this pixel says nothing about acceptance.
    EXPECT_EQ(model->featureImage[3135], 255) << c.name;
  }
}

// No classifier is published: the 3:1 shape alone decides. The return is 0 although codes[0] is
// filled, so 0 does not mean that nothing was recognised.
TEST(ClassifyCellImage, GlyphThreeTimesAsWideIsTheFlatStroke) {
  auto model = std::make_unique<CharModel>();
  Cell cell(30, 10, 0, 0, 29, 9);
  GlyphResult result{};
  result.codes[3] = 'x';
  EXPECT_EQ(ClassifyCellImage(model.get(), &cell.image, &result), 0);
  EXPECT_EQ(result.codes[0], 0x4E00);
  EXPECT_EQ(result.codes[3], 0);
  EXPECT_EQ(result.confidence, 100);
  EXPECT_EQ(result.count, 1);
}

TEST(ClassifyCellImage, RefusedGlyphsLeaveAClearedResult) {
  auto model = std::make_unique<CharModel>();
  struct Case {
    const char* name;
    int w, h;
  };
  // 256 x 200 has an acceptable shape, so it is the width itself that is refused. 10 x 30 shows
  // that the 3:1 stroke rule does not apply to upright glyphs.
  const Case kCases[] = {{"no width", 0, 10}, {"256 wide", 256, 200}, {"too high", 10, 30}};
  for (const Case& c : kCases) {
    Cell cell(c.w, c.h, 0, 0, c.w - 1, c.h - 1);
    GlyphResult result{};
    result.codes[0] = 'x';
    result.confidence = 60;
    EXPECT_EQ(ClassifyCellImage(model.get(), &cell.image, &result), 0) << c.name;
    EXPECT_EQ(result.codes[0], 0) << c.name;
    EXPECT_EQ(result.confidence, 0) << c.name;
    EXPECT_EQ(result.count, 1) << c.name;
  }
}

TEST(ClassifyCellImage, RanksCjkCandidatesWithConfidenceAndDistances) {
  testsupport::ClassifierFixture f;
  f.Add('A', 0, 1);        // a Latin class: never returned under the CJK charset
  f.Add(0x4E2D, 1, 100);
  f.Add(0x5C71, 2, 120);
  Published p(f.Build(kCharsetAll));
  auto model = std::make_unique<CharModel>();
  Cell cell(20, 20, 2, 2, 17, 17);
  GlyphResult result{};
  ASSERT_EQ(ClassifyCellImage(model.get(), &cell.image, &result), 2);
  // The fixture was built with kCharsetAll; the call itself narrows the charset on the shared
  // classifier.
  EXPECT_EQ(f.k.charset, kCharsetCjk);
  EXPECT_EQ(model->resultCount, 2);
  EXPECT_EQ(result.codes[0], 0x4E2D);
  EXPECT_EQ(result.codes[1], 0x5C71);
  EXPECT_EQ(result.codes[2], 0);
  EXPECT_EQ(result.distances[0], 8 * 100);
  EXPECT_EQ(result.distances[1], 8 * 121);
  EXPECT_EQ(result.confidence, 71);  // (121 - 100) x 100 / 100 + 50
  // Not the number of candidates, which is 2 here; the zero code ends the list.
  EXPECT_EQ(result.count, 10);
  EXPECT_EQ(cell.image.width, 16);  // trimmed
}

// The only class is Latin and is filtered out. Confidence is still 100, so test codes[0] before
// relying on it.
TEST(ClassifyCellImage, NoCandidateGivesCodesZeroAndConfidence100) {
  testsupport::ClassifierFixture f;
  f.Add('A', 0, 1);
  Published p(f.Build(kCharsetAll));
  auto model = std::make_unique<CharModel>();
  Cell cell(20, 20, 2, 2, 17, 17);
  GlyphResult result{};
  EXPECT_EQ(ClassifyCellImage(model.get(), &cell.image, &result), 0);
  EXPECT_EQ(result.codes[0], 0);
  EXPECT_EQ(result.confidence, 100);
}

TEST(ClassifyCellImageRestricted, ScalesTheStandingConfidenceByTheFirstScore) {
  struct Case {
    int32_t distance;
    int confidence;
  };
  const Case kCases[] = {{100, 80}, {500, 40}, {900, 0}};
  for (const Case& c : kCases) {
    testsupport::ClassifierFixture f;
    f.Add(0x4E2D, 0, c.distance);
    Published p(f.Build(kCharsetAll));
    auto model = std::make_unique<CharModel>();
    Cell cell(20, 20, 2, 2, 17, 17);
    GlyphResult result{};
    // The confidence is an input here: the call scales what an earlier classification left, so 80
    // becomes 40 at distance 500.
    result.confidence = 80;
    const uint16_t allowed[1] = {7};
    EXPECT_EQ(ClassifyCellImageRestricted(model.get(), &cell.image, &result, allowed, 1), 0x4E2D);
    EXPECT_EQ(result.confidence, c.confidence) << c.distance;
  }
}

TEST(ClassifyCellImageRestricted, RefusesAnEmptyListAndBadSizes) {
  testsupport::ClassifierFixture f;
  // A close candidate is available, so each 0 below comes from the refusal and not from an empty
  // ranking.
  f.Add(0x4E2D, 0, 10);
  Published p(f.Build(kCharsetAll));
  auto model = std::make_unique<CharModel>();
  GlyphResult result{};
  result.confidence = 80;
  Cell ok(20, 20, 2, 2, 17, 17);
  EXPECT_EQ(ClassifyCellImageRestricted(model.get(), &ok.image, &result, nullptr, 0), 0);
  Cell wide(256, 10, 0, 0, 255, 9);
  const uint16_t allowed[1] = {7};
  EXPECT_EQ(ClassifyCellImageRestricted(model.get(), &wide.image, &result, allowed, 1), 0);
  // ClassifyCellImage answers this same shape with the flat stroke; the restricted call refuses
  // it.
  Cell flat(30, 10, 0, 0, 29, 9);
  EXPECT_EQ(ClassifyCellImageRestricted(model.get(), &flat.image, &result, allowed, 1), 0);
  // One check covers the three refusals: none may alter the standing confidence.
  EXPECT_EQ(result.confidence, 80);
}

}  // namespace
}  // namespace engine
