// Repairs of the cells of a Chinese line entry, each judged by reading the
// candidate cells again: label colons, dashes for 一, halves of one character
// joined, wide cells cut, brackets split off, Latin readings among Chinese,
// letters for digits, and address evidence.
//
//   RefineCjkLineCells()         all repairs of one line entry
//   MergeCellsWithClassifier()   neighbouring cells that read better joined
//   SplitCellsWithClassifier()   wide cells that read better cut
//   PromoteAddressCandidates()   address characters among weak candidates
//   SplitMergedDigitCells()      cells of touching digits cut into them
//   SplitUnreadLetterCells()     unread cells of two touching letters cut
//   RecutRepeatedLetterRuns()    weak runs of one repeated letter cut again
//   CoerceCellToDigit()          a letter read for a digit
//   IsAddressKeywordChar()       one of the 12 characters of street addresses
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Repairs the cells of line entry L, whose TextWord is word. Cells may be
// removed or inserted (later entries move with them).
// REQUIRES: L is curLine; word's pieces own the entry's cells in order.
void RefineCjkLineCells(RecognizerContext* context, TextWord* word, int L);

// Joins neighbouring cells of the entry first .. *end - 1; *end falls by one
// per removed cell.
void MergeCellsWithClassifier(RecognizerContext* context, TextWord* word, int first, int* end);

// Cuts wide cells of the entry first .. *end - 1; *end rises by one per
// inserted cell.
void SplitCellsWithClassifier(RecognizerContext* context, TextWord* word, int first, int* end);

// Cells of the entry first .. end - 1 holding two or three touching digits
// are cut into them; returns the cells inserted (later entries move).
// REQUIRES: word's pieces own the entry's cells in order.
int SplitMergedDigitCells(RecognizerContext* context, TextWord* word, int first, int end);
// Unread cells between Latin letters of the entry first .. end - 1 holding
// two touching letters are cut into them; returns the cells inserted.
// REQUIRES: word's pieces own the entry's cells in order.
int SplitUnreadLetterCells(RecognizerContext* context, TextWord* word, int first, int end);
// Unread or weakly read cells of the entry first .. end - 1 reaching below
// the line's base like g, j, p, q and y take one of them from the classifier's
// ranking (next class after no character, or a later candidate); returns the
// cells read.
int ReadUnreadDescenderCells(RecognizerContext* context, int first, int end);

// Unread cell i of the entry first .. end - 1 read by its shape as
// ReadUnreadDescenderCells reads one, with no neighbour asked for; returns
// 1 when it took a letter.
int ReadUnreadLetterCell(RecognizerContext* context, int first, int end, int i);
// Dots between Latin letters of the entry first .. end - 1 standing well above
// the line's base are hyphens; returns the marks read again.
int ReadRaisedDotsAsHyphens(RecognizerContext* context, int first, int end);
// Letters of the entry first .. end - 1 read weakly as a wide letter in a
// cell under half a small letter wide take a thin letter (i l I 1) among
// their candidates; returns the cells read again.
int ReadNarrowWeakLetters(RecognizerContext* context, int first, int end);
// Runs of two to four weak Latin cells of the entry first .. end - 1 that
// are one letter repeated (www) are cut again into its letters; returns the
// cells inserted. REQUIRES: word's pieces own the entry's cells in order.
int RecutRepeatedLetterRuns(RecognizerContext* context, TextWord* word, int first, int end);
// Weak Chinese cells of first + 1 .. end - 1 take an address character among
// their later candidates.
void PromoteAddressCandidates(RecognizerContext* context, int first, int end);

// 1 for one of the address characters 號 路 樓 楼 栋 弄 座 市 室 区 區 号, else 0.
int IsAddressKeywordChar(uint16_t code);

// Cell i takes a digit or bracket candidate, else a letter's digit look-alike.
void CoerceCellToDigit(RecognizerContext* context, int i);

}  // namespace engine
