// The address of a Latin card printing several offices: the first office's.
//
//   PreferFirstOfficeAddress()   an office's last line above the address,
//                                or beside it on the left, takes its place
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's slots: when the topmost address slot (code 11)
// without Chinese has, above it and sharing over half the narrower one's
// columns, notes (code 13) that read as an office's last line
// (ReadsAsPostCodeLine), the topmost of them becomes the address (code 11)
// and every address slot of that column below it becomes a note, so that
// JoinLatinAddressLines, run after it, joins the first office's lines.
// Without such a note above, a note that reads so, standing wholly left of
// the address, the topmost of the leftmost column of them, becomes the
// address the same way: offices side by side read column by column, left
// to right. The page's rows count upward: a line above has the
// larger y. A null record is ignored.
void PreferFirstOfficeAddress(RecognitionResult* result);

}  // namespace engine
