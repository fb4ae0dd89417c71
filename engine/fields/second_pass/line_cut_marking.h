// Cut marking and adaptive samples of the second-pass line reading: where the
// decoders may cut a line, and the characters whose reading the line itself
// confirms.
//
//   MarkCutsFromPath()          CJK: path ends become fixed or tentative cuts
//   AddCutsInsideChars()        CJK: cuts inside characters of doubtful width
//   CollectAdaptiveSamples()    Latin: confirmed look-alike letters and digits
//   AddCutsInWeakChars()        Latin: cuts inside weakly read characters
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Path ends become cuts; charPitch from the confirmed characters.
void MarkCutsFromPath(LineContext* ctx);

// Returns -1 when far too many cuts were added (the line is no text), else 1.
int AddCutsInsideChars(LineContext* ctx);

// Classifies look-alike characters and keeps those the classifier agrees with
// as samples (status 1), confirmed ones (status 100) always.
void CollectAdaptiveSamples(LineContext* ctx);

// Returns -1 when it added a cut (decoder B should run), else 1.
int AddCutsInWeakChars(LineContext* ctx);

}  // namespace engine
