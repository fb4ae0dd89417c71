// selectBackgroundColorCell: a table cell that shows a rounded highlight
// behind its content while it is touched, and keeps it while it is marked as
// the current row (currentSelected).
#pragma once

#include <string>

#include "platform/ui/table_view_cell.h"

namespace kit {

class selectBackgroundColorCell : public platform::ui::TableViewCell {
 public:
  // The highlight's tag in the content view.
  static constexpr int kHighlightTag = 9000;

  explicit selectBackgroundColorCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::kDefault,
                                     std::string reuseIdentifier = "");
  std::string className() const override { return "selectBackgroundColorCell"; }

  bool supportSelectBackground() const { return supportSelectBackground_; }
  void setSupportSelectBackground(bool value) { supportSelectBackground_ = value; }
  bool currentSelected() const { return currentSelected_; }
  // Stores the flag and, when the cell supports it, shows or drops the highlight.
  void setCurrentSelected(bool value);
  // YES: adds the highlight (bounds inset 4 x 1, radius 5, black at alpha
  // 0.18, tag 9000, at the back of the content view) unless present; NO:
  // removes it unless the cell is the current row.
  void setBackground(bool show);
  // The highlight, nullptr when none is shown.
  platform::ui::ViewRef highlightView() const;

  void setHighlighted(bool highlighted, bool animated) override;
  void layoutSubviews() override;

 private:
  bool supportSelectBackground_ = true;
  bool currentSelected_ = false;
};

}  // namespace kit
