// The letter j read as a closing bracket inside a Latin word.
//
//   ReadBracketsInWordsAsJ()   a ')' between two small letters, with no '('
//                              open before it, is a j
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads every ')' of the path of a company, address or other Latin line
// (field codes 10, 11, 13) that stands between a small letter and a letter,
// with no '(' open before it on the line, and reaches below their foot
// ("Ban)ora" is "Banjora").
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
// Returns the codes changed, 0 for other lines, -1 for a null context.
int ReadBracketsInWordsAsJ(LineContext* ctx);

}  // namespace engine
