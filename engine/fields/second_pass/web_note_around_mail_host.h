// A web line the field steps left as a note because its scheme, its "www"
// and its page were read as other letters around a host that is the e-mail
// address's: "hllpf www.acme.vrVenglisN" beside "li@acme.vn". The e-mail
// host found inside the note, a few letters off, says the line is the web
// address and which host it names; what stands before it and after it says
// the scheme, the "www" and the page.
//
//   FindHostInText()            where a host stands in a text, a few edits off
//   TakeWebNoteAroundMailHost() such a note becomes the web address
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Where host (m units) stands in text (n units) with fewest edits: the span
// [*from, *to) of text whose edit distance to host is least (the longer span
// on a tie). Returns that distance, or -1 for an empty host or text.
// REQUIRES: from and to not null.
int FindHostInText(const std::vector<uint16_t>& text, const std::vector<uint16_t>& host, size_t* from, size_t* to);

// In place on the record's slots: when no slot holds a web address (code 8)
// and the first e-mail address (code 7, one '@') has a host name of two labels or
// more and six units or more (or its host less its first label, such a host, stands
// nearer), the first note (code 13, no Chinese, no '@', holding a stop or a
// comma) in which that host stands within a third of its length in edits
// (blanks and case aside), and whose units before it read as a scheme, a
// "www" or a short label and whose units after it as nothing or a common
// page, becomes the web address: the scheme and "www." it shows, the e-mail
// host and the page. Returns 1 when a note was taken, else 0; a null record
// gives 0.
int TakeWebNoteAroundMailHost(RecognitionResult* result);

}  // namespace engine
