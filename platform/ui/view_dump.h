// The view tree as text: one line per visible view, indented two spaces a
// level: class name, frame in screen points, then "tag=N" (when not 0), the
// displayed text in double quotes, "image=NAME" for images loaded by name,
// "[disabled]" and "[selected]".
//
//   Window (0, 0, 320, 568)
//     Button (10, 80, 40, 40) tag=3 "Fax" image=group_normal.png [selected]
#pragma once

#include <string>

namespace platform::ui {

class View;

// The lines of `view` and its visible subviews, each ending in "\n"; "" for
// a null or hidden view.
std::string DumpView(const View* view);
// The dump of every visible window, back to front.
std::string DumpScreen();

}  // namespace platform::ui
