// Small print read again at twice the size.
//
//   NeedsSideReading()        an e-mail or web value a side reading could replace
//   HasSmallPrintLine()       whether ComposeSmallPrintPage() has a line to place
//   ComposeSmallPrintPage()   the small lines of a read card, enlarged onto a side page
//   KeepContactSlots()        the side reading cut to its e-mail and web slots
//   TakeSideReadings()        the side page's readings kept where they are clearly better
//
// After binarisation at a few pixels of x-height, counters close and letters
// touch, so small e-mail and web lines read as junk. Their grey pixels,
// enlarged twice with bilinear samples onto a page of their own, are read by
// the same steps at the larger scale; a side reading replaces the card's own
// only by evidence that compares between the two readings (a value that
// parses, a domain the other contact lines share), never by classifier
// distances, which do not compare between scales.
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Lines a side page holds at most.
inline constexpr int kSideLineSlots = 8;

// One line of the side page: its box on the card's page and its strip's rows
// on the side page.
struct SideLine {
  SlotRect source;
  int top;
  int bottom;
};

// 1 when TakeSideReadings could change result's e-mail or web slot for some
// side reading: both kinds are there, and one's value does not parse with a
// domain the other kind shares while a slot of the other kind has a domain
// like a host.
int NeedsSideReading(const RecognitionResult* result);

// 1 when result has a small contact line (as ComposeSmallPrintPage() takes
// them) narrow enough for the side page of a cols x rows page, else 0: a
// cheap test before the side page is made.
int HasSmallPrintLine(const RecognitionResult* result, int cols, int rows, int dx, int dy);

// Copies the small contact lines of result (e-mail and web slots of a
// low box, at (dx, dy) + the slot box on the page) from the cols x rows page,
// enlarged twice, onto the cols x sideRows side page, one strip under the
// other on white. Returns the lines placed (0 when none is small or none fits).
// REQUIRES: page holds cols * rows bytes, side cols * sideRows; lines holds
// kSideLineSlots.
int ComposeSmallPrintPage(const uint8_t* page, int cols, int rows, int dx, int dy,
                          const RecognitionResult* result, uint8_t* side, int sideRows, SideLine* lines);

// Puts the side page's e-mail or web value into result's slot of that kind
// when the side value parses and its domain is that of result's other
// contact line (web or e-mail), while result's own value does not parse or
// its domain is not shared; a side web value that parses is put in place of
// a web value of result's that does not parse on no other evidence, and so
// is a side e-mail value that parses and differs from result's only by i
// where result's has l or I (the dot the small line lost). Returns the slots
// changed.
int TakeSideReadings(RecognitionResult* result, const RecognitionResult* side, const SideLine* lines,
                     int lineCount);

// Leaves only the e-mail and web slots of result (from slot 3 on, in their
// order) and empties the name slots, so that the second step re-reads only
// those. Returns the slots left.
int KeepContactSlots(RecognitionResult* result);

// 1 when text (units before the zero) parses as an e-mail address
// (local@host.tld in lower-case letters, digits, '.', '-', '_'), else 0.
int IsWellFormedMail(const uint16_t* text);

// 1 when text parses as a web address (optional http:// or https://, a host
// with a dot and a tld of two or more letters, an optional path), else 0.
int IsWellFormedWeb(const uint16_t* text);

}  // namespace engine
