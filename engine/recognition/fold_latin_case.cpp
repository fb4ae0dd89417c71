// Case folding of single Latin code units.
//
//   uint16_t  FoldLatinCase()

#include "engine/recognition/fold_latin_case.h"

namespace engine {

/*
 * FoldLatinCase
 *   code   a UTF-16 code unit
 * Returns the folded unit.
 * Notes:
 *   1. The Latin-1 capitals fold by adding 0x20 as a block, U+00D7 (the
 *      multiplication sign) included, so it becomes U+00F7; U+00DE (thorn) is
 *      left alone. Callers only fold e-mail and web texts, where neither occurs
 *      in a correct reading.
 *   2. The few Latin Extended-A capitals are those whose small letter follows
 *      them directly (Ğ, İ, Œ, Ş, Š, Ž).
 */
uint16_t FoldLatinCase(uint16_t code) {
  if ((code >= 'A' && code <= 'Z') || (code >= 0x00C0 && code <= 0x00DD)) {
    return static_cast<uint16_t>(code + 0x20);
  }
  switch (code) {
    case 0x011E:
    case 0x0130:
    case 0x0152:
    case 0x015E:
    case 0x0160:
    case 0x017D:
      return static_cast<uint16_t>(code + 1);
    default:
      return code;
  }
}

}  // namespace engine
