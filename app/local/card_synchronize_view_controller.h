// CardSynchronizeViewController: the side menu's "名片同步". Lists the local
// cards not yet uploaded, lets the user tick some (or "全选" all) and
// uploads the ticked ones with "同步" as "SyncCardInfo", in row order, each
// with its picture and the logged-in user as creator and maintainer.
//
// Uploading needs a logged-in user (the login prompt; after a login through
// the pop-up the upload is not retried) and, when the "wifi" default is "1",
// a Wi-Fi connection. An accepted reply marks exactly the cards that were
// sent as uploaded, whatever is ticked by then; dismissing its alert reads
// the list again with nothing ticked. A reply keeps the screen alive until
// it has been handled; a screen no longer shown marks the cards and shows
// nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/db_records.h"
#include "platform/foundation/image.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/popover_menu.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

namespace app {

// The tag of the alert of an accepted upload.
inline constexpr int kUploadAcceptedAlertTag = 22;

class CardSynchronizeViewController : public platform::ui::ViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public platform::ui::PopoverMenuDelegate,
                                      public platform::ui::AlertViewDelegate {
 public:
  // Views from the main bundle's layout "CardSynchronizeViewController";
  // reads the cards not yet uploaded, none ticked.
  CardSynchronizeViewController();
  std::string className() const override { return "CardSynchronizeViewController"; }

  // The login prompt (its pop-up only dismisses itself after a login).
  bool isUserLogin();
  // "全选": ticks every row.
  void selectAll();
  // "同步": the upload.
  void synchronize();
  // The bar buttons: the side menu on the left, the menu "全选" / "同步" on the right.
  void setupMenuBarButtonItems();
  void leftSideMenuButtonPressed();
  void rightSideMenuButtonPressed();

  // A data address of the picture: "data:image/png;base64,..." of its PNG
  // when it has an alpha channel, else "data:image/jpeg;base64,..." of its
  // JPEG of quality 1.0. "" for no picture.
  static std::string image2DataURL(const platform::ImageRef& image);
  // True when the picture's pixels carry an alpha channel.
  static bool imageHasAlpha(const platform::ImageRef& image);

  std::vector<DBCardListItem> dataArr;
  std::map<int, bool> isSelectedDic;  // row -> ticked, one entry per row
  std::int32_t userid = 0;
  bool isPopup = false;
  std::shared_ptr<platform::ui::PopoverMenu> menuPopover;
  std::shared_ptr<platform::ui::TableView> tableView;
  std::shared_ptr<platform::ui::NavigationBar> navigationBar;

  // ---- Screen ----
  void loadView() override;
  void viewDidLoad() override;
  void describeLayoutBindings(platform::ui::LayoutBinding& binding) override;

  // ---- Table ----
  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(platform::ui::TableView& table,
                                          const platform::ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table,
                                        const platform::ui::IndexPath& indexPath) override;

  // ---- Menu and alerts ----
  void menuPopoverDidSelectMenuItemAtIndex(platform::ui::PopoverMenu& menu, int index) override;
  void menuPopoverDidDismiss(platform::ui::PopoverMenu& menu) override;
  void alertViewClickedButtonAtIndex(platform::ui::AlertView& alert, int index) override;

 private:
  // Reads the cards not yet uploaded again, none ticked.
  void readCards();
  void uploadReplied(const std::string& replyText, const std::vector<std::int64_t>& sentIds);
  bool isShowing();
};

}  // namespace app
