/*
 * Checks the character classifier stage by stage on small synthetic tables: sorting, filtering and
 * expanding candidate lists, projecting features, choosing clusters, fine scoring, and the whole
 * chain through ClassifyCharImage. Candidates travel as parallel arrays of codes and scores, so a
 * stage that drops or reorders entries must treat both arrays alike. The fixture owns the tables:
 * a test adds classes, calls Build for a classifier, then edits the tables in place or points the
 * classifier at replaced ones. Numeric tests recompute the expected values in wide integers,
 * because the arithmetic wraps in some stages and saturates in others. The random tests use fixed
 * seeds, so a failure repeats.
 */
#include "engine/recognition/feature_classifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/classifier_fixture.h"

namespace engine {
namespace {

// The 77 non-CJK classes in the order of the shipped tables.
const char kFixedClasses[] = "!#$%&()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNPQRSTUVWXYZ[\\]abdefghijklmnqrty{}";

std::vector<uint8_t> BlankBlock(int w, int h) { return std::vector<uint8_t>(static_cast<size_t>(w) * h, 0); }

// Takes exactly n units and does not stop at a zero, so a stray code 0 inside a candidate list
// shows up as a difference.
std::u16string Codes(const uint16_t* codes, int n) { return std::u16string(codes, codes + n); }

TEST(SortScoresWithLabels, SortsKeysAndMovesTheirLabels) {
  // -3 occurs twice and 7 three times. Each label is computed from its key (7 gives 38, -3 gives
  // 8), so equal keys have equal labels and the check holds even if the sort is not stable.
  std::vector<int32_t> keys = {50, -3, 7, 7, 1000, 0, 42, 7, -3, 12};
  std::vector<uint16_t> labels;
  std::multimap<int32_t, uint16_t> before;
  for (size_t i = 0; i < keys.size(); ++i) {
    labels.push_back(static_cast<uint16_t>(keys[i] * 3 + 17));
    before.insert({keys[i], labels[i]});
  }
  // Both bounds are inclusive, hence the size minus one.
  SortScoresWithLabels(keys.data(), labels.data(), 0, static_cast<int>(keys.size()) - 1);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(labels[i], static_cast<uint16_t>(keys[i] * 3 + 17));
  SortScoresWithLabels(nullptr, labels.data(), 0, 3);  // nothing happens
  SortScoresWithLabels(keys.data(), nullptr, 0, 3);
}

TEST(RemoveCandidateCode, RemovesEveryOccurrenceWithItsScore) {
  uint16_t codes[] = {'a', 'b', 'a', 'c', 'a'};
  int32_t scores[] = {1, 2, 3, 4, 5};
  int n = 5;
  // The count is read and written through the pointer. Three of five entries go, and the survivors
  // close up in their old order: b keeps 2, c keeps 4.
  RemoveCandidateCode(codes, scores, &n, 'a');
  ASSERT_EQ(n, 2);
  EXPECT_EQ(Codes(codes, n), u"bc");
  EXPECT_EQ(scores[0], 2);
  EXPECT_EQ(scores[1], 4);
}

TEST(FilterCandidatesByCharset, KeepsTheAllowedClasses) {
  struct Case {
    int charset;
    std::u16string kept;
  };
  const std::u16string all = u"中A5-_。a€";
  // The charset is a set of bits. The rows show 2 keeping the Chinese character, 4 the marks, 16
  // the letters, and 12 adding the digit to what 4 keeps. The underscore passes in all six rows.
  const Case kCases[] = {
      {31, all},        {28, u"A5-_。a€"}, {12, u"5-_。€"},
      {4, u"-_。€"},     {2, u"中_"},       {16, u"A_a"},
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> codes(all.begin(), all.end());
    std::vector<int32_t> scores(codes.size());
    // Each score is the index its code had in the full text, so all[scores[i]] gives the code
    // back. Charset 12 must leave the scores 2, 3, 4, 5 and 7; a score left behind by its code
    // fails the comparison below.
    for (size_t i = 0; i < scores.size(); ++i) scores[i] = static_cast<int32_t>(i);
    int n = static_cast<int>(codes.size());
    FilterCandidatesByCharset(codes.data(), scores.data(), &n, c.charset);
    EXPECT_EQ(Codes(codes.data(), n), c.kept) << c.charset;
    for (int i = 0; i < n; ++i) EXPECT_EQ(codes[i], all[scores[i]]) << c.charset;
  }
}

TEST(ExpandConfusableCandidates, AddsLookAlikeReadingsUpToTheCount) {
  struct Case {
    const char* name;
    std::u16string in;
    int cjk;
    std::u16string out;
    std::vector<int32_t> scores;
  };
  // Input scores run 10, 11, 12 and so on. An added reading takes the score of its source, with
  // 200 more for f, 400 more for T and 50 more for the 0 read from Q. The list keeps its length,
  // so insertions push entries off the end, and it is not sorted again: in the second row x
  // follows with 13 after 410.
  const Case kCases[] = {
      {"zero", u"0xy", 0, u"0Oo", {10, 10, 10}},
      {"one, with later l and I dropped", u"1lIxyz", 0, u"lI1fTx", {10, 10, 10, 210, 410, 13}},
      {"count limits the expansion", u"1xy", 0, u"lI1", {10, 10, 10}},
      {"dash with CJK", u"-xyz", 1, u"-一_x", {10, 10, 10, 11}},
      {"dash without CJK", u"-xy", 0, u"-_x", {10, 10, 11}},
      {"Q", u"Qx", 0, u"Q0", {10, 60}},
      {"case pairs", u"CSx", 0, u"CcS", {10, 10, 11}},
      {"others unchanged", u"中AB", 1, u"中AB", {10, 11, 12}},
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> codes(c.in.begin(), c.in.end());
    std::vector<int32_t> scores;
    for (size_t i = 0; i < codes.size(); ++i) scores.push_back(10 + static_cast<int32_t>(i));
    ExpandConfusableCandidates(codes.data(), scores.data(), static_cast<int>(codes.size()), c.cjk);
    EXPECT_EQ(Codes(codes.data(), static_cast<int>(codes.size())), c.out) << c.name;
    EXPECT_EQ(scores, c.scores) << c.name;
  }
}

TEST(ExpandConfusableCandidates, DigitsAndPunctuationLeaveOneWithItsOwnScore) {
  // Charset 12: the letters of the 1 expansion are filtered away again.
  std::u16string in = u"17..x";
  std::vector<uint16_t> codes(in.begin(), in.end());
  std::vector<int32_t> scores = {5, 6, 7, 8, 9};
  // The expansion of the leading 1 fills all five places with l, I, 1, f and T, scored 5, 5, 5,
  // 205 and 405. The 7, both stops and the x fall off the end.
  ExpandConfusableCandidates(codes.data(), scores.data(), 5, 0);
  int n = 5;
  FilterCandidatesByCharset(codes.data(), scores.data(), &n, 12);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(codes[0], '1');
  EXPECT_EQ(scores[0], 5);
}

TEST(FindClassIndices, LatinLinearlyAndCjkWithNeighboursOfTheSameCode) {
  // Latin codes come first and CJK codes follow in ascending order. One code may own several
  // neighbouring classes, here 0x4E01 at 4, 5 and 6.
  const uint16_t table[] = {'-', '0', 'A', 0x4E00, 0x4E01, 0x4E01, 0x4E01, 0x4E02};
  struct Case {
    uint16_t code;
    std::vector<int> indices;
  };
  // For 0x4E01 the middle index 5 is expected first, then the one below and the one above. A code
  // missing from the table gives a count of 0 and therefore an empty list.
  const Case kCases[] = {{'A', {2}}, {'B', {}}, {0x4E00, {3}}, {0x4E01, {5, 4, 6}}, {0x4E03, {}}};
  for (const Case& c : kCases) {
    int out[3];
    const int n = FindClassIndices(table, c.code, 8, out);
    EXPECT_EQ(std::vector<int>(out, out + n), c.indices) << c.code;
  }
}

TEST(ClassQuadraticDistance, ResidualAndTermsOfAClass) {
  testsupport::ClassifierFixture f;
  f.Add(0x4E00, 0, 0);
  CharClassifier* k = f.Build(31);
  uint8_t* r = f.records.data();
  // Sets the eight per-eigenvector constants at offset 512 to 1; they are the 8 x 1 in the
  // expected sum.
  for (int c = 0; c < 8; ++c) {
    const int32_t one = 1;
    std::memcpy(r + 512 + 4 * c, &one, 4);
  }
  const int32_t constant = 2;
  std::memcpy(r + 548, &constant, 4);
  int32_t x[60] = {};
  x[0] = 1;  // R = 16^2 = 256
  FineModel fine = k->fine;
  // (8 x 1 + 2 x 52 + 256 / 1) >> 5
  EXPECT_EQ(ClassQuadraticDistance(&fine, x, 0), (8 + 104 + 256) >> 5);
  // Only class 0 was added, so index 1 lies past the table and yields the marker value instead of
  // a distance.
  EXPECT_EQ(ClassQuadraticDistance(&fine, x, 1), kMissingClassDistance);
  const uint32_t zero = 0;
  // Zeroes eigenvalue 3, which would otherwise be a divisor. The model was copied before this
  // write and must still see it, so the copy refers to the bytes in f.records; they have to stay
  // alive and in place while the model is used.
  std::memcpy(r + 480 + 4 * 3, &zero, 4);
  EXPECT_EQ(ClassQuadraticDistance(&fine, x, 0), kMissingClassDistance);
}

TEST(ClassQuadraticDistance, EnergyBeyondTheResidualGivesNoHugeDistance) {
  // A quantised eigenvector can carry more energy than the residual sum R:
  // Q > R must give a residual of 0, not a wrapped 32-bit difference.
  testsupport::ClassifierFixture f;
  f.Add(0x4E00, 0, 0);
  CharClassifier* k = f.Build(31);
  f.fineCodebook[2] = 1280;  // codeword 1, component 0
  uint8_t* r = f.records.data();
  // One index byte serves a pair of eigenvectors, one for each component of the codeword. Byte 0
  // covers eigenvectors 0 and 1 in dimension 0, and the 1280 stands in component 0, so it acts on
  // eigenvector 0.
  r[0] = 1;  // eigenvector 0, dimension 0: codeword 1
  const int32_t mean0 = 1000;
  std::memcpy(r + 240, &mean0, 4);
  const uint32_t value = 1000000;
  // Eigenvalue 0 divides the energy: 1e8 / 1e6 gives the 100 in the expected value, which the
  // final shift by 5 turns into 3.
  std::memcpy(r + 480, &value, 4);
  int32_t x[60] = {};
  FineModel fine = k->fine;
  // p = (-1000 x 1280) >> 7 = -10000, q = 1e8 > R = 4e6; T = 100 + 7 x 0.
  EXPECT_EQ(ClassQuadraticDistance(&fine, x, 0), 100 >> 5);
}

TEST(ClassQuadraticDistance, ExtremeTableValuesGiveADistance) {
  // Means and codewords at the ends of their range: the squares and products
  // pass 64 bits and must wrap (the sanitizer build reports an overflow).
  testsupport::ClassifierFixture f;
  f.Add(0x4E00, 0, 0);
  CharClassifier* k = f.Build(31);
  f.fineCodebook[2] = INT32_MIN;  // codeword 1, component 0
  uint8_t* r = f.records.data();
  for (int d = 0; d < 60; ++d) {
    r[4 * d] = 1;  // eigenvector 0 is codeword 1 in every dimension
    const int32_t mean = d % 2 == 0 ? INT32_MIN : INT32_MAX;
    std::memcpy(r + 240 + 4 * d, &mean, 4);
  }
  int32_t x[60];
  // Each x has the opposite sign of its mean, which makes the differences largest. For even d, 8x
  // minus the mean is about 9 x 2^31; times the codeword -2^31 that is about 4.1e19 in size, while
  // a signed 64-bit value ends near 9.2e18.
  for (int d = 0; d < 60; ++d) x[d] = d % 2 == 0 ? INT32_MAX : INT32_MIN;
  FineModel fine = k->fine;
  EXPECT_NE(ClassQuadraticDistance(&fine, x, 0), kMissingClassDistance);
}

// The distance as defined: 64-bit sums of which the low 32 bits count.
int32_t WideQuadraticDistance(const uint8_t* r, const std::vector<int32_t>& codebook, const int32_t* x) {
  // Reads a 32-bit word by copying its bytes, so the byte record needs no particular alignment.
  auto word = [&](int offset) {
    int32_t v;
    std::memcpy(&v, r + offset, 4);
    return v;
  };
  uint32_t q = 0, t = 0;
  for (int c = 0; c < 8; ++c) {
    uint64_t acc = 0;
    for (int d = 0; d < 60; ++d) {
      // Means are stored at eight times the scale of x, so x is scaled up before the subtraction.
      // Doing this in 64 bits keeps the difference exact for the extreme rounds.
      const int64_t centred = 8 * static_cast<int64_t>(x[d]) - word(240 + 4 * d);
      // Each dimension has four index bytes, and each byte selects a codeword for two
      // eigenvectors. For c = 5 and d = 3 the index is byte 14 (4 x 3 + 2), and component 1 of
      // that codeword is used.
      const int64_t e = codebook[r[4 * d + c / 2] * 2 + c % 2];
      acc += static_cast<uint64_t>(centred) * static_cast<uint64_t>(e);
    }
    // The sum is cut to its low 32 bits first and shifted with its sign afterwards. Shifting the
    // 64-bit sum first would bring higher bits into p and give another result.
    const int32_t p = static_cast<int32_t>(static_cast<uint32_t>(acc)) >> 7;
    const uint32_t pp = static_cast<uint32_t>(p) * static_cast<uint32_t>(p);
    q += pp;
    // The eigenvalue divides as an unsigned number, so a negative word acts as a large divisor. A
    // zero would be a division by zero here, so callers must not store one.
    t += pp / static_cast<uint32_t>(word(480 + 4 * c)) + static_cast<uint32_t>(word(512 + 4 * c));
  }
  uint32_t rr = 0;
  for (int d = 0; d < 60; ++d) {
    // This is twice the centred value used above, so R is four times the sum of squares. With x =
    // 1 and a mean of 0 it adds 16 x 16 = 256. The unsigned product wraps instead of overflowing.
    const uint64_t v = static_cast<uint64_t>(16 * static_cast<int64_t>(x[d]) - 2 * static_cast<int64_t>(word(240 + 4 * d)));
    rr += static_cast<uint32_t>(v * v);
  }
  // Both sums have already wrapped to 32 bits, and they are compared in that form. When Q is not
  // smaller, the residual is 0 instead of a difference near 2^32.
  const uint32_t residual = rr > q ? rr - q : 0;
  const uint32_t divisor = static_cast<uint32_t>(word(544));
  const uint32_t total = t + static_cast<uint32_t>(word(548)) * 52u + (divisor == 0 ? 0 : residual / divisor);
  // The shift works on an unsigned total, so the result is at most 134,217,727 and the cast cannot
  // turn it negative.
  return static_cast<int32_t>(total >> 5);
}

TEST(ClassQuadraticDistance, MatchesTheDefinitionOnRandomTables) {
  std::mt19937 rng(5);
  testsupport::ClassifierFixture f;
  f.Add(0x4E00, 0, 0);
  CharClassifier* k = f.Build(31);
  for (int round = 0; round < 50; ++round) {
    // Every fifth round draws full 32-bit values to force wrapping; the other rounds stay within
    // [-span, span).
    const bool extreme = round % 5 == 0;
    auto value = [&](int32_t span) {
      return extreme ? static_cast<int32_t>(rng()) : static_cast<int32_t>(rng() % (2 * span)) - span;
    };
    for (int32_t& c : f.fineCodebook) c = value(3000);
    uint8_t* r = f.records.data();
    for (int i = 0; i < 240; ++i) r[i] = static_cast<uint8_t>(rng());
    // Fills the 78 words from offset 240 on: 60 means, 8 eigenvalues at 480, 8 constants at 512,
    // then the residual divisor at 544 and the last constant at 548.
    for (int i = 0; i < 60 + 8 + 8 + 2; ++i) {
      int32_t v = value(i < 60 ? 4000 : 100000);
      // A zero eigenvalue would make the tested function report a missing class and the reference
      // divide by zero.
      if (i >= 60 && i < 68 && v == 0) v = 1;  // eigenvalues are never 0 here
      std::memcpy(r + 240 + 4 * i, &v, 4);
    }
    int32_t x[60];
    for (int32_t& v : x) v = value(500);
    FineModel fine = k->fine;
    ASSERT_EQ(ClassQuadraticDistance(&fine, x, 0), WideQuadraticDistance(r, f.fineCodebook, x)) << round;
  }
}

TEST(FineMatchCandidates, ScoresTheFirstHundredAndSortsThem) {
  testsupport::ClassifierFixture f;
  // The third argument becomes the fine distance of the class: class i gets 200 - i, so the best
  // distances belong to the end of the list.
  for (int i = 0; i < 150; ++i) f.Add(static_cast<uint16_t>(0x4E00 + i), 0, 200 - i);
  CharClassifier* k = f.Build(31);
  std::vector<uint16_t> codes(f.codes);
  std::vector<int32_t> scores(150, 0);
  int n = 150;
  int16_t projected[60] = {};
  FineModel fine = k->fine;
  ASSERT_EQ(FineMatchCandidates(&fine, projected, scores.data(), codes.data(), &n), 1);
  // Only the first hundred entries are scored, although classes 100 to 149 would have smaller
  // distances (100 down to 51). Class 99 therefore wins with 101, and class 0 comes last with 200.
  // No rank is added at this stage, or the last score would be 299.
  EXPECT_EQ(n, 100);
  EXPECT_EQ(codes[0], 0x4E00 + 99);
  EXPECT_EQ(scores[0], 101);
  EXPECT_EQ(codes[99], 0x4E00);
  EXPECT_EQ(scores[99], 200);
}

TEST(FineMatchCandidates, UnusableModelLeavesTheList) {
  testsupport::ClassifierFixture f;
  f.Add(0x4E00, 0, 5);
  f.Add(0x4E01, 0, 1);
  // With false as second argument the fine model is unusable. Scoring would have put 0x4E01 first,
  // with distance 1 against 5, so an unchanged order shows that the list was not touched.
  CharClassifier* k = f.Build(31, false);
  uint16_t codes[] = {0x4E00, 0x4E01};
  int32_t scores[] = {7, 9};
  int n = 2;
  int16_t projected[60] = {};
  FineModel fine = k->fine;
  EXPECT_EQ(FineMatchCandidates(&fine, projected, scores, codes, &n), -1);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(codes[0], 0x4E00);
  EXPECT_EQ(scores[0], 7);
}

TEST(PreselectByClusters, StopsAtTheCandidateArrays) {
  // 2,000 classes in one cluster: the pre-selection keeps the first 1,600.
  testsupport::ClassifierFixture f;
  for (int i = 0; i < 2000; ++i) f.Add(static_cast<uint16_t>(0x4E00 + i), i % 200, 0);
  CharClassifier* k = f.Build(31);
  // Eight extra entries behind the limit act as guards. They start at 0, a code no class here has,
  // so a write just past the limit shows.
  std::vector<uint16_t> codes(kMaxFeatureCandidates + 8, 0);
  std::vector<int32_t> scores(kMaxFeatureCandidates + 8, -1);
  int16_t projected[60] = {};
  int n = -1;
  EXPECT_EQ(PreselectByClusters(projected, 60, k, codes.data(), scores.data(), &n, 31), kMaxFeatureCandidates);
  EXPECT_EQ(n, kMaxFeatureCandidates);
  EXPECT_TRUE(std::is_sorted(scores.begin(), scores.begin() + n));
  EXPECT_EQ(scores[0], 0);
  EXPECT_EQ(codes[kMaxFeatureCandidates], 0);  // nothing written past the arrays
}

TEST(PreselectByClusters, TakesNearestClustersUntilTheyHold1500Classes) {
  testsupport::ClassifierFixture f;
  // The second argument picks the codeword of the class mean and so the coarse distance, which
  // here grows with the class number.
  for (int i = 0; i < 4; ++i) f.Add(static_cast<uint16_t>(0x4E00 + i), i, 0);
  CharClassifier* k = f.Build(31);
  // Two clusters: classes 0 and 1 in a far cluster, 2 and 3 in a near one. Both
  // are taken (4 classes are fewer than 1,500), the classes sorted by distance.
  f.clusterCodes.assign(60, 0);
  for (int i = 0; i < 30; ++i) f.clusterCodes[i] = 100;
  f.classCluster = {0, 0, 1, 1};
  f.clusterSizes = {2, 2};
  k->clusterCount = 2;
  // The vectors were given new contents and may have moved, so the classifier must get their
  // addresses again before it is used.
  k->clusterCodes = f.clusterCodes.data();
  k->classCluster = f.classCluster.data();
  k->clusterSizes = f.clusterSizes.data();
  uint16_t codes[kMaxFeatureCandidates];
  int32_t scores[kMaxFeatureCandidates];
  int16_t projected[60] = {};
  int n = 0;
  ASSERT_EQ(PreselectByClusters(projected, 60, k, codes, scores, &n, 31), 4);
  // Classes 0 and 1 lead although their cluster is the farther one: the final order follows the
  // distance of each class, not the order in which clusters are taken.
  EXPECT_EQ(Codes(codes, 4), u"\u4E00\u4E01\u4E02\u4E03");
  // Only Latin allowed: the CJK classes are filtered away.
  EXPECT_EQ(PreselectByClusters(projected, 60, k, codes, scores, &n, 28), 0);
}

TEST(PreselectByClusters, ClusterListsGiveTheCandidatesOfTheClassScan) {
  // Random clusters and class means: the same candidates, scores and order with
  // the classes listed per cluster as with every class's cluster read, the
  // 1,600-candidate limit and the charset filter included.
  struct Case {
    int classes, clusters, charset;
  };
  // The sizes reach different limits. 40 classes are all taken. 3,000 classes in 7 clusters are
  // about 429 each, so three clusters hold fewer than 1,500 and a fourth usually passes 1,600. One
  // cluster of 2,500 passes the limit alone, and charset 28 adds the filter.
  const Case cases[] = {{40, 6, 31}, {900, 30, 31}, {3000, 40, 31}, {3000, 7, 31}, {3000, 40, 28}, {2500, 1, 31}};
  std::mt19937 rng(23);
  for (const Case& c : cases) {
    testsupport::ClassifierFixture f;
    for (int i = 0; i < c.classes; ++i) {
      // Every fifth class gets a Latin letter, so charset 28 still has something to keep. Codes
      // repeat and are not in order, which the comparison allows since both runs use the same
      // table.
      f.Add(static_cast<uint16_t>(i % 5 == 0 ? 'A' + i % 26 : 0x4E00 + i), static_cast<int>(rng() % 256), 0);
    }
    CharClassifier* k = f.Build(31);
    for (uint8_t& m : f.classMeanCodes) m = static_cast<uint8_t>(rng());
    f.clusterCodes.resize(static_cast<size_t>(c.clusters) * 30);
    for (uint8_t& m : f.clusterCodes) m = static_cast<uint8_t>(rng());
    f.clusterSizes.assign(c.clusters, 0);
    for (uint16_t& v : f.classCluster) {
      v = static_cast<uint16_t>(rng() % c.clusters);
      // The sizes are counted along with the assignment, because they must agree with
      // classCluster.
      ++f.clusterSizes[v];
    }
    k->clusterCount = c.clusters;
    k->clusterCodes = f.clusterCodes.data();
    k->classMeanCodes = f.classMeanCodes.data();
    k->classCluster = f.classCluster.data();
    k->clusterSizes = f.clusterSizes.data();
    int16_t projected[60];
    for (int16_t& v : projected) v = static_cast<int16_t>(static_cast<int>(rng() % 4000) - 2000);

    std::vector<uint16_t> scanCodes(kMaxFeatureCandidates), listCodes(kMaxFeatureCandidates);
    std::vector<int32_t> scanScores(kMaxFeatureCandidates), listScores(kMaxFeatureCandidates);
    int scanCount = 0, listCount = 0;
    // This run comes before the class lists are attached, so it is the reference. Attaching them
    // first would leave nothing to compare with.
    PreselectByClusters(projected, 60, k, scanCodes.data(), scanScores.data(), &scanCount, c.charset);
    // One entry more than there are clusters: the last one marks the end of the last cluster.
    std::vector<int32_t> start(c.clusters + 1);
    std::vector<uint16_t> classes(c.classes);
    ASSERT_EQ(ListClassesByCluster(k, start.data(), classes.data()), 1);
    // The classifier now points into these two vectors, so they must live until the second run is
    // over.
    k->clusterClassStart = start.data();
    k->clusterClasses = classes.data();
    PreselectByClusters(projected, 60, k, listCodes.data(), listScores.data(), &listCount, c.charset);
    EXPECT_GT(scanCount, 0) << c.classes;
    ASSERT_EQ(listCount, scanCount) << c.classes << " in " << c.clusters;
    EXPECT_EQ(Codes(listCodes.data(), listCount), Codes(scanCodes.data(), scanCount)) << c.classes;
    EXPECT_TRUE(std::equal(listScores.begin(), listScores.begin() + listCount, scanScores.begin())) << c.classes;
  }
}

TEST(ListClassesByCluster, GroupsClassesAscendingAndRefusesAClusterOutOfRange) {
  testsupport::ClassifierFixture f;
  for (int i = 0; i < 6; ++i) f.Add(static_cast<uint16_t>(0x4E00 + i), 0, 0);
  CharClassifier* k = f.Build(31);
  f.classCluster = {2, 0, 2, 1, 0, 2};
  k->classCluster = f.classCluster.data();
  k->clusterCount = 3;
  int32_t start[4];
  uint16_t classes[6];
  ASSERT_EQ(ListClassesByCluster(k, start, classes), 1);
  // Cluster c owns the entries from start[c] up to, but not including, start[c + 1]. Cluster 0
  // holds classes 1 and 4, cluster 1 class 3, cluster 2 classes 0, 2 and 5.
  EXPECT_EQ(std::vector<int32_t>(start, start + 4), (std::vector<int32_t>{0, 2, 3, 6}));
  EXPECT_EQ(std::vector<uint16_t>(classes, classes + 6), (std::vector<uint16_t>{1, 4, 3, 0, 2, 5}));
  // Three classes still name cluster 2, which is out of range with only two clusters, so the
  // listing reports 0.
  k->clusterCount = 2;
  EXPECT_EQ(ListClassesByCluster(k, start, classes), 0);
}

TEST(ProjectFeatures, RowSumsKeepTheLowThirtyTwoBitsOfTheWideSum) {
  // Features and weights over the whole int16 range: the row sums pass 32 bits.
  std::mt19937 rng(7);
  testsupport::ClassifierFixture f;
  f.Add(0x4E00, 0, 0);
  CharClassifier* k = f.Build(31);
  for (int16_t& w : f.projection) w = static_cast<int16_t>(rng());
  int16_t features[404];
  for (int16_t& v : features) v = static_cast<int16_t>(rng());
  int16_t expected[60];
  // The expected values must be computed before the call, because ProjectFeatures overwrites its
  // input: 60 results at the front, zeros behind them.
  for (int j = 0; j < 60; ++j) {
    int64_t sum = 0;
    for (int i = 0; i < 404; ++i) sum += static_cast<int64_t>(features[i]) * f.projection[j * 404 + i];
    // Two products of -32768 x -32768 already add up to 2^31 and pass a signed 32-bit sum. The low
    // 32 bits are kept, shifted right by 4 with their sign, and then cut to 16 bits.
    expected[j] = static_cast<int16_t>(static_cast<int32_t>(sum) >> 4);
  }
  ASSERT_EQ(ProjectFeatures(features, k, 404), 60);
  for (int j = 0; j < 60; ++j) EXPECT_EQ(features[j], expected[j]) << j;
  for (int i = 60; i < 404; ++i) EXPECT_EQ(features[i], 0) << i;
}

TEST(PreselectByClusters, ClassScoresAreSaturatedSumsOfSquaredDistances) {
  // Tables whose distances fit 32 bits, and tables whose distances pass them
  // (the sums are then limited to INT32_MAX): each class scores the sum over
  // the 30 subspaces of the squared distance to its mean's codeword.
  struct Case {
    int scaleShift;
    int codeSpan;   // codewords in [-span, span)
    int scaleMax;   // scales in [1, max]
    int xSpan;      // projected values in [-span, span)
  };
  // In the first row a difference is at most 5,148, and 60 squares stay near 1.59e9, inside 32
  // bits. In the second, one subspace still fits (2 x 31,999^2 is about 2.05e9) but the sum of 30
  // need not. In the third a single subspace can pass the limit. The last uses full ranges without
  // a shift.
  const Case cases[] = {{10, 2000, 1100, 3000}, {10, 16000, 1024, 16000}, {10, 16000, 2047, 16000}, {0, 32768, 65535, 32768}};
  std::mt19937 rng(11);
  for (const Case& c : cases) {
    testsupport::ClassifierFixture f;
    // Class i uses codeword i for its mean in all 30 subspaces, so the expected score below needs
    // a single codeword index j.
    for (int i = 0; i < 256; ++i) f.Add(static_cast<uint16_t>(0x4E00 + i), i, 0);
    CharClassifier* k = f.Build(31);
    k->scaleShift = c.scaleShift;
    for (int16_t& v : f.coarseCodebook) v = static_cast<int16_t>(static_cast<int>(rng() % (2 * c.codeSpan)) - c.codeSpan);
    for (uint16_t& v : f.coarseScale) v = static_cast<uint16_t>(1 + rng() % c.scaleMax);
    int16_t projected[60];
    for (int16_t& v : projected) v = static_cast<int16_t>(static_cast<int>(rng() % (2 * c.xSpan)) - c.xSpan);
    std::map<uint16_t, int32_t> expected;
    for (int j = 0; j < 256; ++j) {
      int64_t total = 0;
      for (int i = 0; i < 30; ++i) {
        int64_t s = 0;
        for (int d = 2 * i; d < 2 * i + 2; ++d) {
          // The product fits 32 bits even at the extremes: -32768 x 65535 is -2,147,450,880.
          const int32_t centre = (f.coarseCodebook[2 * j + d - 2 * i] * static_cast<int32_t>(f.coarseScale[d])) >> c.scaleShift;
          const int64_t diff = static_cast<int64_t>(projected[d]) - centre;
          // The largest difference is 2,147,483,647, and two such squares stay just below 2^63, so
          // the 64-bit sum cannot overflow before it is limited.
          s += diff * diff;
        }
        total += std::min<int64_t>(s, INT32_MAX);
      }
      // Keyed by code, because the results come back sorted by score and no longer in class order.
      expected[static_cast<uint16_t>(0x4E00 + j)] = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    }
    uint16_t codes[kMaxFeatureCandidates];
    int32_t scores[kMaxFeatureCandidates];
    int n = 0;
    ASSERT_EQ(PreselectByClusters(projected, 60, k, codes, scores, &n, 31), 256) << c.scaleShift;
    EXPECT_TRUE(std::is_sorted(scores, scores + n));
    for (int q = 0; q < n; ++q) EXPECT_EQ(scores[q], expected[codes[q]]) << c.codeSpan << " " << codes[q];
  }
}

TEST(ClassifyCharImage, LatinCharsetScoresTheFixedListAndNeverCjk) {
  testsupport::ClassifierFixture f;
  for (const char* p = kFixedClasses; *p; ++p) f.Add(static_cast<uint16_t>(*p), 0, 0);
  f.Add(0x4E00, 0, 0);
  // Without a fine model and with all coarse distances equal, a score is just the position in the
  // list plus any offset from the expansion.
  CharClassifier* k = f.Build(28, false);
  std::vector<uint8_t> px = BlankBlock(10, 10);
  uint16_t codes[60];
  int32_t scores[60];
  const int n = ClassifyCharImage(k, px.data(), 10, 10, codes, scores, 60);
  ASSERT_EQ(n, 60);
  const std::u16string got = Codes(codes, n);
  EXPECT_EQ(got.find(u'中'), std::u16string::npos);
  EXPECT_EQ(got.find(u'\u4E00'), std::u16string::npos);
  // O and o are no classes: they come only from the expansion of 0.
  EXPECT_NE(got.find(u"0Oo"), std::u16string::npos);
  EXPECT_EQ(std::count(got.begin(), got.end(), u'O'), 1);
  // Equal distances ranked by position; f and T of the expansion of 1 lie 200
  // and 400 further off.
  EXPECT_EQ(got.substr(14, 8), u"0OolI1fT");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(scores[i], i);
  EXPECT_EQ(scores[20], 200 + 20);
  EXPECT_EQ(scores[21], 400 + 21);
}

TEST(ClassifyCharImage, DigitCharsetScoresTheFirst23Classes) {
  testsupport::ClassifierFixture f;
  for (const char* p = kFixedClasses; *p; ++p) f.Add(static_cast<uint16_t>(*p), 0, 0);
  CharClassifier* k = f.Build(12, false);
  std::vector<uint8_t> px = BlankBlock(10, 10);
  uint16_t codes[40];
  int32_t scores[40];
  const int n = ClassifyCharImage(k, px.data(), 10, 10, codes, scores, 40);
  // The expansions of -, 0 and 1 push 3 .. 9 out of the 23 entries; the
  // letters among them are filtered away again.
  EXPECT_EQ(Codes(codes, n), u"!#$%&()*+,-_./012");
}

TEST(ClassifyCharImage, DashUnderAllCharsetsGivesThreeReadingsInRankOrder) {
  testsupport::ClassifierFixture f;
  f.Add('-', 0, 0);
  f.Add('x', 3, 0);
  f.Add('y', 4, 0);
  CharClassifier* k = f.Build(31, false);
  std::vector<uint8_t> px = BlankBlock(12, 4);
  uint16_t codes[10];
  int32_t scores[10];
  const int n = ClassifyCharImage(k, px.data(), 4, 12, codes, scores, 10);
  // Three classes went in and three candidates come out: the added readings take the places of x
  // and y, so the list does not grow.
  ASSERT_EQ(n, 3);
  EXPECT_EQ(Codes(codes, n), u"-一_");
  EXPECT_EQ(scores[0], 0);
  EXPECT_EQ(scores[1], 1);
  EXPECT_EQ(scores[2], 2);
}

TEST(ClassifyCharImage, KeepsAddressCharactersBeyondTheRequestedCount) {
  // Pre-selection order 他 你 路 好 市; fine distances 10 20 5 1 30. With two
  // candidates asked for, 路 and 市 (address characters) stay for the fine
  // scoring, 好 does not.
  testsupport::ClassifierFixture f;
  // Classes are added by ascending code. The second argument sets the pre-selection rank and the
  // third the fine distance.
  f.Add(u'他', 0, 10);
  f.Add(u'你', 1, 20);
  f.Add(u'好', 3, 1);
  f.Add(u'市', 4, 30);
  f.Add(u'路', 2, 5);
  CharClassifier* k = f.Build(kCharsetCjk);
  std::vector<uint8_t> px = BlankBlock(10, 10);
  uint16_t codes[2];
  int32_t scores[2];
  ASSERT_EQ(ClassifyCharImage(k, px.data(), 10, 10, codes, scores, 2), 2);
  EXPECT_EQ(Codes(codes, 2), u"路他");
  // The final score is the fine distance plus the rank: 5 + 0 for the first and 10 + 1 for the
  // second. With its fine distance of 1, 好 would have come first had it been kept.
  EXPECT_EQ(scores[0], 5);
  EXPECT_EQ(scores[1], 11);
}

TEST(ClassifyCharImage, MissingArgumentsGiveNoCandidates) {
  testsupport::ClassifierFixture f;
  f.Add(u'中', 0, 10);
  CharClassifier* k = f.Build(31);
  std::vector<uint8_t> px = BlankBlock(4, 4);
  uint16_t codes[4];
  int32_t scores[4];
  // Each call spoils one argument of an otherwise valid set: the classifier, the pixels, one image
  // dimension, then the room for results.
  EXPECT_EQ(ClassifyCharImage(nullptr, px.data(), 4, 4, codes, scores, 4), 0);
  EXPECT_EQ(ClassifyCharImage(k, nullptr, 4, 4, codes, scores, 4), 0);
  EXPECT_EQ(ClassifyCharImage(k, px.data(), 0, 4, codes, scores, 4), 0);
  EXPECT_EQ(ClassifyCharImage(k, px.data(), 4, 4, codes, scores, 0), 0);
}

}  // namespace
}  // namespace engine
