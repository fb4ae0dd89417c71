// A table cell whose title is a rich-text label (font mark-up such as
// "Fax<font size=10>(H)</font>"), standing where the text label would.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/rich_text_label.h"
#include "platform/ui/table_view_cell.h"

namespace platform::ui {

class RichTextTableViewCell : public TableViewCell {
 public:
  explicit RichTextTableViewCell(std::string reuseIdentifier = "");
  std::string className() const override { return "RichTextTableViewCell"; }

  const std::shared_ptr<RichTextLabel>& richTextLabel() const { return richLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<RichTextLabel> richLabel_;
};

}  // namespace platform::ui
