// address_number_cells.cpp: the cells of a Chinese address number.
//
//   bool  IsAddressNumberUnit()
//   bool  BesideAddressNumber()
//   int   UnitAfterDigitBonus()

#include "engine/fields/second_pass/address_number_cells.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Units written after a number (21层, 1917室).
constexpr char16_t kUnits[] = u"号楼层室栋幢弄单";

// Bonus per character width of a unit read right after a digit.
constexpr int kUnitBonus = 150;

}  // namespace

bool IsAddressNumberUnit(uint16_t c) { return IsIn(c, kUnits) || c == u'座'; }

bool BesideAddressNumber(const LineContext* ctx, int i) {
  if (ctx == nullptr || i < 0 || static_cast<uint64_t>(i) >= ctx->path.count) return false;
  if (ctx->path.items[i].code < kFirstCjk) return false;
  auto numberSide = [&](int k) {
    if (k < 0 || static_cast<uint64_t>(k) >= ctx->path.count) return false;
    const uint16_t c = ctx->path.items[k].code;
    return IsDigit(c) || IsAddressNumberUnit(c);
  };
  return numberSide(i - 1) || numberSide(i + 1);
}

int UnitAfterDigitBonus(uint16_t previous, uint16_t code, int width, int charHeight) {
  if (!IsDigit(previous) || !IsIn(code, kUnits) || charHeight <= 0) return 0;
  return kUnitBonus * width / charHeight;
}

}  // namespace engine
