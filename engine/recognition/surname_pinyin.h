// The pinyin of Chinese surnames, as cards print them in the holder's English
// name.
//
//   SurnamePinyin()   the pinyin of the surname that opens a Chinese name
#pragma once

#include <cstdint>

namespace engine {

// The capitalised pinyin ("Xiao", "Ouyang") of the surname the n units of a
// Chinese name open with: one of its two-character surnames when the name has
// three characters or more, else one of its single-character ones. Null when
// the name opens with neither; *length (when not null) receives the surname's
// characters.
const char* SurnamePinyin(const uint16_t* name, int n, int* length);

}  // namespace engine
