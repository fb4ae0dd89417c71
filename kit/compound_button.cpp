// The compound button.
#include "kit/compound_button.h"

#include <cfloat>

#include "kit/global_resource.h"
#include "kit/kit_text_measure.h"
#include "platform/foundation/text_layout.h"

namespace kit::globalFunction {

float getCompoundButtonWidth(const std::string& title, float fontSize) {
  const float caps = 2 * globalResource::getCompoundButtonEndWdith();
  // An empty text measures as the whole (unlimited) width: no title, no width.
  if (title.empty()) return caps;
  // FLT_MAX with a limit of one line keeps a long title from wrapping, so the result is its full
  // natural width. With caps of 10 each, a title 50 wide gives a button 70 wide.
  const platform::Size size = getFitSize(title, platform::Font::SystemFont(fontSize), FLT_MAX, 1);
  return static_cast<float>(size.width) + caps;
}

std::shared_ptr<aligmentButton> createCompoundButton(const std::string& title, float fontSize) {
  auto settings = globalResource::shareInstance();
  platform::ImageRef normal = settings->normalCompoundButtonImage();
  platform::ImageRef pressed = settings->highLightCompoundImage();
  auto button = std::make_shared<aligmentButton>();
  button->setBackgroundImage(normal, platform::ui::kControlStateNormal);
  // The disabled state shares the normal image, so disabling the button doesn't change its
  // background.
  button->setBackgroundImage(normal, platform::ui::kControlStateDisabled);
  button->setBackgroundImage(pressed, platform::ui::kControlStateHighlighted);
  button->setTitle(title, platform::ui::kControlStateNormal);
  button->titleLabel().setFont(platform::Font::SystemFont(fontSize));
  button->titleLabel().setTextAlignment(platform::TextAlignment::kCenter);
  // The height comes from the image alone, whatever the font size; without a normal image the
  // button has height 0 but keeps its computed width.
  const double height = normal ? normal->size().height : 0;
  button->setFrame(platform::Rect{{0, 0}, {getCompoundButtonWidth(title, fontSize), height}});
  return button;
}

}  // namespace kit::globalFunction
