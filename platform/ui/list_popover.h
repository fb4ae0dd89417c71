// List popovers: a white panel with a title above a table of rows, shown
// over a dimmed screen in a window of its own, fading in and out over
// kListPopoverFadeSeconds.
//
// The rows come from the data source (one section); their heights from the
// delegate (the table's row height when it leaves them). Choosing a row
// hides the popover and then reports the row; a tap on the dimmed screen
// outside the panel hides it and tells listPopoverCancel.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/label.h"
#include "platform/ui/table_view.h"
#include "platform/ui/window.h"

namespace platform::ui {

class ListPopover;
class TouchCatcher;

inline constexpr double kListPopoverFadeSeconds = 0.2;

class ListPopoverDataSource {
 public:
  virtual ~ListPopoverDataSource() = default;
  virtual int listPopoverNumberOfRowsInSection(ListPopover& popover, int section) = 0;
  // Cells may come from popover.listView()->dequeueReusableCell.
  virtual TableViewCellRef listPopoverCellForIndexPath(ListPopover& popover, const IndexPath& indexPath) = 0;
};

class ListPopoverDelegate {
 public:
  virtual ~ListPopoverDelegate() = default;
  virtual void listPopoverDidSelectIndexPath(ListPopover& /*popover*/, const IndexPath& /*indexPath*/) {}
  virtual void listPopoverCancel(ListPopover& /*popover*/) {}
  virtual double listPopoverHeightForRowAtIndexPath(ListPopover& /*popover*/, const IndexPath& /*indexPath*/) {
    return kTableViewAutomaticDimension;
  }
};

class ListPopover : public View {
 public:
  static constexpr double kTitleHeight = 40;

  // `frame` is in screen points.
  explicit ListPopover(const Rect& frame);
  ~ListPopover() override;
  std::string className() const override { return "ListPopover"; }

  std::weak_ptr<ListPopoverDataSource> dataSource;
  std::weak_ptr<ListPopoverDelegate> delegate;

  void setTitle(const std::string& title) { titleLabel_->setText(title); }
  std::string title() const { return titleLabel_->text(); }
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<TableView>& listView() const { return table_; }

  // Shows the popover over a dimmed screen (nothing when showing).
  void show();
  // Hides it without telling the delegate.
  void dismiss(bool animated);
  bool isShowing() const { return showing_; }
  // The window the popover shows in (nullptr when not shown).
  const WindowRef& popoverWindow() const { return window_; }

  void layoutSubviews() override;
  void didMoveToSuperview() override;

 private:
  class TableRelay;
  void attachParts();
  void choose(const IndexPath& indexPath);

  std::shared_ptr<Label> titleLabel_;
  ViewRef titleRule_;
  std::shared_ptr<TableView> table_;
  std::shared_ptr<TableRelay> relay_;
  WindowRef window_;
  std::weak_ptr<Window> previousKey_;
  bool showing_ = false;
};

}  // namespace platform::ui
