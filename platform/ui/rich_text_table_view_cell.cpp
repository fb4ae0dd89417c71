/*
 * Lays a rich-text label where the cell's text label stands, copying its font once at construction
 * and its frame after each base class layout.
 */
#include "platform/ui/rich_text_table_view_cell.h"

namespace platform::ui {

RichTextTableViewCell::RichTextTableViewCell(std::string reuseIdentifier)
    : TableViewCell(TableViewCellStyle::kDefault, std::move(reuseIdentifier)) {
  richLabel_ = std::make_shared<RichTextLabel>();
  richLabel_->setFont(textLabel()->font());
  contentView()->addSubview(richLabel_);
}

void RichTextTableViewCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  richLabel_->setFrame(textLabel()->frame());
}

}  // namespace platform::ui
