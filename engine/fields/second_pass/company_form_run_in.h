// A company form of three letters run into the name's last word without its
// blank, set apart.
//
//   SetRunInCompanyFormApart()   "Sample EnergyjSC" -> "Sample Energy JSC"
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every company slot (code 10) without Chinese: the last run of
// letters (only marks and blanks after it) that opens with a capital and
// ends in a small letter and three letters spelling a company form of three
// letters (JSC, LLC, LLP, PLC, LTD, INC, PTE in any case, a stem 'l', '1'
// or '|' read for an I or L) of which two or more are capitals, six
// letters or more in all, gets a blank before those three letters, which
// are written as the form in capitals. A null record is ignored.
// Note: a narrow word space before a form set in capitals may be read as
// none ("EnergyjSC"); read so, the name ends in no company word. No word of
// a name ends in a small letter and then two capitals: the capitals begin a
// word of their own, a form in capitals.
void SetRunInCompanyFormApart(RecognitionResult* result);

}  // namespace engine
