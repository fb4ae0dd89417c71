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
// ("Acme Trading Co", "Sample Media GmbH") or is one ("Corporation"), holds a word of places and
// premises ("12 Sample Road", "5F Sample Square") or holds a digit.
// REQUIRES: text holds n units.
bool ReadsAsNoPerson(const uint16_t* text, int n);

// LooksLikeLatinPersonName over text (n units) once its middle initials (a
// capital and a stop, neither the first nor the last word: "Jane Q. Sample")
// are set aside; a text longer than a slot is none. latinWords may be null.
bool ReadsAsPersonWithInitials(const uint16_t* text, int n, const Lexicon* latinWords);

// In place on the record's slots: when a name slot (code 0) without Chinese
// reads as no person (ReadsAsNoPerson), or no name slot holds text, the
// tallest note (code 13; with a name only) or company (code 10) that reads
// as a person's name becomes the name, its name parts are written, and the
// name slots become notes (for the company and address rules after it).
// Such a slot has the shape of one (ReadsAsPersonWithInitials without a
// list), is no title (LooksLikeLatinTitle), ends in no company word, holds
// no place word, and either has fewer than half its words in latinWords
// (ReadsAsPersonWithInitials with it too) or is set large: at least 0.8 of
// the name's height and taller than every title (code 9). A null record is
// ignored.
void TakePersonNameFromMisplaced(RecognitionResult* result, const Lexicon* latinWords);

}  // namespace engine
