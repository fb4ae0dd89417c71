// The server card field table: labels beside the values of both tables.
#include "app/service/web_card_detail_view_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/local/recognize_result_view_controller.h"
#include "tests/app/app_screen_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;
using Strings = std::vector<std::string>;

class WebCardDetailTest : public apptest::AppScreenTest {
 protected:
  // The data is assigned before the screen is shown, so the tables already find it when they load.
  std::shared_ptr<WebCardDetailViewController> ShowWith(Strings main, Strings add) {
    auto screen = std::make_shared<WebCardDetailViewController>();
    screen->mainData = std::move(main);
    screen->addData = std::move(add);
    Show(screen);
    return screen;
  }
  // "title=value" of each row of `table`.
  template <class Cell>
  static Strings Rows(ui::TableView& table) {
    Strings rows;
    // Asks the data source for its cells directly, so rows scrolled out of the table's 200 points
    // are included too.
    auto& source = *table.dataSource.lock();
    for (int r = 0; r < source.tableViewNumberOfRowsInSection(table, 0); ++r) {
      auto cell = std::dynamic_pointer_cast<Cell>(source.tableViewCellForRowAtIndexPath(table, {0, r}));
      // A cell of another type becomes "?", which shows up as a readable mismatch instead of a
      // null dereference.
      rows.push_back(cell ? cell->titleLabel.lock()->text() + "=" + cell->contentLabel.lock()->text() : "?");
    }
    return rows;
  }
};

TEST_F(WebCardDetailTest, LabelsStandBesideTheValues) {
  // Ten values meet nine labels: the tenth row is still shown, with an empty title, as "=多余".
  auto screen = ShowWith({"王伟", "公司", "经理", "138", "010", "011", "w@x.cn", "北京", "注", "多余"},
                         {"客户", "IT", "北京"});
  EXPECT_EQ(Rows<RecognitionResultTableViewCell>(*screen->mainTableView),
            (Strings{"姓名=王伟", "公司=公司", "职称=经理", "手机=138", "固话=010", "传真=011", "邮件=w@x.cn",
                     "地址=北京", "备注=注", "=多余"}));
  EXPECT_EQ(Rows<GroupItemTableView>(*screen->addTableView), (Strings{"分组=客户", "行业=IT", "地区=北京"}));
  // The main table covers 64 to 264, and the second one starts there and takes the remaining 304
  // of the 568 points.
  EXPECT_EQ(screen->mainTableView->frame(), platform::MakeRect(0, 64, 320, 200));
  EXPECT_EQ(screen->addTableView->frame(), platform::MakeRect(0, 264, 320, 568 - 264));
}

TEST_F(WebCardDetailTest, UnsetDataGivesEmptyTables) {
  // Empty lists are set here, and both tables must then report no rows at all.
  auto screen = ShowWith({}, {});
  EXPECT_EQ(screen->mainTableView->numberOfRowsInSection(0), 0);
  EXPECT_EQ(screen->addTableView->numberOfRowsInSection(0), 0);
}

TEST_F(WebCardDetailTest, GroupRowLabelsFollowTheScreenWidth) {
  auto cell = GroupItemTableView::Make(ui::TableViewCellStyle::kDefault, "cell");
  // The title spans 10 to 60 and the content starts at 60; its width of 250 ends at 310, leaving a
  // margin of 10 on a screen 320 wide.
  EXPECT_EQ(cell->titleLabel.lock()->frame(), platform::MakeRect(10, 20, 50, 30));
  EXPECT_EQ(cell->contentLabel.lock()->frame(), platform::MakeRect(60, 20, 250, 30));
}

}  // namespace
}  // namespace app
