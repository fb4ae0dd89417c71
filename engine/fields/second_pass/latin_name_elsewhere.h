// A person's name in Latin letters typed as the title or company while
// another line stands as the name ("Grace Sample" as the title, the company's
// short name as the name).
//
//   TakeGivenNameLineAsName()   the line opening with a given name becomes the name
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place: when the name (slot 0, code 0) is empty or Latin and its first
// word is no common English given name (EnglishGivenNames), the only title or company
// slot (codes 9, 10) that looks like a person's name (LooksLikeLatinPersonName
// with latinWords, may be null) and opens with such a given name trades
// texts, scores and boxes with the name, and the name's part slots are
// written again. A null record is ignored.
// Notes:
//   1. The first step picks the name by size and place; a short company
//      name set large ("Sample Orbit") may win it, the holder's name then
//      left to another field. A given name is the surest sign of a person's
//      name; a family name may be a common word ("Collins"), so the words
//      after it are not looked up.
//   2. Two such slots leave the record as it is.
void TakeGivenNameLineAsName(RecognitionResult* result);

}  // namespace engine
