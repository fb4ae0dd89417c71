/*
 * Shows a card's activities in a table that fills the view, with the view itself as data source
 * and delegate. A request's reply goes to contactsArrived, which swaps the stored JSON rows and
 * reloads the table. The row count, the cells and the tap handler then read those rows, the last
 * two through activityAtRow. The JSON stays the single copy of the data; a record is made from it
 * each time a row is needed.
 */
#include "app/service/activity_manage_view.h"

#include "app/data/activity_http_request_service.h"
#include "app/service/create_activity_view_controller.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_named.h"
#include "platform/foundation/json.h"
#include "platform/ui/navigation_controller.h"

namespace app {

namespace ui = platform::ui;

namespace {
constexpr const char* kCellIdentifier = "ActivityManageCellIdentifier";
constexpr int kFirstPage = 1;
constexpr int kPageSize = 10;
}  // namespace

std::shared_ptr<ActivityManageView> ActivityManageView::initWithFrame(const platform::Rect& frame) {
  // The view must already be owned by a shared pointer before it can be handed to the table as
  // source and delegate. The constructor alone leaves contentTableView null.
  auto view = std::make_shared<ActivityManageView>(frame);
  view->contentTableView = std::make_shared<ui::TableView>(view->bounds(), ui::TableViewStyle::kPlain);
  view->contentTableView->dataSource = view;
  view->contentTableView->setDelegate(view);
  view->contentTableView->rowHeight = kRowHeight;
  view->addSubview(view->contentTableView);
  return view;
}

void ActivityManageView::configSourceDataWithCardId(const std::string& cardId) {
  // The callbacks hold the view until the reply or the failure.
  auto self = std::static_pointer_cast<ActivityManageView>(shared_from_this());
  // Replies are not matched to their requests: when two are pending, the usable one that arrives
  // last decides the rows.
  ActivityHttpRequestService().getContactByCard(
      cardId, kFirstPage, kPageSize, [self](const std::string& reply) { self->contactsArrived(reply); },
      [self](const std::string& message) { platform::DebugLog("fial: " + message); });
}

void ActivityManageView::contactsArrived(const std::string& reply) {
  platform::DebugLog(reply);
  std::optional<nlohmann::json> parsed = platform::ParseJson(reply);
  if (parsed && parsed->is_object()) {
    auto items = parsed->find("Items");
    if (items != parsed->end() && items->is_array()) {
      // Rows are collected aside so that table rows and stored elements share one index. A list of
      // object, number, object becomes two rows, and row 1 is the third element.
      nlohmann::json rows = nlohmann::json::array();
      for (const nlohmann::json& element : *items) {
        if (element.is_object()) rows.push_back(element);
      }
      dataSourceArr = std::move(rows);
    }
  }
  // Reloads even when the reply was unusable; the table then shows the earlier rows again.
  contentTableView->reloadData();
}

Contactactivity ActivityManageView::activityAtRow(int row) const {
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (!dataSourceArr.is_array() || row < 0 || static_cast<size_t>(row) >= dataSourceArr.size()) return {};
  return platform::RecordFromDictionary<Contactactivity>(dataSourceArr[static_cast<size_t>(row)]);
}

int ActivityManageView::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return dataSourceArr.is_array() ? static_cast<int>(dataSourceArr.size()) : 0;
}

ui::TableViewCellRef ActivityManageView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                        const ui::IndexPath& indexPath) {
  ui::TableViewCellRef cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kSubtitle, kCellIdentifier);
  const Contactactivity activity = activityAtRow(indexPath.row);
  // A reused cell still carries its former row, so image and both texts are set on each pass, with
  // empty text for an unset field.
  cell->imageView()->setImage(platform::ImageNamed("my_menu"));
  cell->textLabel()->setText(activity.ActivitypeName.value_or(""));
  cell->detailTextLabel()->setText(activity.Activitytime.value_or(""));
  return cell;
}

void ActivityManageView::tableViewDidSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  auto host = parentViewController.lock();
  auto nav = host ? host->navigationController() : nullptr;
  // Without a living host on a navigation stack, a tap does nothing.
  if (!nav) return;
  auto editor = CreateActivityViewController::initWithNibName("CreateActivityViewController", nullptr);
  // The activity is set before the push so that the editor has it when it comes on screen.
  editor->contactactivity = activityAtRow(indexPath.row);
  nav->pushViewController(editor, true);
}

}  // namespace app
