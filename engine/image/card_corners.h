// Card corner detection on the kit's colour preview.
//
// The search reduces the preview to 160 columns, segments it into colour
// regions, makes edge maps and runs the quadrilateral search in up to four
// passes; the corners of the first success are kept in StoredCardQuad for the
// warp of the full photograph.
#pragma once

#include <cstdint>

#include "engine/core/process_state.h"

namespace engine {

// Finds the card's corners in a colour preview (3 bytes per pixel, rows
// mirrored as the kit hands it over). Resets StoredCardQuad and PreviewRows
// first; on success copies the corners there.
// REQUIRES: preview holds *rows x *cols x 3 bytes.
// Returns 1 found; -1 not found or a size the search cannot take (cols above
// 163,840, or a reduced height outside 5 .. 160 rows); 0 for a missing preview,
// size pointer or corner record.
int DetectCardCorners(const uint8_t* preview, int* rows, int* cols, cardCornerPoints* corners);

// Runs the passes on a preview of rows x cols; corners in preview pixels.
// Sets PreviewRows. Returns 1 found; -1 not found or bad size; -5 missing buffer.
int FindCardQuad(const uint8_t* preview, int rows, int cols, cardCornerPoints* corners);

// Nearest-neighbour resampling of a 3-byte image; destination pixels whose
// source position falls outside the source are left as they were.
// Returns 1; 0 when a buffer is missing or a size is not positive.
int ResampleColorNearest(const uint8_t* src, uint8_t* dst, int srcCols, int srcRows,
                         int dstCols, int dstRows);

// Moves every side not in fixedSides (bits 1 top, 2 right, 4 bottom, 8 left)
// onto the preview's own border near it, to a fraction of a pixel, and
// recomputes the corners (preview pixels, pixel centres at whole coordinates).
// REQUIRES: preview holds rows x cols x 3 bytes.
// Returns the sides refined (0 .. 4); -5 missing buffer; -1 bad size.
int RefineCardSides(const uint8_t* preview, int rows, int cols, unsigned fixedSides,
                    cardCornerPoints* corners);

// Masks a grey segmentation image: modes 0 and 2 clear values absent from the
// central box; in modes 0 and 1 the image is cleared when too few pixels carry
// values rare on the border. Returns 1; -5 missing image; -1 bad size or mode.
// REQUIRES: image holds rows x cols bytes.
int MaskCardRegion(uint8_t* image, int rows, int cols, int mode);

// Marks as edges (0) the pixels of rows 1 and rows - 2 and columns 1 and
// cols - 2 whose segmentation value is not 0. Returns 1; -5 missing; -1 bad size.
// REQUIRES: segmentation and edgeMap hold rows x cols bytes.
int MarkFrameEdges(const uint8_t* segmentation, uint8_t* edgeMap, int rows, int cols);

}  // namespace engine
