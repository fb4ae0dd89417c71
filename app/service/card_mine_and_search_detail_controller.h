// CardMineAndSearchDetailController: the screen the search and my-cards
// lists push for a card. It hosts a CardMineAndSearchDetailView below the
// navigation bar, which loads the card again by its Id; the bar has the
// title "名片详情" and a back button only.
#pragma once

#include <memory>
#include <string>

#include "app/data/service_records.h"
#include "app/service/card_mine_and_search_detail_view.h"
#include "platform/ui/view_controller.h"

namespace app {

class CardMineAndSearchDetailController : public platform::ui::ViewController {
 public:
  // The screen with its view at `frame` for `card`, ready to push.
  static std::shared_ptr<CardMineAndSearchDetailController> Make(const platform::Rect& frame, const CardModel& card);
  CardMineAndSearchDetailController() : platform::ui::ViewController("", nullptr) {}
  std::string className() const override { return "CardMineAndSearchDetailController"; }

  void setupNavigationView();
  void setupMenuBarButtonItems();

  CardModel cardDetail;
  std::shared_ptr<platform::ui::View> contentView;
  std::shared_ptr<CardMineAndSearchDetailView> cardDetailView;
  bool isEdittingCard = false;  // never set here
};

}  // namespace app
