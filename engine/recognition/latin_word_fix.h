// Latin word character correction from letter heights, and the Latin
// character classes the other Latin repairs share.
//
//   Correction
//     CorrectLatinWordChars()     all non-Chinese words of the block
//     MeasureWordHeightModes(), MeasurePieceHeightModes()
//     LooksLikeCapitalsPiece()
//     CorrectOneHeightPiece(), CorrectTwoHeightPiece(), CorrectThreeHeightPiece()
//     PromoteCandidate(), IsHeightSampleCell()
//   Character classes
//     IsXHeightChar(), IsXHeightDistinctChar()
//   Words
//     CompactWordCells()          squeezes a word's unusable cells out
//     IsLatinDictionaryWord()     a word of the character model's dictionary
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

// Corrects the cells of every non-Chinese word of the block in place.
// REQUIRES: the block's pieces hold the cells in order (firstCell set).
void CorrectLatinWordChars(RecognizerContext* context);

// Fill context->latinHeightModes for the word (all its pieces) or the piece.
void MeasureWordHeightModes(RecognizerContext* context, const TextWord* word);
void MeasurePieceHeightModes(RecognizerContext* context, const WordPiece* piece);

// 1 when the count cells from first look like capitals, else 0.
// REQUIRES: the piece modes are measured.
int LooksLikeCapitalsPiece(RecognizerContext* context, int first, int count);

// The rules for pieces of one, two and three heights.
// REQUIRES: the word and piece modes are measured.
void CorrectOneHeightPiece(RecognizerContext* context, const WordPiece* piece);
void CorrectTwoHeightPiece(RecognizerContext* context, const WordPiece* piece);
void CorrectThreeHeightPiece(RecognizerContext* context, const WordPiece* piece);

// Moves candidate k (1 .. 3) of cell index to the front; the candidates before
// it move down one; confidence and count stay. Nothing for a bad index or k.
void PromoteCandidate(RecognizerContext* context, int index, int k);

// 1 when the cell may give a height sample (read, and no mark, bracket, plus,
// t or at sign), else 0.
int IsHeightSampleCell(const RecognizerContext* context, int index);

// Character classes of UTF-16 code units: 1 or 0. The look-alike classes
// (IsThinStrokeChar, IsCaseAlikeLetter ...) are in look_alikes.h.
int IsXHeightChar(uint16_t code);          // + : a c e m n o r s u v w x z
int IsXHeightDistinctChar(uint16_t code);  // + : a e m n r

// Moves the unusable cells of first .. first + n - 1 to the end of the run and
// writes the codes of the others to out, zero-terminated. Returns the number
// of codes written (0 for a negative n, which writes nothing).
// REQUIRES: out holds n + 1 units; the cells are in the array.
int CompactWordCells(int first, int n, uint16_t* out, CharCell* cells);

// 1 when the n code units, lower-cased (0 read as o), are a word of the
// model's Latin dictionary, else 0 (also for any code other than a letter or 0).
int IsLatinDictionaryWord(const CharModel* model, int n, const uint16_t* codes);

}  // namespace engine
