// The manual add-card screen driven by typing and taps: the ten rows and
// their keyboards, the save's checks in order, added rows, repeated saves,
// rows that scroll away, and a failed write.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/data/db_operation.h"
#include "app/local/card_add_view_controller.h"
#include "platform/foundation/date_time.h"
#include "tests/app/app_screen_fixture.h"

namespace apptest {
namespace {

class CardAddTest : public AppScreenTest {
 protected:
  void SetUp() override {
    AppScreenTest::SetUp();
    platform::SetFixedNow(1735560000);  // 2024-12-30 12:00 UTC
  }
  void TearDown() override {
    platform::SetFixedNow(std::nullopt);
    AppScreenTest::TearDown();
  }
  void Open() {
    screen = std::make_shared<app::CardAddViewController>();
    Show(screen);
  }
  std::shared_ptr<ui::TextField> Field(int row) {
    screen->tableView->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::kNone, false);
    ui::LayoutVisibleScreens();
    auto cell = std::dynamic_pointer_cast<app::ManualAddCardTableViewCell>(
        screen->tableView->cellForRowAtIndexPath({0, row}));
    return cell ? cell->valueTextField.lock() : nullptr;
  }
  // Types into row `row` (its text replaced) and leaves the field focused.
  void Enter(int row, const std::string& text) {
    auto field = Field(row);
    ASSERT_TRUE(field) << row;
    ASSERT_TRUE(TapView(*field));
    field->setText("");
    ASSERT_TRUE(ui::TypeText(text));
  }
  // Saves; the alert's message ("" when none), the alert closed.
  std::string Save() {
    Tap("save.png");
    auto alert = ShownAlert();
    if (!alert) return "";
    EXPECT_EQ(alert->title, "提示");
    EXPECT_EQ(AlertButtons(*alert), (std::vector<std::string>{"OK"}));
    std::string message = alert->message;
    TapAlertButton("OK");
    return message;
  }
  // "添加属性" (the keyboard put away first: it covers the bottom bar), then
  // the list's row of `label`.
  void AddRow(const std::string& label) {
    ui::EndEditing(screen->view().get(), true);
    Settle();
    ASSERT_TRUE(Tap("添加属性"));
    ASSERT_TRUE(screen->picker && screen->picker->popover->isShowing());
    EXPECT_EQ(screen->picker->popover->title(), "请选择新属性");
    const auto& attrs = screen->attrs;
    const int row = static_cast<int>(std::find(attrs.begin(), attrs.end(), label) - attrs.begin());
    auto list = screen->picker->popover->listView();
    list->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::kNone, false);
    ui::LayoutVisibleScreens();
    auto cell = list->cellForRowAtIndexPath({0, row});
    ASSERT_TRUE(cell) << label;
    ASSERT_TRUE(TapView(*cell));
  }
  std::vector<app::DBCard> Stored() {
    std::vector<app::DBCard> cards;
    for (const auto& item : app::DBOperation().getCardList()) cards.push_back(*app::DBOperation().getCardInfoById(*item.Id));
    return cards;
  }
  std::shared_ptr<app::CardAddViewController> screen;
};

TEST_F(CardAddTest, TenRowsWithTheirKeyboards) {
  Open();
  EXPECT_EQ(screen->titles, (std::vector<std::string>{"姓名", "职称", "公司", "邮编", "传真", "手机", "固话", "邮箱",
                                                      "地址", "备注"}));
  const ui::KeyboardType numbers = ui::KeyboardType::kNumbersAndPunctuation, text = ui::KeyboardType::kDefault;
  const ui::KeyboardType expected[] = {text, text, text, numbers, numbers, numbers, numbers, text, text, text};
  for (int row = 0; row < 10; ++row) {
    auto field = Field(row);
    ASSERT_TRUE(field) << row;
    EXPECT_EQ(field->keyboardType, expected[row]) << row;
  }
}

TEST_F(CardAddTest, ChecksInOrderThenSaves) {
  Open();
  EXPECT_EQ(Save(), "姓名不能为空");
  Enter(0, "王伟");
  EXPECT_EQ(Save(), "公司名称不能为空");  // the value typed just before saving counts
  Enter(2, "星河科技");
  EXPECT_EQ(Save(), "手机号码不能为空");
  Enter(5, "13800138000");
  Enter(7, "wang@");
  EXPECT_EQ(Save(), "邮件格式不正确");
  Enter(7, "");
  EXPECT_EQ(Save(), "邮件格式不正确");  // typed, then erased
  Enter(7, "wang@example.com");
  EXPECT_EQ(Save(), "保存新名片成功");
  const auto cards = Stored();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].name, "王伟");
  EXPECT_EQ(cards[0].mail, "wang@example.com");
  EXPECT_EQ(cards[0].create_time, "2024-12-30");
  EXPECT_FALSE(cards[0].pic_name);
  EXPECT_EQ(cards[0].gid.value_or(0), 0);
  EXPECT_EQ(Save(), "此名片已存在！");  // the unchanged screen again
  EXPECT_EQ(Field(0)->text(), "王伟");  // rows stay filled
}

TEST_F(CardAddTest, AddedRowsJoinTheFixedOnesOncePerSave) {
  Open();
  Enter(0, "王伟");
  Enter(2, "星河科技");
  Enter(5, "a");
  AddRow("手机");
  AddRow("邮编");  // never entered: leaves post_code alone
  AddRow("姓名");
  Enter(10, "b");
  Enter(12, "伟哥");
  ASSERT_EQ(screen->titles.size(), 13u);
  EXPECT_EQ(Save(), "保存新名片成功");
  auto cards = Stored();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].mobile, "a|b");
  EXPECT_EQ(cards[0].name, "王伟|伟哥");
  EXPECT_FALSE(cards[0].post_code);
  EXPECT_EQ(screen->card.mobile, "a");  // the screen's card keeps the fixed rows only
  EXPECT_EQ(Save(), "此名片已存在！");   // no "a|b|b" the second time
  EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(CardAddTest, ANameOnlyInAnAddedRowIsMissing) {
  Open();
  Enter(2, "星河科技");
  Enter(5, "13800138000");
  AddRow("姓名");
  Enter(10, "王伟");
  EXPECT_EQ(Save(), "姓名不能为空");
}

TEST_F(CardAddTest, ValuesComeBackWhenRowsScrollOutAndBack) {
  Open();
  AddRow("备注");
  AddRow("地址");
  Enter(11, "later row");  // leaving the first one in any order
  Enter(10, "earlier row");
  Enter(9, "note");
  Enter(1, "经理");
  Enter(1, "总经理");  // edited twice
  ui::EndEditing(screen->view().get(), true);
  screen->tableView->setContentOffset({0, 400}, false);
  ui::LayoutVisibleScreens();
  EXPECT_EQ(Field(11)->text(), "later row");
  EXPECT_EQ(Field(10)->text(), "earlier row");
  EXPECT_EQ(Field(1)->text(), "总经理");
  EXPECT_EQ(Field(9)->text(), "note");
}

TEST_F(CardAddTest, GroupChoiceAndNoGroups) {
  Open();
  ASSERT_TRUE(Tap("选择分组"));
  ASSERT_TRUE(ShownAlert());  // before anything is typed: the bar is not covered
  EXPECT_EQ(ShownAlert()->message, "您目前没有自定义分组");
  TapAlertButton("OK");
  app::DBOperation().InsertGroup("客户");
  Open();
  ASSERT_TRUE(Tap("选择分组"));
  ASSERT_TRUE(Tap("客户"));  // the list's only row
  EXPECT_EQ(screen->btnGroup->currentTitle(), "客户");
  Enter(0, "王伟");
  Enter(2, "星河");
  Enter(5, "1");
  EXPECT_EQ(Save(), "保存新名片成功");
  EXPECT_EQ(Stored().at(0).gid, 1);
}

TEST_F(CardAddTest, AFailedWriteIsReported) {
  Open();
  Enter(0, "王伟");
  Enter(2, "星河");
  Enter(5, "1");
  std::ofstream(platform::DocumentsDirectory() / "Card", std::ios::trunc) << "not a database";
  EXPECT_EQ(Save(), "名片保存失败");
}

}  // namespace
}  // namespace apptest
