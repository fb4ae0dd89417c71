// Nearest-first choices of the feature classifier's pre-selection, made with
// less work than a full sort but with exactly the result of one:
//
//   PartialScoreSort     the first positions of SortScoresWithLabels' order,
//                        the rest sorted later and only when asked for
//   TakeNearestClusters  the clusters a nearest-first walk would take
//
// SortScoresWithLabels leaves equal keys in an order that depends on the whole
// array, so a different sort would change which of two equal candidates comes
// first. These helpers run the same partitions on the same data and only skip
// or postpone work whose outcome nobody reads.
#pragma once

#include <cstdint>

namespace engine {

// Ranges of one partial sort not yet sorted; they lie at or after its limit,
// in no particular order.
struct DeferredRanges {
  static constexpr int kCapacity = 64;
  int first[kCapacity];
  int last[kCapacity];
  int count = 0;
};

// Sorts keys[first .. last] with labels like SortScoresWithLabels, except that
// parts lying wholly at or after position limit are left unsorted and listed
// in deferred. Positions below limit then hold what the full sort puts there;
// SortDeferredBelow completes the order further.
void PartialScoreSort(int32_t* keys, uint16_t* labels, int first, int last, int limit,
                      DeferredRanges* deferred);

// Sorts every deferred range that starts below position end (which may reach
// beyond end); afterwards positions below end hold what the full sort puts
// there. Returns the first position still unsorted (or last + 1 when none is):
// every position before it is in its final place.
int SortDeferredBelow(int32_t* keys, uint16_t* labels, int end, int last, DeferredRanges* deferred);

// Marks in taken (clusters entries, cleared first) the clusters that walking
// them nearest first takes until their sizes reach target (all of them when
// they never do). Returns false, with taken unspecified, when the boundary
// falls among clusters of equal distance: then only the sorted order can tell
// which of them come first.
bool TakeNearestClusters(const int32_t* distance, const uint16_t* sizes, int clusters, int target,
                         uint8_t* taken);

}  // namespace engine
