// Row views of the server card lists.
//
// CardListCell comes from the layout "CardListCell" of the main bundle (the
// lists register it under kCardListCellIdentifier) and shows a card's name,
// company, creation time and closeness. CardListTableViewCell is the same
// kind of row built in code: a logo and three lines (name, title, company).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_owner.h"
#include "platform/ui/table_view_cell.h"

namespace app {

inline constexpr const char* kCardListCellIdentifier = "CardListCellIdentifier";

class CardListCell : public platform::ui::TableViewCell, public platform::ui::LayoutOwner {
 public:
  CardListCell() : platform::ui::TableViewCell(platform::ui::TableViewCellStyle::kDefault, kCardListCellIdentifier) {}
  std::string className() const override { return "CardListCell"; }

  void describeLayoutBindings(platform::ui::LayoutBinding& binding) override;

  std::weak_ptr<platform::ui::Label> nameLabel;
  std::weak_ptr<platform::ui::Label> companyLabel;
  std::weak_ptr<platform::ui::Label> createTimeLabel;
  std::weak_ptr<platform::ui::Label> closeValueLabel;
  std::weak_ptr<platform::ui::ImageView> cardImage;
};

// Registers the layout class "CardListCell" once; later calls do nothing.
void RegisterCardListCellClass();

class CardListTableViewCell : public platform::ui::TableViewCell {
 public:
  // Builds the four views; the width of the title and company lines follows
  // the main screen's width in whole points (W - 125).
  static std::shared_ptr<CardListTableViewCell> Make(platform::ui::TableViewCellStyle style,
                                                     const std::string& reuseIdentifier);
  CardListTableViewCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
      : platform::ui::TableViewCell(style, reuseIdentifier) {}
  std::string className() const override { return "CardListTableViewCell"; }

  std::weak_ptr<platform::ui::ImageView> logoImageView;
  std::weak_ptr<platform::ui::Label> nameLabel;
  std::weak_ptr<platform::ui::Label> titleLabel;
  std::weak_ptr<platform::ui::Label> companyLabel;
};

}  // namespace app
