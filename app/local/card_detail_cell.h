// CardDetailCell: a field row of the card detail: a title on the left and a
// two-line content beside it, both made on the first fill.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/label.h"
#include "platform/ui/table_view_cell.h"

namespace app {

class CardDetailCell : public platform::ui::TableViewCell {
 public:
  CardDetailCell(std::string reuseIdentifier, double width);
  std::string className() const override { return "CardDetailCell"; }

  // The title at (10, 5), 50 x 30 ("企业类型" shows as "类型"); the content at
  // (80, 0), (cell width - 110) wide, as high as the cell, two lines.
  void setupTitle(const std::string& title, const std::string& content);

  std::shared_ptr<platform::ui::Label> titleLabel;
  std::shared_ptr<platform::ui::Label> contentLabel;
};

}  // namespace app
