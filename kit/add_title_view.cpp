// Bar buttons of the kit's screens.
#include "kit/add_title_view.h"

#include "kit/kit_resources.h"
#include "kit/kit_text_measure.h"

namespace kit::AddTitleView {

namespace ui = platform::ui;

std::shared_ptr<aligmentButton> createButton(const std::string& normalImageName,
                                             const std::string& highLightImageName) {
  auto button = std::make_shared<aligmentButton>();
  platform::Size size{50, 30};
  if (!normalImageName.empty()) {
    platform::ImageRef normal = globalFunction::loadRecognizeImage(normalImageName);
    size = normal ? platform::Size{normal->size().width / 2, normal->size().height / 2} : platform::Size{};
    button->setImage(normal, ui::kControlStateNormal);
  }
  if (!highLightImageName.empty()) {
    button->setImage(globalFunction::loadRecognizeImage(highLightImageName), ui::kControlStateHighlighted);
  }
  button->setFrame(platform::Rect{{5, (44 - size.height) / 2}, size});
  button->titleLabel().setFont(platform::Font::BoldSystemFont(14));
  return button;
}

void setButtonFrame(ui::Button* button) {
  if (button == nullptr) return;
  platform::Rect frame = button->frame();
  frame.size.width = globalFunction::getStringWidth(button->currentTitle(), button->titleLabel().font());
  button->setFrame(frame);
}

}  // namespace kit::AddTitleView
