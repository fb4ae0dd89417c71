/*
 * Turns the answers of a data source and a delegate into a scrolling column of sections, with
 * cells only for rows that meet the visible bounds. loadGeometry asks for counts, titles and
 * heights and stores the top of each band; layoutSubviews places views from these stored numbers.
 * A change of data drops the shown views, marks the geometry stale and asks for layout, so the
 * data source must already give its new answers by then. Touches, selection and the delete swipe
 * work with index paths and reach cells through the map of visible ones.
 */
#include "platform/ui/table_view.h"

#include <algorithm>

#include "platform/foundation/debug_log.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_registry.h"

namespace platform::ui {

namespace {

// A swipe this far left (points), mostly sideways, shows the delete button.
constexpr double kDeleteSwipeDistance = 30;

// Both ends are exclusive, so a band that only touches the edge is not shown: a row from 56 to 100
// is out when the visible part starts at 100. A band of zero height is never shown.
bool Intersects(double top, double height, const Rect& visible) {
  return height > 0 && top < visible.origin.y + visible.size.height && top + height > visible.origin.y;
}

}  // namespace

Color GroupTableViewBackgroundColor() { return {0.937, 0.937, 0.957, 1, nullptr}; }

TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) {
  alwaysBounceVertical = true;
  setBackgroundColor(style == TableViewStyle::kGrouped ? GroupTableViewBackgroundColor() : WhiteColor());
}

// Both references must name the same object: the typed one answers the table's questions, the
// inherited one hears the scroll messages.
void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& d) {
  tableDelegate_ = d;
  delegate = d;
}

void TableView::setTableHeaderView(ViewRef view) {
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  if (tableHeaderView_) addSubview(tableHeaderView_);
  // The header's height is where the first section starts, so a new header makes every stored top
  // stale.
  geometryValid_ = false;
  setNeedsLayout();
}

void TableView::setTableFooterView(ViewRef view) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) addSubview(tableFooterView_);
  geometryValid_ = false;
  setNeedsLayout();
}

// ---- Cells ----

TableViewCellRef TableView::dequeueReusableCell(const std::string& identifier) {
  // The cell put back last comes out first. prepareForReuse runs only on cells that were used
  // before; a newly made one gets its identifier instead.
  auto& pool = reusePool_[identifier];
  TableViewCellRef cell;
  if (!pool.empty()) {
    cell = pool.back();
    pool.pop_back();
    cell->prepareForReuse();
  } else if (auto f = factories_.find(identifier); f != factories_.end()) {
    cell = f->second();
    // enqueue files a cell under this identifier; without one the cell would not be kept for
    // reuse.
    if (cell) cell->setReuseIdentifier(identifier);
  }
  return cell;
}

void TableView::registerLayout(const std::string& layout, std::shared_ptr<Bundle> bundle, const std::string& identifier) {
  // The layout is loaded each time a new cell is needed, not at registration. A layout whose first
  // object is no table cell therefore shows up only then, as a log line and a null cell.
  registerCellFactory([layout, bundle]() -> TableViewCellRef {
    auto objects = LoadLayout(layout, bundle, nullptr);
    auto cell = objects.empty() ? nullptr : std::dynamic_pointer_cast<TableViewCell>(objects.front());
    if (!cell) DebugLog("layout " + layout + ": the first object is not a table cell");
    return cell;
  }, identifier);
}

void TableView::registerCellFactory(std::function<TableViewCellRef()> factory, const std::string& identifier) {
  factories_[identifier] = std::move(factory);
}

void TableView::enqueue(const TableViewCellRef& cell) {
  cell->removeFromSuperview();
  if (!cell->reuseIdentifier().empty()) reusePool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::dropVisibleCells() {
  for (auto& [path, cell] : visible_) enqueue(cell);
  visible_.clear();
  // Header and footer views have no reuse pool; makeSupplementary gets new ones at the next
  // layout.
  for (auto& [key, view] : supplementary_) view->removeFromSuperview();
  supplementary_.clear();
}

// ---- Data ----

void TableView::reloadData() {
  // This must come before dropVisibleCells, because hideDelete finds the cell with the button in
  // visible_. The selection survives a reload: selected_ is left alone and layoutRows applies it
  // to the new cells.
  hideDelete();
  dropVisibleCells();
  geometryValid_ = false;
  setNeedsLayout();
}

// Reloading, deleting and inserting rows all end here, and the whole table is read again whichever
// rows were named. Every animation except kNone runs the same way.
void TableView::finishRowChange(TableViewRowAnimation animation) {
  lastRowAnimation_ = animation;
  hideDelete();
  // Rows after a change move: their cells are asked for again.
  dropVisibleCells();
  geometryValid_ = false;
  setNeedsLayout();
  if (animation == TableViewRowAnimation::kNone) {
    layoutIfNeeded();
  } else {
    // The layout has to run inside the block for its frame changes to be part of the animation.
    View::animate(0.3, [this] { layoutIfNeeded(); });
  }
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& /*rows*/, TableViewRowAnimation animation) {
  finishRowChange(animation);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& rows, TableViewRowAnimation animation) {
  if (selected_ && std::find(rows.begin(), rows.end(), *selected_) != rows.end()) selected_.reset();
  finishRowChange(animation);
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& /*rows*/, TableViewRowAnimation animation) {
  finishRowChange(animation);
}

int TableView::numberOfSections() {
  loadGeometryIfNeeded();
  return static_cast<int>(sections_.size());
}

int TableView::numberOfRowsInSection(int section) {
  loadGeometryIfNeeded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
  return static_cast<int>(sections_[section].rowHeights.size());
}

void TableView::loadGeometryIfNeeded() {
  if (!geometryValid_) loadGeometry();
}

void TableView::loadGeometry() {
  // Set before the callbacks below: a data source or delegate that asks the table for counts or
  // rectangles meanwhile gets the sections built so far, instead of starting this method again
  // without end.
  geometryValid_ = true;
  sections_.clear();
  auto source = dataSource.lock();
  auto d = tableDelegate();
  double y = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
  int count = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
  for (int s = 0; s < count; ++s) {
    Section sec;
    sec.headerTitle = source->tableViewTitleForHeaderInSection(*this, s);
    sec.footerTitle = source->tableViewTitleForFooterInSection(*this, s);
    // A height is taken from the delegate, then from the table's own property, then from the
    // style's default. Negative means "not given" at each step, while 0 is a real height that
    // hides the band.
    double header = d ? d->tableViewHeightForHeaderInSection(*this, s) : kTableViewAutomaticDimension;
    if (header < 0) header = sectionHeaderHeight;
    if (header < 0) {
      // A view from the delegate counts as a title here. It is asked for only to choose the height
      // and is not kept; makeSupplementary asks again when the header comes into view.
      bool titled = !sec.headerTitle.empty() || (d && d->tableViewViewForHeaderInSection(*this, s));
      if (style_ == TableViewStyle::kPlain) header = titled ? kPlainHeaderHeight : 0;
      else header = titled ? kGroupedTitledHeaderHeight : kGroupedHeaderHeight;
    }
    double footer = d ? d->tableViewHeightForFooterInSection(*this, s) : kTableViewAutomaticDimension;
    if (footer < 0) footer = sectionFooterHeight;
    if (footer < 0) footer = style_ == TableViewStyle::kGrouped ? kGroupedFooterHeight : (sec.footerTitle.empty() ? 0 : kPlainHeaderHeight);
    // Tops are positions in the whole content. With a table header view of 100, a section header
    // of 22 and three rows of 44, the section starts at 100, its rows at 122, 166 and 210, and its
    // footer at 254.
    sec.top = y;
    sec.headerHeight = header;
    sec.footerHeight = footer;
    y += header;
    int rows = std::max(0, source->tableViewNumberOfRowsInSection(*this, s));
    for (int r = 0; r < rows; ++r) {
      double h = d ? d->tableViewHeightForRowAtIndexPath(*this, {s, r}) : kTableViewAutomaticDimension;
      if (h < 0) h = rowHeight;
      sec.rowTops.push_back(y);
      sec.rowHeights.push_back(h);
      y += h;
    }
    y += footer;
    sections_.push_back(std::move(sec));
  }
  // Taken before the footer view's height is added: it is the end of the last section, where the
  // footer view or the extra separators begin.
  footerTop_ = y;
  if (tableFooterView_) y += tableFooterView_->frame().size.height;
  setContentSize({bounds().size.width, y});
}

// ---- Geometry ----

Rect TableView::rectForRowAtIndexPath(const IndexPath& p) {
  loadGeometryIfNeeded();
  if (p.section < 0 || p.section >= static_cast<int>(sections_.size())) return {};
  const Section& s = sections_[p.section];
  if (p.row < 0 || p.row >= static_cast<int>(s.rowHeights.size())) return {};
  return MakeRect(0, s.rowTops[p.row], bounds().size.width, s.rowHeights[p.row]);
}

Rect TableView::rectForHeaderInSection(int section) {
  loadGeometryIfNeeded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return {};
  return MakeRect(0, sections_[section].top, bounds().size.width, sections_[section].headerHeight);
}

// Only y matters. A row owns its top edge but not its bottom one, so with rows at 0 and 44 the
// point y = 44 is in the second. Headers, footers and empty space give nullopt.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(const Point& point) {
  loadGeometryIfNeeded();
  for (size_t s = 0; s < sections_.size(); ++s) {
    const Section& sec = sections_[s];
    for (size_t r = 0; r < sec.rowHeights.size(); ++r) {
      if (point.y >= sec.rowTops[r] && point.y < sec.rowTops[r] + sec.rowHeights[r]) {
        return IndexPath{static_cast<int>(s), static_cast<int>(r)};
      }
    }
  }
  return std::nullopt;
}

// Lays out first so that pending changes are seen. The pointer is only compared, and a cell that
// is not on show has no path.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) {
  layoutIfNeeded();
  for (auto& [path, c] : visible_) {
    if (c.get() == cell) return path;
  }
  return std::nullopt;
}

TableViewCellRef TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
  layoutIfNeeded();
  auto it = visible_.find(indexPath);
  return it == visible_.end() ? nullptr : it->second;
}

std::vector<TableViewCellRef> TableView::visibleCells() {
  layoutIfNeeded();
  std::vector<TableViewCellRef> out;
  // The map is sorted by section, then row, so the cells come out from top to bottom.
  for (auto& [path, cell] : visible_) out.push_back(cell);
  return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  layoutIfNeeded();
  std::vector<IndexPath> out;
  for (auto& [path, cell] : visible_) out.push_back(path);
  return out;
}

ViewRef TableView::headerViewForSection(int section) {
  layoutIfNeeded();
  auto it = supplementary_.find({section, true});
  return it == supplementary_.end() ? nullptr : it->second;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
  Rect row = rectForRowAtIndexPath(indexPath);
  if (row.size.height <= 0) return;
  double h = bounds().size.height, y = contentOffset().y;
  switch (position) {
    case TableViewScrollPosition::kTop: y = row.origin.y; break;
    // Puts the row's middle at the middle of the table: a row at 1000 of height 44 in a table 400
    // high gives 1000 + 22 - 200 = 822.
    case TableViewScrollPosition::kMiddle: y = row.origin.y + row.size.height / 2 - h / 2; break;
    case TableViewScrollPosition::kBottom: y = row.origin.y + row.size.height - h; break;
    case TableViewScrollPosition::kNone:
      scrollRectToVisible(row, animated);
      return;
  }
  // Rows near either end cannot reach the wanted place without scrolling past the content, so the
  // offset stops at the limit.
  y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset({contentOffset().x, y}, animated);
}

// ---- Layout ----

void TableView::layoutSubviews() {
  loadGeometryIfNeeded();
  // The origin of the bounds moves with scrolling, so this rectangle can be compared directly with
  // the stored tops.
  Rect visible = bounds();
  double width = visible.size.width;
  if (tableHeaderView_) {
    Rect f = tableHeaderView_->frame();
    tableHeaderView_->setFrame(MakeRect(0, 0, width, f.size.height));
  }
  if (tableFooterView_) {
    Rect f = tableFooterView_->frame();
    tableFooterView_->setFrame(MakeRect(0, footerTop_, width, f.size.height));
  }
  layoutRows(visible);
  layoutSupplementary(visible);
}

void TableView::layoutRows(const Rect& visible) {
  auto source = dataSource.lock();
  auto d = tableDelegate();
  double width = visible.size.width;
  // Filled in ascending order, which the binary search below depends on.
  std::vector<IndexPath> paths;
  for (size_t s = 0; s < sections_.size(); ++s) {
    const Section& sec = sections_[s];
    for (size_t r = 0; r < sec.rowHeights.size(); ++r) {
      if (Intersects(sec.rowTops[r], sec.rowHeights[r], visible)) paths.push_back({static_cast<int>(s), static_cast<int>(r)});
    }
  }
  // Cells that scrolled away wait for reuse before new rows are asked for.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (std::binary_search(paths.begin(), paths.end(), it->first)) {
      ++it;
    } else {
      enqueue(it->second);
      it = visible_.erase(it);
    }
  }
  std::map<IndexPath, TableViewCellRef> kept;
  std::vector<std::pair<IndexPath, TableViewCellRef>> shown;
  for (const IndexPath& path : paths) {
    const Section& sec = sections_[path.section];
    size_t r = static_cast<size_t>(path.row);
    TableViewCellRef cell;
    auto it = visible_.find(path);
    if (it != visible_.end()) {
      cell = it->second;
    } else if (source) {
      cell = source->tableViewCellForRowAtIndexPath(*this, path);
      if (cell) shown.push_back({path, cell});
    }
    // A row without a cell stays blank and is not remembered, so the data source is asked for it
    // again at the next layout.
    if (!cell) continue;
    cell->setFrame(MakeRect(0, sec.rowTops[r], width, sec.rowHeights[r]));
    // A reused cell may still look selected from its earlier row, so the state is set for kept and
    // new cells alike.
    cell->setSelected(selected_ == path, false);
    // Index 0 puts cells behind the headers, footers and separators, even when a row scrolls in
    // after them.
    if (cell->superview().get() != this) insertSubview(cell, 0);
    kept[path] = cell;
  }
  visible_ = std::move(kept);
  // These calls wait until visible_ is complete and the cells have their frame and selection, so
  // what the delegate changes on a cell is not overwritten by this pass.
  for (auto& [path, cell] : shown) {
    if (d) d->tableViewWillDisplayCell(*this, *cell, path);
  }

  // Separators under each shown row; in plain tables without a footer view,
  // on down through the empty space as well.
  for (auto& line : separators_) line->removeFromSuperview();
  separators_.clear();
  if (separatorStyle == TableViewCellSeparatorStyle::kNone) return;
  auto addLine = [&](double y) {
    // The line fills the last half point of the row: for a row that ends at 44 it runs from 43.5
    // to 44.
    auto line = std::make_shared<View>(MakeRect(separatorInset.left, y - 0.5, width - separatorInset.left - separatorInset.right, 0.5));
    line->setBackgroundColor(separatorColor);
    // The lines lie above the cells and must not take their touches.
    line->setUserInteractionEnabled(false);
    addSubview(line);
    separators_.push_back(line);
  };
  for (auto& [path, cell] : visible_) {
    Rect f = cell->frame();
    addLine(f.origin.y + f.size.height);
  }
  // A rowHeight of 0 would keep the loop from ending. With three rows of 44 and nothing above
  // them, footerTop_ is 132 and the extra lines fall at 176, 220 and so on to the visible bottom.
  if (style_ == TableViewStyle::kPlain && !tableFooterView_ && rowHeight > 0) {
    double y = footerTop_ + rowHeight;
    while (y <= visible.origin.y + visible.size.height) {
      if (y > visible.origin.y) addLine(y);
      y += rowHeight;
    }
  }
}

ViewRef TableView::makeSupplementary(int section, bool header) {
  auto d = tableDelegate();
  ViewRef view = d ? (header ? d->tableViewViewForHeaderInSection(*this, section) : d->tableViewViewForFooterInSection(*this, section))
                   : nullptr;
  // The delegate's view wins over a title. With neither the result is null, and a band that has a
  // height stays empty.
  if (view) return view;
  const Section& sec = sections_[section];
  const std::string& title = header ? sec.headerTitle : sec.footerTitle;
  if (title.empty()) return nullptr;
  auto label = std::make_shared<InsetLabel>();
  label->setText(title);
  if (style_ == TableViewStyle::kPlain) {
    label->setBackgroundColor({0.97, 0.97, 0.97, 1, nullptr});
    label->setFont(Font::BoldSystemFont(17));
    label->setTextInsets({0, 15, 0, 15});
  } else {
    label->setFont(Font::SystemFont(14));
    label->setTextColor({0.43, 0.43, 0.45, 1, nullptr});
    label->setTextInsets({header ? 14.0 : 0.0, 15, 0, 15});
  }
  return label;
}

// Headers stay at the top of their section and scroll away with it, in plain tables too. Views
// that leave the visible part are dropped, not pooled.
void TableView::layoutSupplementary(const Rect& visible) {
  double width = visible.size.width;
  for (size_t s = 0; s < sections_.size(); ++s) {
    const Section& sec = sections_[s];
    // The footer's top is not stored. It is the end of the last row, or of the header when the
    // section is empty: top 100 and header 22 give 122.
    double footerTop = sec.rowHeights.empty() ? sec.top + sec.headerHeight
                                              : sec.rowTops.back() + sec.rowHeights.back();
    for (bool header : {true, false}) {
      double top = header ? sec.top : footerTop;
      double height = header ? sec.headerHeight : sec.footerHeight;
      std::pair<int, bool> key{static_cast<int>(s), header};
      auto it = supplementary_.find(key);
      if (!Intersects(top, height, visible)) {
        if (it != supplementary_.end()) {
          it->second->removeFromSuperview();
          supplementary_.erase(it);
        }
        continue;
      }
      ViewRef view = it != supplementary_.end() ? it->second : makeSupplementary(static_cast<int>(s), header);
      // Nothing is stored for a missing view, so makeSupplementary is tried again on each layout
      // while the band is visible.
      if (!view) continue;
      supplementary_[key] = view;
      // Like the rows, header and footer views take their band.
      view->setFrame(MakeRect(0, top, width, height));
      if (view->superview().get() != this) addSubview(view);
    }
  }
}

ViewRef TableView::hitTest(const Point& point, const Event* event) {
  // Brings the cells up to date first, so the touch meets the rows of the current data and scroll
  // position.
  layoutIfNeeded();
  return ScrollView::hitTest(point, event);
}

void TableView::didMoveToWindow() {
  ScrollView::didMoveToWindow();
  setNeedsLayout();
}

// ---- Selection ----

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position) {
  if (selected_ && *selected_ != indexPath) {
    if (auto old = cellForRowAtIndexPath(*selected_)) old->setSelected(false, animated);
  }
  // Set before scrolling, because a cell that comes into view on the way takes its selected state
  // from here. If the row is still out of sight afterwards, layoutRows selects its cell later.
  selected_ = indexPath;
  if (position != TableViewScrollPosition::kNone) scrollToRowAtIndexPath(indexPath, position, animated);
  if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
  // Also returns when nothing is selected, since an empty optional differs from any path.
  if (selected_ != indexPath) return;
  selected_.reset();
  if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false, animated);
}

void TableView::setEditing(bool editing, bool /*animated*/) {
  editing_ = editing;
  if (!editing) hideDelete();
}

void TableView::touchesBegan(const TouchSet& touches, const Event& /*event*/) {
  if (touches.empty()) return;
  Point p = touches.front()->locationInView(this);
  if (swipedRow_) return;  // this touch only hides the delete button
  touched_ = indexPathForRowAtPoint(p);
  if (!allowsSelection || !touched_) return;
  if (auto cell = cellForRowAtIndexPath(*touched_)) cell->setHighlighted(true, false);
}

void TableView::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
  if (swipedRow_) {
    hideDelete();
    return;
  }
  if (!touched_ || touches.empty()) return;
  IndexPath path = *touched_;
  touched_.reset();
  if (auto cell = cellForRowAtIndexPath(path)) cell->setHighlighted(false, false);
  // The finger must lift over the row it came down on; otherwise the touch only ends the
  // highlight.
  if (!allowsSelection || indexPathForRowAtPoint(touches.front()->locationInView(this)) != path) return;
  auto d = tableDelegate();
  std::optional<IndexPath> target = d ? d->tableViewWillSelectRowAtIndexPath(*this, path) : path;
  if (!target) return;
  // Read before selectRowAtIndexPath overwrites it. The delegate hears did-deselect for the old
  // row before did-select, and a tap on the row already selected sends did-select alone.
  std::optional<IndexPath> previous = selected_;
  selectRowAtIndexPath(*target, false, TableViewScrollPosition::kNone);
  if (d && previous && *previous != *target) d->tableViewDidDeselectRowAtIndexPath(*this, *previous);
  if (d) d->tableViewDidSelectRowAtIndexPath(*this, *target);
}

void TableView::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (!touched_) return;
  if (auto cell = cellForRowAtIndexPath(*touched_)) cell->setHighlighted(false, false);
  touched_.reset();
}

// ---- Swipe to delete ----

void TableView::didBeginDrag() {
  Point t = panGestureRecognizer()->translationInView(this);
  Point at = panGestureRecognizer()->locationInView(this);
  // The finger has moved by the time a drag begins, so the movement is taken off to find the row
  // where it started: now at y 130 after moving 8 down, it began at 122.
  dragRow_ = indexPathForRowAtPoint({at.x - t.x, at.y - t.y});
  // Ends the highlight and clears touched_, so lifting the finger after a drag selects nothing.
  if (touched_) touchesCancelled({}, Event{});
}

void TableView::didEndDrag() {
  Point t = panGestureRecognizer()->translationInView(this);
  std::optional<IndexPath> row = dragRow_;
  dragRow_.reset();
  // The swipe must go at least 30 points left and at least twice as far sideways as up or down.
  // (-40, 10) passes; (-40, 25) does not, as 40 is less than 50.
  if (!row || t.x > -kDeleteSwipeDistance || -t.x < 2 * std::abs(t.y)) return;
  showDelete(*row);
}

void TableView::showDelete(const IndexPath& indexPath) {
  auto source = dataSource.lock();
  auto d = tableDelegate();
  if (!source || !source->respondsToCommitEditingStyle() || !source->tableViewCanEditRowAtIndexPath(*this, indexPath)) return;
  if (d && d->tableViewEditingStyleForRowAtIndexPath(*this, indexPath) != TableViewCellEditingStyle::kDelete) return;
  auto cell = cellForRowAtIndexPath(indexPath);
  if (!cell) return;
  // Only one row shows its button at a time. The earlier one must be hidden before swipedRow_ is
  // overwritten, because hideDelete reads its row from there.
  hideDelete();
  if (d) d->tableViewWillBeginEditingRowAtIndexPath(*this, indexPath);
  swipedRow_ = indexPath;
  editing_ = true;
  // A strong pointer would let the cell keep itself alive through its own closure. The path is
  // looked up when the button is tapped, and a cell no longer on show deletes nothing.
  std::weak_ptr<TableViewCell> weakCell = cell;
  cell->showDeleteConfirmation([this, weakCell] {
    auto c = weakCell.lock();
    if (auto path = c ? indexPathForCell(c.get()) : std::nullopt) commitDelete(*path);
  });
}

// The button goes first, while the row still exists, so the delegate hears did-end-editing before
// the commit. The table removes no row itself: the data source changes its data and then calls
// deleteRowsAtIndexPaths.
void TableView::commitDelete(IndexPath indexPath) {
  auto source = dataSource.lock();
  hideDelete();
  if (source) source->tableViewCommitEditingStyle(*this, TableViewCellEditingStyle::kDelete, indexPath);
}

void TableView::hideDelete() {
  if (!swipedRow_) return;
  IndexPath path = *swipedRow_;
  // Cleared before the delegate is called: if it reloads the table from there, the nested
  // hideDelete returns at once and the end of editing is told only once.
  swipedRow_.reset();
  editing_ = false;
  // Searches visible_ directly, because cellForRowAtIndexPath could run a layout in the middle of
  // a data change.
  auto it = visible_.find(path);
  if (it != visible_.end()) it->second->hideDeleteConfirmation();
  if (auto d = tableDelegate()) d->tableViewDidEndEditingRowAtIndexPath(*this, path);
}

}  // namespace platform::ui
