// The compound button: a titled button on a stretchable image whose two end
// caps keep their width, as wide as its title plus the caps.
//
// Class operations of `globalFunction` (a namespace here).
#pragma once

#include <memory>
#include <string>

#include "kit/aligment_button.h"

namespace kit::globalFunction {

// The width of the title in the system font of `fontSize` on one line,
// plus the two end caps (10 each). An empty title is only the caps.
float getCompoundButtonWidth(const std::string& title, float fontSize);

// A compound aligmentButton (tag 0): the settings object's compound images
// as backgrounds (normal also for disabled), the title centred in the system
// font of `fontSize`, frame (0, 0, getCompoundButtonWidth, the normal
// image's height).
std::shared_ptr<aligmentButton> createCompoundButton(const std::string& title, float fontSize);

}  // namespace kit::globalFunction
