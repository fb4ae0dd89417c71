// The case of a title word's first 'p' told by where its glyph stands on the
// line.
//
//   ReadTitlePCaseByPosition()   "president" whose p stands on the line as
//                                high as a capital -> "President"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every title slot (code 9) without Chinese: a word's first
// letter 'p' or 'P' is written 'P' when its box rises above the small
// letters' (a e m n o r s u v w x z of the slot) on the side the slot's
// tall small letters (b d f h k l t) rise, by a sixth of the small letters'
// height more than it reaches below them on the other side, and 'p' when it
// reaches below them so by that much more than it rises. The small
// letters' rows are those of the p's own word when it has three of them.
// A box no taller than the small letters by that sixth is left. The slot
// needs three small letters and two tall ones with boxes; a null record is
// ignored.
// Notes:
//   1. The capital and the small letter are one shape: the small p hangs
//      below the line, the capital stands on it and rises to a capital's
//      height. The reading tells them by the shape, which a blurred or
//      small title leaves the same ("president" for "President" and the
//      other way round); the boxes keep the difference.
//   2. The page's rows may run either way: the side the tall letters rise
//      on is the top.
//   3. A line photographed a little askew drifts along its length: far from
//      the line's middle its median rows miss the p's by more than the
//      sixth, while the p's own word stands where the p does.
void ReadTitlePCaseByPosition(RecognitionResult* result);

}  // namespace engine
