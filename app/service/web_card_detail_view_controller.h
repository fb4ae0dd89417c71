// WebCardDetailViewController: one server card's values under fixed field
// labels, the nine main fields in an upper table and group, industry and
// region in a lower one whose rows are GroupItemTableView cells. The host
// sets mainData and addData before the view loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/label.h"
#include "platform/ui/table_view.h"
#include "platform/ui/table_view_cell.h"
#include "platform/ui/view_controller.h"

namespace app {

// A row of two labels on a grey band 60 points high: a bold title and the
// value beside it.
class GroupItemTableView : public platform::ui::TableViewCell {
 public:
  static std::shared_ptr<GroupItemTableView> Make(platform::ui::TableViewCellStyle style,
                                                  const std::string& reuseIdentifier);
  GroupItemTableView(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
      : platform::ui::TableViewCell(style, reuseIdentifier) {}
  std::string className() const override { return "GroupItemTableView"; }

  std::weak_ptr<platform::ui::Label> titleLabel;
  std::weak_ptr<platform::ui::Label> contentLabel;
};

class WebCardDetailViewController : public platform::ui::ViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
 public:
  WebCardDetailViewController() : platform::ui::ViewController("", nullptr) {}
  std::string className() const override { return "WebCardDetailViewController"; }

  void viewDidLoad() override;

  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(platform::ui::TableView& table,
                                          const platform::ui::IndexPath& indexPath) override;

  std::vector<std::string> mainData;  // values of the main labels, in order
  std::vector<std::string> addData;   // group, industry, region
  std::vector<std::string> mainDataTitle;
  std::vector<std::string> addDataTitle;
  std::shared_ptr<platform::ui::TableView> mainTableView;  // tag 1
  std::shared_ptr<platform::ui::TableView> addTableView;   // tag 2
};

}  // namespace app
