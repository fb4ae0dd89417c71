// A word in brackets printed after a telephone number ("(Office)", "(HK)").
//
//   DropTrailingBracketNote()   such a note left out of the number line's reading
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In place: when line is a number line (IsNumberField of its code) whose
// first-pass text holds seven digits or more before its last '(' and, after
// it, a Latin letter and more letters than digits (a bracketed word such as a
// country or an office, however misread), the text and its boxes end before
// that '(' and the blanks and hyphens ahead of it. Returns 1 when the note
// was left out, else 0 (also for a null line).
// Notes:
//   1. The second reading decodes a number line among digits and marks only:
//      the note's letters came back as digits and hyphens glued to the
//      number, which then parsed as a longer number or a second one.
//   2. A bracket holding a number's own digits (an area code, "(0)") has more
//      digits than letters and stays.
int DropTrailingBracketNote(FieldLine* line);

}  // namespace engine
