// The fax number of a card whose fax label was lost, typed as a second
// telephone.
//
//   TypeSecondLandlineAsFax()        two telephone slots and no fax: the later one is the fax
//   TypeSameExchangeLandlineAsFax()  an unlabelled telephone the next row under, or the next entry
//                                    beside, one of its exchange
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place: when the record holds no fax slot (code 5) and exactly two
// telephone slots (code 3) of seven digits or more (ten when opening with
// 0; fewer than fifteen when without '+' and opening with 1 to 9),
// different numbers, on
// different rows or three row heights apart on one row, the later one (the
// lower on the card; on one row the later slot) becomes the fax, unless a
// Latin label read before it names a telephone (numberLabel). A null record
// is ignored.
void TypeSecondLandlineAsFax(RecognitionResult* result);

// In place: a telephone slot (code 3) read without a Latin label
// (numberLabel), on the next row under another telephone of as many digits,
// eight or more, that differs from it only in its last four digits, or
// beside it on its row as the next entry, becomes the fax (code 5). A null
// record is ignored.
// Notes:
//   1. A card prints its fax under its telephone, on the same exchange
//      ("+1 (415) 304-1893" over "+1 (415) 304-8768"); when the fax label
//      (a short "F:" or an icon) is lost its number is typed a telephone.
//      TypeSecondLandlineAsFax types it only on a card of two telephones and
//      no fax; a card of two offices holds more numbers, and there the lost
//      fax stayed a telephone.
//   2. Only the last four digits (the line's own) may differ: a mobile or a
//      number of another office differs in its leading digits. A number
//      read after its own label keeps the label's kind.
//   3. A card may set its fax on its telephone's row, right of it past an
//      entry's gap ("Office. 03.5550.1234   Fax. 03.5550.5678"): with the fax
//      label lost, the fax stood as a second telephone.
void TypeSameExchangeLandlineAsFax(RecognitionResult* result);

}  // namespace engine
