// A Latin job title read so poorly that its line was refused, taken back
// when its letters still spell a title's words.
//
//   ReadSqueezedLatinTitle()   "Ma/keting Dreclor" -> "Marketing Director"
#pragma once

#include <cstdint>

namespace engine {

// Longest reading ReadSqueezedLatinTitle weighs, in units.
inline constexpr int kSqueezedTitleMaxUnits = 48;

// Whether units[0 .. n) (a title line's reading) are one to five words of
// the title vocabulary (LatinTitleVocabulary) a few letters off, the last a
// job title's head word (LooksLikeLatinTitle); when so, the title is written
// to out (room for 2 * kSqueezedTitleMaxUnits + 5 units) and *outLength.
// Notes:
//   1. The blanks are left out and the words found again: a blank is lost
//      ("AfarketingDircctor") or set inside a word ("Enginec r") as often as
//      a letter is misread, and a mark or digit stands for a letter
//      ("Consu/fant", "pre9dent").
//   2. Each word may be at most half its letters off, and the whole reading
//      at most three letters in ten: a name, a company or a department a
//      title word or two long reads further off than that. A letter misread
//      as one of like shape (f for r or t, l for i, o for a, 0 for o) or
//      two narrow letters read for one (rn for m, cl for d, li for h, ii for
//      u; af, or a mark and an f, for an M whose halves stand apart) and
//      back count half a letter off: small print misreads so most often.
//   3. The words keep the case they were set in: capitals when most letters
//      are capitals, else every word but "and" capitalised when one word
//      starts with a capital (a misread first letter, "Deputy Xlaxlager",
//      may start another word's stretch), else small letters.
bool ReadSqueezedLatinTitle(const uint16_t* units, int n, uint16_t* out, int* outLength);

}  // namespace engine
