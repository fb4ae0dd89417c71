// A note of small letters printed after a number on the number's line
// ("(office hours)", "(weekdays only)"), read among the digits by the
// first step.
//
//   LetterNoteStart()   where such a note begins in a number slot
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// The index of the unit where a note of small letters begins in slot s of a
// number field (IsNumberField), else -1 (also for a null record or a slot
// out of range). Heights and edges are those of the units' character boxes.
//   1. The number's digits give the reference: the straight low and high
//      edges fitted through the slot's first seven digits (a tilted line's
//      edges run at a slope) and their median height. Each of the seven
//      must lie within an eighth of that height of both edges (figures of
//      one height; old-style figures rise and fall, and no note is looked
//      for).
//   2. A unit stands off the digits when one of its edges lies a quarter of
//      their height or more inside theirs: a small letter (o, u, s read as
//      0, 0, 5) or one hanging below the line (p, y) standing beside the
//      digits' full height.
//   3. The note begins at the first word (blanks between words) after seven
//      digits of the number that holds a unit standing off, when from that
//      word on at least three units stand off and they are at least half of
//      the units that are not blanks, stops or hyphens. A '(' or a unit
//      reaching past both the digits' edges (a bracket read as a digit)
//      right before that word opens the note.
// Notes:
//   1. The first step reads a number line as digits: the note's letters come
//      back as digits glued to the number, which then parses as a longer
//      number or is cut into false second ones. A letter's height tells it
//      from a digit, which always stands the digits' full height.
//   2. A line of capitals or of digits only has no unit standing off and is
//      left alone.
int LetterNoteStart(const RecognitionResult* r, int s);

}  // namespace engine
