// Bar buttons of the kit's screens: the parts of the screen extension
// "AddTitleView" that make buttons. The parts that install items in a
// navigation bar join them here once the platform has navigation bars.
#pragma once

#include <memory>
#include <string>

#include "kit/aligment_button.h"

namespace kit::AddTitleView {

// A custom aligmentButton showing the named images (as images, not
// backgrounds) for the normal and highlighted states: half the normal
// image's size (50 x 30 without a normal image), at x 5 and centred in a
// 44-point bar; title font bold system 14.
std::shared_ptr<aligmentButton> createButton(const std::string& normalImageName,
                                             const std::string& highLightImageName);

// Sets the button's width to its title's width in its title font; x, y and
// height stay. Nothing for nullptr.
void setButtonFrame(platform::ui::Button* button);

}  // namespace kit::AddTitleView
