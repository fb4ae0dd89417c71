// The digits closing an e-mail address's user part read from the cells'
// readings. A user part closing in a run of digits ("jane85", "jq5891") has
// its last digit misread as the letter it looks like ("jane8s", "jq589l"),
// since the decoder's letter model prefers a letter there.
//
//   ReadUserPartLastDigit()  a look-alike letter after the user part's digits made a digit
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In an e-mail line (field code 7) with an '@' on its decoded path: the
// user part's last cell, a letter right after a digit, becomes the digit its
// classifier readings hold within 250 of their first reading when it is one
// of the letters drawn like a digit (l I i o O s S z Z b g q B). Returns 1 when
// the cell changed, else 0 (0 for a null context or other lines).
int ReadUserPartLastDigit(LineContext* ctx);

}  // namespace engine
