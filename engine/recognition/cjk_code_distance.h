// The classifier's distance from one glyph to chosen characters.
//
//   int  MeasureCodeDistances()   distances of a glyph to a few given codes
#pragma once

#include <cstdint>

#include "engine/recognition/language_models.h"

namespace engine {

// Writes to distances[i] the classifier's quadratic distance from the glyph
// (0 ink, width x height bytes) to codes[i], for i < count; a code the
// classifier does not know gets kMissingClassDistance. Returns count, or 0
// for a missing argument or a classifier without its fine model (nothing
// written). The pixels are cleaned and trimmed in place, as by
// ClassifyCharImage.
// REQUIRES: pixels holds width x height bytes; codes and distances count.
int MeasureCodeDistances(CharClassifier* classifier, uint8_t* pixels, int height, int width, const uint16_t* codes,
                         int count, int32_t* distances);

}  // namespace engine
