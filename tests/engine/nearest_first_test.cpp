#include "engine/recognition/nearest_first.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/recognition/feature_classifier.h"

namespace engine {
namespace {

struct Keyed {
  std::vector<int32_t> keys;
  std::vector<uint16_t> labels;
};

// n keys drawn from range values (small ranges give many ties), labelled by
// their original position.
Keyed RandomKeys(std::mt19937* rng, int n, int range) {
  Keyed k;
  std::uniform_int_distribution<int32_t> value(0, range - 1);
  for (int i = 0; i < n; ++i) {
    k.keys.push_back(value(*rng));
    k.labels.push_back(static_cast<uint16_t>(i));
  }
  return k;
}

TEST(PartialScoreSort, LeadingPositionsAndCompletionMatchTheFullSortTiesIncluded) {
  std::mt19937 rng(7);
  const struct {
    int n, range, limit;
  } kCases[] = {{1500, 40, 510}, {1500, 100000, 510}, {800, 3, 10}, {64, 5, 1}, {300, 50, 299}, {20, 4, 40}};
  for (const auto& c : kCases) {
    Keyed full = RandomKeys(&rng, c.n, c.range);
    Keyed part = full;
    SortScoresWithLabels(full.keys.data(), full.labels.data(), 0, c.n - 1);
    DeferredRanges deferred;
    PartialScoreSort(part.keys.data(), part.labels.data(), 0, c.n - 1, c.limit, &deferred);
    const int sorted = SortDeferredBelow(part.keys.data(), part.labels.data(), c.limit, c.n - 1, &deferred);
    ASSERT_GE(sorted, std::min(c.limit, c.n));
    for (int i = 0; i < sorted; ++i) {
      ASSERT_EQ(part.labels[i], full.labels[i]) << "n " << c.n << " range " << c.range << " at " << i;
    }
    // Completing the deferred ranges in steps gives the full sort's bytes.
    for (int end = sorted; end <= c.n - 1;) {
      end = SortDeferredBelow(part.keys.data(), part.labels.data(), end + 1, c.n - 1, &deferred);
    }
    EXPECT_EQ(part.keys, full.keys);
    EXPECT_EQ(part.labels, full.labels);
    EXPECT_EQ(deferred.count, 0);
  }
}

// The walk that TakeNearestClusters stands for: sort, then take until target.
std::vector<uint8_t> WalkNearest(std::vector<int32_t> distance, const std::vector<uint16_t>& sizes, int target) {
  const int n = static_cast<int>(distance.size());
  std::vector<uint16_t> index(n);
  for (int v = 0; v < n; ++v) index[v] = static_cast<uint16_t>(v);
  SortScoresWithLabels(distance.data(), index.data(), 0, n - 1);
  std::vector<uint8_t> taken(n, 0);
  int total = 0;
  for (int k = 0; k < n; ++k) {
    taken[index[k]] = 1;
    total += sizes[index[k]];
    if (total >= target) break;
  }
  return taken;
}

TEST(TakeNearestClusters, TakesWhatTheSortedWalkTakesOrDeclinesATieAtTheBoundary) {
  std::mt19937 rng(11);
  int declined = 0, agreed = 0;
  for (int round = 0; round < 300; ++round) {
    const int n = 1 + static_cast<int>(rng() % 900);
    const int range = round % 3 == 0 ? 50 : 1 << 30;
    std::vector<int32_t> distance(n);
    std::vector<uint16_t> sizes(n);
    for (int v = 0; v < n; ++v) {
      distance[v] = static_cast<int32_t>(rng() % range);
      sizes[v] = static_cast<uint16_t>(rng() % 6);  // some clusters are empty
    }
    const int target = round % 5 == 0 ? 5000 : 1500;  // sometimes more than all hold
    std::vector<uint8_t> taken(n, 7);
    if (!TakeNearestClusters(distance.data(), sizes.data(), n, target, taken.data())) {
      ++declined;
      continue;
    }
    ++agreed;
    ASSERT_EQ(taken, WalkNearest(distance, sizes, target)) << "round " << round;
  }
  EXPECT_GT(agreed, 150);
  EXPECT_GT(declined, 0);  // the many-ties rounds reach the boundary case
}

TEST(TakeNearestClusters, ExtremeDistancesAndTiesBelowTheBoundary) {
  // Equal distances before the boundary are all taken; INT32_MAX and negative
  // values stay in their buckets.
  const std::vector<int32_t> distance = {INT32_MAX, 5, 5, -7, 9, INT32_MAX - 1};
  const std::vector<uint16_t> sizes = {1, 1, 1, 1, 1, 1};
  std::vector<uint8_t> taken(distance.size());
  ASSERT_TRUE(TakeNearestClusters(distance.data(), sizes.data(), 6, 4, taken.data()));
  EXPECT_EQ(taken, (std::vector<uint8_t>{0, 1, 1, 1, 1, 0}));
  EXPECT_FALSE(TakeNearestClusters(distance.data(), sizes.data(), 6, 2, taken.data()));  // 5 and 5
}

TEST(TakeNearestClusters, NoClustersOrNoTarget) {
  // No cluster: nothing is read or marked, whatever the target. A target of
  // 0 takes the nearest cluster alone, as the walk does.
  uint8_t untouched = 7;
  for (int target : {-1, 0, 4}) EXPECT_TRUE(TakeNearestClusters(nullptr, nullptr, 0, target, &untouched)) << target;
  EXPECT_EQ(untouched, 7);
  const std::vector<int32_t> distance = {9, 3, 6};
  const std::vector<uint16_t> sizes = {1, 1, 1};
  std::vector<uint8_t> taken(3);
  ASSERT_TRUE(TakeNearestClusters(distance.data(), sizes.data(), 3, 0, taken.data()));
  EXPECT_EQ(taken, WalkNearest(distance, sizes, 0));
  EXPECT_EQ(taken, (std::vector<uint8_t>{0, 1, 0}));
}

}  // namespace
}  // namespace engine
