// A web address the first step left among the notes: its label was not read
// as one ("W:", a cut-off 网址) and no "www" or scheme typed it, so the line
// was read with a note's rules, which keep blanks and marks the address
// never holds ("voixon. crvshop"). Such a note is read once more as a web
// line, and that reading stands when it spells a web address.
//
//   MayHoldWebAddress()  a first-pass text worth reading as a web line
//   SpellsWebAddress()   whether a reading is a web address
//   OpensWithWebLabel()  a first-pass text opening with a web label ("W:")
//   ReadNoteAsWeb()      the note read as a web line
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"
#include "engine/recognition/language_models.h"

namespace engine {

// True when text (n units, zero-terminated) holds a full stop between a
// letter or digit and a letter (the dot of a host name), or ends in a hyphen
// and a top-level name after a letter or digit (the last dot read as a
// hyphen); blanks beside the mark allowed. A text holding two commas or more
// is a list (an address line), never a web address, unless it opens with a
// web label (OpensWithWebLabel). A text holding a scheme's marks (a ':' after
// a letter, a '/' after it, blanks between: "h(tps: /a,wiw.,") may hold one
// whatever its stops and commas were read as.
bool MayHoldWebAddress(const uint16_t* text, int n);

// True when text (n units) is a web address: an optional "http://" or
// "https://", a host of two to six labels of letters, digits and inner '-'
// joined by full stops, the last a top-level name, at least four letters in
// all, and an optional path after a '/'. Case aside.
bool SpellsWebAddress(const uint16_t* text, int n);

// True when the first-pass text (zero-terminated) opens, after any marks,
// with one to five letters, the first a w, and a ':' ("W:", "Web:"): a web
// line the first step typed by its place on the card (as the company).
bool OpensWithWebLabel(const uint16_t* text);

// Reads line as a web line with reader. Returns 1 when that reading spells a
// web address, as read or after the web slot's mends of its "www", its
// top-level name or its page extension (MendWwwPrefix,
// MendTopLevelLookalike, MendPageExtension) or of a scheme whose "://" was
// read whole (MendSchemeBeforeMarks; the other scheme mends are made along
// but alone pass nothing): text and *length hold it with its host in lower case, and
// *line (its boxes and code) is the web reading's. Otherwise 0, and *line is
// as it came.
using WebLineReader = int (*)(FieldLine* line, uint16_t* text, int* length, const ModelArena* models);
int ReadNoteAsWeb(FieldLine* line, uint16_t* text, int* length, const ModelArena* models, WebLineReader reader);

}  // namespace engine
