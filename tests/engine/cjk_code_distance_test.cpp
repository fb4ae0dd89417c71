/*
 * Checks MeasureCodeDistances, which scores one glyph image against a caller's list of character
 * codes and writes a distance for each. The fixture builds a classifier whose fine distances are
 * fixed per class, so expected values do not depend on the image. The tests cover the order of the
 * answers, codes the classifier lacks, long lists and inputs that yield nothing.
 */
#include "engine/recognition/cjk_code_distance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/recognition/feature_classifier.h"
#include "tests/engine/classifier_fixture.h"

namespace engine {
namespace {

// A 20 x 20 glyph: a filled square in the middle.
std::vector<uint8_t> SquareGlyph() {
  // 255 is the paper and 0 the ink; the square covers rows and columns 4 to 15.
  std::vector<uint8_t> pixels(400, 255);
  for (int y = 4; y < 16; ++y) {
    for (int x = 4; x < 16; ++x) pixels[static_cast<size_t>(y) * 20 + x] = 0;
  }
  return pixels;
}

TEST(MeasureCodeDistances, EveryGivenCodeIsMeasuredWhereverItRanks) {
  testsupport::ClassifierFixture f;
  // codes ascending, as the classifier's tables hold them; the fixture's fine
  // distance of a class is the one given here, whatever the glyph
  f.Add(u'中', 0, 120);
  f.Add(u'区', 0, 900);
  f.Add(u'原', 0, 300);
  CharClassifier* k = f.Build(31);
  struct Case {
    std::u16string codes;
    std::vector<int32_t> distances;
  };
  const Case kCases[] = {
      {u"区", {900}},
      {u"原中区", {300, 120, 900}},
      {u"巾区", {kMissingClassDistance, 900}},  // a code the classifier lacks
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> pixels = SquareGlyph();
    std::vector<int32_t> out(c.codes.size(), -1);
    // The return value counts the codes asked for, including 巾, which the classifier lacks and
    // which gets kMissingClassDistance in its place.
    ASSERT_EQ(MeasureCodeDistances(k, pixels.data(), 20, 20, reinterpret_cast<const uint16_t*>(c.codes.data()),
                                   static_cast<int>(c.codes.size()), out.data()),
              static_cast<int>(c.codes.size()));
    EXPECT_EQ(out, c.distances);
  }
}

TEST(MeasureCodeDistances, MoreCodesThanOneFineMatchScores) {
  testsupport::ClassifierFixture f;
  std::vector<uint16_t> codes;
  for (int i = 0; i < 250; ++i) {
    // Distances fall from 1000 to 253 as the code rises, so each class has its own value and an
    // answer written to the wrong position shows.
    f.Add(static_cast<uint16_t>(0x4E00 + i), 0, 1000 - 3 * i);
    codes.push_back(static_cast<uint16_t>(0x4E00 + 249 - i));  // asked in another order
  }
  CharClassifier* k = f.Build(31);
  std::vector<uint8_t> pixels = SquareGlyph();
  std::vector<int32_t> out(codes.size(), -1);
  ASSERT_EQ(MeasureCodeDistances(k, pixels.data(), 20, 20, codes.data(), 250, out.data()), 250);
  // Answers follow the order of asking: the first code asked is 0x4E00 + 249, so out[0] must be
  // 1000 - 747 = 253.
  for (size_t q = 0; q < codes.size(); ++q) EXPECT_EQ(out[q], 1000 - 3 * (codes[q] - 0x4E00)) << q;
}

TEST(MeasureCodeDistances, NothingWithoutAClassifierOrItsFineModel) {
  testsupport::ClassifierFixture f;
  f.Add(u'中', 0, 120);
  std::vector<uint8_t> pixels = SquareGlyph();
  const uint16_t code = u'中';
  int32_t out = -1;
  EXPECT_EQ(MeasureCodeDistances(nullptr, pixels.data(), 20, 20, &code, 1, &out), 0);
  EXPECT_EQ(MeasureCodeDistances(f.Build(31, false), pixels.data(), 20, 20, &code, 1, &out), 0);
  EXPECT_EQ(MeasureCodeDistances(f.Build(31), pixels.data(), 20, 20, &code, 0, &out), 0);
  // A return of 0 leaves the output untouched, so callers must check it before reading distances.
  EXPECT_EQ(out, -1);
}

}  // namespace
}  // namespace engine
