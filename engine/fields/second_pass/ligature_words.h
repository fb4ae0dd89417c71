// Latin words whose ligature, or two touching letters, were read as one
// other character, or a thin letter as its look-alike.
//
//   MendLigatureWords()   a word the list lacks that one unit read for "fi",
//                         "fl", "ff", "ffi" or "ffl" (or an n, m, d or h read
//                         for "ri", "rn", "cl" or "li", or a thin letter for
//                         its look-alike) turns into a listed word is that
//                         word
//   ReadLigatureMarks()   a '#' inside a word read as the ligature that makes
//                         it a listed word
#pragma once

#include "engine/fields/classify/recognition_result.h"
#include "engine/recognition/lexicon.h"

namespace engine {

// In place on the record's title, company, address and note slots without
// Chinese (codes 9, 10, 11, 13): every word (a run of letters and digits with
// two letters or more, five units or more) that the Latin word list lacks,
// and that becomes a listed word in exactly one way when one of its units is
// replaced by "fi", "fl", "ff", "ffi" or "ffl", or an n, m, d or h by the
// touching pair "ri", "rn", "cl" or "li" in its case (words of four units too,
// for the pairs), or a small f, j, l, r, t or e by the thin letter or c it
// looks like, is written so ("Of6ce" is "Office", "Pnnting" is "Printing",
// "Sifver" is "Silver"). Returns the words mended; a null record or list
// gives 0.
int MendLigatureWords(RecognitionResult* result, const Lexicon* latinWords);

// In place on the same slots: a '#' between two letters or digits of a word
// (the classifier's reading of a ligature's glyph) is written as the one of
// "fi", "fl", "ff", "ffi" and "ffl" that makes the word, its zeros read as
// o, a listed word ("O#ice" is "Office"), when exactly one does; before the
// marks turn into blanks. Returns the marks read; a null record or list
// gives 0.
int ReadLigatureMarks(RecognitionResult* result, const Lexicon* latinWords);

}  // namespace engine
