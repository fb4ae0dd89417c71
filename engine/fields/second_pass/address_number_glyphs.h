// The digits of a Chinese address number read as one Chinese character, put
// back by their glyphs.
//
//   ReadAddressNumberGlyphs()   a weak Chinese reading beside a number's digits read again as digits
//   ReadAddressNumberDigits()   a number's digits read again among the digits alone
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How far from its glyph a Chinese reading beside a number must lie before
// the glyph is read again among the digits.
inline constexpr int kWeakNumberCellReading = 800;

// How far from its glyph each digit read again may lie.
inline constexpr int kTrustedNumberDigit = 700;
static_assert(kTrustedNumberDigit < kWeakNumberCellReading, "a trusted digit must fit better than a weak reading");

// In an address line's decoded path, a Chinese character (no number unit)
// standing right before a digit, or between a digit and a number unit, whose
// glyph lies kWeakNumberCellReading or more from its reading, is read again
// as one digit and as two digits (the cut between them where both fit best);
// the reading whose digits each lie within kTrustedNumberDigit of the glyph
// (the closer on average when both do) replaces it. One standing between two
// digits that neither reading replaces is cut again together with the digit
// after it into two digits, taken when each lies under kWeakNumberCellReading
// and they fit closer than the two readings. Returns the cells replaced; 0
// for a line of another field or a missing context or classifier. measure
// null: MeasureCodeDistances.
int ReadAddressNumberGlyphs(LineContext* ctx, CodeDistanceFn measure = nullptr);

// In an address line's decoded path, every digit with a digit beside it is
// measured against the ten digits on its own columns; a digit its glyph fits
// closer than its reading replaces it. Returns the digits replaced; 0 for a
// line of another field or a missing context or classifier. measure null:
// MeasureCodeDistances.
int ReadAddressNumberDigits(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
