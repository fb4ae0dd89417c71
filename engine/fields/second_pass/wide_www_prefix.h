// A web address's "www" read as more, narrower letters, told by its ink.
//
//   MendWideWwwPrefix()  a first label of w, v, x, a and y cells three w wide is "www"
//   MendCutWwwPrefix()   a first label of a cut w's strokes, as wide for its height as "www"
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Rewrites the path cells of a web value's first label (from s on, n cells in
// the path) to "www" when they are its three touching w read as four to seven
// narrower letters. Returns 1 when the path changed, else 0.
int MendWideWwwPrefix(LineContext* ctx, int s, int n);

// Rewrites a web value's first label (after a scheme, if one) to "www" when
// it is three to five letters of a cut w's strokes whose ink is as wide for
// its height as three w. Returns 1 when the path changed, else 0.
int MendCutWwwPrefix(LineContext* ctx, int s, int n);

}  // namespace engine
