// Initialisation of a field line for its second-pass reading, and the marking
// of first-pass characters that the word lists confirm.
//
//   InitLine()               path, cut flags, cropped line image, strip heights
//   MarkLexiconWords()       word-list confirmations on the path
//   MatchChineseWordTail()   confirmed tail length of a CJK word
//   HasCjkText()             the decoded path reads as CJK text
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Builds the path from the line's first-pass text and boxes, sets every cut
// flag to "no cut", crops and cleans the line image. Returns 1, or -1 for a
// box narrower than 1 column, a run of spaces with no free column before the
// next character, or a text without characters. Space runs are written back
// into the line (score 100, box between its neighbours).
// REQUIRES: InitLineContext has run on this line.
int InitLine(LineContext* ctx, FieldLine* line, const Lexicon* latinLexicon, const Lexicon* chineseLexicon,
             int isCjk, int stripHeight);

// Statuses of the path: 100 for characters of confirmed words (and a leading
// '+' of a number), 1 for spaces (Latin mode), 0 for the rest.
void MarkLexiconWords(LineContext* ctx);

// Length (2..4) of the longest tail of word in the list, 2 for an address
// number pair, else 0. The list may be null.
int MatchChineseWordTail(const TinyString& word, const Lexicon* chineseLexicon);

// true when the path holds more than 3 CJK codes, or more than 1 and more than
// half of it.
bool HasCjkText(const LineContext* ctx);

}  // namespace engine
