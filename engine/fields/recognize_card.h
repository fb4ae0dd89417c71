// The recognition driver: the first step of a recognition, from the card page
// in the work buffer to the typed result slots.
//
//   InitRecognizer()       once per initialisation: keywords, character model
//   RecognizeCardImage()   page stages, layout, blocks, field classification
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"
#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Checks the alignment of the context and the model copy, points
// charModelRef at the context's CharModel, fills the keyword tables and binds
// the character model into modelCopy.
// REQUIRES: modelCopy outlives the context's use of the model.
// Returns the result of LoadCharModel (1 or -1); -4 for a context or model
// copy not on a 4-byte boundary; -5 for a missing handle or context.
int InitRecognizer(InputData* handle, const uint8_t* modelCopy, int length);

// The first step on the handle->cols x handle->rows page at work +
// kFullPageOffset: reads the preprocessed flag (work byte 0) first, clears
// the result, runs the page stages, layout and the block pipeline, classifies
// the lines into result slots and copies up to 28 blocks into the result.
// REQUIRES: handle->work holds kWorkBufferBytes.
// Returns 1; -4 for a work buffer not on a 4-byte boundary; -5 for a missing
// handle, context, work buffer or result; -1 for a page size the work buffer
// cannot hold; otherwise the failing stage's negative code.
int RecognizeCardImage(InputData* handle, RecognitionResult* result);

}  // namespace engine
