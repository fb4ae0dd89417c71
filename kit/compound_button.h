// The compound button: a titled button on a stretchable image whose two end
// caps keep their width, as wide as its title plus the caps.
//
// Class operations of `globalFunction` (a namespace here).
#pragma once

#include <string>

namespace kit::globalFunction {

// The width of the title in the system font of `fontSize` on one line,
// plus the two end caps (10 each). An empty title is only the caps.
float getCompoundButtonWidth(const std::string& title, float fontSize);

}  // namespace kit::globalFunction
