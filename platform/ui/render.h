// The screen picture: views and layers drawn into bitmaps.
//
// Each layer draws its shadow, background (rounded by its corner radius),
// contents, own drawing (clipped to its bounds), sublayers and border, in
// that order. Group opacity, rounded clips, shadows without a path and
// perspective transforms are drawn through an offscreen bitmap. Layout runs
// first. Drawing one tree twice gives the same bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/image.h"
#include "platform/ui/layer.h"

namespace platform::ui {

class View;

// The view and its subviews at the size of its bounds, `scale` pixels a
// point (<= 0: the screen's scale), transparent where nothing is drawn.
// nullptr for a null view or an empty or too large bitmap.
ImageRef SnapshotView(const View* view, double scale = 0);
// The same as PNG bytes (empty on failure).
std::vector<uint8_t> SnapshotViewPng(const View* view, double scale = 0);

// What the screen shows: the visible windows back to front on black, at the
// screen's size.
ImageRef SnapshotScreen(double scale = 0);

// Draws `layer` and its sublayers into `ctx`, whose current transform maps
// the layer's superlayer space (y down) to the device. The layer's own
// position and transform apply.
void RenderLayer(BitmapContext& ctx, Layer& layer);

// Draws the tree of `layer` into `ctx` in the layer's own bounds space (its
// position and transform left out), as a snapshot does.
void RenderLayerContents(BitmapContext& ctx, Layer& layer);

}  // namespace platform::ui
