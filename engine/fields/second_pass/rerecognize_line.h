// The second reading of one field line: the line's own geometry, a charset
// chosen for its field, cuts from the first-pass characters, a segmentation
// decoder and the field-text finishing.
//
//   RerecognizeLine()       reads one line again
//   RerecognizeLineWith()   the same with a chosen classifier call (tests)
//   IsMostlyCjk()           whether the line is read in the CJK mode
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"
#include "engine/recognition/language_models.h"

namespace engine {

// Reads line again. Returns 1 (text holds *length units, not terminated, and
// line->FieldCode the final code), 0 (no re-reading: a vertical line or an
// undecided field; text untouched or to be ignored), or a negative value (the
// line is rejected). Writes "error in initialine!" to standard output when the
// first-pass text cannot become a path. models may be null (no classifier
// and no word lists).
// REQUIRES: text holds 200 units.
int RerecognizeLine(FieldLine* line, uint16_t* text, int* length, const ModelArena* models);

// RerecognizeLine with classify in place of the classifier call (null: the
// classifier's own).
int RerecognizeLineWith(FieldLine* line, uint16_t* text, int* length, const ModelArena* models,
                        LineClassifyFn classify);

// true when the line's first-pass text is mostly CJK (U+53E3 does not count);
// *count receives the CJK count or the length of the leading CJK run.
bool IsMostlyCjk(const FieldLine* line, int* count);

}  // namespace engine
