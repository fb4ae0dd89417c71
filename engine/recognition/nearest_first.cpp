// nearest_first.cpp: partial sorts and the cluster walk of the pre-selection.
//
//   PartialScoreSort, SortDeferredBelow   the sort of SortScoresWithLabels,
//                                         postponing what lies past a limit
//   TakeNearestClusters                   the clusters of a nearest-first walk
//                                         by a distance threshold

#include "engine/recognition/nearest_first.h"

#include <algorithm>
#include <cstring>

#include "engine/recognition/feature_classifier.h"

namespace engine {

namespace {

void Defer(int32_t* keys, uint16_t* labels, int first, int last, DeferredRanges* deferred) {
  if (first >= last) return;  // one position or none: already in place
  if (deferred == nullptr || deferred->count == DeferredRanges::kCapacity) {
    SortScoresWithLabels(keys, labels, first, last);
    return;
  }
  deferred->first[deferred->count] = first;
  deferred->last[deferred->count] = last;
  ++deferred->count;
}

}  // namespace

/*
 * PartialScoreSort
 *   keys, labels   the arrays; labels move with their keys
 *   first, last    inclusive range
 *   limit          positions from here on may stay unsorted
 *   deferred       receives the ranges left unsorted (null: none are left)
 * Notes:
 *   1. The partitions are SortScoresWithLabels' own (the middle key, the right
 *      part first); a part that starts at or after limit is set aside instead
 *      of sorted. Parts are disjoint, so sorting one later gives the same bytes
 *      as sorting it at once.
 */
void PartialScoreSort(int32_t* keys, uint16_t* labels, int first, int last, int limit,
                      DeferredRanges* deferred) {
  if (keys == nullptr || labels == nullptr) return;
  if (first >= limit) {
    Defer(keys, labels, first, last, deferred);
    return;
  }
  while (first < last) {
    const int32_t pivot = keys[first + (last - first) / 2];
    int i = first, j = last;
    while (i <= j) {
      while (keys[i] < pivot) ++i;
      while (keys[j] > pivot) --j;
      if (i <= j) {
        std::swap(keys[i], keys[j]);
        std::swap(labels[i], labels[j]);
        ++i;
        --j;
      }
    }
    if (i < last) {
      if (i >= limit) {
        Defer(keys, labels, i, last, deferred);
      } else {
        PartialScoreSort(keys, labels, i, last, limit, deferred);
      }
    }
    last = j;
  }
}

/*
 * SortDeferredBelow
 *   keys, labels   the arrays of the partial sort
 *   end            positions below it are wanted in order
 *   last           the last position of the partial sort
 *   deferred       its ranges; those sorted here are removed
 * Returns the first position not yet in its final place, last + 1 when all are.
 */
int SortDeferredBelow(int32_t* keys, uint16_t* labels, int end, int last, DeferredRanges* deferred) {
  int next = last + 1;
  int kept = 0;
  for (int r = 0; r < deferred->count; ++r) {
    const int first = deferred->first[r], rangeLast = deferred->last[r];
    if (first < end) {
      SortScoresWithLabels(keys, labels, first, rangeLast);
      continue;
    }
    deferred->first[kept] = first;
    deferred->last[kept] = rangeLast;
    ++kept;
    next = std::min(next, first);
  }
  deferred->count = kept;
  return next;
}

/*
 * TakeNearestClusters
 *   distance, sizes   per cluster
 *   clusters          their number
 *   target            classes wanted
 *   taken             out: 1 for a taken cluster
 * Returns true when taken is set.
 * Notes:
 *   1. The walk takes clusters in ascending distance and stops at the first
 *      that brings the sum of sizes to target. So it takes every cluster
 *      nearer than the smallest distance D at which the sizes of the clusters
 *      up to D reach target, and of those at D as many as its tie order
 *      allows: all of them when D is held by one cluster alone.
 *   2. D is found through 256 buckets of the distance range, then in order
 *      within its bucket; no full sort.
 */
bool TakeNearestClusters(const int32_t* distance, const uint16_t* sizes, int clusters, int target,
                         uint8_t* taken) {
  if (clusters <= 0) return true;  // nothing to walk or mark
  std::memset(taken, 0, static_cast<size_t>(clusters));
  int64_t all = 0;
  for (int v = 0; v < clusters; ++v) all += sizes[v];
  if (all < target) {
    std::memset(taken, 1, static_cast<size_t>(clusters));
    return true;
  }
  int32_t lo = distance[0], hi = distance[0];
  for (int v = 1; v < clusters; ++v) {
    lo = std::min(lo, distance[v]);
    hi = std::max(hi, distance[v]);
  }
  constexpr int kBuckets = 256;
  const int64_t span = static_cast<int64_t>(hi) - lo + 1;
  auto bucketOf = [&](int32_t d) {
    return static_cast<int>(((static_cast<int64_t>(d) - lo) * kBuckets) / span);
  };
  int64_t bucketSize[kBuckets] = {};
  for (int v = 0; v < clusters; ++v) bucketSize[bucketOf(distance[v])] += sizes[v];
  int64_t before = 0;  // sizes of the buckets nearer than the boundary bucket
  int boundary = 0;
  while (before + bucketSize[boundary] < target) before += bucketSize[boundary++];

  // The boundary bucket's clusters in ascending distance (ties in any order:
  // only their distance and the sum of sizes are read).
  constexpr int kBucketMembers = 1024;
  int32_t inBucket[kBucketMembers];
  int m = 0;
  for (int v = 0; v < clusters; ++v) {
    if (bucketOf(distance[v]) != boundary) continue;
    if (m == kBucketMembers) return false;  // a crowded bucket: let the full sort decide
    inBucket[m++] = v;
  }
  std::sort(inBucket, inBucket + m, [&](int32_t a, int32_t b) { return distance[a] < distance[b]; });
  int k = 0;
  int64_t sum = before;
  int32_t threshold = 0;
  while (k < m) {
    const int32_t d = distance[inBucket[k]];
    int tied = 0;
    while (k < m && distance[inBucket[k]] == d) {
      sum += sizes[inBucket[k]];
      ++k;
      ++tied;
    }
    if (sum >= target) {
      if (tied > 1) return false;
      threshold = d;
      break;
    }
  }
  for (int v = 0; v < clusters; ++v) taken[v] = distance[v] <= threshold ? 1 : 0;
  return true;
}

}  // namespace engine
