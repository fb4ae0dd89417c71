// The driver's page step followed by page layout: from the full-resolution page
// in the work buffer to the TextBlocks of the block part.
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"
#include "engine/fields/page_stages.h"
#include "engine/image/page_geometry.h"

namespace engine {

// Sets context->work and context->workEnd (kFullPageOffset + cols * rows), runs
// the page stages and then AnalyzeLayout on the page they hand over.
// REQUIRES: as RunPageStages.
// Returns 1; the negative result of the page stages (-1 with TextOrientation 90
// for a quarter turn) or of the layout; -5 for a missing argument.
int RunPageLayoutStep(RecognizerContext* context, uint8_t* work, int cols, int rows, int preprocessed,
                      PageGeometry* geometry, PageLayoutInput* out);

}  // namespace engine
