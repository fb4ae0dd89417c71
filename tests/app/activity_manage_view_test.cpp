// The activity list of a card against the fake card service: its request,
// its rows, which replies replace them, and the row that opens the editor.
#include "app/service/activity_manage_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/image_named.h"
#include "tests/app/activity_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;

// `count` activities numbered from 1: type "拜访N", time "2015-03-0N 09:00:00".
std::string ItemsReply(int count) {
  // Ids start at 31, so item 2 has Id 32. The day is padded to two digits: 2 gives 2015-03-02 and
  // 12 gives 2015-03-12.
  nlohmann::json items = nlohmann::json::array();
  for (int i = 1; i <= count; ++i) {
    items.push_back({{"Id", 30 + i},
                     {"Activitytype", 3},
                     {"ActivitypeName", "拜访" + std::to_string(i)},
                     {"Activitytime", "2015-03-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " 09:00:00"},
                     {"Content", "第" + std::to_string(i) + "次"},
                     {"Cardid", 12}});
  }
  return platform::DumpJson({{"Items", items}, {"TotalItemCount", count}});
}

// Adds loading and row access to the shared fixture. ShowHost must run first, since it creates the
// list these helpers use.
class ActivityManageViewTest : public apptest::ActivityTest {
 protected:
  // Asks for card 12's activities and waits for the answer.
  void Load() {
    // Counted before the call, so the wait is for this load's request and not an earlier one. The
    // reply must be set before Load, as the fake looks it up when the request arrives.
    size_t before = fake.requestCount();
    list->configSourceDataWithCardId("12");
    ASSERT_TRUE(AwaitRequests(before + 1));
  }
  int Rows() { return list->contentTableView->numberOfRowsInSection(0); }
  ui::TableViewCellRef Cell(int row) { return list->contentTableView->cellForRowAtIndexPath({0, row}); }
};

TEST_F(ActivityManageViewTest, AsksForTheFirstTenOfTheCardAndShowsEachAsARow) {
  ShowHost();
  Answer("GetContactByCard", ItemsReply(2));
  Load();
  // A copy, so the lookups below may use []; a missing field reads as empty text and fails its
  // comparison.
  std::map<std::string, std::string> request = Request(0);
  EXPECT_EQ(request["method"], "GetContactByCard");
  EXPECT_EQ(request["cardId"], "12");
  EXPECT_EQ(request["pageNumber"], "1");
  EXPECT_EQ(request["pageSize"], "10");

  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(list->contentTableView->frame(), list->bounds());
  EXPECT_EQ(list->contentTableView->rectForRowAtIndexPath({0, 1}).size.height, 50);
  // Row 1 is the second item, hence the 2 in its title and in its date.
  ui::TableViewCellRef cell = Cell(1);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "ActivityManageCellIdentifier");
  EXPECT_EQ(cell->textLabel()->text(), "拜访2");
  ASSERT_TRUE(cell->detailTextLabel());
  EXPECT_EQ(cell->detailTextLabel()->text(), "2015-03-02 09:00:00");
  EXPECT_EQ(cell->imageView()->image(), platform::ImageNamed("my_menu"));
}

// Every case starts from two rows, and no reply that replaces them leaves exactly two. A count of
// 2 therefore means the reply was ignored, while 12, 0 or 1 means it was used.
TEST_F(ActivityManageViewTest, OnlyAListOfItemsReplacesTheRows) {
  struct Case {
    const char* name;
    std::string reply;  // after a reply of two activities
    bool fails;
    int rows;
  };
  // Twelve items exceed the page size of ten that the list asks for, yet all are expected as rows.
  // In the mixed array only one of the four elements is an object, so one row remains.
  const std::vector<Case> cases = {
      {"twelve items, all shown", ItemsReply(12), false, 12},
      {"an empty list", R"({"Items":[]})", false, 0},
      {"no Items", R"({"Code":0,"Info":"ok","Result":1})", false, 2},
      {"Items not a list", R"({"Items":5})", false, 2},
      {"Items null", R"({"Items":null})", false, 2},
      {"elements that are not objects left out", R"({"Items":[7,{"ActivitypeName":"会议"},null,"x"]})", false, 1},
      {"a list at the top", R"([{"ActivitypeName":"会议"}])", false, 2},
      {"JSON null", "null", false, 2},
      {"not JSON", "<html>", false, 2},
      {"a failed request", "", true, 2},
  };
  ShowHost();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also overwrites the failure or odd reply left by the case before, as the table keeps one
    // entry per method.
    Answer("GetContactByCard", ItemsReply(2));
    Load();
    ASSERT_EQ(Rows(), 2);
    // A failing request still reaches the fake and is counted, so Load can wait for it like the
    // others.
    if (c.fails) Fail("GetContactByCard");
    else Answer("GetContactByCard", c.reply);
    Load();
    EXPECT_EQ(Rows(), c.rows);
  }
}

// Row 0 has explicit nulls, row 1 lacks the fields altogether, and row 2 has a number as its name,
// which is shown as the text 7.
TEST_F(ActivityManageViewTest, MissingOrNullNamesAndTimesShowAsEmptyText) {
  ShowHost();
  Answer("GetContactByCard",
         R"({"Items":[{"Id":31,"ActivitypeName":null,"Activitytime":null},{"Id":32},{"Id":33,"ActivitypeName":7}]})");
  Load();
  ASSERT_EQ(Rows(), 3);
  for (int row : {0, 1}) {
    EXPECT_EQ(Cell(row)->textLabel()->text(), "") << row;
    EXPECT_EQ(Cell(row)->detailTextLabel()->text(), "") << row;
  }
  EXPECT_EQ(Cell(2)->textLabel()->text(), "7");
}

TEST_F(ActivityManageViewTest, ARowOpensTheEditorInChangeModeForThatActivity) {
  ShowHost();
  Answer("GetContactByCard",
         R"({"Items":[{"Id":31,"Activitytype":3,"ActivitypeName":"电话拜访","Activitytime":"2015-03-01 09:00:00",)"
         R"("Content":"谈了报价","Cardid":12},)"
         R"({"Id":"32","ActivitypeName":null,"Content":null,"Cardid":12}]})");
  Load();
  ASSERT_TRUE(TapView(*Cell(0)));
  auto top = TopEditor();
  // Stops here if another screen is on top, because everything below dereferences the editor.
  ASSERT_TRUE(top);
  EXPECT_EQ(top->nibName(), "CreateActivityViewController");
  EXPECT_TRUE(top->isChangeMode());
  EXPECT_EQ(top->navigationItem().titleView()->displayedText(), "修改活动");
  EXPECT_EQ(top->currentActivityTypeLabel.lock()->text(), "电话拜访");
  EXPECT_EQ(top->contentTextView.lock()->text(), "谈了报价");
  // The editor's outlets are weak pointers, so each is locked before use.
  auto update = top->updataButton.lock();
  EXPECT_FALSE(update->isHidden());
  EXPECT_TRUE(update->isEnabled());
  EXPECT_EQ(update->currentTitle(), "提交更新");
  // Changing an activity offers the update button alone: the send and cancel buttons must be both
  // hidden and disabled.
  for (const auto& weak : {top->sendActivityButton, top->cancelButton}) {
    EXPECT_TRUE(weak.lock()->isHidden());
    EXPECT_FALSE(weak.lock()->isEnabled());
  }
  EXPECT_FALSE(top->optionButton.lock()->isEnabled());
  EXPECT_TRUE(top->iconImageView.lock()->isHidden());
  auto right = top->navigationItem().rightBarButtonItems();
  // The count is asserted first because the delete button is read from index 1.
  ASSERT_EQ(right.size(), 2u);
  EXPECT_EQ(right[1]->customView->frame().size, (platform::Size{35, 30}));
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Button>(right[1]->customView)->currentImage(),
            platform::ImageNamed("card_info_delete"));

  // The row is not deselected; back on the host, the second row (an Id as
  // text, nulls) opens with empty texts.
  EXPECT_EQ(list->contentTableView->indexPathForSelectedRow(), (ui::IndexPath{0, 0}));
  // The host must be back on screen and settled before its second row can be tapped.
  nav->popViewControllerAnimated(false);
  Settle();
  ASSERT_TRUE(TapView(*Cell(1)));
  top = TopEditor();
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->isChangeMode());
  // The second activity has a null name and content. Empty texts here also show that nothing of
  // the first activity carried over.
  EXPECT_EQ(top->currentActivityTypeLabel.lock()->text(), "");
  EXPECT_EQ(top->contentTextView.lock()->text(), "");
}

}  // namespace
}  // namespace app
