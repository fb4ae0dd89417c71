/*
 * Fills the menu table from one constant list and turns a touched row into a new centre screen.
 * loadView makes the table, then viewDidLoad copies titles and icon names into the vectors that
 * the row count and the cells read. A touch goes through MakeMenuRowScreen, which knows rows only
 * by number, and the result replaces the whole stack of the centre navigation controller. The list
 * order and the numbers in that function therefore have to match.
 */
#include "app/shell/left_menu_table_view_controller.h"

#include "app/local/card_add_view_controller.h"
#include "app/local/card_package_view_controller.h"
#include "app/local/card_synchronize_view_controller.h"
#include "app/service/card_lists.h"
#include "app/service/card_statistics_view_controller.h"
#include "app/shell/screen_skeleton.h"
#include "app/shell/system_login_view_controller.h"
#include "app/shell/system_setting_view_controller.h"
#include "platform/foundation/font.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/side_menu.h"

namespace app {

namespace ui = platform::ui;

namespace {

constexpr const char* kCellIdentifier = "LeftMenuCell";

// One entry of the list below; its position there is the row number MakeMenuRowScreen receives, so
// inserting an entry shifts the screens of those after it.
struct MenuRow {
  const char* title;
  const char* icon;
};

// Rows 4 and 7 share their icon.
constexpr MenuRow kMenuRows[] = {
    {"本机名片", "package_menu"}, {"新增名片", "add_menu"},   {"名片同步", "sync_menu"},
    {"名片管理", "manage_menu"},  {"我的名片", "my_menu"},    {"全名片检索", "search_menu"},
    {"名片统计", "statistics_menu"}, {"系统登陆", "my_menu"}, {"系统设置", "setting_menu"},
};

platform::Color MenuBackground() { return ColorFrom255(64, 63, 63); }
platform::Color HeaderBar() { return ColorFrom255(40, 40, 40); }
platform::Color MenuText() { return ColorFrom255(225, 228, 227); }

}  // namespace

// The content view owns the icon and the title, and the cell keeps weak pointers, which is why
// users of the cell lock them before use.
LeftMenuTableViewCell::LeftMenuTableViewCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::kDefault, std::move(reuseIdentifier)) {
  auto icon = std::make_shared<ui::ImageView>(platform::MakeRect(30, 10, 30, 25));
  auto title = std::make_shared<ui::Label>(platform::MakeRect(70, 8, 160, 30));
  title->setFont(platform::Font::Named("Helvetica-Bold", 14));
  contentView()->addSubview(icon);
  contentView()->addSubview(title);
  iconImageView = icon;
  titleLabel = title;
}

std::shared_ptr<ui::ViewController> MakeMenuRowScreen(int row, const std::shared_ptr<ui::NavigationController>& centre) {
  // The cases follow kMenuRows from 0: the seventh entry, "名片统计", is row 6 and opens the
  // statistics screen. A new entry needs a case here, or touching it only closes the menu.
  switch (row) {
    case 0: return std::make_shared<CardPackageViewController>();
    case 1: {
      auto add = std::make_shared<CardAddViewController>();
      add->setNavigation(centre);
      return add;
    }
    case 2: return std::make_shared<CardSynchronizeViewController>();
    case 3: return std::make_shared<CardManageViewController>();
    case 4: return std::make_shared<CardOfMineViewController>();
    case 5: return std::make_shared<CardSearchViewController>();
    case 6: return std::make_shared<CardStatisticsViewController>("CardStatisticsViewController", nullptr);
    case 7: return std::make_shared<SystemLoginViewController>();
    case 8: return std::make_shared<SystemSettingViewController>();
    default: return nullptr;
  }
}

void LeftMenuTableViewController::loadView() {
  // The table is itself the screen's view; viewDidLoad uses table_ without a null check, so it has
  // to be created here first.
  table_ = std::make_shared<ui::TableView>(ui::ApplicationFrame(), ui::TableViewStyle::kPlain);
  setView(table_);
}

void LeftMenuTableViewController::viewDidLoad() {
  // Emptied first, so that loading the view again does not append the nine rows a second time.
  menuCellTitles.clear();
  menuCellIcons.clear();
  for (const MenuRow& row : kMenuRows) {
    menuCellTitles.emplace_back(row.title);
    menuCellIcons.emplace_back(row.icon);
  }
  auto self = std::dynamic_pointer_cast<LeftMenuTableViewController>(shared_from_this());
  table_->dataSource = self;
  table_->setDelegate(self);
  table_->setBackgroundColor(MenuBackground());
  auto footer = std::make_shared<ui::View>();
  footer->setBackgroundColor(platform::ClearColor());
  table_->setTableFooterView(footer);
  table_->separatorInset.left = 0;
  // Registered under the same identifier that the cell method asks for; the two must stay equal
  // for reuse to work.
  table_->registerCellFactory([] { return std::make_shared<LeftMenuTableViewCell>(kCellIdentifier); }, kCellIdentifier);
  // Read once per load; the header places its label by this copy.
  screen = ui::MainScreenBounds();
}

int LeftMenuTableViewController::numberOfSectionsInTableView(ui::TableView& /*table*/) { return 1; }

int LeftMenuTableViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(menuCellTitles.size());
}

double LeftMenuTableViewController::tableViewHeightForHeaderInSection(ui::TableView& /*table*/, int section) {
  // The table has one section, so its header gets 45 points.
  return section == 0 ? 45 : 30;
}

ui::ViewRef LeftMenuTableViewController::tableViewViewForHeaderInSection(ui::TableView& table, int /*section*/) {
  auto header = std::make_shared<ui::View>(platform::MakeRect(0, 20, table.bounds().size.width, 22));
  header->setBackgroundColor(HeaderBar());
  // Centred on the two phone widths; other widths leave the label empty.
  platform::Rect frame;
  // At 320 points the label starts at (320 - 130) / 2 = 95. At 375 the extra 50 moves the start
  // from 122.5 to 97.5. Other widths keep the default frame.
  if (screen.size.width == 320) {
    frame = platform::MakeRect((screen.size.width - 130) / 2, 10, 130, 22);
  } else if (screen.size.width == 375) {
    frame = platform::MakeRect((screen.size.width - 130 - 50) / 2, 10, 130, 22);
  }
  auto label = std::make_shared<ui::Label>(frame);
  label->setText("功能列表");
  label->setFont(platform::Font::Named("Helvetica-Bold", 22));
  label->setTextColor(MenuText());
  label->setBackgroundColor(HeaderBar());
  header->addSubview(label);
  return header;
}

ui::TableViewCellRef LeftMenuTableViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<LeftMenuTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
  // Covers both an empty reuse queue and a cell of another type, for which the cast gives null.
  if (!cell) cell = std::make_shared<LeftMenuTableViewCell>(kCellIdentifier);
  const size_t row = static_cast<size_t>(indexPath.row);
  if (auto title = cell->titleLabel.lock()) {
    // A reused cell still carries another row's content, so the text and the icon are set each
    // time, to blank when the row is out of range.
    title->setText(row < menuCellTitles.size() ? menuCellTitles[row] : "");
    title->setTextColor(MenuText());
  }
  if (auto icon = cell->iconImageView.lock()) {
    icon->setImage(row < menuCellIcons.size() ? platform::ImageNamed(menuCellIcons[row]) : nullptr);
  }
  cell->setBackgroundColor(MenuBackground());
  return cell;
}

void LeftMenuTableViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto menu = ui::MenuContainerOf(*this);
  // Stays null when this screen is in no menu container or the centre is of another kind; the
  // touch then only clears the highlight.
  auto centre = menu ? std::dynamic_pointer_cast<ui::NavigationController>(menu->centerViewController()) : nullptr;
  if (centre) {
    // Replaces the whole stack, so there is no way back to the earlier screens, and touching the
    // same row again starts a new screen. A null result leaves the stack as it is.
    if (auto next = MakeMenuRowScreen(indexPath.row, centre)) centre->setViewControllers({next}, false);
    menu->setMenuState(ui::MenuState::kClosed);
  }
  table.deselectRowAtIndexPath(indexPath, true);
}

}  // namespace app
