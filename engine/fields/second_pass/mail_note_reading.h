// A note that holds a host name read once more as an e-mail line. An e-mail
// line whose label the first step did not read and whose '@' the photo's
// blur filled in ("alice. acmel26. com") is typed as a note, read with a
// note's rules and kept as one; read as an e-mail line its '@' competes with
// the letters and marks, and a lost one is put back from the cell's ink.
//
//   MayHoldMailHost()    a note's text ends in a host name
//   SpellsMailAddress()  a reading is an e-mail address
//   ReadNoteAsMail()     the e-mail reading of a note, kept when it is one
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// The reader a note is read again with (RerecognizeLine's signature).
using MailLineReader = int (*)(FieldLine* line, uint16_t* text, int* length, const ModelArena* models);

// True when text[0 .. n) ends (trailing blanks aside) in a full stop, blanks
// allowed beside it, and two to four letters, and holds five letters or
// digits or more before that stop.
bool MayHoldMailHost(const uint16_t* text, int n);

// True when text[0 .. n) is one e-mail address: one '@' with a user part of
// letters, digits and . - _ before it (starting with a letter or digit), and
// after it a host of two to six labels of small letters, digits and '-'
// whose last is a top-level name (IsTopLevelName).
bool SpellsMailAddress(const uint16_t* text, int n);

// Reads a copy of line as an e-mail line with reader, the copy's Chinese
// units of the first reading taken as unread Latin cells. When the reading
// succeeds, keeps the e-mail code and spells an address (the host in lower
// case), the copy's state goes back to *line, the text to text and *length,
// and 1 is returned; otherwise 0, line and the outputs untouched. A null
// argument gives 0.
int ReadNoteAsMail(FieldLine* line, uint16_t* text, int* length, const ModelArena* models, MailLineReader reader);

}  // namespace engine
