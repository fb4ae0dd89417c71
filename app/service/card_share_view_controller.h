// CardShareViewController: shares one server card with colleagues. Lists the
// card service's users (all at first, or those matching a searched name),
// lets the user tick any of them and, from the menu's "分享给选中", sends one
// "AddCardshare" for the ticked users (none ticked sends an empty list).
//
// The user list is asked for as soon as the screen is made; a reply that
// comes before the view is kept and shown when the table is first drawn.
// Every load starts with no row ticked. A ticked user whose "Id" is not a
// whole number is left out of the share.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/bundle.h"
#include "platform/foundation/json.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/popover_menu.h"
#include "platform/ui/search_bar.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

namespace app {

inline constexpr double kCardShareRowHeight = 80;

class CardShareViewController : public platform::ui::ViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate,
                                public platform::ui::SearchBarDelegate,
                                public platform::ui::PopoverMenuDelegate {
 public:
  // The screen from the layout `nibName` of `bundle` (nullptr: the main
  // bundle); asks for every user at once. Use this, not the constructor.
  static std::shared_ptr<CardShareViewController> initWithNibName(std::string nibName,
                                                                  std::shared_ptr<platform::Bundle> bundle);
  CardShareViewController(std::string nibName, std::shared_ptr<platform::Bundle> bundle);
  std::string className() const override { return "CardShareViewController"; }

  void setCardId(std::optional<std::int64_t> id) { cardId = id; }

  void describeLayoutBindings(platform::ui::LayoutBinding& binding) override;
  void loadView() override;
  void viewDidLoad() override;

  void leftSideMenuButtonPressed();
  void rightSideMenuButtonPressed();
  // Shares the card with the ticked users.
  void shareToSelected();

  // ---- Table ----
  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(platform::ui::TableView& table,
                                          const platform::ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;

  // ---- Search bar ----
  void searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) override;
  void searchBarTextDidEndEditing(platform::ui::SearchBar& bar) override;
  void searchBarCancelButtonClicked(platform::ui::SearchBar& bar) override;
  void searchBarSearchButtonClicked(platform::ui::SearchBar& bar) override;

  // ---- Menu ----
  void menuPopoverDidSelectMenuItemAtIndex(platform::ui::PopoverMenu& menu, int index) override;
  void menuPopoverDidDismiss(platform::ui::PopoverMenu& menu) override;

  // ---- State ----
  std::optional<std::int64_t> cardId;
  std::vector<nlohmann::json> cellInfoArr;  // users of the last "GetUser" reply
  std::map<int, bool> selectedCell;         // row -> ticked, one entry per row
  bool isNibRegistered = false;
  bool isPopup = false;
  std::shared_ptr<platform::ui::PopoverMenu> menuPopover;

  // ---- Outlets ----
  std::weak_ptr<platform::ui::NavigationBar> navigationBar;
  std::weak_ptr<platform::ui::TableView> tableView;
  std::weak_ptr<platform::ui::SearchBar> searchBar;

 private:
  void requestUsers(const std::string& name);
  void usersArrived(const std::string& reply);
  std::shared_ptr<CardShareViewController> self();
};

}  // namespace app
