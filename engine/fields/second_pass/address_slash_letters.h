// A small letter of a Latin address word read as a slash.
//
//   ReadLowSlashesInAddressWordsAsR()   "Fai/view" whose '/' stands no
//                                       taller than the letters beside it
//                                       is "Fairview"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every address slot (code 11) without Chinese, '@', "www" or
// "://" (an e-mail or web value read into it): a '/'
// set between two small letters whose box stands on their base line (its
// bottom at most a tenth of its height below the lower of theirs) and is no
// taller than the shorter of them and a tenth becomes 'r'. A slash reaching
// below the base line or above the small letters stays. A null record is
// ignored.
void ReadLowSlashesInAddressWordsAsR(RecognitionResult* result);

}  // namespace engine
