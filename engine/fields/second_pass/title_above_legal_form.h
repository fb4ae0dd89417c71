// A company's first line the first step took for the job title.
//
//   LeaveTitleAboveLegalFormAsNote()   a title slot set over "Co., Ltd." -> note
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's slots: a title slot (code 9) of Latin text that
// neither looks like nor spells a job title (LooksLikeLatinTitle,
// SpellsLatinTitle) and is set directly above a company slot whose text is
// a legal form line (StandsAboveLegalFormLine: "Co., Ltd.") becomes a note
// (code 13). A null record is ignored.
// Notes:
//   1. A long company name is printed over two lines, its made-up brand
//      words over the legal form. The first step may take the brand line,
//      set large near the name, for the title; the card's real title is then
//      left a note and the company reads "Co., Ltd." alone. As a note the
//      brand line may join the legal form below it (JoinLatinCompanyLines)
//      and the title be taken from the notes (PreferLatinTitle).
//   2. A real title reads as one, or a letter or two off one; only a slot
//      that does neither is let go.
void LeaveTitleAboveLegalFormAsNote(RecognitionResult* result);

}  // namespace engine
