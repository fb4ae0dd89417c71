// What an e-mail or web address may hold: the units of its user part and
// host name, the top-level names a host ends in, where the user part and the
// host begin and end. Both passes take their address model from here.
//
//   Units
//     IsAddressUnit()         any unit of an address: letter, digit, . @ - _
//     IsAddressMark()         a mark inside a part: . - _
//     IsAddressPunct()        an address mark, '@' or a scheme's ':'
//     IsAddressReading()      what a second-pass reading of an address line
//                             may hold: letter, digit, . @ - and the blank
//     IsHostUnit()            a host name's units: small letter, digit, . -
//   Parts
//     kThreeLetterTopLevels, kGenericTopLevels, kCountryTopLevel
//     IsTopLevelName()        a host's last label
//     IsCommonTopLevel()      the top-level names a card's host mostly ends in
//     CountHostLabels()       the labels of a host name, or -1 for none
//     TrimmedLastAt()         an e-mail text's last '@', trailing blanks cut
//     WebHostStart()          where a web address's host name starts
//   Cells
//     IsMailLabelFirst()      邮 or 郵, the mailbox label's first character
//     HasAtSign()             an '@' among cells
//
// Notes:
//  1. A host name is the same in any case; the second pass lower-cases it, so
//     IsHostUnit takes small letters only.
//  2. The user part's last '@' counts: a stray mark read as '@' earlier in
//     the user part is the lesser damage.
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/core/text_vocabulary.h"

namespace engine {

// ---- Units. ----
constexpr bool IsAddressMark(uint16_t c) { return c == '.' || c == '-' || c == '_'; }
constexpr bool IsAddressUnit(uint16_t c) { return IsLatinLetter(c) || IsDigit(c) || c == '@' || IsAddressMark(c); }
constexpr bool IsAddressPunct(uint16_t c) { return c == ':' || c == '@' || IsAddressMark(c); }
constexpr bool IsAddressReading(uint16_t c) {
  return IsLatinLetter(c) || IsDigit(c) || c == '.' || c == '@' || c == '-' || c == ' ';
}
// Note 1.
constexpr bool IsHostUnit(uint16_t c) { return IsLowerLatin(c) || IsDigit(c) || c == '.' || c == '-'; }

// ---- Parts. ----
// The generic top-level names a card's host ends in, a country code possibly
// following; the first ones have three letters ("asia": the region's own,
// common on cards of East and South-East Asia).
inline constexpr const char* kThreeLetterTopLevels[] = {"com", "net", "org", "edu", "gov"};
inline constexpr const char* kGenericTopLevels[] = {"com", "net", "org", "edu", "gov", "info", "biz", "asia"};
// The country code of the cards read here.
inline constexpr char kCountryTopLevel[] = "cn";

// True when the n small letters of label are a top-level name: a generic one
// or any two letters (a country's code).
bool IsTopLevelName(const uint16_t* label, int n);

// The labels of the host name t[from, end), case aside: labels of small
// letters, digits and '-' (none empty, none opening or closing with '-')
// joined by single full stops, the last a top-level name. Returns how many,
// with *letters (when not null) receiving the letters among them; -1 when
// the units spell no host name.
int CountHostLabels(const uint16_t* t, int from, int end, int* letters);

// True when the n units of label are one of the generic top-level names, the
// country code or "cc" (a short name companies take): the names a card's
// host mostly ends in, which a repair may write.
bool IsCommonTopLevel(const uint16_t* label, int n);

// Cuts trailing blanks off *n and returns the last '@' of t[0 .. *n), or -1
// (note 2).
int TrimmedLastAt(const uint16_t* t, int* n);

// Where the host name of a web text of n units starts: after a scheme's "//"
// and a "www." prefix. A path after the host ("www.acme.com/en") leaves the
// start where it is.
int WebHostStart(const uint16_t* t, int n);

// ---- Cells. ----
constexpr bool IsMailLabelFirst(uint16_t c) { return c == 0x90AE || c == 0x90F5; }
// An '@' among the cells first .. end - 1.
bool HasAtSign(const CharCell* cells, int first, int end);

}  // namespace engine
