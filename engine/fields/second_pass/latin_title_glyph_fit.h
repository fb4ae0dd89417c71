// A Latin job title read too poorly to be refused no longer: each of its
// words fitted by its glyphs to the words of the title vocabulary.
//
//   FitLatinTitleGlyphs()   the title words a refused title line's ink fits
//   FitLatinCompanyUnitGlyphs()  the department words a refused note line's ink fits
//   FitLatinNoteGlyphs()   the department or title words a refused note line's ink fits
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse, per column of a word's ink, a title word may fit its cells
// than the best letters each cell reads as and still be the word.
inline constexpr int kTitleWordFitMargin = 240;
// How much better, per column, a title word must fit its cells than any other
// vocabulary word: two words the ink fits alike ("product", "project") are
// not told apart by it.
inline constexpr int kTitleWordLead = 60;

// In a title line whose reading was refused: the line's ink, from its
// decoded path's first cell to its last (and ink running on past it with no
// word gap between), parted into words at wide blanks,
// is fitted word by word over its cut columns to the words of the title
// vocabulary (LatinTitleVocabulary) in small letters, capitalised and in
// capitals. When every word's best fit is within kTitleWordFitMargin per
// column of its free reading (the best letter each cell fits, the cells cut
// as they fit best) and ahead of any other word by kTitleWordLead per
// column, no word runs over a space of the decoded path on a word gap's
// blank, and the words so read look like a job title
// (LooksLikeLatinTitle), they are written to text (room for kLineTextUnits
// units) and *length, and 1 is returned; otherwise 0, text untouched.
// measure null: MeasureCodeDistances.
int FitLatinTitleGlyphs(LineContext* ctx, CodeDistanceFn measure, uint16_t* text, int* length);

// The same fit over the title and department words
// (LatinCompanyUnitVocabulary), the words taken when they name a unit of the
// company (NamesCompanyUnit: "Planning Section", "Sales Department"): a
// department line of small print whose reading the word lists refused.
int FitLatinCompanyUnitGlyphs(LineContext* ctx, CodeDistanceFn measure, uint16_t* text, int* length);

// The same fit over the same words, the words taken when they name a unit of
// the company or else read as a job title (LooksLikeLatinTitle); *post
// (when not null) is set when they name a post, not a unit: a title line the
// first step left a note (it stood where the name was looked for) whose
// reading the word lists refused.
int FitLatinNoteGlyphs(LineContext* ctx, CodeDistanceFn measure, uint16_t* text, int* length, bool* post);

}  // namespace engine
