// Keyword tables of the field classification and two character lookups.
//
//   InitFieldKeywords()   fills the four keyword tables of the context
//   IsChineseSurname()    one of the 537 surname characters
//   IsCommonGivenNameChar()  a character common in given names
//   CharBigramScore()     language-model score of two Chinese characters
//   IsLatinTitleKeyword() a word of the Latin job-title table
//
// The tables: Chinese job-title words (three units, a two-character word has
// a zero third unit), Latin job-title words in several languages, Latin
// organisation words and Latin label words (zero-terminated lower-case byte
// strings in 16-byte slots, accented letters as single ISO 8859-1 bytes). The
// title rules and the first pass's label typing read entries by index, so the
// order of every table is fixed.
#pragma once

#include <cstdint>

#include "engine/core/field_keywords_record.h"

namespace engine {

struct RecognizerContext;

// Fills ctx->fieldKeywords (counts 93, 118, 5, 39). Returns 1, or -5 when ctx
// is null.
int InitFieldKeywords(RecognizerContext* ctx);

// Whether the n units of word are, in any case, an entry of the Latin
// job-title table ("manager", "director", "ceo"). word may be null (false).
bool IsLatinTitleKeyword(const uint16_t* word, int n);

// 1 when code is one of the 537 surname characters, else 0.
int IsChineseSurname(uint16_t code);

// 1 when code is a character common in Chinese given names, else 0.
int IsCommonGivenNameChar(uint16_t code);

// Score of the two-character word (first, second): -250 when either code is
// below U+4E00; otherwise the n-gram log score x 100, truncated, then halved
// rounding toward minus infinity (traditional characters retried in their
// simplified forms when the pair is unknown).
int32_t CharBigramScore(uint16_t first, uint16_t second);

}  // namespace engine
