// Field text finishing of the second pass: turns a decoded line path into the
// line's final text by the rules of its field, and accepts (1), leaves
// undecided (0) or rejects (-1) the line.
//
//   FinishFieldText()        the finishing step
//   Path rules               EmailStart(), LabelEnd(), NoGapAfterStart(),
//                            FirstGapAfterStart(), AddressCompleteBefore(),
//                            MarkNumberSeparators(), TrimAddressTail(), FinalLineCheck()
//   Text rules               CheckPhoneDigits(), DropBracketedNote(), SplitLetterDigitRuns(),
//                            JoinSingleLetters(), LowerLookalikeCapitalRuns(), CheckLatinWords(),
//                            CollapseSpaces(), CollapseHyphens(), FixCompanyTail()
//
// Texts are arrays of 200 UTF-16 units with a separate length.
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// 1 (resultText holds the text), 0 (undecided) or -1 (rejected); the context's
// fieldCode may change.
int FinishFieldText(LineContext* ctx);

// Index of the first path character of an e-mail address, or 0.
int EmailStart(const LineContext* ctx);
// Index just after a ':' label before a number of 4 or more digits, or 0.
int LabelEnd(const LineContext* ctx);
// false when a path character from start + 2 on has a wide blank before its ink.
bool NoGapAfterStart(const LineContext* ctx, int start);
// Index of the first path character from start + 2 on with a wide blank before
// its ink, or -1.
int FirstGapAfterStart(const LineContext* ctx, int start);
// true when cells start .. end - 1 hold an '@', a later '.' and a character
// after that '.'.
bool AddressCompleteBefore(const LineContext* ctx, int start, int end);
// Wide gaps (and wide spaces) between phone numbers become '%'.
void MarkNumberSeparators(LineContext* ctx);
// A stray tail of a CJK address (a room number set apart) becomes spaces.
void TrimAddressTail(LineContext* ctx);
// 1 when the path looks like its field, else -1.
int FinalLineCheck(const LineContext* ctx);

// Cleans a phone text in place; *start receives where it began in the input.
// Returns 0 (too few phone characters), -1 (fewer than 6 digits) or 1.
// REQUIRES: text holds 200 units; start may be null.
int CheckPhoneDigits(uint16_t* text, int* length, int* start);
// Cuts a note in brackets printed after a whole number off the phone text.
// REQUIRES: text holds *length units.
void DropBracketedNote(uint16_t* text, int* length);
// Spaces between letter and digit runs and at case changes (capacity 200).
void SplitLetterDigitRuns(uint16_t* text, int* length);
// Whether a line of field code f keeps its stops, commas, colons, slashes
// and letter-digit runs ("Co., Ltd.", "Bldg., 2-4-7", "5F"): a company,
// address, title or other line read in the Latin mode (cjkMode false).
bool KeepsLatinPunctuation(bool cjkMode, int f);
// Two runs of letters one space apart join when together they are a listed
// word and one alone is not ("Gener al" -> "General"). lexicon may be null.
void JoinSplitWords(uint16_t* text, int* length, const Lexicon* latinLexicon);
// A hyphen with a space on one side only joins its neighbours ("1 -2" -> "1-2").
void CloseUpHyphens(uint16_t* text, int* length);
// A single letter joins the next word.
void JoinSingleLetters(uint16_t* text, int* length);
// A word of capitals then small letters whose capitals after the first are
// all size look-alikes is written with one capital ("COVentry" -> "Coventry").
void LowerLookalikeCapitalRuns(uint16_t* text, int length);
// 1 when enough of the words are in the list, else -1. lexicon may be null.
int CheckLatinWords(const uint16_t* text, int length, const Lexicon* latinLexicon);
// One pass removing one of every two neighbouring spaces (hyphens); true when
// something was removed.
bool CollapseSpaces(uint16_t* text, int* length);
bool CollapseHyphens(uint16_t* text, int* length);
// A tail within a small edit distance of "CO LTD" becomes "CO LTD".
void FixCompanyTail(uint16_t* text, int* length);

}  // namespace engine
