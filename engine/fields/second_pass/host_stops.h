// The full stops of an e-mail or web host put back where the reading lost
// them or read them as hyphens, a hyphen read twice made one, and a
// second-level name that the country's registry does not hand out mended to
// the one it does.
//
//   SplitStoplessHost()        "acmecom", "acmejp" -> "acme.com", "acme.jp"
//   MendHyphenBeforeSecond()   "acme-holdings-com.sg" -> "acme-holdings.com.sg"
//   MendCoOfCountry()          "acme.com.jp", "acme.00.jp" -> "acme.co.jp"
//   DropDoubledHyphens()       "acme--elec.cn" -> "acme-elec.cn"
//   MendHostStops()            the four on a host span of an address
#pragma once

#include <cstddef>

#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

// A host t[from, to) (lower case) of one label only, of five units or more
// and ending in a letter, gets a stop before its top-level name: a generic
// name ("com", "net", "info", "asia" ...) first, else a country's code, with
// three units or more of name before it. Returns true when t changed.
// REQUIRES: t not null, from <= to <= t->size().
bool SplitStoplessHost(AddressUnits* t, size_t from, size_t to);

// In a host t[from, to) ending in a country's code, the label before the
// code that ends in a hyphen and a generic three-letter name ("-com", "-net",
// "-org", "-edu", "-gov") after a unit or more gets its stop back for the
// hyphen. Returns true when t changed.
// REQUIRES: t not null, from <= to <= t->size().
bool MendHyphenBeforeSecond(AddressUnits* t, size_t from, size_t to);

// In a host t[from, to) of three labels or more ending in the code of a
// country whose registry hands out "co" and no "com" below it ("jp", "uk",
// "kr", "nz", "za", "th", "il"), a second-level "com" becomes "co", and so
// does one of two units of c, o, e and 0 ("00", "oo", "c0"). Returns
// true when t changed.
// REQUIRES: t not null, from <= to <= t->size().
bool MendCoOfCountry(AddressUnits* t, size_t from, size_t to);

// In a host t[from, to), every run of hyphens becomes one, but for the "--"
// of an encoded label ("xn--"). Returns the units dropped.
// REQUIRES: t not null, from <= to <= t->size().
size_t DropDoubledHyphens(AddressUnits* t, size_t from, size_t to);

// The codes of the countries whose registry hands out "co" and no "com"
// below it.
inline constexpr const char* kCoOnlyCountries[] = {"jp", "uk", "kr", "nz", "za", "th", "il"};

// Whether the n units of code are one of kCoOnlyCountries.
bool IsCoOnlyCountry(const uint16_t* code, int n);

// DropDoubledHyphens, then the three rules above in that order, on the host
// t[from, to). Returns true when t changed.
// REQUIRES: t not null, from <= to <= t->size().
bool MendHostStops(AddressUnits* t, size_t from, size_t to);

}  // namespace engine
