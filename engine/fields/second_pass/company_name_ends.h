// Stray units at the ends of a Chinese company name ("公司司", "公司l",
// "匚)利民", "延 青岛"), taken off.
//
//   TrimChineseCompanyEnds()   one company slot's text, in place
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every company slot (code 10) whose text holds 公司: after the
// last 公司, a tail of one or two units that are no Chinese character but
// 司, or a bracket that closes nothing, is dropped; before the name, one
// or two units ending in a ')' that closes nothing, a single unit set apart
// by a blank, or a single unit set apart by a wide gap and of another height
// than the name's characters (a logo), are dropped; blanks between two
// Chinese characters are taken out. A null record is ignored.
void TrimChineseCompanyEnds(RecognitionResult* result);

}  // namespace engine
