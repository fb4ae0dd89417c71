// The segmentation decoders of the second pass: a beam search over the cut
// lattice of a line that chooses where its characters begin and end and which
// character each one is.
//
//   DecodeCjkLine()      CJK mode: word-list tails and character pairs
//   DecodeLatinLineA()   Latin mode, narrow beams (5), first reading
//   DecodeLatinLineB()   Latin mode, wide beams (12), cleaned cells, re-reading
//
// Each rebuilds the context's path from the best reading at the last cut,
// may change its fieldCode (the Latin decoders) and counts itself in
// decoderRuns.
#pragma once

#include "engine/fields/second_pass/line_context.h"
#include "engine/recognition/language_models.h"

namespace engine {

inline constexpr int kCjkBeamWidth = 12;
inline constexpr int kLatinBeamWidthA = 5;
inline constexpr int kLatinBeamWidthB = 12;

// Each returns 1, or -1 for a missing context. models gives the word lists;
// when it is null the context's own lists are used.
// REQUIRES: InitLine and the cut steps have run; columnInk is current.
int DecodeCjkLine(const LanguageModels* models, LineContext* ctx);
int DecodeLatinLineA(const LanguageModels* models, LineContext* ctx);
int DecodeLatinLineB(const LanguageModels* models, LineContext* ctx);

}  // namespace engine
