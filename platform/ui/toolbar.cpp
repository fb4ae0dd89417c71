/*
 * Turns a list of bar items into child views and sets them out in one row. Changing the items or
 * the tint builds the item views afresh, while translucency and the bar tint only recolour the
 * background view. views_ runs parallel to items_, with a null entry for a space, and
 * layoutSubviews reads both by the same index, so rebuild must follow a change of items_.
 */
#include "platform/ui/toolbar.h"

#include <cmath>

#include "platform/ui/bar_item_view.h"
#include "platform/ui/navigation_bar.h"

namespace platform::ui {

Toolbar::Toolbar(const Rect& frame) : View(frame) {
  background_ = std::make_shared<View>();
  // Being a plain subview, it would otherwise win hit tests on the empty parts of the bar.
  background_->setUserInteractionEnabled(false);
  addSubview(background_);
  updateBackground();
}

void Toolbar::setItems(std::vector<BarButtonItemRef> items, bool /*animated*/) {
  items_ = std::move(items);
  rebuild();
}

void Toolbar::setTranslucent(bool translucent) {
  translucent_ = translucent;
  updateBackground();
}

void Toolbar::setBarTintColor(std::optional<Color> color) {
  barTint_ = std::move(color);
  updateBackground();
}

void Toolbar::setTintColor(std::optional<Color> color) {
  tint_ = std::move(color);
  rebuild();
}

void Toolbar::updateBackground() {
  Color c = barTint_ ? *barTint_ : MakeWhite(0.97);
  // Translucency scales the tint's own alpha, so 0.5 becomes 0.46; an opaque bar forces alpha to
  // 1.
  background_->setBackgroundColor(translucent_ ? c.withAlpha(c.alpha * 0.92) : c.withAlpha(1));
}

void Toolbar::rebuild() {
  for (auto& v : views_) {
    // A custom view may have been given another parent since, and must then be left there.
    if (v && v->superview().get() == this) v->removeFromSuperview();
  }
  views_.clear();
  for (const auto& item : items_) {
    ViewRef view;
    if (item->customView) {
      view = item->customView;
    } else if (!item->isSpace()) {
      std::weak_ptr<BarButtonItem> weak = item;
      view = MakeBarButton(item->title, item->image, Font::SystemFont(17),
                           item->tintColor ? *item->tintColor : (tint_ ? *tint_ : MakeColor(0, 122 / 255.0, 1)),
                           [weak] {
                             if (auto i = weak.lock()) i->perform();
                           }, item->enabled);
    }
    if (view) addSubview(view);
    views_.push_back(view);
  }
  setNeedsLayout();
  layoutIfNeeded();
}

void Toolbar::layoutSubviews() {
  Rect b = bounds();
  background_->setFrame(b);
  double used = 0;
  int flexible = 0;
  int shown = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->isFlexibleSpace()) {
      ++flexible;
    } else if (items_[i]->isFixedSpace()) {
      used += items_[i]->width;
    } else {
      used += views_[i]->frame().size.width;
      ++shown;
    }
  }
  if (shown > 1) used += kBarItemSpacing * (shown - 1);
  double free = b.size.width - 2 * kBarItemMargin - used;
  // With 100 points left and two flexible spaces each takes 50; when the items overflow, flexible
  // spaces shrink to nothing.
  double share = flexible > 0 && free > 0 ? free / flexible : 0;
  double x = kBarItemMargin;
  bool first = true;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->isFlexibleSpace()) {
      x += share;
      continue;
    }
    if (items_[i]->isFixedSpace()) {
      x += items_[i]->width;
      continue;
    }
    if (!first) x += kBarItemSpacing;
    first = false;
    Rect f = views_[i]->frame();
    views_[i]->setFrame(MakeRect(std::floor(x), std::floor((b.size.height - f.size.height) / 2), f.size.width,
                                 f.size.height));
    x += f.size.width;
  }
}

}  // namespace platform::ui
