// RefineProjection: the discriminant projection moved by a minimum-
// classification-error rule.
//
// Notes:
//   1. For each glyph x (features less their grand mean) with y = W x, the own
//      class mean m+ and the nearest wrong mean m- among the own class's
//      neighbours give mu = (d+ - d-) / (d+ + d-) (squared distances). A glyph
//      near the border moves y toward m+ and away from m- by a step scaled by
//      the slope of a sigmoid of mu: W takes the normalised least-mean-squares
//      update for that move, and the two working means move as well.
//   2. The discriminant directions ignore which classes lie close and weigh
//      every font's spread alike; the refined directions keep more of an
//      unseen font's degraded glyphs beside their own class.
//   3. The non-CJK glyphs are few (77 classes against 8,853) and the e-mail
//      letters read through the same projection: each is visited
//      projectionOtherVisits times per epoch, so the refinement keeps the
//      letters apart as well.
//   4. Steps decay linearly to 0. Glyphs are visited in one seeded shuffled
//      order on one thread, in float, so the result never depends on timing.

#include "tools/modelgen/lib/projection_refine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/recognition/language_models.h"
#include "tools/modelgen/lib/glyph_renderer.h"

namespace modelgen {
namespace {

constexpr int kF = engine::kGlyphFeatureCount;

int Count(const std::vector<uint8_t>& v) { return static_cast<int>(v.size() / kF); }

// Working class means of the projected glyphs, classes x rows.
Eigen::MatrixXf ProjectedMeans(const ClassFeatures& train, const Eigen::MatrixXf& w, const Eigen::VectorXf& grand,
                               int threads) {
  const int classes = static_cast<int>(train.perClass.size());
  Eigen::MatrixXf means(classes, w.rows());
  ParallelFor(classes, threads, [&](int c) {
    const auto& v = train.perClass[c];
    const int n = Count(v);
    Eigen::VectorXd sum = Eigen::VectorXd::Zero(kF);
    for (int s = 0; s < n; ++s) {
      for (int i = 0; i < kF; ++i) sum[i] += v[static_cast<size_t>(s) * kF + i];
    }
    Eigen::VectorXf mean = (sum / std::max(n, 1)).cast<float>() - grand;
    means.row(c) = (w * mean).transpose();
  });
  return means;
}

// For every class, the `count` nearest means within its own group
// ([0, firstCjk) or [firstCjk, classes)), -1 where the group is smaller.
std::vector<int> GroupNeighbours(const Eigen::MatrixXf& means, int firstCjk, int count, int threads) {
  const int classes = static_cast<int>(means.rows());
  std::vector<double> flat(static_cast<size_t>(classes) * means.cols());
  for (int c = 0; c < classes; ++c) {
    for (int d = 0; d < means.cols(); ++d) flat[static_cast<size_t>(c) * means.cols() + d] = means(c, d);
  }
  std::vector<int> out(static_cast<size_t>(classes) * count, -1);
  const int bounds[3] = {0, firstCjk, classes};
  for (int g = 0; g < 2; ++g) {
    const int k = std::min(count, bounds[g + 1] - bounds[g] - 1);
    if (k <= 0) continue;
    const std::vector<int> near = NearestMeans(flat, bounds[g], bounds[g + 1], count, threads);
    for (int c = bounds[g]; c < bounds[g + 1]; ++c) {
      for (int j = 0; j < k; ++j) out[static_cast<size_t>(c) * count + j] = near[static_cast<size_t>(c) * k + j];
    }
  }
  return out;
}

}  // namespace

Eigen::MatrixXd RefineProjection(const ClassFeatures& train, const Eigen::MatrixXd& w0, int firstCjk,
                                 const TrainerOptions& o) {
  const int classes = static_cast<int>(train.perClass.size());
  if (o.projectionEpochs <= 0 || classes < 2) return w0;
  Eigen::MatrixXf w = w0.cast<float>();
  Eigen::VectorXd sum = Eigen::VectorXd::Zero(kF);
  int64_t total = 0;
  std::vector<std::pair<int, int>> order;
  for (int c = 0; c < classes; ++c) {
    const auto& v = train.perClass[c];
    const int n = Count(v);
    for (int s = 0; s < n; ++s) {
      for (int i = 0; i < kF; ++i) sum[i] += v[static_cast<size_t>(s) * kF + i];
      const int visits = c < firstCjk ? o.projectionOtherVisits : 1;
      for (int k = 0; k < visits; ++k) order.push_back({c, s});
    }
    total += n;
  }
  const Eigen::VectorXf grand = (sum / static_cast<double>(std::max<int64_t>(total, 1))).cast<float>();
  GlyphRandom random(o.seed ^ 0xD1F7ull);
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<size_t>(random.Next() % i)]);

  Eigen::MatrixXf means = ProjectedMeans(train, w, grand, o.threads);
  const int count = std::max(1, o.refineNeighbours);
  const double steps = static_cast<double>(o.projectionEpochs) * static_cast<double>(order.size());
  double done = 0;
  Eigen::VectorXf x(kF), y(w.rows()), toOwn(w.rows()), toWrong(w.rows()), move(w.rows());
  for (int epoch = 0; epoch < o.projectionEpochs; ++epoch) {
    const std::vector<int> near = GroupNeighbours(means, firstCjk, count, o.threads);
    for (const auto& cs : order) {
      const double decay = 1.0 - done / steps;
      done += 1.0;
      const int c = cs.first;
      const uint8_t* f = &train.perClass[c][static_cast<size_t>(cs.second) * kF];
      for (int i = 0; i < kF; ++i) x[i] = static_cast<float>(f[i]) - grand[i];
      y.noalias() = w * x;
      toOwn = y - means.row(c).transpose();
      const float dp = toOwn.squaredNorm();
      float dm = 0;
      int wrong = -1;
      for (int j = 0; j < count; ++j) {
        const int k = near[static_cast<size_t>(c) * count + j];
        if (k < 0) break;
        const float e = (y - means.row(k).transpose()).squaredNorm();
        if (wrong < 0 || e < dm) {
          dm = e;
          wrong = k;
        }
      }
      if (wrong < 0 || dp + dm <= 0) continue;
      const double mu = (dp - dm) / (dp + dm);
      const double sig = 1.0 / (1.0 + std::exp(-o.refineSharpness * mu));
      const double slope = 4.0 * sig * (1.0 - sig);
      if (slope < 1e-3) continue;
      const float wp = static_cast<float>(slope * dm / (dp + dm));
      const float wm = static_cast<float>(slope * dp / (dp + dm));
      toWrong = y - means.row(wrong).transpose();
      const float norm = x.squaredNorm();
      if (norm > 0) {
        move = static_cast<float>(o.projectionStep * decay) * (wp * toOwn - wm * toWrong);
        w.noalias() -= (move / norm) * x.transpose();
      }
      means.row(c) += static_cast<float>(o.projectionMeanStep * decay) * wp * toOwn.transpose();
      means.row(wrong) -= static_cast<float>(o.projectionMeanStep * decay) * wm * toWrong.transpose();
    }
  }
  return w.cast<double>();
}

}  // namespace modelgen
