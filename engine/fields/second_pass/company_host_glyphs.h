// A character of a Chinese company name misread as a look-alike, put back
// by the card's own host that spells the name in pinyin.
//
//   FitCompanyToHostSpelling()   the one character the host spells otherwise
//   HostSpellsCompanyOneOff()    whether a host spells a company so
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse than its reading a glyph may fit the character the host
// spells and still be that character.
inline constexpr int kHostSpellingMargin = 60;

// In a company line's decoded path, when a host label of the card
// (CardWords::hostLabels) is the pinyin of a run of two to six of the
// line's Chinese characters, whole or by initials (a label of four letters
// or more), but for one character's syllable or initial, that character
// becomes the one its glyph fits best among the common characters read so,
// when that fits within kHostSpellingMargin of its reading ("单越科技"
// beside "zhuoyue" is "卓越科技"); marks between the characters (a comma
// read inside the name) are left out. Nothing changes where a label is already
// a spelling of the line. Returns the characters changed; 0 for a line of
// another field, a missing context, classifier or card words. measure null:
// MeasureCodeDistances.
int FitCompanyToHostSpelling(LineContext* ctx, CodeDistanceFn measure = nullptr);

// Whether a host label of words spells the company text (n units) but for
// one character, as FitCompanyToHostSpelling looks for: the company line is
// then worth reading again with the hosts. False for a null argument.
bool HostSpellsCompanyOneOff(const uint16_t* text, int n, const CardWords* words);

}  // namespace engine
