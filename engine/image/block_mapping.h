// Mapping the text blocks to the full-resolution page, and turning them to the
// text orientation.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/page_geometry.h"

namespace engine {

// Scales the text region and every block from the reduced page to the
// full-resolution frame (geometry's factor, fullCols, fullRows), aligns block
// widths to 8 and heights to 4, drops blocks below 24 x 24 and lays one image
// buffer of (h + 5) x w bytes (rounded up to 4) per block from the start of the
// work buffer, the last block first. Block boxes become relative to the region.
// When the buffers and the block pipeline's scratch do not fit in front of the
// full-resolution page (kFullPageOffset), they go behind the page and its line
// records (from context->workEnd) instead.
// REQUIRES: context->work holds kWorkBufferBytes.
// Returns 1 when at least one block remains; -1 for a region too small or
// empty, every block dropped, or block buffers that fit neither in front of nor
// behind the page; -5 for a missing argument.
int MapBlocksToFullResolution(RecognizerContext* context, const PageGeometry* geometry);

// Turns the region and every block (box and pixels) in place by
// context->orientationResult (90, 180 or 270), using the bytes from
// context->cells to the end of the work buffer as copy area.
// Returns 1; -1 for another orientation, a missing or too small copy area (blocks
// turned before stay turned); -5 for a missing argument.
int RotateBlocksToOrientation(RecognizerContext* context, const PageGeometry* geometry);

}  // namespace engine
