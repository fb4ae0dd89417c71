// The two capitals of a US state before the post code of a Latin address,
// read as look-alikes, put back.
//
//   StateCodesReadAs()           the states two read units stand for
//   WriteLatinAddressStateCodes() "Springfield, ll 29783" reads
//                                 "Springfield, IL 29783"
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// How many US states' two capitals the units a and b stand for, each a
// capital, a small l read for I or L ("ll", "lN"), a zero read for O
// ("0R") or, the first before a capital, a small letter of its capital's
// shape ("cA"); *state (may be null) gets the last one found.
int StateCodesReadAs(uint16_t a, uint16_t b, const char** state);

// In place on every address slot (code 11) without Chinese: two units
// after a comma (or a stop read for it) and a blank, before a blank and a
// run of five digits standing alone, that are no state's capitals but
// stand for exactly one state (StateCodesReadAs) are written as its
// capitals ("ll 29783", "0R 32549", "cA 65867"). A null record is ignored.
void WriteLatinAddressStateCodes(RecognitionResult* result);

}  // namespace engine
