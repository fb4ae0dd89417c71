/*
 * Puts a titled table in a window of its own over the current one. show builds that window around
 * a dimmed TouchCatcher, which in turn holds the popover, and dismiss fades the window out and
 * hands key status back. The table asks a TableRelay, which passes its questions to the weakly
 * held data source and delegate. showing_ turns false as soon as dismissal starts, while window_
 * stays set until the fade has finished.
 */
#include "platform/ui/list_popover.h"

#include "platform/ui/screen.h"
#include "platform/ui/touch_catcher.h"

namespace platform::ui {

// The table's data source and delegate, passing its questions on to the
// popover's.
class ListPopover::TableRelay : public TableViewDataSource, public TableViewDelegate {
 public:
  explicit TableRelay(ListPopover* popover) : popover_(popover) {}
  // The pointer is raw, so the popover clears it as it dies; a relay that outlives it then answers
  // with no rows, blank cells and the automatic height.
  void detach() { popover_ = nullptr; }

  int tableViewNumberOfRowsInSection(TableView&, int section) override {
    auto ds = popover_ ? popover_->dataSource.lock() : nullptr;
    // A negative count becomes 0, as does a data source that is gone.
    return ds ? std::max(0, ds->listPopoverNumberOfRowsInSection(*popover_, section)) : 0;
  }
  TableViewCellRef tableViewCellForRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
    auto ds = popover_ ? popover_->dataSource.lock() : nullptr;
    TableViewCellRef cell = ds ? ds->listPopoverCellForIndexPath(*popover_, indexPath) : nullptr;
    // The table gets a blank cell when the data source returns none.
    return cell ? cell : std::make_shared<TableViewCell>();
  }
  double tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
    auto d = popover_ ? popover_->delegate.lock() : nullptr;
    return d ? d->listPopoverHeightForRowAtIndexPath(*popover_, indexPath) : kTableViewAutomaticDimension;
  }
  void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
    if (popover_) popover_->choose(indexPath);
  }

 private:
  ListPopover* popover_;
};

ListPopover::ListPopover(const Rect& frame) : View(frame) {
  setBackgroundColor(WhiteColor());
  layer().setCornerRadius(8);
  setClipsToBounds(true);
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setFont(Font::BoldSystemFont(17));
  titleLabel_->setTextAlignment(TextAlignment::kCenter);
  titleLabel_->setBackgroundColor(MakeColor(0.2, 0.5, 0.85));
  titleLabel_->setTextColor(WhiteColor());
  titleRule_ = std::make_shared<View>();
  titleRule_->setBackgroundColor(MakeWhite(0.8));
  table_ = std::make_shared<TableView>();
  relay_ = std::make_shared<TableRelay>(this);
  table_->dataSource = relay_;
  table_->setDelegate(relay_);
}

ListPopover::~ListPopover() { relay_->detach(); }

// The parts join the tree here rather than in the constructor, where the
// popover cannot yet be their superview.
void ListPopover::attachParts() {
  // Both didMoveToSuperview and layoutSubviews come here, so the parts are added only if the table
  // is not yet a child.
  if (table_->superview().get() == this) return;
  addSubview(titleLabel_);
  addSubview(titleRule_);
  addSubview(table_);
  // This calls attachParts again, which returns at once because the table now has its superview.
  layoutSubviews();
}

void ListPopover::didMoveToSuperview() { attachParts(); }

void ListPopover::layoutSubviews() {
  attachParts();
  Rect b = bounds();
  titleLabel_->setFrame(MakeRect(0, 0, b.size.width, kTitleHeight));
  titleRule_->setFrame(MakeRect(0, kTitleHeight, b.size.width, 1));
  // A popover 300 high leaves 300 - 40 - 1 = 259 for the table; below 41 the height stays at 0
  // instead of going negative.
  table_->setFrame(MakeRect(0, kTitleHeight + 1, b.size.width, std::max(0.0, b.size.height - kTitleHeight - 1)));
}

void ListPopover::show() {
  if (showing_) return;
  // The old fade's finish later sees that window_ has changed and leaves the popover in its new
  // window.
  if (window_) window_->setHidden(true);  // a fade-out still running
  Rect screen = MainScreenBounds();
  window_ = std::make_shared<Window>(screen);
  window_->setWindowLevel(kWindowLevelAlert);
  auto dim = std::make_shared<TouchCatcher>(screen);
  dim->setBackgroundColor(MakeWhite(0, 0.4));
  std::weak_ptr<View> weak = shared_from_this();
  dim->onTap = [weak] {
    auto self = std::static_pointer_cast<ListPopover>(weak.lock());
    if (!self || !self->showing_) return;
    self->dismiss(true);
    if (auto d = self->delegate.lock()) d->listPopoverCancel(*self);
  };
  window_->addSubview(dim);
  dim->addSubview(shared_from_this());
  table_->reloadData();
  window_->layoutIfNeeded();  // the rows are there to be found and tapped at once
  // Read before the new window becomes key, or it would name the popover's own window.
  previousKey_ = KeyWindow();
  window_->makeKeyAndVisible();
  showing_ = true;
  window_->setAlpha(0);
  WindowRef shown = window_;
  View::animate(kListPopoverFadeSeconds, [shown] { shown->setAlpha(1); });
}

void ListPopover::dismiss(bool animated) {
  if (!showing_) return;
  // Cleared before the fade and before the delegate hears anything, so further taps are ignored
  // and the delegate may call show again from its callback.
  showing_ = false;
  WindowRef shown = window_;
  shown->setUserInteractionEnabled(false);
  std::weak_ptr<View> weak = shared_from_this();
  auto finish = [weak, shown](bool) {
    shown->setHidden(true);
    auto self = std::static_pointer_cast<ListPopover>(weak.lock());
    if (!self || self->window_ != shown) return;
    // Key status goes back only to a window that still exists and is visible.
    if (auto previous = self->previousKey_.lock(); previous && !previous->isHidden()) previous->makeKeyWindow();
    self->removeFromSuperview();  // the window holds the popover and the popover its window
    self->window_.reset();
  };
  if (!animated) {
    finish(true);
    return;
  }
  View::animate(kListPopoverFadeSeconds, [shown] { shown->setAlpha(0); }, finish);
}

void ListPopover::choose(const IndexPath& indexPath) {
  if (!showing_) return;
  // Closing may drop the last other reference to the popover, which the delegate call below still
  // needs.
  auto keep = shared_from_this();
  table_->deselectRowAtIndexPath(indexPath, false);
  dismiss(true);
  if (auto d = delegate.lock()) d->listPopoverDidSelectIndexPath(*this, indexPath);
}

}  // namespace platform::ui
