/*
 * Shows a long message in a scrolling box inside an alert and moves the buttons to make room for
 * it. setText stores the text and font and makes the box, buildLayout puts the box back after the
 * base layout, and layoutAlertForPresenting measures the stored text to size the box's content and
 * label. setText must come before layoutAlertForPresenting, which otherwise only changes the
 * alert's frame.
 */
#include "kit/alert_view_with_scroll_message.h"

#include "kit/kit_text_measure.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"

namespace kit {

void alertViewWithScrollMessage::setText(const std::string& text, const platform::FontRef& font) {
  font_ = font;
  strText_ = text;
  if (scrollView_ == nullptr) {
    scrollView_ = std::make_shared<platform::ui::ScrollView>(platform::Rect{});
    scrollView_->layer().setBorderWidth(2);
    scrollView_->layer().setCornerRadius(10);
    scrollView_->setBackgroundColor(platform::WhiteColor());
    label_ = std::make_shared<platform::ui::Label>(platform::Rect{});
    label_->setNumberOfLines(0);
    label_->setLineBreakMode(platform::LineBreakMode::kWordWrap);
    label_->setFont(font);
    label_->setBackgroundColor(platform::ClearColor());
    scrollView_->addSubview(label_);
    addSubview(scrollView_);
  }
  label_->setText(text);
}

void alertViewWithScrollMessage::buildLayout(const platform::Rect& bounds) {
  AlertView::buildLayout(bounds);
  // Walks a copy, because removeFromSuperview changes the list being looped over.
  for (const auto& v : std::vector<platform::ui::ViewRef>(subviews())) {
    const platform::Size size = v->frame().size;
    const bool rule = v->className() == "View" && (size.height == 0.5 || size.width == 0.5);
    if (rule) v->removeFromSuperview();
  }
  if (scrollView_ != nullptr) addSubview(scrollView_);
}

void layoutAlertForPresenting(platform::ui::AlertView& alert) {
  platform::Rect frame = alert.frame();
  frame.origin.y -= 45;
  frame.size.height += 90;
  alert.setFrame(frame);
  auto* scrolling = dynamic_cast<alertViewWithScrollMessage*>(&alert);
  if (scrolling == nullptr || scrolling->scrollView() == nullptr) return;
  // With a width of 270, a is 250 and the text wraps at 230, which leaves 10 points on either side
  // of the label.
  const double a = frame.size.width - 20;
  const platform::Rect box{{10, 45}, {a, 80}};
  scrolling->scrollView()->setFrame(box);
  const platform::Size text =
      globalFunction::getStringWidthWithFontWidth(scrolling->strText(), scrolling->font(), static_cast<float>(a - 20));
  scrolling->scrollView()->setContentSize({a, text.height});
  scrolling->label()->setFrame({{10, 0}, {text.width, text.height}});
  const auto& buttons = alert.buttonViews();
  const int k = static_cast<int>(buttons.size());
  if (k >= 3) {
    const double g = buttons.back()->frame().size.height;
    // For a height of 300 after the growth and three buttons of 44: (300 - 80 - 45 - 10 - 132) / 4
    // = 8.25. The buttons start at 143.25, 195.5 and 247.75, and the last ends 8.25 above the
    // bottom. The last button's height stands for all of them.
    const float gap = static_cast<float>((frame.size.height - box.size.height - box.origin.y - 10 - k * g) / (k + 1));
    double y = 135 + gap;
    for (const auto& button : buttons) {
      platform::Rect f = button->frame();
      f.origin.y = y;
      button->setFrame(f);
      y += g + gap;
    }
  } else {
    for (const auto& button : buttons) {
      platform::Rect f = button->frame();
      f.origin.y = 145;
      button->setFrame(f);
    }
  }
}

}  // namespace kit
