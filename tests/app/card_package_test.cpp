// The card package screen driven by taps, typing and alert buttons: the
// group column and its edits, the sections in both modes, search and
// filter, the sort menu, row pictures, the detail and the camera button.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/data/db_operation.h"
#include "app/local/card_package_table_view_cell.h"
#include "app/local/card_package_view_controller.h"
#include "app/local/card_detail_view_controller.h"
#include "app/local/recognize_result_view_controller.h"
#include "kit/global_resource.h"
#include "kit/recognize4ios.h"
#include "platform/foundation/image_codec.h"
#include "platform/ui/action_sheet.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/progress_hud.h"
#include "tests/app/app_launch_fixture.h"

namespace apptest {
namespace {

namespace ui = platform::ui;

// Cards added before Launch are in the first list. Cards added later are stored but not shown
// until the screen reads the database again, by a search or on return from a detail; several tests
// rely on this.
class CardPackageTest : public AppLaunchTest {
 protected:
  // The camera screen maker and the shared resource are global and would otherwise carry over into
  // the next test. They are cleared before the base class takes the app down.
  void TearDown() override {
    kit::Recognize4IOS::setCameraScreenMaker(nullptr);
    kit::globalResource::resetShareInstance();
    AppLaunchTest::TearDown();
  }
  // The package is the bottom screen of the centre stack, so this finds it even while a detail or
  // camera screen lies on top.
  std::shared_ptr<app::CardPackageViewController> Package() {
    return std::dynamic_pointer_cast<app::CardPackageViewController>(Centre()->viewControllers()[0]);
  }
  // Adds a card row; a picture when `picName` is given.
  static void AddCard(const std::string& name, const std::string& day, std::int64_t gid = 0,
                      const std::string& picName = "", const std::string& title = "经理",
                      const std::string& company = "星河科技") {
    app::DBCard card;
    card.name = name;
    card.title = title;
    card.company = company;
    // An empty day leaves create_time unset instead of storing an empty text; such a card gets no
    // day section.
    if (!day.empty()) card.create_time = day;
    card.gid = gid;
    // Only the name is stored, without extension or file. The file itself comes from WritePicture,
    // so a card can name a picture that does not exist.
    if (!picName.empty()) card.pic_name = picName;
    app::DBOperation().InsertCard(card);
  }
  // Writes an 80 by 48 picture of one even colour under the name a card's pic_name refers to, with
  // ".jpg" added. The folder is created first because this can run before Launch.
  static void WritePicture(const std::string& picName) {
    auto pixels = platform::PixelBuffer::Make(80, 48, platform::PixelFormat::kRGBA8);
    std::fill(pixels.pixels.begin(), pixels.pixels.end(), 200);
    auto image = platform::Image::Make(std::move(pixels));
    std::filesystem::create_directories(platform::DocumentsDirectory());
    ASSERT_TRUE(platform::WriteFileBytes(platform::DocumentsDirectory() / (picName + ".jpg"),
                                         platform::EncodeJpeg(image.get(), 0.8)));
  }
  // Reads the groups from the database, whereas ColumnTitles reads the buttons on screen. Tests
  // compare both, because an edit has to reach each of them.
  static std::vector<std::string> StoredGroups() {
    std::vector<std::string> names;
    for (const auto& g : app::DBOperation().QueryGroup()) names.push_back(g.name.value_or(""));
    return names;
  }
  // Titles come in the order of the subviews, which is the order the tests expect in the column.
  // Subviews that are not buttons are passed over.
  std::vector<std::string> ColumnTitles() {
    std::vector<std::string> titles;
    for (const auto& view : Package()->scrollView->subviews()) {
      if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) titles.push_back(button->currentTitle());
    }
    return titles;
  }
  // The names shown, section by section.
  std::vector<std::vector<std::string>> Shown() {
    auto package = Package();
    std::vector<std::vector<std::string>> out;
    // The order comes from sortedKeys and the cards from cardListShow. at() throws when a key has
    // no section, so the two getting out of step fails the test.
    for (const std::string& key : package->sortedKeys) {
      std::vector<std::string> names;
      for (const auto& card : package->cardListShow.at(key)) names.push_back(card.name.value_or(""));
      out.push_back(names);
    }
    return out;
  }
  // Types `text` into the visible alert's input and taps "确定".
  void AnswerNameAlert(const std::string& title, const std::string& text) {
    // The title tells the add alert from the rename alert, which are answered the same way. The
    // checks run before typing, so a wrong popup is reported before anything is entered.
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::PopupView::visiblePopup());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, title);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "取消");
    ASSERT_TRUE(ui::TypeText(text));
    Tap("确定");
  }
  void AddGroup(const std::string& name) {
    Tap("新建");
    AnswerNameAlert("添加分组", name);
  }
  void HoldGroupButton(const std::string& title) {
    // The search is by shown title, so a name longer than six characters has to be given in its
    // shortened form. With several matches the first one is held.
    auto found = ui::FindViewsByTitle(title);
    ASSERT_FALSE(found.empty()) << title;
    const platform::Rect b = found.front()->bounds();
    // The middle is worked out in the button's own coordinates and then converted, since the press
    // does not take a point relative to the button. Holding for one second makes it a long press
    // and not a tap.
    ASSERT_TRUE(ui::LongPressAt(found.front()->convertPointTo({platform::RectMidX(b), platform::RectMidY(b)}, nullptr),
                                1.0));
    Settle();
  }
  // The text of the visible notice, "" when none shows.
  std::string Notice() {
    auto hud = ui::ProgressHUD::HUDForView(Package()->view());
    return hud ? hud->labelText() : "";
  }
};

TEST_F(CardPackageTest, FreshHome) {
  Launch();
  auto package = Package();
  EXPECT_EQ(package->tableView->numberOfSections(), 0);
  EXPECT_EQ(ColumnTitles(), (std::vector<std::string>{"全部", "未分组", "新建"}));
  // The height grows by 50 for each button on top of 80: three buttons give 80 + 3 * 50 = 230, and
  // the tests below expect 280 for four and 330 for five.
  EXPECT_EQ(package->scrollView->contentSize().height, 230);
  // 1 is the day order and 0 the name order, as the sort menu test shows.
  EXPECT_EQ(package->sortType, 1);
}

TEST_F(CardPackageTest, NewGroupAddsARowAndAButtonBeforeNew) {
  Launch();
  AddGroup("客户");
  EXPECT_EQ(StoredGroups(), (std::vector<std::string>{"客户"}));
  EXPECT_EQ(ColumnTitles(), (std::vector<std::string>{"全部", "未分组", "客户", "新建"}));
  EXPECT_EQ(Package()->scrollView->contentSize().height, 280);
  // This group is added last because afterwards two buttons carry the title 新建, and a tap by title
  // could no longer tell them apart.
  AddGroup("新建");  // only stored names are compared
  EXPECT_EQ(ColumnTitles(), (std::vector<std::string>{"全部", "未分组", "客户", "新建", "新建"}));
  EXPECT_EQ(Package()->scrollView->contentSize().height, 330);
}

TEST_F(CardPackageTest, BlankAndTakenNamesAreRefusedWithANotice) {
  Launch();
  AddGroup("客户");
  struct Case {
    const char* typed;
    const char* notice;
  };
  // The second case is spaces around a tab: a name of nothing but white space counts as empty and
  // gets the same notice.
  const Case kCases[] = {{"", "分组名称不能为空"}, {" \t ", "分组名称不能为空"}, {"客户", "分组已经存在"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    Tap("新建");
    AnswerNameAlert("添加分组", c.typed);
    // Settle() let 1 s pass: the notice showed and is going; look right after the answer instead.
    EXPECT_EQ(StoredGroups(), (std::vector<std::string>{"客户"}));
    // The four are 全部, 未分组, 客户 and 新建, so a refused name added no button.
    EXPECT_EQ(ColumnTitles().size(), 4u);
  }
  Tap("新建");
  // Types and taps directly instead of through AnswerNameAlert, so that the notice is read before
  // time moves on.
  ASSERT_TRUE(ui::TypeText("客户"));
  ASSERT_TRUE(ui::TapTitle("确定"));
  EXPECT_EQ(Notice(), "分组已经存在");
  platform::MainLoop::main().advance(2);
  EXPECT_EQ(Notice(), "");  // a timed notice
}

TEST_F(CardPackageTest, HoldingAGroupOffersDeleteEditCancel) {
  Launch();
  AddGroup("客户");
  HoldGroupButton("客户");
  auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(ui::PopupView::visiblePopup());
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->numberOfButtons(), 3);
  EXPECT_EQ(sheet->buttonTitleAtIndex(0), "删除分组");
  EXPECT_EQ(sheet->buttonTitleAtIndex(1), "编辑分组");
  EXPECT_EQ(sheet->buttonTitleAtIndex(2), "取消操作");
  // The sheet's views may include some that are not buttons; only buttons have a title colour to
  // compare.
  for (const auto& view : sheet->buttonViews()) {
    if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) {
      EXPECT_EQ(button->currentTitleColor(), platform::BlackColor());
    }
  }
  Tap("取消操作");
  EXPECT_FALSE(ui::PopupView::visiblePopup());
  EXPECT_EQ(StoredGroups(), (std::vector<std::string>{"客户"}));
  // "全部" is not a stored group: holding it offers nothing.
  HoldGroupButton("全部");
  EXPECT_FALSE(ui::PopupView::visiblePopup());
}

TEST_F(CardPackageTest, RenameAndDeleteWorkForAnyGroupId) {
  // A group whose id is past the rename tags' offset.
  {
    app::DBOperation db;
    // The row is written straight into the table because the add alert offers no way to choose an
    // id. The file is opened without the create flag, so it must already exist, which is why the
    // DBOperation comes first. The block closes both before the card is added and the app starts.
    SQLite::Database file(db.getPath("Card"), SQLite::OPEN_READWRITE);
    file.exec("INSERT INTO t_group (id, name) VALUES (30001, '大客户')");
  }
  AddCard("王伟", "2015-02-28", 30001);
  Launch();
  EXPECT_EQ(ColumnTitles(), (std::vector<std::string>{"全部", "未分组", "大客户", "新建"}));

  HoldGroupButton("大客户");
  Tap("编辑分组");
  AnswerNameAlert("编辑分组", "大客户");  // its own name is taken
  EXPECT_EQ(StoredGroups(), (std::vector<std::string>{"大客户"}));
  HoldGroupButton("大客户");
  Tap("编辑分组");
  // The new name has exactly six characters, so the button shows it uncut and HoldGroupButton can
  // find it by the full name.
  AnswerNameAlert("编辑分组", "重要客户名单");
  EXPECT_EQ(StoredGroups(), (std::vector<std::string>{"重要客户名单"}));
  EXPECT_EQ(ColumnTitles(), (std::vector<std::string>{"全部", "未分组", "重要客户名单", "新建"}));

  HoldGroupButton("重要客户名单");
  Tap("删除分组");
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::PopupView::visiblePopup());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "删除操作");
  EXPECT_EQ(alert->message, "确定删除");
  // Cancelling must leave the group stored, so the whole way through hold, sheet and alert is
  // taken a second time to delete it.
  Tap("取消");
  EXPECT_EQ(StoredGroups().size(), 1u);
  HoldGroupButton("重要客户名单");
  Tap("删除分组");
  Tap("确定");
  EXPECT_TRUE(StoredGroups().empty());
  EXPECT_EQ(ColumnTitles(), (std::vector<std::string>{"全部", "未分组", "新建"}));
  EXPECT_EQ(Package()->scrollView->contentSize().height, 280);  // as loaded: a delete does not shrink it
  EXPECT_EQ(app::DBOperation().getCardList().at(0).gid, 30001);  // the card keeps its group id
}

TEST_F(CardPackageTest, DaySectionsEarliestFirst) {
  // The cards go in out of date order to show that sections are sorted by day while cards within a
  // day keep the order they were added: 张三 before Li. 无日期 is stored but appears in no section.
  AddCard("Zoe", "2015-03-02");
  AddCard("张三", "2015-02-28");
  AddCard("无日期", "");
  AddCard("Li", "2015-02-28");
  Launch();
  EXPECT_EQ(Package()->sortedKeys, (std::vector<std::string>{"2015-02-28", "2015-03-02"}));
  EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"张三", "Li"}, {"Zoe"}}));
  EXPECT_EQ(Package()->tableView->numberOfSections(), 2);
}

TEST_F(CardPackageTest, SortMenuSwitchesToNameSections) {
  AddCard("Zoe", "2015-03-02");
  AddCard("张三", "2015-02-28");
  AddCard("A张", "2015-02-28");
  AddCard("", "2015-02-28");
  AddCard("zack", "2015-02-28");
  Launch();
  // The button has no text to look for, so it is found by the name of its image.
  Tap("icon_sort.png");
  EXPECT_TRUE(Package()->isPopup);
  ASSERT_EQ(ui::FindViewsByTitle("按姓名排序").size(), 1u);
  Tap("按姓名排序");
  EXPECT_FALSE(Package()->isPopup);
  EXPECT_EQ(Package()->sortType, 0);
  EXPECT_EQ(Package()->sortedKeys, (std::vector<std::string>{"#", "Z", "z"}));
  // "A张" and the empty name share "#", and 张三 joins zack under "z", while Zoe stays alone under
  // "Z" because case is kept in the key.
  EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"A张", ""}, {"Zoe"}, {"张三", "zack"}}));
  Tap("icon_sort.png");
  Tap("按时间排序");
  EXPECT_EQ(Package()->sortType, 1);
  EXPECT_EQ(Package()->sortedKeys, (std::vector<std::string>{"2015-02-28", "2015-03-02"}));
  // The sort button closes an open menu.
  Tap("icon_sort.png");
  Tap("icon_sort.png");
  EXPECT_FALSE(Package()->isPopup);
  EXPECT_TRUE(ui::FindViewsByTitle("按姓名排序").empty());
}

TEST_F(CardPackageTest, GroupButtonFiltersASearchResult) {
  Launch();
  AddGroup("客户");
  // The id is given by the database when the group is added, so it is read back for use in the
  // cards.
  const std::int64_t group = app::DBOperation().QueryGroup().at(0).Id.value();
  // These cards are added after Launch, so the screen has not read them; that is what lets the
  // check after typing expect an empty list.
  AddCard("Li Lei", "2015-01-01", group);
  AddCard("Li Na", "2015-01-02");
  AddCard("Wang", "2015-01-01", group);
  ASSERT_TRUE(ui::TapTitle("请输入姓名或公司名称"));
  Settle();
  EXPECT_TRUE(Package()->bar->showsCancelButton());
  EXPECT_EQ(Package()->bar->cancelButtonTitle(), "取消");
  ASSERT_TRUE(ui::TypeText("Li"));
  Settle();
  EXPECT_TRUE(Shown().empty());  // typing alone changes nothing
  // Return is what starts the search. Wang is in the group but does not match "Li" and so stays
  // out of every list below, and the two matches have different days and form two sections.
  ASSERT_TRUE(ui::PressKey(ui::Key::kReturn));
  Settle();
  EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"Li Lei"}, {"Li Na"}}));
  EXPECT_FALSE(Package()->bar->showsCancelButton());
  // Li Na has no group, so her day is left without cards and the whole section goes, not just the
  // row.
  Tap("客户");
  EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"Li Lei"}}));
  Tap("未分组");
  EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"Li Lei"}, {"Li Na"}}));
  // 全部 brings back the whole search result and not the whole package: Wang is still absent.
  Tap("全部");
  EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"Li Lei"}, {"Li Na"}}));
}

TEST_F(CardPackageTest, LongGroupNamesShowSixCharacters) {
  Launch();
  AddGroup("一二三四五六七");
  EXPECT_EQ(StoredGroups(), (std::vector<std::string>{"一二三四五六七"}));
  // Index 2 is the first place after the two fixed buttons. Only the button title is cut to six
  // characters; the check above shows all seven stored.
  EXPECT_EQ(ColumnTitles().at(2), "一二三四五六");
}

TEST_F(CardPackageTest, RowsShowTheCardAndItsPictureWhenThereIsOne) {
  // The file name equals the first card's picture name. The second card's name differs in its last
  // digit and has no file, so its row must show no image at all.
  WritePicture("1419926400000");
  AddCard("王伟", "2015-01-01", 0, "1419926400000", "总经理", "星河科技");
  AddCard("李娜", "2015-01-01", 0, "1419926400001");  // no file
  Launch();
  auto table = Package()->tableView;
  // Both cards have the same day and therefore lie in one section, in the order they were added.
  auto first = std::dynamic_pointer_cast<app::CardPackageTableViewCell>(table->cellForRowAtIndexPath({0, 0}));
  auto second = std::dynamic_pointer_cast<app::CardPackageTableViewCell>(table->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->nameLabel.lock()->text(), "王伟");
  EXPECT_EQ(first->titleLabel.lock()->text(), "总经理");
  EXPECT_EQ(first->companyLabel.lock()->text(), "星河科技");
  ASSERT_TRUE(first->cardImageView.lock()->image());
  // 80 is the pixel width used in WritePicture, which shows that the stored file was loaded and
  // not some other image.
  EXPECT_EQ(first->cardImageView.lock()->image()->size().width, 80);
  EXPECT_FALSE(second->cardImageView.lock()->image());
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).size.height, 80);
}

TEST_F(CardPackageTest, ChosenCardOpensItsDetailAndTheListReloadsOnReturn) {
  AddCard("王伟", "2015-01-01");
  Launch();
  // The id is given by the database on insert, so it is read back to check that the detail was
  // opened for this very card.
  const std::int64_t id = app::DBOperation().getCardList().at(0).Id.value();
  Tap("王伟");
  ASSERT_EQ(Centre()->viewControllers().size(), 2u);
  auto detail = std::dynamic_pointer_cast<app::CardDetailViewController>(Centre()->viewControllers()[1]);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->cardId(), id);
  EXPECT_EQ(detail->frame(), ui::MainScreenBounds());
  // Added while the detail covers the list. Its later day makes a second section after the return,
  // which appears only if the list is read again.
  AddCard("李娜", "2015-01-02");
  Tap("return_back_normal");
  ASSERT_EQ(Centre()->viewControllers().size(), 1u);
  EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"王伟"}, {"李娜"}}));
}

TEST_F(CardPackageTest, CameraButtonStartsTheKitWithANewResultScreen) {
  auto camera = std::make_shared<ui::ViewController>();
  // The maker has to be set before the button is tapped. It returns the same object each time, so
  // the pointer comparison below proves that the screen on the stack is the one made here.
  kit::Recognize4IOS::setCameraScreenMaker([camera] { return camera; });
  Launch();
  auto package = Package();
  Tap("photo.png");
  // The shared resource is read after the tap, since the tap is what fills in both controllers: a
  // result screen, and the package itself as the one to go back to.
  auto resource = kit::globalResource::shareInstance();
  EXPECT_TRUE(std::dynamic_pointer_cast<app::RecognizeResultViewController>(resource->showResultController()));
  EXPECT_EQ(resource->backController(), package);
  ASSERT_EQ(Centre()->viewControllers().size(), 2u);
  EXPECT_EQ(Centre()->viewControllers()[1], camera);
  EXPECT_EQ(package->firstAppear, 100);
}

}  // namespace
}  // namespace apptest
