/*
 * Shows one stored card and lets the user edit or delete it from a menu. The constructor reads the
 * card from the database and viewDidLoad hands a copy to the detail view, which exists only once
 * the screen has loaded. The menu button toggles the popover; the chosen index comes back through
 * the delegate method, which closes the menu and then acts. These steps share isPopup, which is
 * cleared whenever the menu goes away.
 */
#include "app/local/card_detail_view_controller.h"

#include "app/shell/screen_skeleton.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

CardDetailViewController::CardDetailViewController(const platform::Rect& frame, std::int64_t cardId)
    : frame_(frame), cardId_(cardId) {
  automaticallyAdjustsScrollViewInsets = false;
  db = std::make_unique<DBOperation>();
  cardDetail = db->getCardInfoById(cardId);
}

void CardDetailViewController::viewDidLoad() {
  view()->setFrame(frame_);
  navigationItem().setTitleView(MakeTitleLabel("名片详情"));
  auto self = std::static_pointer_cast<CardDetailViewController>(shared_from_this());
  SetBackBarButton(self);
  std::weak_ptr<CardDetailViewController> weak = self;
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), MakeImageBarButton("icon_sort", 35, [weak] {
                                             if (auto me = weak.lock()) me->rightSideMenuButtonPressed();
                                           })});
  const platform::Rect bounds = view()->bounds();
  contentView = std::make_shared<ui::View>(platform::MakeRect(0, 64, bounds.size.width, bounds.size.height - 64));
  contentView->setBackgroundColor(platform::LightGrayColor());
  view()->addSubview(contentView);
  // When the lookup found no card, an empty one is shown.
  cardDetailView = CardPackageDetailView::Make(contentView->bounds(), cardDetail.value_or(DBCard{}));
  cardDetailView->setBackgroundColor(platform::WhiteColor());
  cardDetailView->parentViewController = self;
  contentView->addSubview(cardDetailView);
}

void CardDetailViewController::rightSideMenuButtonPressed() {
  ToggleScreenMenu(&isPopup, &menuPopover, menuItems, {"edit", "card_info_delete"},
                   std::static_pointer_cast<CardDetailViewController>(shared_from_this()), view());
}

void CardDetailViewController::menuPopoverDidSelectMenuItemAtIndex(ui::PopoverMenu& menu, int index) {
  menu.dismissMenuPopover();
  isPopup = false;
  if (index == 0) {
    platform::DebugLog("编辑名片");
    // The view gets the new state before the flag flips: the first choice passes true and then
    // stores true.
    cardDetailView->setCardEditting(!isEdittingCard);
    isEdittingCard = !isEdittingCard;
  } else if (index == 1) {
    deleteCard();
  }
}

void CardDetailViewController::menuPopoverDidDismiss(ui::PopoverMenu& /*menu*/) { isPopup = false; }

void CardDetailViewController::deleteCard() {
  // With no card or no id nothing is deleted, but the screen still closes.
  if (cardDetail && cardDetail->Id) db->DeleteCard(std::to_string(*cardDetail->Id));
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace app
