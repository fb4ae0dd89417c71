// CardDetailViewController: the detail screen of one stored card, pushed from
// the card package. It hosts CardPackageDetailView below the bar; its menu
// switches editing mode on and off ("编辑名片") or deletes the card at once
// ("删除名片"; the card's picture file stays).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/db_operation.h"
#include "app/local/card_package_detail_view.h"
#include "platform/ui/popover_menu.h"
#include "platform/ui/view_controller.h"

namespace app {

class CardDetailViewController : public platform::ui::ViewController, public platform::ui::PopoverMenuDelegate {
 public:
  // The screen of the card with id `cardId`, its view at `frame`.
  CardDetailViewController(const platform::Rect& frame, std::int64_t cardId);
  std::string className() const override { return "CardDetailViewController"; }

  void viewDidLoad() override;
  std::int64_t cardId() const { return cardId_; }
  const platform::Rect& frame() const { return frame_; }

  void rightSideMenuButtonPressed();
  void menuPopoverDidSelectMenuItemAtIndex(platform::ui::PopoverMenu& menu, int index) override;
  void menuPopoverDidDismiss(platform::ui::PopoverMenu& menu) override;
  // Deletes the card's row and pops the screen; no question is asked.
  void deleteCard();

  std::unique_ptr<DBOperation> db;
  std::optional<DBCard> cardDetail;
  bool isEdittingCard = false;
  bool isPopup = false;
  std::shared_ptr<platform::ui::View> contentView;
  std::shared_ptr<CardPackageDetailView> cardDetailView;
  std::shared_ptr<platform::ui::PopoverMenu> menuPopover;
  std::vector<std::string> menuItems{"编辑名片", "删除名片"};

 private:
  platform::Rect frame_;
  std::int64_t cardId_;
};

}  // namespace app
