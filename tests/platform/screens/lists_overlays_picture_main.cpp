// Draws docs/screens/platform-lists.png (a search bar over a grouped table
// with headers and accessories; a plain list with a row showing its delete
// button and the load-more footer complete) and platform-overlays.png (an
// alert with a text input, a popover menu, a list popover, a progress
// overlay with a text, and a tip popover beside a focused field above the
// keyboard band).
//
//   lists_overlays_picture LISTS.png OVERLAYS.png
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/list_popover.h"
#include "platform/ui/load_more_footer.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/popover_menu.h"
#include "platform/ui/progress_hud.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/search_bar.h"
#include "platform/ui/switch.h"
#include "platform/ui/table_view.h"
#include "platform/ui/text_field.h"
#include "platform/ui/tip_popover.h"
#include "platform/ui/touch_input.h"

namespace ui = platform::ui;
using platform::Font;
using platform::MakeColor;
using platform::MakeRect;

namespace {

// Builds a series of screens and overlays in one window, photographs each one when it has come to
// rest, and joins the photographs into two PNG files. The cycle is the same throughout: Show
// replaces the window's root, a control is presented or operated, Settle advances the main loop so
// that animations and layout finish, and ScreenPicture takes the shot. Each overlay is taken away
// before the next is shown, because they share the window and would otherwise appear in later
// shots. WritePicture then sets the shots side by side. ListScreen supplies the tables in both the
// grouped and the plain form.
void Settle() { platform::MainLoop::main().advance(1); }

// Only the title and detail are usually given; the defaults leave a row with no accessory and no
// switch.
struct Row {
  std::string title, detail;
  ui::TableViewCellAccessoryType accessory = ui::TableViewCellAccessoryType::kNone;
  bool toggle = false;
};

// A grouped settings list with titled sections, or a plain list of cards
// that can delete rows.
class ListScreen : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  ListScreen(std::string title, bool grouped) : title_(std::move(title)), grouped_(grouped) {}
  // Fill the headers and sections before the screen is shown, since the table reads them through
  // the data source methods below. The table and search pointers are the reverse: they are null
  // until viewDidLoad has run.
  std::vector<std::string> headers;
  std::vector<std::vector<Row>> sections;
  std::shared_ptr<ui::TableView> table;
  std::shared_ptr<ui::SearchBar> search;

  void viewDidLoad() override {
    this->title = title_;
    view()->setBackgroundColor(platform::WhiteColor());
    // 64 is where the content starts, below the bars. In a grouped list the search bar takes 45
    // more, so the table starts at 109 and is 568 - 109 = 459 high; a plain list starts at 64 and
    // is 504 high.
    double top = 64;
    if (grouped_) {
      search = std::make_shared<ui::SearchBar>(MakeRect(0, 64, 320, 45));
      search->setPlaceholder("请输入姓名或公司名称");
      view()->addSubview(search);
      top += 45;
    }
    table = std::make_shared<ui::TableView>(MakeRect(0, top, 320, 568 - top),
                                            grouped_ ? ui::TableViewStyle::kGrouped : ui::TableViewStyle::kPlain);
    // shared_from_this needs an object already owned by a shared_ptr, so this is done here and
    // could not be done in the constructor. The cast turns the base pointer into one that converts
    // to both table interfaces.
    auto self = std::dynamic_pointer_cast<ListScreen>(shared_from_this());
    table->dataSource = self;
    table->setDelegate(self);
    // Plain rows carry a subtitle under the title. The drag in main is aimed using this height, so
    // the two have to change together.
    if (!grouped_) table->rowHeight = 60;
    view()->addSubview(table);
  }
  int numberOfSectionsInTableView(ui::TableView&) override { return static_cast<int>(sections.size()); }
  int tableViewNumberOfRowsInSection(ui::TableView&, int s) override { return static_cast<int>(sections[s].size()); }
  std::string tableViewTitleForHeaderInSection(ui::TableView&, int s) override {
    // There may be fewer headers than sections: CardsScreen gives none and gets an empty title
    // instead of a read past the end.
    return s < static_cast<int>(headers.size()) ? headers[s] : "";
  }
  ui::TableViewCellRef tableViewCellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
    const Row& row = sections[ip.section][ip.row];
    auto style = grouped_ ? ui::TableViewCellStyle::kValue1 : ui::TableViewCellStyle::kSubtitle;
    auto cell = std::make_shared<ui::TableViewCell>(style, "row");
    cell->textLabel()->setText(row.title);
    // A cell style may have no detail label, so the pointer is checked before use.
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(row.detail);
    cell->setAccessoryType(row.accessory);
    if (row.toggle) {
      auto toggle = std::make_shared<ui::Switch>();
      // Turned on without animation, so the switch is already in its final state when it is put in
      // the cell.
      toggle->setOn(true, false);
      cell->setAccessoryView(toggle);
    }
    return cell;
  }
  // Lets rows of the plain list be swiped to show a delete button, and keeps the grouped settings
  // list from doing so.
  bool respondsToCommitEditingStyle() const override { return !grouped_; }

 private:
  std::string title_;
  bool grouped_;
};

// Puts the screen in a new black navigation bar and makes it the window's root, replacing the
// previous one. After it returns the screen's view has been loaded, which callers rely on when
// they use the screen's table or search bar. The result can be ignored, since the window is given
// the navigation controller.
std::shared_ptr<ui::NavigationController> Show(const std::shared_ptr<ui::Window>& window,
                                               const std::shared_ptr<ui::ViewController>& screen) {
  auto nav = std::make_shared<ui::NavigationController>(screen);
  nav->navigationBar()->setBarTintColor(platform::BlackColor());
  nav->navigationBar()->setBarStyle(ui::BarStyle::kBlack);
  window->setRootViewController(nav);
  Settle();
  return nav;
}

std::shared_ptr<ListScreen> SettingsScreen() {
  auto screen = std::make_shared<ListScreen>("系统设置", true);
  using A = ui::TableViewCellAccessoryType;
  screen->headers = {"账户", "上传", "关于"};
  // The outer braces hold sections, the next ones rows. Reading the fourth value, "仅在Wi-Fi下上传" is
  // the one row that gets a switch; an omitted value takes its default from Row.
  screen->sections = {{{"用户名", "wangwei", A::kDisclosureIndicator}, {"修改密码", "", A::kDisclosureIndicator}},
                      {{"仅在Wi-Fi下上传", "", A::kNone, true}, {"上传原图", "", A::kCheckmark}},
                      {{"版本", "1.0", A::kNone}}};
  return screen;
}

std::shared_ptr<ListScreen> CardsScreen() {
  auto screen = std::make_shared<ListScreen>("我的名片", false);
  screen->sections = {{{"王伟", "经理 · 星辰科技"}, {"李娜", "工程师 · 海川软件"}, {"Zoe Chen", "Designer · Northwind"},
                       {"张敏", "销售总监 · 东方贸易"}, {"刘洋", "会计 · 明德事务所"}}};
  return screen;
}

bool WritePicture(const std::vector<platform::ImageRef>& shots, const char* path) {
  const int gap = 16, w = 320, h = 568;
  // Each shot takes its width plus one gap, with a gap more at the far edge. Two shots give 2 *
  // 336 + 16 = 688 points of width, five give 1696, and the height is 568 + 32 = 600.
  auto ctx = platform::BitmapContext::Create(static_cast<int>(shots.size()) * (w + gap) + gap, h + 2 * gap);
  ctx->setFillColor(platform::MakeWhite(0.85));
  ctx->fillRect(MakeRect(0, 0, ctx->width(), ctx->height()));
  for (size_t i = 0; i < shots.size(); ++i) {
    // A missing shot ends the work before the output file is opened, so a file already at that
    // path is left as it was.
    if (!shots[i]) return false;
    // The left edge of shot i is 16 + i * 336: 16 for the first, 352 for the second.
    ctx->drawImage(MakeRect(gap + i * (w + gap), gap, w, h), shots[i].get());
  }
  auto png = platform::EncodePng(ctx->makeImage().get());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // False when the file could not be opened, for example because its directory does not exist.
  return static_cast<bool>(out);
}

// The group chooser's rows.
struct Groups : ui::ListPopoverDataSource, ui::ListPopoverDelegate {
  // The row count and the cell texts both come from this list, so an index that is below the count
  // is valid here.
  std::vector<std::string> names{"同事", "客户", "合作伙伴", "朋友"};
  int listPopoverNumberOfRowsInSection(ui::ListPopover&, int) override { return static_cast<int>(names.size()); }
  ui::TableViewCellRef listPopoverCellForIndexPath(ui::ListPopover&, const ui::IndexPath& ip) override {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kDefault, "cell");
    cell->textLabel()->setText(names[ip.row]);
    return cell;
  }
  double listPopoverHeightForRowAtIndexPath(ui::ListPopover&, const ui::IndexPath&) override { return 60; }
};

}  // namespace

int main(int argc, char** argv) {
  // The exit status is 2 for wrong arguments, 1 when a picture could not be written and 0 when
  // both were.
  if (argc != 3) {
    std::fprintf(stderr, "usage: lists_overlays_picture LISTS.png OVERLAYS.png\n");
    return 2;
  }
  // Set before the first window exists, so that time moves by the steps Settle takes and the shots
  // do not depend on the speed of the machine.
  platform::MainLoop::main().useVirtualClock(true);
  ui::SetStatusBandInstalled(true);
  // Chinese first, as the application's users have it: the delete button reads "删除".
  platform::UserDefaults::standard().registerDefaults({{"AppleLanguages", {"zh-Hans"}}});
  auto window = std::make_shared<ui::Window>(ui::MainScreenBounds());
  window->makeKeyAndVisible();

  // ---- Lists ----
  std::vector<platform::ImageRef> lists;
  auto settings = SettingsScreen();
  Show(window, settings);
  settings->search->setText("");
  lists.push_back(ui::ScreenPicture(1));
  auto cards = CardsScreen();
  Show(window, cards);
  // Has to follow Show, as the cards' table does not exist before its view is loaded. The empty
  // callback means that a request for more rows does nothing.
  auto footer = ui::LoadMoreFooter::AttachTo(cards->table, [] {});
  footer->noticeNoMoreData();
  Settle();
  // Rows are 60 high from y 64, so the second spans 124 to 184 and 154 is its middle. The finger
  // goes 140 points to the left.
  ui::DragFrom({260, 64 + 90}, {120, 64 + 90});  // the second row shows its delete button
  Settle();
  lists.push_back(ui::ScreenPicture(1));
  // A failure here ends the program before the overlays are drawn, so the second file is not
  // touched.
  if (!WritePicture(lists, argv[1])) return 1;

  // ---- Overlays ----
  std::vector<platform::ImageRef> overlays;
  Show(window, CardsScreen());
  auto alert = std::make_shared<ui::AlertView>("新建分组", "请输入分组名称", std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                               std::vector<std::string>{"确定"});
  // Chosen before the alert is shown, so that it comes up with its input field.
  alert->alertViewStyle = ui::AlertViewStyle::kPlainTextInput;
  alert->show();
  Settle();
  // No field is named here: the characters go to whatever has the keyboard focus, so the alert
  // must be up and settled first.
  ui::TypeText("客户");
  Settle();
  overlays.push_back(ui::ScreenPicture(1));
  alert->dismissWithClickedButtonIndex(0, false);
  // Clears what the typing left behind, so that the keyboard does not carry over into the menu's
  // shot.
  ui::ResetKeyboard();
  Settle();

  // Kept in a variable because its view carries the menu here and the progress overlay further
  // down; it stays the root through the list popover's shot as well.
  auto menuScreen = CardsScreen();
  Show(window, menuScreen);
  // The height is three rows for three titles. Titles and names pair up by position, so a change
  // in one list needs the same change in the other and in the row count.
  auto menu = std::make_shared<ui::PopoverMenu>(MakeRect(120, 64, 180, 3 * ui::PopoverMenu::kRowHeight),
                                                std::vector<std::string>{"按姓名排序", "按时间排序", "亲密度排序"},
                                                std::vector<std::string>{"name_order", "time_order", "close_order"});
  menu->showInView(menuScreen->view());
  Settle();
  overlays.push_back(ui::ScreenPicture(1));
  menu->dismissMenuPopover();
  Settle();

  // Centred on the 320 by 568 screen: (568 - 272) / 2 = 148 from the top, and 10 points free on
  // either side of the 300 wide box.
  auto popover = std::make_shared<ui::ListPopover>(MakeRect(10, (568 - 272) / 2, 300, 272));
  popover->setTitle("请选择分组");
  // One object fills both roles: rows and cells as the data source, row height as the delegate.
  auto groups = std::make_shared<Groups>();
  popover->dataSource = groups;
  popover->delegate = groups;
  popover->show();
  Settle();
  overlays.push_back(ui::ScreenPicture(1));
  // Closed without animation and settled, so that the progress overlay is photographed over the
  // bare cards.
  popover->dismiss(false);
  Settle();

  auto hud = std::make_shared<ui::ProgressHUD>(menuScreen->view());
  hud->setMinSize({135, 135});
  hud->setLabelText("Saving to Contacts...");
  menuScreen->view()->addSubview(hud);
  hud->show(false);
  Settle();
  overlays.push_back(ui::ScreenPicture(1));
  hud->hide(false);
  Settle();

  // A field with the focus above the keyboard band, and a tip popover of
  // choices pointing at the button beside it.
  auto form = std::make_shared<ui::ViewController>();
  form->title = "Modify";
  Show(window, form);
  form->view()->setBackgroundColor(platform::MakeWhite(0.94));
  auto kind = std::make_shared<ui::Button>(MakeRect(10, 100, 80, 32));
  kind->setTitle("手机", ui::kControlStateNormal);
  kind->setBackgroundColor(MakeColor(0.3, 0.3, 0.3));
  kind->layer().setCornerRadius(4);
  form->view()->addSubview(kind);
  // On the same line as the button: that ends at x 90, the field starts at 100 and ends at 310, 10
  // points from the screen's edge.
  auto field = std::make_shared<ui::TextField>(MakeRect(100, 100, 210, 32));
  field->borderStyle = ui::TextBorderStyle::kRoundedRect;
  field->keyboardType = ui::KeyboardType::kPhonePad;
  field->setPlaceholder("Pls edit mobile");
  form->view()->addSubview(field);
  // The field is in the window's tree by now. It must take the focus before TypeText, which sends
  // the digits to the focused field.
  field->becomeFirstResponder();
  ui::TypeText("13800138000");
  // The height of 132 leaves 44 points for each of the three choices.
  auto choices = std::make_shared<ui::TableView>(MakeRect(0, 0, 100, 132));
  struct Kinds : ui::TableViewDataSource {
    // Must match the number of names in the array below, which is indexed by row with no check.
    int tableViewNumberOfRowsInSection(ui::TableView&, int) override { return 3; }
    ui::TableViewCellRef tableViewCellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
      const char* names[] = {"手机", "住宅", "工作"};
      auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kDefault, "k");
      cell->textLabel()->setText(names[ip.row]);
      cell->textLabel()->setTextColor(platform::WhiteColor());
      // Cell, content view and table are all made clear, so that the bubble's grey shows through
      // behind the white text.
      cell->setBackgroundColor(platform::ClearColor());
      cell->contentView()->setBackgroundColor(platform::ClearColor());
      if (ip.row == 0) cell->setAccessoryType(ui::TableViewCellAccessoryType::kCheckmark);
      return cell;
    }
  };
  // The table holds its data source through a weak link, so this variable has to live until the
  // last shot is taken.
  auto kinds = std::make_shared<Kinds>();
  choices->dataSource = kinds;
  choices->separatorStyle = ui::TableViewCellSeparatorStyle::kNone;
  choices->setBackgroundColor(platform::ClearColor());
  auto tip = std::make_shared<ui::TipPopover>(choices);
  // The look and the animation are set before presenting, so that the bubble is drawn and popped
  // in with them.
  tip->bubbleColor = platform::GrayColor();
  tip->borderColor = platform::DarkGrayColor();
  tip->dismissTapAnywhere = true;
  tip->animation = ui::TipAnimation::kPop;
  // Shown inside the form's view and aimed at the button, whose frame therefore decides where the
  // bubble sits.
  tip->presentPointingAtView(kind, form->view(), true);
  Settle();
  overlays.push_back(ui::ScreenPicture(1));
  if (!WritePicture(overlays, argv[2])) return 1;
  return 0;
}
