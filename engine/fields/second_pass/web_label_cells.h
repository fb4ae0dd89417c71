// A web line's label read into the address: "Http: acme.com" read
// "ffffpfacme.com", the label's ink taken for letters run into the host.
//
//   DropCellsOverWebLabel()  the cells standing over the first pass's label dropped
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// For a web line (field 8) whose first reading opens, after any marks, with
// one to five letters and a ':' not followed by a '/' (a label, not a
// scheme): the decoded path's cells whose centre column lies before the
// ':''s right edge are the label's ink and are dropped, when cells remain
// after them. Returns the cells dropped, or -1 for a null context.
int DropCellsOverWebLabel(LineContext* ctx);

}  // namespace engine
