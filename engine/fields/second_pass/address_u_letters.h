// A u of a Latin address's place name read as a b or a j.
//
//   ReadUsInAddressWords()   "Efbto-ku" reads "Efuto-ku", "Mikowasj" reads
//                            "Mikowasu"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese, '@' or '/', in
// a word of letters three or more long:
//   - a small b after a consonant other than b, l, m or r, and before a
//     consonant other than b, l, r or y or at the word's end, is a u
//     ("Vbng" reads "Vung", "Fufb" reads "Fufu"; "Ashby", "Westbrook",
//     "Lambton" stay);
//   - a small j closing the word after a small f, s, y or z is a u
//     ("Mikowasj" reads "Mikowasu"; "Sample-machj" stays).
// A null record is ignored.
void ReadUsInAddressWords(RecognitionResult* result);

}  // namespace engine
