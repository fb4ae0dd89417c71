// The server card lists: all cards (CardSearchViewController), the user's
// own cards (CardOfMineViewController) and the cards the user manages
// (CardManageViewController). One design in three variants: pages of 20
// cards from "GetCard", a search bar, a sort menu, a load-more footer and a
// login gate; a row opens the card's detail screen.
//
// A search or a sort takes its page counter, sort field and text only with
// its reply, so a failed one leaves the list and the paging as they were. On
// the my-cards screen a load-more that the footer starts while a sort reply
// is still out waits for that reply and then asks the page after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/card_http_request_service.h"
#include "app/data/service_records.h"
#include "platform/ui/load_more_footer.h"
#include "platform/ui/popover_menu.h"
#include "platform/ui/search_bar.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

namespace app {

inline constexpr int kCardListPageSize = 20;

enum class CardListKind { kSearch, kMine, kManage };

class CardListViewController : public platform::ui::ViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate,
                               public platform::ui::SearchBarDelegate,
                               public platform::ui::PopoverMenuDelegate {
 public:
  explicit CardListViewController(CardListKind kind) : platform::ui::ViewController("", nullptr), kind_(kind) {}
  ~CardListViewController() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // The first page: the list's start (with the overlay and a new footer).
  void setupOriginData();
  // The next page, run by the footer.
  void loadMoreData();
  // The sort button: opens the sort menu, or closes it when it shows.
  void rightSideMenuButtonPressed();
  // The management list's answer to "DeleteCard": the next page appended.
  void resetData();
  void setupMenuBarButtonItems();

  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(platform::ui::TableView& table,
                                          const platform::ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;

  void searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) override;
  void searchBarTextDidEndEditing(platform::ui::SearchBar& bar) override;
  void searchBarSearchButtonClicked(platform::ui::SearchBar& bar) override;
  void searchBarCancelButtonClicked(platform::ui::SearchBar& bar) override;

  void menuPopoverDidSelectMenuItemAtIndex(platform::ui::PopoverMenu& menu, int index) override;
  void menuPopoverDidDismiss(platform::ui::PopoverMenu& menu) override;

  CardListKind kind() const { return kind_; }
  std::shared_ptr<CardHttpRequestService> cardHttpRequestService;
  std::shared_ptr<platform::ui::TableView> _tableView;
  std::shared_ptr<platform::ui::SearchBar> bar;
  std::shared_ptr<platform::ui::PopoverMenu> menuPopover;
  std::vector<std::string> menuItems;
  std::vector<CardModel> dataArray;
  std::optional<std::string> searchContent;
  bool isPopup = false;
  bool isNibRegistered = false;
  std::int32_t pageNumber = 1;
  std::int32_t sortField = 1;
  std::int32_t userid = 0;  // the logged-in user's id, taken by the login gate

 private:
  using PageReply = std::function<void(const std::optional<CardListModel>& page)>;
  std::shared_ptr<CardListViewController> self();
  // Runs the login gate; true when a user is logged in (userid then set).
  bool passesLoginGate(std::function<void()> afterLogin);
  // "GetCard" on `client` with this screen's user id and share flag.
  void requestPage(const std::shared_ptr<CardHttpRequestService>& client, const std::string& text, int page,
                   int sort, PageReply reply, std::function<void()> failed);
  // Starts paging afresh from the reply of a search or sort.
  void restartFrom(const std::optional<CardListModel>& page, const std::string& text, int sort);
  void appendPage(const std::optional<CardListModel>& page);
  void sortChosen(int index);
  void sortEnded();
  std::shared_ptr<platform::ui::LoadMoreFooter> footer() const;
  void showOverlay();
  void hideOverlay();

  CardListKind kind_;
  int sortsInFlight_ = 0;          // my cards: sort replies still out
  bool loadMoreWaitsForSort_ = false;
  std::uint64_t deleteObserver_ = 0;
};

class CardSearchViewController : public CardListViewController {
 public:
  CardSearchViewController() : CardListViewController(CardListKind::kSearch) {}
  std::string className() const override { return "CardSearchViewController"; }
};

class CardOfMineViewController : public CardListViewController {
 public:
  CardOfMineViewController() : CardListViewController(CardListKind::kMine) {}
  std::string className() const override { return "CardOfMineViewController"; }
};

class CardManageViewController : public CardListViewController {
 public:
  CardManageViewController() : CardListViewController(CardListKind::kManage) {}
  std::string className() const override { return "CardManageViewController"; }
};

}  // namespace app
