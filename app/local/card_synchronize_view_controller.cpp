/*
 * Lists cards with a tick per row and uploads the ticked ones to the card service. readCards fills
 * dataArr and isSelectedDic together, the ticks being keyed by row number. The popover menu ticks
 * all rows or starts synchronize, which checks the login and the network rule, builds the records
 * and sends them. The reply marks the sent cards in the database, and closing the alert for an
 * accepted upload reads the list again.
 */
#include "app/local/card_synchronize_view_controller.h"

#include "app/data/card_service_settings.h"
#include "app/data/db_operation.h"
#include "app/data/sync_http_request_service.h"
#include "app/local/card_image_file.h"
#include "app/local/card_package_table_view_cell.h"
#include "app/local/card_upload_record.h"
#include "app/local/local_layout_classes.h"
#include "app/shell/login_prompt.h"
#include "app/shell/screen_skeleton.h"
#include "app/shell/wifi_setting.h"
#include "platform/foundation/debug_log.h"
#include "platform/net/reachability.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

namespace {

constexpr const char* kSyncCellIdentifier = "Cell";
constexpr double kSyncRowHeight = 100;

// The host of the card service's address: the one the upload reaches, and
// the one the reachability monitor is made for (it is never contacted).
std::string CardServiceHost() {
  std::string url = CardServiceBaseURL();
  size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  size_t end = url.find_first_of(":/?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

CardSynchronizeViewController::CardSynchronizeViewController()
    : ui::ViewController("CardSynchronizeViewController", nullptr) {
  // The list is ready before any view exists, so the table's first questions already find their
  // data.
  readCards();
}

void CardSynchronizeViewController::readCards() {
  dataArr = DBOperation().getCardListByShard();
  // Ticks belong to row numbers, not cards, so old ones would land on other cards after a new
  // read. Each row gets an entry, since a tap on a row without one is ignored.
  isSelectedDic.clear();
  for (size_t row = 0; row < dataArr.size(); ++row) isSelectedDic[static_cast<int>(row)] = false;
}

void CardSynchronizeViewController::describeLayoutBindings(ui::LayoutBinding& binding) {
  binding.outlet("tableView", &tableView);
  binding.outlet("navigationBar", &navigationBar);
}

void CardSynchronizeViewController::loadView() {
  // Comes before the base class loads the layout, so that the classes are known by then.
  RegisterLocalLayoutClasses();
  ui::ViewController::loadView();
  // The outlet is still unset when the layout didn't supply a table.
  if (tableView == nullptr) {
    // Without its layout the screen still works: the same table, made here.
    platform::DebugLog("CardSynchronizeViewController: no layout, the table is made in code");
    const platform::Rect frame = ui::ApplicationFrame();
    setView(std::make_shared<ui::View>(frame));
    // With a frame of 320 x 460 the table gets 320 x 396, starting 64 points down.
    tableView = std::make_shared<ui::TableView>(platform::MakeRect(0, 64, frame.size.width, frame.size.height - 64));
    tableView->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
    tableView->rowHeight = kSyncRowHeight;
    auto self = std::static_pointer_cast<CardSynchronizeViewController>(shared_from_this());
    // No layout has connected the table here, so the data source and delegate are set by hand.
    tableView->dataSource = std::static_pointer_cast<ui::TableViewDataSource>(self);
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    view()->addSubview(tableView);
  }
}

void CardSynchronizeViewController::viewDidLoad() {
  ApplyScreenSkeleton(*this, "名片同步");
  view()->setBackgroundColor(platform::WhiteColor());
  setupMenuBarButtonItems();
}

// Also called again from the side menu's callback, so it must stay repeatable; it replaces the
// right bar items as a whole.
void CardSynchronizeViewController::setupMenuBarButtonItems() {
  auto self = std::static_pointer_cast<CardSynchronizeViewController>(shared_from_this());
  SetMenuBarButton(self);
  std::weak_ptr<CardSynchronizeViewController> weak = self;
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), MakeImageBarButton("icon_sort", 35, [weak] {
                                             if (auto screen = weak.lock()) screen->rightSideMenuButtonPressed();
                                           })});
}

void CardSynchronizeViewController::leftSideMenuButtonPressed() {
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  ToggleSideMenu(*this, [weak] {
    // Casting an expired pointer gives null, so one check covers both steps.
    if (auto screen = std::static_pointer_cast<CardSynchronizeViewController>(weak.lock())) {
      screen->setupMenuBarButtonItems();
    }
  });
}

void CardSynchronizeViewController::rightSideMenuButtonPressed() {
  // A second tap closes the open menu instead of stacking another on top.
  if (isPopup) {
    if (menuPopover) menuPopover->dismissMenuPopover();
    isPopup = false;
    return;
  }
  const double w = ui::MainScreenBounds().size.width;
  // At a width of 320 the menu runs from 120 to 300. The order of the titles fixes the indexes
  // used in menuPopoverDidSelectMenuItemAtIndex.
  menuPopover = std::make_shared<ui::PopoverMenu>(platform::MakeRect(w - 200, 50, 180, 88),
                                                  std::vector<std::string>{"全选", "同步"},
                                                  std::vector<std::string>{"select_all", "sync_menu"});
  menuPopover->delegate = std::static_pointer_cast<CardSynchronizeViewController>(shared_from_this());
  menuPopover->showInView(view());
  isPopup = true;
}

void CardSynchronizeViewController::menuPopoverDidSelectMenuItemAtIndex(ui::PopoverMenu& menu, int index) {
  menu.dismissMenuPopover();
  isPopup = false;
  if (index == 0) selectAll();
  if (index == 1) synchronize();
}

// Without this reset the next tap on the bar button would only try to close a menu that has
// already gone.
void CardSynchronizeViewController::menuPopoverDidDismiss(ui::PopoverMenu& /*menu*/) { isPopup = false; }

void CardSynchronizeViewController::selectAll() {
  // Sets and never toggles, so using it twice leaves all rows ticked.
  for (auto& [row, ticked] : isSelectedDic) ticked = true;
  if (tableView) tableView->reloadData();
}

// The app:: prefix reaches the free function; the bare name would call this method again without
// end. The address of userid is passed along, and synchronize puts that member into each record.
bool CardSynchronizeViewController::isUserLogin() { return app::isUserLogin(*this, nullptr, &userid); }

// Asks for the view only once it is loaded, then requires it to be in a window.
bool CardSynchronizeViewController::isShowing() { return isViewLoaded() && view()->window() != nullptr; }

void CardSynchronizeViewController::synchronize() {
  // Comes first because the records below need userid.
  if (!isUserLogin()) return;

  const bool wifiOnly = IsWifiOnlyUpload();
  const platform::NetworkStatus status =
      platform::Reachability::reachabilityWithHostName(CardServiceHost())->currentReachabilityStatus();
  // The network status stops the upload only when the Wi-Fi rule is on; otherwise the request is
  // tried on any connection.
  if (wifiOnly && status != platform::NetworkStatus::kReachableViaWiFi) {
    // A plain notice with no delegate, so its button leads to no callback.
    std::make_shared<ui::AlertView>("提示", "您设置只在WIFI环境下进行数据同步", std::weak_ptr<ui::AlertViewDelegate>(),
                                    "OK")
        ->show();
    return;
  }

  // Ticked rows in row order. A card deleted meanwhile is neither sent nor marked.
  std::vector<CardModel> records;
  std::vector<std::int64_t> sentIds;
  for (const auto& [row, ticked] : isSelectedDic) {
    // Rows beyond dataArr are passed over before the index is used.
    if (!ticked || row < 0 || static_cast<size_t>(row) >= dataArr.size()) continue;
    const DBCardListItem& item = dataArr[static_cast<size_t>(row)];
    if (!item.Id) continue;
    std::optional<DBCard> card = DBOperation().getCardInfoById(*item.Id);
    if (!card) continue;
    // Record and id are added as a pair after all the checks, so sentIds names exactly the cards
    // in the request.
    records.push_back(CardUploadRecord(*card, userid, CardPictureBase64(item.pic_name)));
    sentIds.push_back(*item.Id);
  }

  // The callbacks hold the screen, so a reply after it was replaced still
  // marks what it sent.
  auto self = std::static_pointer_cast<CardSynchronizeViewController>(shared_from_this());
  // The callback keeps its own copy of the ids, because the reply must mark what was sent,
  // whatever is ticked by then. A failure is only logged, leaving marks and ticks as they were.
  SyncHttpRequestService().sysnCardInfo(
      records, [self, sentIds](const std::string& text) { self->uploadReplied(text, sentIds); },
      [](const std::string& message) { platform::DebugLog("SyncCardInfo failed: " + message); });
}

void CardSynchronizeViewController::uploadReplied(const std::string& replyText,
                                                  const std::vector<std::int64_t>& sentIds) {
  platform::DebugLog("SyncCardInfo reply: " + replyText);
  const ExceptionInfo info = ExceptionInfoFromText(replyText);
  // Zero or a negative result counts as refused: the alert still shows the reply's text, but no
  // card is marked.
  const bool accepted = info.resultValue() > 0;
  // Marking comes before the visibility check, so cards are recorded as sent even when the user
  // has left the screen.
  if (accepted && !sentIds.empty()) DBOperation().UpdateCardShard(sentIds);
  if (!isShowing()) return;
  auto alert = std::make_shared<ui::AlertView>(
      "", info.Info.value_or(""), std::static_pointer_cast<CardSynchronizeViewController>(shared_from_this()), "确定");
  // The tag is what later makes alertViewClickedButtonAtIndex read the list again; a refused
  // upload goes without it and keeps the ticks for another try.
  if (accepted) alert->setTag(kUploadAcceptedAlertTag);
  alert->show();
}

void CardSynchronizeViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int /*index*/) {
  if (alert.tag() != kUploadAcceptedAlertTag) return;
  // Refills rows and ticks together; the table must be reloaded right after, as its rows may no
  // longer match.
  readCards();
  if (tableView) tableView->reloadData();
}

// ---- Table ----

int CardSynchronizeViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(dataArr.size());
}

double CardSynchronizeViewController::tableViewHeightForRowAtIndexPath(ui::TableView& /*table*/,
                                                                      const ui::IndexPath& /*indexPath*/) {
  // The same value as the rowHeight of the table made in loadView.
  return kSyncRowHeight;
}

ui::TableViewCellRef CardSynchronizeViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CardPackageTableViewCell>(table.dequeueReusableCell(kSyncCellIdentifier));
  if (!cell) cell = std::make_shared<CardPackageTableViewCell>(kSyncCellIdentifier, ui::MainScreenBounds().size.width);
  // A row outside the list gets a cell without card data instead of reading past the vector.
  if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= dataArr.size()) return cell;
  const DBCardListItem& item = dataArr[static_cast<size_t>(indexPath.row)];
  if (auto picture = cell->cardImageView.lock()) picture->setImage(ReadCardImageFile(item.pic_name));
  if (auto name = cell->nameLabel.lock()) name->setText(item.name.value_or(""));
  if (auto title = cell->titleLabel.lock()) title->setText(item.title.value_or(""));
  if (auto company = cell->companyLabel.lock()) company->setText(item.company.value_or(""));
  auto ticked = isSelectedDic.find(indexPath.row);
  // Set in both cases, because a reused cell may still carry the checkmark of another row.
  cell->setAccessoryType(ticked != isSelectedDic.end() && ticked->second ? ui::TableViewCellAccessoryType::kCheckmark
                                                                         : ui::TableViewCellAccessoryType::kNone);
  return cell;
}

void CardSynchronizeViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table,
                                                                    const ui::IndexPath& indexPath) {
  auto ticked = isSelectedDic.find(indexPath.row);
  if (ticked == isSelectedDic.end()) return;
  // The tick must change before the reload, which asks for the cell again and reads the new state
  // from isSelectedDic.
  ticked->second = !ticked->second;
  table.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::kAutomatic);
}

}  // namespace app
