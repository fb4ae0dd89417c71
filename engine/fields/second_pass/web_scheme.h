// The scheme before a web address ("http://", "https://") read back from its
// letters and the ink of its marks.
//
//   ReadWebScheme()   where a damaged scheme starts and ends in a path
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

}  // namespace engine
