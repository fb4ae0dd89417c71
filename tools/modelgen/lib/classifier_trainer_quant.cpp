// Vector quantisation helpers of the classifier trainer.
//
//   KMeans2D, NearestCentre2D   shared 2-D codebooks
//   CapacityClusters            clusters of class means with a member limit

#include "tools/modelgen/lib/classifier_trainer_quant.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <thread>

#include "tools/modelgen/lib/glyph_renderer.h"

namespace modelgen {
namespace {

// Quantises the trainer's vectors by two routes that share k-means++ seeding. The 2-D route runs
// Lloyd rounds over a bounded sample and hands back centres alone, so a caller assigns points
// afterwards with the nearest-centre search. The capacity route alternates a threaded distance
// table, a greedy assignment on one thread and a centre update, passing centres through the
// caller's quantiser before they are compared. Random draws come from one generator per call in a
// fixed sequence and ties go to the lower index, so equal input and seed give equal output
// whatever the number of threads.
double Sq(double v) { return v * v; }

// Picks k seeds by k-means++ among the points (dims each).
std::vector<double> SeedCentres(const std::vector<double>& pts, int n, int dims, int k, GlyphRandom& random) {
  std::vector<double> centres;
  centres.reserve(static_cast<size_t>(k) * dims);
  // Squared distance from each point to its nearest chosen centre. It only ever shrinks, so each
  // round needs to compare points with the newest centre alone.
  std::vector<double> best(n, std::numeric_limits<double>::max());
  // n must be at least 1, since the draw is taken modulo n.
  int first = static_cast<int>(random.Next() % static_cast<uint64_t>(n));
  centres.insert(centres.end(), pts.begin() + static_cast<ptrdiff_t>(first) * dims,
                 pts.begin() + static_cast<ptrdiff_t>(first + 1) * dims);
  for (int c = 1; c < k; ++c) {
    const double* last = &centres[static_cast<size_t>(c - 1) * dims];
    double total = 0;
    for (int i = 0; i < n; ++i) {
      double d = 0;
      for (int j = 0; j < dims; ++j) d += Sq(pts[static_cast<size_t>(i) * dims + j] - last[j]);
      best[i] = std::min(best[i], d);
      total += best[i];
    }
    // Stands when rounding keeps the running sum from passing the target.
    int pick = n - 1;
    if (total > 0) {
      double target = random.Uniform() * total;
      double acc = 0;
      for (int i = 0; i < n; ++i) {
        acc += best[i];
        // Strictly greater, so a point of weight 0, already on a centre, is not drawn here. With
        // weights 0, 1, 3 and a draw of 0.5 the target is 2; the sums run 0, 1, 4 and the third
        // point is picked.
        if (acc > target) {
          pick = i;
          break;
        }
      }
    } else {
      // Every point coincides with a centre already, so a repeat is taken to still return k
      // centres.
      pick = static_cast<int>(random.Next() % static_cast<uint64_t>(n));
    }
    centres.insert(centres.end(), pts.begin() + static_cast<ptrdiff_t>(pick) * dims,
                   pts.begin() + static_cast<ptrdiff_t>(pick + 1) * dims);
  }
  return centres;
}

}  // namespace

int NearestCentre2D(const std::vector<double>& centres, double x, double y) {
  int k = static_cast<int>(centres.size() / 2);
  int best = 0;
  double bestD = std::numeric_limits<double>::max();
  for (int c = 0; c < k; ++c) {
    double d = Sq(centres[2 * c] - x) + Sq(centres[2 * c + 1] - y);
    // The strict comparison gives ties to the lower index; an empty codebook yields 0.
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  return best;
}

std::vector<double> KMeans2D(const std::vector<double>& points, int k, int iterations, uint64_t seed) {
  GlyphRandom random(seed);
  int n = static_cast<int>(points.size() / 2);
  // A seeded subsample keeps the cost bounded.
  const int kMaxSample = 200000;
  std::vector<double> sample;
  if (n > kMaxSample) {
    sample.reserve(2 * kMaxSample);
    for (int i = 0; i < kMaxSample; ++i) {
      // Drawn with replacement, so a point may occur more than once.
      int p = static_cast<int>(random.Next() % static_cast<uint64_t>(n));
      sample.push_back(points[2 * p]);
      sample.push_back(points[2 * p + 1]);
    }
  } else {
    sample = points;
  }
  int m = static_cast<int>(sample.size() / 2);
  // Must come before the seeding, which cannot draw from zero points.
  if (m == 0) return std::vector<double>(2 * k, 0.0);
  // Seeding on at most 20,000 points.
  std::vector<double> seedPts(sample.begin(), sample.begin() + 2 * std::min(m, 20000));
  // Without subsampling the seeds come from the first points in input order, so that order affects
  // the result.
  std::vector<double> centres = SeedCentres(seedPts, static_cast<int>(seedPts.size() / 2), 2, k, random);
  std::vector<double> sum(2 * k);
  std::vector<int> cnt(k);
  for (int it = 0; it < iterations; ++it) {
    std::fill(sum.begin(), sum.end(), 0.0);
    std::fill(cnt.begin(), cnt.end(), 0);
    for (int i = 0; i < m; ++i) {
      int c = NearestCentre2D(centres, sample[2 * i], sample[2 * i + 1]);
      sum[2 * c] += sample[2 * i];
      sum[2 * c + 1] += sample[2 * i + 1];
      ++cnt[c];
    }
    for (int c = 0; c < k; ++c) {
      // A centre without members stays put, which also avoids dividing by zero. Of two equal
      // centres the later one always ends up here, as ties go to the lower index.
      if (cnt[c] == 0) continue;
      centres[2 * c] = sum[2 * c] / cnt[c];
      centres[2 * c + 1] = sum[2 * c + 1] / cnt[c];
    }
  }
  return centres;
}

std::vector<int> CapacityClusters(const std::vector<double>& points, int count, int dims, int clusters,
                                  int capacity, int iterations, uint64_t seed,
                                  void (*quantise)(double* centre, const void* context),
                                  const void* context, std::vector<double>* centresOut) {
  GlyphRandom random(seed);
  // With 300 points and 800 clusters asked for, 300 remain, so take the real number from the size
  // of the returned centres. The clamped number times capacity must reach count, or some points
  // find no room and keep their previous cluster.
  clusters = std::max(1, std::min(clusters, count));
  std::vector<double> centres = SeedCentres(points, count, dims, clusters, random);
  for (int c = 0; c < clusters; ++c) quantise(&centres[static_cast<size_t>(c) * dims], context);
  std::vector<int> assign(count, 0);
  // One double per pair: 7,000 points and 800 clusters take about 45 MB.
  std::vector<double> dist(static_cast<size_t>(count) * clusters);
  // hardware_concurrency may return 0, hence the lower bound of 1.
  unsigned hw = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (int it = 0; it < iterations; ++it) {
    // Distances of every point to every centre (rows independent).
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < hw; ++t) {
      // t is captured by value because the loop changes it while threads run. Each thread writes
      // only its own rows, so no lock is needed.
      pool.emplace_back([&, t] {
        for (int i = static_cast<int>(t); i < count; i += static_cast<int>(hw)) {
          const double* p = &points[static_cast<size_t>(i) * dims];
          for (int c = 0; c < clusters; ++c) {
            const double* q = &centres[static_cast<size_t>(c) * dims];
            double d = 0;
            for (int j = 0; j < dims; ++j) d += Sq(p[j] - q[j]);
            dist[static_cast<size_t>(i) * clusters + c] = d;
          }
        }
      });
    }
    for (auto& th : pool) th.join();
    // Points in order of their nearest distance take the nearest centre with room.
    std::vector<double> nearest(count);
    for (int i = 0; i < count; ++i) {
      const double* row = &dist[static_cast<size_t>(i) * clusters];
      nearest[i] = *std::min_element(row, row + clusters);
    }
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      // The index breaks ties because std::sort is not stable. Going first matters: with capacity
      // 1, points at distances 4 and 1 from the same centre are served 1 first, and the other
      // moves to its next choice.
      return nearest[a] != nearest[b] ? nearest[a] < nearest[b] : a < b;
    });
    std::vector<int> fill(clusters, 0);
    std::vector<int> idx(clusters);
    for (int i : order) {
      const double* row = &dist[static_cast<size_t>(i) * clusters];
      std::iota(idx.begin(), idx.end(), 0);
      std::sort(idx.begin(), idx.end(), [&](int a, int b) { return row[a] != row[b] ? row[a] < row[b] : a < b; });
      for (int c : idx) {
        if (fill[c] < capacity) {
          assign[i] = c;
          ++fill[c];
          break;
        }
      }
    }
    // Stops before the centres move, so the returned assignment was made against exactly the
    // returned centres.
    if (it + 1 == iterations) break;
    // New centres: the mean of their members, quantised.
    std::vector<double> sum(static_cast<size_t>(clusters) * dims, 0.0);
    for (int i = 0; i < count; ++i) {
      for (int j = 0; j < dims; ++j) sum[static_cast<size_t>(assign[i]) * dims + j] += points[static_cast<size_t>(i) * dims + j];
    }
    for (int c = 0; c < clusters; ++c) {
      // An empty cluster keeps its centre and may gain members in a later round.
      if (fill[c] == 0) continue;
      for (int j = 0; j < dims; ++j) centres[static_cast<size_t>(c) * dims + j] = sum[static_cast<size_t>(c) * dims + j] / fill[c];
      quantise(&centres[static_cast<size_t>(c) * dims], context);
    }
  }
  *centresOut = centres;
  return assign;
}

}  // namespace modelgen
