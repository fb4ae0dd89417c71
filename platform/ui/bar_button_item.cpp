/*
 * Builds bar items, runs their actions and holds what a screen puts in the navigation bar. The
 * factories fill a fresh item, and perform later decides whether its action may run.
 * NavigationItem setters store the new value first and then call changed, so a handler that reads
 * the item back gets the new content. Writing a public field of a BarButtonItem sends no such
 * notice.
 */
#include "platform/ui/bar_button_item.h"

namespace platform::ui {

BarButtonItemRef BarButtonItem::withTitle(const std::string& title, BarButtonItemStyle style, Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->title = title;
  item->style = style;
  item->action_ = std::move(action);
  return item;
}

BarButtonItemRef BarButtonItem::withImage(ImageRef image, BarButtonItemStyle style, Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->image = std::move(image);
  item->style = style;
  item->action_ = std::move(action);
  return item;
}

BarButtonItemRef BarButtonItem::withCustomView(ViewRef view) {
  auto item = std::make_shared<BarButtonItem>();
  item->customView = std::move(view);
  return item;
}

BarButtonItemRef BarButtonItem::withSystemItem(BarButtonSystemItem system, Action action) {
  // Spaces leave before the table is read, and an action given for them is dropped. Their two
  // empty strings keep the later indexes in step: kReply is 7 and finds "Reply". A change to the
  // enum's order needs the same change here.
  if (system == BarButtonSystemItem::kFlexibleSpace) return flexibleSpace();
  if (system == BarButtonSystemItem::kFixedSpace) return fixedSpace(0);
  static const char* const kTitles[] = {"Done", "Cancel", "Edit", "Save", "+", "", "", "Reply", "Share"};
  auto item = withTitle(kTitles[static_cast<int>(system)], system == BarButtonSystemItem::kDone
                                                               ? BarButtonItemStyle::kDone
                                                               : BarButtonItemStyle::kBordered,
                        std::move(action));
  return item;
}

BarButtonItemRef BarButtonItem::fixedSpace(double width) {
  auto item = std::make_shared<BarButtonItem>();
  item->kind_ = Kind::kFixedSpace;
  item->width = width;
  return item;
}

BarButtonItemRef BarButtonItem::flexibleSpace() {
  auto item = std::make_shared<BarButtonItem>();
  item->kind_ = Kind::kFlexibleSpace;
  return item;
}

void BarButtonItem::setAction(std::weak_ptr<void> target, Action action) {
  // An item without a target and one whose target has died both hold an expired pointer, so this
  // flag tells them apart. Passing an empty target therefore keeps the action from running.
  hasTarget_ = true;
  target_ = std::move(target);
  action_ = std::move(action);
}

void BarButtonItem::perform() {
  if (!enabled || !action_) return;
  if (hasTarget_ && target_.expired()) return;
  // Holds the target alive until the action returns, even if the action drops the last other
  // reference to it.
  auto keep = target_.lock();
  Action action = action_;  // the action may replace itself
  action(*this);
}

std::string NavigationItem::title() const {
  // Tests the flag, not the text, so setTitle("") shows an empty title instead of the screen's.
  // The owner's string is read through its pointer at each call, so it must stay alive while it is
  // set here.
  if (hasTitle_) return title_;
  return ownerTitle_ ? *ownerTitle_ : "";
}

void NavigationItem::setTitle(const std::string& title) {
  title_ = title;
  hasTitle_ = true;
  changed();
}

void NavigationItem::setTitleView(ViewRef view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItemRef item, bool animated) {
  std::vector<BarButtonItemRef> items;
  // A null item gives an empty list, which clears this side of the bar.
  if (item) items.push_back(std::move(item));
  setLeftBarButtonItems(std::move(items), animated);
}

void NavigationItem::setRightBarButtonItem(BarButtonItemRef item, bool animated) {
  std::vector<BarButtonItemRef> items;
  if (item) items.push_back(std::move(item));
  setRightBarButtonItems(std::move(items), animated);
}

void NavigationItem::setLeftBarButtonItems(std::vector<BarButtonItemRef> items, bool /*animated*/) {
  left_ = std::move(items);
  changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<BarButtonItemRef> items, bool /*animated*/) {
  right_ = std::move(items);
  changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItemRef item) {
  back_ = std::move(item);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool /*animated*/) {
  hidesBack_ = hides;
  changed();
}

void NavigationItem::changed() {
  if (onChange_) onChange_();
}

}  // namespace platform::ui
