// The recognition result screen from a hand-made recognizeDict: its rows,
// "添加属性" through the option picker, editing and clearing rows, the group
// picker, and every outcome of the save, checked in t_card and Documents.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <fstream>

#include "app/data/db_operation.h"
#include "app/local/card_package_view_controller.h"
#include "app/local/custom_option_view.h"
#include "app/local/recognize_result_view_controller.h"
#include "app/service/card_package_editing_view_controller.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/image_codec.h"
#include "platform/ui/progress_hud.h"
#include "tests/app/app_screen_fixture.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Runs the screen as a user would: a test builds a dict of (code, text) pairs, Open pushes the
// screen and hands the dict over, and taps find their targets by title. Results are read back from
// the screen's keys and values, the alert on show, the card database and the .jpg files in
// Documents. Time stands still at one second, so stored values can be compared exactly: 1735560000
// s gives the date 2024-12-30 and, in milliseconds, the picture name 1735560000000. A test that
// saves more than once must therefore reckon with the same picture name coming up again.
constexpr double kDec30Noon2024 = 1735560000;  // 2024-12-30 12:00 UTC

// A code may occur more than once: {6, a}, {6, b} inserts two items and ends up as two mobile
// rows. The image is present by default, because the save tests also count and measure the picture
// it produces.
kit::recognizeDictRef Dict(const std::vector<std::pair<int, std::string>>& fields, bool withImage = true) {
  auto dict = std::make_shared<kit::recognizeDict>();
  for (const auto& [code, text] : fields) dict->insertRecognizedItem(code, text, std::nullopt);
  if (withImage) {
    // 960 by 576 divided by 2.4 is 400 by 240, the size the saved JPEG is checked for, so the
    // reduction keeps the proportions.
    auto pixels = platform::PixelBuffer::Make(960, 576, platform::PixelFormat::kRGBA8);
    std::fill(pixels.pixels.begin(), pixels.pixels.end(), 180);
    dict->setCardImage(platform::Image::Make(std::move(pixels)));
  }
  dict->setUpsideDown(false);
  return dict;
}

class RecognizeResultTest : public AppScreenTest {
 protected:
  void SetUp() override {
    AppScreenTest::SetUp();
    // The clock is pinned before a test opens its screen, since both the create date and the
    // picture name are taken from the current time.
    platform::SetFixedNow(kDec30Noon2024);
  }
  void TearDown() override {
    // The pinned time is kept outside the fixture object, so it has to be given up here or it
    // would carry over into later tests of the same process.
    platform::SetFixedNow(std::nullopt);
    AppScreenTest::TearDown();
  }
  // The plain root below the screen lets a test tell a finished save, which pops back to root,
  // from a refused one, which leaves screen on top. A second call replaces both members, so
  // pointers taken from the earlier screen no longer describe what is shown.
  void Open(const kit::recognizeDictRef& dict) {
    root = std::make_shared<ui::ViewController>();
    Show(root);
    screen = std::make_shared<app::RecognizeResultViewController>();
    nav->pushViewController(screen, true);
    screen->setRecognizedData(dict);  // as the kit does, before the view loads
    Settle();
  }
  // Pairs the two parallel arrays by index, which needs values to be at least as long as keys. The
  // group row is not part of them, so five fields give five pairs here but six rows in the table.
  Rows Shown() {
    Rows rows;
    for (size_t i = 0; i < screen->keys.size(); ++i) rows.emplace_back(screen->keys[i], screen->values[i]);
    return rows;
  }
  // Goes from the button to the option picker, then to the alert that asks for the value. An
  // ASSERT that fails in here returns from this helper but not from the calling test, whose next
  // steps still run.
  void AddProperty(const std::string& label, const std::string& value) {
    ASSERT_TRUE(Tap("添加属性"));
    ASSERT_TRUE(Tap(label));
    auto alert = ShownAlert();
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->title, "添加属性");
    ASSERT_EQ(alert->message, label);
    ASSERT_TRUE(ui::TypeText(value));
    ASSERT_TRUE(TapAlertButton("确定"));
  }
  // Takes the Ids from the list and reads each card again by Id, through DBOperation objects
  // separate from the screen's own db. The tests thus compare what was stored, not what the screen
  // holds in memory.
  std::vector<app::DBCard> StoredCards() {
    std::vector<app::DBCard> cards;
    for (const auto& item : app::DBOperation().getCardList()) cards.push_back(*app::DBOperation().getCardInfoById(*item.Id));
    return cards;
  }
  // Counts the .jpg files directly in Documents. The error_code form of is_directory makes a
  // directory that was never created count as 0 instead of throwing.
  static size_t Pictures() {
    std::error_code ec;
    if (!fs::is_directory(platform::DocumentsDirectory(), ec)) return 0;
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator(platform::DocumentsDirectory())) n += entry.path().extension() == ".jpg";
    return n;
  }

  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<app::RecognizeResultViewController> screen;
};

TEST_F(RecognizeResultTest, RowsByAscendingCodeWithTheGroupRowLast) {
  // The items go in with codes 10, 0, 6, 6, 9 and must come out as 0, 6, 6, 9, 10. The two items
  // of code 6 keep the order in which they were inserted.
  Open(Dict({{10, "星河科技"}, {0, "王伟"}, {6, "13800138000"}, {6, "13912345678"}, {9, "经理"}}));
  EXPECT_EQ(Shown(), (Rows{{"姓名", "王伟"}, {"手机", "13800138000"}, {"手机", "13912345678"}, {"职称", "经理"},
                           {"公司", "星河科技"}}));
  EXPECT_EQ(screen->strName, "王伟");
  EXPECT_EQ(screen->strCompany, "星河科技");
  ASSERT_TRUE(screen->tableView);
  // Five field rows plus the group row, which is why index 5 below is the taller one.
  EXPECT_EQ(screen->tableView->numberOfRowsInSection(0), 6);
  EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({0, 0}).size.height, 38);
  EXPECT_EQ(screen->tableView->rectForRowAtIndexPath({0, 5}).size.height, 60);
  EXPECT_EQ(ui::FindViewsByTitle("未分组").size(), 1u);
  EXPECT_EQ(ui::FindViewsByTitle("识别结果").size(), 1u);
}

TEST_F(RecognizeResultTest, SavesTheCardAndItsPicture) {
  {
    // The group exists before the screen opens, so the picker has something to offer. It is the
    // first one inserted, and the saved card is expected to carry its id, 1. The block ends the
    // life of this db object before the screen starts.
    app::DBOperation db;
    db.InsertGroup("客户");
  }
  Open(Dict({{0, "王伟"}, {6, "13800138000"}, {6, "13912345678"}}));
  // The dict has no company, and a save without one is refused, so this test also shows that added
  // rows count in the save's checks.
  AddProperty("公司", "星河科技");
  AddProperty("邮编", "100000");
  ASSERT_TRUE(Tap("未分组"));
  ASSERT_TRUE(Tap("客户"));
  ASSERT_TRUE(Tap("save.png"));
  EXPECT_FALSE(ShownAlert());
  EXPECT_EQ(nav->topViewController(), root);
  const auto cards = StoredCards();
  ASSERT_EQ(cards.size(), 1u);
  const app::DBCard& card = cards[0];
  // Rows with the same label are stored in one column, joined with "|" in row order.
  EXPECT_EQ(card.mobile, "13800138000|13912345678");
  EXPECT_EQ(card.company, "星河科技");
  EXPECT_EQ(card.post_code, "100000");
  EXPECT_EQ(card.gid, 1);
  EXPECT_EQ(card.create_time, "2024-12-30");
  // The name is the fixed time in milliseconds, 1735560000 * 1000, without the extension that the
  // file itself has.
  EXPECT_EQ(card.pic_name, "1735560000000");
  EXPECT_EQ(app::DBOperation().getCardListByShard().size(), 1u);  // is_shared 0
  int w = 0, h = 0;
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(platform::ReadFileBytes(platform::DocumentsDirectory() / "1735560000000.jpg", &jpeg));
  ASSERT_TRUE(platform::ReadImageHeader(jpeg.data(), jpeg.size(), &w, &h));
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 240);
}

TEST_F(RecognizeResultTest, EveryRefusalOfTheSave) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> fields;
    const char* title;
    const char* message;
    const char* button;
    // Whether one .jpg is left in Documents after the refusal. The format checks come before the
    // picture is written, the checks for a required field after it.
    bool pictureWritten;
  };
  // Each format case is otherwise a complete card, so just one check can fail. The last case lacks
  // all three required fields and is told about the name, which shows that the name is checked
  // first.
  const std::vector<Case> kCases = {
      {"landline", {{0, "王伟"}, {3, "12"}, {6, "13800138000"}, {10, "星河"}}, "提示", "固话格式不正确", "OK", false},
      {"mobile", {{0, "王伟"}, {6, "12345"}, {10, "星河"}}, "提示", "手机号码格式不正确", "OK", false},
      {"e-mail", {{0, "王伟"}, {6, "13800138000"}, {7, "wang@"}, {10, "星河"}}, "提示", "邮件格式不正确", "OK", false},
      {"no name", {{6, "13800138000"}, {10, "星河"}}, "警告", "缺少姓名属性,请填写完整", "确定", true},
      {"no company", {{0, "王伟"}, {6, "13800138000"}}, "警告", "缺少公司属性,请填写完整", "确定", true},
      {"no mobile", {{0, "王伟"}, {10, "星河"}}, "警告", "缺少手机属性,请填写完整", "确定", true},
      {"only the picture", {}, "警告", "缺少姓名属性,请填写完整", "确定", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // With the clock fixed, each case wants the same picture name. A file left by the case before
    // would push the next save to 1735560000001 and make the count 2 instead of 1.
    fs::remove_all(platform::DocumentsDirectory() / "1735560000000.jpg");
    Open(Dict(c.fields));
    const Rows before = Shown();
    ASSERT_TRUE(Tap("save.png"));
    auto alert = ShownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, c.title);
    EXPECT_EQ(alert->message, c.message);
    EXPECT_EQ(AlertButtons(*alert), (std::vector<std::string>{c.button}));
    EXPECT_TRUE(TapAlertButton(c.button));
    EXPECT_EQ(nav->topViewController(), screen);  // the rows stay for another try
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(StoredCards().empty());
    EXPECT_EQ(Pictures(), c.pictureWritten ? 1u : 0u);
    // Takes this case's screen off the window before the next Open shows a new one, so that taps
    // by title cannot land on the old rows.
    window->setRootViewController(nullptr);
    Clear();
  }
}

TEST_F(RecognizeResultTest, ADuplicateReturnsToTheRoot) {
  app::DBCard stored;
  stored.name = "王伟";
  // Stored in the joined form. The screen holds two separate mobile rows, so the duplicate is
  // found only if the rows are joined the same way before the comparison.
  stored.mobile = "13800138000|13912345678";
  stored.company = "星河科技";
  app::DBOperation().InsertCard(stored);
  Open(Dict({{0, "王伟"}, {6, "13800138000"}, {6, "13912345678"}, {10, "星河科技"}}));
  ASSERT_TRUE(Tap("save.png"));
  ASSERT_TRUE(ShownAlert());
  EXPECT_EQ(ShownAlert()->message, "此名片已存在！");
  ASSERT_TRUE(TapAlertButton("OK"));
  EXPECT_EQ(nav->topViewController(), root);
  EXPECT_EQ(StoredCards().size(), 1u);
  // The stored card was inserted without a picture file, so a count of 0 means that the duplicate
  // left none behind.
  EXPECT_EQ(Pictures(), 0u);
}

TEST_F(RecognizeResultTest, AFailedWriteSaysSoAndRemovesThePicture) {
  fs::create_directories(platform::DocumentsDirectory());
  Open(Dict({{0, "王伟"}, {6, "13800138000"}, {10, "星河科技"}}));
  // Uses the screen's own db once while the file is still good, so the damage below comes after
  // its first use and not before it.
  screen->db->getCardList();
  // Replaces the database file with plain text, which SQLite rejects as not being a database. The
  // temporary stream is closed at the end of the statement, so the text is on disk before the save
  // is tapped.
  std::ofstream(platform::DocumentsDirectory() / "Card", std::ios::trunc) << "not a database at all, just text";
  ASSERT_TRUE(Tap("save.png"));
  auto alert = ShownAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "提示");
  EXPECT_EQ(alert->message, "名片保存失败");
  EXPECT_EQ(AlertButtons(*alert), (std::vector<std::string>{"OK"}));
  ASSERT_TRUE(TapAlertButton("OK"));
  EXPECT_EQ(Pictures(), 0u);
  EXPECT_EQ(Shown().size(), 3u);
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(RecognizeResultTest, PictureNamesNeverOverwriteAnother) {
  // An ofstream does not create directories, so Documents has to exist before the file below can
  // be put there.
  fs::create_directories(platform::DocumentsDirectory());
  std::ofstream(platform::DocumentsDirectory() / "1735560000000.jpg") << "another card's picture";
  Open(Dict({{0, "王伟"}, {6, "13800138000"}, {10, "星河科技"}}));
  ASSERT_TRUE(Tap("save.png"));
  ASSERT_EQ(StoredCards().size(), 1u);
  // The name for the fixed time is taken, so the save moves on by one, from 1735560000000 to
  // 1735560000001. The check of the old file's text below shows that it was not written over.
  EXPECT_EQ(StoredCards()[0].pic_name, "1735560000001");
  std::ifstream other(platform::DocumentsDirectory() / "1735560000000.jpg");
  std::string text;
  std::getline(other, text);
  EXPECT_EQ(text, "another card's picture");
}

TEST_F(RecognizeResultTest, AddPropertyOffersTenLabelsAndRefusesBlankValues) {
  Open(Dict({{0, "王伟"}}));
  ASSERT_TRUE(Tap("添加属性"));
  // The picker's list: the ten labels, five rows showing (220 high), none checked.
  std::shared_ptr<app::OptionTableView> list;
  // Searches the key window's tree depth first. It is a std::function and not a plain auto lambda
  // because it has to call itself by name.
  std::function<void(const ui::ViewRef&)> find = [&](const ui::ViewRef& v) {
    if (auto l = std::dynamic_pointer_cast<app::OptionTableView>(v)) list = l;
    for (const auto& sub : v->subviews()) find(sub);
  };
  find(ui::KeyWindow());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->cellArr, (std::vector<std::string>{"姓名", "职称", "公司", "邮编", "传真", "手机", "固话", "邮件",
                                                     "地址", "备注"}));
  EXPECT_EQ(list->frame().size.height, 220);
  EXPECT_EQ(list->selectedIndex, -1);
  ASSERT_TRUE(Tap("职称"));
  ASSERT_TRUE(ShownAlert());
  ASSERT_TRUE(ui::TypeText("   "));
  ShownAlert()->tapButton(1);
  // The clock moves on by just 0.3 s, because the notice lasts one second and must still be up
  // when it is read.
  platform::MainLoop::main().advance(0.3);
  auto hud = ui::ProgressHUD::HUDForView(screen->view());
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->labelText(), "非法参数, 无法添加");
  Settle(2);
  EXPECT_FALSE(ui::ProgressHUD::HUDForView(screen->view()));  // a one-second notice
  EXPECT_EQ(Shown().size(), 1u);
  AddProperty("职称", " 经理 ");
  EXPECT_EQ(Shown(), (Rows{{"姓名", "王伟"}, {"职称", " 经理 "}}));  // spaces kept
}

TEST_F(RecognizeResultTest, RowsAreEditedAndClearedThroughTheEditor) {
  Open(Dict({{0, "王伟"}, {6, "13800138000"}, {10, "星河"}}));
  ASSERT_TRUE(Tap("13800138000"));
  auto editor = std::dynamic_pointer_cast<app::CardPackageEditingViewController>(nav->topViewController());
  ASSERT_TRUE(editor);
  // The editor holds its field through a weak pointer, which has to be locked to reach it.
  editor->targetView->textField.lock()->setText("13912345678");
  ASSERT_TRUE(Tap("save"));
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_EQ(Shown()[1], (std::pair<std::string, std::string>{"手机", "13912345678"}));
  ASSERT_TRUE(Tap("13912345678"));
  ASSERT_TRUE(Tap("card_field_delete"));
  EXPECT_EQ(nav->topViewController(), screen);
  // Clearing removes the row from the list instead of leaving it with an empty value, so the save
  // below finds no mobile at all.
  EXPECT_EQ(Shown(), (Rows{{"姓名", "王伟"}, {"公司", "星河"}}));
  ASSERT_TRUE(Tap("save.png"));
  EXPECT_EQ(ShownAlert()->message, "缺少手机属性,请填写完整");
}

TEST_F(RecognizeResultTest, NoGroupsGiveAHint) {
  Open(Dict({{0, "王伟"}}));
  // With no group in the database there is nothing to pick from, so an alert takes the place of
  // the picker.
  ASSERT_TRUE(Tap("未分组"));
  auto alert = ShownAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "提示");
  EXPECT_EQ(alert->message, "您目前没有自定义分组");
}

TEST_F(RecognizeResultTest, SavedFromTheAddScreenLeavesANewPackageAlone) {
  Open(Dict({{0, "王伟"}, {6, "13800138000"}, {10, "星河科技"}}));
  // A second stack, starting with a plain controller. Its count is 1 before and after the save, so
  // the type check below is what proves that its content was replaced.
  auto centre = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
  screen->setSource(1);
  screen->setNavigation(centre);
  ASSERT_TRUE(Tap("save.png"));
  ASSERT_EQ(centre->viewControllers().size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<app::CardPackageViewController>(centre->viewControllers()[0]));
  EXPECT_EQ(StoredCards().size(), 1u);
}

TEST_F(RecognizeResultTest, OptionPickerGeometryMarksAndDismissal) {
  struct Case {
    size_t entries;
    int selected;
    double listHeight;
    int checked;  // -1: none
  };
  // The list is 44 high per entry and stops growing at five: 3 entries give 132, while 5 and 7
  // both give 220. Index 9 lies past the end of 7 entries and marks nothing, just like -1.
  const Case kCases[] = {{3, 1, 132, 1}, {5, -1, 220, -1}, {7, 9, 220, -1}, {0, -1, 0, -1}};
  Show(std::make_shared<ui::ViewController>());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.entries);
    std::vector<std::string> texts;
    for (size_t i = 0; i < c.entries; ++i) texts.push_back("项" + std::to_string(i));
    std::optional<int> chosen;
    auto picker = app::CustomOptionView::initWithParams(texts, c.selected);
    picker->didSelectIndexPath([&chosen](const ui::IndexPath& path, const std::string&, int) { chosen = path.row; });
    Settle();
    EXPECT_EQ(picker->list->frame().size.height, c.listHeight);
    // Looks at no more than the first five cells, as those are the ones that fit into the list's
    // height.
    for (size_t i = 0; i < c.entries && i < 5; ++i) {
      auto cell = picker->list->cellForRowAtIndexPath({0, static_cast<int>(i)});
      ASSERT_TRUE(cell);
      EXPECT_EQ(cell->accessoryType() == ui::TableViewCellAccessoryType::kCheckmark, static_cast<int>(i) == c.checked);
    }
    // A tap beside the box closes the picker without calling the handler, so chosen stays empty
    // and the picker gives up its window.
    ASSERT_TRUE(ui::TapAt({160, 20}));  // outside the box
    Settle();
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(picker->window);
  }
  // Choosing the marked entry reports it like any other.
  std::optional<int> chosen;
  // The picker puts itself on screen when made, so no separate call to show it comes before the
  // tap.
  auto picker = app::CustomOptionView::initWithParams({"甲", "乙"}, 0);
  picker->didSelectIndexPath([&chosen](const ui::IndexPath& path, const std::string&, int) { chosen = path.row; });
  Settle();
  ASSERT_TRUE(Tap("甲"));
  EXPECT_EQ(chosen, 0);
  EXPECT_FALSE(picker->window);
}

}  // namespace
}  // namespace apptest
