// Page layout analysis: the text region of the reduced binary page and its cut
// into text blocks.
#pragma once

#include <cstdint>

namespace engine {

struct RecognizerContext;

// Finds the text region of the binary page (0 ink, 255 paper, 128 outside the
// page after a rotation) and cuts it into at most 49 TextBlocks in reading
// order. Returns 1, -5 for a missing page or context, -1 when no region or no
// blocks are found.
// REQUIRES: page holds W * H bytes followed by 2 * W * H + 1,200 bytes of
// scratch; ctx->pageSkew is set; ctx->work (when set) holds the work buffer.
int AnalyzeLayout(uint8_t* page, int W, int H, RecognizerContext* ctx);

struct LayoutWorkspace;

// Finds the text region inside the card's margins into ws and, on success,
// ctx->region. Returns 1 or -1.
// REQUIRES: ws->page, width and height are set.
int FindTextRegion(LayoutWorkspace* ws, RecognizerContext* ctx);

// Cuts the region into TextBlocks. Returns 1, -5 for a missing page, -1 when the
// region is too small, a pass fails, no block survives or the blocks miss too
// much of the ink.
// REQUIRES: FindTextRegion succeeded; the scratch behind the page as above.
int SegmentTextBlocks(LayoutWorkspace* ws, RecognizerContext* ctx);

}  // namespace engine
