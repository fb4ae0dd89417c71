/*
 * Makes ready-styled labels and buttons from text, font and colour. The button comes back already
 * sized with its origin at zero, leaving its placing to the caller.
 */
#include "platform/ui/bar_item_view.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/text_layout.h"

namespace platform::ui {

std::shared_ptr<Label> MakeTextLabel(const std::string& text, FontRef font, const Color& color, int lines) {
  auto label = std::make_shared<Label>();
  label->setText(text);
  label->setFont(std::move(font));
  label->setTextColor(color);
  label->setTextAlignment(TextAlignment::kCenter);
  label->setNumberOfLines(lines);
  // One line is cut at its end; other counts, including 0, wrap between words.
  label->setLineBreakMode(lines == 1 ? LineBreakMode::kTruncateTail : LineBreakMode::kWordWrap);
  return label;
}

double LabelHeightForWidth(const Label& label, double width) {
  return std::ceil(label.sizeThatFits({width, 0}).height);
}

std::shared_ptr<Button> MakeBarButton(const std::string& title, ImageRef image, FontRef font, const Color& color,
                                      std::function<void()> action, bool enabled) {
  auto button = std::make_shared<Button>();
  // An image wins and the title is then not stored at all.
  if (image) {
    button->setImage(std::move(image), kControlStateNormal);
  } else {
    button->setTitle(title, kControlStateNormal);
  }
  button->titleLabel().setFont(std::move(font));
  button->setTitleColor(color, kControlStateNormal);
  // The fading multiplies the colour's own alpha: 0.5 becomes 0.15 while pressed and 0.175 when
  // disabled.
  button->setTitleColor(color.withAlpha(color.alpha * 0.3), kControlStateHighlighted);
  button->setTitleColor(color.withAlpha(color.alpha * 0.35), kControlStateDisabled);
  button->setEnabled(enabled);
  if (action) {
    button->addAction([action](Control&) { action(); }, kControlEventTouchUpInside);
  }
  Size s = button->sizeThatFits({});
  // Measured after the font and content are set, since both decide the size. Heights have a floor
  // of 30: 17.2 rounds up to 18 and becomes 30, while 40.2 becomes 41.
  button->setFrame(MakeRect(0, 0, std::ceil(s.width), std::max(30.0, std::ceil(s.height))));
  return button;
}

}  // namespace platform::ui
