// The last correction pass over a block's line entries before the block text
// is written: vertical e-mail, web and phone entries cut again, label colons
// joined to their values, junk entries deleted, Chinese numerals made digits,
// the card holder's Chinese name looked for, and every entry given a FieldCode
// hint with the phone or Latin repairs that go with it.
//
//   CorrectBlockLines()       the pass
//   IsChineseNumeralRun()     a run of Chinese numerals and phone marks
//   IsJunkRun()               a run of punctuation and stroke noise
//   ClearJunkWord()           such a run deleted
//   ResegmentVerticalWord()   a vertical entry cut again from the block image
//   RemoveLineEntry()         the line-table shift of a removed entry
//   RemoveTextLine()          a TextLine taken out of the block
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Runs the corrections over every entry of the block, in order.
// REQUIRES: the block's pieces hold its cells in entry order.
void CorrectBlockLines(RecognizerContext* context);

// True when the cells first .. end - 1 are mostly Chinese numerals and phone
// marks (only cells of confidence 26 or more count).
bool IsChineseNumeralRun(const CharCell* cells, int first, int end);

// True when the cells first .. end - 1 are mostly punctuation and strokes.
bool IsJunkRun(const RecognizerContext* context, int first, int end);

// Deletes the cells first .. end - 1 (code 0, confidence 0, count 1) when they
// are mostly punctuation and strokes and returns 1; else 0 (nothing changed).
int ClearJunkWord(RecognizerContext* context, int first, int end);

// Cuts the vertical entry word (cells start .. *end - 1) again from the block
// image, one cell per run of inked rows; *end follows the new cells. Nothing
// changes when there are fewer runs than cells, 100 or more runs, or the cell
// count would pass kCellInsertLimit; an entry outside every block loses its cells.
void ResegmentVerticalWord(RecognizerContext* context, TextWord* word, int start, int* end);

// Entry L leaves the line table: the heights, widths and Chinese flags of the
// later entries move down by one and lineCount falls by one.
void RemoveLineEntry(RecognizerContext* context, int L);

// Removes TextLine li from the block; its record moves to the end of the
// list, out of the count.
void RemoveTextLine(RecognizerContext* context, int li);

}  // namespace engine
