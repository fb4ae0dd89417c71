/*
 * Loads, sorts, searches and shows the paged card lists, with kind_ choosing the user id, the
 * share flag, when the login gate runs and how the end of a list is found. Requests go through
 * requestPage, and a reply's cards reach the table through appendPage, directly or by way of
 * restartFrom. pageNumber therefore names the next page to ask for, not the last one loaded. Reply
 * handlers that use the controller hold it strongly until they are released, while the sort button
 * and the delete observer hold it weakly.
 */
#include "app/service/card_lists.h"

#include <utility>

#include "app/service/card_list_cell.h"
#include "app/service/card_manage_detail_view_controller.h"
#include "app/service/card_mine_and_search_detail_controller.h"
#include "app/shell/login_prompt.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/notification_center.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/progress_hud.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

namespace {

// The position in this list decides the sort sent to the server: sortChosen sends index + 1, so
// "按时间排序" at index 1 sends 2. The icons below pair with the titles by the same index.
const std::vector<std::string> kSortTitles = {"按姓名排序", "按时间排序", "亲密度排序"};
const std::vector<std::string> kSortIcons = {"name_order", "time_order", "close_order"};
// Indexed by the numeric value of CardListKind, so the order must follow that enum.
const char* const kScreenTitles[] = {"全名片检索", "我的名片", "名片管理"};

// Gives an absent page or an absent item list the same meaning as an empty one. The result refers
// into `page` and must not outlive it.
const std::vector<CardModel>& ItemsOf(const std::optional<CardListModel>& page) {
  static const std::vector<CardModel> kNone;
  return page && page->Items ? *page->Items : kNone;
}

// Whether the pages loaded so far (p - 1 of them) may hold fewer cards than
// the `page` reports matching.
bool MayHoldMore(int p, const std::optional<CardListModel>& page) {
  // With 45 matches and two pages loaded, p is 3 and 40 < 45 means more may come; after the third
  // page p is 4 and 60 < 45 fails. An absent total counts as 0 and so ends the list.
  std::int64_t total = page ? page->TotalItemCount.value_or(0) : 0;
  return static_cast<std::int64_t>(kCardListPageSize) * p - kCardListPageSize < total;
}

}  // namespace

CardListViewController::~CardListViewController() {
  // Only the management list registers an observer; 0 means there is none to remove.
  if (deleteObserver_ != 0) platform::NotificationCenter::defaultCenter().removeObserver(deleteObserver_);
}

std::shared_ptr<CardListViewController> CardListViewController::self() {
  return std::static_pointer_cast<CardListViewController>(shared_from_this());
}

void CardListViewController::setupMenuBarButtonItems() {
  SetMenuBarButton(self());
  // The controller's navigation item keeps the button, so a strong pointer in its action could
  // keep the controller alive.
  std::weak_ptr<CardListViewController> weak = self();
  auto sort = MakeImageBarButton("icon_sort", 35, [weak] {
    if (auto s = weak.lock()) s->rightSideMenuButtonPressed();
  });
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), sort});
}

void CardListViewController::viewDidLoad() {
  const bool manage = kind_ == CardListKind::kManage;
  if (manage) {
    sortField = 1;
    auto root = std::make_shared<ui::View>(ui::ApplicationFrame());
    root->setBackgroundColor(platform::WhiteColor());
    setView(root);
  }
  pageNumber = 1;
  dataArray.clear();
  ApplyScreenSkeleton(*this, kScreenTitles[static_cast<int>(kind_)]);
  if (manage) view()->setBackgroundColor(platform::WhiteColor());
  setupMenuBarButtonItems();

  const platform::Rect screen = ui::MainScreenBounds();
  // The bar covers 64 to 109 and the table takes the rest: on a screen 667 high it starts at 109
  // and is 558 high.
  bar = std::make_shared<ui::SearchBar>(platform::MakeRect(0, 64, screen.size.width, 45));
  bar->setPlaceholder("请输入姓名或公司名称");
  bar->delegate = self();
  view()->addSubview(bar);
  _tableView = std::make_shared<ui::TableView>(
      platform::MakeRect(0, 109, screen.size.width, screen.size.height - 64 - 45));
  _tableView->setBackgroundColor(ui::GroupTableViewBackgroundColor());
  _tableView->dataSource = self();
  _tableView->setDelegate(self());

  // The management list stops here without showing its table or asking for cards; viewDidAppear
  // does both through setupOriginData once the login gate passes. The observer is weak because the
  // shared notification center would otherwise keep the screen alive, and the destructor that
  // removes the observer would not run.
  if (manage) {
    std::weak_ptr<CardListViewController> weak = self();
    deleteObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        kDeleteCardNotification, [weak](const platform::Notification&) {
          if (auto s = weak.lock()) s->resetData();
        });
    return;
  }
  menuItems = kSortTitles;
  view()->addSubview(_tableView);
  std::weak_ptr<CardListViewController> weak = self();
  // With a user logged in the first page is asked for right here; otherwise the load is left to
  // the callback handed to the gate.
  if (passesLoginGate([weak] {
        if (auto s = weak.lock()) s->setupOriginData();
      })) {
    setupOriginData();
  }
  sortField = 1;
}

void CardListViewController::viewDidAppear(bool /*animated*/) {
  // The management list starts afresh each time it shows; the pop-up login
  // brings it back here once it is dismissed.
  if (kind_ == CardListKind::kManage && passesLoginGate(nullptr)) setupOriginData();
}

// Writes userid only when the gate passes, so a refused call leaves the former id in place.
bool CardListViewController::passesLoginGate(std::function<void()> afterLogin) {
  std::int32_t id = 0;
  if (!isUserLogin(*this, std::move(afterLogin), &id)) return false;
  userid = id;
  return true;
}

void CardListViewController::requestPage(const std::shared_ptr<CardHttpRequestService>& client,
                                         const std::string& text, int page, int sort, PageReply reply,
                                         std::function<void()> failed) {
  // The kind sets both values: the search list sends user 0 with share true, my cards the user's
  // id with share true, and the management list the user's id with share false.
  const int user = kind_ == CardListKind::kSearch ? 0 : userid;
  const bool share = kind_ != CardListKind::kManage;
  client->getCardWithCompangOrName(
      text, page, kCardListPageSize, sort, user, share,
      [reply = std::move(reply)](const std::string& replyText) {
        platform::DebugLog(replyText);
        reply(CardListModelFromJsonText(replyText));
      },
      [failed = std::move(failed)](const std::string& /*message*/) {
        platform::DebugLog("fial");
        failed();
      });
}

// Null until the table exists and a footer is attached, so callers check the result.
std::shared_ptr<ui::LoadMoreFooter> CardListViewController::footer() const {
  return _tableView ? ui::LoadMoreFooter::FooterOf(*_tableView) : nullptr;
}

void CardListViewController::showOverlay() { ui::ProgressHUD::showHUDAddedTo(view(), true); }
void CardListViewController::hideOverlay() { ui::ProgressHUD::hideHUDForView(view(), true); }

// Moves pageNumber on even when the page is empty; a caller that wants to ask for the same page
// again must return before this. The rows are added before reloadData because the table reads its
// row count from dataArray.
void CardListViewController::appendPage(const std::optional<CardListModel>& page) {
  const std::vector<CardModel>& items = ItemsOf(page);
  dataArray.insert(dataArray.end(), items.begin(), items.end());
  ++pageNumber;
  _tableView->reloadData();
}

void CardListViewController::setupOriginData() {
  auto s = self();
  cardHttpRequestService = std::make_shared<CardHttpRequestService>();
  showOverlay();
  // The management list comes here each time it appears with a user logged in, so it goes back to
  // page 1 and adds the table only if it is not in a view yet.
  if (kind_ == CardListKind::kManage) {
    pageNumber = 1;
    if (_tableView->superview() == nullptr) view()->addSubview(_tableView);
    menuItems = kSortTitles;
    std::weak_ptr<CardListViewController> weak = s;
    ui::LoadMoreFooter::AttachTo(_tableView, [weak] {
      if (auto live = weak.lock()) live->loadMoreData();
    });
  } else {
    ui::LoadMoreFooter::AttachTo(_tableView, s, &CardListViewController::loadMoreData);
  }
  requestPage(
      cardHttpRequestService, "", pageNumber, 1,
      [s](const std::optional<CardListModel>& page) {
        s->hideOverlay();
        // Drops the cards of an earlier appearance, which would otherwise stand in the list twice.
        // Doing it in the reply keeps the old rows on screen while the request is out.
        if (s->kind_ == CardListKind::kManage) s->dataArray.clear();
        s->appendPage(page);
      },
      [s] { s->hideOverlay(); });
}

// The management list searches for the text now in the bar and ends at the first empty page,
// without moving pageNumber. The other two use searchContent, the text of the last answered search
// or sort, and find the end from the reported total.
void CardListViewController::loadMoreData() {
  auto s = self();
  if (kind_ == CardListKind::kManage) {
    platform::DebugLogf("当前pageNumber: %i", pageNumber);
    auto client = std::make_shared<CardHttpRequestService>();
    requestPage(
        client, bar->text(), pageNumber, sortField,
        [s](const std::optional<CardListModel>& page) {
          auto f = s->footer();
          if (f) f->endLoading();
          s->hideOverlay();
          if (ItemsOf(page).empty()) {
            if (f) f->noticeNoMoreData();
            return;
          }
          s->appendPage(page);
        },
        [s] {
          if (auto f = s->footer()) f->endLoading();
          s->hideOverlay();
        });
    return;
  }
  // Until the sort's reply arrives, pageNumber and sortField still belong to the old order, and a
  // page asked for now could be appended to the newly sorted list. The flag makes sortEnded repeat
  // the call.
  if (sortsInFlight_ > 0) {  // my cards: ask the page after the sort's reply
    loadMoreWaitsForSort_ = true;
    return;
  }
  if (!cardHttpRequestService) cardHttpRequestService = std::make_shared<CardHttpRequestService>();
  requestPage(
      cardHttpRequestService, searchContent.value_or(""), pageNumber, sortField,
      [s](const std::optional<CardListModel>& page) {
        s->appendPage(page);
        if (auto f = s->footer()) {
          // appendPage has already moved pageNumber on, which is the value MayHoldMore expects. A
          // failed request leaves it alone, so the next load asks for the same page.
          if (MayHoldMore(s->pageNumber, page)) f->endLoading();
          else f->noticeNoMoreData();
        }
      },
      [s] {
        if (auto f = s->footer()) f->endLoading();
      });
}

// Replaces list, text and sort together when the reply is in. pageNumber must be set to 1 before
// appendPage, which raises it to 2, the page that the next load-more asks for.
void CardListViewController::restartFrom(const std::optional<CardListModel>& page, const std::string& text,
                                         int sort) {
  dataArray.clear();
  pageNumber = 1;
  searchContent = text;
  sortField = sort;
  appendPage(page);
  // A list that ended before may go on for the new query.
  auto f = footer();
  // pageNumber is 2 here, so the test is whether the total exceeds 20: a finished footer is
  // reopened for 35 matches and stays finished for 12.
  if (f && f->state() == ui::LoadMoreState::kComplete && MayHoldMore(pageNumber, page)) f->resetNoMoreData();
}

void CardListViewController::searchBarSearchButtonClicked(ui::SearchBar& searchBar) {
  auto s = self();
  // Text and sort are taken at the tap and travel with the request, so what restartFrom stores
  // fits the reply even if the user has typed on since.
  const std::string text = searchBar.text();
  const int sort = sortField;
  cardHttpRequestService = std::make_shared<CardHttpRequestService>();
  requestPage(
      cardHttpRequestService, text, 1, sort,
      [s, text, sort](const std::optional<CardListModel>& page) {
        s->restartFrom(page, text, sort);
        s->bar->resignFirstResponder();
      },
      [] {});
}

void CardListViewController::searchBarTextDidBeginEditing(ui::SearchBar& searchBar) {
  searchBar.setCancelButtonTitle("取消");
  searchBar.setShowsCancelButton(true, true);
}

void CardListViewController::searchBarTextDidEndEditing(ui::SearchBar& searchBar) {
  searchBar.setShowsCancelButton(false, true);
}

void CardListViewController::searchBarCancelButtonClicked(ui::SearchBar& searchBar) { searchBar.resignFirstResponder(); }

void CardListViewController::rightSideMenuButtonPressed() {
  if (kind_ == CardListKind::kManage && !passesLoginGate(nullptr)) return;
  // Passes the addresses of isPopup and menuPopover so that the helper can update them as it opens
  // or closes the menu.
  ToggleScreenMenu(&isPopup, &menuPopover, kSortTitles, kSortIcons, self(), view());
}

void CardListViewController::menuPopoverDidSelectMenuItemAtIndex(ui::PopoverMenu& menu, int index) {
  menu.dismissMenuPopover();
  // Cleared here and in menuPopoverDidDismiss, so that the next press of the sort button opens the
  // menu instead of closing it.
  isPopup = false;
  sortChosen(index);
}

void CardListViewController::menuPopoverDidDismiss(ui::PopoverMenu& /*menu*/) { isPopup = false; }

void CardListViewController::sortChosen(int index) {
  auto s = self();
  const std::string text = bar->text();
  const int sort = index + 1;
  // Only my cards counts its sorts; while the count is above zero, loadMoreData holds back.
  if (kind_ == CardListKind::kMine) {
    if (auto f = footer(); f && !f->isLoading()) f->beginLoading();
    ++sortsInFlight_;
  }
  const bool overlay = kind_ != CardListKind::kManage;
  if (overlay) showOverlay();
  cardHttpRequestService = std::make_shared<CardHttpRequestService>();
  requestPage(
      cardHttpRequestService, text, 1, sort,
      [s, text, sort, overlay](const std::optional<CardListModel>& page) {
        // restartFrom has to come before sortEnded, because a load-more that waited runs from
        // there and needs the new page number, text and sort.
        s->restartFrom(page, text, sort);
        if (overlay) s->hideOverlay();
        s->sortEnded();
      },
      [s, overlay] {
        if (overlay) s->hideOverlay();
        // A failed sort must be counted off too, or the count would stay above zero and hold back
        // later load-mores.
        s->sortEnded();
      });
}

void CardListViewController::sortEnded() {
  // The other kinds never raise the count, so without this return it would go negative.
  if (kind_ != CardListKind::kMine) return;
  // With two sorts out, the first reply brings the count to 1 and returns; the second brings it to
  // 0 and lets the waiting load-more run. However many load-mores waited, one request follows.
  if (--sortsInFlight_ > 0 || !loadMoreWaitsForSort_) return;
  loadMoreWaitsForSort_ = false;
  loadMoreData();
}

void CardListViewController::resetData() {
  auto s = self();
  // The observer is set in viewDidLoad, so a notification can come before setupOriginData has made
  // a client.
  if (!cardHttpRequestService) cardHttpRequestService = std::make_shared<CardHttpRequestService>();
  requestPage(
      cardHttpRequestService, bar->text(), pageNumber, sortField,
      [s](const std::optional<CardListModel>& page) {
        s->hideOverlay();
        s->appendPage(page);
      },
      [s] { s->hideOverlay(); });
}

int CardListViewController::numberOfSectionsInTableView(ui::TableView& /*table*/) { return 1; }

int CardListViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(dataArray.size());
}

double CardListViewController::tableViewHeightForRowAtIndexPath(ui::TableView& /*table*/,
                                                                 const ui::IndexPath& /*indexPath*/) {
  return kind_ == CardListKind::kManage ? 100 : 80;
}

ui::TableViewCellRef CardListViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                            const ui::IndexPath& indexPath) {
  // Done once, before the first dequeue. The class is registered ahead of the layout that refers
  // to it by name.
  if (!isNibRegistered) {
    RegisterCardListCellClass();
    table.registerLayout("CardListCell", nullptr, kCardListCellIdentifier);
    isNibRegistered = true;
  }
  ui::TableViewCellRef cell = table.dequeueReusableCell(kCardListCellIdentifier);
  auto row = std::dynamic_pointer_cast<CardListCell>(cell);
  // A row outside dataArray, or a cell of another type, is returned without being filled in.
  if (!row || indexPath.row < 0 || indexPath.row >= static_cast<int>(dataArray.size())) return cell;
  const CardModel& card = dataArray[static_cast<size_t>(indexPath.row)];
  std::string name = card.Name.value_or("");
  // The management list puts the position after the name: "X" with position "Y" shows as "X
  // (Y)".
  if (kind_ == CardListKind::kManage && card.Position) name += "    (" + *card.Position + ")";
  // Absent values are written as empty text, since a reused cell would otherwise go on showing
  // those of its former card.
  if (auto l = row->nameLabel.lock()) l->setText(name);
  if (auto l = row->companyLabel.lock()) l->setText(card.CompanyName.value_or(""));
  if (auto l = row->createTimeLabel.lock()) l->setText(card.Createtime.value_or(""));
  if (auto l = row->closeValueLabel.lock()) l->setText("亲密度:" + card.CloseValue.value_or(""));
  return cell;
}

void CardListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& /*table*/,
                                                              const ui::IndexPath& indexPath) {
  auto nav = navigationController();
  // Without a navigation controller, or for a row that dataArray no longer holds, the tap does
  // nothing.
  if (!nav || indexPath.row < 0 || indexPath.row >= static_cast<int>(dataArray.size())) return;
  const CardModel& card = dataArray[static_cast<size_t>(indexPath.row)];
  const platform::Rect frame = ui::MainScreenBounds();
  ui::ViewControllerRef detail;
  if (kind_ == CardListKind::kManage) {
    detail = std::make_shared<CardManageDetailViewController>(frame, card);
  } else {
    detail = CardMineAndSearchDetailController::Make(frame, card);
  }
  nav->pushViewController(detail, true);
}

}  // namespace app
