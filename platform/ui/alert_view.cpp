/*
 * Lays out an alert from top to bottom (title, message, text fields, buttons), with one running y
 * that ends as the panel's height, and passes the popup's events to a weakly held delegate. Text
 * fields are made on first request and kept, so a caller may fill them in before the layout places
 * the same objects. Button indexes come from the constructor's order, while buildLayout works out
 * a separate display order. Focus is given to the first field once the alert has shown, and
 * editing is ended before it goes.
 */
#include "platform/ui/alert_view.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/bar_item_view.h"

namespace platform::ui {

namespace {

constexpr double kButtonHeight = 44;
constexpr double kTextMargin = 16;

ViewRef Separator(const Rect& frame) {
  auto line = std::make_shared<View>(frame);
  line->setBackgroundColor(MakeWhite(0, 0.2));
  line->setUserInteractionEnabled(false);
  return line;
}

}  // namespace

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : title(std::move(title)), message(std::move(message)), delegate(std::move(delegate)) {
  // Inside this body title, message and delegate name the moved-from parameters; the members need
  // this->.
  if (!cancelButtonTitle.empty()) cancelIndex_ = addButtonWithTitle(cancelButtonTitle);
  for (const auto& t : otherButtonTitles) addButtonWithTitle(t);
  setBackgroundColor(MakeWhite(0.97, 0.98));
  layer().setCornerRadius(7);
  setClipsToBounds(true);
}

// Gives 1 with a cancel button at 0, 0 without one, and -1 when cancel is the only button.
int AlertView::firstOtherButtonIndex() const {
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (i != cancelIndex_) return i;
  }
  return -1;
}

int AlertView::textFieldCount() const {
  switch (alertViewStyle) {
    case AlertViewStyle::kDefault: return 0;
    case AlertViewStyle::kSecureTextInput:
    case AlertViewStyle::kPlainTextInput: return 1;
    case AlertViewStyle::kLoginAndPasswordInput: return 2;
  }
  return 0;
}

// Set alertViewStyle before the first call: all the style's fields are made together, and existing
// ones are returned as they are, without being restyled.
std::shared_ptr<TextField> AlertView::textFieldAtIndex(int index) {
  int count = textFieldCount();
  if (index < 0 || index >= count) return nullptr;
  while (static_cast<int>(textFields_.size()) < count) {
    auto field = std::make_shared<TextField>();
    field->borderStyle = TextBorderStyle::kLine;
    field->setFont(Font::SystemFont(13));
    // A size of 1 means the second field is being made, which happens only for login-and-password.
    bool password = alertViewStyle == AlertViewStyle::kSecureTextInput || textFields_.size() == 1;
    field->secureTextEntry = password;
    if (alertViewStyle == AlertViewStyle::kLoginAndPasswordInput) field->setPlaceholder(password ? "Password" : "Login");
    textFields_.push_back(field);
  }
  return textFields_[index];
}

void AlertView::buildLayout(const Rect& bounds) {
  for (const auto& v : std::vector<ViewRef>(subviews())) v->removeFromSuperview();
  const double w = kAlertWidth, textWidth = w - 2 * kTextMargin;
  double y = 20;
  if (!title.empty()) {
    auto label = MakeTextLabel(title, Font::BoldSystemFont(17), BlackColor(), 0);
    double h = LabelHeightForWidth(*label, textWidth);
    label->setFrame(MakeRect(kTextMargin, y, textWidth, h));
    addSubview(label);
    y += h + 4;
  }
  if (!message.empty()) {
    auto label = MakeTextLabel(message, Font::SystemFont(13), BlackColor(), 0);
    double h = LabelHeightForWidth(*label, textWidth);
    label->setFrame(MakeRect(kTextMargin, y, textWidth, h));
    addSubview(label);
    y += h;
  }
  for (int i = 0; i < textFieldCount(); ++i) {
    auto field = textFieldAtIndex(i);
    field->setFrame(MakeRect(kTextMargin, y + 12 + i * 29, textWidth, 29));
    addSubview(field);
    // y stays put until the last field so that each offset counts from the same base. With y at
    // 100, two fields sit at 112 and 141, and y becomes 100 + 12 + 58 = 170.
    if (i == textFieldCount() - 1) y += 12 + (i + 1) * 29;
  }
  y += 20;
  // Display order: side by side with cancel first; stacked with cancel last.
  int n = numberOfButtons();
  std::vector<int> order;
  bool sideBySide = n == 2;
  // With cancel at 0, two buttons give the order 0, 1 and three give 1, 2, 0.
  if (sideBySide && cancelIndex_ >= 0) order.push_back(cancelIndex_);
  for (int i = 0; i < n; ++i) {
    if (i != cancelIndex_) order.push_back(i);
  }
  if (!sideBySide && cancelIndex_ >= 0) order.push_back(cancelIndex_);
  buttonViews_.assign(n, nullptr);
  Color blue = MakeColor(0, 122 / 255.0, 1);
  for (size_t k = 0; k < order.size(); ++k) {
    int index = order[k];
    ViewRef button = makeButton(index, blue, index == cancelIndex_);
    Rect f = sideBySide ? MakeRect(k * w / 2, y, w / 2, kButtonHeight) : MakeRect(0, y, w, kButtonHeight);
    button->setFrame(f);
    addSubview(Separator(MakeRect(f.origin.x, f.origin.y, f.size.width, 0.5)));
    if (sideBySide && k == 1) addSubview(Separator(MakeRect(f.origin.x, f.origin.y, 0.5, kButtonHeight)));
    addSubview(button);
    // Stored by button index, not by display position k, so a stacked cancel button drawn last
    // still lands in its own slot.
    buttonViews_[index] = button;
    if (!sideBySide) y += kButtonHeight;
  }
  // Two buttons share a row, so its height is added once here; stacked rows have already added
  // theirs in the loop.
  if (sideBySide) y += kButtonHeight;
  // An alert with text inputs stands in the space the keyboard leaves.
  double area = textFieldCount() > 0 ? bounds.size.height - kKeyboardHeight : bounds.size.height;
  // A panel 150 high in an area of 568 starts at 209. The minimum of 20 keeps the top in view when
  // the content is taller than the area.
  double top = std::max(20.0, std::floor((area - y) / 2));
  setFrame(MakeRect(std::floor((bounds.size.width - w) / 2), top, w, y));
}

void AlertView::willPresent() {
  if (auto d = delegate.lock()) d->willPresentAlertView(*this);
}

void AlertView::didPresent() {
  // A style without inputs gives nullptr here and takes no focus. The delegate is called
  // afterwards, so it may move the focus elsewhere.
  if (auto field = textFieldAtIndex(0)) field->becomeFirstResponder();
  if (auto d = delegate.lock()) d->didPresentAlertView(*this);
}

void AlertView::clicked(int index) {
  if (auto d = delegate.lock()) d->alertViewClickedButtonAtIndex(*this, index);
}

void AlertView::willDismiss(int index) {
  EndEditing(this, true);
  if (auto d = delegate.lock()) d->alertViewWillDismissWithButtonIndex(*this, index);
}

void AlertView::didDismiss(int index) {
  if (auto d = delegate.lock()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

}  // namespace platform::ui
