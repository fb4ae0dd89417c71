/*
 * Builds a column of row buttons on the first show and puts the menu on a touch catcher that fills
 * the host view. The host owns the catcher, the catcher owns the menu, and the callbacks hold the
 * menu weakly. Row taps, outside taps and dismissal in code all go through hide, which clears
 * showing_ before the fade starts. Later taps during the fade are therefore ignored, and one show
 * leads to at most one delegate call.
 */
#include "platform/ui/popover_menu.h"

#include "platform/foundation/image_named.h"
#include "platform/ui/touch_catcher.h"

namespace platform::ui {

PopoverMenu::PopoverMenu(const Rect& frame, std::vector<std::string> menuItems, std::vector<std::string> imageNames)
    : View(frame), items_(std::move(menuItems)), images_(std::move(imageNames)) {
  setBackgroundColor(MakeWhite(0.16, 0.94));
  layer().setCornerRadius(6);
  setClipsToBounds(true);
}

void PopoverMenu::buildRows() {
  // Rows are made once and kept for later shows; an empty item list makes none.
  if (!rows_.empty() || items_.empty()) return;
  std::weak_ptr<View> weak = shared_from_this();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto row = std::make_shared<Button>();
    row->setTitle(items_[i], kControlStateNormal);
    row->setTitleColor(WhiteColor(), kControlStateNormal);
    row->setTitleColor(MakeWhite(1, 0.5), kControlStateHighlighted);
    row->titleLabel().setFont(Font::SystemFont(15));
    if (i < images_.size() && !images_[i].empty()) row->setImage(ImageNamed(images_[i]), kControlStateNormal);
    row->contentHorizontalAlignment = ContentHorizontalAlignment::kLeft;
    row->contentEdgeInsets = {0, 12, 0, 8};
    row->titleEdgeInsets = {0, 10, 0, 0};
    int index = static_cast<int>(i);
    // The menu owns the row and the row owns this action, so a strong capture would be a cycle
    // that keeps the menu alive.
    row->addAction([weak, index](Control&) {
      if (auto self = std::static_pointer_cast<PopoverMenu>(weak.lock())) self->selectRow(index);
    }, kControlEventTouchUpInside);
    addSubview(row);
    rows_.push_back(row);
    if (i + 1 < items_.size()) {
      auto line = std::make_shared<View>();
      line->setBackgroundColor(MakeWhite(1, 0.25));
      line->setUserInteractionEnabled(false);
      addSubview(line);
      separators_.push_back(line);
    }
  }
  layoutSubviews();
}

void PopoverMenu::layoutSubviews() {
  double width = bounds().size.width;
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setFrame(MakeRect(0, kRowHeight * i, width, kRowHeight));
  for (size_t i = 0; i < separators_.size(); ++i) {
    // Each line takes the last half point of the row above it: with rows 44 high, the first spans
    // y 43.5 to 44.
    separators_[i]->setFrame(MakeRect(8, kRowHeight * (i + 1) - 0.5, width - 16, 0.5));
  }
}

void PopoverMenu::showInView(const ViewRef& view) {
  if (!view || showing_) return;
  buildRows();
  if (auto old = catcher_.lock()) old->removeFromSuperview();  // a fade-out still running
  auto catcher = std::make_shared<TouchCatcher>(view->bounds());
  catcher->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
  catcher_ = catcher;
  std::weak_ptr<View> weak = shared_from_this();
  catcher->onTap = [weak] {
    auto self = std::static_pointer_cast<PopoverMenu>(weak.lock());
    if (!self || !self->showing_) return;
    self->hide();
    if (auto d = self->delegate.lock()) d->menuPopoverDidDismiss(*self);
  };
  catcher->addSubview(shared_from_this());
  view->addSubview(catcher);
  showing_ = true;
  setAlpha(0);
  View::animate(kPopoverMenuFadeSeconds, [this] { setAlpha(1); });
}

void PopoverMenu::hide() {
  if (!showing_) return;
  showing_ = false;
  auto catcher = catcher_.lock();
  if (!catcher) return;
  catcher->setUserInteractionEnabled(false);  // touches during the fade reach what lies below
  // The fade's end removes this very catcher and does not look at catcher_, which may by then name
  // the catcher of a newer show.
  std::weak_ptr<View> weakCatcher = catcher;
  View::animate(kPopoverMenuFadeSeconds, [this] { setAlpha(0); }, [weakCatcher](bool) {
    if (auto c = weakCatcher.lock()) c->removeFromSuperview();
  });
}

void PopoverMenu::dismissMenuPopover() { hide(); }

bool PopoverMenu::selectRow(int index) {
  if (!showing_ || index < 0 || index >= static_cast<int>(items_.size())) return false;
  // The delegate may drop the last other reference to the menu, so this one keeps it valid through
  // the call.
  auto keep = shared_from_this();
  hide();
  if (auto d = delegate.lock()) d->menuPopoverDidSelectMenuItemAtIndex(*this, index);
  return true;
}

}  // namespace platform::ui
