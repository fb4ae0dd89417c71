// The driver's page stages: from the full-resolution page in the work buffer to
// the binary, deskewed reduced page that layout reads.
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"
#include "engine/image/page_geometry.h"

namespace engine {

// What layout reads after the page stages.
struct PageLayoutInput {
  uint8_t* image;  // the cleaned edge map at work + 0, or its rotated copy after it
  int cols;
  int rows;
  int skew;        // half degrees the page was turned by (0 when not turned)
};

// The preprocessed flag at work byte 0 (1 when the warp used the detected
// corners, else 0). Read it before anything writes the work buffer: the reduced
// page is written over it.
// REQUIRES: work is the engine's work buffer. Returns 0 for a missing buffer.
int ReadPreprocessedFlag(const uint8_t* work);

// Runs the page stages on the cols x rows page at work + kFullPageOffset:
// reduction into work + 0, on a preprocessed page retinex and smoothing,
// gradient binarisation, a white frame, edge clean-up, the skew estimate and
// the skew rules, and on a small skew the rotation into the space right after
// the reduced page. Sets geometry (page pairs, reduction, rotation) and
// context->pageSkew, fills out.
// REQUIRES: work holds kWorkBufferBytes; preprocessed is the flag read before
//           the work buffer was written.
// Returns 1; -1 when the skew asks for a quarter turn (TextOrientation is then
// 90) or a stage fails on the page size; -5 for a missing argument; otherwise
// the failing stage's negative code.
int RunPageStages(RecognizerContext* context, uint8_t* work, int cols, int rows, int preprocessed,
                  PageGeometry* geometry, PageLayoutInput* out);

}  // namespace engine
