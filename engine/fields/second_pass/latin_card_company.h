// The company of a card printed in Latin letters that also prints its
// company's Chinese or Japanese name.
//
//   PreferLatinCompanyOnLatinCard()   the Latin company line over the Chinese one
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's slots: when a company slot (code 10) holds
// Chinese while the name (slot 0, code 0) holds Latin letters and no Chinese
// and no title (code 9) or address slot (code 11) holds Chinese, the first
// note (code 13) without Chinese that ends in a company word
// (EndsWithCompanyWord) becomes the company and the company slots become
// notes. A null record is ignored.
void PreferLatinCompanyOnLatinCard(RecognitionResult* result);

}  // namespace engine
