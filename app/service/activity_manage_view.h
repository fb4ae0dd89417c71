// ActivityManageView: the activities of one server card as a table of
// 50-point rows (the "my_menu" image, the type's name, the time beneath);
// a tapped row opens the activity editor in change mode on the host's
// navigation stack.
//
// The host sets `parentViewController` and calls configSourceDataWithCardId
// when it makes the view and whenever it shows again, which refreshes the
// list. A reply replaces the rows only when it is an object whose "Items" is
// a list; elements that are not objects are left out. Anything else, and a
// failed request, leaves the rows as they were.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/data/contact_activity.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

namespace app {

class ActivityManageView : public platform::ui::View,
                           public platform::ui::TableViewDataSource,
                           public platform::ui::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 50;

  // The view of `frame` with its table over its bounds. Use this, not the
  // constructor.
  static std::shared_ptr<ActivityManageView> initWithFrame(const platform::Rect& frame);
  explicit ActivityManageView(const platform::Rect& frame) : platform::ui::View(frame) {}
  std::string className() const override { return "ActivityManageView"; }

  // Asks for page 1 (10 a page) of the activities of card `cardId`; the
  // reply, when usable, replaces the rows. A pending request keeps the view.
  void configSourceDataWithCardId(const std::string& cardId);

  // The activity of `row` (every field unset past the rows).
  Contactactivity activityAtRow(int row) const;

  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;

  std::weak_ptr<platform::ui::ViewController> parentViewController;
  std::shared_ptr<platform::ui::TableView> contentTableView;
  // The activity objects of the last usable reply (a JSON list of objects);
  // null until then.
  nlohmann::json dataSourceArr;

 private:
  void contactsArrived(const std::string& reply);
};

}  // namespace app
