// Whether an e-mail address's user part is the card holder's name.
//
//   MailUserSpellsName()   the user part, marks and digits aside, a name spelling
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// 1 when mail (units before the zero) has an '@' and its user part, in
// lower case with its marks ('.', '_', '-') and digits left out, is one of
// the spellings of the holder's name on card (NameSpellings of
// CardNameWordsOf: "j.sato" and "sato_jun7" beside "SATO Jun"), else 0;
// a null argument gives 0.
int MailUserSpellsName(const RecognitionResult* card, const uint16_t* mail);

}  // namespace engine
