// Perspective warp of a quadrilateral onto a rectangle, and the card page
// normalisation that starts every recognition.
#pragma once

#include <cstdint>

#include "engine/core/process_state.h"

namespace engine {

// Size of the normalised card page.
inline constexpr int kNormalizedRows = 960;
inline constexpr int kNormalizedCols = 1600;

// Replaces image (srcRows x srcCols) by the dstRows x dstCols warp of quad
// (top-left, top-right, bottom-right, bottom-left in source pixels), stored
// turned by 180 degrees. Pixels that map outside the source become 255.
// REQUIRES: image holds max(srcRows * srcCols, dstRows * dstCols) bytes.
// Returns 1; -5 when image or quad is missing; -1 for a bad size or a
// quadrilateral without a usable projective map (image left unchanged).
int WarpPerspective(uint8_t* image, int srcRows, int srcCols, const cardCornerPoints* quad,
                    int dstRows, int dstCols);

// One destination row's source positions: us[x] = (a[x] + by) / den and
// vs[x] = (d[x] + ey) / den, den = g[x] + hy, truncated toward zero as integer
// division does; both 0 where den is 0. WarpPerspective's inner step.
// REQUIRES: every sum fits an int32.
void WarpRowPositions(const int* a, const int* d, const int* g, int32_t by, int32_t ey, int32_t hy, int n,
                      int32_t* us, int32_t* vs);

// Warps the card quadrilateral of the last corner search (scaled from the
// preview's PreviewRows to *rows), or the default inset when none is stored or
// it has no usable map, into a 960 x 1600 page at the start of image; sets
// *rows = 960, *cols = 1600.
// REQUIRES: image holds max(*rows * *cols, 960 * 1600) bytes.
// Returns 1 when the stored quadrilateral was used, 0 for the default inset;
// -5 for a missing argument and -1 for a bad size (nothing changed).
int NormalizeCardImage(uint8_t* image, int* rows, int* cols);

}  // namespace engine
