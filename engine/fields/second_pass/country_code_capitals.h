// A host's country code that the line reader returned with a capital letter.
// A host is printed in small letters, so a capital among the letters of its
// last label is a misread; some pairs of small letters at a line's end come
// back as one fixed capital pair ("vn" read as "Am"), and that pair names a
// country the cards read here never carry. The rule runs before the hosts
// are lower-cased, while the capital still tells the misread apart from a
// code printed as read.
//
//   ReadCapitalCountryCodes()  the rule on the record's e-mail and web slots
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Each e-mail slot (code 7) holding an '@' and each web slot (code 8) whose
// host's last label, after a full stop, is a capital pair the reader makes of
// small print ("Am") gets the small letters that pair stands for ("vn").
// Returns the slots changed; a null record gives 0.
int ReadCapitalCountryCodes(RecognitionResult* result);

}  // namespace engine
