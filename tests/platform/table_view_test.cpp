/*
 * Checks a table view against an in-memory list of rows: where rows are placed, which cells are
 * requested and reused, and how scrolling, taps, swipes and reloads behave. One object serves as
 * both data source and delegate, and the tests steer it by changing its fields and read its log
 * for the order of calls. Fixtures build the table inside the test window, so touches travel from
 * window coordinates to a row. Since showing a row is logged too, tests that care about later
 * calls lay the table out first and then clear the log.
 */
#include "platform/ui/table_view.h"

#include <gtest/gtest.h>

#include "platform/foundation/app_home.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

// A data source and delegate over a list of sections of row titles.
struct TableRows : TableViewDataSource, TableViewDelegate {
  std::vector<std::vector<std::string>> sections;
  std::vector<std::string> headers;
  std::vector<double> headerHeights;  // empty: the table's
  std::map<IndexPath, double> heights;
  // Turns swipe to delete on or off, as it is the answer to whether a commit is handled.
  bool deletes = false;
  std::optional<IndexPath> redirect;
  // Looked at before redirect, so a refusal wins when both are set.
  bool refuse = false;
  // The first counts each request for a cell, the second only those for which nothing could be
  // dequeued; the gap between them is the number of reused cells.
  int cellsAsked = 0, cellsMade = 0;
  std::string log;

  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(sections.size()); }
  int tableViewNumberOfRowsInSection(TableView&, int s) override { return static_cast<int>(sections[s].size()); }
  TableViewCellRef tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
    ++cellsAsked;
    auto cell = table.dequeueReusableCell("row");
    if (!cell) {
      ++cellsMade;
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::kDefault, "row");
    }
    // Set for new and reused cells alike, since a reused one still carries the title of the row it
    // showed before.
    cell->textLabel()->setText(sections[p.section][p.row]);
    return cell;
  }
  std::string tableViewTitleForHeaderInSection(TableView&, int s) override {
    // Sections beyond the end of the list get an empty title, so a test can leave headers unset;
    // an empty title gives no header view.
    return s < static_cast<int>(headers.size()) ? headers[s] : "";
  }
  bool respondsToCommitEditingStyle() const override { return deletes; }
  void tableViewCommitEditingStyle(TableView& table, TableViewCellEditingStyle, const IndexPath& p) override {
    log += "commit " + std::to_string(p.row) + " ";
    // The row leaves the data before the table hears of it, because the table reads counts and
    // titles back from this object. The other order would have it read the deleted row again.
    sections[p.section].erase(sections[p.section].begin() + p.row);
    table.deleteRowsAtIndexPaths({p}, TableViewRowAnimation::kTop);
  }
  double tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& p) override {
    auto it = heights.find(p);
    // Rows without an entry fall back to the table's own height, which is 44 in these tests.
    return it == heights.end() ? kTableViewAutomaticDimension : it->second;
  }
  double tableViewHeightForHeaderInSection(TableView&, int s) override {
    return s < static_cast<int>(headerHeights.size()) ? headerHeights[s] : kTableViewAutomaticDimension;
  }
  void tableViewWillDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) override {
    log += "show " + cell.textLabel()->text() + " ";
  }
  std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, const IndexPath& p) override {
    log += "will " + std::to_string(p.row) + " ";
    if (refuse) return std::nullopt;
    return redirect ? redirect : p;
  }
  void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& p) override { log += "did " + std::to_string(p.row) + " "; }
  void tableViewDidEndEditingRowAtIndexPath(TableView&, const IndexPath& p) override {
    log += "end-edit " + std::to_string(p.row) + " ";
  }
};

std::vector<std::string> NumberedTitles(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("row " + std::to_string(i));
  return out;
}

class TableViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    rows = std::make_shared<TableRows>();
  }
  std::shared_ptr<TableView> MakeTable(TableViewStyle style, Rect frame = MakeRect(0, 0, 320, 440)) {
    auto table = std::make_shared<TableView>(frame, style);
    table->dataSource = rows;
    // The same rows object answers both roles, so later changes to its fields affect a table that
    // already exists.
    table->setDelegate(rows);
    window->addSubview(table);
    return table;
  }
  std::shared_ptr<TableRows> rows;
};

TEST_F(TableViewTest, SectionsHeadersAndRowHeightsPlaceTheRows) {
  rows->sections = {{"a", "b"}, {"c"}};
  rows->headers = {"First", ""};
  rows->headerHeights = {45, 30};
  rows->heights[{1, 0}] = 60;
  auto table = MakeTable(TableViewStyle::kGrouped);
  struct Case {
    IndexPath path;
    Rect rect;
  };
  // The first section has a header of 45 and two rows of 44, ending at 45 + 88 = 133. Its footer
  // and the second header of 30 follow, and then the row whose height was set to 60.
  const Case kCases[] = {
      {{0, 0}, MakeRect(0, 45, 320, 44)},
      {{0, 1}, MakeRect(0, 89, 320, 44)},
      {{1, 0}, MakeRect(0, 133 + TableView::kGroupedFooterHeight + 30, 320, 60)},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(table->rectForRowAtIndexPath(c.path), c.rect) << c.path.section << "," << c.path.row;
    ASSERT_TRUE(table->cellForRowAtIndexPath(c.path));
    EXPECT_EQ(table->cellForRowAtIndexPath(c.path)->frame(), c.rect);  // as wide as the table
  }
  // The sum is 243: the grouped style adds a footer of 10 after the last section as well as
  // between the two.
  EXPECT_EQ(table->contentSize().height, 133 + 10 + 30 + 60 + 10);
  auto header = std::dynamic_pointer_cast<Label>(table->headerViewForSection(0));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->text(), "First");
  EXPECT_EQ(header->frame(), MakeRect(0, 0, 320, 45));
  EXPECT_FALSE(table->headerViewForSection(1));  // no title, no view
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  // Each row is announced once, in order; the repeated cell lookups above must not announce it
  // again.
  EXPECT_EQ(rows->log, "show a show b show c ");
}

TEST_F(TableViewTest, OnlyVisibleRowsAreAskedForAndCellsAreReused) {
  rows->sections = {NumberedTitles(100)};
  auto table = MakeTable(TableViewStyle::kPlain);
  EXPECT_EQ(table->visibleCells().size(), 10u);  // 440 / 44
  EXPECT_EQ(rows->cellsAsked, 10);
  // Row 50 starts at 2200, so rows 50 to 59 exactly fill the 440 points and none is cut at an
  // edge, which keeps the count at ten.
  table->setContentOffset({0, 44 * 50});
  auto paths = table->indexPathsForVisibleRows();
  ASSERT_EQ(paths.size(), 10u);
  EXPECT_EQ(paths.front(), (IndexPath{0, 50}));
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 50})->textLabel()->text(), "row 50");
  EXPECT_EQ(rows->cellsMade, 10);  // the second screenful reused the first's cells
  // A row scrolled out of sight has no cell, even though its data is still there.
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 0}));
}

TEST_F(TableViewTest, ScrollsARowToTopMiddleOrBottom) {
  rows->sections = {NumberedTitles(100)};
  auto table = MakeTable(TableViewStyle::kPlain);
  struct Case {
    TableViewScrollPosition position;
    int row;
    double offset;
  };
  // Row 20 spans 880 to 924. Its top gives 880, its middle at 902 less half the view gives 682,
  // and its bottom less the full 440 gives 484. Row 99 at the top is held at 3960, the last full
  // screen, and row 0 at the bottom would be negative, so it is held at 0.
  const Case kCases[] = {
      {TableViewScrollPosition::kTop, 20, 880},
      {TableViewScrollPosition::kMiddle, 20, 880 + 22 - 220},
      {TableViewScrollPosition::kBottom, 20, 880 + 44 - 440},
      {TableViewScrollPosition::kTop, 99, 4400 - 440},  // never past the end
      {TableViewScrollPosition::kBottom, 0, 0},
  };
  for (const Case& c : kCases) {
    table->scrollToRowAtIndexPath({0, c.row}, c.position, false);
    EXPECT_EQ(table->contentOffset().y, c.offset) << c.row;
  }
}

TEST_F(TableViewTest, TapsHighlightWhileTouchedThenSelect) {
  rows->sections = {NumberedTitles(5)};
  auto table = MakeTable(TableViewStyle::kPlain, MakeRect(0, 100, 320, 300));
  table->layoutIfNeeded();
  rows->log.clear();
  // The touch is sent in two halves, unlike TapAt, so that the highlight can be checked while the
  // finger is still down. Both halves need the same identifier to count as one touch.
  Touch down;
  down.identifier = 900;
  down.phase = TouchPhase::kBegan;
  // The table starts at 100 in the window, so this point is 64 inside it and falls in row 1, which
  // spans 44 to 88.
  down.locationInWindow = {100, 100 + 44 + 20};
  window->sendTouches({down});
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isHighlighted());
  down.phase = TouchPhase::kEnded;
  window->sendTouches({down});
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isHighlighted());
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());
  EXPECT_EQ(rows->log, "will 1 did 1 ");
  table->deselectRowAtIndexPath({0, 1}, true);
  EXPECT_FALSE(table->indexPathForSelectedRow());
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());

  rows->log.clear();
  rows->redirect = IndexPath{0, 3};
  // The tap lands in row 0, but the delegate answers with row 3, so both the did call and the
  // stored selection name row 3.
  TapAt({100, 100 + 22});
  EXPECT_EQ(rows->log, "will 0 did 3 ");
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
  rows->log.clear();
  rows->refuse = true;
  TapAt({100, 100 + 88 + 22});
  // A refusal stops after the will call, and the earlier selection of row 3 stays as it was.
  EXPECT_EQ(rows->log, "will 2 ");
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
}

class SwipeToDeleteTest : public TableViewTest {
 protected:
  void SetUp() override {
    // The home is set before the base fixture runs, so the window and the defaults written by the
    // test already use the temporary folder. TearDown goes the other way and deletes the folder
    // last.
    home_ = testsupport::FreshTestDirectory("swipe");
    SetHomeDirectory(home_);
    TableViewTest::SetUp();
  }
  void TearDown() override {
    TableViewTest::TearDown();
    SetHomeDirectory({});
    std::filesystem::remove_all(home_);
  }
  std::filesystem::path home_;
};

TEST_F(SwipeToDeleteTest, ASwipeShowsDeleteAndItsTapCommits) {
  struct Case {
    std::vector<std::string> languages;
    const char* title;
  };
  // The first preferred language decides the title, and the underscore form is accepted too. The
  // last case stays stored, and the rest of the test relies on it for the Chinese title.
  const Case kCases[] = {{{"zh-Hans", "en"}, "删除"}, {{"en", "zh-Hans"}, "Delete"}, {{"zh_TW"}, "删除"}};
  for (const Case& c : kCases) {
    UserDefaults::standard().setStringArray(c.languages, "AppleLanguages");
    EXPECT_EQ(TableViewCell::DeleteButtonTitle(), c.title);
  }
  rows->sections = {NumberedTitles(4)};
  rows->deletes = true;
  auto table = MakeTable(TableViewStyle::kPlain, MakeRect(0, 100, 320, 300));
  table->layoutIfNeeded();
  rows->log.clear();
  // The drag runs 130 points to the left and only 2 down, starting 66 inside the table, in row 1.
  // It must count as a swipe, so the vertical offset checked below stays 0.
  DragFrom({250, 100 + 44 + 22}, {120, 100 + 44 + 24});
  EXPECT_EQ(table->rowShowingDelete(), (IndexPath{0, 1}));
  auto button = table->cellForRowAtIndexPath({0, 1})->deleteButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->currentTitle(), "删除");
  EXPECT_EQ(table->contentOffset().y, 0);
  TapTitle("删除");
  // Only the start of the log is compared, because the table may go on to show rows after the
  // deletion.
  EXPECT_EQ(rows->log.rfind("end-edit 1 commit 1 ", 0), 0u) << rows->log;
  EXPECT_EQ(table->lastRowAnimation(), TableViewRowAnimation::kTop);
  // The row below has moved up into the freed place.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "row 2");
  EXPECT_FALSE(table->rowShowingDelete());

  // A tap elsewhere only hides the button; rows that cannot be deleted never show it.
  rows->log.clear();
  // This swipe opens row 0, and the tap then lands in row 2. The log holds no will or did entry,
  // so the tap that closes the button selects nothing.
  DragFrom({250, 100 + 22}, {120, 100 + 22});
  TapAt({100, 100 + 88 + 22});
  EXPECT_EQ(rows->log, "end-edit 0 ");
  rows->deletes = false;
  DragFrom({250, 100 + 22}, {120, 100 + 22});
  EXPECT_FALSE(table->rowShowingDelete());
}

TEST_F(TableViewTest, EmptyFooterViewEndsTheSeparatorsAtTheLastRow) {
  rows->sections = {NumberedTitles(2)};
  auto table = MakeTable(TableViewStyle::kPlain);
  auto separators = [&] {
    table->layoutIfNeeded();
    int n = 0;
    // Separators are recognised by their height of exactly 0.5, and each match adds one to the
    // count.
    for (const auto& v : table->subviews()) n += v->frame().size.height == 0.5;
    return n;
  };
  EXPECT_EQ(separators(), 10);  // two rows, then every 44 points to the bottom
  table->setTableFooterView(std::make_shared<View>());
  EXPECT_EQ(separators(), 2);
  table->separatorStyle = TableViewCellSeparatorStyle::kNone;
  // The style is a plain field, so changing it asks for no layout by itself; without this call the
  // count would still see the old separators.
  table->setNeedsLayout();
  EXPECT_EQ(separators(), 0);
}

TEST_F(TableViewTest, ReloadAsksAgainAndRowChangesRecordTheirAnimation) {
  rows->sections = {NumberedTitles(3)};
  auto table = MakeTable(TableViewStyle::kPlain);
  table->layoutIfNeeded();
  rows->sections[0][1] = "changed";
  // Changing the data does not touch the cells on screen; the reload is what makes the table ask
  // for the title again.
  table->reloadRowsAtIndexPaths({{0, 1}}, TableViewRowAnimation::kFade);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "changed");
  EXPECT_EQ(table->lastRowAnimation(), TableViewRowAnimation::kFade);
  rows->sections[0].push_back("new");
  table->reloadData();
  EXPECT_EQ(table->visibleCells().size(), 4u);
  // Three cells for the first layout and one for the added row. Both reloads have to reuse cells,
  // or the count would be higher.
  EXPECT_EQ(rows->cellsMade, 4);
}

TEST(TableViewCellTest, StylesAccessoriesAndSelection) {
  struct Case {
    TableViewCellStyle style;
    bool detail;
  };
  for (const Case& c : {Case{TableViewCellStyle::kDefault, false}, Case{TableViewCellStyle::kSubtitle, true},
                        Case{TableViewCellStyle::kValue1, true}, Case{TableViewCellStyle::kValue2, true}}) {
    TableViewCell cell(c.style, "id");
    EXPECT_EQ(cell.detailTextLabel() != nullptr, c.detail);
    EXPECT_TRUE(cell.contentView()->clipsToBounds());
  }
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::kSubtitle, "id");
  cell->setFrame(MakeRect(0, 0, 320, 60));
  cell->setAccessoryType(TableViewCellAccessoryType::kDisclosureIndicator);
  cell->layoutSubviews();
  double withIndicator = cell->contentView()->frame().size.width;
  // The content gives up more than the accessory's own width, so that some space is left beside
  // it.
  EXPECT_LT(withIndicator, 320 - TableViewCell::kAccessoryWidth);
  auto custom = std::make_shared<View>(MakeRect(0, 0, 40, 30));
  cell->setAccessoryView(custom);
  cell->layoutSubviews();
  // A custom view keeps its 40 by 30 size, takes the indicator's place at the right margin, and is
  // centred vertically: (60 - 30) / 2 = 15.
  EXPECT_EQ(custom->frame(), MakeRect(320 - TableViewCell::kAccessoryMargin - 40, 15, 40, 30));
  EXPECT_LT(cell->textLabel()->frame().origin.y, cell->detailTextLabel()->frame().origin.y);

  struct Selection {
    TableViewCellSelectionStyle style;
    bool shown;
  };
  for (const Selection& s : {Selection{TableViewCellSelectionStyle::kBlue, true}, Selection{TableViewCellSelectionStyle::kNone, false}}) {
    cell->selectionStyle = s.style;
    // Highlighted without animation, so the background's hidden state can be read straight away.
    cell->setHighlighted(true, false);
    // The selection background is the cell's first subview.
    EXPECT_EQ(!cell->subviews().front()->isHidden(), s.shown);
    cell->setHighlighted(false, false);
    EXPECT_TRUE(cell->subviews().front()->isHidden());
  }
}

}  // namespace
}  // namespace platform::ui
