/*
 * Shows the stored cards in a sectioned table beside a column of group buttons. Cards flow one
 * way: the database fills cardList, the sort methods split it into sections, and cardListShow with
 * sortedKeys is what the table callbacks read. Those two must change together, followed by a table
 * reload. Sorting, searching and group taps each start again from cardList, so a group filter
 * never narrows an earlier filter. Group edits go from a button hold through an action sheet and
 * an alert to the database, then into groupArray, from which the button column is rebuilt.
 */
#include "app/local/card_package_view_controller.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/local/card_image_file.h"
#include "app/local/card_package_table_view_cell.h"
#include "app/local/card_detail_view_controller.h"
#include "app/local/recognize_result_view_controller.h"
#include "app/shell/screen_skeleton.h"
#include "app/shell/update_check.h"
#include "kit/recognize4ios.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/font.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/progress_hud.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

namespace {

constexpr const char* kCellIdentifier = "Cell";
// The alert keeps its DialogInfo under this key; storing and reading must use the same one.
constexpr const char* kDialogKey = "groupDialog";
constexpr int kRenameTagOffset = 30000;
constexpr double kLongPressSeconds = 0.8;
constexpr double kNoticeSeconds = 1;

platform::Color ColumnBackground() { return ColorFrom255(64, 63, 63); }

// What a group dialog is about.
struct DialogInfo {
  CardPackageViewController::GroupDialog kind;
  // 0 for kAdd, where no group exists yet.
  std::int64_t groupId;
};

// `text` without spaces and tabs at either end (line breaks stay).
std::string TrimSpacesAndTabs(const std::string& text) {
  // For "\t Ab " the first kept index is 2 and the last is 3, so substr(2, 2) gives "Ab". Text of
  // only spaces and tabs has no first index and returns early, before the subtraction.
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// Needs the screen to be owned by a shared_ptr already; shared_from_this throws otherwise, so it
// must not be called from a constructor.
std::shared_ptr<CardPackageViewController> CardPackageViewController::self() {
  return std::static_pointer_cast<CardPackageViewController>(shared_from_this());
}

// Builds the views first, then loads the data they show. With a width of 320 the search bar and
// table take the left 260 points and the group column the right 60. The bar ends at 64 + 45 = 109,
// where the table begins.
void CardPackageViewController::viewDidLoad() {
  const platform::Rect screen = ui::MainScreenBounds();
  const double W = screen.size.width, H = screen.size.height;
  ApplyScreenSkeleton(*this, "本机名片");
  setupMenuBarButtonItems();
  // The order matters: menuPopoverDidSelectMenuItemAtIndex takes index 0 as by name and 1 as by
  // time.
  menuItems = {"按姓名排序", "按时间排序"};

  bar = std::make_shared<ui::SearchBar>(platform::MakeRect(0, 64, W - 60, 45));
  bar->setPlaceholder("请输入姓名或公司名称");
  bar->delegate = self();
  view()->addSubview(bar);

  tableView = std::make_shared<ui::TableView>(platform::MakeRect(0, 109, W - 60, H - 109), ui::TableViewStyle::kPlain);
  tableView->dataSource = self();
  tableView->setDelegate(self());
  tableView->bounces = false;
  view()->addSubview(tableView);

  // Fixed entries with ids that are zero or negative, so that rightButtonClick can tell them from
  // stored groups by the sign of the tag.
  rightButtons = {{-2, "全部"}, {-1, "未分组"}, {0, "新建"}};

  // Stops 60 points above the bottom to leave room for the camera box.
  scrollView = std::make_shared<ui::ScrollView>(platform::MakeRect(W - 60, 0, 60, H - 60));
  scrollView->setBackgroundColor(ColumnBackground());
  scrollView->setScrollEnabled(true);

  // Set before anything else uses the database; the searches and group edits call through this
  // pointer without a check.
  db = std::make_unique<DBOperation>();
  cardList = db->getCardList();
  sortType = 1;
  sortCardListByTime();

  groupArray = db->QueryGroup();
  // The final order is "全部", "未分组", the stored groups, then "新建". insertGroup relies on "新建"
  // staying last.
  groupArray.insert(groupArray.begin(), rightButtons[0]);
  groupArray.insert(groupArray.begin() + 1, rightButtons[1]);
  groupArray.push_back(rightButtons[2]);
  // Buttons start at 80 and are 50 apart. With 4 entries the height is 280, and the last button
  // spans 230 to 270.
  scrollView->setContentSize(platform::MakeSize(60, 50.0 * static_cast<double>(groupArray.size()) + 80));
  createRightScrollView();
  view()->addSubview(scrollView);

  auto cameraBox = std::make_shared<ui::View>(platform::MakeRect(W - 60, H - 60, 60, 60));
  cameraBox->setBackgroundColor(ColumnBackground());
  auto camera = std::make_shared<ui::Button>(platform::MakeRect(10, 15, 40, 35));
  camera->setBackgroundImage(platform::ImageNamed("photo.png"), ui::kControlStateNormal);
  // The action holds the screen weakly, because the screen's own view holds the button and a
  // shared pointer could keep both alive.
  std::weak_ptr<CardPackageViewController> weak = self();
  camera->addAction([weak](ui::Control&) {
    if (auto me = weak.lock()) me->takePhoto();
  }, ui::kControlEventTouchUpInside);
  cameraBox->addSubview(camera);
  view()->addSubview(cameraBox);

  firstAppear = 0;
  StartUpdateCheck(self());
}

void CardPackageViewController::viewWillAppear(bool /*animated*/) {
  // viewDidLoad has already loaded the list for the first appearance. Once firstAppear is set to
  // 100 nothing here puts it back, so each later appearance reloads and drops a search result or
  // group filter.
  if (firstAppear <= 0) return;
  cardList = db->getCardList();
  sortInCurrentMode();
  tableView->reloadData();
}

// ---- Sections ----

void CardPackageViewController::sortInCurrentMode() {
  if (sortType == 1) {
    sortCardListByTime();
  } else {
    sortCardListByIndex();
  }
}

// Keeps a copy in cardListByTime and shows it. The keys are put in order separately, since the
// table needs the section order as a list it can index.
void CardPackageViewController::sortCardListByTime() {
  cardListByTime = SectionsByDay(cardList);
  sortedKeys = OrderDayKeys(cardListByTime);
  cardListShow = cardListByTime;
}

void CardPackageViewController::sortCardListByIndex() {
  cardListByCharactor = SectionsByName(cardList);
  sortedKeys = OrderNameKeys(cardListByCharactor);
  cardListShow = cardListByCharactor;
}

// Works on the sections already in cardListShow and only takes their keys again; the caller must
// have filtered them first.
void CardPackageViewController::sortCardListByTimeAndGroup() { sortedKeys = OrderDayKeys(cardListShow); }

void CardPackageViewController::sortCardListByIndexAndGroup() { sortedKeys = OrderNameKeys(cardListShow); }

// ---- The group column ----

void CardPackageViewController::createRightScrollView() {
  std::weak_ptr<CardPackageViewController> weak = self();
  // Adds one button per groupArray entry and removes none, so deleteRightScrollView has to run
  // first on a rebuild. The position comes from the index: entry 2 sits at 80 + 100 = 180.
  for (size_t i = 0; i < groupArray.size(); ++i) {
    const DBGroup& group = groupArray[i];
    const std::int64_t id = group.Id.value_or(0);
    auto button = std::make_shared<ui::Button>(platform::MakeRect(10, 80 + 50.0 * static_cast<double>(i), 40, 40));
    button->setBackgroundImage(platform::ImageNamed("group_normal.png"), ui::kControlStateNormal);
    button->setTitle(GroupButtonTitle(group.name.value_or("")), ui::kControlStateNormal);
    button->setTitleColor(platform::BlackColor(), ui::kControlStateNormal);
    button->titleLabel().setFont(platform::Font::Named("Helvetica-BoldOblique", 10));
    button->titleLabel().setNumberOfLines(0);
    button->titleLabel().setTextAlignment(platform::TextAlignment::kCenter);
    button->contentEdgeInsets = {1, 1, 1, 1};
    // The tag carries the group id to rightButtonClick and, through the action sheet, to the
    // rename and delete dialogs.
    button->setTag(static_cast<int>(id));
    button->addAction([weak](ui::Control& control) {
      if (auto me = weak.lock()) me->rightButtonClick(control);
    }, ui::kControlEventTouchUpInside);
    // Only stored groups get the long press, so the three fixed entries can't be renamed or
    // deleted.
    if (id > 0) {
      auto press = std::make_shared<ui::LongPressGestureRecognizer>();
      press->minimumPressDuration = kLongPressSeconds;
      press->addTarget(self(), &CardPackageViewController::rightButtonLongPressed);
      button->addGestureRecognizer(press);
    }
    scrollView->addSubview(button);
  }
}

void CardPackageViewController::deleteRightScrollView() {
  // A copy of the list is walked because removing a view changes the scroll view's own children.
  // Subviews that are not buttons stay.
  const std::vector<ui::ViewRef> subviews = scrollView->subviews();
  for (const ui::ViewRef& view : subviews) {
    if (std::dynamic_pointer_cast<ui::Button>(view)) view->removeFromSuperview();
  }
}

void CardPackageViewController::rightButtonClick(ui::Control& button) {
  const int tag = button.tag();
  if (tag > 0) {
    // Rebuilds from cardList first, so tapping group 5 and then group 7 filters the full current
    // list and not the cards left by group 5.
    sortInCurrentMode();
    cardListSave = cardListShow;
    cardListShow = FilterByGroup(cardListSave, tag);
    // The filtered sections need their own key list, made with the order that fits the current
    // mode; old keys could name sections that are no longer shown.
    if (sortType == 1) {
      sortCardListByTimeAndGroup();
    } else {
      sortCardListByIndexAndGroup();
    }
    tableView->reloadData();
  } else if (tag < 0) {
    sortInCurrentMode();
    tableView->reloadData();
  } else {
    showGroupNameAlert("添加分组", GroupDialog::kAdd, 0);
  }
}

void CardPackageViewController::rightButtonLongPressed(ui::GestureRecognizer& gesture) {
  // A hold reports more than one state; acting on the first alone opens one sheet per hold.
  if (gesture.state() != ui::GestureState::kBegan) return;
  auto button = gesture.view();
  if (!button) return;
  auto sheet = std::make_shared<ui::ActionSheet>("", self(), "取消操作", "",
                                                 std::vector<std::string>{"删除分组", "编辑分组"});
  // The sheet has no other record of which group was held.
  sheet->setTag(button->tag());
  sheet->showInView(view());
}

void CardPackageViewController::willPresentActionSheet(ui::ActionSheet& sheet) {
  for (const ui::ViewRef& view : sheet.buttonViews()) {
    if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) {
      button->setTitleColor(platform::BlackColor(), ui::kControlStateNormal);
    }
  }
}

void CardPackageViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int index) {
  const std::string title = sheet.buttonTitleAtIndex(index);
  const std::int64_t groupId = sheet.tag();
  // The choice is matched by its title, not its index, so these strings must equal those given to
  // the sheet in rightButtonLongPressed. "取消操作" matches neither and does nothing.
  if (title == "删除分组") {
    auto alert = std::make_shared<ui::AlertView>("删除操作", "确定删除", self(), "确定", std::vector<std::string>{"取消"});
    alert->setTag(static_cast<int>(groupId));
    // The answer arrives later in alertViewClickedButtonAtIndex, which reads the kind and group id
    // from this value.
    alert->setAssociatedValue(kDialogKey, DialogInfo{GroupDialog::kDelete, groupId});
    alert->show();
  } else if (title == "编辑分组") {
    showGroupNameAlert("编辑分组", GroupDialog::kRename, groupId);
  }
}

void CardPackageViewController::showGroupNameAlert(const std::string& title, GroupDialog kind, std::int64_t groupId) {
  auto alert = std::make_shared<ui::AlertView>(title, "", self(), "确定", std::vector<std::string>{"取消"});
  alert->alertViewStyle = ui::AlertViewStyle::kPlainTextInput;
  // For group 7 a rename alert gets tag 30007. The answer is still chosen by the attached
  // DialogInfo.
  alert->setTag(kind == GroupDialog::kAdd ? 0 : static_cast<int>(groupId + kRenameTagOffset));
  alert->setAssociatedValue(kDialogKey, DialogInfo{kind, groupId});
  alert->show();
}

std::optional<std::string> CardPackageViewController::acceptedGroupName(ui::AlertView& alert) {
  auto field = alert.textFieldAtIndex(0);
  const std::string text = field ? field->text() : "";
  // Only the test uses the trimmed copy. The name is returned as typed, so " A" keeps its space
  // and counts as different from "A" in the exact comparison of searchGroupExist.
  if (TrimSpacesAndTabs(text).empty()) {
    buildProgressHUD("分组名称不能为空");
    return std::nullopt;
  }
  return text;
}

void CardPackageViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) {
  // The update alert shares this delegate and carries no DialogInfo, so it is sorted out by tag
  // before the group dialogs.
  if (alert.tag() == kUpdateAlertTag) {
    AnswerUpdateAlert(index);
    return;
  }
  const std::any* value = alert.associatedValue(kDialogKey);
  // The pointer form of any_cast gives nullptr for another stored type instead of throwing.
  const DialogInfo* dialog = value ? std::any_cast<DialogInfo>(value) : nullptr;
  if (!dialog || index != 0) return;  // only "确定" acts
  switch (dialog->kind) {
    case GroupDialog::kAdd:
      // On a refused name acceptedGroupName has already shown its notice, so nothing more happens
      // here.
      if (auto name = acceptedGroupName(alert)) insertGroup(*name);
      break;
    case GroupDialog::kRename:
      if (auto name = acceptedGroupName(alert)) updateGroup(dialog->groupId, *name);
      break;
    case GroupDialog::kDelete:
      deleteGroup(dialog->groupId);
      break;
  }
}

bool CardPackageViewController::searchGroupExist(const std::string& name) {
  for (const DBGroup& group : db->QueryGroup()) {
    // A group without a name never matches, since an empty optional is not equal to a string.
    if (group.name == name) return true;
  }
  return false;
}

std::int64_t CardPackageViewController::searchGroupID(const std::string& name) {
  for (const DBGroup& group : db->QueryGroup()) {
    if (group.name == name) return group.Id.value_or(-1);
  }
  return -1;
}

void CardPackageViewController::insertGroup(const std::string& name) {
  if (searchGroupExist(name)) {
    buildProgressHUD("分组已经存在");
    return;
  }
  db->InsertGroup(name);
  // The new id is looked up by name, which is unambiguous because the name was just checked to be
  // unused.
  const std::int64_t id = searchGroupID(name);
  if (id <= 0) return;  // not stored: no button for it
  // Goes in before the last entry, so "新建" stays at the bottom of the column.
  groupArray.insert(groupArray.end() - 1, DBGroup{id, name});
  deleteRightScrollView();
  createRightScrollView();
  platform::Size content = scrollView->contentSize();
  // One more button takes one more step of 50 points, the spacing used in createRightScrollView.
  content.height += 50;
  scrollView->setContentSize(content);
}

void CardPackageViewController::updateGroup(std::int64_t groupId, const std::string& name) {
  if (searchGroupExist(name)) {
    buildProgressHUD("分组已经存在");
    return;
  }
  db->UpdateGroup(name, std::to_string(groupId));
  // The copy in groupArray is changed too, because the buttons are built from it and not from the
  // database.
  for (DBGroup& group : groupArray) {
    if (group.Id == groupId) {
      group.name = name;
      break;
    }
  }
  deleteRightScrollView();
  createRightScrollView();
}

void CardPackageViewController::deleteGroup(std::int64_t groupId) {
  db->DeleteGroup(std::to_string(groupId));
  auto it = std::find_if(groupArray.begin(), groupArray.end(), [groupId](const DBGroup& g) { return g.Id == groupId; });
  // An id that is not in the column leaves groupArray as it is. After an erase the rebuild closes
  // the gap: the button at 230 moves up to 180.
  if (it != groupArray.end()) groupArray.erase(it);
  deleteRightScrollView();
  createRightScrollView();
}

void CardPackageViewController::buildProgressHUD(const std::string& text) {
  ui::ProgressHUD::showNotice(view(), text, kNoticeSeconds);
}

// ---- Bar buttons and the sort menu ----

void CardPackageViewController::setupMenuBarButtonItems() {
  std::weak_ptr<CardPackageViewController> weak = self();
  auto left = MakeImageBarButton("icon_menu.png", 30, [weak] {
    if (auto me = weak.lock()) me->leftSideMenuButtonPressed();
  });
  auto right = MakeImageBarButton("icon_sort.png", 30, [weak] {
    if (auto me = weak.lock()) me->rightSideMenuButtonPressed();
  });
  navigationItem().setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(-15), left});
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), right});
}

void CardPackageViewController::leftSideMenuButtonPressed() {
  std::weak_ptr<CardPackageViewController> weak = self();
  // The side menu gets a callback that makes the bar buttons again; the weak pointer turns it into
  // a no-op once the screen is gone.
  ToggleSideMenu(*this, [weak] {
    if (auto me = weak.lock()) me->setupMenuBarButtonItems();
  });
}

void CardPackageViewController::rightSideMenuButtonPressed() {
  // Passes the addresses of isPopup and menuPopover, so the helper shares this state with the two
  // popover callbacks below, which clear isPopup.
  ToggleScreenMenu(&isPopup, &menuPopover, menuItems, {"name_order", "time_order"}, self(), view());
}

void CardPackageViewController::menuPopoverDidSelectMenuItemAtIndex(ui::PopoverMenu& menu, int index) {
  menu.dismissMenuPopover();
  isPopup = false;
  // Both branches section the whole of cardList again, so a group filter ends here while a search
  // result stays. sortType is kept for later rebuilds by sortInCurrentMode.
  if (index == 1) {
    sortCardListByTime();
    sortType = 1;
  } else if (index == 0) {
    sortCardListByIndex();
    sortType = 0;
  }
  tableView->reloadData();
}

void CardPackageViewController::menuPopoverDidDismiss(ui::PopoverMenu& /*menu*/) { isPopup = false; }

// ---- Search ----

void CardPackageViewController::searchBarTextDidBeginEditing(ui::SearchBar& searchBar) {
  searchBar.setCancelButtonTitle("取消");
  searchBar.setShowsCancelButton(true, true);
}

void CardPackageViewController::searchBarTextDidEndEditing(ui::SearchBar& searchBar) {
  searchBar.setShowsCancelButton(false, true);
}

void CardPackageViewController::searchBarCancelButtonClicked(ui::SearchBar& searchBar) {
  // Only gives up the focus; cardList is not touched, so the result of an earlier search stays on
  // show.
  searchBar.resignFirstResponder();
}

void CardPackageViewController::searchBarSearchButtonClicked(ui::SearchBar& searchBar) {
  // Replaces cardList itself, so later group taps and sort changes work within the search result
  // until the next search or reload.
  cardList = db->getCardListBySearchText(searchBar.text());
  sortInCurrentMode();
  tableView->reloadData();
  searchBar.resignFirstResponder();
}

// ---- The card list ----

int CardPackageViewController::numberOfSectionsInTableView(ui::TableView& /*table*/) {
  // Counts the sections in cardListShow while the rows are found through sortedKeys, so both must
  // hold the same keys.
  return static_cast<int>(cardListShow.size());
}

int CardPackageViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section) {
  // A section outside the keys has no rows, which keeps the index below within the vector.
  if (section < 0 || static_cast<size_t>(section) >= sortedKeys.size()) return 0;
  auto it = cardListShow.find(sortedKeys[static_cast<size_t>(section)]);
  return it == cardListShow.end() ? 0 : static_cast<int>(it->second.size());
}

std::string CardPackageViewController::tableViewTitleForHeaderInSection(ui::TableView& /*table*/, int section) {
  if (section < 0 || static_cast<size_t>(section) >= sortedKeys.size()) return "";
  return sortedKeys[static_cast<size_t>(section)];
}

double CardPackageViewController::tableViewHeightForRowAtIndexPath(ui::TableView& /*table*/,
                                                                   const ui::IndexPath& /*indexPath*/) {
  // The lowest label starts at 55 and is 20 high, so it ends at 75 and fits.
  return 80;
}

namespace {

// The card at a row of the shown sections, nullptr when there is none.
const DBCardListItem* CardAt(const CardSections& shown, const std::vector<std::string>& keys,
                             const ui::IndexPath& indexPath) {
  if (indexPath.section < 0 || static_cast<size_t>(indexPath.section) >= keys.size()) return nullptr;
  auto it = shown.find(keys[static_cast<size_t>(indexPath.section)]);
  if (it == shown.end() || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= it->second.size()) return nullptr;
  // Points into the shown sections and is valid only until they are rebuilt; callers use it at
  // once and don't store it.
  return &it->second[static_cast<size_t>(indexPath.row)];
}

}  // namespace

ui::TableViewCellRef CardPackageViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CardPackageTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = std::make_shared<CardPackageTableViewCell>(kCellIdentifier, ui::MainScreenBounds().size.width);
  const DBCardListItem* card = CardAt(cardListShow, sortedKeys, indexPath);
  if (!card) return cell;
  // A reused cell still shows its former card, so every view is set, with empty text where the
  // card has no value.
  if (auto image = cell->cardImageView.lock()) image->setImage(ReadCardImageFile(card->pic_name));
  if (auto name = cell->nameLabel.lock()) name->setText(card->name.value_or(""));
  if (auto title = cell->titleLabel.lock()) title->setText(card->title.value_or(""));
  if (auto company = cell->companyLabel.lock()) company->setText(card->company.value_or(""));
  return cell;
}

void CardPackageViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& /*table*/,
                                                                 const ui::IndexPath& indexPath) {
  const DBCardListItem* card = CardAt(cardListShow, sortedKeys, indexPath);
  // A card without an id can't be opened, as the detail screen is made from the id.
  if (!card || !card->Id) return;
  // Any positive value makes viewWillAppear reload on the way back, so changes made in the detail
  // show up.
  firstAppear = 100;
  auto detail = std::make_shared<CardDetailViewController>(ui::MainScreenBounds(), *card->Id);
  if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void CardPackageViewController::takePhoto() {
  auto result = std::make_shared<RecognizeResultViewController>();
  kit::Recognize4IOS::startRecognize(navigationController(), nullptr, result);
  // Makes the list reload on return, so a card added meanwhile appears.
  firstAppear = 100;
}

}  // namespace app
