// The trainer of the 404-feature classifier's tables.
//
//   Work sharing:  ParallelFor
//   Model:         DiscriminantDirections, IntegerProjection, ClassModels,
//                  QuantiseEigenvectors, CoarseTables, TrainCore
//   Refinement:    SquaredDistance, NearestMeans, RefineMeans
//   Scale:         EmulatePreselect, EmulateQuadratic, CollectTuning, TuneScale
//   Entry:         TrainClassifierTables
//
// Notes:
//   1. The classifier computes in integers: projected value y = (sum f M) >> 4
//      (int16), fine input x = y >> 4, class mean stored as 8x. The projection
//      is scaled so that |y| <= 32767 for any feature bytes (every row's sum of
//      |M| is at most 2056 = 32767 x 16 / 255). Class statistics are taken on
//      the integer values the classifier will really see.
//   2. Eigenvectors are stored with length 256 x eigenNorm, so p = (diff . e)
//      >> 7 is twice the projection and p^2 sums compare with (16x - 2 mean)^2
//      sums, which are four times the squared distance.
//   3. Distance = (G x Q + B) >> 5 with the quadratic part Q = sum q / V +
//      residual / delta (V the expected q along each stored eigenvector, delta
//      the residual variance per dimension). The classifier sums in unsigned
//      32-bit arithmetic, so B = -G m0 may take back at most half the smallest
//      Q met on the tuning glyphs (no glyph's sum goes negative). G and B are
//      tuned so that the cell classifier's confidence rules (300, 1.5x, 900)
//      give correct reads high and errors low confidence: on fresh glyphs of a
//      font that a trial model did not see, and on fresh glyphs of the
//      training fonts read by the final model, the second set weighted by
//      TrainerOptions::ownTuningWeight.
//   4. The discriminant directions are refined (RefineProjection, in
//      projection_refine.cpp) before anything is measured in the projected
//      space: the class models, the pre-selection and the scale all use the
//      refined projection.
//   5. The pre-selection ranks classes by Euclidean distance to their means.
//      Those means can be refined (RefineMeans, off by default) so that the
//      training glyphs find their own class nearer; the class models and the
//      tuning of G and B keep the plain means, so the scale does not move.

#include "tools/modelgen/lib/classifier_trainer.h"

#include <Eigen/Dense>
#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <thread>

#include "engine/recognition/language_models.h"
#include "tools/modelgen/lib/classifier_trainer_quant.h"
#include "tools/modelgen/lib/glyph_charset.h"
#include "tools/modelgen/lib/glyph_renderer.h"
#include "tools/modelgen/lib/projection_refine.h"

namespace modelgen {

void ParallelFor(int n, int threads, const std::function<void(int)>& fn) {
  threads = std::max(1, threads);
  if (threads == 1 || n <= 1) {
    for (int i = 0; i < n; ++i) fn(i);
    return;
  }
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (int i = t; i < n; i += threads) fn(i);
    });
  }
  for (auto& th : pool) th.join();
}

namespace {

constexpr int kF = engine::kGlyphFeatureCount;  // 404
constexpr int kD = engine::kProjectedDims;      // 60
constexpr int kK = engine::kFineEigenvectors;   // 8
constexpr int kQ = engine::kCoarseSubspaces;    // 30
constexpr int kChunks = 64;                     // fixed reduction chunks
constexpr int kProjectionL1 = 2056;             // 32767 * 16 / 255
constexpr int kCandidateLimit = 1500;           // pre-selection stops here
constexpr int kCellCandidates = 10;             // cell classification maximum
constexpr int kAddressWindow = 500;
constexpr int kFineLimit = 100;

bool TrainerFail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what;
  return false;
}

int SampleCount(const std::vector<uint8_t>& v) { return static_cast<int>(v.size() / kF); }

// Sums per-chunk matrices in chunk order.
Eigen::MatrixXd ChunkedSum(int items, int threads, int rows, int cols,
                           const std::function<void(int, Eigen::MatrixXd&)>& add) {
  std::vector<Eigen::MatrixXd> parts(kChunks, Eigen::MatrixXd::Zero(rows, cols));
  ParallelFor(kChunks, threads, [&](int chunk) {
    int lo = static_cast<int>(static_cast<int64_t>(items) * chunk / kChunks);
    int hi = static_cast<int>(static_cast<int64_t>(items) * (chunk + 1) / kChunks);
    for (int i = lo; i < hi; ++i) add(i, parts[chunk]);
  });
  Eigen::MatrixXd total = Eigen::MatrixXd::Zero(rows, cols);
  for (const auto& p : parts) total += p;
  return total;
}

// ---------------------------------------------------------------------------
// Discriminant projection
// ---------------------------------------------------------------------------

// Rows: the 60 leading discriminant directions, w' Sw w = 1.
Eigen::MatrixXd DiscriminantDirections(const ClassFeatures& train, int threads, double ridgeShare,
                                       double emphasis) {
  const int classes = static_cast<int>(train.perClass.size());
  Eigen::MatrixXd means(classes, kF);
  ParallelFor(classes, threads, [&](int c) {
    const auto& v = train.perClass[c];
    int n = SampleCount(v);
    Eigen::VectorXd m = Eigen::VectorXd::Zero(kF);
    for (int s = 0; s < n; ++s) {
      for (int i = 0; i < kF; ++i) m[i] += v[static_cast<size_t>(s) * kF + i];
    }
    means.row(c) = (m / n).transpose();
  });
  // Within-class scatter: the average of the class covariances.
  Eigen::MatrixXd sw = ChunkedSum(classes, threads, kF, kF, [&](int c, Eigen::MatrixXd& acc) {
    const auto& v = train.perClass[c];
    int n = SampleCount(v);
    Eigen::MatrixXd x(n, kF);
    for (int s = 0; s < n; ++s) {
      for (int i = 0; i < kF; ++i) x(s, i) = v[static_cast<size_t>(s) * kF + i] - means(c, i);
    }
    acc.noalias() += (x.transpose() * x) / static_cast<double>(n);
  });
  sw /= classes;
  Eigen::RowVectorXd grand = means.colwise().mean();
  Eigen::MatrixXd centred = means.rowwise() - grand;
  Eigen::MatrixXd sb = (centred.transpose() * centred) / classes;
  double ridge = ridgeShare * sw.trace() / kF + 1e-6;
  sw += ridge * Eigen::MatrixXd::Identity(kF, kF);
  Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(sb, sw);
  Eigen::MatrixXd w(kD, kF);
  for (int j = 0; j < kD; ++j) {
    Eigen::VectorXd v = solver.eigenvectors().col(kF - 1 - j);
    // A fixed sign: the largest component positive.
    int arg = 0;
    v.cwiseAbs().maxCoeff(&arg);
    if (v[arg] < 0) v = -v;
    // Optionally stretch the more discriminating directions for the
    // Euclidean pre-selection: weight (ratio / leading ratio)^emphasis.
    double ratio = std::max(solver.eigenvalues()[kF - 1 - j], 1e-12);
    double lead = std::max(solver.eigenvalues()[kF - 1], 1e-12);
    w.row(j) = v.transpose() * std::pow(ratio / lead, emphasis);
  }
  return w;
}

// Integer projection with every row's sum of |M| at most kProjectionL1.
std::vector<int16_t> IntegerProjection(const Eigen::MatrixXd& w, double* scaleOut) {
  double maxL1 = 0;
  for (int j = 0; j < kD; ++j) maxL1 = std::max(maxL1, w.row(j).cwiseAbs().sum());
  double scale = kProjectionL1 / maxL1;
  std::vector<int16_t> m(static_cast<size_t>(kD) * kF);
  for (;;) {
    bool fits = true;
    for (int j = 0; j < kD && fits; ++j) {
      int64_t l1 = 0;
      for (int i = 0; i < kF; ++i) {
        long v = std::lround(w(j, i) * scale);
        m[static_cast<size_t>(j) * kF + i] = static_cast<int16_t>(v);
        l1 += std::labs(v);
      }
      fits = l1 <= kProjectionL1;
    }
    if (fits) break;
    scale *= 0.998;
  }
  *scaleOut = scale;
  return m;
}

// y = (sum f M) >> 4 as the classifier computes it.
void Project(const uint8_t* f, const std::vector<int16_t>& m, int16_t* y) {
  for (int j = 0; j < kD; ++j) {
    int32_t sum = 0;
    const int16_t* row = &m[static_cast<size_t>(j) * kF];
    for (int i = 0; i < kF; ++i) sum += static_cast<int32_t>(f[i]) * row[i];
    y[j] = static_cast<int16_t>(sum >> 4);
  }
}

// ---------------------------------------------------------------------------
// Class models
// ---------------------------------------------------------------------------

struct ClassModel {
  int32_t mean[kD];                 // of 8x
  Eigen::MatrixXd cov;              // regularised, of 8x
  double eigen[kK][kD];             // unit eigenvectors, largest first
  uint8_t index[kK / 2][kD];        // codeword of each component pair
  int32_t code[kK][kD];             // quantised eigenvector components
  double v[kK];                     // expected q along each quantised vector
  double lambda[kK];                // variance along it, (8x)^2 units
  double delta;                     // residual variance per dimension
  double ownMin = 0;                // smallest quadratic part of the class's own training glyphs
};

// Projected samples of every class: y values, n x 60.
using Projected = std::vector<std::vector<int16_t>>;

Projected ProjectAll(const ClassFeatures& set, const std::vector<int16_t>& m, int threads) {
  Projected out(set.perClass.size());
  ParallelFor(static_cast<int>(set.perClass.size()), threads, [&](int c) {
    const auto& v = set.perClass[c];
    int n = SampleCount(v);
    out[c].resize(static_cast<size_t>(n) * kD);
    for (int s = 0; s < n; ++s) Project(&v[static_cast<size_t>(s) * kF], m, &out[c][static_cast<size_t>(s) * kD]);
  });
  return out;
}

std::vector<ClassModel> ClassModels(const Projected& y, double blend, double deltaShare, int threads,
                                    double* withinStdX) {
  const int classes = static_cast<int>(y.size());
  std::vector<ClassModel> models(classes);
  ParallelFor(classes, threads, [&](int c) {
    const auto& v = y[c];
    int n = static_cast<int>(v.size() / kD);
    Eigen::VectorXd mean = Eigen::VectorXd::Zero(kD);
    for (int s = 0; s < n; ++s) {
      for (int d = 0; d < kD; ++d) mean[d] += 8.0 * (v[static_cast<size_t>(s) * kD + d] >> 4);
    }
    mean /= n;
    for (int d = 0; d < kD; ++d) models[c].mean[d] = static_cast<int32_t>(std::lround(mean[d]));
    Eigen::MatrixXd x(n, kD);
    for (int s = 0; s < n; ++s) {
      for (int d = 0; d < kD; ++d) x(s, d) = 8.0 * (v[static_cast<size_t>(s) * kD + d] >> 4) - models[c].mean[d];
    }
    models[c].cov = (x.transpose() * x) / static_cast<double>(n);
  });
  Eigen::MatrixXd pooled = ChunkedSum(classes, threads, kD, kD, [&](int c, Eigen::MatrixXd& acc) { acc += models[c].cov; });
  pooled /= classes;
  *withinStdX = std::sqrt(pooled.trace() / kD) / 8.0;
  ParallelFor(classes, threads, [&](int c) {
    ClassModel& mdl = models[c];
    mdl.cov = (1.0 - blend) * mdl.cov + blend * pooled;
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(mdl.cov);
    double lead = 0;
    for (int k = 0; k < kK; ++k) {
      Eigen::VectorXd e = solver.eigenvectors().col(kD - 1 - k);
      int arg = 0;
      e.cwiseAbs().maxCoeff(&arg);
      if (e[arg] < 0) e = -e;
      for (int d = 0; d < kD; ++d) mdl.eigen[k][d] = e[d];
      lead += solver.eigenvalues()[kD - 1 - k];
    }
    mdl.delta = std::max((mdl.cov.trace() - lead) / (kD - kK), 1.0);
  });
  if (deltaShare > 0) {
    // Blend each class's residual variance with the mean over the classes.
    double mean = 0;
    for (const auto& m : models) mean += m.delta;
    mean /= classes;
    for (auto& m : models) m.delta = (1.0 - deltaShare) * m.delta + deltaShare * mean;
  }
  return models;
}

// ---------------------------------------------------------------------------
// Refinement of the class means
// ---------------------------------------------------------------------------

double SquaredDistance(const double* a, const double* b) {
  double s = 0;
  for (int d = 0; d < kD; ++d) {
    double e = a[d] - b[d];
    s += e * e;
  }
  return s;
}

// Moves the class means (y units, classes x 60) so that the training glyphs
// find their own class nearer than the others: for each glyph, the own mean
// and the nearest wrong mean among the own class's neighbours are compared by
// mu = (d+ - d-) / (d+ + d-) (squared distances); a glyph near the border
// (mu near 0 or above) pulls its own mean toward it and pushes the wrong one
// away, weighted by the slope of a sigmoid of mu.
//   1. Nearest-mean ranking in this space is what the pre-selection does, and
//      the plain class means ignore which classes lie close: a mean moved off
//      a crowded border keeps more of its own degraded glyphs in front.
//   2. The step decays linearly to 0 over all updates, so the means settle.
//   3. The glyphs are visited in one seeded shuffled order and the updates are
//      made one by one on one thread: the result never depends on timing.
//   4. Only the CJK classes (from firstCjk on) move, among themselves: the
//      other classes are read by their own candidate lists, where the plain
//      means serve them better.
}  // namespace

// The `count` class means of [first, classes) nearest to each such class's
// mean (itself left out), nearest first; ties go to the lower class index.
std::vector<int> NearestMeans(const std::vector<double>& means, int first, int classes, int count, int threads) {
  count = std::min(count, classes - first - 1);
  std::vector<int> out(static_cast<size_t>(classes) * std::max(count, 0));
  if (count <= 0) return out;
  ParallelFor(classes - first, threads, [&](int i) {
    const int c = first + i;
    std::vector<std::pair<double, int>> all;
    all.reserve(classes - first);
    for (int k = first; k < classes; ++k) {
      if (k != c) all.push_back({SquaredDistance(&means[static_cast<size_t>(c) * kD], &means[static_cast<size_t>(k) * kD]), k});
    }
    std::partial_sort(all.begin(), all.begin() + count, all.end());
    for (int i = 0; i < count; ++i) out[static_cast<size_t>(c) * count + i] = all[i].second;
  });
  return out;
}

std::vector<double> RefineMeans(const std::vector<std::vector<int16_t>>& y, int firstCjk,
                                const TrainerOptions& o) {
  const int classes = static_cast<int>(y.size());
  std::vector<double> means(static_cast<size_t>(classes) * kD, 0.0);
  std::vector<std::pair<int, int>> order;
  for (int c = 0; c < classes; ++c) {
    int n = static_cast<int>(y[c].size() / kD);
    for (int s = 0; s < n; ++s) {
      for (int d = 0; d < kD; ++d) means[static_cast<size_t>(c) * kD + d] += y[c][static_cast<size_t>(s) * kD + d];
      if (c >= firstCjk) order.push_back({c, s});
    }
    for (int d = 0; d < kD; ++d) means[static_cast<size_t>(c) * kD + d] /= std::max(n, 1);
  }
  GlyphRandom random(o.seed ^ 0x1E4A5ull);
  for (size_t i = order.size(); i > 1; --i) {
    size_t j = static_cast<size_t>(random.Next() % i);
    std::swap(order[i - 1], order[j]);
  }
  const int count = std::min(o.refineNeighbours, classes - firstCjk - 1);
  if (count <= 0) return means;
  const double total = static_cast<double>(o.refineEpochs) * static_cast<double>(order.size());
  double step = 0;
  double x[kD];
  for (int epoch = 0; epoch < o.refineEpochs; ++epoch) {
    std::vector<int> near = NearestMeans(means, firstCjk, classes, count, o.threads);
    for (const auto& cs : order) {
      const int c = cs.first;
      const int16_t* v = &y[c][static_cast<size_t>(cs.second) * kD];
      for (int d = 0; d < kD; ++d) x[d] = v[d];
      double* own = &means[static_cast<size_t>(c) * kD];
      const double dp = SquaredDistance(x, own);
      double dm = 1e300;
      int wrong = -1;
      for (int i = 0; i < count; ++i) {
        int k = near[static_cast<size_t>(c) * count + i];
        double e = SquaredDistance(x, &means[static_cast<size_t>(k) * kD]);
        if (e < dm) {
          dm = e;
          wrong = k;
        }
      }
      const double alpha = o.refineStep * (1.0 - step / total);
      step += 1.0;
      if (wrong < 0 || dp + dm <= 0) continue;
      const double mu = (dp - dm) / (dp + dm);
      const double f = 1.0 / (1.0 + std::exp(-o.refineSharpness * mu));
      const double slope = 4.0 * f * (1.0 - f);
      if (slope < 1e-3) continue;
      const double wp = alpha * slope * dm / (dp + dm);
      const double wm = alpha * slope * dp / (dp + dm);
      double* other = &means[static_cast<size_t>(wrong) * kD];
      for (int d = 0; d < kD; ++d) {
        own[d] += wp * (x[d] - own[d]);
        other[d] -= wm * (x[d] - other[d]);
      }
    }
  }
  return means;
}

namespace {

// Shared codebook of eigenvector component pairs; fills code and the
// statistics along the quantised vectors.
std::vector<int32_t> QuantiseEigenvectors(std::vector<ClassModel>& models, double norm, uint64_t seed, int threads) {
  const double length = 256.0 * norm;
  std::vector<double> pts;
  pts.reserve(models.size() * kD * 4 * 2);
  for (const auto& m : models) {
    for (int d = 0; d < kD; ++d) {
      for (int q = 0; q < kK / 2; ++q) {
        pts.push_back(length * m.eigen[2 * q][d]);
        pts.push_back(length * m.eigen[2 * q + 1][d]);
      }
    }
  }
  std::vector<double> centres = KMeans2D(pts, engine::kFineCodewords, 25, seed);
  std::vector<int32_t> book(2 * engine::kFineCodewords);
  for (size_t i = 0; i < book.size(); ++i) book[i] = static_cast<int32_t>(std::lround(centres[i]));
  std::vector<double> rounded(book.begin(), book.end());
  ParallelFor(static_cast<int>(models.size()), threads, [&](int c) {
    ClassModel& m = models[c];
    for (int d = 0; d < kD; ++d) {
      for (int q = 0; q < kK / 2; ++q) {
        int w = NearestCentre2D(rounded, length * m.eigen[2 * q][d], length * m.eigen[2 * q + 1][d]);
        m.index[q][d] = static_cast<uint8_t>(w);
        m.code[2 * q][d] = book[2 * w];
        m.code[2 * q + 1][d] = book[2 * w + 1];
      }
    }
  });
  // The variance along each quantised vector.
  ParallelFor(static_cast<int>(models.size()), threads, [&](int c) {
    ClassModel& m = models[c];
    for (int k = 0; k < kK; ++k) {
      Eigen::VectorXd e(kD);
      for (int d = 0; d < kD; ++d) e[d] = m.code[k][d];
      double quad = e.dot(m.cov * e);
      double n2 = std::max(e.squaredNorm(), 1.0);
      m.v[k] = std::max(quad / 16384.0, 1e-6);
      m.lambda[k] = std::max(quad / n2, 1e-6);
    }
  });
  return book;
}

// ---------------------------------------------------------------------------
// Coarse tables
// ---------------------------------------------------------------------------

struct CoarseContext {
  std::vector<int16_t> book;    // 256 x 2
  std::vector<uint16_t> scale;  // 60
};

int64_t Recon(int16_t cw, uint16_t scale) { return (static_cast<int32_t>(cw) * static_cast<int32_t>(scale)) >> 10; }

int BestCodeword(const CoarseContext& ctx, int subspace, double a, double b) {
  int best = 0;
  double bestD = 1e300;
  for (int j = 0; j < engine::kCoarseCodewords; ++j) {
    double da = a - static_cast<double>(Recon(ctx.book[2 * j], ctx.scale[2 * subspace]));
    double db = b - static_cast<double>(Recon(ctx.book[2 * j + 1], ctx.scale[2 * subspace + 1]));
    double d = da * da + db * db;
    if (d < bestD) {
      bestD = d;
      best = j;
    }
  }
  return best;
}

void QuantiseCentre(double* centre, const void* context) {
  const auto& ctx = *static_cast<const CoarseContext*>(context);
  for (int i = 0; i < kQ; ++i) {
    int j = BestCodeword(ctx, i, centre[2 * i], centre[2 * i + 1]);
    centre[2 * i] = static_cast<double>(Recon(ctx.book[2 * j], ctx.scale[2 * i]));
    centre[2 * i + 1] = static_cast<double>(Recon(ctx.book[2 * j + 1], ctx.scale[2 * i + 1]));
  }
}

// refined: class means to use in place of the plain ones (or null).
void CoarseTables(const Projected& y, const TrainerOptions& o, const std::vector<double>* refined,
                  ClassifierTables* t) {
  const int classes = static_cast<int>(y.size());
  // Mean of the projected features over all samples (classes weighted equally).
  std::vector<double> classMean(static_cast<size_t>(classes) * kD, 0.0);
  if (refined != nullptr) {
    classMean = *refined;
  } else {
    for (int c = 0; c < classes; ++c) {
      int n = static_cast<int>(y[c].size() / kD);
      for (int s = 0; s < n; ++s) {
        for (int d = 0; d < kD; ++d) classMean[static_cast<size_t>(c) * kD + d] += y[c][static_cast<size_t>(s) * kD + d];
      }
      for (int d = 0; d < kD; ++d) classMean[static_cast<size_t>(c) * kD + d] /= n;
    }
  }
  t->coarseMean.assign(kD, 0);
  t->coarseScale.assign(kD, 1);
  for (int d = 0; d < kD; ++d) {
    double s = 0;
    for (int c = 0; c < classes; ++c) s += classMean[static_cast<size_t>(c) * kD + d];
    t->coarseMean[d] = static_cast<int16_t>(std::lround(s / classes));
  }
  for (int c = 0; c < classes; ++c) {
    for (int d = 0; d < kD; ++d) classMean[static_cast<size_t>(c) * kD + d] -= t->coarseMean[d];
  }
  for (int d = 0; d < kD; ++d) {
    double s2 = 0;
    for (int c = 0; c < classes; ++c) s2 += classMean[static_cast<size_t>(c) * kD + d] * classMean[static_cast<size_t>(c) * kD + d];
    double sd = std::sqrt(s2 / classes);
    t->coarseScale[d] = static_cast<uint16_t>(std::clamp<long>(std::lround(sd), 1, 65535));
  }
  // Shared codebook over the normalised subspace pairs (codeword unit 1/1024).
  std::vector<double> pts;
  pts.reserve(static_cast<size_t>(classes) * kD);
  for (int c = 0; c < classes; ++c) {
    for (int d = 0; d < kD; ++d) pts.push_back(classMean[static_cast<size_t>(c) * kD + d] * 1024.0 / t->coarseScale[d]);
  }
  std::vector<double> centres = KMeans2D(pts, engine::kCoarseCodewords, 25, o.seed ^ 0xC0A25Eull);
  CoarseContext ctx;
  ctx.book.resize(2 * engine::kCoarseCodewords);
  for (size_t i = 0; i < ctx.book.size(); ++i) {
    ctx.book[i] = static_cast<int16_t>(std::clamp<long>(std::lround(centres[i]), -32768, 32767));
  }
  ctx.scale = t->coarseScale;
  t->coarseCodebook = ctx.book;
  t->classMeanCodes.assign(static_cast<size_t>(classes) * kQ, 0);
  for (int c = 0; c < classes; ++c) {
    for (int i = 0; i < kQ; ++i) {
      const double* m = &classMean[static_cast<size_t>(c) * kD];
      t->classMeanCodes[static_cast<size_t>(c) * kQ + i] = static_cast<uint8_t>(BestCodeword(ctx, i, m[2 * i], m[2 * i + 1]));
    }
  }
  // Clusters of the decoded class means (what the search compares with).
  std::vector<double> decoded(static_cast<size_t>(classes) * kD);
  for (int c = 0; c < classes; ++c) {
    for (int i = 0; i < kQ; ++i) {
      int j = t->classMeanCodes[static_cast<size_t>(c) * kQ + i];
      decoded[static_cast<size_t>(c) * kD + 2 * i] = static_cast<double>(Recon(ctx.book[2 * j], ctx.scale[2 * i]));
      decoded[static_cast<size_t>(c) * kD + 2 * i + 1] = static_cast<double>(Recon(ctx.book[2 * j + 1], ctx.scale[2 * i + 1]));
    }
  }
  int clusters = std::max(1, std::min(o.clusters, classes));
  int capacity = std::max(o.clusterCapacity, (classes + clusters - 1) / clusters);
  std::vector<double> centreOut;
  std::vector<int> assign = CapacityClusters(decoded, classes, kD, clusters, capacity, 12, o.seed ^ 0xC1A57ull,
                                             QuantiseCentre, &ctx, &centreOut);
  t->clusterCodes.assign(static_cast<size_t>(clusters) * kQ, 0);
  for (int v = 0; v < clusters; ++v) {
    for (int i = 0; i < kQ; ++i) {
      const double* m = &centreOut[static_cast<size_t>(v) * kD];
      t->clusterCodes[static_cast<size_t>(v) * kQ + i] = static_cast<uint8_t>(BestCodeword(ctx, i, m[2 * i], m[2 * i + 1]));
    }
  }
  t->classCluster.assign(classes, 0);
  t->clusterSizes.assign(clusters, 0);
  for (int c = 0; c < classes; ++c) {
    t->classCluster[c] = static_cast<uint16_t>(assign[c]);
    ++t->clusterSizes[assign[c]];
  }
}

// ---------------------------------------------------------------------------
// Emulation of the matching, for tuning
// ---------------------------------------------------------------------------

// Classes ranked by the pre-selection (CJK only), the cell route's list.
std::vector<int> EmulatePreselect(const int16_t* y, const ClassifierTables& t, int firstCjk,
                                  const std::vector<bool>& isAddress) {
  const int classes = static_cast<int>(t.classCodes.size());
  const int clusters = static_cast<int>(t.clusterSizes.size());
  int64_t table[kQ][engine::kCoarseCodewords];
  for (int i = 0; i < kQ; ++i) {
    int64_t a = static_cast<int64_t>(y[2 * i]) - t.coarseMean[2 * i];
    int64_t b = static_cast<int64_t>(y[2 * i + 1]) - t.coarseMean[2 * i + 1];
    for (int j = 0; j < engine::kCoarseCodewords; ++j) {
      int64_t da = a - Recon(t.coarseCodebook[2 * j], t.coarseScale[2 * i]);
      int64_t db = b - Recon(t.coarseCodebook[2 * j + 1], t.coarseScale[2 * i + 1]);
      table[i][j] = da * da + db * db;
    }
  }
  std::vector<std::pair<int64_t, int>> cl(clusters);
  for (int v = 0; v < clusters; ++v) {
    int64_t s = 0;
    for (int i = 0; i < kQ; ++i) s += table[i][t.clusterCodes[static_cast<size_t>(v) * kQ + i]];
    cl[v] = {s, v};
  }
  std::sort(cl.begin(), cl.end());
  std::vector<bool> taken(clusters, false);
  int total = 0;
  for (const auto& p : cl) {
    taken[p.second] = true;
    total += t.clusterSizes[p.second];
    if (total >= kCandidateLimit) break;
  }
  std::vector<std::pair<int64_t, int>> cand;
  for (int c = firstCjk; c < classes; ++c) {
    if (!taken[t.classCluster[c]]) continue;
    int64_t s = 0;
    for (int i = 0; i < kQ; ++i) s += table[i][t.classMeanCodes[static_cast<size_t>(c) * kQ + i]];
    cand.push_back({s, c});
  }
  std::sort(cand.begin(), cand.end());
  std::vector<int> out;
  int b = std::min(static_cast<int>(cand.size()), kCellCandidates);
  for (int i = 0; i < b; ++i) out.push_back(cand[i].second);
  int end = std::min(static_cast<int>(cand.size()), b + kAddressWindow);
  for (int i = b; i < end; ++i) {
    if (isAddress[cand[i].second]) out.push_back(cand[i].second);
  }
  if (static_cast<int>(out.size()) > kFineLimit) out.resize(kFineLimit);
  return out;
}

// The quadratic part (sum q / V + residual / delta) of the quantised class
// model on integer x = y >> 4; the log-determinant part is the class's own.
double EmulateQuadratic(const int16_t* y, const ClassModel& m, int64_t* residualSum) {
  int64_t r = 0, qsum = 0;
  double t = 0;
  int32_t diff[kD];
  for (int d = 0; d < kD; ++d) {
    int32_t x = y[d] >> 4;
    diff[d] = 8 * x - m.mean[d];
    int64_t e = 16 * static_cast<int64_t>(x) - 2 * static_cast<int64_t>(m.mean[d]);
    r += e * e;
  }
  for (int k = 0; k < kK; ++k) {
    int64_t s = 0;
    for (int d = 0; d < kD; ++d) s += static_cast<int64_t>(diff[d]) * m.code[k][d];
    int64_t p = s >> 7;
    qsum += p * p;
    t += static_cast<double>(p * p) / m.v[k];
  }
  if (residualSum != nullptr) *residualSum = std::max(*residualSum, r);
  double resid = static_cast<double>(std::max<int64_t>(r - qsum, 0));
  return t + resid / (4.0 * m.delta);
}

int CellConfidence(int c, int d, bool single) {
  int e;
  if (single || d >= 3 * c / 2) {
    e = 100;
  } else {
    e = c == 0 ? 100 : (((d - c) * 100 / c + 50) & 0xFF);
  }
  int f = c <= 300 ? 100 : (c <= 900 ? (900 - c) * 100 / 600 : 0);
  return (e * f / 100) & 0xFF;
}

// One validation glyph: its true class and the fine candidates' quadratic
// parts and log-determinants.
struct TuneSample {
  int truth;
  double weight = 1.0;
  struct Candidate {
    double quad;    // quadratic part
    double ownMin;  // the class's smallest quadratic part on its own glyphs
    int cls;
  };
  std::vector<Candidate> cand;
};

int Floor32(double v) { return static_cast<int>(std::floor(v / 32.0)); }

// The trained parts that do not depend on the distance scale.
struct CoreModel {
  ClassifierTables tables;  // projection, codebooks, coarse tables, codes
  // The same with the pre-selection's tables built from the refined class
  // means (empty without refinement).
  ClassifierTables refinedTables;
  std::vector<ClassModel> models;
  double projectionScale = 0;
  double withinStdX = 0;
};

// refine: also build the refined pre-selection tables (the trial model that
// only serves the scale tuning does without them).
void TrainCore(const std::vector<uint16_t>& codes, const ClassFeatures& train, const TrainerOptions& o, bool refine,
               CoreModel* core) {
  Eigen::MatrixXd w = DiscriminantDirections(train, o.threads, o.ridge, o.emphasis);
  int firstCjk = 0;
  while (firstCjk < static_cast<int>(codes.size()) && codes[firstCjk] < 0x4E00) ++firstCjk;
  w = RefineProjection(train, w, firstCjk, o);
  core->tables = ClassifierTables();
  core->tables.projection = IntegerProjection(w, &core->projectionScale);
  Projected y = ProjectAll(train, core->tables.projection, o.threads);
  core->models = ClassModels(y, o.covarianceBlend, o.deltaShare, o.threads, &core->withinStdX);
  core->tables.fineCodebook = QuantiseEigenvectors(core->models, o.eigenNorm, o.seed ^ 0xF17Eull, o.threads);
  ParallelFor(static_cast<int>(y.size()), o.threads, [&](int c) {
    double least = 1e300;
    int n = static_cast<int>(y[c].size() / kD);
    for (int s = 0; s < n; ++s) least = std::min(least, EmulateQuadratic(&y[c][static_cast<size_t>(s) * kD], core->models[c], nullptr));
    core->models[c].ownMin = least;
  });
  CoarseTables(y, o, nullptr, &core->tables);
  core->tables.classCodes = codes;
  if (refine && o.refineEpochs > 0) {
    // The pre-selection's tables from the refined means; the plain ones stay
    // for the scale tuning.
    const std::vector<double> refined = RefineMeans(y, firstCjk, o);
    core->refinedTables = core->tables;
    CoarseTables(y, o, &refined, &core->refinedTables);
  }
}

// Emulated cell-route candidates of every CJK glyph of a set.
struct TuningData {
  std::vector<TuneSample> samples;
  int64_t top10 = 0;
  int64_t largestResidualSum = 0;
};

TuningData CollectTuning(const CoreModel& core, const ClassFeatures& glyphs, int firstCjk, int threads) {
  const ClassifierTables& t = core.tables;
  const int classes = static_cast<int>(t.classCodes.size());
  std::set<uint16_t> addressSet;
  for (uint16_t a : AddressCharList()) addressSet.insert(a);
  std::vector<bool> isAddress(classes);
  for (int c = 0; c < classes; ++c) isAddress[c] = addressSet.count(t.classCodes[c]) > 0;
  Projected vy = ProjectAll(glyphs, t.projection, threads);
  std::vector<std::vector<TuneSample>> perClass(classes);
  std::vector<int64_t> residualMax(classes, 0);
  std::vector<int> top10(classes, 0);
  ParallelFor(classes, threads, [&](int c) {
    if (c < firstCjk || c >= static_cast<int>(vy.size())) return;
    int n = static_cast<int>(vy[c].size() / kD);
    for (int s = 0; s < n; ++s) {
      const int16_t* ys = &vy[c][static_cast<size_t>(s) * kD];
      std::vector<int> cand = EmulatePreselect(ys, t, firstCjk, isAddress);
      for (int i = 0; i < std::min<int>(kCellCandidates, static_cast<int>(cand.size())); ++i) {
        if (cand[i] == c) ++top10[c];
      }
      TuneSample ts;
      ts.truth = c;
      for (int k : cand) {
        ts.cand.push_back({EmulateQuadratic(ys, core.models[k], &residualMax[c]), core.models[k].ownMin, k});
      }
      perClass[c].push_back(std::move(ts));
    }
  });
  TuningData data;
  for (int c = 0; c < classes; ++c) {
    for (auto& ts : perClass[c]) data.samples.push_back(std::move(ts));
    data.top10 += top10[c];
    data.largestResidualSum = std::max(data.largestResidualSum, residualMax[c]);
  }
  return data;
}

struct ScaleChoice {
  double g = 64.0;
  double m0 = -0.25;
  double top1 = 0, highCorrect = 0, lowErrors = 0;
  double smallestQuadratic = 0;
  double own = 0;  // share of each class's own smallest part taken off
};

// Grid search of the scale G and the offset B = -G m0 on the quadratic parts.
// Distances must stay positive (the classifier sums in unsigned arithmetic: a
// negative sum would wrap to a huge distance), so m0 stays at most half the
// smallest quadratic part met on the tuning glyphs.
// With ownShares off, every class keeps its whole quadratic part and the
// offset share is chosen on the finer grid.
ScaleChoice TuneScale(const TuningData& data, bool ownShares) {
  ScaleChoice best;
  const auto& tune = data.samples;
  if (tune.empty()) return best;
  double bestScore = -1;
  std::vector<double> m1(tune.size()), m2(tune.size());
  std::vector<char> single(tune.size()), correct(tune.size());
  const std::vector<double> owns = ownShares ? std::vector<double>{0.0, 0.25, 0.5} : std::vector<double>{0.0};
  const std::vector<double> shares = ownShares ? std::vector<double>{-1.0, -0.5, -0.25, 0.0, 0.25, 0.5}
                                               : std::vector<double>{-1.0, -0.5, -0.25, 0.0, 0.1, 0.2, 0.3, 0.4, 0.5};
  for (double own : owns) {
    // Each class's distance is taken from its quadratic part less `own`
    // times the smallest part of its own training glyphs.
    double right = 0, total = 0, smallest = 1e300;
    for (size_t i = 0; i < tune.size(); ++i) {
      double b1 = 1e300, b2 = 1e300;
      int arg = -1;
      for (const auto& cd : tune[i].cand) {
        double q = cd.quad - own * cd.ownMin;
        if (q < b1) {
          b2 = b1;
          b1 = q;
          arg = cd.cls;
        } else if (q < b2) {
          b2 = q;
        }
      }
      m1[i] = b1;
      m2[i] = b2;
      smallest = std::min(smallest, b1);
      single[i] = tune[i].cand.size() <= 1;
      correct[i] = arg == tune[i].truth;
      right += correct[i] ? tune[i].weight : 0.0;
      total += tune[i].weight;
    }
    const double top1 = right / total;
    // The offset may take back at most half the smallest part met, so that
    // no distance comes near 0 (or below: it would wrap).
    for (double share : shares) {
      for (double g = 16.0; g <= 1024; g *= 1.05) {
        // 16 / g: room for the rounding of the stored terms.
        double m0 = (smallest >= 0 ? std::min(share, 0.5) * smallest : smallest * (1.0 + std::fabs(share))) -
                    16.0 / g;
        double nc = 0, hc = 0, ne = 0, le = 0;
        for (size_t i = 0; i < tune.size(); ++i) {
          int c = std::max(0, Floor32(g * (m1[i] - m0)));
          int d = single[i] ? c : Floor32(g * (m2[i] - m0)) + 1;
          int conf = CellConfidence(c, d, single[i]);
          const double w = tune[i].weight;
          if (correct[i]) {
            nc += w;
            hc += conf >= 75 ? w : 0.0;
          } else {
            ne += w;
            le += conf <= 25 ? w : 0.0;
          }
        }
        double a = nc > 0 ? hc / nc : 1.0;
        double b = ne > 0 ? le / ne : 1.0;
        // Accuracy first; then both shares must be high, the smaller counting most.
        double score = 4.0 * top1 + 2.0 * std::min(a, b) + 0.5 * (a + b);
        if (score > bestScore) {
          bestScore = score;
          best.g = g;
          best.m0 = m0;
          best.own = own;
          best.top1 = top1;
          best.highCorrect = a;
          best.lowErrors = b;
          best.smallestQuadratic = smallest;
        }
      }
    }
  }
  return best;
}

// The glyphs of a set drawn (keep) or not drawn (!keep) with font `font`.
ClassFeatures ByFont(const ClassFeatures& set, int font, bool keep) {
  ClassFeatures out;
  out.perClass.resize(set.perClass.size());
  out.fontOf.resize(set.perClass.size());
  for (size_t c = 0; c < set.perClass.size(); ++c) {
    int n = SampleCount(set.perClass[c]);
    for (int s = 0; s < n; ++s) {
      bool match = c < set.fontOf.size() && s < static_cast<int>(set.fontOf[c].size()) && set.fontOf[c][s] == font;
      if (match != keep) continue;
      out.perClass[c].insert(out.perClass[c].end(), set.perClass[c].begin() + static_cast<ptrdiff_t>(s) * kF,
                             set.perClass[c].begin() + static_cast<ptrdiff_t>(s + 1) * kF);
      out.fontOf[c].push_back(set.fontOf[c][s]);
    }
  }
  return out;
}

}  // namespace

bool TrainClassifierTables(const std::vector<uint16_t>& codes, const ClassFeatures& train,
                           const ClassFeatures& validation, const TrainerOptions& o,
                           ClassifierTables* t, TrainerSummary* summary, std::string* error) {
  const int classes = static_cast<int>(codes.size());
  if (classes == 0 || static_cast<int>(train.perClass.size()) != classes) return TrainerFail(error, "trainer: class count mismatch");
  if (!std::is_sorted(codes.begin(), codes.end())) return TrainerFail(error, "trainer: class codes not ascending");
  if (classes > 65535) return TrainerFail(error, "trainer: too many classes");
  for (int c = 0; c < classes; ++c) {
    if (SampleCount(train.perClass[c]) < 2) return TrainerFail(error, "trainer: a class has fewer than two samples");
  }
  int firstCjk = 0;
  while (firstCjk < classes && codes[firstCjk] < 0x4E00) ++firstCjk;
  *summary = TrainerSummary();
  summary->classes = classes;
  for (const auto& v : train.perClass) summary->trainingSamples += SampleCount(v);

  // The scale is tuned where the classifier meets a face it was not trained
  // on: a trial model without the tuning font reads that font's fresh glyphs.
  // Without a tuning font, the fresh glyphs of every training font are used.
  TuningData tuning;
  bool leftOut = false;
  if (o.tuningFont >= 0) {
    ClassFeatures trial = ByFont(train, o.tuningFont, false);
    bool usable = true;
    for (const auto& v : trial.perClass) usable = usable && SampleCount(v) >= 2;
    if (usable) {
      CoreModel trialCore;
      TrainCore(codes, trial, o, false, &trialCore);
      tuning = CollectTuning(trialCore, ByFont(validation, o.tuningFont, true), firstCjk, o.threads);
      leftOut = !tuning.samples.empty();
    }
  }
  CoreModel core;
  TrainCore(codes, train, o, true, &core);
  // The fresh glyphs of the training fonts read by the model itself join
  // them: the scale must serve faces the model knows as well.
  TuningData own = CollectTuning(core, validation, firstCjk, o.threads);
  ScaleChoice scale;
  if (leftOut) {
    // The training fonts' glyphs weigh ownTuningWeight times the tuning font's.
    TuningData both = tuning;
    double w = o.ownTuningWeight * static_cast<double>(tuning.samples.size()) /
               std::max<size_t>(own.samples.size(), 1);
    for (const auto& ts : own.samples) {
      both.samples.push_back(ts);
      both.samples.back().weight = w;
    }
    scale = TuneScale(both, o.ownShares);
    summary->leftOutSamples = static_cast<int64_t>(tuning.samples.size());
    summary->validationSamples = static_cast<int64_t>(both.samples.size());
  } else {
    tuning = std::move(own);
    scale = TuneScale(tuning, o.ownShares);
  }

  // The scale was tuned on the plain pre-selection's candidates: refining
  // its means changes which classes are compared, not the class models'
  // distances, and the first pass's thresholds are set for the scale the
  // class models give.
  *t = o.refineEpochs > 0 ? core.refinedTables : core.tables;
  summary->projectionScale = core.projectionScale;
  summary->withinStdX = core.withinStdX;
  summary->tunedOnLeftOutFont = leftOut;
  if (!leftOut) summary->validationSamples = static_cast<int64_t>(tuning.samples.size());
  if (!tuning.samples.empty()) summary->validationTop10 = static_cast<double>(tuning.top10) / tuning.samples.size();
  summary->largestResidualSum = tuning.largestResidualSum;
  summary->distanceScale = scale.g;
  summary->distanceOffset = -scale.g * scale.m0;
  summary->smallestQuadratic = scale.smallestQuadratic;
  summary->ownShare = scale.own;
  summary->offsetQuadratic = scale.m0;
  summary->validationTop1 = scale.top1;
  summary->validationHighCorrect = scale.highCorrect;
  summary->validationLowErrors = scale.lowErrors;

  // Class records: distance = (G x (quadratic part - m0)) >> 5. The offset is
  // spread over the eight additive terms; the log-determinant terms are left
  // out (on the tuning glyphs they did not improve the ranking).
  const double g = scale.g, b = -scale.g * scale.m0;
  t->records.resize(classes);
  for (int c = 0; c < classes; ++c) {
    const ClassModel& m = core.models[c];
    ClassifierTables::ClassRecord& r = t->records[c];
    for (int d = 0; d < kD; ++d) {
      r.mean[d] = m.mean[d];
      for (int q = 0; q < kK / 2; ++q) r.eigenCodes[4 * d + q] = m.index[q][d];
    }
    for (int k = 0; k < kK; ++k) {
      r.eigenvalues[k] = static_cast<uint32_t>(std::clamp<double>(std::llround(m.v[k] / g), 1.0, 4.0e9));
      r.additive[k] = static_cast<int32_t>(std::lround((b - g * scale.own * m.ownMin) / kK));
    }
    r.residualDivisor = static_cast<int32_t>(std::clamp<double>(std::llround(4.0 * m.delta / g), 1.0, 2.0e9));
    r.constant = 0;
  }
  if (static_cast<int>(t->clusterSizes.size()) > 65535) return TrainerFail(error, "trainer: too many clusters");
  return true;
}

}  // namespace modelgen
