// CardManageDetailViewController: one server card the user maintains, in two
// tabs under the navigation bar: "名片详情" (CardDetailView) and "活动管理"
// (ActivityManageView, made on the first switch to it). The menu offers, on
// the details tab, editing, deleting, sharing and un-sharing the card; on the
// activities tab, recording a new activity.
//
// A failed delete request posts "DeleteCard" (user information {"Card": the
// card}); the list takes it as a cue to refresh and removes nothing. A delete
// reply that comes after the screen has left the stack still shows its
// alert, but dismissing it pops nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/data/service_records.h"
#include "app/service/activity_manage_view.h"
#include "app/service/card_detail_host.h"
#include "app/service/card_detail_view.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/button.h"
#include "platform/ui/popover_menu.h"
#include "platform/ui/view_controller.h"

namespace app {

inline constexpr const char* kDeleteCardNotification = "DeleteCard";
inline constexpr int kConfirmDeleteCardAlertTag = 1001;
inline constexpr int kCardDeletedAlertTag = 1002;
inline constexpr double kManageDetailTabBarTop = 64;
inline constexpr double kManageDetailTabBarHeight = 40;
inline constexpr double kManageDetailTabSwitchSeconds = 0.2;

class CardManageDetailViewController : public platform::ui::ViewController,
                                       public platform::ui::PopoverMenuDelegate,
                                       public platform::ui::AlertViewDelegate,
                                       public CardDetailHost {
 public:
  // The screen for `card` with its view of `frame`: the title, the bar
  // buttons, the tab bar and the details view. Use this, not the constructor.
  static std::shared_ptr<CardManageDetailViewController> initWithFrame(const platform::Rect& frame,
                                                                       const CardModel& card);
  CardManageDetailViewController(const platform::Rect& frame, CardModel card);
  std::string className() const override { return "CardManageDetailViewController"; }

  void viewWillAppear(bool animated) override;

  void setIsEdittingCard(bool editing) override { isEdittingCard = editing; }

  void leftSideMenuButtonPressed();
  void rightSideMenuButtonPressed();
  // The action of both tab buttons (tag 1 details, tag 2 activities).
  void switchContentView(int tag);
  void deleteCard();
  void cancelShare();
  void openShare();
  void openNewActivity();

  void menuPopoverDidSelectMenuItemAtIndex(platform::ui::PopoverMenu& menu, int index) override;
  void menuPopoverDidDismiss(platform::ui::PopoverMenu& menu) override;
  void alertViewClickedButtonAtIndex(platform::ui::AlertView& alert, int index) override;

  // ---- State ----
  CardModel cardDetail;
  bool isEdittingCard = false;
  bool isShowCardDetail = true;
  bool isShowActivityManage = false;
  bool isShowDefaultContentView = true;
  bool isPopup = false;
  std::vector<std::string> menuItems;
  std::shared_ptr<platform::ui::PopoverMenu> menuPopover;

  // ---- Views ----
  std::shared_ptr<platform::ui::View> sectionView;
  std::shared_ptr<platform::ui::Button> detailButton;
  std::shared_ptr<platform::ui::Button> manageButton;
  std::shared_ptr<platform::ui::View> contentView;
  std::shared_ptr<CardDetailView> cardDetailView;
  std::shared_ptr<ActivityManageView> activityMangeView;

 private:
  void setupNavigationView();
  void setupMenuBarButtonItems();
  void setupSectionView();
  void setupContentView();
  void sendDelete();
  // The card's Id as decimal text ("" when it has none).
  std::string cardIdText() const;
  std::shared_ptr<CardManageDetailViewController> self();
};

}  // namespace app
