// The '#' opening a Latin address's unit number read as an f.
//
//   ReadUnitHashInLatinAddresses()   "Sample Road, f24-83 Acme Centre" reads
//                                    "Sample Road, #24-83 Acme Centre"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese, '@' or '/': a
// small f opening the text or set after a blank or a comma, before a unit
// number (one or two digits, a hyphen, two or three digits) that closes at
// a blank, a comma or the text's end, is the '#' of that unit number. A
// null record is ignored.
void ReadUnitHashInLatinAddresses(RecognitionResult* result);

}  // namespace engine
