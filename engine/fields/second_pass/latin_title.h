// The job title on a card printed in Latin letters, where the first pass's
// title rules did not find it.
//
//   LooksLikeLatinTitle()  whether a text reads as a job title
//   SpellsLatinTitle()     whether a text is a job title misread a little
//   PreferLatinTitle()     a title-like note becomes the title
//   WriteSqueezedLatinTitle()  a slot whose letters spell a title written as it
//   NamesCompanyUnit()     whether a text names a unit of a company, not a post
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether text (n units) reads as a job title in Latin letters: one to five
// words of letters whose last is a job-title word ("General Manager",
// "President and CEO", "Deputy Manager"). REQUIRES: text holds n units.
bool LooksLikeLatinTitle(const uint16_t* text, int n);

// Whether text (n units) reads as a job title once each word is taken for
// the title word it is a letter or two off (NearestLatinTitleWord): one to
// five words, each near a title word or "and", the last a job-title word
// ("Country Man.ager", "Software Akhitect"). REQUIRES: text holds n units.
bool SpellsLatinTitle(const uint16_t* text, int n);

// Whether text (n units) is Latin letters, blanks and marks only and ends in
// a word that names a unit of a company: office, department, dept, division,
// branch, section or group, in any case ("Head Office", "Sales Dept."), or
// such a word misread a little and near no other title word: a letter off
// in words of four letters or more ("Sales Depl", "Planning GJOUP"), or one
// unit read for the letters of a ligature ("Representative Ofnce", "Branch
// Omce"). REQUIRES: text holds n units.
bool NamesCompanyUnit(const uint16_t* text, int n);

// In place on the record's slots: when no slot holds a title (code 9), the
// first note (code 13), or address without a digit (code 11), that looks
// like a job title becomes the title; failing one, the first note that
// SpellsLatinTitle does. Before that, a title slot of Latin text whose last
// word names a unit of the company ("Head Office", "Sales Department"), or
// that holds a digit and does not spell a title (a piece of an address line,
// "Annex2OF"), becomes a note when another title slot or a note can be the
// title; such a slot is not taken back from the notes. A null record is
// ignored.
void PreferLatinTitle(RecognitionResult* result);

// In place on slot i of the record: when its text's letters spell a title's
// words a few letters off (ReadSqueezedLatinTitle), the slot is written as
// those words, each unit taking the box of the unit it stands at (an added
// one the last unit's), becomes the title (code 9) and true is returned;
// otherwise it is left as it is. A null record or a slot out of range is
// ignored.
bool WriteSqueezedLatinTitle(RecognitionResult* result, int i);

}  // namespace engine
