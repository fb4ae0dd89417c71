// A web address whose path's '/' ran into the letter after it: "acme.cn/index.html"
// read "acme.cnrndex.html", the slash and the i taken for one r.
//
//   SplitSlashFromPathLetter()  the cell after the top-level name re-read as '/' and a letter
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// For a web line (field 8) whose reading ends in a page ("index.html") but
// holds no '/' after its scheme: the label before the page's stop opens with
// a top-level name and more letters ("cnrndex"), so the path's '/' was lost
// after the name. The cell after the name is cut into a '/' and the letter
// its ink fits best when both pieces fit clearly and better than the whole
// fits its reading. measure null: MeasureCodeDistances. Returns 1 when the
// cell was split, 0 when not, -1 for a null context.
int SplitSlashFromPathLetter(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
