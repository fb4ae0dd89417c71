// Drawing images into a y-down user space (a view's bounds, or a context
// flipped to a top-left origin): upright as their orientation tag says, and
// resizable images in nine parts (corners kept, edges and centre stretched or
// tiled as their resizing mode says).
#pragma once

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/image.h"

namespace platform {

// Draws `image` into `rect`. Null images and empty rects draw nothing.
void DrawImageInRect(BitmapContext& ctx, const Image* image, const Rect& rect);

// The rect an image of `imageSize` takes in `bounds` for a content mode:
// 0 scale to fill, 1 aspect fit, 2 aspect fill, 4 centre, 5 top, 6 bottom,
// 7 left, 8 right, 9 top left, 10 top right, 11 bottom left, 12 bottom right
// (3, redraw, fills like 0).
Rect ImageRectForContentMode(const Size& imageSize, const Rect& bounds, int contentMode);

}  // namespace platform
