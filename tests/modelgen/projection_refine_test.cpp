// Tests of the discriminative refinement of the classifier's projection.

#include "tools/modelgen/lib/projection_refine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace modelgen {
namespace {

constexpr int kF = 404;

// Four classes told apart by feature 0 alone; feature 1 is wide noise shared
// by all. Class 0 stands before the first CJK class.
ClassFeatures NoisyBorderClasses() {
  ClassFeatures set;
  set.perClass.resize(4);
  uint32_t state = 99;
  auto uniform = [&state](int spread) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % (2 * spread + 1)) - spread;
  };
  const int centre[4] = {30, 110, 140, 220};
  for (int c = 0; c < 4; ++c) {
    for (int s = 0; s < 300; ++s) {
      std::vector<uint8_t> f(kF, 0);
      f[0] = static_cast<uint8_t>(centre[c] + uniform(8));
      f[1] = static_cast<uint8_t>(128 + uniform(80));
      for (int i = 2; i < 12; ++i) f[i] = static_cast<uint8_t>(20 + uniform(4));
      set.perClass[c].insert(set.perClass[c].end(), f.begin(), f.end());
    }
  }
  return set;
}

// A poor starting projection: its first row weighs the noise as much as the
// class feature; the other rows read small features.
Eigen::MatrixXd MixedProjection() {
  Eigen::MatrixXd w = Eigen::MatrixXd::Zero(60, kF);
  w(0, 0) = 1.0;
  w(0, 1) = 1.0;
  for (int j = 1; j < 60; ++j) w(j, 2 + j % 10) = 0.01;
  return w;
}

// Glyphs whose own class mean (in the projected space) is the nearest.
int ProjectedMeanHits(const ClassFeatures& set, const Eigen::MatrixXd& w) {
  const int classes = static_cast<int>(set.perClass.size());
  std::vector<std::vector<Eigen::VectorXd>> y(classes);
  Eigen::MatrixXd means = Eigen::MatrixXd::Zero(classes, w.rows());
  for (int c = 0; c < classes; ++c) {
    const auto& v = set.perClass[c];
    const int n = static_cast<int>(v.size() / kF);
    for (int s = 0; s < n; ++s) {
      Eigen::VectorXd x(kF);
      for (int i = 0; i < kF; ++i) x[i] = v[static_cast<size_t>(s) * kF + i];
      y[c].push_back(w * x);
      means.row(c) += y[c].back().transpose() / n;
    }
  }
  int hits = 0;
  for (int c = 0; c < classes; ++c) {
    for (const auto& p : y[c]) {
      int best = 0;
      for (int k = 1; k < classes; ++k) {
        if ((means.row(k).transpose() - p).squaredNorm() < (means.row(best).transpose() - p).squaredNorm()) best = k;
      }
      hits += best == c ? 1 : 0;
    }
  }
  return hits;
}

TEST(ProjectionRefine, RefinedProjectionReadsMoreTrainingGlyphsNearest) {
  const ClassFeatures set = NoisyBorderClasses();
  const Eigen::MatrixXd start = MixedProjection();
  TrainerOptions o;
  o.projectionEpochs = 0;
  EXPECT_EQ(RefineProjection(set, start, 1, o), start);

  o.projectionEpochs = 3;
  o.threads = 1;
  const Eigen::MatrixXd one = RefineProjection(set, start, 1, o);
  o.threads = 3;
  const Eigen::MatrixXd three = RefineProjection(set, start, 1, o);
  EXPECT_EQ(one, three);

  const int before = ProjectedMeanHits(set, start);
  const int after = ProjectedMeanHits(set, one);
  EXPECT_LT(before, 1100);
  EXPECT_GT(after, before + 50);
  // The noise feature lost weight against the class feature.
  EXPECT_LT(std::abs(one(0, 1)) / std::abs(one(0, 0)), 0.9);
}

}  // namespace
}  // namespace modelgen
