// The driver's page step and layout.
//
//   RunPageLayoutStep   page stages, then AnalyzeLayout
#include "engine/fields/page_layout_step.h"

#include "engine/core/work_buffer.h"
#include "engine/image/layout.h"

namespace engine {

/*
 * RunPageLayoutStep
 *   context:      the recognizer context; receives the region and the blocks
 *   work:         the work buffer with the full-resolution page at
 *                 kFullPageOffset
 *   cols, rows:   the full-resolution page size
 *   preprocessed: the flag read from work byte 0 before anything was written
 *   geometry:     receives the page record
 *   out:          receives what layout read
 * Returns 1 or the first negative result.
 * Notes:
 *   1. The work-end offset marks where the layout may keep its records behind
 *      the full-resolution page; it is set before layout runs.
 *   2. Layout reads the deskewed copy when the page stages turned the page; its
 *      run images and list go right behind that image, clear of the full page.
 */
int RunPageLayoutStep(RecognizerContext* context, uint8_t* work, int cols, int rows, int preprocessed,
                      PageGeometry* geometry, PageLayoutInput* out) {
  if (context == nullptr || work == nullptr || geometry == nullptr || out == nullptr) return -5;
  if (cols <= 0 || rows <= 0 || static_cast<int64_t>(cols) * rows > kWorkBufferBytes - kFullPageOffset) return -1;
  context->work = work;
  context->workEnd = kFullPageOffset + cols * rows;
  int rc = RunPageStages(context, work, cols, rows, preprocessed, geometry, out);
  if (rc < 0) return rc;
  rc = AnalyzeLayout(out->image, out->cols, out->rows, context);
  if (rc < 0) return rc;
  return 1;
}

}  // namespace engine
