// The first recognition pass over one text block: every TextWord of its
// TextLines becomes one line entry of cells, typed by its labels, and the
// block is judged Chinese or not and cleaned up accordingly.
//
//   RecognizeBlockLines()        the pass
//   EstimateLineTextHeight()     character height, width and Chinese flag from boxes
//   EstimateTextHeightInSpan()   the same from cells
//   IsLargeShortWord()           two or three large characters (a name)
//   ForceDigitRun()              a run of digit look-alikes made digits
//   IsSuspectCjkCell()           a stray Chinese reading in a Latin line
//   LimitSplitEntries()          split-off words kept within the entry limit
//   TakeUnreadCellAsAt()         an e-mail entry's one unread wide cell made its '@'
//   ClearChineseAfterAt()        Chinese readings after an address's '@' left unread
//   ReadLeadingLabelPair()       a label cut at Latin pitch read as two Chinese characters
//   ReadLeadingLatinLabel()      a Latin label read as Chinese characters read as letters
//   ReadTouchingLabelLetters()   two touching letters of a Latin label cut apart
//   JoinTallColonParts()         a character cut into slivers read as ':' joined again
//   ReadCompanySuffix()          有限 before 公司 cut anew
//   SettleCjkLineReadings()      digits, number units and brackets of a Chinese line
//   SplitDigitPairsBeforeUnits() two digits before 号 read as one Chinese character
//   JoinSplitRadicals()          a radical read as a thin letter joined to its character
//   TakeDigitsAmongDigits()      letters between a number's digits read as digits
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Runs the first pass over the block's TextLines. Returns 1; -1 when more than
// 599 cells are made, or when a 97th entry would be started (cell count 0).
int RecognizeBlockLines(RecognizerContext* context);

// Fills lineCharHeight, lineCharWidth and lineIsCjk of entry curLine from
// word's character boxes.
void EstimateLineTextHeight(RecognizerContext* context, const TextWord* word);

// The same from the cells first .. end - 1 (0 for all three when empty).
void EstimateTextHeightInSpan(RecognizerContext* context, int first, int end);

// 1 when height >= 73 and word holds two or three characters, else 0.
int IsLargeShortWord(const TextWord* word, int height);

// Makes the cells first .. first + n - 1 (a WordPiece) digits when they read
// as a run of digits and look-alikes.
void ForceDigitRun(RecognizerContext* context, CharCell* cells, int first, int n);

// The words g .. g + r - 1 of line are to be entered with room entries left:
// those beyond the room are joined back into the last one allowed. Returns
// the number of words to enter, or -1 when none fit.
int LimitSplitEntries(TextLine* line, int g, int r, int room);

// 1 when Chinese-coded cell i of a non-Chinese line should be read again.
int IsSuspectCjkCell(RecognizerContext* context, int i);

// In the e-mail entry start .. end - 1 without an '@', makes its one unread
// wide cell with a '.' after it the '@'. Returns 1 when a cell was changed.
int TakeUnreadCellAsAt(RecognizerContext* context, int start, int end);

// In the e-mail entry start .. end - 1, leaves every cell read as a Chinese
// character after the '@' unread. Returns the cells cleared.
int ClearChineseAfterAt(RecognizerContext* context, int start, int end);

// Reads the cells before the colon opening the entry start .. end - 1 again as
// two Chinese characters and keeps them when they spell a contact label word.
// Returns the entry's new end (end when nothing changed).
// REQUIRES: the entry's cells belong to word's pieces from start on.
int ReadLeadingLabelPair(RecognizerContext* context, TextWord* word, int start, int end);

// Reads the cells before the colon opening the entry start .. end - 1 again
// as letters when they are narrower than high and read as Chinese, and keeps
// the letters when they spell a Latin label word (Add, Tel, Fax, Email, ...).
// Returns 1 when the cells were rewritten, else 0.
int ReadLeadingLatinLabel(RecognizerContext* context, int start, int end);

// Cuts the one wide cell of a Latin label before the colon opening the entry
// start .. end - 1 in two and keeps the parts when the label's readings then
// spell a Latin label word (Cell read as & l l). Returns the entry's new end
// (end when nothing changed).
// REQUIRES: the entry's cells belong to word's pieces from start on.
int ReadTouchingLabelLetters(RecognizerContext* context, TextWord* word, int start, int end);

// In the Chinese entry first .. end - 1 (cells of word's pieces from first
// on) of character height height: a ':' cell three quarters of the height
// tall or more and the weak cells touching it are read as one character and
// replaced by it when it reads as a Chinese character. Returns the cells
// removed.
int JoinTallColonParts(RecognizerContext* context, TextWord* word, int first, int end, int height);

// In the Chinese entry first .. end - 1 (cells of word's pieces from first
// on): the two to four cells before 公司, about two characters wide, are cut
// anew into two halves and become 有限 when the halves' candidates hold those
// two characters. Returns 1 when the cells were replaced, else 0.
int ReadCompanySuffix(RecognizerContext* context, TextWord* word, int first, int end);

// In the Chinese entry first .. end - 1 of character height height: narrow
// Chinese readings beside digits read again as digits, weak Latin readings of
// Chinese-wide cells away from digits read again as Chinese, unsure readings
// after a digit that hold a number unit (号 楼 室) among their candidates,
// and a ')' candidate after an unclosed '(' are taken. Returns the cells
// changed.
int SettleCjkLineReadings(RecognizerContext* context, int first, int end, int height);

// In the Chinese entry first .. end - 1 (cells of word's pieces from first
// on): a Chinese reading before 号, 楼 or 室 whose halves read as digits is
// cut into the two digits. Returns the cells added.
int SplitDigitPairsBeforeUnits(RecognizerContext* context, TextWord* word, int first, int end);

// In the entry first .. end - 1 that is not Chinese (cells of word's pieces
// from first on), a thin Latin reading touching a Chinese cell on its right,
// the two together about as wide as high, is the left radical cut off that
// character (话 read as i and 舌): when the joined box reads as a Chinese
// character, it replaces both. Returns the joins made.
int JoinSplitRadicals(RecognizerContext* context, TextWord* word, int first, int end);

// In the phone-number entry first .. end - 1 (after its label colon) a letter
// between digits, or between a digit and a hyphen, bracket or the number's
// end, takes the first digit among its candidates (I and l their 1), and so
// does a ')' between digits that closes no '(' (a 1 read as the bracket).
// Returns 0.
int TakeDigitsAmongDigits(RecognizerContext* context, int first, int end);

}  // namespace engine
