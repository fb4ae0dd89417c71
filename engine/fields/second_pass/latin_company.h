// The company on a card printed in Latin letters: the line that ends in a
// company word ("Co.", "Ltd.", "Inc.", "LLC").
//
//   IsCompanyWord()         whether letters spell a company word
//   EndsWithCompanyWord()   whether a text ends in a company word
//   TypeCompanyReadAsAddress()  an address ending in one, without digits, is the company
//   PreferLatinCompany()    a note ending in one replaces a company without
//   PutCommaAfterCo()       "Co. Ltd." whose stop's box holds a comma too;
//                           "Co" in the case of the "Ltd" after it; "GmbH"
//   RestoreStopAfterCompanyWord()  "Acme Co" whose stop the page shows: "Acme Co."
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether text[from .. to) spells a company word (CO, LTD, INC, ... as
// EndsWithCompanyWord lists them) in any case, or a form read with look-alike
// letters ("lnc", "Umited": ReadsAsCompanyForm). REQUIRES: text holds to
// units.
bool IsCompanyWord(const uint16_t* text, int from, int to);

// Whether text (n units, Latin) has two or more runs of letters and the last
// is a company word: CO, LTD, INC, LLC, LLP, CORP, CORPORATION, COMPANY,
// LIMITED, JSC, PLC, GMBH or PTE, in any case ("Vertex Harbour Japan Co.",
// "Vertex Crane Co.,Ltd."), or the text ends in "K.K." after a word of the
// name ("Acme Sample K.K."). REQUIRES: text holds n units.
bool EndsWithCompanyWord(const uint16_t* text, int n);

// In place on the record's slots: when no company slot (code 10) ends in a
// company word, the first note (code 13) without Chinese that does becomes
// the company, and the company slots become notes; without such a note, the
// first title slot (code 9) that does; without such a title, a name (slot
// 0, code 0) without digits that does moves to a new company slot and the
// name is left empty. A null record is ignored.
void PreferLatinCompany(RecognitionResult* result);

// In place on the record's slots: when no company slot (code 10) holds
// Chinese or ends in a company word, the first address slot (code 11)
// without Chinese or digits that does becomes the company, and the company
// slots become notes. A null record is ignored.
void TypeCompanyReadAsAddress(RecognitionResult* result);

// In place: a company slot without Chinese that reads "Co. Ltd" or "Co.Ltd"
// (any case) where the stop's box is at least half as wide as the 'o' is
// high (half the slot's height for an 'o' box without one; a stop and a
// comma read as one) becomes "Co., Ltd" (a word space
// after it) or "Co.,Ltd" (no wider blank than a comma leaves); such a wide
// mark read as '+', '*' or ',' is the stop and the comma too; "Co.  Ltd"
// (two blanks) becomes "Co., Ltd", and so does "Co  Ltd" (two blanks or
// more, no mark); a narrow stop and a blank before "Ltd"
// whose page shows a comma's tail below the line's foot after the stop count
// as that wide mark; an upright stroke read for the stop
// before a comma and "Ltd" is the stop ("COL, Ltd" is "Co., Ltd"). "Co" before
// "Ltd" or "ltd" takes its case ("CO.,Ltd" is "Co.,Ltd"), and "GMBH" in any
// case but capitals is written "GmbH". A null record is ignored.
void PutCommaAfterCo(RecognitionResult* result);

// In place: a company slot without Chinese whose text ends in "Co", "Inc",
// "Corp" or "Ltd" (any case, blanks after it aside) without its stop gets
// the stop when the page shows a stop's ink right after the word's last
// letter (low on the line, nothing above it), or when that place lies past
// the end of the block the line was cut from and the text writes another of
// those words with its stop ("Co.,Ltd"). A null record is ignored.
void RestoreStopAfterCompanyWord(RecognitionResult* result);

// Whether text (n units, blanks after it aside) closes with "Co", "Inc",
// "Corp" or "Ltd" (any case) and its stop, after a blank. False on a null
// text.
bool ClosesWithStoppedCompanyWord(const uint16_t* text, int n);

// In place on slot of the record, a company slot (code 10) without Chinese
// whose second reading closes with "Co", "Inc", "Corp" or "Ltd" without its
// stop, where the first reading had it (the caller tells,
// ClosesWithStoppedCompanyWord): the stop is put back after the word's last
// letter, or written over a comma, colon or semicolon read there in its
// place. Anything else is left; a null record is ignored.
// Note: the stop is a speck at the line's end; the second reading's cut may
// leave it out where the first step's reading of the whole block saw it.
void KeepFirstReadingsClosingStop(RecognitionResult* result, int slot);

}  // namespace engine
