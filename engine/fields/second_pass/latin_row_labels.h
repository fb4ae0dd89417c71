// A Latin label printed in a column of its own beside its value ("Harbour
// Branch", "Factory:") on the same row.
//
//   JoinRowLabels()   a label note joins the note right of it on its row;
//                     beside an address it goes
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's slots: a note (code 13) without Chinese of one to
// three words that ends in ':' or in a word naming a site (office, branch,
// headquarters, factory, plant, showroom, store, warehouse, address), with
// a slot on its row just right of it (the rows overlapping as
// IntervalsOverlapEnough asks, the gap under three times the taller height
// and no other slot between), is that slot's label: beside a note (code 13,
// no Chinese) the note becomes "<label> <note>" in the label's slot
// ("Harbour Branch" beside "Bay 3, 12 Pier Road" gives "Harbour Branch
// Bay 3, 12 Pier Road"), the label's ':' dropped; beside an address (code
// 11) the label is emptied. A null record is ignored.
void JoinRowLabels(RecognitionResult* result);

}  // namespace engine
