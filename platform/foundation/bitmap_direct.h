// Direct paths of the bitmap context for the common opaque cases: an opaque
// bitmap or colour drawn with an axis-aligned transform (scale, flip and
// offset, no turn). They give exactly the bytes the general per-pixel path
// gives (the same sample positions, the same arithmetic in the same order),
// without its per-pixel transform, format switches and blending: an opaque
// source replaces what is under it.
#pragma once

#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"

namespace platform {

// Whether the direct paths are taken where they apply (default true). Tests
// turn them off to compare with the general path.
void SetBitmapDirectPaths(bool on);
bool BitmapDirectPaths();

// Draws `src` into `dst` as BitmapContext::drawImage does, where unitToDevice
// maps the unit square onto the drawn rectangle (device space, y up) and
// `clip` is the device clip. `reduce`, fw, fh: the area-average choice and
// the source pixels a device pixel covers, as drawImage computed them.
// Returns false, drawing nothing, when the case is not one it serves (a
// turned transform, a bitmap with any alpha below 255, degenerate geometry).
bool DrawOpaqueAxisAligned(PixelBuffer& dst, const Rect& clip, const AffineTransform& unitToDevice,
                           const PixelBuffer& src, bool reduce, double fw, double fh);

// Fills as BitmapContext::fillRect does with an opaque colour whose pixel
// bytes are `pixel` (the dst format's bytes). Returns false, drawing
// nothing, when the transform is turned or the geometry degenerate.
bool FillOpaqueAxisAligned(PixelBuffer& dst, const Rect& clip, const AffineTransform& unitToDevice,
                           const uint8_t* pixel);

}  // namespace platform
