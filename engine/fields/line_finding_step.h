// The line-finding step of the block pipeline: from the binarised blocks to
// the TextLines of the page.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

// Points the context's LineSet and GlyphImage into the block pipeline's
// scratch (behind the first block's image), clears the LineSet, runs
// FindTextLines and GroupWordsIntoLines, and fixes the text orientation at 0
// (orientationResult, TextOrientation) with no cells in use.
// REQUIRES: the blocks are mapped and binarised (RecognizeBlocks up to
// binarisation).
// Returns 1; the negative result of the line finder or the grouping; -1 when
// there is no scratch or it is not aligned for the word records; -5 for a
// missing context.
int RunLineFinding(RecognizerContext* context);

}  // namespace engine
