// A company or an address line of a Latin card taken for the person's name.
//
//   ReadsAsNoPerson()            whether a name text is a company's or a place's
//   ReadsAsPersonWithInitials()  a person's name test that lets middle initials pass
//   TakePersonNameFromMisplaced()  a person's name among the other lines replaces it
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"
#include "engine/recognition/lexicon.h"

namespace engine {

// Whether text (n units) cannot be a person's name: it ends in a company word
// ("Acme Trading Co", "Sample Media GmbH"), holds a word of places and
// premises ("12 Sample Road", "5F Sample Square") or holds a digit.
// REQUIRES: text holds n units.
bool ReadsAsNoPerson(const uint16_t* text, int n);

// LooksLikeLatinPersonName over text (n units) once its middle initials (a
// capital and a stop, neither the first nor the last word: "Jane Q. Sample")
// are set aside; a text longer than a slot is none. latinWords may be null.
bool ReadsAsPersonWithInitials(const uint16_t* text, int n, const Lexicon* latinWords);

// In place on the record's slots: when a name slot (code 0) without Chinese
// reads as no person (ReadsAsNoPerson) and a note (code 13) or company (code
// 10) reads as a person's name (ReadsAsPersonWithInitials) with fewer than
// half its words in latinWords, not as a title (LooksLikeLatinTitle), neither
// ending in a company word nor holding a place word, the tallest such
// slot becomes the name, its name parts are written, and the name slots
// become notes (for the company and address rules after it). A null record
// is ignored.
void TakePersonNameFromMisplaced(RecognitionResult* result, const Lexicon* latinWords);

}  // namespace engine
