// The line beside a Latin card's name that is where its job title stands.
//
//   InTitlePlace()        whether a slot lies where a card sets the title
//   TitleNamesCompanyUnit()  whether the title slot names a unit, not a post
//   ReadLineAsTitle()     a refused line there read again as a title
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/line_context.h"
#include "engine/recognition/language_models.h"

namespace engine {

// Whether slot i of the record lies where a card without a title sets it: no
// other slot holds a title (code 9) with text that is no company's name
// (EndsWithCompanyWord) nor a unit's (NamesCompanyUnit), the name (slot 0) has text
// and a box, and slot i is the line right above or below it, in smaller
// print, beginning level with it, with no other line between them but lines
// that name a unit of the company (NamesCompanyUnit), themselves smaller and
// level with the name, each close to the line before it. A null record or a
// slot out of range is none.
// Notes:
//   1. A title is printed next to the name and smaller: a line read so
//      poorly that its reading was refused may still be read as one there.
bool InTitlePlace(const RecognitionResult* result, int i);

// Whether a slot of the record holds a title (code 9) that names a unit of
// the company ("Tokyo Office": NamesCompanyUnit), an office's heading the
// first pass may take for the title. A null record holds none.
bool TitleNamesCompanyUnit(const RecognitionResult* result);

// Reads line, a Latin line whose reading was refused, with reader as a title
// (code 9). Returns 1 when that reading reads as a job title
// (LooksLikeLatinTitle or SpellsLatinTitle): text and *length hold it and
// *line is the title reading's. Otherwise 0 and *line is as it came. A line
// whose first-pass text holds Chinese is not read.
using TitleLineReader = int (*)(FieldLine* line, uint16_t* text, int* length, const ModelArena* models);
int ReadLineAsTitle(FieldLine* line, uint16_t* text, int* length, const ModelArena* models, TitleLineReader reader);

}  // namespace engine
