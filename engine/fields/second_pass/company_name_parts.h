// A Chinese company name parted at a bracket's blank ("永盛贸易(厦门)" and
// "股份有限公司" side by side), joined again.
//
//   JoinChineseCompanyParts()   the part left of a company slot taken into it
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// For every Chinese company slot (code 10): the Chinese note or company slot
// just left of it on its row, when the two meet at a bracket (the left part
// ends with ')', or the company opens with '('), takes the company's text
// after its own and becomes the company; the company slot is emptied.
// Returns the joins made; a null record makes none.
int JoinChineseCompanyParts(RecognitionResult* result);

}  // namespace engine
