// Where a web line's address starts: after a short label standing apart
// ("W:", "Web:", a label in Chinese read as a few marks), whose blank would
// otherwise count as a blank inside the address and reject the line.
//
//   WebValueStart()   the path index of the address's first cell
//   OpensWithStop()   a first-pass web text whose host lost its first label
//   OpensWithBlankBeforeHost() a first-pass web text with unread ink before its host
//   RestoreLostWww()  that label, which the second reading left a blank, is "www"
//   FirstPassScheme() the scheme a first-pass web text shows
//   RestoreLostScheme() a scheme the first pass read and the second reading lost
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// The most cells a label before a web address holds ("Web:", "URL:").
inline constexpr int kMaxWebLabelCells = 5;

// The most cells a label word before a "www" or a scheme holds ("Website:",
// "Homepage:").
inline constexpr int kMaxLongWebLabelCells = 9;

// The index of the first path cell of the web address on ctx's decoded
// path: the cell after the first wide blank (FirstGapAfterStart from 0) when
// one to kMaxWebLabelCells cells stand before it (up to kMaxLongWebLabelCells
// of a label word before "www" or "http") and no further wide blank follows,
// else 0. A null context gives 0.
int WebValueStart(const LineContext* ctx);

// True when text (n units) opens, after any blanks, with a full stop and a
// letter or digit after it: a host's first label lost before its stop
// (".acme.com"). A null text gives false.
bool OpensWithStop(const uint16_t* text, int n);

// True when text (n units) opens with a blank and, after the blanks, a
// letter or digit, a stop following later: ink before a host that the first
// pass read as nothing (" acme.com"). A null text gives false.
bool OpensWithBlankBeforeHost(const uint16_t* text, int n);

// In place on web slot s of the record, whose first-pass text opened with a
// stop (OpensWithStop) or with a blank before its host
// (OpensWithBlankBeforeHost, given as unreadInk): a second reading that opens
// with a blank, or with unreadInk with none, and then a host of two labels or
// more, with no scheme and no "www", gets "www." for the blank. Returns 1
// when the slot changed, else 0; a null record, a slot out of range or of
// another field gives 0.
int RestoreLostWww(RecognitionResult* result, int s, bool unreadInk = false);

// The scheme a first-pass web text (n units) shows: 2 for "https://", 1 for
// "http://" or for "//" opening the text (after blanks) before "www.", case
// aside; 0 for none or a null text.
int FirstPassScheme(const uint16_t* text, int n);

// In place on web slot s of the record, whose first-pass text showed a
// scheme (FirstPassScheme, given as scheme): a second reading that opens,
// after any blanks, with "www." and a letter or digit, and shows no scheme,
// gets the scheme before it. Returns 1 when the slot changed, else 0; a null
// record, a slot out of range or of another field, or scheme 0 gives 0.
int RestoreLostScheme(RecognitionResult* result, int s, int scheme);

}  // namespace engine
