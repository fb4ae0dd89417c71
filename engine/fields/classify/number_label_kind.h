// The kind of a telephone number by the Latin label printed before it
// ("Fax:", "M.", "Mobile:", "Tel.") and the country code 1 of a number that
// is no mainland mobile.
//
//   NumberKindOfLabel()       telephone, fax or mobile by the label's letters
//   OpensWithCountryCodeOne() "+1" standing apart before the number
//   GluedCountryCode()        a country code read glued to the label ("Fax81 :")
#pragma once

#include <cstdint>

namespace engine {

// The kind the Latin label in front of a number names.
//   text        UTF-16 text of the labelled word
//   from, end   the label and its number: text[from .. end)
// Returns kHintLandline, kHintFax or kHintMobile, or -1 when no label is
// read (no letter before the first digit, '+' or '(', a letter or mark
// outside Latin, or a word no label spells).
// Notes:
//   1. The first pass types a number by its label, but on some paths the
//      label is read and its kind lost: a fax beside a telephone on one row
//      split off after the labels were matched, "M0b" or "Mobite" missing
//      the label rows. Every such number came out a telephone, so the fax
//      and the mobile of the card were both lost.
//   2. The label's letters only count (marks such as '.', ':' or '&' go);
//      a '0' between letters is the o it looks like, a '1' after "Te" the l.
//   3. Single letters are the short label sets of English cards: T, P and D
//      a telephone, F a fax, M, C and H a mobile. Longer labels are matched
//      by their opening letters ("fax", "mob", "cel", "tel", "pho"), so that
//      a misread ending ("Mobite", "Fab") still names its kind.
//   4. A label of four letters or more whose second or third letter opens
//      "ob" is a mobile's: the wide M of "Mobile" is often cut into two
//      glyphs ("Xf0bile", "ytob", "xiobb"), and no other number label holds
//      "ob" there; read without a kind the mobile became a telephone. A ':'
//      must close it, so that a place word before a number ("Kobe 650-...")
//      stays no label.
//   5. An '8' between two letters of the label is the b it looks like
//      ("txo8ie:" for "Mobile:"), as a '0' there is the o.
//   6. Short labels of small print lose letters: "Fax" read "hx" (the F
//      and the a run into one glyph), "XX" (the F read as its X) or, an F
//      kept, "Ft" or "FK". A two-letter label opening with F, or "hx" or
//      "xx", is a fax (no other number label holds an x); other letters
//      before the x stay unknown (a Chinese label was read "bx").
//   7. "Cell" read "Ceii", "Cdi" or "Cclj": a label of three or four letters
//      opening with c is a mobile (two letters, "Cl", stay unknown: a
//      misread "TEL" reads so). An M cut into its first stem with the
//      diagonal and its last stem reads "kI" or "kl": a mobile.
//   8. The M of a short "MOB" is often read as marks ("&)db :"), and the
//      middle of "Mobile" misread ("Motle ."): a label of two to four
//      letters ending in b, or of six letters at most opening with "mo", is
//      a mobile's (no other number label ends in b or opens with "mo"). A
//      ':' (or for "mo" a '.') must close it, so that a place word before a
//      number ("Motoe-ku, 779-...") stays no label.
int NumberKindOfLabel(const uint16_t* text, int from, int end);

// Whether a number opens with the country code 1 standing apart: '+', '1',
// then a blank, '-', '.' or '(' ("+1 617 ...", "+1 (206) ...").
//   text        UTF-16 text
//   from, end   the number (a label before it is passed over)
// Notes:
//   1. Its digits are eleven and start 1 and then 3 to 9, as a mainland
//      mobile's do; read that way a North American telephone or fax became
//      a mobile.
bool OpensWithCountryCodeOne(const uint16_t* text, int from, int end);

// The country code of an international number read glued to its label before
// the colon, its '+' lost ("Fax81 : 6 1234 5678" for "Fax: +81 6 1234 5678").
//   text          UTF-16 text
//   from, end     the label and its number: text[from .. end)
//   colon         the ':' closing the label (text[colon] == ':')
//   first         out: where the code's digits start
// Returns the number of the code's digits (2 or 3), or 0 when none is read.
// Notes:
//   1. The digits must follow two Latin letters or more directly (blanks
//      may stand before the colon): the label ran into the code when the
//      '+' between them was lost. The value was cut at the colon, so the
//      code was dropped and the rest of the number kept alone.
//   2. Two or three digits, not opening with 0: a country code (a code of
//      one digit cannot be told from a letter read as a digit, "Te1").
//      Digits opening with 0 are an area code, no international number.
//   3. The number after the colon must open with a digit other than 0: an
//      international number's area code drops its 0, and a value opening
//      '+', '(' or 0 carries its own start.
//   4. The number after the colon must hold ten digits at most: one of
//      eleven or more is whole already (a mainland mobile after a label
//      with digits read into it), and the digits before are no code.
int GluedCountryCode(const uint16_t* text, int from, int colon, int end, int* first);

}  // namespace engine
