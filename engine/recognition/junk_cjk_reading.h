// A line entry the first pass took for Latin and read as junk, read again as
// Chinese characters.
//
//   int   ReadJunkEntryAsChinese()
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Cuts the horizontal entry first .. *end - 1 again into character-sized
// groups of its cells, each read by the full classifier, and keeps the cut
// when most groups read as fair Chinese characters, or when a short run of
// them ends in glyphs that fit a title word (written). Returns the characters
// kept (the entry is then *end - first cells long), 0 when the entry stays as
// it was, -1 for a bad argument.
// REQUIRES: word's pieces own the entry's cells in order.
int ReadJunkEntryAsChinese(RecognizerContext* context, TextWord* word, int first, int* end);

}  // namespace engine
