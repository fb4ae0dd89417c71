// A card package row: the card's picture, name, title and company.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/table_view_cell.h"

namespace app {

// Views at fixed places for a list `listWidth` points wide: the picture at
// (10, 20), 50 x 35; the name at (70, 5), 80 x 30 in Helvetica-BoldOblique
// 16; title and company at (70, 35) and (70, 55), (screen width - 125) x 20
// in Helvetica 12. The content view holds them; the cell keeps weak references.
class CardPackageTableViewCell : public platform::ui::TableViewCell {
 public:
  CardPackageTableViewCell(std::string reuseIdentifier, double screenWidth);
  std::string className() const override { return "CardPackageTableViewCell"; }

  std::weak_ptr<platform::ui::ImageView> cardImageView;
  std::weak_ptr<platform::ui::Label> nameLabel;
  std::weak_ptr<platform::ui::Label> titleLabel;
  std::weak_ptr<platform::ui::Label> companyLabel;
};

}  // namespace app
