/*
 * Lays out a card's row in a list: a picture at the left, with name, title and company stacked
 * beside it. The constructor only places the empty views and keeps them in members for filling
 * later.
 */
#include "app/local/card_package_table_view_cell.h"

#include "platform/foundation/font.h"

namespace app {

namespace ui = platform::ui;

CardPackageTableViewCell::CardPackageTableViewCell(std::string reuseIdentifier, double screenWidth)
    : ui::TableViewCell(ui::TableViewCellStyle::kDefault, std::move(reuseIdentifier)) {
  auto image = std::make_shared<ui::ImageView>(platform::MakeRect(10, 20, 50, 35));
  auto name = std::make_shared<ui::Label>(platform::MakeRect(70, 5, 80, 30));
  name->setFont(platform::Font::Named("Helvetica-BoldOblique", 16));
  // On a screen 320 points wide the text is 195 wide and ends at x 265.
  auto title = std::make_shared<ui::Label>(platform::MakeRect(70, 35, screenWidth - 125, 20));
  title->setFont(platform::Font::Named("Helvetica", 12));
  auto company = std::make_shared<ui::Label>(platform::MakeRect(70, 55, screenWidth - 125, 20));
  company->setFont(platform::Font::Named("Helvetica", 12));
  for (const ui::ViewRef& view : std::initializer_list<ui::ViewRef>{image, name, title, company}) {
    contentView()->addSubview(view);
  }
  cardImageView = image;
  nameLabel = name;
  titleLabel = title;
  companyLabel = company;
}

}  // namespace app
