/*
 * Tests a table footer that asks for more rows when the list is pulled past its end or the footer
 * is tapped. The fixture attaches one to a 20-row table and counts how often the loader's method
 * runs. A load puts the footer in its loading state, where further pulls are ignored until
 * endLoading is called; once told there is no more data, it stays complete.
 */
#include "platform/ui/load_more_footer.h"

#include <gtest/gtest.h>

#include "platform/ui/touch_input.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

struct Rows : TableViewDataSource {
  int count = 20;
  int tableViewNumberOfRowsInSection(TableView&, int) override { return count; }
  TableViewCellRef tableViewCellForRowAtIndexPath(TableView& t, const IndexPath& ip) override {
    auto cell = t.dequeueReusableCell("c");
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::kDefault, "c");
    cell->textLabel()->setText("row " + std::to_string(ip.row));
    return cell;
  }
};

struct Loader {
  int loads = 0;
  void loadMoreData() { ++loads; }
};

class LoadMoreFooterTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    table = std::make_shared<TableView>(MakeRect(0, 0, 320, 400));
    rows = std::make_shared<Rows>();
    table->dataSource = rows;
    window->addSubview(table);
    loader = std::make_shared<Loader>();
    footer = LoadMoreFooter::AttachTo(table, loader, &Loader::loadMoreData);
    table->layoutIfNeeded();
  }
  // Scrolls to the end, then drags the list up by `pull` points.
  void PullAtTheEnd(double pull = 150) {
    // Starting exactly at the end means that the whole drag counts as pulling past it.
    table->setContentOffset(table->maximumContentOffset());
    DragFrom({160, 300}, {160, 300 - pull});
  }
  std::shared_ptr<TableView> table;
  std::shared_ptr<Rows> rows;
  std::shared_ptr<Loader> loader;
  std::shared_ptr<LoadMoreFooter> footer;
};

TEST_F(LoadMoreFooterTest, PullingPastTheEndLoadsAtOnceAndEndingReturnsToIdle) {
  EXPECT_EQ(LoadMoreFooter::FooterOf(*table), footer);
  EXPECT_EQ(footer->stateText(), "上拉加载更多");
  // Twenty rows of 44 points make 880. With the footer added and the visible 400 taken off, the
  // list can scroll 480 points plus the footer's height.
  EXPECT_EQ(table->maximumContentOffset().y, 20 * 44 + LoadMoreFooter::kHeight - 400);
  // From the top, this drag reaches about 150 of those 480 points, so it is ordinary scrolling and
  // must not load.
  DragFrom({160, 300}, {160, 150});  // in the middle of the list
  EXPECT_EQ(loader->loads, 0);
  PullAtTheEnd();
  // No time was advanced: a pull runs the action at once, unlike beginLoading, which waits a
  // second.
  EXPECT_EQ(loader->loads, 1);
  EXPECT_EQ(footer->state(), LoadMoreState::kLoading);
  EXPECT_EQ(footer->stateText(), "正在加载...");
  PullAtTheEnd();  // already loading
  TapTitle("正在加载...");
  EXPECT_EQ(loader->loads, 1);
  footer->endLoading();
  EXPECT_EQ(footer->stateText(), "上拉加载更多");
  PullAtTheEnd();
  EXPECT_EQ(loader->loads, 2);
}

TEST_F(LoadMoreFooterTest, NoMoreDataIsFinal) {
  footer->noticeNoMoreData();
  EXPECT_EQ(footer->stateText(), "没有更多数据了");
  PullAtTheEnd();
  ASSERT_TRUE(TapTitle("没有更多数据了"));
  // endLoading turns a loading footer idle, but it must not bring a complete one back.
  footer->endLoading();
  EXPECT_EQ(footer->state(), LoadMoreState::kComplete);
  EXPECT_EQ(loader->loads, 0);
}

TEST_F(LoadMoreFooterTest, AShortListLoadsOnATapOrAPull) {
  // Three rows fill 132 of the 400 points, so the footer is in view and can be tapped without
  // scrolling.
  rows->count = 3;
  table->reloadData();
  table->layoutIfNeeded();
  ASSERT_TRUE(TapTitle("上拉加载更多"));
  EXPECT_EQ(loader->loads, 1);
  footer->endLoading();
  DragFrom({160, 300}, {160, 200});
  EXPECT_EQ(loader->loads, 2);
}

TEST_F(LoadMoreFooterTest, BeginLoadingRunsTheActionOneSecondLaterAndOnlyOnce) {
  footer->beginLoading();
  EXPECT_EQ(footer->state(), LoadMoreState::kLoading);
  Advance(0.5);
  // The second call must neither restart the wait nor add another. At 0.99 seconds nothing has
  // run, at 1 second the first call's action runs, and the two seconds after that would expose a
  // second one.
  footer->beginLoading();
  Advance(0.49);
  EXPECT_EQ(loader->loads, 0);
  Advance(0.01);
  EXPECT_EQ(loader->loads, 1);
  Advance(2);
  EXPECT_EQ(loader->loads, 1);
}

TEST_F(LoadMoreFooterTest, AttachingAgainReplacesTheFooterAndAGoneTargetIsSkipped) {
  int calls = 0;
  auto second = LoadMoreFooter::AttachTo(table, [&] { ++calls; });
  EXPECT_EQ(table->tableFooterView(), second);
  PullAtTheEnd();
  EXPECT_EQ(calls, 1);
  // The fixture still holds the old footer, so it stays idle because it was detached and not
  // because it was destroyed.
  EXPECT_EQ(footer->state(), LoadMoreState::kIdle);  // the old one no longer listens
  EXPECT_EQ(loader->loads, 0);

  auto third = LoadMoreFooter::AttachTo(table, loader, &Loader::loadMoreData);
  third->beginLoading();
  // This drops the test's last reference to the loader within the second before its action is due,
  // so the footer must not rely on the target still being there.
  loader.reset();
  Advance(1);  // the target is gone: nothing runs
  footer.reset();
  second.reset();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform::ui
