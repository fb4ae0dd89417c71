/*
 * Tests a popover that shows a titled list in a window of its own and reports a choice or a
 * cancel. One object serves as both data source and delegate and writes each report to a text log,
 * so the order and number of calls are checked by comparing strings. Showing and hiding fade over
 * time, so tests advance the clock by the fade's length before looking at the final state.
 */
#include "platform/ui/list_popover.h"

#include <gtest/gtest.h>

#include "platform/ui/touch_input.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

// Three groups, rows 60 high; records what the popover reports and whether
// it was still showing then.
struct Groups : ListPopoverDataSource, ListPopoverDelegate {
  std::vector<std::string> names{"同事", "客户", "朋友"};
  std::string log;
  int listPopoverNumberOfRowsInSection(ListPopover&, int) override { return static_cast<int>(names.size()); }
  TableViewCellRef listPopoverCellForIndexPath(ListPopover& popover, const IndexPath& ip) override {
    auto cell = popover.listView()->dequeueReusableCell("cell");
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::kDefault, "cell");
    // A reused cell may still carry another row's text, so the text is set whether the cell is new
    // or not.
    cell->textLabel()->setText(names[ip.row]);
    return cell;
  }
  double listPopoverHeightForRowAtIndexPath(ListPopover&, const IndexPath&) override { return 60; }
  // The log says whether the popover was still up at the moment of the call. An expected "select:2
  // " without "(showing)" proves that hiding begins before the report.
  void listPopoverDidSelectIndexPath(ListPopover& p, const IndexPath& ip) override {
    log += "select:" + std::to_string(ip.row) + (p.isShowing() ? "(showing) " : " ");
  }
  void listPopoverCancel(ListPopover& p) override { log += p.isShowing() ? "cancel(showing) " : "cancel "; }
};

class ListPopoverTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // (568 - 272) / 2 gives 148, which centres the panel on a 568-point-high screen. Across, it
    // covers 10 to 290.
    popover = std::make_shared<ListPopover>(MakeRect(10, (568 - 272) / 2, 280, 272));
    popover->setTitle("请选择分组");
    groups = std::make_shared<Groups>();
    popover->dataSource = groups;
    popover->delegate = groups;
  }
  void TearDown() override {
    // A popover still up has its own window, so it is closed without a fade before the UI is torn
    // down. The pointer is null after the test that drops it.
    if (popover) popover->dismiss(false);
    UiTest::TearDown();
  }
  std::shared_ptr<ListPopover> popover;
  std::shared_ptr<Groups> groups;
};

TEST_F(ListPopoverTest, ShowsItsTitleAndRowsOverADimmedScreen) {
  popover->show();
  ASSERT_TRUE(popover->popoverWindow());
  EXPECT_EQ(KeyWindow(), popover->popoverWindow());
  EXPECT_EQ(FindViewsByTitle("请选择分组").size(), 1u);
  ASSERT_EQ(popover->listView()->visibleCells().size(), 3u);
  // Row 1 starts one row height down, at 60, measured inside the list, so the title above does not
  // shift it.
  EXPECT_EQ(popover->listView()->rectForRowAtIndexPath({0, 1}), MakeRect(0, 60, 280, 60));
  EXPECT_EQ(FindViewsByTitle("客户").size(), 1u);
}

TEST_F(ListPopoverTest, AChoiceHidesThePopoverThenReportsTheRow) {
  popover->show();
  Advance(kListPopoverFadeSeconds);
  ASSERT_TRUE(TapTitle("朋友"));
  EXPECT_EQ(groups->log, "select:2 ");
  Advance(kListPopoverFadeSeconds);
  EXPECT_EQ(popover->popoverWindow(), nullptr);
  EXPECT_EQ(KeyWindow(), window);
  EXPECT_TRUE(FindViewsByTitle("朋友").empty());
  popover->show();  // again, with the rows read afresh
  // The name is added while the popover is already up, and the next show must ask for the row
  // count again to reach four.
  groups->names.push_back("家人");
  popover->dismiss(false);
  popover->show();
  EXPECT_EQ(popover->listView()->visibleCells().size(), 4u);
  EXPECT_EQ(groups->log, "select:2 ");
}

TEST_F(ListPopoverTest, ATapOutsideThePanelCancels) {
  popover->show();
  // This point is right of the panel's edge at 290 and above its top at 148.
  ASSERT_TRUE(TapAt({300, 20}));
  EXPECT_EQ(groups->log, "cancel ");
  TapAt({300, 20});  // during the fade the dimmed screen no longer answers
  Advance(kListPopoverFadeSeconds);
  EXPECT_EQ(groups->log, "cancel ");
  EXPECT_FALSE(popover->isShowing());
}

TEST_F(ListPopoverTest, APopoverDroppedWhileShowingIsNotLeakedOnceDismissed) {
  std::weak_ptr<ListPopover> weak = popover;
  popover->show();
  popover->dismiss(true);
  // The test's own reference goes in mid-fade. Whatever keeps the popover alive for the animation
  // has to let go when the fade ends.
  popover.reset();
  Advance(kListPopoverFadeSeconds);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace platform::ui
