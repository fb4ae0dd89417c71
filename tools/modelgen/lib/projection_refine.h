// Discriminative refinement of the classifier's linear projection.
#pragma once

#include <Eigen/Dense>

#include "tools/modelgen/lib/classifier_trainer.h"

namespace modelgen {

// The projection w (60 x 404, rows applied to glyph features) refined together
// with a set of working class means, so that more training glyphs lie nearer
// their own class mean than the nearest wrong one. Non-CJK glyphs (classes
// below firstCjk) compete with the non-CJK classes, CJK glyphs with the CJK
// classes. Uses options.projectionEpochs, projectionStep, projectionMeanStep,
// refineSharpness, refineNeighbours, seed and threads; the result does not
// depend on the number of threads. With 0 epochs w comes back unchanged.
Eigen::MatrixXd RefineProjection(const ClassFeatures& train, const Eigen::MatrixXd& w, int firstCjk,
                                 const TrainerOptions& options);

}  // namespace modelgen
