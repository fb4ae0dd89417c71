// The trainer of the 404-feature classifier's tables: a discriminant
// projection of the glyph features to 60 dimensions, refined so that more
// training glyphs lie nearest their own class, a quadratic model per
// class (mean, 8 leading eigenvectors of a regularised covariance, product-
// quantised), and the coarse pre-selection (per-dimension scales, a shared
// codebook, class means as codeword indices and capacity-limited clusters).
//
// Everything is computed in a fixed order on fixed chunks of classes, so the
// tables come out byte-identical whatever the number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/modelgen/lib/block_b_writer.h"

namespace modelgen {

// Feature vectors of every class: perClass[i] holds n * 404 bytes.
struct ClassFeatures {
  std::vector<std::vector<uint8_t>> perClass;
  std::vector<std::vector<uint8_t>> fontOf;  // font index of each glyph (may be empty)
};

struct TrainerOptions {
  int clusters = 800;             // cluster centres of the pre-selection
  int clusterCapacity = 100;      // classes per cluster at most
  double covarianceBlend = 0.5;   // weight of the pooled covariance per class
  double deltaShare = 1.0;        // share of the mean residual variance in each class's own
  // Added to the within-class scatter, share of its mean variance, so that a
  // feature the training faces draw almost alike cannot lead the projection
  // (an unseen face varies there too). 0.05 reads the held-out face's CJK
  // glyphs better (96.00% against 95.77% at 1e-3, 0.5 no better) but three
  // more of the 100 card photos worse, so it stays at 1e-3.
  double ridge = 1e-3;
  double emphasis = 0.0;          // discriminant directions weighted by (ratio / leading)^emphasis
  double eigenNorm = 0.97;        // eigenvector length, fraction of 256
  // Also try taking a share (0.25, 0.5) of each class's smallest quadratic
  // part on its own training glyphs off its distance. It raises the tuning
  // glyphs' figures but reads the held-out font's card photos worse, so it
  // is off: every class keeps its whole quadratic part.
  bool ownShares = false;
  // Discriminative refinement of the class means the pre-selection ranks by
  // (RefineMeans; 0 epochs: the plain means). The class models and the
  // distance scale stay those of the plain means. 3 epochs find more of the
  // held-out face's glyphs among the first ten (98.87% against 98.70%) but
  // also let in close rivals the class models then prefer: the card photos
  // read as well, the rendered cards' block text 0.4 points worse, so it is off.
  int refineEpochs = 0;
  double refineStep = 0.05;       // first step, decaying to 0
  double refineSharpness = 8.0;   // slope of the sigmoid of the border measure (also of RefineProjection)
  int refineNeighbours = 48;      // wrong classes searched per glyph: the nearest means (also RefineProjection)
  // Discriminative refinement of the projection itself (RefineProjection;
  // 0 epochs: the discriminant directions), before the class models are
  // built in the refined space. On the held-out face it reads more CJK glyphs
  // first (96.27% against 95.77%) and finds more among the first ten (98.97%
  // against 98.70%); on fresh card photos names, mobiles and companies fail
  // less often. Non-CJK glyphs visited fewer times lose e-mail letters.
  int projectionEpochs = 3;
  double projectionStep = 0.05;      // share of the border move given to the projection
  double projectionMeanStep = 0.05;  // share given to the working class means
  int projectionOtherVisits = 20;    // visits per epoch of each non-CJK glyph
  int threads = 8;
  uint64_t seed = 1;
  // Font whose glyphs tune the distance scale: a trial model is trained
  // without it and reads its fresh glyphs (-1: tune on all fresh glyphs).
  int tuningFont = -1;
  // Weight of the training fonts' fresh glyphs in the scale tuning, against
  // the tuning font's glyphs read by the trial model (1: the two sets weigh
  // the same). The held-out face lies between the two sets: at 4 the scale
  // gives most of its correct reads 75 or more and most of its errors 25 or
  // less, but the card photos, read with thresholds set for the scale of
  // weight 1, lose up to three of 50.
  double ownTuningWeight = 1.0;
};

// What the trainer found, for the model report.
struct TrainerSummary {
  int classes = 0;
  int64_t trainingSamples = 0;
  double projectionScale = 0;     // integer projection = scale x discriminant directions
  double withinStdX = 0;          // mean within-class deviation of a fine-model input
  double distanceScale = 0;       // tuned global scale G
  double distanceOffset = 0;      // tuned global offset B = -G m0
  double offsetQuadratic = 0;     // m0
  double smallestQuadratic = 0;   // smallest best quadratic part on the tuning glyphs
  double ownShare = 0;            // share of each class's smallest own part taken off
  bool tunedOnLeftOutFont = false; // tuned by a trial model that never saw the tuning font
  int64_t leftOutSamples = 0;       // tuning glyphs of that font
  // The tuning glyphs (fresh), emulated in floating point.
  int64_t validationSamples = 0;
  double validationTop1 = 0;
  double validationTop10 = 0;
  double validationHighCorrect = 0;   // correct reads at confidence >= 75
  double validationLowErrors = 0;     // errors at confidence <= 25
  int64_t largestResidualSum = 0;     // largest (16x - 2 mean)^2 sum met in validation
};

// Trains the tables. codes: class codes, ascending, the non-CJK first (they
// must be ASCII). validation: features of fresh training-font glyphs used to
// tune the distance scale and offset (may be empty). Returns false (with
// *error) when a class has no sample or the sizes do not fit the format.
bool TrainClassifierTables(const std::vector<uint16_t>& codes, const ClassFeatures& train,
                           const ClassFeatures& validation, const TrainerOptions& options,
                           ClassifierTables* tables, TrainerSummary* summary, std::string* error);

// Class means in the projected space (classes x 60, y units) moved so that
// more training glyphs find their own class's mean nearest. y[c] holds class
// c's projected glyphs (n x 60); only classes from firstCjk on move.
// Uses options.refineEpochs, refineStep, refineSharpness, refineNeighbours,
// seed and threads; the result does not depend on the threads.
std::vector<double> RefineMeans(const std::vector<std::vector<int16_t>>& y, int firstCjk,
                                const TrainerOptions& options);

// The `count` class means of [first, classes) nearest to each such class's
// mean (itself left out), nearest first, ties to the lower class index:
// out[c * count' + i] with count' = min(count, classes - first - 1). means
// holds classes x 60 values (rows before `first` are not read).
std::vector<int> NearestMeans(const std::vector<double>& means, int first, int classes, int count, int threads);

// Runs fn(i) for i in [0, n): item i goes to thread i mod threads, so which
// thread handles an item never depends on timing.
void ParallelFor(int n, int threads, const std::function<void(int)>& fn);

}  // namespace modelgen
