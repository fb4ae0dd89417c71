// address_unit_glyphs.cpp: units after an address number, fitted to glyphs.
//
//   int  FitAddressNumberUnits()

#include "engine/fields/second_pass/address_unit_glyphs.h"

#include <string>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_number_cells.h"

namespace engine {

namespace {

// The units that follow a number's digits (16楼, 811号, 1803室).
constexpr char16_t kUnitsAfterDigits[] = u"号楼层室栋幢";

// A glyph narrower than this many pitches is a digit or a mark, not a unit.
constexpr double kNarrowUnit = 0.6;

}  // namespace

/*
 * FitAddressNumberUnits
 *   ctx       an address line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A Kai, Song or bold face's unit is often read as a rarer look-alike
 *      (层 as 房 or 墭, 室 as 鲎 or 錾, 号 as 矛 or 千), or as a letter the
 *      classifier offers before any Chinese character ("811f" for 811号 at
 *      the line's end). After a number's digits only a unit stands in an
 *      address; its glyph is measured against each unit directly, since the
 *      classifier's candidates need not hold it.
 *   2. A building's capital letter before 座 (B座) is followed by 座 alone.
 *   3. A glyph narrower than 0.6 pitches is left alone: a digit read as a
 *      letter ("61l") fits nothing Chinese once stretched to a square, and a
 *      unit's distance there says nothing.
 */
int FitAddressNumberUnits(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintAddress || ctx->classifier == nullptr) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  for (int i = 1; i < n; ++i) {
    const uint16_t before = ctx->path.items[i - 1].code;
    S_Character& ch = ctx->path.items[i];
    if (IsDigit(ch.code) || IsAddressNumberUnit(ch.code) || ch.code == ' ') continue;
    std::u16string units;
    if (IsDigit(before)) {
      units = kUnitsAfterDigits;
    } else if (IsUpperLatin(before) && i >= 2 && ctx->path.items[i - 2].code >= kFirstCjk) {
      units = u"座";
    } else {
      continue;
    }
    InkBox box;
    if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0 || box.width < kNarrowUnit * ctx->charPitch) {
      continue;
    }
    const uint16_t unit = NearestOfCodes(ctx, measure, i, units, kNumberUnitMargin);
    if (unit == 0) continue;
    ch.code = unit;
    ++changed;
  }
  return changed;
}

}  // namespace engine
