// Hyphens between the digits of a number read as blanks or as digits.
//
//   RestoreDigitHyphens()     blanks between two digits that holds a short
//                             flat bar at the digits' middle height is '-'
//   ReadFlatDigitsAsHyphens() a "digit" of a telephone number whose ink is a
//                             flat bar floating between its neighbours' foot
//                             and head is '-'
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads every blank (or run of blanks) of the path of a company, address, post code or other
// line (field codes 10, 11, 12, 13) that stands between two digits: when the
// columns between the digits hold one short flat bar at their middle height
// and no other ink, the blank is a hyphen ("531 0742" printed "531-0742").
// Returns the blanks changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int RestoreDigitHyphens(LineContext* ctx);

// Re-reads every digit of the path of a telephone, mobile or fax line (field
// codes 3, 4, 5, 6) that stands between two digits when its ink is at most a
// third of their height and clears both their feet and their heads by a fifth
// of that height: the number's hyphen ("+81-70-..." read "+81970-..."). Its
// ink is the cell's heaviest run of inked rows (a lighter stroke of a
// neighbouring line set apart by blank rows, and a one-pixel hair hanging
// from the bar, are left out), and the hyphen takes a sure distance so the
// first reading's digit is not given back.
// Returns the digits changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadFlatDigitsAsHyphens(LineContext* ctx);

}  // namespace engine
