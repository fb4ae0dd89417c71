/*
 * Turns a navigation item into views and places them. refresh() drops the old views and builds new
 * ones from the shown item, and layoutSubviews() then positions them by their sizes. Changes to
 * the text colour or the title's look rebuild through refresh(), while changes to the fill alone
 * go through updateBackground(). The bar keeps a raw pointer to the item and registers a change
 * handler on it, so the item has to stay alive while it is shown.
 */
#include "platform/ui/navigation_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/bar_item_view.h"

namespace platform::ui {

namespace {

Color StandardBarColor(BarStyle style) { return style == BarStyle::kBlack ? MakeWhite(0.07) : MakeWhite(0.97); }
Color DefaultTint() { return MakeColor(0, 122 / 255.0, 1); }

}  // namespace

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
  const Appearance& a = appearance();
  barTint_ = a.barTintColor;
  tint_ = a.tintColor;
  titleAttributes_ = a.titleTextAttributes;
  background_ = std::make_shared<View>();
  background_->setUserInteractionEnabled(false);
  addSubview(background_);
  hairline_ = std::make_shared<View>();
  hairline_->setUserInteractionEnabled(false);
  hairline_->setBackgroundColor(MakeWhite(0, 0.3));
  addSubview(hairline_);
  updateBackground();
}

NavigationBar::Appearance& NavigationBar::appearance() {
  static Appearance appearance;
  return appearance;
}

void NavigationBar::setTranslucent(bool translucent) {
  translucent_ = translucent;
  updateBackground();
}

void NavigationBar::setBarStyle(BarStyle style) {
  barStyle_ = style;
  updateBackground();
  refresh();
}

void NavigationBar::setBarTintColor(std::optional<Color> color) {
  barTint_ = std::move(color);
  updateBackground();
}

Color NavigationBar::tintColor() const { return tint_ ? *tint_ : DefaultTint(); }

void NavigationBar::setTintColor(std::optional<Color> color) {
  tint_ = std::move(color);
  refresh();
}

void NavigationBar::setBackgroundImage(ImageRef image) {
  backgroundImage_ = std::move(image);
  updateBackground();
}

void NavigationBar::setTitleTextAttributes(const TitleTextAttributes& attributes) {
  titleAttributes_ = attributes;
  refresh();
}

void NavigationBar::setBackgroundExtension(double points) {
  // A negative value counts as 0, so the background's top edge cannot end up below the bar's own.
  extension_ = std::max(0.0, points);
  setNeedsLayout();
}

void NavigationBar::updateBackground() {
  background_->layer().setContents(backgroundImage_);
  if (backgroundImage_) {
    // The clear fill lets transparent parts of the image show what lies beneath instead of the
    // tint.
    background_->setBackgroundColor(ClearColor());
  } else {
    Color c = barTint_ ? *barTint_ : StandardBarColor(barStyle_);
    // Translucency scales the colour's own alpha: a tint with alpha 0.5 is drawn at 0.46. An
    // opaque bar forces alpha 1, whatever alpha the tint was given.
    background_->setBackgroundColor(translucent_ ? c.withAlpha(c.alpha * 0.92) : c.withAlpha(1));
  }
  hairline_->setHidden(backgroundImage_ != nullptr);
}

void NavigationBar::showItem(NavigationItem* item, std::optional<std::string> backTitle, std::function<void()> back) {
  // The handler captures this bar, so the item being replaced must lose it, or a later change to
  // that item would still rebuild this bar.
  if (item_ && item_ != item) item_->setChangeHandler(nullptr);
  item_ = item;
  backTitle_ = std::move(backTitle);
  back_ = std::move(back);
  if (item_) item_->setChangeHandler([this] { refresh(); });
  refresh();
}

ViewRef NavigationBar::viewForItem(const BarButtonItemRef& item) {
  if (item->isSpace()) return nullptr;
  if (item->customView) return item->customView;
  // A weak reference keeps the button's action from holding the item alive; a tap after the item
  // is gone does nothing.
  std::weak_ptr<BarButtonItem> weak = item;
  return MakeBarButton(item->title, item->image,
                       item->style == BarButtonItemStyle::kDone ? Font::BoldSystemFont(17) : Font::SystemFont(17),
                       item->tintColor ? *item->tintColor : tintColor(), [weak] {
                         if (auto i = weak.lock()) i->perform();
                       }, item->enabled);
}

void NavigationBar::refresh() {
  for (auto* list : {&leftViews_, &rightViews_}) {
    for (auto& v : *list) {
      // A custom view belongs to its item and may have moved to another superview since, so it is
      // taken out only while this bar still holds it. Spaces left null entries here.
      if (v && v->superview().get() == this) v->removeFromSuperview();
    }
    list->clear();
  }
  if (backView_) backView_->removeFromSuperview();
  if (titleShown_) titleShown_->removeFromSuperview();
  backView_.reset();
  titleShown_.reset();
  leftItems_.clear();
  rightItems_.clear();
  if (!item_) {
    setNeedsLayout();
    return;
  }
  // Left items displace the back button unless they supplement it: with one left item the bar
  // shows that item alone, or the back button followed by the item when the flag is set.
  bool showBack = backTitle_ && !item_->hidesBackButton() &&
                  (item_->leftBarButtonItems().empty() || item_->leftItemsSupplementBackButton);
  if (showBack) {
    auto button = MakeBarButton(*backTitle_, nullptr, Font::SystemFont(17), tintColor(), back_);
    Rect f = button->frame();
    // The full bar height makes the whole strip above and below the title part of the button.
    button->setFrame(MakeRect(0, 0, f.size.width, kNavigationBarHeight));
    backView_ = button;
    addSubview(button);
  }
  if (!showBack || item_->leftItemsSupplementBackButton) leftItems_ = item_->leftBarButtonItems();
  rightItems_ = item_->rightBarButtonItems();
  for (auto& it : leftItems_) {
    // A space adds a null view, so that leftViews_ and leftItems_ keep matching indices;
    // layoutSubviews() relies on that, and likewise on the right.
    leftViews_.push_back(viewForItem(it));
    if (leftViews_.back()) addSubview(leftViews_.back());
  }
  for (auto& it : rightItems_) {
    rightViews_.push_back(viewForItem(it));
    if (rightViews_.back()) addSubview(rightViews_.back());
  }
  if (item_->titleView()) {
    titleShown_ = item_->titleView();
  } else {
    titleShown_ = MakeTextLabel(item_->title(), titleAttributes_.font ? titleAttributes_.font : Font::BoldSystemFont(17),
                                titleAttributes_.textColor
                                    ? *titleAttributes_.textColor
                                    : (barStyle_ == BarStyle::kBlack ? WhiteColor() : BlackColor()));
  }
  addSubview(titleShown_);
  setNeedsLayout();
  // Placing the new views now spares callers a bar whose items still sit at the frames they were
  // built with.
  layoutIfNeeded();
}

Size NavigationBar::sizeThatFits(const Size& size) const { return {size.width, kNavigationBarHeight}; }

void NavigationBar::layoutSubviews() {
  Rect b = bounds();
  double w = b.size.width, h = b.size.height;
  // With an extension of 20 and a height of 44 this is y -20, height 64.
  background_->setFrame(MakeRect(0, -extension_, w, h + extension_));
  hairline_->setFrame(MakeRect(0, h, w, 0.5));
  // Rounding down keeps the top on a whole point: a view 31 high in a bar of 44 goes to y 6, not
  // 6.5.
  auto centreY = [h](const ViewRef& v) {
    Rect f = v->frame();
    v->setFrame(MakeRect(f.origin.x, std::floor((h - f.size.height) / 2), f.size.width, f.size.height));
  };
  // Left side, from the left margin rightwards.
  double x = kBarItemMargin;
  // x is where the next item goes; leftEnd is what the title must stay clear of. A back button 60
  // wide puts both at 8 + 60 + 8 = 76; an item 40 wide after it moves leftEnd to 116 and x to 124.
  double leftEnd = 0;
  if (backView_) {
    Rect f = backView_->frame();
    backView_->setFrame(MakeRect(kBarItemSpacing, 0, f.size.width, f.size.height));
    centreY(backView_);
    x = kBarItemSpacing + f.size.width + kBarItemSpacing;
    leftEnd = x;
  }
  for (size_t i = 0; i < leftItems_.size(); ++i) {
    if (leftItems_[i]->isSpace()) {
      // A space adds its bare width without the usual spacing: a leading one of -10 starts the
      // next item at 6 instead of 16.
      x += leftItems_[i]->width;
      continue;
    }
    const ViewRef& v = leftViews_[i];
    Rect f = v->frame();
    v->setFrame(MakeRect(x, 0, f.size.width, f.size.height));
    centreY(v);
    x += f.size.width;
    leftEnd = x;
    x += kBarItemSpacing;
  }
  // Right side, from the right margin leftwards.
  x = w - kBarItemMargin;
  double rightStart = w;
  // The first right item is the outermost. In a bar 320 wide, one 40 wide spans 264 to 304, and
  // the next ends at 256.
  for (size_t i = 0; i < rightItems_.size(); ++i) {
    if (rightItems_[i]->isSpace()) {
      x -= rightItems_[i]->width;
      continue;
    }
    const ViewRef& v = rightViews_[i];
    Rect f = v->frame();
    v->setFrame(MakeRect(x - f.size.width, 0, f.size.width, f.size.height));
    centreY(v);
    x -= f.size.width;
    rightStart = x;
    x -= kBarItemSpacing;
  }
  if (!titleShown_) return;
  if (item_ && titleShown_ == item_->titleView()) {
    Rect f = titleShown_->frame();
    titleShown_->setFrame(MakeRect(std::floor((w - f.size.width) / 2), std::floor((h - f.size.height) / 2),
                                   f.size.width, f.size.height));
  } else {
    // The title label: centred, narrowed to stay clear of the items.
    double room = std::max(0.0, std::min(w / 2 - leftEnd, rightStart - w / 2) - kBarItemSpacing);
    // The tighter side sets the room for both halves, which keeps the label centred. With w 320,
    // leftEnd 76 and rightStart 264, room is min(84, 104) - 8 = 76, so the label spans 84 to 236.
    // Items reaching the middle leave it no width.
    titleShown_->setFrame(MakeRect(w / 2 - room, 0, room * 2, h));
  }
}

}  // namespace platform::ui
