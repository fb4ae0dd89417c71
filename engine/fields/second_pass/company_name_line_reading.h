// The first line of a Latin company name printed over two lines, or a company
// line typed as the title, read again as a note when its own reading was
// refused.
//
//   ReadLineAsCompanyName()    a refused line above a legal form read as a company's name
//   ReadTitleLineAsCompany()   a refused title line read as a company's whole name
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/line_context.h"
#include "engine/recognition/language_models.h"

namespace engine {

// Reads line, a Latin line whose reading was refused, with reader as a note
// (code 13). Returns 1 when that reading stays a note and reads as the words
// of a name (ReadsAsCompanyNameLine) with four letters or more, ending in no
// company word: text and *length hold it and *line is the note reading's, so
// that JoinLatinCompanyLines joins it to the legal form below. Otherwise 0
// and *line is as it came. A line whose first-pass text holds Chinese is not
// read.
// Notes:
//   1. The caller reads only a line set just above a legal form line
//      (StandsAboveLegalFormLine): the first step may type a company's first
//      line, printed in the company's face, as an address or another field
//      whose reader refuses it, and the company then reads "Co., Ltd." alone.
//   2. A company's own reader refuses such a line as well: its words are a
//      made-up name the word lists lack. A note's reader reads it as it lies.
using CompanyLineReader = int (*)(FieldLine* line, uint16_t* text, int* length, const ModelArena* models);
int ReadLineAsCompanyName(FieldLine* line, uint16_t* text, int* length, const ModelArena* models,
                          CompanyLineReader reader);

// Reads line, a Latin title line whose reading was refused, with reader as a
// note (code 13). Returns 1 when that reading stays a note, holds no digit
// or '@' and ends in a company word (EndsWithCompanyWord): text and *length
// hold it and *line is the note reading's. Otherwise 0 and *line is as it
// came. A line whose first-pass text holds Chinese is not read.
// Note: the first step may type a company's line as the title, set large
// near the name, and the line it leaves the company then holds the title;
// read with a title's word list the company's made-up name is refused and
// the company lost. No title ends in a company word: read as a note, a line
// that does is the company, which PreferLatinCompany takes.
int ReadTitleLineAsCompany(FieldLine* line, uint16_t* text, int* length, const ModelArena* models,
                           CompanyLineReader reader);

}  // namespace engine
