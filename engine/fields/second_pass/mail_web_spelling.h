// Cells of an e-mail or web address read as one of a list of spellings
// built of the card's own words (the holder's name, the company's name): a
// cell is given a spelling's letter only where the classifier's readings of
// its ink allow it.
//
//   PinyinSpellings()        Chinese characters spelt in pinyin
//   SpellingLetters()        a spelling whole, by its initials or its first letter
//   SpellingRead             what reading a run as a spelling did
//   ReadCellsAsSpelling()    a run of cells read as its likeliest spelling
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Every spelling of the n characters (syllables one blank apart: "wang
// wei"), at most max of them; empty when a character has no reading.
// REQUIRES: chars holds n units.
std::vector<std::string> PinyinSpellings(const uint16_t* chars, int n, int max);

// The letters of a spelling (syllables one blank apart: "dong fang") in one
// of three forms: whole ("dongfang"), the initials of its syllables ("df"),
// its first letter ("d").
// REQUIRES: spelling zero-terminated.
enum class SpellingForm { kWhole, kInitials, kFirst };
std::string SpellingLetters(const char* spelling, SpellingForm form);

struct SpellingRead {
  bool changed = false;  // the run was given a spelling
  int removed = 0;       // path items removed (two cells read as one letter), less those added (a lost letter)
};

// Reads the cells at path indices items (in order, no blanks) of ctx's
// decoded path as the likeliest of spellings (lower-case letters), digits
// after it when digitsAfter; writes the spelling's letters into the cells'
// codes when one is likely enough. With lostLetters (a name's words) a thin
// letter (i l r t f j) the reading lost whole may be put back as a new path
// item, and a spelling of up to four letters may take two edits. With
// wordAfter (not with digitsAfter) a spelling of five letters or more may
// take the run's first cells, a word of two letters or more after it left
// as read. Nothing changes for a null context or no items.
SpellingRead ReadCellsAsSpelling(LineContext* ctx, const std::vector<int>& items,
                                 const std::vector<std::string>& spellings, bool digitsAfter,
                                 bool lostLetters = false, bool wordAfter = false);

}  // namespace engine
