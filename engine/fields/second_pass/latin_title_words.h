// The words of a job title printed in Latin letters, spelled as the title
// words they were misread from.
//
//   SpellLatinTitleWords()   "Markebng Direclor" -> "Marketing Director"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every title slot (code 9) whose text is Latin letters, blanks
// and the marks ". , & /" only:
//   - a word of four letters or more that is no title word, one letter off
//     a title word (two for words of seven letters or more, and never more
//     than a third of its letters; in a title slot two for words of six
//     letters and three for words of eight letters or more, never more than
//     three in eight), and nearer that word than any other, is spelled as
//     it, in the case it was set in (capitals, capitalised or small
//     letters);
//   - a stop inside a word is a speck: between two small letters it goes
//     ("Sen.ior"), before a capital it is the blank between two words
//     ("Team.Leader");
//   - a title word run into a capital without a blank ("SeniorVice") gets
//     the blank back;
//   - a word of three capitals one letter off exactly one chief officer's
//     short title (CEO, CFO, COO, CTO, CIO, CMO) is spelled as it ("GEO");
//   - a stop or slash after a title word and before a blank is a speck and
//     goes ("General/ Manager"); so is an '&' after a blank and against the
//     next word's first letter ("COUNTRY &MANAGER": an ampersand between
//     two words stands apart from both);
//   - a word near no title word that, joined with the small letters after
//     a comma, stop or slash (a blank maybe between), spells a title word
//     is joined: the mark was read inside the word ("Seni, or",
//     "Con. sulting"); so is a word of three letters or more after a bare
//     blank, near no title word itself and in the word's case when that
//     is capitals: a thin letter was read as the blank ("PRES DENT");
//   - a word near no title word that, with a slash and the small letters
//     after it, spells a title word (the slash counted as a letter) is
//     spelled as it: a thin letter was read as the slash ("Consu/canc");
//   - a stop closing the title after a whole title word goes ("Sales
//     Manager."; "Sr." keeps its stop);
//   - blanks at the end go.
// A null record is ignored.
// Notes:
//   1. A title is a handful of words from a small vocabulary (Manager,
//      Director, Senior, Representative, ...), and the misreadings the
//      reading leaves are a letter or two of a long word ("Representabve",
//      "Presidenl", "Assiscanl").
//   2. Each changed word's units take the boxes and scores of the units they
//      stand at (the last unit's for an added one).
//   3. A word is in capitals when more of its letters after the first whose
//      two cases differ in shape, and that are the title word's own letters
//      where they stand, are capitals than small (on a tie, when most of all
//      its letters are): c o s u v w x z are told by their size alone and
//      are read in either case ("ASSOCiate" is "Associate"), and a letter
//      read as another ("ACCOUlff") tells nothing of its own case.
void SpellLatinTitleWords(RecognitionResult* result);

// The title word (small letters) the letters w[0 .. n) were misread from, or
// null: the nearest title word by edit distance, alone at its distance, at
// most one letter off (two for words of seven letters or more, and never
// more than a third of the letters); words under four letters get null.
const char* NearestLatinTitleWord(const uint16_t* w, int n);

// The words of English job titles, small letters; *count receives how many.
const char* const* LatinTitleVocabulary(int* count);

// The title words and the words naming a company's departments
// ("management", "planning", "affairs"), small letters; *count receives how
// many.
const char* const* LatinCompanyUnitVocabulary(int* count);

// Whether t[k] (of n units) belongs to a title word: a Latin letter, or a
// digit between two letters, a letter misread in small print ("M8nager",
// "Direct0r") that costs one edit like any other wrong letter.
bool IsTitleWordUnit(const uint16_t* t, int n, int k);

}  // namespace engine
