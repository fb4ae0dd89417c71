// CardAddViewController: a card typed in by hand. Ten fixed rows of a label
// and a text field, rows added by label ("添加属性"), a group ("选择分组") and
// the save; the tab "系统拍照" starts the recognition kit with a result
// screen that, once it has saved, leaves a new card package alone on the
// centre stack.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/db_operation.h"
#include "app/local/group_picker.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/table_view.h"
#include "platform/ui/text_field.h"
#include "platform/ui/view_controller.h"

namespace app {

class ManualAddCardTableViewCell : public platform::ui::TableViewCell {
 public:
  ManualAddCardTableViewCell(std::string reuseIdentifier, double screenWidth);
  std::string className() const override { return "ManualAddCardTableViewCell"; }
  std::weak_ptr<platform::ui::Label> titleLabel;
  std::weak_ptr<platform::ui::TextField> valueTextField;
};

// What a save came to: the stored row, or the alert's message ("提示", "OK").
struct ManualSaveOutcome {
  std::optional<DBCard> stored;
  std::string message;
};

class CardAddViewController : public platform::ui::ViewController,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate,
                              public platform::ui::TextFieldDelegate {
 public:
  std::string className() const override { return "CardAddViewController"; }

  void setNavigation(const std::shared_ptr<platform::ui::NavigationController>& nav) { navigation = nav; }

  void viewDidLoad() override;

  // "系统拍照": the kit with this stack, no photo and a result screen of source 1.
  void takePhoto();
  void groupPressed();
  void attributePressed();
  // Save: ends the focused field's editing first, then saveCard's outcome as an alert.
  void rightSideMenuButtonPressed();
  void leftSideMenuButtonPressed();
  void setupMenuBarButtonItems();
  // The checks and the insert, showing nothing. Added rows are merged into a
  // copy of `card`, so `card` keeps the fixed rows only.
  ManualSaveOutcome saveCard();

  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;
  void textFieldDidBeginEditing(platform::ui::TextField& field) override;
  void textFieldDidEndEditing(platform::ui::TextField& field) override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

  std::vector<std::string> titles;
  std::vector<std::string> types;
  std::vector<std::string> attrs;
  int index = 15;
  // One optional value per row: fixed rows 0 to 9, added rows by type - 15.
  std::vector<std::optional<std::string>> valueArray;
  std::vector<std::optional<std::string>> otherAttrs;
  DBCard card;
  std::unique_ptr<DBOperation> db;
  std::vector<DBGroup> groupArray;
  std::optional<std::int64_t> groupID;
  std::string groupName;
  std::shared_ptr<platform::ui::Button> btnGroup;
  std::shared_ptr<platform::ui::TableView> tableView;
  // Held weakly: the stack holds this screen.
  std::weak_ptr<platform::ui::NavigationController> navigation;
  std::shared_ptr<ListPicker> picker;

 private:
  std::shared_ptr<CardAddViewController> self();
  void showHint(const std::string& message);
};

}  // namespace app
