// The local card detail driven by taps: its rows, editing through "编辑名片",
// the one-field editor, the group picker, swipe to delete and "更新名片",
// checked in the stored row; "删除名片" deletes at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/data/db_operation.h"
#include "app/local/card_detail_cell.h"
#include "app/local/card_detail_view_controller.h"
#include "app/service/card_package_editing_view_controller.h"
#include "platform/foundation/image_codec.h"
#include "platform/ui/list_popover.h"
#include "tests/app/app_screen_fixture.h"

namespace apptest {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

class CardDetailTest : public AppScreenTest {
 protected:
  // Stores `card` and opens its detail over a root screen.
  void Open(app::DBCard card) {
    // Takes the last listed row as the card just inserted. Tests that call this several times in
    // one home, such as EditedValuesSaveAsTheyStand, depend on the newest card being listed last.
    app::DBOperation db;
    db.InsertCard(card);
    cardId = db.getCardList().back().Id.value();
    // The plain root lies under the detail, so there is a screen to return to when the detail is
    // popped after a delete.
    Show(std::make_shared<ui::ViewController>());
    detail = std::make_shared<app::CardDetailViewController>(ui::MainScreenBounds(), cardId);
    nav->pushViewController(detail, true);
    Settle();
  }
  std::shared_ptr<app::CardPackageDetailView> View() { return detail->cardDetailView; }
  // Pairs keys with values by index, so the two lists must stay equally long. The group is not
  // among them and is added at the end, which is why tests read it with back().
  Rows Shown() {
    Rows rows;
    for (size_t i = 0; i < View()->keys.size(); ++i) rows.emplace_back(View()->keys[i], View()->values[i]);
    rows.emplace_back("分组", View()->groupName);
    return rows;
  }
  // Reads the row afresh from the database, not from the screen. value() throws when the row is
  // gone, so the delete test asks the database itself.
  app::DBCard Stored() { return app::DBOperation().getCardInfoById(cardId).value(); }
  void Menu(const std::string& item) {
    ASSERT_TRUE(Tap("icon_sort"));
    ASSERT_TRUE(Tap(item)) << item;
  }
  // Section 0 holds the card's fields and section 1 the group in its row 0. The scroll comes first
  // so that the row is in view when its cell is fetched and tapped.
  std::shared_ptr<ui::TableViewCell> Cell(int section, int row) {
    View()->theTableView->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::kNone, false);
    return View()->theTableView->cellForRowAtIndexPath({section, row});
  }
  void TapRow(int section, int row) {
    auto cell = Cell(section, row);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(TapView(*cell));
  }
  // Opens field row `row` in the editor, sets `value` and saves.
  void EditRow(int row, const std::string& value) {
    TapRow(0, row);
    auto editor = std::dynamic_pointer_cast<app::CardPackageEditingViewController>(nav->topViewController());
    ASSERT_TRUE(editor);
    // Sets the text directly, so no keyboard is involved and an empty value can be given as easily
    // as any other.
    editor->targetView->textField.lock()->setText(value);
    ASSERT_TRUE(Tap("save"));
  }

  std::int64_t cardId = 0;
  std::shared_ptr<app::CardDetailViewController> detail;
};

// The picture name is set but no file is written, so a test that needs the image must create it.
// gid stays unset, which shows as "未分组".
app::DBCard Card(const std::string& mobile) {
  app::DBCard card;
  card.name = "王伟";
  card.mobile = mobile;
  card.company = "星河科技";
  card.create_time = "2024-12-30";
  card.pic_name = "1735516800000";
  return card;
}

// A stored value is split at "|" into one row per part and joined again on save, so "a|b" must
// survive an editing round without changes.
TEST_F(CardDetailTest, TwoMobilesShowTwoRowsAndSaveJoinsThemAgain) {
  Open(Card("a|b"));
  EXPECT_EQ(Shown(), (Rows{{"姓名", "王伟"}, {"手机", "a"}, {"手机", "b"}, {"公司", "星河科技"}, {"分组", "未分组"}}));
  Menu("编辑名片");
  EXPECT_TRUE(detail->isEdittingCard);
  ASSERT_TRUE(Tap("更新名片"));
  EXPECT_EQ(Stored().mobile, "a|b");
  EXPECT_FALSE(detail->isEdittingCard);
  EXPECT_FALSE(View()->isEdittingCard);

  // Clearing the second value in the editor removes its row; saving keeps one.
  Menu("编辑名片");
  // Row 2 is the second mobile: 0 is the name, 1 is "a", 2 is "b".
  TapRow(0, 2);
  ASSERT_TRUE(Tap("card_field_delete"));
  EXPECT_EQ(nav->topViewController(), detail);  // the detail's clear callback popped the editor
  EXPECT_EQ(Shown(), (Rows{{"姓名", "王伟"}, {"手机", "a"}, {"公司", "星河科技"}, {"分组", "未分组"}}));
  EXPECT_EQ(Stored().mobile, "a|b");  // nothing written until "更新名片"
  ASSERT_TRUE(Tap("更新名片"));
  EXPECT_EQ(Stored().mobile, "a");
}

// Follows one edited mobile through split, edit and join. With "a|b" and row 1 emptied, the parts
// "a" and "" join to "a|"; with row 0 emptied, the leading separator goes and "b" is left. "|x"
// shows two mobile rows, an empty one and "x", so editing its row 1 to "y" saves "y".
TEST_F(CardDetailTest, EditedValuesSaveAsTheyStand) {
  struct Case {
    const char* mobile;
    int row;  // the 手机 row edited (from 0)
    const char* value;
    const char* saved;
  };
  const Case kCases[] = {
      {"a|b", 0, "", "b"},     // an empty first value drops out
      {"a|b", 1, "", "a|"},    // an empty last value leaves a trailing "|"
      {"a|b", 0, "c", "c|b"},
      {"|x", 1, "y", "y"},     // an empty start is dropped on save
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.mobile) + " row " + std::to_string(c.row));
    Open(Card(c.mobile));
    Menu("编辑名片");
    // The name takes row 0, so mobile number c.row sits at table row 1 + c.row.
    EditRow(1 + c.row, c.value);
    EXPECT_EQ(nav->topViewController(), detail);
    ASSERT_TRUE(Tap("更新名片"));
    EXPECT_EQ(Stored().mobile, c.saved);
    // Takes the old stack out of the window and resets popups, transitions and keyboard before the
    // next case opens its own. The cards stored so far remain in the database.
    window->setRootViewController(nullptr);
    Clear();
  }
}

// A save without edits still rewrites the row: the shown fields keep their values and the mail
// loses its leading "|". sur_name and post_name come back empty, while pic_name and create_time
// are left as they were.
TEST_F(CardDetailTest, SavingWithoutEditsRewritesTheShownColumns) {
  app::DBCard card = Card("13800138000");
  card.post_code = "100000";
  card.date = "2024-12-30";
  card.birthday = "1990-01-01";
  card.sur_name = "伟";
  card.post_name = "王";
  card.mail = "|wang@example.com";
  Open(card);
  Menu("编辑名片");
  ASSERT_TRUE(Tap("更新名片"));
  const app::DBCard stored = Stored();
  EXPECT_EQ(stored.post_code, "100000");
  EXPECT_EQ(stored.date, "2024-12-30");
  EXPECT_EQ(stored.birthday, "1990-01-01");
  EXPECT_EQ(stored.mail, "wang@example.com");
  EXPECT_EQ(stored.sur_name.value_or(""), "");
  EXPECT_EQ(stored.post_name.value_or(""), "");
  EXPECT_EQ(stored.pic_name, "1735516800000");
  EXPECT_EQ(stored.create_time, "2024-12-30");
}

TEST_F(CardDetailTest, GroupPickerAndDeletedGroups) {
  {
    // The inner scope ends this database object before Open makes its own. In a fresh home the
    // groups get the ids 1 and 2 in order of insertion.
    app::DBOperation db;
    db.InsertGroup("客户");
    db.InsertGroup("同事");
  }
  app::DBCard card = Card("a");
  card.gid = 99;  // a group deleted meanwhile
  Open(card);
  EXPECT_EQ(Shown().back(), (std::pair<std::string, std::string>{"分组", "未分组"}));
  Menu("编辑名片");
  TapRow(1, 0);
  // groupPicker may still be null if the tap opened nothing; the check turns that into a failed
  // assertion instead of a crash.
  auto popover = View()->groupPicker ? View()->groupPicker->popover : nullptr;
  ASSERT_TRUE(popover && popover->isShowing());
  EXPECT_EQ(popover->title(), "请选择分组");
  ASSERT_TRUE(Tap("同事"));
  EXPECT_EQ(Shown().back(), (std::pair<std::string, std::string>{"分组", "同事"}));
  ASSERT_TRUE(Tap("更新名片"));
  // "同事" was inserted second, hence 2; the unknown 99 has been replaced.
  EXPECT_EQ(Stored().gid, 2);
}

// With no groups at all, the group row gives an alert in place of the picker. Saving then turns
// the unmatched 7 into 0, the value for no group.
TEST_F(CardDetailTest, DeletedGroupSavesAsNoGroupAndNoGroupsGiveAHint) {
  app::DBCard card = Card("a");
  card.gid = 7;
  Open(card);
  Menu("编辑名片");
  TapRow(1, 0);
  auto alert = ShownAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "提示");
  EXPECT_EQ(alert->message, "您目前没有自定义分组");
  EXPECT_EQ(AlertButtons(*alert), (std::vector<std::string>{"OK"}));
  ASSERT_TRUE(TapAlertButton("OK"));
  ASSERT_TRUE(Tap("更新名片"));
  EXPECT_EQ(Stored().gid, 0);
}

TEST_F(CardDetailTest, OutsideEditingRowsDoNothingAndPhonesShowTheCallImage) {
  app::DBCard card = Card("13800138000");
  card.job_tel = "010-12345678";
  Open(card);
  // Goes through whatever rows the card produces and expects the call image exactly on the mobile
  // and landline rows, so a new field in the card needs no change here.
  for (int row = 0; row < static_cast<int>(View()->keys.size()); ++row) {
    auto cell = Cell(0, row);
    const std::string& key = View()->keys[static_cast<size_t>(row)];
    const bool phone = key == "手机" || key == "固话";
    EXPECT_EQ(cell->accessoryView() != nullptr, phone) << key;
    if (phone) {
      EXPECT_EQ(cell->accessoryView()->frame().size, platform::MakeSize(22.5, 22.5));
    }
  }
  EXPECT_FALSE(Cell(1, 0)->accessoryView());
  // Taps a phone row and the group row, the two that react in other states; neither an editor nor
  // an alert may appear outside editing.
  TapRow(0, 1);
  TapRow(1, 0);
  EXPECT_EQ(nav->topViewController(), detail);
  EXPECT_FALSE(ShownAlert());
  Menu("编辑名片");
  // Editing swaps the accessories: the rows get an arrow and the phone row loses its call image.
  EXPECT_EQ(Cell(0, 0)->accessoryType(), ui::TableViewCellAccessoryType::kDisclosureIndicator);
  EXPECT_FALSE(Cell(0, 1)->accessoryView());
}

TEST_F(CardDetailTest, SwipeToDeleteWritesAtOnce) {
  Open(Card("a|b"));
  auto cell = Cell(0, 1);
  // A null target converts to window coordinates, which the drag needs. The swipe runs leftwards
  // at 22 points down, half of a 44-point row: for a row from x = 0 to 320 it goes from 300 to 40.
  const platform::Rect r = cell->convertRectTo(cell->bounds(), nullptr);
  ASSERT_TRUE(ui::DragFrom({r.origin.x + r.size.width - 20, r.origin.y + 22}, {r.origin.x + 40, r.origin.y + 22}));
  Settle();
  ASSERT_TRUE(Tap(ui::TableViewCell::DeleteButtonTitle()));
  // Editing was never switched on and "更新名片" never tapped, so the delete button alone must have
  // written this.
  EXPECT_EQ(Stored().mobile, "b");
  EXPECT_EQ(Shown(), (Rows{{"姓名", "王伟"}, {"手机", "b"}, {"公司", "星河科技"}, {"分组", "未分组"}}));
}

TEST_F(CardDetailTest, DeleteCardReturnsAtOnceAndKeepsThePicture) {
  // Nothing has opened the database in this home yet, so the folder is made here before the
  // picture is written.
  std::filesystem::create_directories(platform::DocumentsDirectory());
  const auto picture = platform::DocumentsDirectory() / "1735516800000.jpg";
  // The pixels do not matter, just that the file decodes to an image. Its name matches the
  // pic_name from Card(), and it must exist before Open so that the detail can load it.
  auto pixels = platform::PixelBuffer::Make(40, 24, platform::PixelFormat::kRGBA8);
  auto image = platform::Image::Make(std::move(pixels));
  ASSERT_TRUE(platform::WriteFileBytes(picture, platform::EncodeJpeg(image.get(), 0.8)));
  Open(Card("a"));
  EXPECT_TRUE(View()->cardImageView->image());
  Menu("删除名片");
  EXPECT_FALSE(ShownAlert());
  // Only the plain root from Open is left, so the detail popped itself without asking first.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_FALSE(app::DBOperation().getCardInfoById(cardId));
  EXPECT_TRUE(std::filesystem::exists(picture));
}

// Builds the detail by hand because Open would store a card first. Without a row there are no
// fields and only the group line remains; saving must not create a card.
TEST_F(CardDetailTest, AnIdWithoutARowShowsAnEmptyCard) {
  Show(std::make_shared<ui::ViewController>());
  detail = std::make_shared<app::CardDetailViewController>(ui::MainScreenBounds(), 12345);
  nav->pushViewController(detail, true);
  Settle();
  EXPECT_EQ(Shown(), (Rows{{"分组", "未分组"}}));
  EXPECT_FALSE(View()->cardImageView->image());
  Menu("编辑名片");
  ASSERT_TRUE(Tap("更新名片"));
  EXPECT_TRUE(app::DBOperation().getCardList().empty());
}

// A plain TEST, as the cell needs no window, home or database.
TEST(CardDetailCellTest, EnterpriseTypeShowsAsType) {
  auto cell = std::make_shared<app::CardDetailCell>("id", 320);
  cell->setupTitle("企业类型", "软件");
  EXPECT_EQ(cell->titleLabel->text(), "类型");
  // For a width of 320 the content starts at 80 and ends at 290, leaving 30 points on the right.
  EXPECT_EQ(cell->contentLabel->frame(), platform::MakeRect(80, 0, 210, 44));
  // Another title in between shows that the shortened one is worked out again on reuse and not
  // left over from the first call.
  cell->setupTitle("手机", "1");
  cell->setupTitle("企业类型", "硬件");  // reused
  EXPECT_EQ(cell->titleLabel->text(), "类型");
  EXPECT_EQ(cell->contentLabel->text(), "硬件");
  EXPECT_EQ(cell->contentLabel->numberOfLines(), 2);
}

}  // namespace
}  // namespace apptest
