/*
 * Builds the sheet's buttons, lays them out in two rounded blocks and passes the popup's events on
 * to a delegate. The constructor fixes the button indexes by the order in which it adds them, and
 * WithHandlers and buildLayout both rely on that order. buildLayout starts from nothing each time
 * and leaves the frame at the sheet's resting place, from which appearFrom derives the starting
 * place. The delegate is held weakly, so events after its death are dropped.
 */
#include "platform/ui/action_sheet.h"

#include <cmath>

#include "platform/ui/bar_item_view.h"

namespace platform::ui {

namespace {

constexpr double kButtonHeight = 44;
constexpr double kMargin = 8;

ViewRef Block(const Rect& frame) {
  auto block = std::make_shared<View>(frame);
  block->setBackgroundColor(MakeWhite(0.97, 0.98));
  block->layer().setCornerRadius(4);
  // Without clipping, the square corners of the buttons inside would cover the block's rounded
  // ones.
  block->setClipsToBounds(true);
  return block;
}

}  // namespace

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : title(std::move(title)), delegate(std::move(delegate)) {
  if (!destructiveButtonTitle.empty()) destructiveIndex_ = addButtonWithTitle(destructiveButtonTitle);
  for (const auto& t : otherButtonTitles) addButtonWithTitle(t);
  if (!cancelButtonTitle.empty()) cancelIndex_ = addButtonWithTitle(cancelButtonTitle);
}

std::shared_ptr<ActionSheet> ActionSheet::WithHandlers(std::string title, const std::string& cancelButtonTitle,
                                                       Handler cancelHandler,
                                                       const std::string& destructiveButtonTitle,
                                                       Handler destructiveHandler,
                                                       const std::vector<std::pair<std::string, Handler>>& others) {
  std::vector<std::string> titles;
  for (const auto& o : others) titles.push_back(o.first);
  auto sheet = std::make_shared<ActionSheet>(std::move(title), std::weak_ptr<ActionSheetDelegate>(), cancelButtonTitle,
                                             destructiveButtonTitle, titles);
  // The count mirrors the constructor's order. With a destructive title and two others, the
  // handlers go to 0, 1 and 2, and the cancel button has 3; without a destructive title the others
  // start at 0 and destructiveHandler is dropped.
  int index = 0;
  if (!destructiveButtonTitle.empty()) sheet->setButtonHandler(index++, std::move(destructiveHandler));
  for (const auto& o : others) sheet->setButtonHandler(index++, o.second);
  if (!cancelButtonTitle.empty()) sheet->setButtonHandler(sheet->cancelButtonIndex(), std::move(cancelHandler));
  return sheet;
}

// Gives 1 when a destructive button comes first, 0 when there is none, and -1 when the sheet has
// only destructive and cancel buttons.
int ActionSheet::firstOtherButtonIndex() const {
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (i != cancelIndex_ && i != destructiveIndex_) return i;
  }
  return -1;
}

void ActionSheet::showInView(const ViewRef& /*view*/) { show(); }

void ActionSheet::buildLayout(const Rect& bounds) {
  // Loops over a copy, because removeFromSuperview changes the list of subviews.
  for (const auto& v : std::vector<ViewRef>(subviews())) v->removeFromSuperview();
  const double w = bounds.size.width - 2 * kMargin;
  // The height is 0 until the title and buttons have been stacked; y then holds the real one.
  auto main = Block(MakeRect(0, 0, w, 0));
  double y = 0;
  if (!title.empty()) {
    auto label = MakeTextLabel(title, Font::SystemFont(13), MakeWhite(0.45), 0);
    double h = LabelHeightForWidth(*label, w - 32) + 28;
    label->setFrame(MakeRect(16, 0, w - 32, h));
    main->addSubview(label);
    y = h;
  }
  // Slots follow button indexes, not drawing order, so the cancel button can be filled in later,
  // outside the loop.
  buttonViews_.assign(numberOfButtons(), nullptr);
  Color blue = MakeColor(0, 122 / 255.0, 1);
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (i == cancelIndex_) continue;
    ViewRef button = makeButton(i, i == destructiveIndex_ ? MakeColor(1, 0.23, 0.19) : blue, false);
    // The first row gets a line above it only when a title has already moved y down.
    if (y > 0) {
      auto line = std::make_shared<View>(MakeRect(0, y, w, 0.5));
      line->setBackgroundColor(MakeWhite(0, 0.2));
      main->addSubview(line);
    }
    button->setFrame(MakeRect(0, y, w, kButtonHeight));
    main->addSubview(button);
    buttonViews_[i] = button;
    y += kButtonHeight;
  }
  main->setFrame(MakeRect(0, 0, w, y));
  addSubview(main);
  double total = y;
  if (cancelIndex_ >= 0) {
    total += kMargin;
    auto block = Block(MakeRect(0, total, w, kButtonHeight));
    ViewRef button = makeButton(cancelIndex_, blue, true);
    button->setFrame(MakeRect(0, 0, w, kButtonHeight));
    block->addSubview(button);
    addSubview(block);
    buttonViews_[cancelIndex_] = button;
    total += kButtonHeight;
  }
  // With no title, two other buttons and a cancel button, y is 88 and total 88 + 8 + 44 = 140; in
  // bounds 568 high the sheet starts at 568 - 140 - 8 = 420.
  setFrame(MakeRect(kMargin, bounds.size.height - total - kMargin, w, total));
}

// Moves the frame down by its height plus the bottom margin, so its top meets the lower edge of
// the bounds: 420 + 140 + 8 = 568.
Rect ActionSheet::appearFrom(const Rect& frame) const {
  return MakeRect(frame.origin.x, frame.origin.y + frame.size.height + kMargin, frame.size.width, frame.size.height);
}

void ActionSheet::willPresent() {
  if (auto d = delegate.lock()) d->willPresentActionSheet(*this);
}

void ActionSheet::didPresent() {
  if (auto d = delegate.lock()) d->didPresentActionSheet(*this);
}

void ActionSheet::clicked(int index) {
  if (auto d = delegate.lock()) d->actionSheetClickedButtonAtIndex(*this, index);
}

void ActionSheet::willDismiss(int index) {
  if (auto d = delegate.lock()) d->actionSheetWillDismissWithButtonIndex(*this, index);
}

void ActionSheet::didDismiss(int index) {
  if (auto d = delegate.lock()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}

}  // namespace platform::ui
