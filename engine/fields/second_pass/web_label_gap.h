// A web address whose "www." line finding dropped between its label and its
// host: "Web :   acme.com" read as the label and the host apart, the ink of
// the "www." between them in no word.
//
//   RestoreWwwInLabelGap()  the host after a web label across an inked gap takes "www."
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's first web slot (code 8) when its text is a host
// with no scheme and no "www" (a full stop inside, no blank): a slot on its
// row that reads as a web label alone ("Web:", "URL", "W :"; any code) and
// ends two to six line heights before the host's box, with ink (inkAt) in
// at least one line height of the columns between them, puts "www." before
// the host. inkAt(x, y) tells page ink at a slot-box point; null uses the
// result's blocks (IsInkAtPagePoint). Returns 1 when the web changed, else
// 0; a null record gives 0.
using PageInkAt = int (*)(int x, int y, const RecognitionResult* result);
int RestoreWwwInLabelGap(RecognitionResult* result, PageInkAt inkAt = nullptr);

}  // namespace engine
