// Vector quantisation helpers of the classifier trainer: k-means of 2-D
// points (the shared codebooks) and capacity-limited clustering of class means.
#pragma once

#include <cstdint>
#include <vector>

namespace modelgen {

// k-means of n 2-D points (xy interleaved) into k centres (xy interleaved):
// k-means++ seeding on a seeded subsample, Lloyd iterations on it. Fewer
// distinct points than k leave the extra centres on repeated points.
std::vector<double> KMeans2D(const std::vector<double>& points, int k, int iterations, uint64_t seed);

// Index of the centre nearest to (x, y).
int NearestCentre2D(const std::vector<double>& centres, double x, double y);

// Clusters `count` points of `dims` doubles into at most `clusters` groups of
// at most `capacity` members each. quantise(centre) maps a centre to the
// point the search will really compare with (it may change it in place).
// Returns the cluster of each point; *centres receives clusters x dims.
std::vector<int> CapacityClusters(const std::vector<double>& points, int count, int dims, int clusters,
                                  int capacity, int iterations, uint64_t seed,
                                  void (*quantise)(double* centre, const void* context),
                                  const void* context, std::vector<double>* centres);

}  // namespace modelgen
