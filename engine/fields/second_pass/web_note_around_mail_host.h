// A web line the field steps left as a note because its scheme, its "www"
// and its page were read as other letters around a host that is the e-mail
// address's: "hllpf www.acme.vrVenglisN" beside "li@acme.vn". The e-mail
// host found inside the note, a few letters off, says the line is the web
// address and which host it names; what stands before it and after it says
// the scheme, the "www" and the page.
//
//   FindHostInText()            where a host stands in a text, a few edits off
//   NearestHostInText()         of several hosts, the one standing nearest
//   MailHostsForWeb()           the e-mail host and that host less its first label
//   ReadPage(), IsCommonPage()  a common page after a host, read or exact
//   CountSpanLabels()           labels of a span of text
//   TakeWebNoteAroundMailHost() such a note becomes the web address
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// The hosts a web address beside the e-mail address in slot mail (its '@'
// at unit at) may name, lower case: its host, and its host less its first
// label, each only when it spells a host name of two labels or more and six
// units or more.
// REQUIRES: result not null, mail a slot with text.
std::vector<std::vector<uint16_t>> MailHostsForWeb(const RecognitionResult* result, int mail, int at);

// What the units s after a host say: nothing, or one of the common pages
// with its slash read as up to two units or lost, its letters within a third
// of its length in edits, the nearest page alone so near. Returns false when
// the units are no page; *page is the page's units, without its first slash
// (empty for none).
// REQUIRES: page not null.
bool ReadPage(const std::vector<uint16_t>& s, std::vector<uint16_t>* page);

// True when p (no first slash) is exactly one of the common pages.
bool IsCommonPage(const std::vector<uint16_t>& p);

// Labels of t[from, to): units split at stops and commas, empty ones left out.
int CountSpanLabels(const std::vector<uint16_t>& t, size_t from, size_t to);

// Where host (m units) stands in text (n units) with fewest edits: the span
// [*from, *to) of text whose edit distance to host is least (the longer span
// on a tie). Returns that distance, or -1 for an empty host or text.
// REQUIRES: from and to not null.
int FindHostInText(const std::vector<uint16_t>& text, const std::vector<uint16_t>& host, size_t* from, size_t* to);

// Of hosts, the one standing nearest in text within a third of its own length
// in edits (the first on a tie), its span in text given as by FindHostInText;
// null when none stands so near.
// REQUIRES: from and to not null.
const std::vector<uint16_t>* NearestHostInText(const std::vector<uint16_t>& text,
                                               const std::vector<std::vector<uint16_t>>& hosts, size_t* from,
                                               size_t* to);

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
