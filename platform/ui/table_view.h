// Tables: a scroll view of sections of rows, plain or grouped, filled by a
// data source and steered by a delegate.
//
// Rows are laid out top to bottom: the table header view, then per section
// its header, its rows and its footer, then the table footer view. Only the
// rows in the visible bounds have cells; the data source is asked for those
// alone, and cells that scroll away wait under their reuse identifier for
// dequeueReusableCell. The data is read again on reloadData and when the
// table first lays out.
//
// Touches: a touched row's cell is highlighted until the finger lifts; a tap
// asks will-select (which may redirect or refuse), selects the row and tells
// did-select. A leftward swipe over a row the data source can delete shows
// its delete button; a tap on it commits the delete, a tap elsewhere hides it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/bundle.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/table_view_cell.h"

namespace platform::ui {

class TableView;

struct IndexPath {
  int section = 0;
  int row = 0;
  auto operator<=>(const IndexPath&) const = default;
};

enum class TableViewStyle { kPlain, kGrouped };
enum class TableViewRowAnimation { kFade, kRight, kLeft, kTop, kBottom, kNone, kMiddle, kAutomatic };
enum class TableViewScrollPosition { kNone, kTop, kMiddle, kBottom };
enum class TableViewCellEditingStyle { kNone, kDelete, kInsert };
enum class TableViewCellSeparatorStyle { kNone, kSingleLine };

// Heights the delegate leaves to the table.
inline constexpr double kTableViewAutomaticDimension = -1;

// The background of grouped tables.
Color GroupTableViewBackgroundColor();

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView& /*table*/) { return 1; }
  virtual int tableViewNumberOfRowsInSection(TableView& table, int section) = 0;
  virtual TableViewCellRef tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) = 0;
  virtual std::string tableViewTitleForHeaderInSection(TableView& /*table*/, int /*section*/) { return ""; }
  virtual std::string tableViewTitleForFooterInSection(TableView& /*table*/, int /*section*/) { return ""; }
  // Whether the data source deletes rows (a swipe then offers the delete button).
  virtual bool respondsToCommitEditingStyle() const { return false; }
  virtual bool tableViewCanEditRowAtIndexPath(TableView& /*table*/, const IndexPath& /*indexPath*/) { return true; }
  virtual void tableViewCommitEditingStyle(TableView& /*table*/, TableViewCellEditingStyle /*style*/,
                                           const IndexPath& /*indexPath*/) {}
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // Heights: kTableViewAutomaticDimension leaves them to the table.
  virtual double tableViewHeightForRowAtIndexPath(TableView& /*table*/, const IndexPath& /*indexPath*/) {
    return kTableViewAutomaticDimension;
  }
  virtual double tableViewHeightForHeaderInSection(TableView& /*table*/, int /*section*/) { return kTableViewAutomaticDimension; }
  virtual double tableViewHeightForFooterInSection(TableView& /*table*/, int /*section*/) { return kTableViewAutomaticDimension; }
  virtual ViewRef tableViewViewForHeaderInSection(TableView& /*table*/, int /*section*/) { return nullptr; }
  virtual ViewRef tableViewViewForFooterInSection(TableView& /*table*/, int /*section*/) { return nullptr; }
  virtual void tableViewWillDisplayCell(TableView& /*table*/, TableViewCell& /*cell*/, const IndexPath& /*indexPath*/) {}
  // The row to select instead (nullopt: none).
  virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView& /*table*/, const IndexPath& indexPath) {
    return indexPath;
  }
  virtual void tableViewDidSelectRowAtIndexPath(TableView& /*table*/, const IndexPath& /*indexPath*/) {}
  virtual void tableViewDidDeselectRowAtIndexPath(TableView& /*table*/, const IndexPath& /*indexPath*/) {}
  virtual TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView& /*table*/, const IndexPath& /*indexPath*/) {
    return TableViewCellEditingStyle::kDelete;
  }
  virtual void tableViewWillBeginEditingRowAtIndexPath(TableView& /*table*/, const IndexPath& /*indexPath*/) {}
  virtual void tableViewDidEndEditingRowAtIndexPath(TableView& /*table*/, const IndexPath& /*indexPath*/) {}
};

class TableView : public ScrollView {
 public:
  // Plain headers with a title, grouped headers and footers by default.
  static constexpr double kPlainHeaderHeight = 22, kGroupedHeaderHeight = 22, kGroupedTitledHeaderHeight = 45,
                          kGroupedFooterHeight = 10;

  explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::kPlain);
  std::string className() const override { return "TableView"; }
  TableViewStyle style() const { return style_; }

  std::weak_ptr<TableViewDataSource> dataSource;
  // The delegate also hears the scroll view's messages.
  void setDelegate(const std::shared_ptr<TableViewDelegate>& d);
  std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }

  double rowHeight = 44;
  double sectionHeaderHeight = kTableViewAutomaticDimension;
  double sectionFooterHeight = kTableViewAutomaticDimension;
  TableViewCellSeparatorStyle separatorStyle = TableViewCellSeparatorStyle::kSingleLine;
  Color separatorColor{0.78, 0.78, 0.8, 1, nullptr};
  EdgeInsets separatorInset{0, 15, 0, 0};
  bool allowsSelection = true;

  const ViewRef& tableHeaderView() const { return tableHeaderView_; }
  void setTableHeaderView(ViewRef view);
  // Any footer view (an empty one too) ends the separators at the last row.
  const ViewRef& tableFooterView() const { return tableFooterView_; }
  void setTableFooterView(ViewRef view);

  // ---- Cells ----
  // A waiting cell of `identifier`, else one made by its registered layout
  // or factory, else nullptr.
  TableViewCellRef dequeueReusableCell(const std::string& identifier);
  // Cells of `identifier` come from layouts/`layout`.json of `bundle` (nullptr: main).
  void registerLayout(const std::string& layout, std::shared_ptr<Bundle> bundle, const std::string& identifier);
  void registerCellFactory(std::function<TableViewCellRef()> factory, const std::string& identifier);

  // ---- Data ----
  void reloadData();
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
  // The data source must already answer without the rows.
  void deleteRowsAtIndexPaths(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
  void insertRowsAtIndexPaths(const std::vector<IndexPath>& rows, TableViewRowAnimation animation);
  // The animation of the last row change (tests look at it).
  TableViewRowAnimation lastRowAnimation() const { return lastRowAnimation_; }
  int numberOfSections();
  int numberOfRowsInSection(int section);

  // ---- Geometry ----
  Rect rectForRowAtIndexPath(const IndexPath& indexPath);
  Rect rectForHeaderInSection(int section);
  std::optional<IndexPath> indexPathForRowAtPoint(const Point& point);
  std::optional<IndexPath> indexPathForCell(const TableViewCell* cell);
  // The visible cell of the row, nullptr when the row is not shown.
  TableViewCellRef cellForRowAtIndexPath(const IndexPath& indexPath);
  std::vector<TableViewCellRef> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleRows();
  // The header view shown for a visible section, nullptr when none.
  ViewRef headerViewForSection(int section);
  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

  // ---- Selection and editing ----
  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
  bool isEditing() const { return editing_; }
  // Leaving editing hides a shown delete button.
  void setEditing(bool editing, bool animated);
  // The row showing its delete button, if any.
  std::optional<IndexPath> rowShowingDelete() const { return swipedRow_; }

  void layoutSubviews() override;
  ViewRef hitTest(const Point& point, const Event* event) override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  void didMoveToWindow() override;

 protected:
  void didBeginDrag() override;
  void didEndDrag() override;

 private:
  struct Section {
    double top = 0, headerHeight = 0, footerHeight = 0;
    std::vector<double> rowTops, rowHeights;
    std::string headerTitle, footerTitle;
  };
  void loadGeometryIfNeeded();
  void loadGeometry();
  void enqueue(const TableViewCellRef& cell);
  void dropVisibleCells();
  void layoutRows(const Rect& visible);
  void layoutSupplementary(const Rect& visible);
  ViewRef makeSupplementary(int section, bool header);
  void showDelete(const IndexPath& indexPath);
  void hideDelete();
  void commitDelete(IndexPath indexPath);
  void finishRowChange(TableViewRowAnimation animation);

  TableViewStyle style_;
  std::weak_ptr<TableViewDelegate> tableDelegate_;
  ViewRef tableHeaderView_, tableFooterView_;
  std::vector<Section> sections_;
  bool geometryValid_ = false;
  double footerTop_ = 0;
  std::map<IndexPath, TableViewCellRef> visible_;
  std::map<std::string, std::vector<TableViewCellRef>> reusePool_;
  std::map<std::string, std::function<TableViewCellRef()>> factories_;
  std::map<std::pair<int, bool>, ViewRef> supplementary_;  // (section, header?) -> view
  std::vector<ViewRef> separators_;
  std::optional<IndexPath> selected_;
  std::optional<IndexPath> touched_;
  std::optional<IndexPath> swipedRow_;
  std::optional<IndexPath> dragRow_;
  bool editing_ = false;
  TableViewRowAnimation lastRowAnimation_ = TableViewRowAnimation::kNone;
};

}  // namespace platform::ui
