// The capital opening a Latin company name, read as its small letter.
//
//   ReadCompanyFirstCapital()   "kite Sample Foods Ltd." -> "Kite Sample Foods Ltd."
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every company slot (code 10) without Chinese, '@' or '/': a
// first word of three small letters or more whose first letter has a capital
// of the same shape (c j k o s u v w x z) takes that capital when every
// other word of the line opens with a capital and one of them goes on in
// small letters ("kite Sample Foods Ltd." reads "Kite Sample Foods Ltd.",
// "kite SAMPLE LTD." and "kite sample co." stay). A null record is ignored.
void ReadCompanyFirstCapital(RecognitionResult* result);

}  // namespace engine
