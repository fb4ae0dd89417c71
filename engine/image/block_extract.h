// Cutting the text blocks out of the full-resolution page.
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"
#include "engine/image/layout_records.h"
#include "engine/image/page_geometry.h"

namespace engine {

// ExtractBlock for every block of the context, from the last to the first;
// failing blocks are left white and not reported.
// Returns 1; -5 for a missing argument.
int ExtractRotatedBlocks(RecognizerContext* context, const uint8_t* page,
                         const PageGeometry* geometry);

// Writes the block's interior (w x h grey pixels) 5 rows (5 w bytes) into its
// pixel buffer: a plain copy at angle 0, bilinear samples of the page turned back
// by the block's angle otherwise. The page is pageCols x pageRows; the box is
// relative to the region's x0, y0 in the fullCols x fullRows frame.
// REQUIRES: block->pixels holds (h + 5) x w bytes.
// Returns 1; -1 when the block does not lie inside the page (its interior is
// then all 255); -5 for a missing page or other argument.
int ExtractBlock(RecognizerContext* context, const uint8_t* page, const PageGeometry* geometry,
                 TextBlock* block);

}  // namespace engine
