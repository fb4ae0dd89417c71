// The cells of a Chinese address number in the second-pass reading: digits
// that touch read as one Chinese character, and the unit after a number.
//
//   IsAddressNumberUnit()      号 楼 层 室 座 栋 幢 弄 单 (a unit beside a number)
//   BesideAddressNumber()      a path character beside a digit or a number unit
//   BetweenAddressNumbers()    a path character between two of them
//   UnitAfterDigitBonus()      the score a unit gains right after a digit
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// True for the units a Chinese address writes beside a number: 号 楼 层 室
// 座 栋 幢 弄 单 (单元).
bool IsAddressNumberUnit(uint16_t c);

// True when path character i of a CJK line reads as a Chinese character and
// the character before or after it is a digit or a number unit.
bool BesideAddressNumber(const LineContext* ctx, int i);

// True when path character i of a CJK line reads as a Chinese character and
// the characters before and after it are both digits or number units.
bool BetweenAddressNumbers(const LineContext* ctx, int i);

// The bonus (to a decoder score, higher is better) of reading code right after
// previous in segment [h, g]: a number unit after a digit. 0 otherwise.
int UnitAfterDigitBonus(uint16_t previous, uint16_t code, int width, int charHeight);

}  // namespace engine
