/*
 * Runs a two-tab screen for one card: its details and its activities. Tab taps go through
 * switchContentView, which swaps the view inside contentView and updates the flags that say which
 * tab shows. The right-hand menu is built from isShowDefaultContentView, and the same flag decides
 * later what a chosen index means. Deleting passes through the alert handler twice: deleteCard
 * asks, the handler calls sendDelete on confirmation, and the alert for a successful reply comes
 * back to the handler, which leaves the screen. Alert tags tell these two visits apart.
 */
#include "app/service/card_manage_detail_view_controller.h"

#include "app/data/card_http_request_service.h"
#include "app/data/contact_activity.h"
#include "app/data/share_http_request_service.h"
#include "app/service/card_share_view_controller.h"
#include "app/service/create_activity_view_controller.h"
#include "app/service/service_reply_info.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/notification_center.h"
#include "platform/foundation/value.h"
#include "platform/ui/animation.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/progress_hud.h"
#include "platform/ui/screen.h"
#include "platform/ui/table_view.h"

namespace app {

namespace ui = platform::ui;

namespace {

constexpr int kDetailTabTag = 1;
constexpr int kManageTabTag = 2;

// The lighter grey marks the tab that is showing. Both makeTab and switchContentView take their
// colours from this pair, so the first state and later switches agree.
platform::Color SelectedTabColor() { return ColorFrom255(64, 63, 63); }
platform::Color OtherTabColor() { return ColorFrom255(40, 40, 40); }

// With the defaults the alert just informs: it has no delegate and one button. A caller that must
// react to the press passes a delegate and a tag for alertViewClickedButtonAtIndex to recognise.
void ShowAlert(const std::string& title, const std::string& message, std::weak_ptr<ui::AlertViewDelegate> delegate = {},
               int tag = 0, const std::string& cancel = "确定", const std::vector<std::string>& others = {}) {
  auto alert = std::make_shared<ui::AlertView>(title, message, std::move(delegate), cancel, others);
  alert->setTag(tag);
  alert->show();
}

}  // namespace

// The order matters: the setup methods call self(), which needs an object already owned by a
// shared_ptr, and the section and content setups add subviews to view(), so the view is set before
// them.
std::shared_ptr<CardManageDetailViewController> CardManageDetailViewController::initWithFrame(
    const platform::Rect& frame, const CardModel& card) {
  auto screen = std::make_shared<CardManageDetailViewController>(frame, card);
  screen->setView(std::make_shared<ui::View>(frame));
  screen->setupNavigationView();
  screen->setupSectionView();
  screen->setupContentView();
  return screen;
}

// The frame goes unused here because initWithFrame applies it to the view. No views can be built
// at this point, since shared_from_this does not work inside a constructor.
CardManageDetailViewController::CardManageDetailViewController(const platform::Rect& /*frame*/, CardModel card)
    : cardDetail(std::move(card)) {}

std::shared_ptr<CardManageDetailViewController> CardManageDetailViewController::self() {
  return std::static_pointer_cast<CardManageDetailViewController>(shared_from_this());
}

std::string CardManageDetailViewController::cardIdText() const {
  return cardDetail.Id ? std::to_string(*cardDetail.Id) : "";
}

void CardManageDetailViewController::setupNavigationView() {
  navigationItem().setTitleView(MakeTitleLabel("名片详情"));
  setupMenuBarButtonItems();
}

void CardManageDetailViewController::setupMenuBarButtonItems() {
  // The screen owns its navigation item and, through it, these buttons. A strong pointer in their
  // actions would close a cycle and keep the screen alive, so they hold a weak one and do nothing
  // once it is gone.
  std::weak_ptr<CardManageDetailViewController> weak = self();
  auto back = MakeImageBarButton("return_back_normal", 30, [weak] {
    if (auto screen = weak.lock()) screen->leftSideMenuButtonPressed();
  }, "return_back_pressed");
  navigationItem().setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(-15), back});
  auto menu = MakeImageBarButton("icon_sort", 35, [weak] {
    if (auto screen = weak.lock()) screen->rightSideMenuButtonPressed();
  });
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), menu});
}

void CardManageDetailViewController::setupSectionView() {
  const double W = ui::MainScreenBounds().size.width;
  sectionView = std::make_shared<ui::View>(platform::MakeRect(0, kManageDetailTabBarTop, W, kManageDetailTabBarHeight));
  view()->addSubview(sectionView);
  std::weak_ptr<CardManageDetailViewController> weak = self();
  // Each tab takes half the main screen's width: at 320 points the buttons start at 0 and 160 and
  // are 160 wide. The tag is captured as well as set on the button, so the action passes it
  // straight to switchContentView.
  auto makeTab = [&](const std::string& title, int tag, double x, bool selected) {
    auto button = std::make_shared<ui::Button>(platform::MakeRect(x, 0, W / 2, kManageDetailTabBarHeight));
    button->setTitle(title, ui::kControlStateNormal);
    button->setTitleColor(ColorFrom255(225, 228, 227), ui::kControlStateNormal);
    button->titleLabel().setFont(platform::Font::SystemFont(14));
    button->setBackgroundColor(selected ? SelectedTabColor() : OtherTabColor());
    button->setTag(tag);
    button->addAction([weak, tag](ui::Control&) {
      if (auto screen = weak.lock()) screen->switchContentView(tag);
    }, ui::kControlEventTouchUpInside);
    sectionView->addSubview(button);
    return button;
  };
  detailButton = makeTab("名片详情", kDetailTabTag, 0, true);
  manageButton = makeTab("活动管理", kManageTabTag, W / 2, false);
}

void CardManageDetailViewController::setupContentView() {
  const platform::Rect bounds = view()->bounds();
  // The content starts below both bars, at 64 + 40 = 104, and takes the remaining height: a view
  // 568 high leaves 464.
  const double top = kManageDetailTabBarTop + kManageDetailTabBarHeight;
  contentView = std::make_shared<ui::View>(platform::MakeRect(0, top, bounds.size.width, bounds.size.height - top));
  contentView->setBackgroundColor(platform::LightGrayColor());
  view()->addSubview(contentView);
  // The child is sized from the container's bounds, not its frame, because its coordinates are
  // relative to contentView.
  cardDetailView = CardDetailView::Make(contentView->bounds(), cardDetail);
  cardDetailView->setBackgroundColor(platform::WhiteColor());
  cardDetailView->parentViewController = self();
  contentView->addSubview(cardDetailView);
}

void CardManageDetailViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // Reloads the activities when the screen comes back into sight on that tab, for example after
  // the editor pushed by openNewActivity closes. On the details tab nothing is loaded here.
  if (isShowActivityManage && activityMangeView) activityMangeView->configSourceDataWithCardId(cardIdText());
}

void CardManageDetailViewController::switchContentView(int tag) {
  // A tap on the tab already showing must stop here. Otherwise the toggle of
  // isShowDefaultContentView at the end would put that flag out of step with the other two.
  if ((tag == kDetailTabTag && isShowCardDetail) || (tag == kManageTabTag && isShowActivityManage)) return;
  const bool toActivities = tag == kManageTabTag;
  // The activities view is made and given its data once, on the first switch. Later switches put
  // the same view back without loading again.
  if (toActivities && !activityMangeView) {
    activityMangeView = ActivityManageView::initWithFrame(contentView->bounds());
    activityMangeView->setBackgroundColor(ui::GroupTableViewBackgroundColor());
    activityMangeView->parentViewController = self();
    activityMangeView->configSourceDataWithCardId(cardIdText());
  }
  std::weak_ptr<CardManageDetailViewController> weak = self();
  ui::View::animate(kManageDetailTabSwitchSeconds, [weak, toActivities] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->manageButton->setBackgroundColor(toActivities ? SelectedTabColor() : OtherTabColor());
    screen->detailButton->setBackgroundColor(toActivities ? OtherTabColor() : SelectedTabColor());
    // Both views stay owned by the screen's fields, so removing one from contentView does not
    // destroy it and it keeps its state for the next switch.
    ui::ViewRef leaving = toActivities ? ui::ViewRef(screen->cardDetailView) : ui::ViewRef(screen->activityMangeView);
    ui::ViewRef coming = toActivities ? ui::ViewRef(screen->activityMangeView) : ui::ViewRef(screen->cardDetailView);
    if (leaving) leaving->removeFromSuperview();
    if (coming) screen->contentView->addSubview(coming);
  });
  // These flags change outside the animation block, so they do not depend on when it runs. With
  // tags 1 and 2, isShowDefaultContentView stays equal to isShowCardDetail: both start true and
  // flip together.
  isShowCardDetail = !toActivities;
  isShowActivityManage = toActivities;
  isShowDefaultContentView = !isShowDefaultContentView;
}

void CardManageDetailViewController::rightSideMenuButtonPressed() {
  std::vector<std::string> images;
  if (isShowDefaultContentView) {
    // The position of each entry is its meaning: menuPopoverDidSelectMenuItemAtIndex acts on the
    // index alone, so a change of order here needs the same change in its switch. The images pair
    // with the titles by position.
    menuItems = {isEdittingCard ? "取消编辑" : "编辑名片", "删除名片", "分享名片", "取消分享"};
    images = {"edit", "card_info_delete", "share_select", "cancel_share"};
  } else {
    menuItems = {"新建活动"};
    images = {"edit"};
  }
  ToggleScreenMenu(&isPopup, &menuPopover, menuItems, images, self(), view());
}

void CardManageDetailViewController::menuPopoverDidSelectMenuItemAtIndex(ui::PopoverMenu&, int index) {
  isPopup = false;  // the menu has hidden itself
  // Index 0 means a new activity on the activities tab but the editing toggle on the details tab,
  // so the tab is checked before the index.
  if (!isShowDefaultContentView) {
    if (index == 0) openNewActivity();
    return;
  }
  switch (index) {
    case 0: {
      platform::DebugLog("编辑名片");
      // The new value is worked out once and given to both the view and the flag.
      // setIsEdittingCard can also change the flag, so reading it again after the call might give
      // a different answer.
      const bool editing = !isEdittingCard;
      cardDetailView->setCardEditting(editing);
      isEdittingCard = editing;
      break;
    }
    case 1: deleteCard(); break;
    case 2: openShare(); break;
    case 3: cancelShare(); break;
    default: break;
  }
}

void CardManageDetailViewController::menuPopoverDidDismiss(ui::PopoverMenu&) { isPopup = false; }

void CardManageDetailViewController::openShare() {
  // The share screen starts loading its users as it is created. The card's Id can follow
  // afterwards because it is not needed until the user shares.
  auto share = CardShareViewController::initWithNibName("CardShareViewController", nullptr);
  share->setCardId(cardDetail.Id);
  if (auto nav = navigationController()) nav->pushViewController(share, true);
}

void CardManageDetailViewController::openNewActivity() {
  auto editor = CreateActivityViewController::initWithNibName("CreateActivityViewController", nullptr);
  Contactactivity activity;
  activity.Id = 0;
  // Without a card Id the activity keeps the default Cardid of its type, and the editor still
  // opens.
  if (cardDetail.Id) activity.Cardid = *cardDetail.Id;
  editor->contactactivity = activity;
  if (auto nav = navigationController()) nav->pushViewController(editor, true);
}

void CardManageDetailViewController::deleteCard() {
  // Nothing is deleted yet. "取消" is the cancel button and "确认" has index 1, which the alert
  // handler requires before it calls sendDelete.
  ShowAlert("删除操作", "您确定要删除" + cardDetail.Name.value_or("") + "吗?",
            std::static_pointer_cast<ui::AlertViewDelegate>(self()), kConfirmDeleteCardAlertTag, "取消", {"确认"});
}

void CardManageDetailViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) {
  if (alert.tag() == kConfirmDeleteCardAlertTag && index == 1) {
    sendDelete();
  } else if (alert.tag() == kCardDeletedAlertTag) {
    // A reply that came after the user left: the screen is off the stack and
    // nothing is popped.
    auto nav = navigationController();
    // Comparing with the top controller also covers a screen pushed above this one: popping then
    // would close that other screen instead.
    if (nav && nav->topViewController() == shared_from_this()) nav->popViewControllerAnimated(true);
  }
}

void CardManageDetailViewController::sendDelete() {
  platform::DebugLog("删除名片");
  if (!cardDetail.Id) {
    platform::DebugLog("DeleteCard: the card has no Id");
    return;
  }
  // The callbacks hold the screen until they have run.
  auto screen = self();
  CardHttpRequestService().deleteCardByID(
      cardIdText(),
      [screen](const std::string& reply) {
        platform::DebugLog(reply);
        // A result above 0 counts as deleted and gives the alert the tag that leads to the pop.
        // With 0 or less the tag is 0, which matches neither branch of the alert handler, so the
        // user stays on the card.
        const bool deleted = ExceptionInfoFromText(reply).resultValue() > 0;
        ShowAlert("", ReplyInfoMessage(reply), std::static_pointer_cast<ui::AlertViewDelegate>(screen),
                  deleted ? kCardDeletedAlertTag : 0);
      },
      [screen](const std::string& message) {
        ShowAlert("删除失败", message);
        platform::ValueDictionary info{{"Card", platform::Value::Object(screen->cardDetail, "CardModel")}};
        platform::NotificationCenter::defaultCenter().postNotification(kDeleteCardNotification, {}, info);
      });
}

void CardManageDetailViewController::cancelShare() {
  if (!cardDetail.Id) {
    platform::DebugLog("CancelCardshare: the card has no Id");
    return;
  }
  // The service takes a list, so the single Id is wrapped in one. The callbacks capture nothing
  // from the screen and work even if it has closed. A reply is shown to the user, while a failed
  // request is just logged.
  ShareHttpRequestService().cancelCardShareByCardIds(
      {*cardDetail.Id}, [](const std::string& reply) { ShowAlert("", ReplyInfoMessage(reply)); },
      [](const std::string& message) { platform::DebugLog("CancelCardshare failed: " + message); });
}

void CardManageDetailViewController::leftSideMenuButtonPressed() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
  // The user can go back while an overlay is still up, so it is cleared from the screen's view and
  // from the details view.
  ui::ProgressHUD::hideHUDForView(view(), true);
  if (cardDetailView) ui::ProgressHUD::hideHUDForView(cardDetailView, true);
}

}  // namespace app
