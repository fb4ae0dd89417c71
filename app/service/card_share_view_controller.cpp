/*
 * Lets the user tick people in a list and share one card with them. requestUsers fills the list,
 * first with an empty name at creation and then from the search bar, and usersArrived replaces
 * rows and ticks together. Ticks are kept by row number in selectedCell, so they are valid only
 * for the current cellInfoArr. shareToSelected turns ticked rows into user Ids and sends them with
 * cardId, which must have been set by then.
 */
#include "app/service/card_share_view_controller.h"

#include <cmath>

#include "app/data/share_http_request_service.h"
#include "app/local/card_share_list_cell.h"
#include "app/local/local_layout_classes.h"
#include "app/service/service_reply_info.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/navigation_controller.h"

namespace app {

namespace ui = platform::ui;

namespace {

void ShowAlert(const std::string& title, const std::string& message) {
  std::make_shared<ui::AlertView>(title, message, std::weak_ptr<ui::AlertViewDelegate>{}, "确定",
                                  std::vector<std::string>{})
      ->show();
}

// The user's "Id" when it is a whole number.
std::optional<std::int64_t> WholeUserId(const nlohmann::json& user) {
  if (!user.is_object()) return std::nullopt;
  auto it = user.find("Id");
  if (it == user.end()) return std::nullopt;
  // The unsigned case comes first because nlohmann's is_number_integer is also true for unsigned
  // numbers. A value above INT64_MAX would turn negative in the cast, so it is refused.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_number_float()) {
    const double value = it->get<double>();
    // Accepts 12.0 as 12 but refuses 12.5, infinities and NaN. The limit of 9e18 lies just under
    // the int64 maximum of about 9.22e18, which keeps the cast within range.
    if (!std::isfinite(value) || std::trunc(value) != value || std::fabs(value) >= 9e18) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<CardShareViewController> CardShareViewController::initWithNibName(
    std::string nibName, std::shared_ptr<platform::Bundle> bundle) {
  auto screen = std::make_shared<CardShareViewController>(std::move(nibName), std::move(bundle));
  // The request needs self(), so it cannot start in the constructor. The reply may arrive before
  // the view is loaded, which usersArrived allows for.
  screen->requestUsers("");
  return screen;
}

CardShareViewController::CardShareViewController(std::string nibName, std::shared_ptr<platform::Bundle> bundle)
    : ui::ViewController(std::move(nibName), std::move(bundle)) {}

std::shared_ptr<CardShareViewController> CardShareViewController::self() {
  return std::static_pointer_cast<CardShareViewController>(shared_from_this());
}

void CardShareViewController::describeLayoutBindings(ui::LayoutBinding& binding) {
  binding.outlet("navigationBar", &navigationBar);
  binding.outlet("tableView", &tableView);
  binding.outlet("searchBar", &searchBar);
}

void CardShareViewController::loadView() {
  RegisterLocalLayoutClasses();  // the row layout's cell class
  ui::ViewController::loadView();
}

void CardShareViewController::viewDidLoad() {
  ApplyScreenSkeleton(*this, "名片分享");
  view()->setBackgroundColor(platform::WhiteColor());
  SetBackBarButton(self());
  std::weak_ptr<CardShareViewController> weak = self();
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), MakeImageBarButton("icon_sort", 35, [weak] {
                                             if (auto screen = weak.lock()) screen->rightSideMenuButtonPressed();
                                           })});
}

void CardShareViewController::leftSideMenuButtonPressed() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void CardShareViewController::requestUsers(const std::string& name) {
  // The weak pointer lets the user leave during the request: a reply that finds no screen is
  // dropped.
  std::weak_ptr<CardShareViewController> weak = self();
  ShareHttpRequestService().getUserByName(
      name,
      [weak](const std::string& reply) {
        if (auto screen = weak.lock()) screen->usersArrived(reply);
      },
      // The list keeps its rows and ticks.
      [](const std::string& message) { platform::DebugLog("GetUser failed: " + message); });
}

void CardShareViewController::usersArrived(const std::string& reply) {
  platform::DebugLog(reply);
  std::optional<nlohmann::json> parsed = platform::ParseJson(reply);
  cellInfoArr.clear();
  // A reply that is not a JSON array leaves the list empty, unlike a failed request, which does
  // not touch it.
  if (parsed && parsed->is_array()) cellInfoArr.assign(parsed->begin(), parsed->end());
  // Ticks belong to row numbers, not people. Kept across a new list, a tick on row 2 would select
  // whoever now stands there.
  selectedCell.clear();
  for (size_t row = 0; row < cellInfoArr.size(); ++row) selectedCell[static_cast<int>(row)] = false;
  // Before the view exists the table reads the list when first drawn.
  if (auto table = tableView.lock()) table->reloadData();
}

int CardShareViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(cellInfoArr.size());
}

double CardShareViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kCardShareRowHeight;
}

ui::TableViewCellRef CardShareViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& indexPath) {
  // The layout is registered with the table when the first cell is asked for, and the flag keeps
  // later calls from repeating it.
  if (!isNibRegistered) {
    table.registerLayout("CardShareListCell", nullptr, kCardShareListCellIdentifier);
    isNibRegistered = true;
  }
  ui::TableViewCellRef cell = table.dequeueReusableCell(kCardShareListCellIdentifier);
  if (!cell) cell = std::make_shared<CardShareListCell>();
  const size_t row = static_cast<size_t>(indexPath.row);
  std::string word;
  if (row < cellInfoArr.size() && cellInfoArr[row].is_object()) {
    // A user without a text "Word" still gets a row, with an empty name, so row numbers keep
    // matching cellInfoArr.
    auto it = cellInfoArr[row].find("Word");
    if (it != cellInfoArr[row].end() && it->is_string()) word = it->get<std::string>();
  }
  if (auto shareCell = std::dynamic_pointer_cast<CardShareListCell>(cell)) {
    if (auto label = shareCell->nameLabel.lock()) {
      label->setText(word);
      // The row layout is drawn for short rows: centre the name in the tall one.
      platform::Rect frame = label->frame();
      // The position is worked out from the two heights and not from the old y, so a reused cell
      // does not drift when this runs again.
      frame.origin.y = (kCardShareRowHeight - frame.size.height) / 2;
      label->setFrame(frame);
    }
  }
  auto ticked = selectedCell.find(indexPath.row);
  // The mark is set in both cases because a reused cell may still carry the checkmark of another
  // row.
  cell->setAccessoryType(ticked != selectedCell.end() && ticked->second ? ui::TableViewCellAccessoryType::kCheckmark
                                                                        : ui::TableViewCellAccessoryType::kNone);
  return cell;
}

void CardShareViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= cellInfoArr.size()) return;
  // A row missing from the map is created as false by the lookup, so its first tap ticks it. The
  // reload then redraws the checkmarks.
  selectedCell[indexPath.row] = !selectedCell[indexPath.row];
  table.reloadData();
}

void CardShareViewController::searchBarTextDidBeginEditing(ui::SearchBar& bar) { bar.setShowsCancelButton(true, true); }

void CardShareViewController::searchBarTextDidEndEditing(ui::SearchBar& bar) { bar.setShowsCancelButton(false, true); }

// Giving up the focus ends editing, and searchBarTextDidEndEditing then hides the cancel button.
// The list stays as it is.
void CardShareViewController::searchBarCancelButtonClicked(ui::SearchBar& bar) { bar.resignFirstResponder(); }

// Searching with an empty text asks for the same list as at creation.
void CardShareViewController::searchBarSearchButtonClicked(ui::SearchBar& bar) { requestUsers(bar.text()); }

void CardShareViewController::rightSideMenuButtonPressed() {
  ToggleScreenMenu(&isPopup, &menuPopover, {"分享给选中"}, {"manage_menu"}, self(), view());
}

void CardShareViewController::menuPopoverDidSelectMenuItemAtIndex(ui::PopoverMenu&, int index) {
  isPopup = false;  // the menu has hidden itself
  if (index == 0) shareToSelected();
}

void CardShareViewController::menuPopoverDidDismiss(ui::PopoverMenu&) { isPopup = false; }

void CardShareViewController::shareToSelected() {
  if (cellInfoArr.empty()) {
    ShowAlert("提示", "没有可以分享的对象");
    return;
  }
  if (!cardId) {
    // An Id is missing when the opening screen had a card without one. The check also makes the
    // `*cardId` below valid.
    ShowAlert("", "分享名片卡号ID异常");
    return;
  }
  std::vector<std::int64_t> userIds;
  for (size_t row = 0; row < cellInfoArr.size(); ++row) {
    auto ticked = selectedCell.find(static_cast<int>(row));
    if (ticked == selectedCell.end() || !ticked->second) continue;
    // Ids are gathered in row order, and a ticked user without a whole-number Id is left out
    // without a message. Ticks on rows 0 and 2 with Ids 5 and 7 give {5, 7}.
    if (std::optional<std::int64_t> id = WholeUserId(cellInfoArr[row])) userIds.push_back(*id);
  }
  // Neither callback refers to the screen, so the result is shown even if the user has left it.
  // The ticks are not cleared afterwards.
  ShareHttpRequestService().addCardshareByUserIds(
      userIds, {*cardId},
      [](const std::string& reply) {
        platform::DebugLog(reply);
        ShowAlert("", ReplyInfoMessage(reply));
      },
      [](const std::string& message) {
        platform::DebugLog("AddCardshare failed: " + message);
        ShowAlert("分享失败", "请稍后重新进行分享");
      });
}

}  // namespace app
