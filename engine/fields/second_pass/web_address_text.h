// The web address's text mended after the second reading: the scheme's marks,
// the "www" prefix and the top-level name by their letters, and, with the
// card's e-mail host as evidence, junk before the host, a '-' read for its
// first stop and a broken last label.
//
//   MendSchemeBeforeMarks()    "hep://" -> "http://"
//   MendWebScheme()            "httpyy" -> "http://"
//   MendWwwPrefix()            "ww.", "wwww.", "wwwacme", "wxvv.", "mw.", "awvav-" -> "www."
//   MendTopLevelLookalike()    ".corn", ".c0m", ".nct", ".ftet", ".otg", ".ce" -> ".com", ".net", ".org", ".cc"
//   MendOneBetweenLetters()    "acme-e1ec.cn" -> "acme-elec.cn"
//   MendPageExtension()        "index.htmt" -> "index.html"
//   MendWebHostFromMail()      the e-mail host as evidence
//   MendWebAddress()           all of them on the record's web slot
//   TakePathReadAsMail()       "acme.com@home": a web address whose '/' was
//                              read as '@' and typed as an e-mail
//
// Texts are lower case, as the clean-up leaves a web text.
#pragma once

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

// A text opening with an h and two to four more small letters before marks
// read exactly "://", then a host with a full stop ("hep://acme.com"): no
// host holds a ':', so the letters are the scheme, its t read with
// others; they become "http" ("https" when five, the last an s). Returns
// true when t changed.
// REQUIRES: t not null.
bool MendSchemeBeforeMarks(AddressUnits* t);

// The scheme read before "://" (MendSchemeBeforeMarks), or a text starting
// "http" (a t read as r, f, l, i or 1 allowed) or "https"
// whose marks were read as other units ("httpyy", "http:/", "httpsfaf")
// gets "://": before a "ww" starting within six units of the scheme's
// letters every unit between is a mark;
// otherwise one to three units that a colon or slash is read as (marks, and
// l i j f t v y r 1) are. The host after them needs a full stop. Returns
// true when t changed.
// REQUIRES: t not null.
bool MendWebScheme(AddressUnits* t);

// The host's first label (after a scheme) read as the "www" prefix with a
// letter too few or too many ("w", "ww", "wwww"), run into the next label
// ("wwwacme"), read as three to five of w, v, x and y with two w or v
// among them ("wxvv"), or as a w beside a v or an m ("vw", "mw"), becomes
// "www" (with its stop). Two labels or more must follow. Four to six letters
// with three w or v (one a w) before a hyphen read for the stop ("awvav-")
// become "www." too. Returns true when t changed.
// REQUIRES: t not null.
bool MendWwwPrefix(AddressUnits* t);

// The host's last label read with look-alike letters of a common top-level
// name ("corn", "c0m", "gom", "nct", "con", "otg", "ce", "ee"; an n read as two thin
// strokes: "ftet", "cft"), and a three-letter label
// before a country code so read ("not.cn"), becomes that name when exactly
// one fits; a last label of one letter after a generic one ("com.m") is the
// country code, and a last label "or" (no country's code) is "org"; a
// second-level "co" or "com" run into a country's code ("acme.cojp",
// "acmecojp") gets its stops back, and "eo" before a code is "co". Returns
// true when t changed.
// REQUIRES: t not null.
bool MendTopLevelLookalike(AddressUnits* t);

// A host's last label that is no top-level name but opens with one (a
// generic name, look-alike letters mended, or after another label a
// country's code) and a v or y and two letters or more is the name, the
// path's '/' read as that letter and the path ("acme.conven" ->
// "acme.com/en"). Returns true when t changed.
// REQUIRES: t not null.
bool MendVeeSlashAfterTopLevel(AddressUnits* t);

// The extension of the path's last part read as two letters "ht" and up to
// three more, two edits or fewer from "html" ("htmt", "htotl", "htl"), is
// "html"; "htm" stays. Returns true when t changed.
// REQUIRES: t not null.
bool MendPageExtension(AddressUnits* t);

// A single '1' between two letters inside the host ("acme-e1ec.cn") is the
// letter l; the path is left. Returns true when t changed.
// REQUIRES: t not null.
bool MendOneBetweenLetters(AddressUnits* t);

// With mailHost, the e-mail address's host (lower case, two labels or more):
//   - the web host ending in the e-mail host after junk run into its first
//     label ("l4jtlen.acme.com" beside "en.acme.com") drops the junk, as
//     does one after "www." that is a label of one unit ("www.y.acme.com"
//     beside "acme.com"), and a
//     label of three to six letters before it with two of w, v, x, y
//     ("aaawv.acme.com", or "vnanv-acme.com" with its stop read as a
//     hyphen), or of three letters of a w's strokes (wide, m or n, one
//     wide: "mnv.acme.com"), is the "www" prefix, as is the line's label
//     "web" and such letters run into the host ("webwsaavlacme.com"); when
//     the rest is the e-mail host but for one letter of a label before its
//     top-level name ("aaawv.acne.com" beside "acme.com"), only such a
//     prefix is taken, and the e-mail host for the rest;
//   - a '-' for the web host's first stop ("cn-acme.cc" beside
//     "cn.acme.cc") is mended, and a first label a letter off the e-mail's
//     then takes its letters;
//   - a last label that is no common top-level name, cut short, a letter
//     off the e-mail's last or of three units or fewer ("acme.co", "acme.oi"
//     beside "acme.com"), or missing ("acme" beside "acme.com"), is the
//     e-mail's, and a web host without a stop that is the e-mail host but
//     for its stops, each read as one unit or each lost ("acmeecom",
//     "acmecom" beside "acme.com"), is the e-mail host;
//   - the web host's labels that are the e-mail host's last ones but for an
//     "ri" read as n or m or an "rn" read as m ("sunnse.com" beside
//     "m.sunrise.com"), or but for an n or a u read as two thin strokes in
//     a label of four letters or more ("qflrino" beside "qurino"), take
//     the e-mail's letters;
//   - a last label that opens with the e-mail's top-level name (a letter off
//     at most) and runs on over a path's slash read as a letter ("v", "l",
//     "y" ...) after labels that are the e-mail's ("acme.com.vrven/" beside
//     "acme.com.vn") is that name, a '/' and the rest of the label.
//   - a web host whose last label is no top-level name, holding as many
//     labels as the e-mail host, each a letter off at most ("acmo.o.p"
//     beside "acme.co.jp"), is the e-mail host.
// Returns true when t changed.
// REQUIRES: t not null.
bool MendWebHostFromMail(AddressUnits* t, const AddressUnits& mailHost);

// Runs the rules above on the record's first web slot, with the host's stops
// (a run of them is one: "acme..com"; MendHostStops) and a path's slash read as a letter
// (MendPathSlashAfterTopLevel) after its top-level name, the host of its first e-mail
// address (code 7, one '@') as the evidence. Returns 1 when the web
// text changed, else 0; a null record gives 0.
int MendWebAddress(RecognitionResult* result);

// With no web slot holding text, the first e-mail slot (code 7) whose text
// is a host name of two labels or more, one '@' and after it letters,
// digits and '/' but no stop ("acme.com@home") is the web address with its
// path's '/' read as '@': the '@' becomes '/' and the slot a web slot.
// Returns 1 when a slot was taken, else 0; a null record gives 0.
int TakePathReadAsMail(RecognitionResult* result);

}  // namespace engine
