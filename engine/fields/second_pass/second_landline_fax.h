// The fax number of a card whose fax label was lost, typed as a second
// telephone.
//
//   TypeSecondLandlineAsFax()   two telephone slots and no fax: the later one is the fax
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place: when the record holds no fax slot (code 5) and exactly two
// telephone slots (code 3) of seven digits or more (ten when opening with
// 0), different numbers, on
// different rows or three row heights apart on one row, the later one (the
// lower on the card; on one row the later slot) becomes the fax, unless a
// Latin label read before it names a telephone (numberLabel). A null record
// is ignored.
void TypeSecondLandlineAsFax(RecognitionResult* result);

}  // namespace engine
