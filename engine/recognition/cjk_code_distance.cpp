// cjk_code_distance.cpp: the classifier's distance from a glyph to chosen codes.
//
//   int  MeasureCodeDistances()

#include "engine/recognition/cjk_code_distance.h"

#include "engine/recognition/feature_classifier.h"

namespace engine {

/*
 * MeasureCodeDistances
 *   classifier       the shared classifier (its charset is not consulted)
 *   pixels           the glyph, 0 ink, height x width
 *   codes, count     the characters to measure
 *   distances        receives one distance per code
 * Returns count, or 0 when nothing could be measured.
 * Notes:
 *   1. The distance is the one the classifier ranks its candidates by
 *      (FineMatchCandidates: the fine quadratic distance, the least over the
 *      code's classes), so it compares with a candidate list's distances
 *      less their rank. A
 *      character the pre-selection never reaches is measured all the same:
 *      a word that names it (a place name) asks how well the glyph fits it,
 *      not whether it is among the nearest shapes.
 */
int MeasureCodeDistances(CharClassifier* classifier, uint8_t* pixels, int height, int width, const uint16_t* codes,
                         int count, int32_t* distances) {
  if (classifier == nullptr || pixels == nullptr || codes == nullptr || distances == nullptr || count <= 0 ||
      width <= 0 || height <= 0) {
    return 0;
  }
  FineModel fine = classifier->fine;
  if (!fine.usable || fine.classCodes == nullptr) return 0;
  int16_t features[kGlyphFeatureCount];
  ProjectGlyph(classifier, pixels, height, width, features);
  // the fine distances, a hundred codes a call, sorted there and found back
  for (int start = 0; start < count; start += kFineMatchLimit) {
    const int m = count - start < kFineMatchLimit ? count - start : kFineMatchLimit;
    uint16_t chunk[kFineMatchLimit];
    int32_t scores[kFineMatchLimit];
    for (int q = 0; q < m; ++q) chunk[q] = codes[start + q];
    int k = m;
    if (FineMatchCandidates(&fine, features, scores, chunk, &k) != 1) return 0;
    for (int q = 0; q < m; ++q) {
      for (int j = 0; j < k; ++j) {
        if (chunk[j] != codes[start + q]) continue;
        distances[start + q] = scores[j];
        break;
      }
    }
  }
  return count;
}

}  // namespace engine
