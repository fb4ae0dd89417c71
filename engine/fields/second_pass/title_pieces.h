// A Latin job title the first step cut into pieces along its line.
//
//   JoinTitlePiecesOnOneRow()   the pieces made one slot again, to be read whole
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place, before the second reading: two title slots (code 9) of Latin
// text on one row, the second starting after the first within two line
// heights, become one: the first takes the second's text and boxes after
// its own and the box around both, the second is emptied to a note. Slots
// 1 and 2 (the name's parts) are never joined. A null record is ignored.
void JoinTitlePiecesOnOneRow(RecognitionResult* result);

}  // namespace engine
