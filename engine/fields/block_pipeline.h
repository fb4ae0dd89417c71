// The block step of the recognition driver.
//
// After layout, RecognizeBlocks maps the text blocks to the full-resolution page,
// lays out its scratch behind the first block's image (engine/image/block_scratch.h),
// cuts the blocks out of the page, binarises them and finds their lines
// (PrepareBlockLines), settles the text orientation and recognises the text.
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"
#include "engine/image/block_scratch.h"
#include "engine/image/page_geometry.h"

namespace engine {

// The block step up to line finding: MapBlocksToFullResolution, the scratch
// (cells cleared, context->cells set), ExtractRotatedBlocks from page,
// BinarizeBlocks, then the TextLines of every block (RunLineFinding). Sets
// blocksMapped and the current-block size to the first block's.
// REQUIRES: context->work holds kWorkBufferBytes; page is the full-resolution
// page (geometry->pageCols x pageRows), normally at work + kFullPageOffset.
// Returns 1; the negative result of the failing stage; -1 when the block images
// and the scratch would reach the page; -5 for a missing argument.
int PrepareBlockLines(RecognizerContext* context, const uint8_t* page, PageGeometry* geometry);

// The orientation vote on the lines PrepareBlockLines found (DetectTextOrientation,
// with the orientation and the cell count cleared before and the count after);
// the vote also becomes TextOrientation.
// Returns 0, 90, 180 or 270; -9 when no orientation is found; -5 without context.
int VoteBlockOrientation(RecognizerContext* context);

// The block step after the vote: for 90, 180 or 270 the blocks are turned and
// their lines found again; then the first recognition pass leaves the block text.
// REQUIRES: PrepareBlockLines has run on context.
// Returns 1; the negative result of the failing stage; -9 for a vote that is
// no orientation; -5 for a missing argument.
int FinishBlocks(RecognizerContext* context, PageGeometry* geometry, int vote);

// The whole block step: PrepareBlockLines, the orientation vote (blocks turned and
// lines found again for 90, 180, 270) and the first recognition pass, which
// leaves the block text.
// REQUIRES: as PrepareBlockLines.
// Returns 1; the negative result of the failing stage; -9 when no orientation
// is found.
int RecognizeBlocks(RecognizerContext* context, const uint8_t* page, PageGeometry* geometry);

}  // namespace engine
