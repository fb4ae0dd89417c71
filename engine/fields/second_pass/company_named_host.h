// Hosts that spell a name read better on another line: the e-mail and web
// hosts mended from the company line, the web line from the e-mail host.
//
//   MendMailHostFromCompany()   the host's first label one or two edits off
//                               the company's first words becomes them
//   MendWebHostFromCompany()    a hyphened part of the web host's name label
//                               one letter off a company word becomes it
//   TakeWebNoteOfMailHost()     a "www." or scheme note near the e-mail host is the
//                               web address on that host
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's first e-mail address (code 7, one '@'): the first
// label of its host is set against the first three words of the first
// company slot without Chinese that ends in a company word (code 10; the
// company words such as "Co." and "Ltd." and one-letter words left out), in
// lower case: the first alone, and the first two and three written together
// and joined by '-'. The nearest of these, one letter for a letter away (four
// letters or more) or two edits (six or more, the lengths at most one apart,
// and a label of the web address's host too), becomes the label, unless the
// web host holds the label as read or it is one of the company's words
// ("kim@acme-tradlng.com" beside "Acme Trading Co., Ltd." is
// "kim@acme-trading.com"). Returns 1 when the address changed, else 0; a
// null record gives 0.
int MendMailHostFromCompany(RecognitionResult* result);

// In place on the record's first web address (code 8): its host's name label
// (the first but a "www") is cut at its hyphens, and a part of four letters
// or more that is one letter for a letter away from one of the first three
// words (or the first two or three written together) of the first company slot without Chinese that ends in a company
// word (code 10; company words and one-letter words left out), in lower
// case, becomes that word (so does a part of one digit among letters, that
// digit for the word's letter: "crest6ak"), unless the first e-mail
// address's host (code 7) holds the part as read (a part with a digit aside) ("www.acme-trd.com" read "www.acnie-trd.com"-like,
// "www.acrne-trd.com" beside "Acme Trading Co." is "www.acme-trd.com").
// Returns the parts mended; a null record gives 0.
int MendWebHostFromCompany(RecognitionResult* result);

// In place on the record's slots: when no slot holds a web address (code 8),
// the first note (code 13, no Chinese) that opens with "www." (any case,
// after at most three units of an icon, blanks left out) and whose rest is
// as many labels as the first e-mail address's host (code 7, one '@', two
// labels or more) and within a third of its length in edits becomes the web
// address "www.<that host>"; so does a note that is that host as read after
// a scheme whose marks were read as letters ("htpf acme.cn": an h, a t and a
// p, two to six units before the host), as "http://" or "https://" and the
// host; and a note that opens with a web label read as a word of one or two
// units, the first a w ("W: ", "Wt "), the rest near the host so, as the
// host itself. Returns 1 when a note was taken, else 0; a null record gives 0.
int TakeWebNoteOfMailHost(RecognitionResult* result);

}  // namespace engine
