// A stem read as 'l', '1' or '|' in a Latin company name set in capitals,
// written as the capital I it is.
//
//   ReadStemsAsCapitalI()   "DIMl PLASTICS CORP." -> "DIMI PLASTICS CORP.",
//                           "AXV1 DESIGN CO." -> "AXVI DESIGN CO."
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every company slot (code 10) without Chinese, '@' or '/' whose
// letters are all capitals but for small l's, six capitals or more: in a
// word of three units or more holding two capitals or more and no digit but
// '1', and that reads as no company form (ReadsAsCompanyForm), each 'l', '1'
// and '|' becomes 'I'. A null record is ignored.
// Note: the capital I, the small l, the one and the bar are each one
// upright stroke, told apart by their height and a serif or foot the print
// may lose; in a name set in capitals the stroke inside a word is the I.
void ReadStemsAsCapitalI(RecognitionResult* result);

}  // namespace engine
