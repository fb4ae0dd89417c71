// The kit's button and background factories, and a view's snapshot.
//
// Class operations of `globalFunction` (a namespace here). Images are kit
// images by name; a missing image leaves the view without it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/geometry.h"
#include "platform/foundation/image.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/view.h"

namespace kit::globalFunction {

// A custom button: the title (when given) for the normal state in black,
// the named images as the normal and highlighted backgrounds. The frame is
// the caller's.
std::shared_ptr<platform::ui::Button> createButton(const std::optional<std::string>& title,
                                                   const std::string& normalImageName,
                                                   const std::string& highLightImageName);

// An image view of `frame` showing the named image tiled (from system
// version 6; below it as a pattern background colour).
std::shared_ptr<platform::ui::ImageView> getBackgroundImageView(const platform::Rect& frame,
                                                                const std::string& imageName);

// The same with the kit's default background "card_edit_bk", at scale 2 on
// every screen.
std::shared_ptr<platform::ui::ImageView> getDefaultBackgroundImageView(const platform::Rect& frame);

// A snapshot of the view at its bounds' size, scale 1; nullptr for nullptr.
platform::ImageRef renderView2Image(const platform::ui::View* view);

}  // namespace kit::globalFunction
