/*
 * Checks the contour profiles of a glyph, the notches found in them, and the rules that lower a
 * reading's confidence when its shape does not fit. Profiles hold the first or last ink position
 * of each row and column. FindProfileNotches is tested on bare arrays, ComputeGlyphProfiles on
 * glyphs built from column spans. The rule tests compute profiles first, then set notch counts and
 * confidence by hand, and finally call ApplyGlyphShapeRules, so that one rule at a time decides
 * the outcome.
 */
#include "engine/recognition/glyph_profiles.h"
#include "engine/recognition/glyph_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

TEST(FindProfileNotches, DipsAndBumpsDeeperThanTwo) {
  struct Case {
    const char* name;
    std::vector<int16_t> profile;
    bool firstInk;
    std::vector<int16_t> notches;
  };
  // A notch is where the ink draws back: lower values in a last-ink profile, higher ones in a
  // first-ink profile. A depth of 2 in a short profile is too little, while the 12-line fallback
  // case accepts it and reports the middle of the low run 5..7.
  const Case kCases[] = {
      {"last-ink dip of depth 3", {10, 10, 7, 7, 10, 10}, false, {3}},
      {"last-ink dip of depth 2", {10, 10, 8, 8, 10, 10}, false, {}},
      {"first-ink bump of depth 3", {10, 10, 13, 13, 10, 10}, true, {3}},
      {"first-ink bump of depth 2", {10, 10, 12, 12, 10, 10}, true, {}},
      {"armed notches 4 apart: the second is the same notch",
       {10, 10, 9, 8, 10, 11, 10, 9, 10, 12, 12, 12}, false, {3}},
      {"armed notches 5 apart", {10, 10, 9, 8, 10, 11, 11, 10, 9, 10, 12, 12, 12}, false, {3, 8}},
      {"shallow middle of a long profile: fallback notch",
       {10, 10, 10, 10, 9, 8, 8, 8, 9, 10, 10, 10}, false, {6}},
      {"flat profile", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, false, {}},
  };
  for (const Case& c : kCases) {
    int16_t notches[8] = {};
    const int n = FindProfileNotches(c.profile.data(), static_cast<int>(c.profile.size()), c.firstInk, notches);
    ASSERT_EQ(n, static_cast<int>(c.notches.size())) << c.name;
    for (int i = 0; i < n; ++i) EXPECT_EQ(notches[i], c.notches[i]) << c.name;
  }
}

TEST(FindProfileNotches, StopsAfterEightNotches) {
  std::vector<int16_t> p;
  // Twelve dips of depth 10 are offered, but the caller's array holds eight entries, so the search
  // must stop there.
  for (int k = 0; k < 12; ++k) {
    for (int v : {20, 20, 10, 20}) p.push_back(static_cast<int16_t>(v));
  }
  int16_t notches[8] = {};
  EXPECT_EQ(FindProfileNotches(p.data(), static_cast<int>(p.size()), false, notches), 8);
}

// A glyph of ink columns: column c holds ink in rows top[c] .. bottom[c].
struct Glyph {
  // The image points into px. Returning a Glyph by value keeps that pointer good, since a moved
  // vector keeps its buffer; a copied Glyph would still point at the pixels of its source.
  std::vector<uint8_t> px;
  GlyphImage image;
};
// The width is the number of spans. A span whose first row is greater than its last, such as {4,
// -1}, leaves its column empty.
Glyph GlyphOfColumns(int h, const std::vector<std::pair<int, int>>& spans) {
  Glyph g;
  const int w = static_cast<int>(spans.size());
  g.px.assign(static_cast<size_t>(w) * h, 255);
  for (int c = 0; c < w; ++c) {
    for (int r = spans[c].first; r <= spans[c].second; ++r) g.px[r * w + c] = 0;
  }
  g.image = GlyphImage{g.px.data(), w, h};
  return g;
}

TEST(ComputeColumnProfiles, TallGlyphsDropNotchesNearTheirEdges) {
  struct Case {
    int notchBottom;
    int kept;
  };
  // h = 73: a bottom notch at B = 64 lies 9 = 73/8 rows from the edge.
  const Case kCases[] = {{64, 0}, {63, 1}};
  for (const Case& c : kCases) {
    std::vector<std::pair<int, int>> spans(20, {0, 72});
    spans[10] = {0, c.notchBottom};
    Glyph g = GlyphOfColumns(73, spans);
    GlyphResult result{};
    ComputeGlyphProfiles(nullptr, &g.image, &result);
    // The profile keeps the true value even where the notch is dropped; only the notch list is
    // filtered.
    EXPECT_EQ(result.profiles.bottomProfile[10], c.notchBottom);
    EXPECT_EQ(result.profiles.bottomNotchCount, c.kept) << c.notchBottom;
    if (c.kept) { EXPECT_EQ(result.profiles.bottomNotches[0], 10); }
  }
}

TEST(ComputeGlyphProfiles, EmptyLinesTakeTheirOutsideValues) {
  // 3 x 4 glyph: columns 0 and 2 inked in rows 1..2, column 1 empty; rows 0 and 3 empty.
  Glyph g = GlyphOfColumns(4, {{1, 2}, {4, -1}, {1, 2}});
  GlyphResult result{};
  ComputeGlyphProfiles(nullptr, &g.image, &result);
  const GlyphProfiles& p = result.profiles;
  // An empty line gets values just outside the glyph: the first-ink position is the height 4 or
  // the width 3, the last-ink position is -1. A first position greater than the last therefore
  // marks a line without ink.
  EXPECT_EQ(p.topProfile[1], 4);
  EXPECT_EQ(p.bottomProfile[1], -1);
  EXPECT_EQ(p.topProfile[0], 1);
  EXPECT_EQ(p.bottomProfile[2], 2);
  EXPECT_EQ(p.leftProfile[0], 3);
  EXPECT_EQ(p.rightProfile[0], -1);
  EXPECT_EQ(p.leftProfile[1], 0);
  EXPECT_EQ(p.rightProfile[1], 2);
  EXPECT_EQ(p.topProfile[3], 0);  // cleared past the glyph
}

// A model whose first candidate is code in class cls with the given bounds.
std::unique_ptr<CharModel> RuleModel(uint16_t code, int cls, std::initializer_list<int> bounds) {
  auto m = std::make_unique<CharModel>();
  int a = 0;
  // The bounds are least and greatest notch counts in the order top, bottom, left, right, one
  // attribute row each. Only column cls is set, so the class in the candidate must be the same
  // one.
  for (int b : bounds) m->attributes[a++][cls] = static_cast<uint8_t>(b);
  m->candidates[0] = Glyph32Candidate{code, static_cast<uint16_t>(cls), 0, 0, 0, 0};
  // The runner-up is a 'Z' unless a test replaces it, as the pair rule depends on the second
  // candidate too.
  m->candidates[1] = Glyph32Candidate{'Z', 30, 0, 0, 0, 0};
  return m;
}

// A 6 x 10 block glyph without empty columns, its profiles computed.
GlyphResult BlockResult(int confidence) {
  // The callers pass 6 and 10 to ApplyGlyphShapeRules, which must match the size built here.
  Glyph g = GlyphOfColumns(10, std::vector<std::pair<int, int>>(6, {0, 9}));
  GlyphResult result{};
  ComputeGlyphProfiles(nullptr, &g.image, &result);
  result.confidence = static_cast<uint16_t>(confidence);
  return result;
}

TEST(ApplyGlyphShapeRules, NotchCountsAgainstTheClassBounds) {
  struct Case {
    const char* name;
    int kT, kB, kL, kR;
    int confidence;
  };
  // Bounds: kT 0..1, kB 0..2, kL 0..2, kR 1..2.
  const Case kCases[] = {
      {"three top notches", 3, 0, 0, 1, 0},
      {"inside the bounds", 1, 0, 0, 1, 60},
      {"kT one above and kR one below: quartered", 2, 0, 0, 0, 15},
      {"kT one above: halved", 2, 0, 0, 1, 30},
  };
  for (const Case& c : kCases) {
    auto m = RuleModel('K', 20, {0, 1, 0, 2, 0, 2, 1, 2});
    GlyphResult result = BlockResult(60);
    result.profiles.topNotchCount = static_cast<uint8_t>(c.kT);
    result.profiles.bottomNotchCount = static_cast<uint8_t>(c.kB);
    result.profiles.leftNotchCount = static_cast<uint8_t>(c.kL);
    result.profiles.rightNotchCount = static_cast<uint8_t>(c.kR);
    ApplyGlyphShapeRules(m.get(), &result, 6, 10);
    EXPECT_EQ(result.confidence, c.confidence) << c.name;
  }
}

TEST(ApplyGlyphShapeRules, PenaltyBeyondAQuarterGivesZero) {
  // The two top notches make the divisor 4 and the missing right one doubles it to 8. Past 4 the
  // reading is dropped to 0 instead of becoming 60 / 8 = 7.
  auto m = RuleModel('K', 20, {0, 0, 0, 2, 0, 2, 2, 2});
  GlyphResult result = BlockResult(60);
  result.profiles.topNotchCount = 2;    // two above: 4
  result.profiles.rightNotchCount = 1;  // one below: 8
  ApplyGlyphShapeRules(m.get(), &result, 6, 10);
  EXPECT_EQ(result.confidence, 0);
}

TEST(ApplyGlyphShapeRules, EmptyInnerColumnHalvesAMiddlingReading) {
  struct Case {
    int confidence;
    bool emptyColumn;
    int expected;
  };
  // The empty column halves 48 to 24, but a reading of 50 is left alone, so the rule's upper limit
  // lies between the two.
  const Case kCases[] = {{48, true, 24}, {48, false, 48}, {50, true, 50}};
  for (const Case& c : kCases) {
    auto m = RuleModel('K', 20, {0, 2, 0, 2, 0, 2, 0, 2});
    std::vector<std::pair<int, int>> spans(6, {0, 9});
    if (c.emptyColumn) spans[2] = {10, -1};
    Glyph g = GlyphOfColumns(10, spans);
    GlyphResult result{};
    ComputeGlyphProfiles(nullptr, &g.image, &result);
    // The empty column also makes the profiles jump, which can leave notches behind. Zeroing the
    // counts, inside bounds of 0..2, keeps the notch rule out of the result.
    result.profiles.topNotchCount = result.profiles.bottomNotchCount = 0;
    result.profiles.leftNotchCount = result.profiles.rightNotchCount = 0;
    result.confidence = static_cast<uint16_t>(c.confidence);
    ApplyGlyphShapeRules(m.get(), &result, 6, 10);
    EXPECT_EQ(result.confidence, c.expected) << c.confidence << " " << c.emptyColumn;
  }
}

TEST(ApplyGlyphShapeRules, LegLettersConfusedWithOpenLettersAreHalved) {
  auto m = RuleModel('m', 40, {0, 2, 0, 2, 0, 2, 0, 2});
  m->candidates[1].code = 'W';
  GlyphResult result = BlockResult(60);
  result.profiles.topNotchCount = result.profiles.bottomNotchCount = 0;
  result.profiles.leftNotchCount = result.profiles.rightNotchCount = 0;
  ApplyGlyphShapeRules(m.get(), &result, 6, 10);
  // Pair rule halves 60 to 30; the block fits "m"'s own rule (h - M = 1 <= 2).
  EXPECT_EQ(result.confidence, 30);
}

TEST(ApplyGlyphShapeRules, AWhoseTopRunsHighIsQuartered) {
  struct Case {
    const char* name;
    int top;  // first ink row of columns 3..9 (columns 0..2 start at row 0)
    int expected;
  };
  // c0 = 3 (the top contour jumps there); E = greatest T from c0 = top.
  const Case kCases[] = {{"top at 6 >= h/2", 6, 15}, {"top at 3 < h/2", 3, 60}};
  // Half the height is 5. A top at row 6 reaches it, and 60 / 4 = 15; a top at row 3 does not, and
  // the 60 stays.
  for (const Case& c : kCases) {
    auto m = RuleModel('A', 25, {0, 2, 0, 2, 0, 2, 0, 2});
    std::vector<std::pair<int, int>> spans(10, {c.top, 9});
    // These three columns start at row 0, so the top contour steps down at column 3 in both cases.
    for (int k = 0; k < 3; ++k) spans[k] = {0, 9};
    Glyph g = GlyphOfColumns(10, spans);
    GlyphResult result{};
    ComputeGlyphProfiles(nullptr, &g.image, &result);
    result.profiles.topNotchCount = result.profiles.bottomNotchCount = 0;
    result.profiles.leftNotchCount = result.profiles.rightNotchCount = 0;
    result.confidence = 60;
    ApplyGlyphShapeRules(m.get(), &result, 10, 10);
    EXPECT_EQ(result.confidence, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace engine
