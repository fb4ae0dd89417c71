// Gathering the TextWords of a page into TextLines.
//
// The last step of line finding: runs too small to be text are dropped, the
// TextWords are gathered into TextLines of words on the same or adjacent text
// lines, close lines are merged, and the words of every horizontal line are
// regrouped row by row. Lines are kept from the bottom of the block upward
// (from the largest stored row), words left to right within a row.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Groups words[0 .. wordCount - 1] into context->textLines and sets
// textLineCount. words must have kTextWordSlots records (a word cut in two
// takes a free one behind wordCount).
// Returns 1; -1 for no words, a line reaching 30 words, a 25th line in the
// first grouping, or line slots running out; -5 for a missing argument.
int GroupWordsIntoLines(RecognizerContext* context, TextWord* words, int wordCount);

// Moves every word of TextLine source into TextLine target at its ordered
// place and widens the target's box.
// Returns 1 when all moved; -1 when the target reached 30 words, either line is
// empty, or an index is out of range.
int MergeTextLines(RecognizerContext* context, int target, int source);

}  // namespace engine
