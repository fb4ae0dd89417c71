/*
 * Assembles a screen that shows one card under a title and a back button. Make does all the wiring
 * in one pass, and the hosted CardMineAndSearchDetailView does the rest, using its pointer back to
 * this screen to reach the navigation controller.
 */
#include "app/service/card_mine_and_search_detail_controller.h"

#include "app/shell/screen_skeleton.h"
#include "platform/foundation/color.h"

namespace app {

namespace ui = platform::ui;

std::shared_ptr<CardMineAndSearchDetailController> CardMineAndSearchDetailController::Make(
    const platform::Rect& frame, const CardModel& card) {
  auto screen = std::make_shared<CardMineAndSearchDetailController>();
  screen->view()->setFrame(frame);
  screen->cardDetail = card;
  screen->setupNavigationView();
  const platform::Rect bounds = screen->view()->bounds();
  // The top 64 points are left to the navigation bar, so a view 568 high gives a content area of
  // 504.
  screen->contentView = std::make_shared<ui::View>(
      platform::MakeRect(0, 64, bounds.size.width, bounds.size.height - 64));
  screen->contentView->setBackgroundColor(platform::LightGrayColor());
  screen->view()->addSubview(screen->contentView);
  screen->cardDetailView = CardMineAndSearchDetailView::Make(screen->contentView->bounds(), screen->cardDetail);
  screen->cardDetailView->setBackgroundColor(platform::WhiteColor());
  // The view locks this pointer before use, so it does not own the screen that owns it. Without
  // it, tapping a row in editing mode could not open the editor.
  screen->cardDetailView->parentViewController = screen;
  screen->contentView->addSubview(screen->cardDetailView);
  return screen;
}

void CardMineAndSearchDetailController::setupNavigationView() {
  navigationItem().setTitleView(MakeTitleLabel("名片详情"));
  setupMenuBarButtonItems();
}

void CardMineAndSearchDetailController::setupMenuBarButtonItems() {
  SetBackBarButton(std::static_pointer_cast<ui::ViewController>(shared_from_this()));
}

}  // namespace app
