// The first-step field classification: sorts the words of the page into the
// slots of the result record, each slot one field with a FieldCode.
//
//   ClassifyFields()   names, titles, companies, numbers, addresses, notes
#pragma once

#include "engine/core/recognizer_context.h"

namespace engine {

// Fills ctx->result from the block part (lines, words, block text, line
// table). REQUIRES: the first pass's block text and line table are in place.
// Returns 1, or -1 when the page has no line (or ctx, its result or a line
// record is missing).
int ClassifyFields(RecognizerContext* ctx);

}  // namespace engine
