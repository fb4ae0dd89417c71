// The side page of small print read by a recogniser of its own.
//
//   ReadSmallPrintAgain()   compose, read and take the better side readings
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/recognition/language_models.h"

namespace engine {

// After a successful reading of the cols x rows page into result, reads the
// page's small e-mail and web lines again at twice the size
// (small_print_reread.h) with a recogniser set up from modelCopy (length
// bytes, as InitRecognizer takes it) and models, and takes the side readings
// that are clearly better.
// Leaves the process state (text orientation, progress) as it found it.
// Returns the slots changed or added; 0 when there is nothing to read again
// or the side reading fails.
// The slot boxes lie at the context's text region on the page; a page
// turned for its skew is not read again.
int ReadSmallPrintAgain(const RecognizerContext* context, RecognitionResult* result, const uint8_t* page,
                        int cols, int rows, const uint8_t* modelCopy, int length, const ModelArena* models);

}  // namespace engine
