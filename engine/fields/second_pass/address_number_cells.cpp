// address_number_cells.cpp: the cells of a Chinese address number.
//
//   bool  IsAddressNumberUnit()
//   bool  BesideAddressNumber()
//   bool  BetweenAddressNumbers()
//   int   UnitAfterDigitBonus()

#include "engine/fields/second_pass/address_number_cells.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Units written after a number (21层, 1917室).
constexpr char16_t kUnits[] = u"号楼层室栋幢弄单";

// Bonus per character width of a unit read right after a digit.
constexpr int kUnitBonus = 150;

// True when path character k exists and is a digit or a number unit.
bool NumberSide(const LineContext* ctx, int k) {
  if (k < 0 || static_cast<uint64_t>(k) >= ctx->path.count) return false;
  const uint16_t c = ctx->path.items[k].code;
  return IsDigit(c) || IsAddressNumberUnit(c);
}

}  // namespace

/*
 * IsAddressNumberUnit
 *   c   a code
 * Notes:
 *   1. 座 follows a building's letter more often than a number (B座), but a
 *      number stands after it (C座22层): it counts as a unit beside one.
 */
bool IsAddressNumberUnit(uint16_t c) { return IsIn(c, kUnits) || c == u'座'; }

/*
 * BesideAddressNumber
 *   ctx   the line and its first-pass path
 *   i     a path index
 * Notes:
 *   1. Two touching digits of an address number are as wide as a Chinese
 *      character and are read as one ("C座汐层" for C座22层); such a cell has
 *      a digit or a unit beside it.
 */
bool BesideAddressNumber(const LineContext* ctx, int i) {
  if (ctx == nullptr || i < 0 || static_cast<uint64_t>(i) >= ctx->path.count) return false;
  if (ctx->path.items[i].code < kFirstCjk) return false;
  return NumberSide(ctx, i - 1) || NumberSide(ctx, i + 1);
}

/*
 * BetweenAddressNumbers
 *   ctx   the line and its first-pass path
 *   i     a path index
 * Notes:
 *   1. Between two units (座 and 楼) or a digit and a unit only a number
 *      stands; a Chinese reading there is two digits read as one, whatever
 *      word it makes with the unit (座舱, 浴室).
 */
bool BetweenAddressNumbers(const LineContext* ctx, int i) {
  if (ctx == nullptr || i < 0 || static_cast<uint64_t>(i) >= ctx->path.count) return false;
  if (ctx->path.items[i].code < kFirstCjk) return false;
  return NumberSide(ctx, i - 1) && NumberSide(ctx, i + 1);
}

/*
 * UnitAfterDigitBonus
 *   previous, code     the reading before and the candidate
 *   width, charHeight  the segment's width and the line's character height
 * Returns kUnitBonus per character width, or 0.
 * Notes:
 *   1. A Song or Kai unit often reads a little better as its look-alike
 *      (层 as 屡, 楼 as 镂 or 褛); after a digit the unit is the likelier.
 *   2. 座 gains nothing: a building letter stands before it, and with the
 *      bonus B and D were read as 8 and 0.
 */
int UnitAfterDigitBonus(uint16_t previous, uint16_t code, int width, int charHeight) {
  if (!IsDigit(previous) || !IsIn(code, kUnits) || charHeight <= 0) return 0;
  return kUnitBonus * width / charHeight;
}

}  // namespace engine
