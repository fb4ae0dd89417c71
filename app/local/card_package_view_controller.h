// CardPackageViewController: the cards stored on the device, in sections by
// creation day (at first) or by the first letter of the name, with a search
// bar, a column of group buttons on the right that filters the list and
// holds the group edits, a camera button that starts the recognition kit,
// and a sort menu. Each screen that is built starts the update check.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/db_operation.h"
#include "app/data/db_records.h"
#include "app/local/card_package_sections.h"
#include "platform/ui/action_sheet.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/button.h"
#include "platform/ui/gesture.h"
#include "platform/ui/popover_menu.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/search_bar.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

namespace app {

class CardPackageViewController : public platform::ui::ViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public platform::ui::SearchBarDelegate,
                                  public platform::ui::AlertViewDelegate,
                                  public platform::ui::ActionSheetDelegate,
                                  public platform::ui::PopoverMenuDelegate {
 public:
  // The kinds of the screen's group dialogs. The tags stay as they were
  // (0 add, group id + 30000 rename, group id delete) but the answer goes by
  // the kind, so any group id can be renamed and deleted.
  enum class GroupDialog { kAdd, kRename, kDelete };

  std::string className() const override { return "CardPackageViewController"; }

  // Builds the screen, loads cards and groups, starts the update check.
  void viewDidLoad() override;
  // Once the screen has left for the camera or a detail: reloads every card
  // and rebuilds the sections in the current mode.
  void viewWillAppear(bool animated) override;

  // The camera button: the kit entry with this stack, no photo and a new
  // result screen.
  void takePhoto();
  // A column button by its tag: a stored group filters; "全部" and "未分组"
  // show every card of the current list; "新建" asks for a group name.
  void rightButtonClick(platform::ui::Control& button);
  // A stored group's button held 0.8 s: the group action sheet.
  void rightButtonLongPressed(platform::ui::GestureRecognizer& gesture);

  void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& sheet, int index) override;
  void willPresentActionSheet(platform::ui::ActionSheet& sheet) override;
  void alertViewClickedButtonAtIndex(platform::ui::AlertView& alert, int index) override;

  // Group edits; a taken name gives the notice "分组已经存在" and changes nothing.
  void insertGroup(const std::string& name);
  void updateGroup(std::int64_t groupId, const std::string& name);
  void deleteGroup(std::int64_t groupId);
  // Whether a stored group has exactly this name; the first such group's id
  // (-1 when none). Both read the groups again.
  bool searchGroupExist(const std::string& name);
  std::int64_t searchGroupID(const std::string& name);

  void createRightScrollView();
  void deleteRightScrollView();
  void sortCardListByTime();
  void sortCardListByIndex();
  void sortCardListByTimeAndGroup();
  void sortCardListByIndexAndGroup();

  void setupMenuBarButtonItems();
  void leftSideMenuButtonPressed();
  void rightSideMenuButtonPressed();
  void menuPopoverDidSelectMenuItemAtIndex(platform::ui::PopoverMenu& menu, int index) override;
  void menuPopoverDidDismiss(platform::ui::PopoverMenu& menu) override;

  void searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) override;
  void searchBarTextDidEndEditing(platform::ui::SearchBar& bar) override;
  void searchBarCancelButtonClicked(platform::ui::SearchBar& bar) override;
  void searchBarSearchButtonClicked(platform::ui::SearchBar& bar) override;

  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::string tableViewTitleForHeaderInSection(platform::ui::TableView& table, int section) override;
  double tableViewHeightForRowAtIndexPath(platform::ui::TableView& table,
                                          const platform::ui::IndexPath& indexPath) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  // Pushes the card's detail.
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;

  // The refusal notice: the text as a timed notice of one second.
  void buildProgressHUD(const std::string& text);

  std::unique_ptr<DBOperation> db;
  std::vector<DBCardListItem> cardList;
  CardSections cardListByTime;
  CardSections cardListByCharactor;
  CardSections cardListShow;
  CardSections cardListSave;
  std::vector<std::string> sortedKeys;
  int sortType = 1;  // 1 by creation day, 0 by name
  int firstAppear = 0;
  std::vector<DBGroup> groupArray;
  std::vector<DBGroup> rightButtons;
  bool isPopup = false;
  std::shared_ptr<platform::ui::PopoverMenu> menuPopover;
  std::vector<std::string> menuItems;
  std::shared_ptr<platform::ui::TableView> tableView;
  std::shared_ptr<platform::ui::SearchBar> bar;
  std::shared_ptr<platform::ui::ScrollView> scrollView;

 private:
  std::shared_ptr<CardPackageViewController> self();
  // The sections of cardList in the current mode into cardListShow and sortedKeys.
  void sortInCurrentMode();
  void showGroupNameAlert(const std::string& title, GroupDialog kind, std::int64_t groupId);
  // The typed name when it has characters besides spaces and tabs; else the
  // notice "分组名称不能为空" and nullopt.
  std::optional<std::string> acceptedGroupName(platform::ui::AlertView& alert);
};

}  // namespace app
