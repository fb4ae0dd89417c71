// The marks around the company form at the end of a Latin company name,
// tidied where the reading doubled, moved or added one.
//
//   TidyCompanyFormMarks()   "Sample Design. LLC" -> "Sample Design LLC",
//                            "Sample Co,, Ltd." -> "Sample Co., Ltd."
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every company slot (code 10) without Chinese, '@' or '/' that
// ends in a company word (EndsWithCompanyWord):
//   - a comma or blank after the closing company word and its stop goes
//     ("CO., LTD.," gives "CO., LTD.");
//   - a mark read twice in a row (",," or "..") is one; after "Co" the
//     two are its stop and comma (".,");
//   - a stop ending a word of five letters or more that is no company word,
//     right before the closing company part, goes, a blank kept or put in
//     its place ("Design. LLC", "Vietnam.Limited");
//   - "K.K." closing the name takes capitals ("k.k.") and its closing stop
//     ("K.K" gives "K.K.": initials are written with their stops).
// A null record is ignored.
// Notes:
//   1. A company's form is written with its own stops and a comma after
//      "Co."; the words of the name before it carry none (an abbreviation
//      is short: "Intl.", "Mfg."), and nothing follows the form. A speck
//      read beside a stop, or a comma and a stop read as two stops, leave
//      these marks.
void TidyCompanyFormMarks(RecognitionResult* result);

}  // namespace engine
