/*
 * Builds a title and a content label on the first setupTitle call and only changes their texts
 * after that, so a reused row keeps one pair.
 */
#include "app/local/card_detail_cell.h"

namespace app {

namespace ui = platform::ui;

CardDetailCell::CardDetailCell(std::string reuseIdentifier, double width)
    : ui::TableViewCell(ui::TableViewCellStyle::kDefault, std::move(reuseIdentifier)) {
  setFrame(platform::MakeRect(0, 0, width, 44));
  selectionStyle = ui::TableViewCellSelectionStyle::kNone;
}

void CardDetailCell::setupTitle(const std::string& title, const std::string& content) {
  const platform::Rect cell = bounds();
  // Positions come from the cell's size at the first fill and are not worked out again; a 44-point
  // row puts the title at (44 - 30) / 2 = 7.
  if (!titleLabel) {
    titleLabel = std::make_shared<ui::Label>(platform::MakeRect(10, (cell.size.height - 30) / 2, 50, 30));
    contentView()->addSubview(titleLabel);
  }
  titleLabel->setText(title == "企业类型" ? "类型" : title);
  if (!contentLabel) {
    contentLabel = std::make_shared<ui::Label>(platform::MakeRect(80, 0, cell.size.width - 110, cell.size.height));
    contentLabel->setNumberOfLines(2);
    contentView()->addSubview(contentLabel);
  }
  contentLabel->setText(content);
}

}  // namespace app
