/*
 * Supplies the parts of ServerCardView that differ for this card view: a bar with one button and a
 * row editor that is opened without callbacks.
 */
#include "app/service/card_mine_and_search_detail_view.h"

#include "app/service/card_package_editing_view_controller.h"
#include "platform/ui/navigation_controller.h"

namespace app {

namespace ui = platform::ui;

std::shared_ptr<CardMineAndSearchDetailView> CardMineAndSearchDetailView::Make(
    const platform::Rect& frame, const std::optional<CardModel>& record) {
  auto view = std::make_shared<CardMineAndSearchDetailView>(frame);
  // setUp runs once the object is complete, so virtual calls made from it reach this class's
  // overrides. From the base constructor they would not.
  view->setUp(record);
  return view;
}

void CardMineAndSearchDetailView::buildBar(double W) {
  updataButton = MakeCardBarButton("更新名片", 5, W - 10);  // without an action
  updataBackgroundView->addSubview(updataButton);
}

void CardMineAndSearchDetailView::editRow(const CardDetailRow& row, CardDetailSection /*section*/) {
  auto host = parentViewController.lock();
  auto nav = host ? host->navigationController() : nullptr;
  // A row does nothing when the host is gone or is not inside a navigation controller.
  if (!nav) return;
  nav->pushViewController(std::make_shared<CardPackageEditingViewController>(row.label, row.value), true);
}

}  // namespace app
