// Bar buttons and title views of the kit's screens (the screen extension
// "AddTitleView"): image and text bar items tagged 100 (left) and 101
// (right), and the bar's title view.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/aligment_button.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/view_controller.h"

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

// ---- Items of the screen's navigation bar. Actions run on touch-up-inside
// while the screen lives.

using BarAction = std::function<void()>;

// The bar's title view: with a title, a white bold 18 label (0, 0, 120, 44),
// centred; without one, an image view (105, 2, 300, 40) of the named image
// holding the search glyph "SS_buttonFangDaJing.png" at (10, 8, 18, 18).
void setNavBarTitle(platform::ui::ViewController& screen, const std::optional<std::string>& title,
                    const std::string& imageName);

// Makes `item` the screen's left (YES) or right item.
void setNavigationItem(platform::ui::ViewController& screen, platform::ui::BarButtonItemRef item, bool isLeftItem);

// From version 7 with a non-empty title: a plain text item. Otherwise an
// image button from createButton (tag 100, title font system 13, no title)
// in a custom-view item. Becomes the left item.
void setleftBarButtonItem(platform::ui::ViewController& screen, const std::optional<std::string>& title,
                          const std::string& normalImage, const std::string& highLightImage, BarAction action);
// The same on the right; the image button (tag 101) carries the title, its
// width fitted to it, in the bold 14 font of createButton.
void setrightBarButtonItem(platform::ui::ViewController& screen, const std::optional<std::string>& title,
                           const std::string& normalImage, const std::string& highLightImage, BarAction action);

// A custom-view item with a titled aligmentButton: the named images as
// backgrounds (the normal one giving the size, halved; none: zero size),
// white title in system 13 moved 10 points right for tag 101 and 10 left
// otherwise.
platform::ui::BarButtonItemRef getBarItem(platform::ui::ViewController& screen,
                                          const std::optional<std::string>& title, const std::string& normalImage,
                                          const std::string& highLightImage, BarAction action, int tag);
void setLefttButtonItem(platform::ui::ViewController& screen, const std::optional<std::string>& title,
                        const std::string& normalImage, const std::string& highLightImage, BarAction action);
void setRightButtonItem(platform::ui::ViewController& screen, const std::optional<std::string>& title,
                        const std::string& normalImage, const std::string& highLightImage, BarAction action);

// A button (200, 5, 72, 30) with the title and the named background, system
// 14, becomes the bar's title view.
void setCenterBarButtonItem(platform::ui::ViewController& screen, const std::optional<std::string>& title,
                            const std::string& imageName, BarAction action);

}  // namespace kit::AddTitleView
