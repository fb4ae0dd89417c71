// Chinese job titles read one character off a common title, set right.
//
//   NearestCommonTitle()    the common title one character off a text
//   RepairChineseTitles()   every Chinese title slot
//   TypeTitleNote()         a note that is a common title, on a card without one
//   CommonChineseTitles()   the common titles of three characters or more
//   ShortChineseTitles()    the common titles of two characters
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// The common Chinese title (zero-terminated, static) that text (n units)
// misses by one character, or null. A text of three characters or more
// matches a title of its length that differs from it in exactly one place,
// or, with one unit that is no Chinese character left out, equals a title
// ("技术+总监"). Null when the text is a common title itself, when two titles
// are that near, or for a shorter text.
const char16_t* NearestCommonTitle(const uint16_t* text, int n);

// In place on every title slot (code 9): a text NearestCommonTitle finds a
// title for becomes that title. A null record is ignored.
void RepairChineseTitles(RecognitionResult* result);

// On a card with no title slot (code 9), the first note (code 13) whose whole
// text is a common title of three characters or more becomes the title. A
// null record is ignored.
void TypeTitleNote(RecognitionResult* result);

// The common titles of three characters or more, *count of them.
const char16_t* const* CommonChineseTitles(int* count);

// The common titles of two characters (董事, 经理, 主任), *count of them:
// too near one another for the text alone to choose among them.
const char16_t* const* ShortChineseTitles(int* count);

}  // namespace engine
