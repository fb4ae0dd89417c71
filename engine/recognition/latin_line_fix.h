// Latin character corrections in the line entries of a block: words, numbers,
// punctuation, split letters, digits inside words, letters by their height,
// and the rebuilding of e-mail and web-address texts.
//
//   CorrectLatinEntry()         word or number per piece, and its corrections
//   FixSlashAndCross()          '/' between small letters, 'x' between digits
//   ReadLoneBracketsAsLetters() unpaired brackets on the base among letters
//   FixSeparatorPunct()         full stops, commas and floating marks
//   MergeLetterFragments()      a letter read as two cells (v v, r l, \ /)
//   DigitsToLettersInWord()     digits read inside a word
//   FixLettersByHeight()        letters told apart by their height
//   RebuildMailWebText()        e-mail and web labels, prefixes and endings
//   ShiftPiecesAfterInsert()    keeps the pieces in step with inserted cells
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// What CorrectLatinEntry found in the entry.
struct LatinEntryFindings {
  int atPos;      // the last confident '@', -1 when none
  int webPos;     // where "www" or "http" begins, -1 when none
  int confident;  // cells with confidence above 25
};

// Corrects the entry of word whose cells start at first; fills found.
// REQUIRES: word's pieces hold the entry's cells consecutively from first.
void CorrectLatinEntry(RecognizerContext* context, TextWord* word, int first, LatinEntryFindings* found);

// The slash and cross fixes of an entry with at least 3 confident cells and
// neither an '@' nor a web start.
void FixSlashAndCross(RecognizerContext* context, TextWord* word, int first);

// Unpaired '(' or ')' of the entry first .. end - 1 standing on the base of
// its small letters among letters are read as l or i; returns how many.
int ReadLoneBracketsAsLetters(RecognizerContext* context, int first, int end);

// Full stops and commas around cell k; pieceEnd when k ends its piece.
void FixSeparatorPunct(RecognizerContext* context, int k, bool pieceEnd);

// Cell k and cell k + 1 read as fragments of one letter are joined.
void MergeLetterFragments(RecognizerContext* context, int k);

// Digits inside the word piece s .. s + n - 1 of the entry starting at e;
// digitFlag: the piece holds a clear digit.
void DigitsToLettersInWord(RecognizerContext* context, int s, int e, int n, bool digitFlag);

// Letters of piece s .. s + n - 1 (entry starting at e) by their height;
// rotation 90 for vertical entries, else 0, for the cells read again.
void FixLettersByHeight(RecognizerContext* context, int e, int s, int n, int rotation);

// Rebuilds the e-mail or web text of the entry first .. *end - 1 (webPos w,
// atPos a, each -1 when absent). Inserted cells raise *end and the piece
// ranges; nothing is inserted while 600 or more cells are in use.
// True when the value at first opens with a misread "www" prefix shaped like
// three touching w, its stop and a host (see the .cpp).
bool OpensWithTouchingWebPrefix(const RecognizerContext* context, int first, int end);

void RebuildMailWebText(RecognizerContext* context, int first, int* end, int w, int a);

// Count cells were inserted at index: the piece holding the cell before it
// grows (to at most 40 cells), and every later piece moves on by count.
void ShiftPiecesAfterInsert(RecognizerContext* context, int index, int count);

}  // namespace engine
