// A Chinese address the first step left as a note, typed as the address.
//
//   ReadsAsChineseAddress()      whether a text has the shape of a Chinese address
//   TypeChineseAddressNote()     the first such note of a card without an address
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether text (length units) reads as a Chinese street address: eight
// Chinese characters or more, a place level (省 市 区 县) among its first six
// characters, and a house number (digits, then 号).
bool ReadsAsChineseAddress(const uint16_t* text, int length);

// In place on the record's slots: when no slot is an address (code 11), the
// first note (code 13) that ReadsAsChineseAddress becomes the address. A null
// record is ignored.
void TypeChineseAddressNote(RecognitionResult* result);

}  // namespace engine
