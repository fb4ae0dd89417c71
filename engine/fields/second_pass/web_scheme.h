// The scheme before a web address ("http://", "https://") read back from its
// letters and the ink of its marks.
//
//   ReadWebScheme()       where a damaged scheme starts and ends in a path
//   AddLeftSchemeCells()  a scheme the first pass cut off as a label is read
//                         again
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// A scheme found in a line's path: cells start .. end - 1 spell it.
struct WebScheme {
  int start;    // index of its 'h'
  int end;      // index of the first cell after its "//"
  bool secure;  // "https"
};

// Finds "http" among the path's first eight cells and an 's' after it. With
// host >= 0 (the index where the host or its "www" starts) the cells up to
// host are the scheme's marks (one to five of them); with host < 0 the marks
// run up to the last slash within five cells. Returns true and fills scheme
// when a scheme is found so.
// REQUIRES: the path's columns index lineImage; the line metrics are
//           estimated.
bool ReadWebScheme(const LineContext* ctx, int host, WebScheme* scheme);

// A web line whose first-pass text starts with its scheme's marks (':' or
// '/') while ink as wide as "http:" or "https:" stands close before them in
// the crop gets that ink back: one weakly read cell per piece of ink is put
// in front of its text, for the second reading to read. With dropIcon the
// run's first piece (an icon printed close before the scheme) is left out.
// Returns the cells added (0 when nothing was), -1 for a null line.
// REQUIRES: line->pixels holds rows x cols; text and boxes are consistent.
int AddLeftSchemeCells(FieldLine* line, bool dropIcon = false);

}  // namespace engine
