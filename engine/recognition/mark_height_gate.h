// The height gate that sends a small glyph to the mark classifier.
//
//   ReadAsMarkOnly()       whether a glyph is small against its line
//   LineHeightOfCell()     height of the text line holding a cell
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"

namespace engine {

// Whether a glyph glyphHeight rows high is read by the mark classifier alone,
// given the height of its text line (0 when unknown).
bool ReadAsMarkOnly(int glyphHeight, int lineHeight);

// Height (y1 - y0) of the first text line of the page whose box holds the
// cell's centre; 0 when no line does or the context has none.
int LineHeightOfCell(const RecognizerContext* context, const CharCell* cell);

}  // namespace engine
