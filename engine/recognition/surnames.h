// The Chinese surname vocabulary, used by the name tests of the first pass and
// by the field classification when it looks for the name.
//
//   IsSurnameChar()       one of the 167 single-character surnames
#pragma once

#include <cstdint>

namespace engine {

// 1 when code is a single-character surname, else 0. For a surname *doubt
// (when not null) receives 1 for 华, 富, 镇 and 0 otherwise; untouched for a
// non-surname.
int IsSurnameChar(uint16_t code, int* doubt);

}  // namespace engine
