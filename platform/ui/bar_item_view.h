// The labels and buttons that bars, alerts and sheets are made of.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/color.h"
#include "platform/foundation/font.h"
#include "platform/foundation/image.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace platform::ui {

// A centred label of `lines` lines at most (0: any).
std::shared_ptr<Label> MakeTextLabel(const std::string& text, FontRef font, const Color& color, int lines = 1);
// The height `label`'s text takes at `width`.
double LabelHeightForWidth(const Label& label, double width);

// A button showing `image`, else `title`, in `color` (faded while pressed
// or disabled), sized to fit; `action` runs on a tap that ends inside.
std::shared_ptr<Button> MakeBarButton(const std::string& title, ImageRef image, FontRef font, const Color& color,
                                      std::function<void()> action, bool enabled = true);

}  // namespace platform::ui
