// The side menu's function list: nine rows under the header "功能列表". A row
// makes a new screen of its kind the only screen of the centre stack and
// closes the menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

namespace app {

// A menu row: the icon at (30, 10), 30 x 25 and the title at (70, 8),
// 160 x 30 in Helvetica-Bold 14, both in the content view.
class LeftMenuTableViewCell : public platform::ui::TableViewCell {
 public:
  explicit LeftMenuTableViewCell(std::string reuseIdentifier);
  std::string className() const override { return "LeftMenuTableViewCell"; }
  std::weak_ptr<platform::ui::ImageView> iconImageView;
  std::weak_ptr<platform::ui::Label> titleLabel;
};

class LeftMenuTableViewController : public platform::ui::ViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
 public:
  std::string className() const override { return "LeftMenuTableViewController"; }

  // The view is a plain table with this screen as data source and delegate.
  void loadView() override;
  void viewDidLoad() override;
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return table_; }

  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  double tableViewHeightForHeaderInSection(platform::ui::TableView& table, int section) override;
  platform::ui::ViewRef tableViewViewForHeaderInSection(platform::ui::TableView& table, int section) override;
  // Puts the row's new screen alone on the centre stack and closes the menu.
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;

  std::vector<std::string> menuCellTitles;
  std::vector<std::string> menuCellIcons;
  platform::Rect screen;

 private:
  std::shared_ptr<platform::ui::TableView> table_;
};

// A new screen for menu row `row` (0 to 8), nullptr past them; row 1's
// add-card screen is given `centre` first.
std::shared_ptr<platform::ui::ViewController> MakeMenuRowScreen(
    int row, const std::shared_ptr<platform::ui::NavigationController>& centre);

}  // namespace app
