// Hosts that spell a name read better on another line: the e-mail and web
// hosts mended from the company line, the web line from the e-mail host.
//
//   MendMailHostFromCompany()   the host's first label one or two edits off
//                               the company's first words becomes them
//   MendWebHostFromCompany()    a hyphened part of the web host's name label
//                               one letter off a company word becomes it
//   TakeWebNoteOfMailHost()     a "www." or scheme note near the e-mail host is the
//                               web address on that host
//   SettleHostsByCompanyLetters()  where the two hosts' name labels differ,
//                               the company's letters tell which is right
//   MendCompanyBrandFromHosts() a company word one or two edits off the name
//                               both hosts spell becomes it
#pragma once

#include "engine/fields/classify/recognition_result.h"
#include "engine/recognition/lexicon.h"

namespace engine {

// In place on the record's first e-mail address (code 7, one '@'): the first
// label of its host is set against the first three words of the first
// company slot without Chinese that ends in a company word (code 10; the
// company words such as "Co." and "Ltd." and one-letter words left out), in
// lower case: the first alone, the first two and three written together
// and joined by '-', and the three with two of them written together
// ("acmetrade-systems"). The nearest of these, one letter for a letter away
// (four letters or more), one thin letter (i l j t f r) lost (five letters or
// more: "summt" of "Summit"), two edits (six or more, the lengths at most one apart,
// and a label of the web address's host too) or slips of letter shapes
// (LetterShapeEdits: one for four letters or more, two for six or more:
// "pacifcpnme" of "Pacific Prime"), becomes the label, unless the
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
// A name label that is one or two letters and then a company word of four
// letters or more (or the first two or three written together), that word
// being the e-mail host's first part too, loses those letters ("qacme.com"
// beside "Acme Inc." and "li@acme.com"), and nothing else is mended.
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
// host itself; and a note whose "www" was read as other letters, two of them
// at least a w or a v ("wyvw."), after at most eight units, its host's
// letters (stops aside) within a third of the e-mail host's in edits, as
// "www." and the host. Returns 1 when a note was taken, else 0; a null
// record gives 0.
int TakeWebNoteOfMailHost(RecognitionResult* result);

// In place on the record's first e-mail address (code 7, one '@') and first
// web address (code 8): when the first label of the e-mail host and the name
// label of the web host (its first label but a "www") are as long as
// each other (four units or more) and as one of the company's spellings
// (the first company slot without Chinese that ends in a company word, as in
// MendMailHostFromCompany), and at every letter where the spelling differs
// from both labels they differ from each other too (or the company holds a
// small i there as read, or a capital I in a name set in capitals, and both
// labels an l or a 1), at most one such
// letter, each label at most a quarter of its letters (one for fewer than
// eight) off the spelling, both labels take the spelling, each letter in
// its case as read ("li@lumen.net" and "www.fumen.net" beside "Lumen Inc."
// are "www.lumen.net"; "primeekecttonics" and "primee4eetronics" beside
// "Prime Electronics Ltd." are "primeelectronics"; "li@vovl.jp" and
// "www.vovl.jp" beside "Vovi Corp." are "vovi"). No spelling with a small
// l where either label holds an i settles them: the company line lost the
// dot ("li@luxixi.jp" beside "Luxlxi Inc." stays). Returns the number of
// addresses changed (0 to 2); a null record gives 0.
int SettleHostsByCompanyLetters(RecognitionResult* result);

// In place on the first company slot without Chinese that ends in a company
// word (code 10): when the first label of the first e-mail address's host
// (code 7, one '@') and the name label of the first web address's host
// (code 8, its first label but a "www") are the same, the label, its hyphens
// left out, is set against the company's first one, two or three words
// (company words and one-letter words left out) written together in small
// letters. When all of these words but one are spelled in it, in their
// order, and the letters left between them (three or more, letters only)
// are one or two edits off that word (at most a third of the longer) and
// of another length than it, the word, unless it is a word of latinWords
// (may be null: none is), takes those letters in its case: capitals for a
// word mostly of capitals, a capital first for a word that opens with one
// or that a word opening with one follows in the name ("Coral Hodzon Inc."
// beside "k@coralhorizon.jp" and "www.coralhorizon.jp" is "Coral Horizon
// Inc.").
// Returns 1 when the company changed, else 0; a null record gives 0.
// Notes:
//   1. A company's hosts most often spell its name, and the two hosts are
//      read on lines of their own: a spelling both give is the printed one,
//      while a word of a coined brand has no word list to check it against.
//   2. A host the reading doubts is mended from the company first
//      (MendMailHostFromCompany, MendWebHostFromCompany, unless the other
//      host holds it as read): a host still apart from the company is one
//      both lines agree on.
//   3. The hosts are mended from each other too, so they may share a
//      misreading ("ozbit" for "Orbit"): a company word read as a word of
//      the list is the printed one. And a letter for a letter is what
//      those steps copy from one host to the other.
//   4. A letter of the company line cut in two or two joined into one
//      ("Savoqtx" for "Savoqu", "Hodzon" for "Horizon") changes the word's
//      length, which no host mending does.
int MendCompanyBrandFromHosts(RecognitionResult* result, const Lexicon* latinWords = nullptr);

}  // namespace engine
